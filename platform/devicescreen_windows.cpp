// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "devicescreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <windows.h>

// Asked of Windows in physical pixels of the virtual screen: Qt makes the program aware of
// each monitor's scale, so the cursor's position and the screen's device context are in
// the same pixels. One screen, numbered 0, spans every monitor.
namespace platform::devicescreen {
namespace {

std::optional<MONITORINFOEXW> MonitorAt(const QPoint &at, DWORD otherwise)
{
    HMONITOR monitor = MonitorFromPoint(POINT{at.x(), at.y()}, otherwise);
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return std::nullopt;
    return info;
}

QRect RectOf(const RECT &rect)
{
    return {QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)};
}

} // namespace

std::optional<Point> Pointer(const QPointF &)
{
    POINT at{};
    if (!GetCursorPos(&at))
        return std::nullopt;
    return Point{0, QPoint(at.x, at.y)};
}

QImage Around(const Point &centre, int radius)
{
    const int side = 2 * radius + 1;
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    const QPoint corner = centre.at - QPoint(radius, radius);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ before = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, side, side, screen, corner.x(), corner.y(),
                   SRCCOPY | CAPTUREBLT)) {
            GdiFlush();
            const auto *pixels = static_cast<const quint32 *>(bits);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    // Between monitors and beyond them there is no pixel.
                    if (MonitorAt(corner + QPoint(x, y), MONITOR_DEFAULTTONULL))
                        square.setPixel(x, y, pixels[y * side + x] | 0xFF000000u);
                }
            }
        }
        SelectObject(memory, before);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return square;
}

QRect MonitorBounds(const Point &point)
{
    const std::optional<MONITORINFOEXW> monitor = MonitorAt(point.at, MONITOR_DEFAULTTONEAREST);
    return monitor ? RectOf(monitor->rcMonitor) : QRect();
}

QScreen *ScreenOf(const Point &point)
{
    const std::optional<MONITORINFOEXW> monitor = MonitorAt(point.at, MONITOR_DEFAULTTONEAREST);
    if (monitor) {
        const QString name = QString::fromWCharArray(monitor->szDevice);
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == name)
                return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

QPoint Independent(const Point &point)
{
    const std::optional<MONITORINFOEXW> monitor = MonitorAt(point.at, MONITOR_DEFAULTTONEAREST);
    const QScreen *screen = ScreenOf(point);
    if (!monitor || !screen)
        return point.at;
    // Qt puts each monitor's device-independent origin at its device origin.
    const QPoint origin(monitor->rcMonitor.left, monitor->rcMonitor.top);
    const QPointF scaled = QPointF(point.at - origin) / screen->devicePixelRatio();
    return screen->geometry().topLeft() + scaled.toPoint();
}

void MovePointer(int right, int down)
{
    POINT at{};
    if (!GetCursorPos(&at))
        return;
    const QPoint from(at.x, at.y);
    const QRect monitor = MonitorBounds(Point{0, from});
    QPoint to = from + QPoint(right, down);
    // Onto the next monitor where one is there, else held at this one's edge.
    if (!MonitorAt(to, MONITOR_DEFAULTTONULL))
        to = QPoint(qBound(monitor.left(), to.x(), monitor.right()),
                    qBound(monitor.top(), to.y(), monitor.bottom()));
    SetCursorPos(to.x(), to.y());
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
