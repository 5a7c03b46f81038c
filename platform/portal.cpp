// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "portal.h"

#include "portalreply.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QRandomGenerator>
#include <QVariantMap>

namespace platform {
namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Screenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString Request = QStringLiteral("org.freedesktop.portal.Request");
// PickColor came with version 2 of the Screenshot interface.
constexpr uint PickColorSince = 2;
// Long enough for the bus to start the portal on first use, short enough to give up on
// one that hangs.
constexpr int CheckTimeoutMs = 10000;

QString noPortal()
{
    return ColourPortal::tr("Not available: no desktop portal offers color picking here "
                            "(xdg-desktop-portal with a GNOME or KDE backend does).");
}

QString NotStarted()
{
    return ColourPortal::tr("The desktop portal could not start picking.");
}

// A portal that is there but did not answer in time may answer next time; any other error
// means there is none, or none with the Screenshot interface.
bool SaysNoPortal(const QDBusMessage &error)
{
    switch (QDBusError(error).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return false;
    default:
        return true;
    }
}

QString PortalLeft()
{
    return ColourPortal::tr("The desktop portal left before a color was picked.");
}

void CloseRequest(const QString &owner, const QString &path)
{
    QDBusMessage close = QDBusMessage::createMethodCall(owner.isEmpty() ? Service : owner, path,
                                                        Request, QStringLiteral("Close"));
    // A portal that has left is not started again only to be told to stop.
    close.setAutoStartService(false);
    QDBusConnection::sessionBus().send(close);
}

} // namespace

ColourPortal::ColourPortal(QObject *parent)
    : QObject(parent)
{
}

ColourPortal::~ColourPortal()
{
    abandonPick();
}

void ColourPortal::setState(State state, const QString &why)
{
    current = state;
    reason = why;
    emit stateChanged();
}

void ColourPortal::check()
{
    if (current == State::Checking || current == State::Available)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        setState(State::Unavailable, noPortal());
        return;
    }
    watchPortal();
    setState(State::Checking);
    askVersion();
}

void ColourPortal::askVersion()
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        Service, ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    message << Screenshot << QStringLiteral("version");
    const quint64 number = ++checkNumber;
    auto *call = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(message, CheckTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, number](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                if (number != checkNumber)
                    return;
                const QDBusMessage reply = finished->reply();
                if (reply.type() == QDBusMessage::ErrorMessage && SaysNoPortal(reply)) {
                    setState(State::Unavailable, noPortal());
                    return;
                }
                const std::optional<uint> version = ReadInterfaceVersion(reply);
                if (!version) {
                    // Asked again next time: this portal may yet come right.
                    setState(State::Unknown);
                    emit failed(NotStarted());
                    return;
                }
                if (*version < PickColorSince) {
                    setState(State::Unavailable,
                             tr("Not available: the desktop portal here is too old to pick "
                                "colors."));
                    return;
                }
                setState(State::Available);
            });
}

void ColourPortal::watchPortal()
{
    if (watcher)
        return;
    watcher = new QDBusServiceWatcher(Service, QDBusConnection::sessionBus(),
                                      QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &name, const QString &, const QString &newOwner) {
                if (name == Service) {
                    onPortalOwnerChanged(newOwner);
                } else if (name == requestOwner && newOwner.isEmpty()) {
                    // The process that held the request left the bus.
                    abandonPick();
                    if (current != State::Checking)
                        setState(State::Unknown);
                    emit failed(PortalLeft());
                }
            });
}

void ColourPortal::onPortalOwnerChanged(const QString &newOwner)
{
    const bool wasPicking = !requestPath.isEmpty();
    abandonPick();
    // Whoever holds the name now is another portal, to be asked afresh; where none does,
    // the check under way finds that out by itself.
    if (current == State::Checking) {
        if (!newOwner.isEmpty())
            askVersion();
    } else if (current != State::Unknown) {
        setState(State::Unknown);
    }
    if (wasPicking)
        emit failed(PortalLeft());
}

void ColourPortal::pick()
{
    if (current != State::Available)
        return;
    // Asked again while a pick is open: the user is done with that one.
    abandonPick();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal answers on a request object named after our bus name and a token of
    // ours; listening before asking means no answer can be missed.
    const QString token = QStringLiteral("tintwell%1").arg(QRandomGenerator::global()->generate());
    const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    listenAt(ObjectPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage message = QDBusMessage::createMethodCall(Service, ObjectPath, Screenshot,
                                                          QStringLiteral("PickColor"));
    message << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    const quint64 number = ++pickNumber;
    // The user takes as long as they like to pick; the call itself only starts it.
    auto *call = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, number](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusMessage reply = finished->reply();
                const std::optional<QString> handle = ReadRequestHandle(reply);
                if (number != pickNumber) {
                    // A pick given up on before the portal replied; its request stands open.
                    if (handle)
                        CloseRequest(reply.service(), *handle);
                    return;
                }
                if (!handle) {
                    abandonPick();
                    emit failed(NotStarted());
                    return;
                }
                // Portals before 0.9 chose their own request path.
                if (*handle != requestPath) {
                    stopListening();
                    listenAt(*handle);
                }
                requestOwner = reply.service();
                watcher->addWatchedService(requestOwner);
            });
}

void ColourPortal::listenAt(const QString &path)
{
    requestPath = path;
    QDBusConnection::sessionBus().connect(Service, requestPath, Request, QStringLiteral("Response"),
                                          this, SLOT(onResponse(QDBusMessage)));
}

void ColourPortal::stopListening()
{
    if (!requestOwner.isEmpty()) {
        watcher->removeWatchedService(requestOwner);
        requestOwner.clear();
    }
    if (requestPath.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(Service, requestPath, Request,
                                             QStringLiteral("Response"), this,
                                             SLOT(onResponse(QDBusMessage)));
    requestPath.clear();
}

void ColourPortal::abandonPick()
{
    ++pickNumber;
    if (requestPath.isEmpty())
        return;
    CloseRequest(requestOwner, requestPath);
    stopListening();
}

void ColourPortal::onResponse(const QDBusMessage &response)
{
    if (requestPath.isEmpty() || response.path() != requestPath)
        return;
    // The request is over once it has answered, whatever it said.
    stopListening();
    ++pickNumber;
    const PickAnswer answer = ReadPickResponse(response);
    switch (answer.outcome) {
    case PickAnswer::Outcome::Picked:
        emit picked(answer.colour);
        break;
    case PickAnswer::Outcome::GaveUp:
        break;
    case PickAnswer::Outcome::CannotPick:
        setState(State::Unavailable,
                 tr("Not available: the desktop portal here could not pick a color."));
        break;
    case PickAnswer::Outcome::Unusable:
        emit failed(tr("The desktop portal sent no usable color."));
        break;
    }
}

} // namespace platform
