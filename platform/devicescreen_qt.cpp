// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "devicescreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QtMath>

// Qt keeps each screen's device-independent origin at its device origin and scales from
// there; that mapping is undone here.
namespace platform::devicescreen::independent {
namespace {

QScreen *ScreenNumbered(int number)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return number >= 0 && number < screens.size() ? screens.at(number) : nullptr;
}

QRect DeviceGeometry(const QScreen *screen)
{
    const QRect geometry = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return {geometry.topLeft(),
            QSize(qRound(geometry.width() * ratio), qRound(geometry.height() * ratio))};
}

} // namespace

std::optional<Point> Pointer(const QPointF &reported)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int number = 0; number < screens.size(); ++number) {
        const QScreen *screen = screens.at(number);
        const QRectF geometry = screen->geometry();
        if (!geometry.contains(reported))
            continue;
        const QPointF scaled = (reported - geometry.topLeft()) * screen->devicePixelRatio();
        const QRect device = DeviceGeometry(screen);
        const QPoint at = device.topLeft() + QPoint(qFloor(scaled.x()), qFloor(scaled.y()));
        return Point{number, QPoint(qBound(device.left(), at.x(), device.right()),
                                    qBound(device.top(), at.y(), device.bottom()))};
    }
    return std::nullopt;
}

QImage Around(const Point &centre, int radius)
{
    const int side = 2 * radius + 1;
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QScreen *screen = ScreenNumbered(centre.screen);
    if (!screen)
        return square;
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QPoint wanted = centre.at - QPoint(radius, radius) - origin;
    // A device-independent rectangle that holds every wanted device pixel.
    const QPoint from(qFloor(wanted.x() / ratio) - 1, qFloor(wanted.y() / ratio) - 1);
    const int extent = qCeil(side / ratio) + 3;
    const QImage grabbed = screen->grabWindow(0, from.x(), from.y(), extent, extent)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    if (grabbed.isNull())
        return square;
    const QPoint grabbedAt(qRound(from.x() * ratio), qRound(from.y() * ratio));
    const QRect device = DeviceGeometry(screen).translated(-origin);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPoint pixel = wanted + QPoint(x, y);
            const QPoint within = pixel - grabbedAt;
            if (device.contains(pixel) && grabbed.rect().contains(within))
                square.setPixel(x, y, grabbed.pixel(within) | 0xFF000000u);
        }
    }
    return square;
}

QRect MonitorBounds(const Point &point)
{
    const QScreen *screen = ScreenNumbered(point.screen);
    return screen ? DeviceGeometry(screen) : QRect();
}

QScreen *ScreenOf(const Point &point)
{
    return ScreenNumbered(point.screen);
}

QPoint Independent(const Point &point)
{
    const QScreen *screen = ScreenNumbered(point.screen);
    if (!screen)
        return point.at;
    const QPoint origin = screen->geometry().topLeft();
    const QPointF scaled = QPointF(point.at - origin) / screen->devicePixelRatio();
    return origin + QPoint(qFloor(scaled.x()), qFloor(scaled.y()));
}

void MovePointer(int right, int down)
{
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Whole device-independent pixels only: at least one for each step asked for.
    const auto step = [ratio](int device) {
        const int independent = qRound(device / ratio);
        return device == 0 ? 0 : (independent != 0 ? independent : (device > 0 ? 1 : -1));
    };
    QCursor::setPos(QCursor::pos() + QPoint(step(right), step(down)));
}

GrabResult Grab(QWidget *window, const QCursor &cursor)
{
    window->grabMouse(cursor);
    window->grabKeyboard();
    return GrabResult::Held;
}

void Release(QWidget *window)
{
    // A window on its way out has let go of both already.
    if (QWidget::keyboardGrabber() == window)
        window->releaseKeyboard();
    if (QWidget::mouseGrabber() == window)
        window->releaseMouse();
}

} // namespace platform::devicescreen::independent
