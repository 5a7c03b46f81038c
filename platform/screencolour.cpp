// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "screencolour.h"

#include "note.h"
#if TINTWELL_DESKTOP_PORTAL
#include "portal.h"
#endif

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace platform {
namespace {

// A Wayland client may not read the screen, and under XWayland the root window holds
// only the X clients' windows.
bool InWaylandSession()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

} // namespace

std::optional<core::ColourValue> ScreenPixel(const QPointF &global)
{
    QScreen *screen = QGuiApplication::screenAt(global.toPoint());
    if (!screen)
        return std::nullopt;
    // Grabbed in device-independent pixels, delivered in the screen's own: take a little
    // more and find the device pixel under the point within it.
    const QPoint origin(qFloor(global.x()) - 1, qFloor(global.y()) - 1);
    const QPoint onScreen = origin - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, onScreen.x(), onScreen.y(), 3, 3).toImage();
    if (image.isNull())
        return std::nullopt;
    const QPointF within = (global - QPointF(origin)) * image.devicePixelRatio();
    const int x = qBound(0, qFloor(within.x()), image.width() - 1);
    const int y = qBound(0, qFloor(within.y()), image.height() - 1);
    const QRgb pixel = image.pixel(x, y);
    return core::PackRgb(static_cast<core::ChannelValue>(qRed(pixel)),
                         static_cast<core::ChannelValue>(qGreen(pixel)),
                         static_cast<core::ChannelValue>(qBlue(pixel)));
}

ScreenColourPicker::ScreenColourPicker(QWidget *window)
    : QObject(window)
    , window(window)
{
#if TINTWELL_DESKTOP_PORTAL
    if (InWaylandSession()) {
        portal = new ColourPortal(this);
        connect(portal, &ColourPortal::stateChanged, this, [this] {
            emit availabilityChanged();
            // Back to unknown, the check came to nothing: the next start asks again.
            if (startPending && portal->state() != ColourPortal::State::Checking) {
                startPending = false;
                if (isAvailable())
                    portal->pick();
            }
        });
        connect(portal, &ColourPortal::picked, this, &ScreenColourPicker::deliver);
        connect(portal, &ColourPortal::failed, this, [this](const QString &why) {
            if (this->window)
                ShowNote(this->window, why);
        });
    }
#endif
}

ScreenColourPicker::~ScreenColourPicker()
{
    if (picking)
        finish();
}

bool ScreenColourPicker::isAvailable() const
{
#if TINTWELL_DESKTOP_PORTAL
    if (portal)
        return portal->state() == ColourPortal::State::Available;
#endif
    return !InWaylandSession();
}

bool ScreenColourPicker::isChecking() const
{
#if TINTWELL_DESKTOP_PORTAL
    if (portal)
        return portal->state() == ColourPortal::State::Unknown ||
               portal->state() == ColourPortal::State::Checking;
#endif
    return false;
}

QString ScreenColourPicker::unavailableReason() const
{
#if TINTWELL_DESKTOP_PORTAL
    if (portal) {
        if (isChecking())
            return tr("Looking for the desktop portal that picks colours...");
        return portal->unavailableReason();
    }
#endif
    if (InWaylandSession())
        return tr("Not available: this desktop lets no program read the screen.");
    return {};
}

void ScreenColourPicker::checkAvailability()
{
#if TINTWELL_DESKTOP_PORTAL
    if (portal && portal->state() == ColourPortal::State::Unknown)
        portal->check();
#endif
}

void ScreenColourPicker::start()
{
    if (picking || !window)
        return;
#if TINTWELL_DESKTOP_PORTAL
    if (portal) {
        startWhenAvailable();
        return;
    }
#endif
    if (!isAvailable())
        return;
    picking = true;
    pressedToPick = false;
    pressedColour.reset();
    // Every key and click goes to the picker until the pick is over, wherever the pointer is.
    window->grabMouse(QCursor(Qt::CrossCursor));
    window->grabKeyboard();
    qApp->installEventFilter(this);
}

void ScreenColourPicker::startWhenAvailable()
{
#if TINTWELL_DESKTOP_PORTAL
    if (isAvailable()) {
        portal->pick();
    } else if (isChecking()) {
        startPending = true;
        checkAvailability();
    }
#endif
}

bool ScreenColourPicker::isPicking() const
{
    return picking;
}

bool ScreenColourPicker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed, so that no shortcut fires while picking and the key comes here instead.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            finish();
        return true;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        pressedToPick = mouse->button() == Qt::LeftButton;
        if (pressedToPick)
            pressedColour = ScreenPixel(mouse->globalPosition());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The pick ends with the click, so that nothing under the pointer sees half of one.
        const std::optional<core::ColourValue> colour =
            pressedToPick ? pressedColour : std::nullopt;
        finish();
        if (colour)
            deliver(*colour);
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ScreenColourPicker::deliver(core::ColourValue colour)
{
    // A note about a pick that came to nothing is past once one has worked.
    if (window)
        HideNote(window);
    emit picked(colour);
}

void ScreenColourPicker::finish()
{
    if (!picking)
        return;
    picking = false;
    qApp->removeEventFilter(this);
    // A window on its way out has let go of both already.
    if (window && QWidget::keyboardGrabber() == window)
        window->releaseKeyboard();
    if (window && QWidget::mouseGrabber() == window)
        window->releaseMouse();
}

} // namespace platform
