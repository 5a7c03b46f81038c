// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMarginsF>

#include <optional>

class QWidget;

// What only an X11 desktop tells or needs, asked of the X server on Qt's own connection.
// Elsewhere (Wayland, Windows, the offscreen platform) every answer is "none".
namespace platform::x11 {

// Stamps the next change of the clipboard with the X server's time now rather than with
// the time of the key or click that asked for it: a clipboard manager may have taken the
// clipboard in between, and the server refuses a change older than the last one.
void stampWithServerTimeNow();

// A window manager runs that reports the frames it draws (EWMH _NET_FRAME_EXTENTS).
bool windowManagerReportsFrames();

// The frame the window manager puts round a window, in the window's device-independent
// pixels: before the window is first mapped, the manager's estimate, asked for on the spot
// where it answers such requests (this creates the window's native window); once mapped,
// the frame it drew. None where no window manager tells.
std::optional<QMarginsF> frameExtents(QWidget *window);

} // namespace platform::x11
