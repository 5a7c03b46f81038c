// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "core/colourcode.h"
#include "core/colourtext.h"
#include "platform/accessibility.h"
#include "platform/appearance.h"
#include "platform/clipboard.h"
#include "platform/clipboardreader.h"
#include "platform/controls.h"
#include "platform/note.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/screencolour.h"
#include "tintwell.xpm"
#include "tintwell_version.h"
#include "ui/about/aboutwindow.h"
#include "ui/contrast/contrastwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using core::ColourValue;
using platform::Alignment;
using platform::FontRequest;
using platform::LabelLayout;
using platform::Rgb;
using platform::Transparent;
using platform::TwipsRect;
using platform::WindowsFont;

constexpr auto Caption = "The Tintwell: HTML Color Generator Ver. " TINTWELL_RELEASE_VERSION;
constexpr TwipsRect ClientArea{0, 0, 7395, 4755};
constexpr ColourValue Teal = Rgb(0, 128, 128);
constexpr FontRequest WindowFont{"MS Sans Serif", 8.25, true};
constexpr FontRequest ReadoutFont{"MS Sans Serif", 12, true};
constexpr FontRequest ChannelNameFont{"MS Sans Serif", 9.75, true};

constexpr ColourValue White = Rgb(255, 255, 255);
constexpr ColourValue Black = Rgb(0, 0, 0);
constexpr ColourValue DarkRed = Rgb(192, 0, 0);
constexpr ColourValue Red = Rgb(255, 0, 0);
constexpr ColourValue Green = Rgb(0, 128, 0);
constexpr ColourValue Blue = Rgb(0, 0, 192);
constexpr platform::LayoutColour WindowText = platform::WindowText;
constexpr platform::LayoutColour WindowBackground = platform::WindowBackground;
constexpr Alignment Left = Alignment::Left;
constexpr Alignment Centred = Alignment::Centred;

constexpr auto PasteText = "&Paste HTML Color Code to Clipbd";
constexpr auto NoAnswerNote = "The clipboard's owner did not answer";
constexpr TwipsRect PastePlace{1920, 1800, 3135, 375};
constexpr TwipsRect Picture1Place{4080, 480, 2415, 975};

struct SliderRow {
    platform::HorizontalSlider *MainWindow::*member;
    const char *name;
    TwipsRect place;
};

constexpr int SliderMinimum = 0;
constexpr int SliderMaximum = 255;
constexpr int SmallStep = 5;
constexpr int LargeStep = 20;

struct LabelRow {
    QLabel *MainWindow::*member;
    LabelLayout layout;
};

} // namespace

