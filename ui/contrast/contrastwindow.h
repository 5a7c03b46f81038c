// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace platform {
class ClipboardReader;
struct ClipboardRead;
class PictureBox;
class ScreenColourPicker;
} // namespace platform

// How the main window's colour reads as text on white, on black and on a second colour:
// WCAG 2's ratio with AA and AAA for normal and large text, a sample of each pair, and
// APCA's lightness contrast as information. Modeless and ownerless like About: Close only
// hides it, closing it through its frame discards it.
class ContrastWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ContrastWindow(QWidget *parent = nullptr);
    ~ContrastWindow() override;

    // The main window's colour, after each of its refreshes; none before its first.
    void showCurrentColour(std::optional<core::ColourValue> colour);

signals:
    // Swap: the second colour is to become the main window's.
    void currentColourChosen(core::ColourValue colour);
    // A second colour pasted or picked here.
    void secondColourTaken(core::ColourValue colour);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One pair's sample (normal and large text) and figures.
    struct PairControls {
        QLabel *normalSample = nullptr;
        QLabel *largeSample = nullptr;
        QLabel *ratio = nullptr;
        std::array<QLabel *, 4> verdicts{}; // AA normal, AA large, AAA normal, AAA large
        QLabel *lightness = nullptr;
    };

    void createControls();
    void Form_Load();
    void cmdPaste_Click();
    void takePastedText(const platform::ClipboardRead &read);
    void cmdSwap_Click();
    void cmdClose_Click();
    void showPickAvailability();
    void takeSecondColour(core::ColourValue colour);
    void UpdateFigures();
    void showPair(PairControls &pair, core::ColourValue background);

    platform::PictureBox *picCurrent = nullptr;
    QLabel *lblCurrentCode = nullptr;
    platform::PictureBox *picSecond = nullptr;
    QLabel *lblSecondCode = nullptr;
    QPushButton *cmdPaste = nullptr;
    QPushButton *cmdPick = nullptr;
    QPushButton *cmdSwap = nullptr;
    QPushButton *cmdClose = nullptr;
    std::array<PairControls, 3> pairs; // on white, on black, on the second colour
    platform::ScreenColourPicker *screenPicker = nullptr;
    platform::ClipboardReader *clipboardReader = nullptr;

    std::optional<core::ColourValue> current;
    core::ColourValue second;
};
