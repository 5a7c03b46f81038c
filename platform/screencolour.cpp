// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "screencolour.h"

#include "devicescreen.h"
#include "loupe.h"
#include "note.h"

#include "portal.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// A Wayland client may not read the screen, and under XWayland the root window holds
// only the X clients' windows.
bool inWaylandSession()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

// What the screen shows changes under a pointer at rest too.
constexpr int LoupeRefreshMilliseconds = 50;

std::optional<core::ColourValue> ColourOf(QRgb pixel)
{
    if (qAlpha(pixel) == 0)
        return std::nullopt;
    return core::PackRgb(static_cast<core::ChannelValue>(qRed(pixel)),
                         static_cast<core::ChannelValue>(qGreen(pixel)),
                         static_cast<core::ChannelValue>(qBlue(pixel)));
}

} // namespace

std::optional<core::ColourValue> screenPixel(const QPointF &global)
{
    const std::optional<devicescreen::Point> point = devicescreen::independent::Pointer(global);
    if (!point)
        return std::nullopt;
    return ColourOf(devicescreen::independent::Around(*point, 0).pixel(0, 0));
}

ScreenColourPicker::ScreenColourPicker(QWidget *window)
    : QObject(window)
    , window(window)
{
    // Whatever ends the program during a pick (Exit, closing the window, the session's
    // end) lets go of the pointer and the keyboard first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ScreenColourPicker::finish);
    if (inWaylandSession()) {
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
                showNote(this->window, why);
        });
    }
}

ScreenColourPicker::~ScreenColourPicker()
{
    if (picking)
        finish();
}

bool ScreenColourPicker::isAvailable() const
{
    if (portal)
        return portal->state() == ColourPortal::State::Available;
    return !inWaylandSession();
}

bool ScreenColourPicker::isChecking() const
{
    if (portal)
        return portal->state() == ColourPortal::State::Unknown ||
               portal->state() == ColourPortal::State::Checking;
    return false;
}

QString ScreenColourPicker::unavailableReason() const
{
    if (portal) {
        if (isChecking())
            return tr("Looking for the desktop portal that picks colors...");
        return portal->unavailableReason();
    }
    if (inWaylandSession())
        return tr("Not available: this desktop lets no program read the screen.");
    return {};
}

void ScreenColourPicker::checkAvailability()
{
    if (portal && portal->state() == ColourPortal::State::Unknown)
        portal->check();
}

void ScreenColourPicker::start()
{
    if (picking || !window)
        return;
    if (portal) {
        startWhenAvailable();
        return;
    }
    if (!isAvailable())
        return;
    // Every key and click goes to the picker until the pick is over, wherever the pointer is.
    switch (devicescreen::Grab(window, QCursor(Qt::CrossCursor))) {
    case devicescreen::GrabResult::Held:
        break;
    case devicescreen::GrabResult::PointerHeldElsewhere:
        showNote(window, tr("No color picked: another program holds the mouse pointer. "
                            "Try again once it has let go."));
        return;
    case devicescreen::GrabResult::KeyboardHeldElsewhere:
        showNote(window, tr("No color picked: another program holds the keyboard. "
                            "Try again once it has let go."));
        return;
    }
    picking = true;
    pressedToPick = false;
    pressedColour.reset();
    qApp->installEventFilter(this);
    if (!loupe)
        loupe = new Loupe(window);
    if (!refresh) {
        refresh = new QTimer(this);
        refresh->setInterval(LoupeRefreshMilliseconds);
        connect(refresh, &QTimer::timeout, this, [this] { follow(reportedPointer); });
    }
    refresh->start();
    follow(QCursor::pos());
}

void ScreenColourPicker::letThrough(const QKeySequence &keys)
{
    passedThrough.append(keys);
}

void ScreenColourPicker::startWhenAvailable()
{
    if (isAvailable()) {
        portal->pick();
    } else if (isChecking()) {
        startPending = true;
        checkAvailability();
    }
}

bool ScreenColourPicker::isPicking() const
{
    return picking;
}

bool ScreenColourPicker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence &keys : std::as_const(passedThrough)) {
            if (keys.matches(pressed) == QKeySequence::ExactMatch) {
                finish();
                return false;
            }
        }
        // Claimed, so that no shortcut fires while picking and the key comes here instead.
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
        return keyPressed(*static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        follow(mouse->globalPosition());
        pressedToPick = mouse->button() == Qt::LeftButton;
        if (pressedToPick)
            pressedColour = pixelUnderPointer();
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
    case QEvent::MouseMove:
        follow(static_cast<QMouseEvent *>(event)->globalPosition());
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonDblClick:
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
        hideNote(window);
    emit picked(colour);
}

bool ScreenColourPicker::keyPressed(const QKeyEvent &key)
{
    const int step = key.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (key.key()) {
    case Qt::Key_Escape:
        finish();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        take();
        break;
    case Qt::Key_Left:
        devicescreen::MovePointer(-step, 0);
        follow(QCursor::pos());
        break;
    case Qt::Key_Right:
        devicescreen::MovePointer(step, 0);
        follow(QCursor::pos());
        break;
    case Qt::Key_Up:
        devicescreen::MovePointer(0, -step);
        follow(QCursor::pos());
        break;
    case Qt::Key_Down:
        devicescreen::MovePointer(0, step);
        follow(QCursor::pos());
        break;
    default:
        break;
    }
    return true;
}

// The loupe goes where the pointer is.
void ScreenColourPicker::follow(const QPointF &reported)
{
    reportedPointer = reported;
    if (!picking || !loupe)
        return;
    if (const std::optional<devicescreen::Point> pointer = devicescreen::Pointer(reported))
        loupe->showAround(*pointer);
    else
        loupe->hide();
}

void ScreenColourPicker::take()
{
    const std::optional<core::ColourValue> colour = pixelUnderPointer();
    finish();
    if (colour)
        deliver(*colour);
}

std::optional<core::ColourValue> ScreenColourPicker::pixelUnderPointer() const
{
    const std::optional<devicescreen::Point> pointer = devicescreen::Pointer(reportedPointer);
    if (!pointer)
        return std::nullopt;
    return ColourOf(devicescreen::Around(*pointer, 0).pixel(0, 0));
}

void ScreenColourPicker::finish()
{
    if (!picking)
        return;
    picking = false;
    qApp->removeEventFilter(this);
    if (refresh)
        refresh->stop();
    if (loupe)
        loupe->hide();
    if (window)
        devicescreen::Release(window);
}

} // namespace platform
