// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "colourtext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace core {
namespace {

// Written the way CSS writes them, 0xRRGGBB, and stored in the program's own order.
constexpr ColourValue Hex(std::uint32_t rrggbb)
{
    return PackRgb(static_cast<ChannelValue>((rrggbb >> 16) & 0xFFu),
                   static_cast<ChannelValue>((rrggbb >> 8) & 0xFFu),
                   static_cast<ChannelValue>(rrggbb & 0xFFu));
}

constexpr std::array<NamedColour, 148> Names{{
    {"aliceblue", Hex(0xF0F8FF)},
    {"antiquewhite", Hex(0xFAEBD7)},
    {"aqua", Hex(0x00FFFF)},
    {"aquamarine", Hex(0x7FFFD4)},
    {"azure", Hex(0xF0FFFF)},
    {"beige", Hex(0xF5F5DC)},
    {"bisque", Hex(0xFFE4C4)},
    {"black", Hex(0x000000)},
    {"blanchedalmond", Hex(0xFFEBCD)},
    {"blue", Hex(0x0000FF)},
    {"blueviolet", Hex(0x8A2BE2)},
    {"brown", Hex(0xA52A2A)},
    {"burlywood", Hex(0xDEB887)},
    {"cadetblue", Hex(0x5F9EA0)},
    {"chartreuse", Hex(0x7FFF00)},
    {"chocolate", Hex(0xD2691E)},
    {"coral", Hex(0xFF7F50)},
    {"cornflowerblue", Hex(0x6495ED)},
    {"cornsilk", Hex(0xFFF8DC)},
    {"crimson", Hex(0xDC143C)},
    {"cyan", Hex(0x00FFFF)},
    {"darkblue", Hex(0x00008B)},
    {"darkcyan", Hex(0x008B8B)},
    {"darkgoldenrod", Hex(0xB8860B)},
    {"darkgray", Hex(0xA9A9A9)},
    {"darkgreen", Hex(0x006400)},
    {"darkgrey", Hex(0xA9A9A9)},
    {"darkkhaki", Hex(0xBDB76B)},
    {"darkmagenta", Hex(0x8B008B)},
    {"darkolivegreen", Hex(0x556B2F)},
    {"darkorange", Hex(0xFF8C00)},
    {"darkorchid", Hex(0x9932CC)},
    {"darkred", Hex(0x8B0000)},
    {"darksalmon", Hex(0xE9967A)},
    {"darkseagreen", Hex(0x8FBC8F)},
    {"darkslateblue", Hex(0x483D8B)},
    {"darkslategray", Hex(0x2F4F4F)},
    {"darkslategrey", Hex(0x2F4F4F)},
    {"darkturquoise", Hex(0x00CED1)},
    {"darkviolet", Hex(0x9400D3)},
    {"deeppink", Hex(0xFF1493)},
    {"deepskyblue", Hex(0x00BFFF)},
    {"dimgray", Hex(0x696969)},
    {"dimgrey", Hex(0x696969)},
    {"dodgerblue", Hex(0x1E90FF)},
    {"firebrick", Hex(0xB22222)},
    {"floralwhite", Hex(0xFFFAF0)},
    {"forestgreen", Hex(0x228B22)},
    {"fuchsia", Hex(0xFF00FF)},
    {"gainsboro", Hex(0xDCDCDC)},
    {"ghostwhite", Hex(0xF8F8FF)},
    {"gold", Hex(0xFFD700)},
    {"goldenrod", Hex(0xDAA520)},
    {"gray", Hex(0x808080)},
    {"green", Hex(0x008000)},
    {"greenyellow", Hex(0xADFF2F)},
    {"grey", Hex(0x808080)},
    {"honeydew", Hex(0xF0FFF0)},
    {"hotpink", Hex(0xFF69B4)},
    {"indianred", Hex(0xCD5C5C)},
    {"indigo", Hex(0x4B0082)},
    {"ivory", Hex(0xFFFFF0)},
    {"khaki", Hex(0xF0E68C)},
    {"lavender", Hex(0xE6E6FA)},
    {"lavenderblush", Hex(0xFFF0F5)},
    {"lawngreen", Hex(0x7CFC00)},
    {"lemonchiffon", Hex(0xFFFACD)},
    {"lightblue", Hex(0xADD8E6)},
    {"lightcoral", Hex(0xF08080)},
    {"lightcyan", Hex(0xE0FFFF)},
    {"lightgoldenrodyellow", Hex(0xFAFAD2)},
    {"lightgray", Hex(0xD3D3D3)},
    {"lightgreen", Hex(0x90EE90)},
    {"lightgrey", Hex(0xD3D3D3)},
    {"lightpink", Hex(0xFFB6C1)},
    {"lightsalmon", Hex(0xFFA07A)},
    {"lightseagreen", Hex(0x20B2AA)},
    {"lightskyblue", Hex(0x87CEFA)},
    {"lightslategray", Hex(0x778899)},
    {"lightslategrey", Hex(0x778899)},
    {"lightsteelblue", Hex(0xB0C4DE)},
    {"lightyellow", Hex(0xFFFFE0)},
    {"lime", Hex(0x00FF00)},
    {"limegreen", Hex(0x32CD32)},
    {"linen", Hex(0xFAF0E6)},
    {"magenta", Hex(0xFF00FF)},
    {"maroon", Hex(0x800000)},
    {"mediumaquamarine", Hex(0x66CDAA)},
    {"mediumblue", Hex(0x0000CD)},
    {"mediumorchid", Hex(0xBA55D3)},
    {"mediumpurple", Hex(0x9370DB)},
    {"mediumseagreen", Hex(0x3CB371)},
    {"mediumslateblue", Hex(0x7B68EE)},
    {"mediumspringgreen", Hex(0x00FA9A)},
    {"mediumturquoise", Hex(0x48D1CC)},
    {"mediumvioletred", Hex(0xC71585)},
    {"midnightblue", Hex(0x191970)},
    {"mintcream", Hex(0xF5FFFA)},
    {"mistyrose", Hex(0xFFE4E1)},
    {"moccasin", Hex(0xFFE4B5)},
    {"navajowhite", Hex(0xFFDEAD)},
    {"navy", Hex(0x000080)},
    {"oldlace", Hex(0xFDF5E6)},
    {"olive", Hex(0x808000)},
    {"olivedrab", Hex(0x6B8E23)},
    {"orange", Hex(0xFFA500)},
    {"orangered", Hex(0xFF4500)},
    {"orchid", Hex(0xDA70D6)},
    {"palegoldenrod", Hex(0xEEE8AA)},
    {"palegreen", Hex(0x98FB98)},
    {"paleturquoise", Hex(0xAFEEEE)},
    {"palevioletred", Hex(0xDB7093)},
    {"papayawhip", Hex(0xFFEFD5)},
    {"peachpuff", Hex(0xFFDAB9)},
    {"peru", Hex(0xCD853F)},
    {"pink", Hex(0xFFC0CB)},
    {"plum", Hex(0xDDA0DD)},
    {"powderblue", Hex(0xB0E0E6)},
    {"purple", Hex(0x800080)},
    {"rebeccapurple", Hex(0x663399)},
    {"red", Hex(0xFF0000)},
    {"rosybrown", Hex(0xBC8F8F)},
    {"royalblue", Hex(0x4169E1)},
    {"saddlebrown", Hex(0x8B4513)},
    {"salmon", Hex(0xFA8072)},
    {"sandybrown", Hex(0xF4A460)},
    {"seagreen", Hex(0x2E8B57)},
    {"seashell", Hex(0xFFF5EE)},
    {"sienna", Hex(0xA0522D)},
    {"silver", Hex(0xC0C0C0)},
    {"skyblue", Hex(0x87CEEB)},
    {"slateblue", Hex(0x6A5ACD)},
    {"slategray", Hex(0x708090)},
    {"slategrey", Hex(0x708090)},
    {"snow", Hex(0xFFFAFA)},
    {"springgreen", Hex(0x00FF7F)},
    {"steelblue", Hex(0x4682B4)},
    {"tan", Hex(0xD2B48C)},
    {"teal", Hex(0x008080)},
    {"thistle", Hex(0xD8BFD8)},
    {"tomato", Hex(0xFF6347)},
    {"turquoise", Hex(0x40E0D0)},
    {"violet", Hex(0xEE82EE)},
    {"wheat", Hex(0xF5DEB3)},
    {"white", Hex(0xFFFFFF)},
    {"whitesmoke", Hex(0xF5F5F5)},
    {"yellow", Hex(0xFFFF00)},
    {"yellowgreen", Hex(0x9ACD32)},
}};

static_assert(std::is_sorted(Names.begin(), Names.end(),
                             [](const NamedColour &a, const NamedColour &b) {
                                 return a.name < b.name;
                             }),
              "the names are looked up by halving");

constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Unicode's White_Space characters beyond ASCII, as UTF-8: text copied from web pages and
// word processors comes wrapped in no-break spaces and their kin.
constexpr std::array<std::string_view, 19> WideSpaces{{
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
}};

// The length of the white space the text starts with (atEnd: ends with); 0 for none.
std::size_t SpaceLength(std::string_view text, bool atEnd)
{
    if (text.empty())
        return 0;
    if (IsSpace(atEnd ? text.back() : text.front()))
        return 1;
    for (const std::string_view space : WideSpaces) {
        if (atEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    }
    return 0;
}

std::string_view Trimmed(std::string_view text)
{
    while (const std::size_t length = SpaceLength(text, false))
        text.remove_prefix(length);
    while (const std::size_t length = SpaceLength(text, true))
        text.remove_suffix(length);
    return text;
}

// Characters, not bytes: every byte but UTF-8's continuation bytes starts one.
std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

ColourValue FromChannels(int red, int green, int blue)
{
    return PackRgb(static_cast<ChannelValue>(red), static_cast<ChannelValue>(green),
                   static_cast<ChannelValue>(blue));
}

// Six digits, or three that each stand for two of the same.
std::optional<ColourValue> FromHexDigits(std::string_view digits, bool shortFormAllowed)
{
    int values[6] = {};
    if (digits.size() != 6 && !(shortFormAllowed && digits.size() == 3))
        return std::nullopt;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0)
            return std::nullopt;
    }
    if (digits.size() == 3)
        return FromChannels(values[0] * 17, values[1] * 17, values[2] * 17);
    return FromChannels(values[0] * 16 + values[1], values[2] * 16 + values[3],
                        values[4] * 16 + values[5]);
}

