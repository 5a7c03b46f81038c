// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "colourcode.h"

#include <string>

// How two colours read together: WCAG 2's ratio with its pass rules, and APCA's lightness
// contrast as information (WCAG 3 is a draft).
namespace core {

enum class WcagLevel { AA, AAA };
enum class TextSize { Normal, Large }; // large: 18 point, or 14 point bold

// The ratio a pair needs: AA 4.5 for normal text and 3 for large, AAA 7 and 4.5.
double RequiredRatio(WcagLevel level, TextSize size);

// WCAG 2's contrast ratio, from 1 to 21, with relative luminance taken as CSS Color 4 takes
// it, from sRGB's exact matrix (WCAG's four-digit weights differ from it by less than a
// ten-thousandth): the figure browsers' and Color.js's checkers show.
double ContrastRatioShown(ColourValue first, ColourValue second);

// A ratio in whole hundredths, cut, never rounded: 4.499 is 4.49, so that a pair shown as
// 4.50 always passes what needs 4.5. A hair under a hundredth (a floating-point artefact
// of the computation, 21:1 coming out as 20.999...) counts as that hundredth.
int RatioHundredths(double ratio);

// "4.52:1", the ratio cut to hundredths.
std::string RatioText(double ratio);

// Judged on the figure shown, so that what is shown and what passes never disagree.
bool Passes(double ratio, WcagLevel level, TextSize size);

// APCA 0.0.98G-4g lightness contrast (Lc) of text on background: about 106 for black on
// white, -108 for white on black, 0 where the two are too close to tell apart. Plain
// colours only.
double LightnessContrast(ColourValue text, ColourValue background);

// "63.1", "-68.5": to a tenth, halves away from zero; "0.0" for no contrast.
std::string LightnessContrastText(double lightnessContrast);

} // namespace core
