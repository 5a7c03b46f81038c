// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "contrast.h"

#include "colourspace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace core {
namespace {

// Far below any real difference between two 8-bit colours, far above the error of
// computing a ratio in doubles.
constexpr double Artefact = 1e-9;

// APCA 0.0.98G-4g.
constexpr double MainTrc = 2.4;
constexpr double RedWeight = 0.2126729;
constexpr double GreenWeight = 0.7151522;
constexpr double BlueWeight = 0.0721750;
constexpr double NormalBackground = 0.56;
constexpr double NormalText = 0.57;
constexpr double ReverseText = 0.62;
constexpr double ReverseBackground = 0.65;
constexpr double BlackThreshold = 0.022;
constexpr double BlackClamp = 1.414;
constexpr double Scale = 1.14;
constexpr double Offset = 0.027;
constexpr double LowClip = 0.1;
constexpr double DeltaYMinimum = 0.0005;

double ScreenLuminance(ColourValue colour)
{
    const auto linear = [](int channel) { return std::pow(channel / 255.0, MainTrc); };
    return RedWeight * linear(RedOf(colour)) + GreenWeight * linear(GreenOf(colour)) +
           BlueWeight * linear(BlueOf(colour));
}

// Soft clamp of near-black, for the flare a screen always has.
double ClampBlack(double y)
{
    return y >= BlackThreshold ? y : y + std::pow(BlackThreshold - y, BlackClamp);
}

} // namespace

double RequiredRatio(WcagLevel level, TextSize size)
{
    if (level == WcagLevel::AA)
        return size == TextSize::Normal ? 4.5 : 3.0;
    return size == TextSize::Normal ? 7.0 : 4.5;
}

int RatioHundredths(double ratio)
{
    return static_cast<int>(std::floor(ratio * 100.0 + Artefact));
}

double ContrastRatioShown(ColourValue first, ColourValue second)
{
    const auto luminance = [](ColourValue colour) {
        return 0.21263900587151027 * LinearChannel(RedOf(colour) / 255.0) +
               0.715168678767756 * LinearChannel(GreenOf(colour) / 255.0) +
               0.07219231536073371 * LinearChannel(BlueOf(colour) / 255.0);
    };
    double lighter = std::max(luminance(first), 0.0);
    double darker = std::max(luminance(second), 0.0);
    if (darker > lighter)
        std::swap(lighter, darker);
    return (lighter + 0.05) / (darker + 0.05);
}

std::string RatioText(double ratio)
{
    const int hundredths = RatioHundredths(ratio);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d:1", hundredths / 100, hundredths % 100);
    return text;
}

bool Passes(double ratio, WcagLevel level, TextSize size)
{
    return RatioHundredths(ratio) >= std::lround(RequiredRatio(level, size) * 100.0);
}

double LightnessContrast(ColourValue text, ColourValue background)
{
    const double yText = ClampBlack(ScreenLuminance(text));
    const double yBackground = ClampBlack(ScreenLuminance(background));
    if (std::abs(yBackground - yText) < DeltaYMinimum)
        return 0.0;
    const double contrast =
        yBackground > yText
            ? (std::pow(yBackground, NormalBackground) - std::pow(yText, NormalText)) * Scale
            : (std::pow(yBackground, ReverseBackground) - std::pow(yText, ReverseText)) * Scale;
    if (std::abs(contrast) < LowClip)
        return 0.0;
    return (contrast > 0 ? contrast - Offset : contrast + Offset) * 100.0;
}

std::string LightnessContrastText(double lightnessContrast)
{
    const long tenths = std::lround(lightnessContrast * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%ld", tenths < 0 ? "-" : "", std::labs(tenths) / 10,
                  std::labs(tenths) % 10);
    return text;
}

} // namespace core