// Reads "rgb(" then three integers 0..255 and ")", with commas between all three or
// white space between all three, and white space allowed around each.
class FunctionReader
{
public:
    explicit FunctionReader(std::string_view text)
        : text(text)
    {
    }

    std::optional<ColourValue> Rgb()
    {
        if (!Keyword("rgb("))
            return std::nullopt;
        int channels[3] = {};
        bool commas = false;
        for (int i = 0; i < 3; ++i) {
            const bool spaced = SkipSpace();
            if (i > 0) {
                // The first separator sets the syntax, the second must follow it.
                const bool comma = Take(',');
                if (i == 1)
                    commas = comma;
                if (comma != commas || (!comma && !spaced))
                    return std::nullopt;
                SkipSpace();
            }
            const std::optional<int> channel = Channel();
            if (!channel)
                return std::nullopt;
            channels[i] = *channel;
        }
        SkipSpace();
        if (!Take(')') || at != text.size())
            return std::nullopt;
        return FromChannels(channels[0], channels[1], channels[2]);
    }

private:
    bool Keyword(std::string_view word)
    {
        if (text.size() < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (Lower(text[i]) != word[i])
                return false;
        }
        at = word.size();
        return true;
    }

    bool SkipSpace()
    {
        const std::size_t from = at;
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        return at != from;
    }

