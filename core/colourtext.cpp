// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "colourtext.h"

#include "colourspace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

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

// CSS's own white space, the only kind allowed inside a function.
constexpr bool IsCssSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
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

bool SameLetters(std::string_view text, std::string_view lowerWord)
{
    return text.size() == lowerWord.size() &&
           std::equal(text.begin(), text.end(), lowerWord.begin(),
                      [](char a, char b) { return Lower(a) == b; });
}

bool StartsWithLetters(std::string_view text, std::string_view lowerWord)
{
    return text.size() >= lowerWord.size() &&
           SameLetters(text.substr(0, lowerWord.size()), lowerWord);
}

// More than limit characters of UTF-8, looking at no more of the text than it takes to
// tell.
bool LongerThan(std::string_view text, std::size_t limit)
{
    std::size_t characters = 0;
    for (const char c : text) {
        // Every byte but a continuation byte starts a character.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u && ++characters > limit)
            return true;
    }
    return false;
}

// The length of the Unicode white space character (or NUL, where nulAllowed) that text
// starts or ends with; 0 for none.
std::size_t SpaceAt(std::string_view text, bool atEnd, bool nulAllowed)
{
    // Unicode's White_Space property beyond ASCII, in UTF-8.
    static constexpr std::string_view Spaces[] = {
        "\xc2\x85",     "\xc2\xa0",     "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81",
        "\xe2\x80\x82", "\xe2\x80\x83", "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86",
        "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89", "\xe2\x80\x8a", "\xe2\x80\xa8",
        "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80",
    };
    if (text.empty())
        return 0;
    const char c = atEnd ? text.back() : text.front();
    if ((static_cast<unsigned char>(c) & 0x80u) == 0)
        return IsCssSpace(c) || c == '\v' || (c == '\0' && nulAllowed && atEnd) ? 1 : 0;
    for (const std::string_view space : Spaces) {
        if (atEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    }
    return 0;
}

std::string_view Trimmed(std::string_view text, bool nulAllowed = false)
{
    while (const std::size_t size = SpaceAt(text, false, false))
        text.remove_prefix(size);
    while (const std::size_t size = SpaceAt(text, true, nulAllowed))
        text.remove_suffix(size);
    return text;
}

// One pair of quotes around the whole, straight or curly.
std::string_view Unquoted(std::string_view text)
{
    static constexpr std::pair<std::string_view, std::string_view> Quotes[] = {
        {"\"", "\""},
        {"'", "'"},
        {"\xe2\x80\x9c", "\xe2\x80\x9d"},
        {"\xe2\x80\x98", "\xe2\x80\x99"},
    };
    for (const auto &[open, close] : Quotes) {
        if (text.size() >= open.size() + close.size() && text.starts_with(open) &&
            text.ends_with(close)) {
            return Trimmed(text.substr(open.size(), text.size() - open.size() - close.size()));
        }
    }
    return text;
}

// "color: VALUE" gives VALUE: one declaration, any property, custom ones too.
std::string_view DeclaredValue(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) ||
                                text[at] == '-' || text[at] == '_'))
        ++at;
    if (at == 0)
        return text;
    std::string_view rest = Trimmed(text.substr(at));
    if (!rest.starts_with(':'))
        return text;
    rest = Trimmed(rest.substr(1));
    if (rest.empty())
        return text;
    // "!important" at the end, with white space allowed after the "!".
    if (rest.size() > 9 && SameLetters(rest.substr(rest.size() - 9), "important")) {
        std::string_view before = Trimmed(rest.substr(0, rest.size() - 9));
        if (before.ends_with('!'))
            rest = Trimmed(before.substr(0, before.size() - 1));
    }
    return rest;
}

// The colour's own text, out of what a stylesheet or a web page puts around it.
std::string_view Unwrapped(std::string_view text)
{
    text = Unquoted(Trimmed(text, true));
    if (text.ends_with(';'))
        text = Trimmed(text.substr(0, text.size() - 1));
    return DeclaredValue(text);
}

struct Read {
    Srgb srgb;
    // The same colour in OKLCh, for mapping it into sRGB; only there outside it.
    Oklch origin{};
    double alpha = 1;
};

