// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "colourcode.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Colours as web authors write them: read from a pasted text, written in CSS's forms.
namespace core {

// The longest text worth reading as a colour, in characters, surrounding white space
// included. Anything longer is turned down at once, however long it is.
constexpr std::size_t ColourTextLimit = 256;
// The most UTF-8 bytes such a text takes: four a character, and a trailing NUL. A reader
// of the clipboard need take no more than this to tell.
constexpr std::size_t ColourTextByteLimit = 4 * ColourTextLimit + 1;

enum class ColourTextRefusal {
    None,
    Empty,      // nothing but white space
    TooLong,    // more than ColourTextLimit characters, not read
    NotAColour, // read, and no colour
};

struct ColourReading {
    // None where the text was refused.
    std::optional<ColourValue> colour;
    // The text's alpha, where it was below 1: an opaque colour leaves it out.
    std::optional<double> droppedAlpha;
    // The text's colour lay outside what sRGB's 8 bits hold, and was mapped into them.
    bool outsideSrgb = false;
    ColourTextRefusal refusal = ColourTextRefusal::None;
};

// Reads, as CSS Color 4 does for the screen, UTF-8 text holding one colour:
//   #RGB #RGBA #RRGGBB #RRGGBBAA, and RRGGBB without the #;
//   rgb() rgba() hsl() hsla() in the comma and the space syntax; hwb() lab() lch()
//   oklab() oklch() color(srgb ...); numbers, percentages, hue angles in deg grad rad
//   turn, none, an alpha after "/" or the last comma; the named colours.
// Around it may stand any Unicode white space, trailing NULs, one pair of quotes, a
// trailing ";" and one CSS declaration ("color: #C80AFF;", "!important" too).
// rgb(), hsl() and hwb() values beyond their ranges are held to them; a colour of lab(),
// lch(), oklab(), oklch() or color() outside sRGB is gamut-mapped the way CSS Color 4
// maps colours for display. Channels are then round(x * 255), halves up.
ColourReading ReadColourText(std::string_view text);

// The colour alone.
std::optional<ColourValue> ParseColourText(std::string_view text);

enum class HexForm {
    UpperCase, // "#C80AFF"
    LowerCase, // "#c80aff"
    Bare,      // "c80aff"
};
std::string HexColourText(ColourValue colour, HexForm form);

// "#C80AFF", as the main window's code boxes show it.
std::string HtmlCodeText(ColourValue colour);

// "rgb(200, 10, 255)".
std::string RgbFunctionText(ColourValue colour);

// The forms with decimals give each number the fewest decimals that bring back exactly
// this colour under CSS Color 4's conversion: no number can lose one more without the
// colour coming back different. Each channel has to land at least a thousandth of a step
// inside its rounding interval, so that another implementation's floating point agrees.

// "hsl(286.5, 100%, 52%)".
std::string HslFunctionText(ColourValue colour);

// "oklch(62.35% 0.3036 315.3)": lightness in percent, chroma, hue in degrees.
std::string OklchFunctionText(ColourValue colour);

// A fraction 0..1 as a percentage for people: one decimal at most ("50", "50.2"), more
// only where that would show 0 or 100 for what is neither.
std::string PercentText(double fraction);

struct NamedColour {
    std::string_view name; // lower case
    ColourValue colour;
};

// The 148 named colours of CSS Color Level 4, in alphabetical order.
std::span<const NamedColour> NamedColours();

} // namespace core
