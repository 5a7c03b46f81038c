// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "appearance.h"
#include "twips.h"

#include <QFrame>
#include <QScrollBar>

#include <optional>

class QLabel;

namespace platform {

// A horizontal slider with two notifications: a scroll notification while
// the thumb is dragged and a change notification once the position has changed by
// any means, with keys that move it the way its arrows point.
class HorizontalSlider : public QScrollBar
{
    Q_OBJECT

public:
    HorizontalSlider(int minimum, int maximum, int smallStep, int largeStep, QWidget *parent);

    // The thumb's position; during a drag it runs ahead of value().
    int position() const { return sliderPosition(); }

signals:
    void scrolled();
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A picture box that shows nothing but its background colour.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// A colour of a layout table given as red, green, blue.
constexpr core::ColourValue Rgb(int red, int green, int blue)
{
    return core::PackRgb(static_cast<core::ChannelValue>(red),
                         static_cast<core::ChannelValue>(green),
                         static_cast<core::ChannelValue>(blue));
}

// How a label's text sits in its box; it always starts at the top.
enum class Alignment { Left, Centred };

struct LabelLayout {
    const char *name;
    const char *text;
    TwipsRect place;
    std::optional<LayoutColour> foreColour;
    std::optional<LayoutColour> backColour;
    std::optional<FontRequest> font;
    Alignment alignment;
};

// The markers of a layout row, so that a row reads as the table it comes from.
constexpr std::optional<LayoutColour> DefaultTextColour = std::nullopt; // the style's
constexpr std::optional<LayoutColour> Transparent = std::nullopt;       // the window shows through
constexpr std::optional<FontRequest> WindowsFont = std::nullopt;        // the window's own font

QLabel *createLabel(QWidget *parent, const LabelLayout &row);

// A straight line, horizontal or vertical, drawn one pixel wide in the window-text
// colour from one end point to the other, both ends included.
struct LineLayout {
    const char *name;
    int x1;
    int y1;
    int x2;
    int y2;
};

QWidget *createLine(QWidget *parent, const LineLayout &row);

// Places a control at its layout position, given in twips.
void place(QWidget *control, const TwipsRect &place);

} // namespace platform
