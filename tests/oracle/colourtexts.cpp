// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// What core makes of colour texts, for the oracle to compare, one line per line read:
//   "w RRGGBB" gives the copy forms, tab separated: #RRGGBB #rrggbb rrggbb rgb() hsl() oklch()
//   "r TEXT" gives RRGGBB or "refused", a tab, the alpha left out or "-", a tab, and
//   "outside" or "inside" sRGB.

#include "core/colourtext.h"

#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.starts_with("w ")) {
            const core::ColourValue rrggbb = std::stoul(line.substr(2), nullptr, 16);
            const core::ColourValue colour =
                core::PackRgb(static_cast<core::ChannelValue>(rrggbb >> 16),
                              static_cast<core::ChannelValue>((rrggbb >> 8) & 0xFF),
                              static_cast<core::ChannelValue>(rrggbb & 0xFF));
            std::cout << core::HexColourText(colour, core::HexForm::UpperCase) << '\t'
                      << core::HexColourText(colour, core::HexForm::LowerCase) << '\t'
                      << core::HexColourText(colour, core::HexForm::Bare) << '\t'
                      << core::RgbFunctionText(colour) << '\t' << core::HslFunctionText(colour)
                      << '\t' << core::OklchFunctionText(colour) << '\n';
        } else if (line.starts_with("r ")) {
            const core::ColourReading reading = core::ReadColourText(line.substr(2));
            if (reading.colour)
                std::cout << core::HexColourText(*reading.colour, core::HexForm::Bare);
            else
                std::cout << "refused";
            std::cout << '\t';
            if (reading.droppedAlpha)
                std::cout << *reading.droppedAlpha;
            else
                std::cout << '-';
            std::cout << '\t' << (reading.outsideSrgb ? "outside" : "inside") << '\n';
        } else {
            std::cerr << "unknown request: " << line << '\n';
            return 2;
        }
    }
    return 0;
}
