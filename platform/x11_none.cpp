// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "x11.h"

// Built where Qt has no X11 platform (Windows): nothing to ask, no frame to tell.
namespace platform::x11 {

void stampWithServerTimeNow() {}

void noteClipboardCopy() {}

void letClipboardManagersRead(int) {}

bool windowManagerReportsFrames()
{
    return false;
}

std::optional<QMarginsF> frameExtents(QWidget *)
{
    return std::nullopt;
}

bool askFrameEstimate(QWidget *, std::function<void()>)
{
    return false;
}

} // namespace platform::x11
