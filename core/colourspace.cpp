// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "colourspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace core {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// clang-format off
constexpr Matrix LinearSrgbToXyz{{
    {0.41239079926595934, 0.357584339383878, 0.1804807884018343},
    {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
    {0.01933081871559182, 0.11919477979462598, 0.9505321522496607},
}};
constexpr Matrix XyzToLinearSrgb{{
    {3.2409699419045226, -1.537383177570094, -0.4986107602930034},
    {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
    {0.05563007969699366, -0.20397695888897652, 1.0569715142428786},
}};
constexpr Matrix XyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix LmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr Matrix LmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix OklabToLms{{
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};
// Bradford, D50 to D65.
constexpr Matrix D50ToD65{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// clang-format on

constexpr std::array<double, 3> D50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

std::array<double, 3> Times(const Matrix &m, double a, double b, double c)
{
    return {m[0][0] * a + m[0][1] * b + m[0][2] * c, m[1][0] * a + m[1][1] * b + m[1][2] * c,
            m[2][0] * a + m[2][1] * b + m[2][2] * c};
}

// sRGB's transfer curve, mirrored for negative values.
double Linear(double value)
{
    const double size = std::abs(value);
    if (size <= 0.04045)
        return value / 12.92;
    return std::copysign(std::pow((size + 0.055) / 1.055, 2.4), value);
}

double Encoded(double value)
{
    const double size = std::abs(value);
    if (size > 0.0031308)
        return std::copysign(1.055 * std::pow(size, 1 / 2.4) - 0.055, value);
    return 12.92 * value;
}

// The hue in 0..360.
double NormalHue(double hue)
{
    if (hue >= 0 && hue < 360)
        return hue;
    hue = std::fmod(hue, 360.0);
    return hue < 0 ? hue + 360 : hue;
}

int Rounded(double channel)
{
    return static_cast<int>(std::floor(std::clamp(channel, 0.0, 1.0) * 255 + 0.5));
}

Srgb SrgbFromOklch(Oklch colour)
{
    return SrgbFromXyz(XyzFromOklab(LabFromPolar(colour.lightness, colour.chroma, colour.hue)));
}

Srgb Clipped(Srgb srgb)
{
    return {std::clamp(srgb.red, 0.0, 1.0), std::clamp(srgb.green, 0.0, 1.0),
            std::clamp(srgb.blue, 0.0, 1.0)};
}

double DeltaEOK(Lab one, Lab other)
{
    return std::hypot(one.lightness - other.lightness, one.a - other.a, one.b - other.b);
}

} // namespace

Srgb SrgbOf(ColourValue colour)
{
    return {RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0};
}

Srgb SrgbFromHsl(double hue, double saturation, double lightness)
{
    hue = NormalHue(hue);
    saturation /= 100;
    lightness /= 100;
    const auto f = [&](double n) {
        // fmod(x, 12) for x in 0..24, exactly as fmod gives it.
        double k = n + hue / 30;
        if (k >= 12)
            k -= 12;
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Srgb SrgbFromHwb(double hue, double whiteness, double blackness)
{
    whiteness /= 100;
    blackness /= 100;
    const double sum = whiteness + blackness;
    if (sum >= 1) {
        const double grey = whiteness / sum;
        return {grey, grey, grey};
    }
    // By way of HSV, value 1 - blackness.
    hue = NormalHue(hue);
    const double value = 1 - blackness;
    const double saturation = value == 0 ? 0 : 1 - whiteness / value;
    const auto f = [&](double n) {
        double k = n + hue / 60;
        if (k >= 6)
            k -= 6;
        return value - value * saturation * std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    return {f(5), f(3), f(1)};
}

Xyz XyzFromSrgb(Srgb srgb)
{
    const auto xyz =
        Times(LinearSrgbToXyz, Linear(srgb.red), Linear(srgb.green), Linear(srgb.blue));
    return {xyz[0], xyz[1], xyz[2]};
}

Srgb SrgbFromXyz(Xyz xyz)
{
    const Srgb linear = LinearSrgbFromXyz(xyz);
    return {Encoded(linear.red), Encoded(linear.green), Encoded(linear.blue)};
}

Srgb LinearSrgbFromXyz(Xyz xyz)
{
    const auto linear = Times(XyzToLinearSrgb, xyz.x, xyz.y, xyz.z);
    return {linear[0], linear[1], linear[2]};
}

double LinearChannel(double encoded)
{
    return Linear(encoded);
}

Xyz XyzFromCieLab(Lab lab)
{
    constexpr double Epsilon3 = 24.0 / 116;
    constexpr double Kappa = 24389.0 / 27;
    const double f1 = (lab.lightness + 16) / 116;
    const double f0 = lab.a / 500 + f1;
    const double f2 = f1 - lab.b / 200;
    const double x = f0 > Epsilon3 ? f0 * f0 * f0 : (116 * f0 - 16) / Kappa;
    const double y = lab.lightness > 8 ? f1 * f1 * f1 : lab.lightness / Kappa;
    const double z = f2 > Epsilon3 ? f2 * f2 * f2 : (116 * f2 - 16) / Kappa;
    const auto d65 = Times(D50ToD65, x * D50White[0], y * D50White[1], z * D50White[2]);
    return {d65[0], d65[1], d65[2]};
}

Xyz XyzFromOklab(Lab oklab)
{
    auto lms = Times(OklabToLms, oklab.lightness, oklab.a, oklab.b);
    for (double &value : lms)
        value = value * value * value;
    const auto xyz = Times(LmsToXyz, lms[0], lms[1], lms[2]);
    return {xyz[0], xyz[1], xyz[2]};
}

Lab OklabFromXyz(Xyz xyz)
{
    auto lms = Times(XyzToLms, xyz.x, xyz.y, xyz.z);
    for (double &value : lms)
        value = std::cbrt(value);
    const auto lab = Times(LmsToOklab, lms[0], lms[1], lms[2]);
    return {lab[0], lab[1], lab[2]};
}

Lab LabFromPolar(double lightness, double chroma, double hue)
{
    chroma = std::max(chroma, 0.0);
    const double radians = hue * std::numbers::pi / 180;
    return {lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
}

Oklch OklchFromOklab(Lab oklab)
{
    // Below this both axes count as grey, hue none.
    constexpr double Achromatic = 0.8 / 100000;
    if (std::abs(oklab.a) < Achromatic && std::abs(oklab.b) < Achromatic)
        return {oklab.lightness, 0, 0};
    return {oklab.lightness, std::hypot(oklab.a, oklab.b),
            NormalHue(std::atan2(oklab.b, oklab.a) * 180 / std::numbers::pi)};
}

bool InGamut(Srgb srgb)
{
    const auto inside = [](double value) { return value >= 0 && value <= 1; };
    return inside(srgb.red) && inside(srgb.green) && inside(srgb.blue);
}

ColourValue ColourFromSrgb(Srgb srgb)
{
    return PackRgb(static_cast<ChannelValue>(Rounded(srgb.red)),
                   static_cast<ChannelValue>(Rounded(srgb.green)),
                   static_cast<ChannelValue>(Rounded(srgb.blue)));
}

ColourValue DisplayedColour(Srgb srgb, Oklch origin)
{
    if (InGamut(srgb))
        return ColourFromSrgb(srgb);
    if (origin.lightness >= 1)
        return PackRgb(255, 255, 255);
    if (origin.lightness <= 0)
        return PackRgb(0, 0, 0);
    if (const Srgb itself = SrgbFromOklch(origin); InGamut(itself))
        return ColourFromSrgb(itself);

    constexpr double JustNoticeable = 0.02;
    constexpr double Epsilon = 0.0001;
    const auto clippedDistance = [](Oklch current, Srgb clipped) {
        return DeltaEOK(OklabFromXyz(XyzFromSrgb(clipped)),
                        LabFromPolar(current.lightness, current.chroma, current.hue));
    };
    Oklch current = origin;
    Srgb clipped = Clipped(SrgbFromOklch(current));
    if (clippedDistance(current, clipped) < JustNoticeable)
        return ColourFromSrgb(clipped);
    double low = 0;
    double high = origin.chroma;
    bool lowInGamut = true;
    while (high - low > Epsilon) {
        current.chroma = (low + high) / 2;
        const Srgb candidate = SrgbFromOklch(current);
        if (lowInGamut && InGamut(candidate)) {
            low = current.chroma;
            continue;
        }
        clipped = Clipped(candidate);
        const double distance = clippedDistance(current, clipped);
        if (distance < JustNoticeable) {
            if (JustNoticeable - distance < Epsilon)
                break;
            lowInGamut = false;
            low = current.chroma;
        } else {
            high = current.chroma;
        }
    }
    return ColourFromSrgb(clipped);
}

} // namespace core
