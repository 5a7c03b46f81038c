// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// What core makes of colour pairs, for the oracle to check. Reads "TEXT BACKGROUND" lines of
// two RRGGBB codes; prints for each: the ratio shown, the ratio unrounded, the verdicts AA
// normal, AA large, AAA normal, AAA large (P or F), the Lc shown and the Lc unrounded.

#include "core/contrast.h"
#include "core/readability.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

core::ColourValue FromCode(const std::string &code)
{
    const unsigned long value = std::stoul(code, nullptr, 16);
    return core::PackRgb(static_cast<core::ChannelValue>((value >> 16) & 0xFF),
                         static_cast<core::ChannelValue>((value >> 8) & 0xFF),
                         static_cast<core::ChannelValue>(value & 0xFF));
}

} // namespace

int main()
{
    using core::TextSize;
    using core::WcagLevel;
    std::string text;
    std::string background;
    while (std::cin >> text >> background) {
        const core::ColourValue fore = FromCode(text);
        const core::ColourValue back = FromCode(background);
        const double ratio = core::ContrastRatioShown(fore, back);
        const double lightness = core::LightnessContrast(fore, back);
        std::string verdicts;
        for (const auto &[level, size] :
             {std::pair{WcagLevel::AA, TextSize::Normal}, std::pair{WcagLevel::AA, TextSize::Large},
              std::pair{WcagLevel::AAA, TextSize::Normal},
              std::pair{WcagLevel::AAA, TextSize::Large}})
            verdicts += core::Passes(ratio, level, size) ? 'P' : 'F';
        std::printf("%s %.17g %s %s %.17g\n", core::RatioText(ratio).c_str(), ratio,
                    verdicts.c_str(), core::LightnessContrastText(lightness).c_str(), lightness);
    }
    return 0;
}
