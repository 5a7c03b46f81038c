// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "recentcolours.h"

#include <algorithm>

namespace core {

RecentColours::RecentColours(std::size_t capacity)
    : capacity(capacity)
{
    colours.reserve(capacity);
}

void RecentColours::add(ColourValue colour)
{
    if (capacity == 0)
        return;
    const auto found = std::find(colours.begin(), colours.end(), colour);
    if (found != colours.end())
        colours.erase(found);
    else if (colours.size() == capacity)
        colours.pop_back();
    colours.insert(colours.begin(), colour);
}

} // namespace core
