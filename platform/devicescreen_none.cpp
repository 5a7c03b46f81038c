// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "devicescreen.h"

// Built where neither X11 nor Windows is there to ask: Qt's view of the screen.
namespace platform::devicescreen {

std::optional<Point> Pointer(const QPointF &reported)
{
    return independent::Pointer(reported);
}

QImage Around(const Point &centre, int radius)
{
    return independent::Around(centre, radius);
}

QRect MonitorBounds(const Point &point)
{
    return independent::MonitorBounds(point);
}

QScreen *ScreenOf(const Point &point)
{
    return independent::ScreenOf(point);
}

QPoint Independent(const Point &point)
{
    return independent::Independent(point);
}

void MovePointer(int right, int down)
{
    independent::MovePointer(right, down);
}

GrabResult Grab(QWidget *window, const QCursor &cursor)
{
    return independent::Grab(window, cursor);
}

void Release(QWidget *window)
{
    independent::Release(window);
}

} // namespace platform::devicescreen