Oklch OklchOfXyz(Xyz xyz)
{
    return OklchFromOklab(OklabFromXyz(xyz));
}

std::optional<Read> FromHex(std::string_view digits)
{
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::array<int, 4> channels{0, 0, 0, 255};
    const bool paired = digits.size() > 4;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = HexDigit(digits[i]);
        if (digit < 0)
            return std::nullopt;
        if (paired)
            channels[i / 2] = channels[i / 2] * (i % 2 ? 1 : 0) + digit * (i % 2 ? 1 : 16);
        else
            channels[i] = digit * 17;
    }
    return Read{
        {channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0}, {}, channels[3] / 255.0};
}

// One value inside a colour function.
struct Component {
    enum class Kind { Number, Percentage, Angle, None };
    Kind kind = Kind::Number;
    double value = 0; // angles in degrees
};

using Kind = Component::Kind;

// A colour function's arguments: three components, the alpha as a fourth where given.
struct Arguments {
    std::array<Component, 4> components;
    std::size_t count = 0;
    bool legacy = false; // comma separated
};

class ArgumentReader
{
public:
    explicit ArgumentReader(std::string_view text)
        : text(text)
    {
    }

    // The identifier a color() function starts with, in lower case, and the white space
    // after it.
    std::optional<std::string_view> Identifier()
    {
        SkipSpace();
        const std::size_t from = at;
        while (at < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-'))
            ++at;
        const std::string_view identifier = text.substr(from, at - from);
        if (identifier.empty() || !SkipSpace())
            return std::nullopt;
        return identifier;
    }

    // Up to the closing parenthesis, which must end the text.
    std::optional<Arguments> All()
    {
        Arguments arguments;
        SkipSpace();
        char separators[3] = {};
        for (;;) {
            if (arguments.count == arguments.components.size())
                return std::nullopt;
            const std::optional<Component> component = Next();
            if (!component)
                return std::nullopt;
            arguments.components[arguments.count++] = *component;
            const bool spaced = SkipSpace();
            if (Take(')'))
                break;
            char separator = spaced ? ' ' : '\0';
            if (Take(','))
                separator = ',';
            else if (Take('/'))
                separator = '/';
            if (separator == '\0' || arguments.count > 3)
                return std::nullopt;
            separators[arguments.count - 1] = separator;
            SkipSpace();
        }
        if (at != text.size() || arguments.count < 3)
            return std::nullopt;
        const bool commas = separators[0] == ',' && separators[1] == ',' &&
                            (arguments.count == 3 || separators[2] == ',');
        const bool spaces = separators[0] == ' ' && separators[1] == ' ' &&
                            (arguments.count == 3 || separators[2] == '/');
        if (!commas && !spaces)
            return std::nullopt;
        arguments.legacy = commas;
        return arguments;
    }

private:
    bool SkipSpace()
    {
        const std::size_t from = at;
        while (at < text.size() && IsCssSpace(text[at]))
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

    bool Digits()
    {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at != from;
    }

    // CSS's <number>, then "%" or an angle's unit right after it, or "none".
    std::optional<Component> Next()
    {
        if (StartsWithLetters(text.substr(at), "none")) {
            at += 4;
            return Component{Kind::None, 0};
        }
        const std::size_t from = at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const bool whole = Digits();
        bool fraction = false;
        if (at + 1 < text.size() && text[at] == '.' && text[at + 1] >= '0' && text[at + 1] <= '9') {
            ++at;
            fraction = Digits();
        }
        if (!whole && !fraction)
            return std::nullopt;
        if (at < text.size() && Lower(text[at]) == 'e') {
            const std::size_t mark = at++;
            if (at < text.size() && (text[at] == '+' || text[at] == '-'))
                ++at;
            if (!Digits())
                at = mark;
        }
        // from_chars takes no "+".
        const std::size_t start = text[from] == '+' ? from + 1 : from;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + at, value);
        if (error != std::errc() || end != text.data() + at || !std::isfinite(value))
            return std::nullopt;
        if (Take('%'))
            return Component{Kind::Percentage, value};
        const std::size_t unitFrom = at;
        while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])))
            ++at;
        const std::string_view unit = text.substr(unitFrom, at - unitFrom);
        if (unit.empty())
            return Component{Kind::Number, value};
        static constexpr std::pair<std::string_view, double> Units[] = {
            {"deg", 1.0}, {"grad", 0.9}, {"rad", 180 / std::numbers::pi}, {"turn", 360.0}};
        for (const auto &[name, degrees] : Units) {
            if (SameLetters(unit, name))
                return Component{Kind::Angle, value * degrees};
        }
        return std::nullopt;
    }

    std::string_view text;
    std::size_t at = 0;
};

