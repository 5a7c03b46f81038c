// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QString>

#include <optional>

// "#RRGGBB" for a colour, "rejected" for none: one column reads both ways.
inline QString Shown(const std::optional<core::ColourValue> &colour)
{
    if (!colour)
        return QStringLiteral("rejected");
    return QStringLiteral("#%1%2%3")
        .arg(core::RedOf(*colour), 2, 16, QLatin1Char('0'))
        .arg(core::GreenOf(*colour), 2, 16, QLatin1Char('0'))
        .arg(core::BlueOf(*colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}
