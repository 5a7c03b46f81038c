// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "readability.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace core {
namespace {

double Linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

constexpr int Steps = 255;

ColourValue Towards(ColourValue from, int target, int step)
{
    const auto move = [&](int channel) {
        return static_cast<ChannelValue>(
            std::lround(channel + (target - channel) * static_cast<double>(step) / Steps));
    };
    return PackRgb(move(RedOf(from)), move(GreenOf(from)), move(BlueOf(from)));
}

// The fewest steps from text towards target that read on background, if any do.
std::optional<int> StepsToReadable(ColourValue text, ColourValue background, int target)
{
    for (int step = 1; step <= Steps; ++step) {
        if (ContrastRatio(Towards(text, target, step), background) >= ReadableContrast)
            return step;
    }
    return std::nullopt;
}

} // namespace

double RelativeLuminance(ColourValue colour)
{
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) +
           0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(ColourValue first, ColourValue second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ColourValue ReadableText(ColourValue text, ColourValue background)
{
    if (ContrastRatio(text, background) >= ReadableContrast)
        return text;
    const std::optional<int> lighter = StepsToReadable(text, background, 255);
    const std::optional<int> darker = StepsToReadable(text, background, 0);
    // On any background one of white and black reads at 4.5:1 or better.
    if (lighter && (!darker || *lighter <= *darker))
        return Towards(text, 255, *lighter);
    return Towards(text, 0, darker.value_or(Steps));
}

} // namespace core
