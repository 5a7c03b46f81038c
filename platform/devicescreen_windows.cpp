// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "devicescreen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <windows.h>

#include <utility>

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

// Windows gives a captured window the clicks over its own windows only: a click over
// another program's window would go to that program, which would then take the keyboard
// too. While a pick is on, a low-level hook takes every click first, wherever it is, and
// hands it to the picking window instead.
HHOOK clickHook = nullptr;
QPointer<QWidget> clickTarget;

std::optional<std::pair<QEvent::Type, Qt::MouseButton>> ClickOf(WPARAM message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        return std::pair{QEvent::MouseButtonPress, Qt::LeftButton};
    case WM_LBUTTONUP:
        return std::pair{QEvent::MouseButtonRelease, Qt::LeftButton};
    case WM_RBUTTONDOWN:
        return std::pair{QEvent::MouseButtonPress, Qt::RightButton};
    case WM_RBUTTONUP:
        return std::pair{QEvent::MouseButtonRelease, Qt::RightButton};
    case WM_MBUTTONDOWN:
        return std::pair{QEvent::MouseButtonPress, Qt::MiddleButton};
    case WM_MBUTTONUP:
        return std::pair{QEvent::MouseButtonRelease, Qt::MiddleButton};
    default:
        return std::nullopt;
    }
}

LRESULT CALLBACK TakeClicks(int code, WPARAM message, LPARAM details)
{
    if (code != HC_ACTION || !clickTarget)
        return CallNextHookEx(nullptr, code, message, details);
    if (const auto click = ClickOf(message)) {
        const auto [type, button] = *click;
        const QPointF global = QCursor::pos();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QCoreApplication::postEvent(clickTarget,
                                    new QMouseEvent(type, clickTarget->mapFromGlobal(global),
                                                    global, button, held, Qt::NoModifier));
        return 1;
    }
    // Other buttons and the wheel would reach what is under the pointer; they do nothing here.
    if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP || message == WM_MOUSEWHEEL ||
        message == WM_MOUSEHWHEEL)
        return 1;
    return CallNextHookEx(nullptr, code, message, details);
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
    const GrabResult result = independent::Grab(window, cursor);
    if (result == GrabResult::Held && !clickHook) {
        clickTarget = window;
        clickHook = SetWindowsHookExW(WH_MOUSE_LL, TakeClicks, GetModuleHandleW(nullptr), 0);
    }
    return result;
}

void Release(QWidget *window)
{
    if (clickHook) {
        UnhookWindowsHookEx(clickHook);
        clickHook = nullptr;
    }
    clickTarget = nullptr;
    independent::Release(window);
}

} // namespace platform::devicescreen
