// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "colourcode.h"

// Contrast between text and its background, as WCAG 2 measures it.
namespace core {

// The contrast at which text counts as readable.
constexpr double ReadableContrast = 4.5;

// Relative luminance, 0 for black to 1 for white.
double RelativeLuminance(ColourValue colour);

// From 1 (the same luminance) to 21 (black on white), whichever colour is lighter.
double ContrastRatio(ColourValue first, ColourValue second);

// The text colour to draw on background: text itself where it reads at ReadableContrast
// or better; otherwise the nearest colour that does, found by moving text in even steps
// towards white or towards black, whichever gets there in fewer steps (white on a tie).
ColourValue ReadableText(ColourValue text, ColourValue background);

} // namespace core
