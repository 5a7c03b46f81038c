// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <optional>

class QKeyEvent;
class QTimer;
class QWidget;

namespace platform {

class ColourPortal;
class Loupe;

// Picks the colour of one pixel anywhere on the screen. Where the program may read the
// screen (X11, Windows), the pointer becomes a cross over every screen with a loupe beside
// it, and the device pixel under its hotspot is read off the screen by the next click
// with the primary button, or by Enter or Space; the arrow keys move the pointer by one
// device pixel (with Shift by ten), and Escape or another button gives up. Where another
// program holds the pointer or the keyboard the pick does not start, and a note says why.
// In a Wayland session no client may read the screen, so the desktop portal does the
// picking.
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
    // Keys that end a pick and then do what they do at any other time (the menu bar's Exit).
    void letThrough(const QKeySequence &keys);

signals:
    void picked(core::ColourValue colour);
    void availabilityChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();
    void deliver(core::ColourValue colour);
    void startWhenAvailable();
    bool keyPressed(const QKeyEvent &key);
    void follow(const QPointF &reported);
    void take();
    std::optional<core::ColourValue> pixelUnderPointer() const;

    QPointer<QWidget> window;
    ColourPortal *portal = nullptr; // in Wayland sessions only
    Loupe *loupe = nullptr;
    QTimer *refresh = nullptr;
    QList<QKeySequence> passedThrough;
    bool picking = false;
    bool startPending = false;
    bool pressedToPick = false;
    QPointF reportedPointer;
    std::optional<core::ColourValue> pressedColour;
};

// The colour of the screen's pixel under a point in device-independent coordinates;
// none where the screen cannot be read.
std::optional<core::ColourValue> screenPixel(const QPointF &global);

} // namespace platform
