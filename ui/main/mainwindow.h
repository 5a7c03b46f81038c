// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"
#include "core/recentcolours.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace platform {
class ClipboardReader;
struct ClipboardRead;
class HorizontalSlider;
class PictureBox;
class ScreenColourPicker;
} // namespace platform

class AboutWindow;
class ContrastWindow;

// The colour mixer: three sliders, the sample, the readouts and the HTML code.
// The sliders hold the colour; everything else is written into a label and read
// back from there.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Controls keep the names the layout gives them, as members and as objectName.
    QMenuBar *menuBar = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuAbout = nullptr;
    QWidget *clientArea = nullptr;
    platform::PictureBox *Picture1 = nullptr;
    QPushButton *cmdPaste = nullptr;
    platform::HorizontalSlider *hsbRed = nullptr;
    platform::HorizontalSlider *hsbGreen = nullptr;
    platform::HorizontalSlider *hsbBlue = nullptr;
    QLabel *lblTextBkgrd = nullptr;
    QLabel *lblBkgrdRed = nullptr;
    QLabel *lblBkgrdGreen = nullptr;
    QLabel *lblBkgrdBlue = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblRedHex = nullptr;
    QLabel *lblRed = nullptr;
    QLabel *lblGreenHex = nullptr;
    QLabel *lblGreen = nullptr;
    QLabel *lblBlueHex = nullptr;
    QLabel *lblBlue = nullptr;
    QLabel *Label8 = nullptr;

    void Form_Load();
    void Form_Unload();
    void hsbRed_Change();
    void hsbRed_Scroll();
    void hsbGreen_Change();
    void hsbGreen_Scroll();
    void hsbBlue_Change();
    void hsbBlue_Scroll();
    void cmdPaste_Click();
    void mnuExit_Click();
    void mnuAbout_Click();

    void UpdateSample();
    void UpdateReadouts();
    void describeSliders();

    void createControls();
    // One text in place of whatever the clipboard held.
    void copyText(const std::string &text);

    // Commands beyond the layout: the client area's context menu and their keys.
    QMenu *contextMenu = nullptr;
    QAction *pasteColourAction = nullptr;
    QAction *pickColourAction = nullptr;
    QAction *pickAndCopyAction = nullptr;
    QAction *copyHtmlAction = nullptr;
    QMenu *copyAsMenu = nullptr;
    QAction *copyRgbAction = nullptr;
    QAction *copyHslAction = nullptr;
    QAction *checkContrastAction = nullptr;
    QMenu *recentMenu = nullptr;
    QAction *copyOklchAction = nullptr;
    QAction *copyLowerHexAction = nullptr;
    QAction *copyBareHexAction = nullptr;
    QAction *keyboardMenuAction = nullptr;
    platform::ScreenColourPicker *screenPicker = nullptr;
    // The pick under way copies its colour once it is taken.
    bool copyWhenPicked = false;
    platform::ClipboardReader *clipboardReader = nullptr;

    void createCommands();
    void pasteColourCode();
    void applyPaste(const platform::ClipboardRead &read);
    // A text as the clipboard gave it: the colour it holds is shown, and a note says what
    // was taken, left out or turned down. A refused text changes nothing.
    void applyPastedText(const QString &text);
    // The colour shown, as the given text, copied as the button copies the code, and a
    // note that says so; nothing before the first slider movement.
    void copyShownColourAs(const std::function<std::string(core::ColourValue)> &format);
    void copyShownCode();
    void startPick(bool thenCopy);
    void takePickedColour(core::ColourValue colour);
    void showCopyAvailability();
    void setColour(core::ColourValue colour);
    // The code the three boxes show, and the colour it is.
    std::string shownCode() const;
    std::optional<core::ColourValue> shownColour() const;
    void showPickAvailability();
    void openContextMenuFromKeyboard();
    // Colours copied, picked or pasted since start, offered again in Recent Colors.
    void rememberColour(core::ColourValue colour);
    void showRecentColours();
    void checkContrast();
    void showInContrastWindow();

    // Created by the first About command, and again after its frame closed it.
    QPointer<AboutWindow> Form1;
    // Created by the first Check Contrast command, and again after its frame closed it.
    QPointer<ContrastWindow> contrastWindow;
    core::RecentColours recentColours;
};
