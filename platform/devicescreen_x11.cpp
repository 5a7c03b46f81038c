// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "devicescreen.h"
#include "xcbreply.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformscreen.h>

#include <xcb/xcb.h>

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <memory>

// Asked of the X server on Qt's own connection, in the pixels of the root window of the
// screen the pointer is on: Qt's device-independent grab rounds at fractional scales and
// knows only the screen the program's windows are on. Without an X connection (the
// offscreen platform) Qt's view stands in.
namespace platform::devicescreen {
namespace {

const xcb_screen_t *XScreen(xcb_connection_t *connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; screens.rem > 0; xcb_screen_next(&screens), ++index) {
        if (index == number)
            return screens.data;
    }
    return nullptr;
}

int NumberOf(xcb_connection_t *connection, xcb_window_t root)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; screens.rem > 0; xcb_screen_next(&screens), ++index) {
        if (screens.data->root == root)
            return index;
    }
    return -1;
}

xcb_window_t RootOf(QScreen *screen)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<xcb_window_t>(reinterpret_cast<quintptr>(
                        native->nativeResourceForScreen("rootwindow", screen)))
                  : xcb_window_t(XCB_WINDOW_NONE);
}

// Qt's screen for a point: a monitor of that X screen that holds it, or else the first
// of that X screen's monitors.
QScreen *QtScreen(xcb_connection_t *connection, const Point &point)
{
    const xcb_screen_t *screen = XScreen(connection, point.screen);
    if (!screen)
        return nullptr;
    QScreen *first = nullptr;
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (RootOf(candidate) != screen->root || !candidate->handle())
            continue;
        if (candidate->handle()->geometry().contains(point.at))
            return candidate;
        if (!first)
            first = candidate;
    }
    return first;
}

// One channel of a pixel value, by its mask, widened or narrowed to 8 bits.
int Channel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t raw = (value & mask) >> shift;
    return bits >= 8 ? static_cast<int>(raw >> (bits - 8))
                     : static_cast<int>(raw * 255 / ((1u << bits) - 1));
}

const xcb_visualtype_t *Visual(const xcb_screen_t *screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == id)
                return visuals.data;
        }
    }
    return nullptr;
}

int BitsPerPixel(xcb_connection_t *connection, uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    }
    return 0;
}

} // namespace

std::optional<Point> Pointer(const QPointF &reported)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection)
        return independent::Pointer(reported);
    const xcb_screen_t *first = XScreen(connection, 0);
    if (!first)
        return std::nullopt;
    const auto pointer = xcb::owned(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, first->root), nullptr));
    if (!pointer)
        return std::nullopt;
    const int number = NumberOf(connection, pointer->root);
    if (number < 0)
        return std::nullopt;
    return Point{number, QPoint(pointer->root_x, pointer->root_y)};
}

QImage Around(const Point &centre, int radius)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection)
        return independent::Around(centre, radius);
    const int side = 2 * radius + 1;
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    const xcb_screen_t *screen = XScreen(connection, centre.screen);
    if (!screen)
        return square;
    // The server reads only inside the root window; the rest stays transparent.
    const QRect wanted(centre.at - QPoint(radius, radius), QSize(side, side));
    const QRect read = wanted & QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    if (read.isEmpty())
        return square;
    const auto image = xcb::owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                      static_cast<int16_t>(read.x()), static_cast<int16_t>(read.y()),
                      static_cast<uint16_t>(read.width()), static_cast<uint16_t>(read.height()),
                      ~0u),
        nullptr));
    const xcb_visualtype_t *visual = Visual(screen, screen->root_visual);
    if (!image || !visual || BitsPerPixel(connection, image->depth) != 32)
        return square;
    const bool mostFirst = xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const uint8_t *data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // Rows of 32-bit pixels, each row padded to the server's scanline pad, a multiple of 32.
    const int stride = length / read.height();
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            const uint8_t *bytes =
                data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
            const uint32_t value = mostFirst
                                       ? (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) |
                                             (uint32_t(bytes[2]) << 8) | bytes[3]
                                       : (uint32_t(bytes[3]) << 24) | (uint32_t(bytes[2]) << 16) |
                                             (uint32_t(bytes[1]) << 8) | bytes[0];
            const QPoint at = read.topLeft() + QPoint(x, y) - wanted.topLeft();
            square.setPixel(at, qRgb(Channel(value, visual->red_mask),
                                     Channel(value, visual->green_mask),
                                     Channel(value, visual->blue_mask)));
        }
    }
    return square;
}

QRect MonitorBounds(const Point &point)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection)
        return independent::MonitorBounds(point);
    if (const QScreen *screen = QtScreen(connection, point)) {
        const QRect monitor = screen->handle()->geometry();
        if (monitor.contains(point.at))
            return monitor;
    }
    const xcb_screen_t *screen = XScreen(connection, point.screen);
    return screen ? QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels) : QRect();
}

QScreen *ScreenOf(const Point &point)
{
    xcb_connection_t *connection = xcb::qtConnection();
    return connection ? QtScreen(connection, point) : independent::ScreenOf(point);
}

QPoint Independent(const Point &point)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection)
        return independent::Independent(point);
    const QScreen *screen = QtScreen(connection, point);
    if (!screen)
        return point.at;
    // Qt puts each monitor's device-independent origin at its device origin.
    const QPoint origin = screen->handle()->geometry().topLeft();
    const QPointF scaled = QPointF(point.at - origin) / screen->devicePixelRatio();
    return screen->geometry().topLeft() + scaled.toPoint();
}

void MovePointer(int right, int down)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection) {
        independent::MovePointer(right, down);
        return;
    }
    xcb_warp_pointer(connection, XCB_WINDOW_NONE, XCB_WINDOW_NONE, 0, 0, 0, 0,
                     static_cast<int16_t>(right), static_cast<int16_t>(down));
    xcb_flush(connection);
}

GrabResult Grab(QWidget *window, const QCursor &cursor)
{
    xcb_connection_t *connection = xcb::qtConnection();
    const xcb_screen_t *screen = connection ? XScreen(connection, 0) : nullptr;
    if (!screen)
        return independent::Grab(window, cursor);
    // Qt's own grab does not tell when another client holds the pointer or the keyboard
    // (a menu or a drag of another program): the server says so to a grab of our own,
    // let go of at once.
    const auto pointer = xcb::owned(xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, screen->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr));
    const bool pointerFree = pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS;
    if (pointerFree)
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    const auto keyboard = xcb::owned(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, screen->root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr));
    const bool keyboardFree = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    if (keyboardFree)
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    if (!pointerFree)
        return GrabResult::PointerHeldElsewhere;
    if (!keyboardFree)
        return GrabResult::KeyboardHeldElsewhere;
    return independent::Grab(window, cursor);
}

void Release(QWidget *window)
{
    independent::Release(window);
}

} // namespace platform::devicescreen