// The layout lives here, in one place: every control's name, text, place, colours and font.
void MainWindow::createControls()
{
    const SliderRow sliders[] = {
        {&MainWindow::hsbRed, "hsbRed", {840, 2520, 4455, 300}},
        {&MainWindow::hsbGreen, "hsbGreen", {840, 3240, 4455, 315}},
        {&MainWindow::hsbBlue, "hsbBlue", {840, 3960, 4455, 300}},
    };

    // clang-format off
    const LabelRow labels[] = {
        {&MainWindow::lblTextBkgrd, {"lblTextBkgrd", "HTML Color Code", {1200, 360, 1590, 255}, White, Transparent, WindowsFont, Left}},
        {&MainWindow::lblBkgrdRed, {"lblBkgrdRed", "", {1440, 960, 495, 375}, WindowText, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblBkgrdGreen, {"lblBkgrdGreen", "", {1920, 960, 375, 375}, WindowText, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblBkgrdBlue, {"lblBkgrdBlue", "", {2280, 960, 375, 375}, WindowText, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::Label7, {"Label7", "Sample Color:", {4680, 120, 1185, 195}, White, Transparent, WindowsFont, Left}},
        {&MainWindow::Label1, {"Label1", "RGB Value:", {5760, 1680, 1215, 255}, DarkRed, Teal, WindowsFont, Centred}},
        {&MainWindow::Label5, {"Label5", "Hex:", {5760, 2040, 405, 195}, Red, Transparent, WindowsFont, Left}},
        {&MainWindow::Label6, {"Label6", "Dec:", {6600, 2040, 420, 255}, Red, Transparent, WindowsFont, Left}},
        {&MainWindow::Label2, {"Label2", "Red", {120, 2520, 615, 255}, Black, Teal, ChannelNameFont, Left}},
        {&MainWindow::Label3, {"Label3", "Green", {120, 3240, 735, 255}, Black, Teal, ChannelNameFont, Left}},
        {&MainWindow::Label4, {"Label4", "Blue", {120, 3960, 615, 255}, WindowText, Teal, ChannelNameFont, Left}},
        {&MainWindow::lblRedHex, {"lblRedHex", "", {5520, 2520, 735, 375}, Red, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblRed, {"lblRed", "", {6480, 2520, 735, 375}, Red, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblGreenHex, {"lblGreenHex", "", {5520, 3240, 735, 375}, Green, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblGreen, {"lblGreen", "", {6480, 3240, 735, 375}, Green, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblBlueHex, {"lblBlueHex", "", {5520, 3960, 735, 375}, Blue, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::lblBlue, {"lblBlue", "", {6480, 3960, 735, 375}, Blue, WindowBackground, ReadoutFont, Centred}},
        {&MainWindow::Label8, {"Label8", "Move the sliders to create your color!", {1440, 4440, 3195, 195}, White, Transparent, WindowsFont, Left}},
    };
    // clang-format on

    // The focus goes Picture1, cmdPaste, hsbRed, hsbGreen, hsbBlue: the order they are made
    // in. Nothing else sets it.
    Picture1 = new platform::PictureBox(clientArea);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    platform::setForeColour(Picture1, WindowText);
    platform::setBackColour(Picture1, WindowBackground);
    platform::place(Picture1, Picture1Place);

    cmdPaste = new QPushButton(QString::fromLatin1(PasteText), clientArea);
    cmdPaste->setObjectName(QStringLiteral("cmdPaste"));
    cmdPaste->setAutoDefault(false);
    platform::place(cmdPaste, PastePlace);

    for (const SliderRow &row : sliders) {
        auto *slider = new platform::HorizontalSlider(SliderMinimum, SliderMaximum, SmallStep,
                                                      LargeStep, clientArea);
        slider->setObjectName(QString::fromLatin1(row.name));
        platform::place(slider, row.place);
        this->*row.member = slider;
    }

    for (const LabelRow &row : labels)
        this->*row.member = platform::createLabel(clientArea, row.layout);

    // Screen readers name the sliders and the sample after the caption beside them, and
    // read each readout as its text with what it stands for.
    Label2->setBuddy(hsbRed);
    Label3->setBuddy(hsbGreen);
    Label4->setBuddy(hsbBlue);
    Label7->setBuddy(Picture1);
    const std::pair<QLabel *, const char *> readouts[] = {
        {lblRedHex, "Red hexadecimal"},     {lblRed, "Red decimal"},
        {lblGreenHex, "Green hexadecimal"}, {lblGreen, "Green decimal"},
        {lblBlueHex, "Blue hexadecimal"},   {lblBlue, "Blue decimal"},
    };
    for (const auto &[label, name] : readouts)
        platform::makeReadout(label, QString::fromLatin1(name));
    // The three boxes show one code; heard piece by piece it would be three.
    platform::makeJoinedReadout({lblBkgrdRed, lblBkgrdGreen, lblBkgrdBlue}, lblTextBkgrd->text());
}

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    platform::setWindowKind(this, platform::WindowKind::Main);
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QString::fromLatin1(Caption));
    // The icon's pixels as XPM, which Qt reads without looking for image-format plugins:
    // reading tintwell.bmp would list and read every one first, whatever format is named.
    setWindowIcon(QIcon(QPixmap(tintwell_xpm)));

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuExit = menuBar->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuAbout = menuBar->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    clientArea->setFixedSize(platform::pixelsFromTwips(ClientArea).size());
    clientArea->setFont(platform::fontFor(WindowFont));
    platform::setBackColour(clientArea, Teal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(clientArea);
    // A fixed frame: the layout does not follow the window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    createControls();
    Picture1->setFocus();

    connect(hsbRed, &platform::HorizontalSlider::changed, this, &MainWindow::hsbRed_Change);
    connect(hsbRed, &platform::HorizontalSlider::scrolled, this, &MainWindow::hsbRed_Scroll);
    connect(hsbGreen, &platform::HorizontalSlider::changed, this, &MainWindow::hsbGreen_Change);
    connect(hsbGreen, &platform::HorizontalSlider::scrolled, this, &MainWindow::hsbGreen_Scroll);
    connect(hsbBlue, &platform::HorizontalSlider::changed, this, &MainWindow::hsbBlue_Change);
    connect(hsbBlue, &platform::HorizontalSlider::scrolled, this, &MainWindow::hsbBlue_Scroll);
    connect(cmdPaste, &QPushButton::clicked, this, &MainWindow::cmdPaste_Click);
    connect(mnuExit, &QAction::triggered, this, &MainWindow::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::mnuAbout_Click);
    createCommands();

    Form_Load();
}

MainWindow::~MainWindow()
{
    delete Form1.data();
    delete contrastWindow.data();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void MainWindow::Form_Load()
{
    platform::CentreOnScreen(this);
}

void MainWindow::Form_Unload()
{
    platform::endProgram();
}

void MainWindow::hsbRed_Change()
{
    hsbRed_Scroll();
}
void MainWindow::hsbGreen_Change()
{
    hsbGreen_Scroll();
}
void MainWindow::hsbBlue_Change()
{
    hsbBlue_Scroll();
}

void MainWindow::hsbRed_Scroll()
{
    UpdateSample();
    UpdateReadouts();
}

void MainWindow::hsbGreen_Scroll()
{
    UpdateSample();
    UpdateReadouts();
}

void MainWindow::hsbBlue_Scroll()
{
    UpdateSample();
    UpdateReadouts();
}

namespace {

core::ChannelValue positionOf(const platform::HorizontalSlider *slider)
{
    return static_cast<core::ChannelValue>(slider->position());
}

std::string textOf(const QLabel *label)
{
    return label->text().toStdString();
}

void Write(QLabel *label, const std::string &text)
{
    label->setText(QString::fromStdString(text));
}

} // namespace

void MainWindow::UpdateSample()
{
    const core::ChannelValue red = positionOf(hsbRed);
    const core::ChannelValue green = positionOf(hsbGreen);
    const core::ChannelValue blue = positionOf(hsbBlue);
    platform::setBackColour(Picture1, core::PackRgb(red, green, blue));
}

void MainWindow::UpdateReadouts()
{
    using core::ChannelRole;
    Write(lblRed, core::DecimalText(positionOf(hsbRed)));
    Write(lblRedHex, core::HexText(textOf(lblRed)));
    Write(lblGreen, core::DecimalText(positionOf(hsbGreen)));
    Write(lblGreenHex, core::HexText(textOf(lblGreen)));
    Write(lblBlue, core::DecimalText(positionOf(hsbBlue)));
    Write(lblBlueHex, core::HexText(textOf(lblBlue)));
    Write(lblBkgrdRed, core::CodePiece(ChannelRole::Red, textOf(lblRed), textOf(lblRedHex)));
    Write(lblBkgrdGreen,
          core::CodePiece(ChannelRole::Green, textOf(lblGreen), textOf(lblGreenHex)));
    Write(lblBkgrdBlue, core::CodePiece(ChannelRole::Blue, textOf(lblBlue), textOf(lblBlueHex)));
    describeSliders();
    showCopyAvailability();
    showInContrastWindow();
}

// A screen reader user on a slider hears its new value; its hex readout and the code are
// beside it on screen, so they come with the slider too, as they are written.
void MainWindow::describeSliders()
{
    const QString code = QString::fromStdString(shownCode());
    const std::pair<platform::HorizontalSlider *, const QLabel *> rows[] = {
        {hsbRed, lblRedHex}, {hsbGreen, lblGreenHex}, {hsbBlue, lblBlueHex}};
    for (const auto &[slider, hex] : rows) {
        slider->setAccessibleDescription(
            QStringLiteral("hexadecimal %1, %2 %3").arg(hex->text(), lblTextBkgrd->text(), code));
    }
}

void MainWindow::cmdPaste_Click()
{
    const std::string code = shownCode();
    // Before the first slider movement there is no code yet; wiping what the user
    // had on the clipboard for an empty text would help nobody.
    if (!code.empty()) {
        copyText(code);
        if (const std::optional<core::ColourValue> colour = shownColour())
            rememberColour(*colour);
    }
}

void MainWindow::copyText(const std::string &text)
{
    platform::clearClipboard();
    platform::setClipboardText(QString::fromStdString(text));
}

void MainWindow::mnuExit_Click()
{
    platform::endProgram();
}

void MainWindow::mnuAbout_Click()
{
    if (!Form1)
        Form1 = new AboutWindow();
    platform::showWindow(Form1);
}

// Beyond the layout, nothing on the window shows: the commands live in the client area's
// context menu, each with its keys, and leave the controls, captions and focus order alone.
void MainWindow::createCommands()
{
    struct CommandRow {
        QAction *MainWindow::*member;
        const char *name;
        const char *text;
        QList<QKeySequence> keys;
    };
    const CommandRow commands[] = {
        {&MainWindow::pasteColourAction,
         "pasteColourCode",
         "&Paste Color Code",
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {&MainWindow::pickColourAction,
         "pickColourFromScreen",
         "Pic&k Color from Screen",
         {QKeySequence(Qt::CTRL | Qt::Key_K)}},
        {&MainWindow::pickAndCopyAction,
         "pickAndCopyColour",
         "Pick &and Copy Color",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)}},
        {&MainWindow::checkContrastAction,
         "checkContrast",
         "Check Con&trast\u2026",
         {QKeySequence(Qt::CTRL | Qt::Key_T)}},
        {&MainWindow::copyHtmlAction,
         "copyHtmlColourCode",
         "&Copy HTML Color Code",
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
    };
    // Each other form's key is Ctrl+Shift and the letter underlined in its item.
    const CommandRow copyForms[] = {
        {&MainWindow::copyRgbAction,
         "copyAsRgb",
         "&rgb()",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}},
        {&MainWindow::copyHslAction,
         "copyAsHsl",
         "&hsl()",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)}},
        {&MainWindow::copyOklchAction,
         "copyAsOklch",
         "&oklch()",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}},
        {&MainWindow::copyLowerHexAction,
         "copyAsLowerCaseHex",
         "&lower-case hex (#rrggbb)",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}},
        {&MainWindow::copyBareHexAction,
         "copyAsHexWithoutHash",
         "hex &without # (rrggbb)",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)}},
    };

    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));
    // A disabled item says why in its tooltip.
    contextMenu->setToolTipsVisible(true);
    // Colours come in by paste, pick or Recent Colors; are checked; go out by copy.
    recentMenu = new QMenu(QStringLiteral("Rec&ent Colors"), contextMenu);
    recentMenu->setObjectName(QStringLiteral("recentColours"));
    recentMenu->menuAction()->setObjectName(QStringLiteral("recentColoursMenu"));
    const auto add = [this](QMenu *menu, const CommandRow &row) {
        QAction *action = menu->addAction(QString::fromUtf8(row.text));
        action->setObjectName(QString::fromLatin1(row.name));
        action->setShortcuts(row.keys);
        // The keys work anywhere in the main window, menu open or not.
        addAction(action);
        this->*row.member = action;
    };
    for (const CommandRow &row : commands) {
        if (row.member == &MainWindow::checkContrastAction) {
            contextMenu->addMenu(recentMenu);
            contextMenu->addSeparator();
        }
        if (row.member == &MainWindow::copyHtmlAction)
            contextMenu->addSeparator();
        add(contextMenu, row);
    }
    copyAsMenu = contextMenu->addMenu(QStringLiteral("Copy &As"));
    copyAsMenu->setObjectName(QStringLiteral("copyAsMenu"));
    for (const CommandRow &row : copyForms)
        add(copyAsMenu, row);

    // Shift+F10 opens the menu of whatever has the focus, as the Menu key does.
    keyboardMenuAction = new QAction(this);
    keyboardMenuAction->setObjectName(QStringLiteral("keyboardMenu"));
    keyboardMenuAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    addAction(keyboardMenuAction);

    screenPicker = new platform::ScreenColourPicker(this);
    // Alt+X ends the program during a pick too.
    screenPicker->letThrough(QKeySequence::mnemonic(mnuExit->text()));
    clipboardReader = new platform::ClipboardReader(this);
    clipboardReader->setObjectName(QStringLiteral("clipboardReader"));

    connect(pasteColourAction, &QAction::triggered, this, &MainWindow::pasteColourCode);
    connect(pickColourAction, &QAction::triggered, this, [this] { startPick(false); });
    connect(pickAndCopyAction, &QAction::triggered, this, [this] { startPick(true); });
    connect(copyHtmlAction, &QAction::triggered, this, &MainWindow::copyShownCode);
    connect(checkContrastAction, &QAction::triggered, this, &MainWindow::checkContrast);
    const std::pair<QAction *, std::function<std::string(core::ColourValue)>> forms[] = {
        {copyRgbAction, core::RgbFunctionText},
        {copyHslAction, core::HslFunctionText},
        {copyOklchAction, core::OklchFunctionText},
        {copyLowerHexAction,
         [](core::ColourValue colour) {
             return core::HexColourText(colour, core::HexForm::LowerCase);
         }},
        {copyBareHexAction,
         [](core::ColourValue colour) { return core::HexColourText(colour, core::HexForm::Bare); }},
    };
    for (const auto &form : forms) {
        connect(form.first, &QAction::triggered, this,
                [this, format = form.second] { copyShownColourAs(format); });
    }
    connect(keyboardMenuAction, &QAction::triggered, this,
            &MainWindow::openContextMenuFromKeyboard);
    connect(clipboardReader, &platform::ClipboardReader::finished, this, &MainWindow::applyPaste);
    connect(screenPicker, &platform::ScreenColourPicker::picked, this,
            &MainWindow::takePickedColour);
    connect(screenPicker, &platform::ScreenColourPicker::availabilityChanged, this,
            &MainWindow::showPickAvailability);
    // Only now is the portal asked, if there is one to ask: start-up never waits for it.
    connect(contextMenu, &QMenu::aboutToShow, screenPicker,
            &platform::ScreenColourPicker::checkAvailability);
    showPickAvailability();
    showCopyAvailability();
    showRecentColours();

    // The Menu key on a slider opens this menu too; a right click there still gets the
    // slider's own.
    for (QWidget *slider : {hsbRed, hsbGreen, hsbBlue})
        slider->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        const auto *slider = static_cast<QWidget *>(watched);
        contextMenu->popup(slider->mapToGlobal(slider->rect().center()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // The client area's menu; the menu bar has none.
    if (!fromKeyboard && !clientArea->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    QPoint at = event->globalPos();
    if (fromKeyboard) {
        // Beside what has the focus, not wherever the pointer happens to rest.
        const QWidget *focus = focusWidget();
        if (!focus || !clientArea->isAncestorOf(focus))
            focus = clientArea;
        at = focus->mapToGlobal(focus->rect().center());
    }
    contextMenu->popup(at);
    event->accept();
}

void MainWindow::openContextMenuFromKeyboard()
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != this)
        target = clientArea;
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, target->mapToGlobal(centre));
    QCoreApplication::sendEvent(target, &event);
}

