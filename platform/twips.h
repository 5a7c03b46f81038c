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

inline int PixelsFromTwips(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

constexpr double TwipsFromPixels(int pixels)
{
    return static_cast<double>(pixels) * TwipsPerPixel;
}

inline QRect PixelsFromTwips(const TwipsRect &rect)
{
    return {PixelsFromTwips(rect.left), PixelsFromTwips(rect.top), PixelsFromTwips(rect.width),
            PixelsFromTwips(rect.height)};
}

} // namespace platform