// A component's value on the function's own scale, 100% being percentScale; none is 0.
// Kinds not in allowed give none.
std::optional<double> ValueOf(const Component &component, std::initializer_list<Kind> allowed,
                              double percentScale = 1)
{
    if (std::find(allowed.begin(), allowed.end(), component.kind) == allowed.end())
        return std::nullopt;
    if (component.kind != Kind::Percentage || percentScale == 100)
        return component.value;
    return component.value / 100 * percentScale;
}

std::optional<double> Held(std::optional<double> value, double low, double high)
{
    if (value)
        return std::clamp(*value, low, high);
    return value;
}

std::optional<Read> FromFunction(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = text.substr(0, open);
    ArgumentReader reader(text.substr(open + 1));
    std::string_view space;
    if (SameLetters(name, "color")) {
        const std::optional<std::string_view> identifier = reader.Identifier();
        if (!identifier || !SameLetters(*identifier, "srgb"))
            return std::nullopt;
        space = "color";
    }
    const std::optional<Arguments> arguments = reader.All();
    if (!arguments)
        return std::nullopt;
    const auto &c = arguments->components;
    const bool legacyAllowed = SameLetters(name, "rgb") || SameLetters(name, "rgba") ||
                               SameLetters(name, "hsl") || SameLetters(name, "hsla");
    if (arguments->legacy && !legacyAllowed)
        return std::nullopt;
    // The legacy syntax knows no "none".
    if (arguments->legacy && std::any_of(c.begin(), c.begin() + arguments->count,
                                         [](const Component &x) { return x.kind == Kind::None; }))
        return std::nullopt;

    Read read{};
    if (arguments->count == 4) {
        const std::optional<double> alpha =
            Held(ValueOf(c[3], {Kind::Number, Kind::Percentage, Kind::None}), 0, 1);
        if (!alpha)
            return std::nullopt;
        read.alpha = *alpha;
    }
    const std::initializer_list<Kind> amounts = {Kind::Number, Kind::Percentage, Kind::None};
    const std::initializer_list<Kind> hues = {Kind::Number, Kind::Angle, Kind::None};
    std::array<std::optional<double>, 3> v;

    if (SameLetters(name, "rgb") || SameLetters(name, "rgba")) {
        // The legacy syntax takes three numbers or three percentages, not a mix.
        if (arguments->legacy &&
            !(c[0].kind == c[1].kind && c[1].kind == c[2].kind && c[0].kind != Kind::Angle))
            return std::nullopt;
        for (int i = 0; i < 3; ++i) {
            v[i] = ValueOf(c[i], amounts);
            if (!v[i])
                return std::nullopt;
            // Numbers count to 255, percentages to 100.
            v[i] = std::clamp(c[i].kind == Kind::Percentage ? *v[i] : *v[i] / 255, 0.0, 1.0);
        }
        read.srgb = {*v[0], *v[1], *v[2]};
        return read;
    }
    if (legacyAllowed) { // hsl(), hsla()
        const std::initializer_list<Kind> legacyAmounts = {Kind::Percentage};
        v = {ValueOf(c[0], hues),
             Held(ValueOf(c[1], arguments->legacy ? legacyAmounts : amounts, 100), 0, 100),
             Held(ValueOf(c[2], arguments->legacy ? legacyAmounts : amounts, 100), 0, 100)};
        if (!v[0] || !v[1] || !v[2])
            return std::nullopt;
        read.srgb = SrgbFromHsl(*v[0], *v[1], *v[2]);
        return read;
    }
    if (SameLetters(name, "hwb")) {
        v = {ValueOf(c[0], hues), Held(ValueOf(c[1], amounts, 100), 0, 100),
             Held(ValueOf(c[2], amounts, 100), 0, 100)};
        if (!v[0] || !v[1] || !v[2])
            return std::nullopt;
        read.srgb = SrgbFromHwb(*v[0], *v[1], *v[2]);
        return read;
    }
    if (space == "color") {
        for (int i = 0; i < 3; ++i) {
            v[i] = ValueOf(c[i], amounts);
            if (!v[i])
                return std::nullopt;
        }
        read.srgb = {*v[0], *v[1], *v[2]};
        if (!InGamut(read.srgb))
            read.origin = OklchOfXyz(XyzFromSrgb(read.srgb));
        return read;
    }
    const bool polar = SameLetters(name, "lch") || SameLetters(name, "oklch");
    const bool ok = SameLetters(name, "oklab") || SameLetters(name, "oklch");
    if (!polar && !ok && !SameLetters(name, "lab"))
        return std::nullopt;
    // Lightness, and what 100% of the axes or the chroma is.
    const double lightnessScale = ok ? 1 : 100;
    const double axisScale = ok ? 0.4 : polar ? 150 : 125;
    v[0] = Held(ValueOf(c[0], amounts, lightnessScale), 0, lightnessScale);
    v[1] = ValueOf(c[1], amounts, axisScale);
    v[2] = polar ? ValueOf(c[2], hues) : ValueOf(c[2], amounts, axisScale);
    if (!v[0] || !v[1] || !v[2])
        return std::nullopt;
    // none counts as 0, a hue of none too, as CSS converts missing components.
    const Lab lab = polar ? LabFromPolar(*v[0], *v[1], *v[2]) : Lab{*v[0], *v[1], *v[2]};
    const Xyz xyz = ok ? XyzFromOklab(lab) : XyzFromCieLab(lab);
    read.srgb = SrgbFromXyz(xyz);
    if (InGamut(read.srgb))
        return read;
    if (ok && polar)
        read.origin = {lab.lightness, std::max(*v[1], 0.0), *v[2]};
    else if (ok)
        read.origin = OklchFromOklab(lab);
    else
        read.origin = OklchOfXyz(xyz);
    return read;
}

