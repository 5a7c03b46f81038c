// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QPointF;
class QWidget;

namespace platform {

class ColourPortal;

// Picks the colour of one pixel anywhere on the screen. Where the program may read the
// screen (X11), the pointer becomes a cross over the whole screen, the next click with the
// primary button is read off the screen, and Escape or another button gives up. In a
// Wayland session no client may read the screen, so the desktop portal does the picking.
class ScreenColourPicker : public QObject
{
    Q_OBJECT

public:
    // The window holds the pointer and the keyboard while a pick lasts.
    explicit ScreenColourPicker(QWidget *window);
    ~ScreenColourPicker() override;

    // Where the portal picks, known only once it has answered checkAvailability().
    bool isAvailable() const;
    bool isChecking() const;
    // In words for the user; empty while picking is available.
    QString unavailableReason() const;
    // Asks the portal once, without waiting for the answer; availabilityChanged follows.
    void checkAvailability();

    void start();
    bool isPicking() const;

signals:
    void picked(core::ColourValue colour);
    void availabilityChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();
    void deliver(core::ColourValue colour);
    void startWhenAvailable();

    QPointer<QWidget> window;
    ColourPortal *portal = nullptr; // in Wayland sessions only
    bool picking = false;
    bool startPending = false;
    bool pressedToPick = false;
    std::optional<core::ColourValue> pressedColour;
};

// The colour of the screen's pixel under a point in device-independent coordinates;
// none where the screen cannot be read.
std::optional<core::ColourValue> ScreenPixel(const QPointF &global);

} // namespace platform
