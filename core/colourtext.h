// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "colourcode.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Colours as web authors write them: read from a pasted text, written as CSS functions.
namespace core {

// The longest text worth reading as a colour, in characters, surrounding white space
// included. Anything longer is turned down at once, however long it is.
constexpr std::size_t ColourTextLimit = 256;
// The most UTF-8 bytes such a text takes: four a character, and a trailing NUL.
constexpr std::size_t ColourTextByteLimit = 4 * ColourTextLimit + 1;

// "#RRGGBB", "RRGGBB", "#RGB", "rgb(r, g, b)", "rgb(r g b)" (integers 0..255) or one of
// CSS's named colours, letters in any case, in UTF-8, surrounded by any Unicode white space
// and ended by at most one NUL. Anything else gives no colour.
std::optional<ColourValue> ParseColourText(std::string_view text);

// "#C80AFF", as the main window's code boxes show it.
std::string HtmlCodeText(ColourValue colour);

// "rgb(200, 10, 255)".
std::string RgbFunctionText(ColourValue colour);

// "hsl(287, 100%, 52%)": CSS's own conversion from RGB, taken exactly, then hue, saturation
// and lightness each rounded half up to a whole degree or percent; a hue that rounds to
// 360 is 0, and a grey has hue 0 and saturation 0%.
std::string HslFunctionText(ColourValue colour);

struct NamedColour {
    std::string_view name; // lower case
    ColourValue colour;
};

// The 148 named colours of CSS Color Level 4, in alphabetical order.
std::span<const NamedColour> NamedColours();

} // namespace core