std::optional<Read> FromName(std::string_view text)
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
    return Read{SrgbOf(found->colour), {}, 1};
}

std::optional<Read> FromText(std::string_view text)
{
    if (text.starts_with('#'))
        return FromHex(text.substr(1));
    if (text.size() == 6) {
        if (std::optional<Read> digits = FromHex(text))
            return digits;
    }
    if (text.find('(') != std::string_view::npos)
        return FromFunction(text);
    return FromName(text);
}

// Half a step either side of a channel, less this much, is where a written colour must
// land: another implementation's rounding errors stay far inside it.
constexpr double Margin = 0.001;

bool Lands(double channel, int target)
{
    return std::abs(channel * 255 - target) <= 0.5 - Margin;
}

bool Lands(Srgb srgb, ColourValue target)
{
    return Lands(srgb.red, RedOf(target)) && Lands(srgb.green, GreenOf(target)) &&
           Lands(srgb.blue, BlueOf(target));
}

// The same test on linear light, where no transfer curve has to be worked out: the curve
// rises throughout, so the interval's ends can be taken through it once.
bool LandsLinear(Srgb linear, ColourValue target)
{
    struct Bounds {
        std::array<double, 256> low;
        std::array<double, 256> high;
    };
    static const Bounds bounds = [] {
        Bounds made{};
        for (int n = 0; n < 256; ++n) {
            made.low[n] = LinearChannel((n - 0.5 + Margin) / 255);
            made.high[n] = LinearChannel((n + 0.5 - Margin) / 255);
        }
        return made;
    }();
    const auto inside = [](double channel, int n) {
        return channel >= bounds.low[n] && channel <= bounds.high[n];
    };
    return inside(linear.red, RedOf(target)) && inside(linear.green, GreenOf(target)) &&
           inside(linear.blue, BlueOf(target));
}

constexpr int MostDecimals = 8;
constexpr std::array<double, MostDecimals + 1> PowersOfTen{1,   10,  100, 1000, 1e4,
                                                           1e5, 1e6, 1e7, 1e8};

