// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "devicescreen.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace platform {

// The device pixels round the pointer, magnified, while a colour is picked: a window of
// its own beside the pointer, never over the pixel picked and never taking the focus or a
// click, flipped to the other side where the monitor's edge is near. Each cell is one
// device pixel of the screen at every scale; the centre cell, framed, is the one a click
// takes, its code written below the cells.
class Loupe : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Radius = 5;
    static constexpr int CellDevicePixels = 10;

    explicit Loupe(QWidget *owner);

    // Reads the pixels round the point off the screen and shows them beside it.
    void showAround(const devicescreen::Point &pointer);
    // The code of the centre pixel shown; empty beyond the screen's edge.
    QString code() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize deviceSize(qreal ratio) const;

    QImage pixels;
    QString centreCode;
};

} // namespace platform