void MainWindow::showPickAvailability()
{
    // While the portal has not answered yet the command stays on, so that its key works.
    const bool on = screenPicker->isAvailable() || screenPicker->isChecking();
    for (QAction *action : {pickColourAction, pickAndCopyAction}) {
        action->setEnabled(on);
        action->setToolTip(on ? QString() : screenPicker->unavailableReason());
    }
}

void MainWindow::showCopyAvailability()
{
    // Nothing to copy before the first colour: greyed out, and the tooltip says why.
    const bool on = shownColour().has_value();
    for (QAction *action : {copyHtmlAction, copyRgbAction, copyHslAction, copyOklchAction,
                            copyLowerHexAction, copyBareHexAction}) {
        action->setEnabled(on);
        action->setToolTip(on ? QString()
                              : QStringLiteral("Nothing to copy yet: move a slider, or paste or "
                                               "pick a color first."));
    }
}

void MainWindow::startPick(bool thenCopy)
{
    copyWhenPicked = thenCopy;
    screenPicker->start();
}

void MainWindow::takePickedColour(core::ColourValue colour)
{
    setColour(colour);
    rememberColour(colour);
    if (copyWhenPicked)
        copyShownCode();
    copyWhenPicked = false;
}

void MainWindow::setColour(core::ColourValue colour)
{
    {
        const QSignalBlocker red(hsbRed);
        const QSignalBlocker green(hsbGreen);
        const QSignalBlocker blue(hsbBlue);
        hsbRed->setValue(core::RedOf(colour));
        hsbGreen->setValue(core::GreenOf(colour));
        hsbBlue->setValue(core::BlueOf(colour));
    }
    // One refresh, the one a slider's change notification runs, even where no slider moved.
    hsbRed_Change();
}

