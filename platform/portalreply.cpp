// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "portalreply.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Half an 8-bit step: a portal that rounds in floating point may land just outside [0, 1]
// and still mean 0 or 255; anything further out is no colour.
constexpr double Slack = 0.5 / 255.0;

std::optional<core::ChannelValue> Channel(double fraction)
{
    if (!std::isfinite(fraction) || fraction < -Slack || fraction > 1.0 + Slack)
        return std::nullopt;
    return static_cast<core::ChannelValue>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

std::optional<core::ColourValue> ReadColour(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    // Reading a field the structure does not have is fatal inside libdbus.
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    const auto r = Channel(red), g = Channel(green), b = Channel(blue);
    if (!r || !g || !b)
        return std::nullopt;
    return core::PackRgb(*r, *g, *b);
}

} // namespace

PickAnswer ReadPickResponse(const QDBusMessage &response)
{
    if (response.signature() != QLatin1String("ua{sv}"))
        return {};
    const QList<QVariant> arguments = response.arguments();
    // 0: picked; 1: the user gave up; 2: the portal could not, and will not next time
    // either (it offers the interface, but no backend of it picks).
    switch (arguments.at(0).toUInt()) {
    case 0:
        break;
    case 1:
        return {PickAnswer::Outcome::GaveUp};
    case 2:
        return {PickAnswer::Outcome::CannotPick};
    default:
        return {};
    }
    const auto results = qdbus_cast<QVariantMap>(arguments.at(1));
    const std::optional<core::ColourValue> colour =
        ReadColour(results.value(QStringLiteral("color")));
    if (!colour)
        return {};
    return {PickAnswer::Outcome::Picked, *colour};
}

std::optional<QString> ReadRequestHandle(const QDBusMessage &reply)
{
    if (reply.signature() != QLatin1String("o"))
        return std::nullopt;
    return reply.arguments().at(0).value<QDBusObjectPath>().path();
}

std::optional<uint> ReadInterfaceVersion(const QDBusMessage &reply)
{
    if (reply.signature() != QLatin1String("v"))
        return std::nullopt;
    const QVariant version = reply.arguments().at(0).value<QDBusVariant>().variant();
    if (version.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return version.toUInt();
}

} // namespace platform
