// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMarginsF>

#include <functional>
#include <optional>

class QWidget;

// What only an X11 desktop tells or needs, asked of the X server on Qt's own connection.
// Elsewhere (Wayland, Windows, the offscreen platform) every answer is "none".
namespace platform::x11 {

// Stamps the next change of the clipboard with the X server's time now rather than with
// the time of the key or click that asked for it: a clipboard manager may have taken the
// clipboard in between, and the server refuses a change older than the last one.
void stampWithServerTimeNow();

// Clipboard managers that do not take part in the X handover (diodon, klipper) keep a
// copy by reading it once it is made; one that has not read the last copy when the
// program ends loses it. From the first copy on, who reads the clipboard is watched: a
// requesting window that has read two different copies is taken for a manager.
void noteClipboardCopy();

// At the end, with the clipboard still ours: the event loop runs on, answering the
// managers, until each one seen has read the last copy, for `milliseconds` at most.
void letClipboardManagersRead(int milliseconds);

// A window manager runs that reports the frames it draws (EWMH _NET_FRAME_EXTENTS).
bool windowManagerReportsFrames();

// The frame the window manager puts round a window, in the window's device-independent
// pixels, as far as it has told: before the window is first mapped, its estimate where
// one was asked for and has come; once mapped, the frame it drew. None where no window
// manager tells; no frame at all where what it tells could not be one on this screen.
std::optional<QMarginsF> frameExtents(QWidget *window);

// Asks the window manager for its estimate of the frame of a window not yet mapped, where
// it answers such requests (this creates the window's native window). The event loop runs
// on meanwhile: `answered` is called from it once the estimate has come or the wait for
// it is over. False, and no call, where there is nothing to ask or wait for.
bool askFrameEstimate(QWidget *window, std::function<void()> answered);

} // namespace platform::x11