std::optional<core::ColourValue> MainWindow::shownColour() const
{
    // None before the first slider movement.
    return core::ParseColourText(shownCode());
}

std::string MainWindow::shownCode() const
{
    return core::CodeText(textOf(lblBkgrdRed), textOf(lblBkgrdGreen), textOf(lblBkgrdBlue));
}

namespace {

// The refused text as a note can show it: on one line, and cut where it is long.
QString Excerpt(const QString &text)
{
    constexpr qsizetype Longest = 32;
    QString line = text.simplified();
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (line.size() > Longest)
        line = line.left(Longest - 1) + QChar(0x2026);
    return line;
}

QString NoteFor(const core::ColourReading &reading, const QString &text)
{
    using core::ColourTextRefusal;
    switch (reading.refusal) {
    case ColourTextRefusal::Empty:
        return QStringLiteral("Not a color: the clipboard holds no text");
    case ColourTextRefusal::TooLong:
        return QStringLiteral("Not a color: a text of more than %1 characters")
            .arg(core::ColourTextLimit);
    case ColourTextRefusal::NotAColour:
        return QStringLiteral("Not a color: %1").arg(Excerpt(text));
    case ColourTextRefusal::None:
        break;
    }
    const QString code = QString::fromStdString(
        core::HexColourText(reading.colour.value_or(0), core::HexForm::UpperCase));
    QStringList parts;
    if (reading.outsideSrgb)
        parts << QStringLiteral("Outside sRGB: mapped to %1").arg(code);
    if (reading.droppedAlpha) {
        parts << QStringLiteral("Alpha %1 % left out")
                     .arg(QString::fromStdString(core::PercentText(*reading.droppedAlpha)));
    }
    if (parts.isEmpty())
        return QStringLiteral("Pasted %1").arg(code);
    return parts.join(QStringLiteral("; "));
}

} // namespace