// A number written with so many decimals: its digits as an integer, and the value a
// reader takes from them.
struct Written {
    std::int64_t digits;
    int decimals;
    double value() const { return static_cast<double>(digits) / PowersOfTen[decimals]; }
};

Written Rounded(double value, int decimals, double wrap)
{
    auto digits = static_cast<std::int64_t>(std::llround(value * PowersOfTen[decimals]));
    if (wrap > 0 && digits >= static_cast<std::int64_t>(std::llround(wrap * PowersOfTen[decimals])))
        digits = 0;
    return {digits, decimals};
}

std::string Text(Written number)
{
    std::int64_t digits = number.digits;
    int decimals = number.decimals;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    // The sign apart, so that the zeros and the point go among the digits.
    const bool negative = digits < 0;
    std::string text = std::to_string(negative ? -digits : digits);
    if (decimals > 0) {
        const auto places = static_cast<std::size_t>(decimals);
        if (text.size() <= places)
            text = std::string(places + 1 - text.size(), '0') + text;
        const std::size_t point = text.size() - places;
        text = text.substr(0, point) + '.' + text.substr(point);
    }
    return negative ? '-' + text : text;
}

// The three numbers of a form with decimals, written with the fewest that still give
// target back: each first takes what it needs on its own, then all take one more until
// the three together hold, then each in turn gives back what it can spare, until none can.
// backToSrgb reads three values as a reader would; wraps[i] > 0 writes that value as 0.
template <typename BackToSrgb>
std::array<Written, 3> FewestDecimals(const std::array<double, 3> &exact,
                                      const std::array<double, 3> &wraps, BackToSrgb backToSrgb,
                                      ColourValue target)
{
    const auto holds = [&](const std::array<int, 3> &decimals) {
        std::array<double, 3> values{};
        for (int i = 0; i < 3; ++i) {
            values[i] =
                decimals[i] < 0 ? exact[i] : Rounded(exact[i], decimals[i], wraps[i]).value();
        }
        return backToSrgb(values, target);
    };
    std::array<int, 3> decimals{};
    for (int i = 0; i < 3; ++i) {
        std::array<int, 3> alone{-1, -1, -1};
        for (alone[i] = 0; alone[i] < MostDecimals && !holds(alone); ++alone[i]) {
        }
        decimals[i] = alone[i];
    }
    while (!holds(decimals) && *std::min_element(decimals.begin(), decimals.end()) < MostDecimals) {
        for (int &d : decimals)
            d = std::min(d + 1, MostDecimals);
    }
    // Until none can give back any more: what one gave back may let another.
    for (bool gaveBack = true; gaveBack;) {
        gaveBack = false;
        for (int i = 0; i < 3; ++i) {
            while (decimals[i] > 0) {
                std::array<int, 3> fewer = decimals;
                --fewer[i];
                if (!holds(fewer))
                    break;
                decimals = fewer;
                gaveBack = true;
            }
        }
    }
    return {Rounded(exact[0], decimals[0], wraps[0]), Rounded(exact[1], decimals[1], wraps[1]),
            Rounded(exact[2], decimals[2], wraps[2])};
}

// A written colour may stray outside sRGB by less than the margin allows, and the mapping a
// reader then does must bring it back too.
bool BackAs(Srgb srgb, const Oklch &origin, ColourValue target)
{
    return Lands(srgb, target) && (InGamut(srgb) || DisplayedColour(srgb, origin) == target);
}

} // namespace

ColourReading ReadColourText(std::string_view text)
{
    ColourReading reading;
    // Bounded first, so that a huge text costs no more than a short one.
    if (LongerThan(text, ColourTextLimit)) {
        reading.refusal = ColourTextRefusal::TooLong;
        return reading;
    }
    text = Unwrapped(text);
    if (text.empty()) {
        reading.refusal = ColourTextRefusal::Empty;
        return reading;
    }
    const std::optional<Read> read = FromText(text);
    if (!read) {
        reading.refusal = ColourTextRefusal::NotAColour;
        return reading;
    }
    if (InGamut(read->srgb)) {
        reading.colour = ColourFromSrgb(read->srgb);
    } else {
        reading.colour = DisplayedColour(read->srgb, read->origin);
        const auto beyond = [](double channel) {
            return channel * 255 < -0.5 || channel * 255 > 255.5;
        };
        reading.outsideSrgb =
            beyond(read->srgb.red) || beyond(read->srgb.green) || beyond(read->srgb.blue);
    }
    if (read->alpha < 1)
        reading.droppedAlpha = read->alpha;
    return reading;
}

