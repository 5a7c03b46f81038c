// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

class QCursor;
class QPointF;
class QScreen;
class QWidget;

// The screen in its own device pixels, as a colour picker must see it: where the pointer's
// hotspot is, the pixels around it, the pointer moved by one of them. One file for each
// back end, chosen by the build; where a back end cannot ask the screen itself (the
// offscreen platform), Qt's device-independent view of it stands in.
namespace platform::devicescreen {

// A pixel of one screen: on X11 the screen's number and a pixel of its root window.
struct Point {
    int screen = 0;
    QPoint at;
};

// Where the pointer's hotspot is now. Back ends that cannot ask take `reported`, where the
// last pointer event said it was, in device-independent pixels.
std::optional<Point> Pointer(const QPointF &reported);

// The square of device pixels of side 2 * radius + 1 centred on a point, one image pixel
// for each; what lies beyond the screen's edge is transparent.
QImage Around(const Point &centre, int radius);

// The monitor that holds a point, in device pixels of its screen.
QRect MonitorBounds(const Point &point);

// The Qt screen showing a point, and the point in that screen's device-independent pixels,
// for placing a window there.
QScreen *ScreenOf(const Point &point);
QPoint Independent(const Point &point);

// Moves the pointer by so many device pixels; the screen's edge stops it.
void MovePointer(int right, int down);

enum class GrabResult { Held, PointerHeldElsewhere, KeyboardHeldElsewhere };

// Every click and key goes to the window, the pointer shown as the cursor given, wherever
// it is. Where another program holds the pointer or the keyboard, nothing is held.
GrabResult Grab(QWidget *window, const QCursor &cursor);
void Release(QWidget *window);

} // namespace platform::devicescreen

// What stands in for a back end that cannot ask the screen: Qt's view of it.
namespace platform::devicescreen::independent {
std::optional<Point> Pointer(const QPointF &reported);
QImage Around(const Point &centre, int radius);
QRect MonitorBounds(const Point &point);
QScreen *ScreenOf(const Point &point);
QPoint Independent(const Point &point);
void MovePointer(int right, int down);
GrabResult Grab(QWidget *window, const QCursor &cursor);
void Release(QWidget *window);
} // namespace platform::devicescreen::independent