// The clipboard's owner is another program: the window does not wait for it, and a paste
// asked for again replaces the one under way.
void MainWindow::pasteColourCode()
{
    clipboardReader->read();
}

void MainWindow::applyPaste(const platform::ClipboardRead &read)
{
    using Outcome = platform::ClipboardRead::Outcome;
    switch (read.outcome) {
    case Outcome::NoAnswer:
        platform::showNote(this, QString::fromLatin1(NoAnswerNote));
        return;
    case Outcome::TooLong: {
        core::ColourReading tooLong;
        tooLong.refusal = core::ColourTextRefusal::TooLong;
        platform::showNote(this, NoteFor(tooLong, QString()));
        return;
    }
    case Outcome::NoText:
        applyPastedText(QString());
        return;
    case Outcome::Text:
        applyPastedText(read.text);
        return;
    }
}

void MainWindow::applyPastedText(const QString &text)
{
    const core::ColourReading reading = core::ReadColourText(text.toStdString());
    if (reading.colour) {
        setColour(*reading.colour);
        rememberColour(*reading.colour);
    }
    platform::showNote(this, NoteFor(reading, text));
}

void MainWindow::copyShownColourAs(const std::function<std::string(core::ColourValue)> &format)
{
    if (const std::optional<core::ColourValue> colour = shownColour()) {
        const std::string text = format(*colour);
        copyText(text);
        rememberColour(*colour);
        platform::showNote(this, QStringLiteral("Copied %1").arg(QString::fromStdString(text)));
    }
}