    bool Take(char c)
    {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    // Decimal digits only: no sign, no fraction, no exponent, no percent.
    std::optional<int> Channel()
    {
        const std::size_t from = at;
        int value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            if (value > 255)
                return std::nullopt;
            ++at;
        }
        if (at == from)
            return std::nullopt;
        return value;
    }

    std::string_view text;
    std::size_t at = 0;
};

std::optional<ColourValue> FromName(std::string_view text)
{
    constexpr std::size_t LongestName = 20; // "lightgoldenrodyellow"
    if (text.empty() || text.size() > LongestName)
        return std::nullopt;
    std::array<char, LongestName> lower{};
    std::transform(text.begin(), text.end(), lower.begin(), Lower);
    const std::string_view name(lower.data(), text.size());
    const auto found = std::lower_bound(
        Names.begin(), Names.end(), name,
        [](const NamedColour &entry, std::string_view key) { return entry.name < key; });
    if (found == Names.end() || found->name != name)
        return std::nullopt;
    return found->colour;
}

// Half up: the whole number nearest numerator / denominator, halves going up; both >= 0.
int RoundedQuotient(long numerator, long denominator)
{
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

} // namespace

std::optional<ColourValue> ParseColourText(std::string_view text)
{
    // Bounded first, so that a huge text costs no more than a short one.
    if (text.size() > ColourTextByteLimit)
        return std::nullopt;
    // A C string copied whole, terminator and all.
    if (text.ends_with('\0'))
        text.remove_suffix(1);
    if (CharacterCount(text) > ColourTextLimit)
        return std::nullopt;
    text = Trimmed(text);
    if (text.empty())
        return std::nullopt;
    if (text.front() == '#')
        return FromHexDigits(text.substr(1), true);
    if (const std::optional<ColourValue> digits = FromHexDigits(text, false))
        return digits;
    if (const std::optional<ColourValue> function = FunctionReader(text).Rgb())
        return function;
    return FromName(text);
}

