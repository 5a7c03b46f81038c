// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

#include <cmath>

// Places and sizes are kept in twips (1/1440 inch). One twip mapping serves every
// window, control and the screen: 15 twips to a device-independent pixel, i.e.
// 96 logical dpi; Qt's high-DPI scaling takes it on to physical pixels.
namespace platform {

constexpr int TwipsPerPixel = 15;

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

inline int pixelsFromTwips(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

constexpr double twipsFromPixels(int pixels)
{
    return static_cast<double>(pixels) * TwipsPerPixel;
}

inline QRect pixelsFromTwips(const TwipsRect &rect)
{
    return {pixelsFromTwips(rect.left), pixelsFromTwips(rect.top), pixelsFromTwips(rect.width),
            pixelsFromTwips(rect.height)};
}

} // namespace platform