// What the button copies, and a note the button does not show.
void MainWindow::copyShownCode()
{
    const std::string code = shownCode();
    if (code.empty())
        return;
    cmdPaste_Click();
    platform::showNote(this, QStringLiteral("Copied %1").arg(QString::fromStdString(code)));
}

void MainWindow::rememberColour(core::ColourValue colour)
{
    recentColours.add(colour);
    showRecentColours();
}

namespace {

// A square of the colour in a thin frame of the menu's text colour, so that white shows
// on a white menu and black on a black one.
QIcon SwatchIcon(core::ColourValue colour, const QPalette &palette)
{
    QPixmap swatch(16, 16);
    swatch.fill(palette.color(QPalette::Text));
    QPainter painter(&swatch);
    painter.fillRect(1, 1, 14, 14, platform::colourFor(colour, palette));
    return QIcon(swatch);
}

} // namespace

void MainWindow::showRecentColours()
{
    recentMenu->clear();
    const std::vector<core::ColourValue> &colours = recentColours.newestFirst();
    // A disabled item says why in its tooltip.
    recentMenu->menuAction()->setEnabled(!colours.empty());
    recentMenu->menuAction()->setToolTip(
        colours.empty() ? QStringLiteral("No color copied, picked or pasted yet") : QString());
    int number = 0;
    for (const core::ColourValue colour : colours) {
        QAction *entry = recentMenu->addAction(SwatchIcon(colour, recentMenu->palette()),
                                               QString::fromStdString(core::HtmlCodeText(colour)));
        entry->setObjectName(QStringLiteral("recentColour%1").arg(++number));
        // Chosen, it is set as a paste sets it; it keeps its place in the list.
        connect(entry, &QAction::triggered, this, [this, colour] { setColour(colour); });
    }
}

void MainWindow::checkContrast()
{
    if (!contrastWindow) {
        contrastWindow = new ContrastWindow();
        connect(contrastWindow, &ContrastWindow::currentColourChosen, this, &MainWindow::setColour);
        connect(contrastWindow, &ContrastWindow::secondColourTaken, this,
                &MainWindow::rememberColour);
        showInContrastWindow();
    }
    platform::showWindow(contrastWindow);
}

void MainWindow::showInContrastWindow()
{
    if (contrastWindow)
        contrastWindow->showCurrentColour(shownColour());
}
