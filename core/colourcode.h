// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The colour-code rules: slider positions in, sample colour and readout texts out.
// Each readout is derived from the text of the one before it, so callers hand in
// the text that is on screen, not the slider value.
namespace core {

using ChannelValue = std::int16_t;

// A plain colour: low byte red, then green, then blue; top byte 0.
using ColourValue = std::uint32_t;

enum class ChannelRole { Red, Green, Blue };

std::string DecimalText(ChannelValue value);
std::string HexText(std::string_view decimalText);
std::string CodePiece(ChannelRole role, std::string_view decimalText, std::string_view hexText);
std::string CodeText(std::string_view redPiece, std::string_view greenPiece,
                     std::string_view bluePiece);

constexpr ColourValue PackRgb(ChannelValue red, ChannelValue green, ChannelValue blue)
{
    return static_cast<ColourValue>(red) + 256u * static_cast<ColourValue>(green) +
           65536u * static_cast<ColourValue>(blue);
}

constexpr int RedOf(ColourValue colour)
{
    return static_cast<int>(colour & 0xFFu);
}
constexpr int GreenOf(ColourValue colour)
{
    return static_cast<int>((colour >> 8) & 0xFFu);
}
constexpr int BlueOf(ColourValue colour)
{
    return static_cast<int>((colour >> 16) & 0xFFu);
}

} // namespace core