std::optional<ColourValue> ParseColourText(std::string_view text)
{
    return ReadColourText(text).colour;
}

std::string HexColourText(ColourValue colour, HexForm form)
{
    const char *digits = form == HexForm::UpperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text = form == HexForm::Bare ? "" : "#";
    for (const int channel : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        text += digits[channel / 16];
        text += digits[channel % 16];
    }
    return text;
}

std::string HtmlCodeText(ColourValue colour)
{
    return HexColourText(colour, HexForm::UpperCase);
}

std::string RgbFunctionText(ColourValue colour)
{
    return "rgb(" + std::to_string(RedOf(colour)) + ", " + std::to_string(GreenOf(colour)) + ", " +
           std::to_string(BlueOf(colour)) + ")";
}

std::string HslFunctionText(ColourValue colour)
{
    // The inverse of CSS Color 4's conversion, as its sample code does it.
    const Srgb srgb = SrgbOf(colour);
    const double max = std::max({srgb.red, srgb.green, srgb.blue});
    const double min = std::min({srgb.red, srgb.green, srgb.blue});
    const double range = max - min;
    const double lightness = (max + min) / 2;
    double hue = 0;
    double saturation = 0;
    if (range != 0) {
        saturation = lightness == 0 || lightness == 1
                         ? 0
                         : (max - lightness) / std::min(lightness, 1 - lightness);
        if (max == srgb.red)
            hue = (srgb.green - srgb.blue) / range + (srgb.green < srgb.blue ? 6 : 0);
        else if (max == srgb.green)
            hue = (srgb.blue - srgb.red) / range + 2;
        else
            hue = (srgb.red - srgb.green) / range + 4;
        hue *= 60;
    }
    const auto numbers = FewestDecimals(
        {hue, saturation * 100, lightness * 100}, {360, 0, 0},
        [](const std::array<double, 3> &values, ColourValue target) {
            return Lands(SrgbFromHsl(values[0], values[1], values[2]), target);
        },
        colour);
    return "hsl(" + Text(numbers[0]) + ", " + Text(numbers[1]) + "%, " + Text(numbers[2]) + "%)";
}

std::string OklchFunctionText(ColourValue colour)
{
    const Oklch exact = OklchFromOklab(OklabFromXyz(XyzFromSrgb(SrgbOf(colour))));
    const auto numbers = FewestDecimals(
        {exact.lightness * 100, exact.chroma, exact.hue}, {0, 0, 360},
        [](const std::array<double, 3> &values, ColourValue target) {
            // Read back as a reader reads "L% C H".
            const Oklch read{values[0] / 100, values[1], values[2]};
            const Xyz xyz = XyzFromOklab(LabFromPolar(read.lightness, read.chroma, read.hue));
            const Srgb linear = LinearSrgbFromXyz(xyz);
            if (InGamut(linear))
                return LandsLinear(linear, target);
            return BackAs(SrgbFromXyz(xyz), read, target);
        },
        colour);
    // Without chroma the hue says nothing: 0.
    const Written hue = numbers[1].digits == 0 ? Written{0, 0} : numbers[2];
    return "oklch(" + Text(numbers[0]) + "% " + Text(numbers[1]) + " " + Text(hue) + ")";
}

std::string PercentText(double fraction)
{
    const double percent = std::clamp(fraction, 0.0, 1.0) * 100;
    for (int decimals = 1; decimals < MostDecimals; ++decimals) {
        const Written written = Rounded(percent, decimals, 0);
        const bool showsZero = written.digits == 0 && percent > 0;
        const bool showsAll = written.value() >= 100 && percent < 100;
        if (!showsZero && !showsAll)
            return Text(written);
    }
    return Text(Rounded(percent, MostDecimals, 0));
}

std::span<const NamedColour> NamedColours()
{
    return Names;
}

} // namespace core