std::string HtmlCodeText(ColourValue colour)
{
    char code[8];
    std::snprintf(code, sizeof code, "#%02X%02X%02X", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return code;
}

std::string RgbFunctionText(ColourValue colour)
{
    return "rgb(" + std::to_string(RedOf(colour)) + ", " + std::to_string(GreenOf(colour)) + ", " +
           std::to_string(BlueOf(colour)) + ")";
}

std::string HslFunctionText(ColourValue colour)
{
    // CSS Color 4's conversion on channels scaled to 0..1, done on the integers 0..255 so
    // that every quotient, and so every rounding, is exact.
    const int red = RedOf(colour), green = GreenOf(colour), blue = BlueOf(colour);
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    const int range = max - min;
    int hue = 0;
    int saturation = 0;
    if (range != 0) {
        // Hue in sixths of the circle, times range.
        long sixths = 0;
        if (max == red)
            sixths = green - blue + (green < blue ? 6 * range : 0);
        else if (max == green)
            sixths = blue - red + 2 * range;
        else
            sixths = red - green + 4 * range;
        hue = RoundedQuotient(60 * sixths, range) % 360;
        // (max - l) / min(l, 1 - l), with l = (max + min) / 510.
        saturation = RoundedQuotient(100L * range, std::min(max + min, 510 - max - min));
    }
    // (max + min) / 510 as a percentage.
    const int lightness = RoundedQuotient(100L * (max + min), 510);
    return "hsl(" + std::to_string(hue) + ", " + std::to_string(saturation) + "%, " +
           std::to_string(lightness) + "%)";
}

std::span<const NamedColour> NamedColours()
{
    return Names;
}

} // namespace core
