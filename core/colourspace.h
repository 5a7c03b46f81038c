// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "colourcode.h"

// CSS Color 4's colour spaces, as far as a web author's texts need them, and its way of
// bringing a colour from outside sRGB onto the screen. The matrices and the order of the
// steps are CSS Color 4's own sample code's, so that another implementation of it lands
// on the same 8-bit colour.
namespace core {

// Gamma-encoded sRGB; 0..1 inside the gamut, any value outside it.
struct Srgb {
    double red;
    double green;
    double blue;
};

// Lightness 0..1, chroma >= 0, hue in degrees.
struct Oklch {
    double lightness;
    double chroma;
    double hue;
};

// CIE XYZ relative to D65.
struct Xyz {
    double x;
    double y;
    double z;
};

struct Lab {
    double lightness;
    double a;
    double b;
};

Srgb SrgbOf(ColourValue colour);
// Saturation and lightness, whiteness and blackness as CSS writes them: 0..100.
Srgb SrgbFromHsl(double hue, double saturation, double lightness);
Srgb SrgbFromHwb(double hue, double whiteness, double blackness);

Xyz XyzFromSrgb(Srgb srgb);
Srgb SrgbFromXyz(Xyz xyz);
// Linear-light sRGB, before the transfer curve, and that curve on one channel.
Srgb LinearSrgbFromXyz(Xyz xyz);
double LinearChannel(double encoded);
// CIE Lab relative to D50, as CSS's lab() means it; lightness 0..100.
Xyz XyzFromCieLab(Lab lab);
// OKLab: lightness 0..1.
Xyz XyzFromOklab(Lab oklab);
Lab OklabFromXyz(Xyz xyz);
Lab LabFromPolar(double lightness, double chroma, double hue);
Oklch OklchFromOklab(Lab oklab);

bool InGamut(Srgb srgb);

// The 8-bit colour, each channel held to 0..1 and then round(x * 255), halves up.
ColourValue ColourFromSrgb(Srgb srgb);

// What a screen shows for a colour: itself inside sRGB, else CSS Color 4's gamut mapping
// (reduce OKLCh chroma by halving until clipping it moves it less than deltaEOK 0.02).
// origin is the same colour in OKLCh.
ColourValue DisplayedColour(Srgb srgb, Oklch origin);

} // namespace core
