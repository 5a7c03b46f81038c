// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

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

core::ChannelValue Channel(double fraction)
{
    return static_cast<core::ChannelValue>(
        std::clamp(static_cast<int>(std::lround(fraction * 255.0)), 0, 255));
}

QString NoPortal()
{
    return ColourPortal::tr("Not available: no desktop portal offers colour picking here "
                            "(xdg-desktop-portal with a GNOME or KDE backend does).");
}

} // namespace

ColourPortal::ColourPortal(QObject *parent)
    : QObject(parent)
{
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
        setState(State::Unavailable, NoPortal());
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        Service, ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    message << Screenshot << QStringLiteral("version");
    setState(State::Checking);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, CheckTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                if (reply.isError()) {
                    setState(State::Unavailable, NoPortal());
                    return;
                }
                if (reply.value().variant().toUInt() < PickColorSince) {
                    setState(State::Unavailable,
                             tr("Not available: the desktop portal here is too old to pick "
                                "colours."));
                    return;
                }
                setState(State::Available);
            });
}

void ColourPortal::pick()
{
    if (current != State::Available || !requestPath.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal answers on a request object named after our bus name and a token of
    // ours; listening before asking means no answer can be missed.
    const QString token = QStringLiteral("tintwell%1").arg(QRandomGenerator::global()->generate());
    const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    listenAt(ObjectPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage message = QDBusMessage::createMethodCall(Service, ObjectPath, Screenshot,
                                                          QStringLiteral("PickColor"));
    message << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // The user takes as long as they like to pick; the call itself only starts it.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *call;
                if (reply.isError()) {
                    stopListening();
                    return;
                }
                // Portals before 0.9 chose their own request path.
                const QString handle = reply.value().path();
                if (!requestPath.isEmpty() && handle != requestPath) {
                    stopListening();
                    listenAt(handle);
                }
            });
}

void ColourPortal::listenAt(const QString &path)
{
    requestPath = path;
    QDBusConnection::sessionBus().connect(Service, requestPath, Request, QStringLiteral("Response"),
                                          this, SLOT(onResponse(uint, QVariantMap)));
}

void ColourPortal::stopListening()
{
    if (requestPath.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(Service, requestPath, Request,
                                             QStringLiteral("Response"), this,
                                             SLOT(onResponse(uint, QVariantMap)));
    requestPath.clear();
}

void ColourPortal::onResponse(uint response, const QVariantMap &results)
{
    stopListening();
    // 0: picked; 1: the user gave up; 2: the portal could not, and will not next time
    // either (it offers the interface, but no backend of it picks).
    if (response == 2)
        setState(State::Unavailable,
                 tr("Not available: the desktop portal here could not pick a colour."));
    if (response != 0)
        return;
    const QVariant colour = results.value(QStringLiteral("color"));
    if (!colour.canConvert<QDBusArgument>())
        return;
    const auto argument = colour.value<QDBusArgument>();
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    emit picked(core::PackRgb(Channel(red), Channel(green), Channel(blue)));
}

} // namespace platform
