// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "colourcode.h"

#include <cstddef>
#include <vector>

namespace core {

// The colours last used, newest first, at most a given number of them and each once: one
// used again moves to the front, and the oldest falls off the end. Kept in memory only.
class RecentColours
{
public:
    static constexpr std::size_t DefaultCapacity = 12;

    explicit RecentColours(std::size_t capacity = DefaultCapacity);

    void add(ColourValue colour);
    const std::vector<ColourValue> &newestFirst() const { return colours; }

private:
    std::size_t capacity;
    std::vector<ColourValue> colours;
};

} // namespace core
