// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "contrastwindow.h"

#include "core/colourtext.h"
#include "core/contrast.h"
#include "core/readability.h"
#include "platform/accessibility.h"
#include "platform/appearance.h"
#include "platform/clipboardreader.h"
#include "platform/controls.h"
#include "platform/note.h"
#include "platform/screen.h"
#include "platform/screencolour.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using core::ColourValue;
using core::TextSize;
using core::WcagLevel;
using platform::Alignment;
using platform::DefaultTextColour;
using platform::FontRequest;
using platform::Rgb;
using platform::Transparent;
using platform::TwipsRect;

constexpr auto Caption = "Check Contrast";
constexpr TwipsRect ClientArea{0, 0, 8280, 4680};
constexpr FontRequest WindowFont{"MS Sans Serif", 8.25, false};
constexpr FontRequest BoldFont{"MS Sans Serif", 8.25, true};
// WCAG's large text is 18 point, or 14 point bold; normal text is anything smaller.
constexpr FontRequest NormalSampleFont{"MS Sans Serif", 9.75, false};
constexpr FontRequest LargeSampleFont{"MS Sans Serif", 18, false};
constexpr ColourValue White = Rgb(255, 255, 255);
constexpr ColourValue Black = Rgb(0, 0, 0);
constexpr Alignment Left = Alignment::Left;
constexpr Alignment Centred = Alignment::Centred;

// Until one is pasted or picked.
constexpr ColourValue FirstSecondColour = White;

struct ButtonRow {
    QPushButton *ContrastWindow::*member;
    const char *name;
    const char *text;
    TwipsRect place;
};

struct SwatchRow {
    platform::PictureBox *ContrastWindow::*member;
    const char *name;
    TwipsRect place;
};

// The columns of the table of pairs: one sample in normal and one in large text, then the
// figures, each under its heading.
struct Column {
    const char *suffix; // of each row's control names
    const char *heading;
    int left;
    int width;
};
constexpr int HeadingTop = 1500;
constexpr int HeadingHeight = 420;
constexpr Column NormalSampleColumn{"Text", "Text in each pair", 240, 1680};
constexpr Column LargeSampleColumn{"Large", "", 1920, 840};
constexpr Column RatioColumn{"Ratio", "WCAG 2 ratio", 2880, 840};
constexpr Column VerdictColumns[] = {
    {"AaNormal", "AA normal", 3720, 840},
    {"AaLarge", "AA large", 4560, 840},
    {"AaaNormal", "AAA normal", 5400, 840},
    {"AaaLarge", "AAA large", 6240, 840},
};
constexpr Column LightnessColumn{"Lc", "APCA Lc (info)", 7080, 960};
constexpr struct {
    WcagLevel level;
    TextSize size;
} Verdicts[] = {{WcagLevel::AA, TextSize::Normal},
                {WcagLevel::AA, TextSize::Large},
                {WcagLevel::AAA, TextSize::Normal},
                {WcagLevel::AAA, TextSize::Large}};

// The rows: the current colour as text on each background.
struct PairRow {
    const char *name;   // of the row's controls
    const char *spoken; // what a screen reader calls the pair
    int top;
};
constexpr int RowHeight = 540;
constexpr int FigureOffset = 150; // figures sit level with the normal sample's text
constexpr int FigureHeight = 255;
constexpr PairRow Pairs[] = {
    {"OnWhite", "On white", 2040},
    {"OnBlack", "On black", 2640},
    {"OnSecond", "On the second color", 3240},
};
constexpr auto LargeSampleText = "Aa";

constexpr auto Pass = "Pass";
constexpr auto Fail = "Fail";

QString Code(ColourValue colour)
{
    return QString::fromStdString(core::HtmlCodeText(colour));
}

} // namespace

// The layout lives here, in one place: every control's name, text, place, colours and font.
void ContrastWindow::createControls()
{
    // clang-format off
    const platform::LabelLayout captions[] = {
        {"lblCurrentCaption", "Current color:", {240, 240, 1320, 255}, DefaultTextColour, Transparent, BoldFont, Left},
        {"lblSecondCaption", "Second color:", {240, 720, 1320, 255}, DefaultTextColour, Transparent, BoldFont, Left},
        {"lblLargeNote", "Large text: 18 point, or 14 point bold.", {240, 3900, 6480, 255}, DefaultTextColour, Transparent, WindowFont, Left},
        {"lblLightnessNote", "APCA Lc is information only: WCAG 3 is still a draft.", {240, 4200, 6480, 255}, DefaultTextColour, Transparent, WindowFont, Left},
    };
    const ButtonRow buttons[] = {
        {&ContrastWindow::cmdPaste, "cmdPaste", "&Paste Second Color", {4680, 120, 3360, 375}},
        {&ContrastWindow::cmdPick, "cmdPick", "Pic&k Second Color", {4680, 555, 3360, 375}},
        {&ContrastWindow::cmdSwap, "cmdSwap", "&Swap Colors", {4680, 990, 3360, 375}},
        {&ContrastWindow::cmdClose, "cmdClose", "Close", {6960, 3960, 1080, 375}},
    };
    // clang-format on
    const SwatchRow swatches[] = {
        {&ContrastWindow::picCurrent, "picCurrent", {1560, 180, 600, 375}},
        {&ContrastWindow::picSecond, "picSecond", {1560, 660, 600, 375}},
    };
    const platform::LabelLayout codes[] = {
        {"lblCurrentCode",
         "",
         {2280, 240, 1200, 255},
         DefaultTextColour,
         Transparent,
         BoldFont,
         Left},
        {"lblSecondCode",
         "",
         {2280, 720, 1200, 255},
         DefaultTextColour,
         Transparent,
         BoldFont,
         Left},
    };

    // The focus goes through the buttons in the order they are made in.
    for (const ButtonRow &row : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(row.text), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setAutoDefault(false);
        platform::place(button, row.place);
        this->*row.member = button;
    }
    for (const SwatchRow &row : swatches) {
        auto *swatch = new platform::PictureBox(this);
        swatch->setObjectName(QString::fromLatin1(row.name));
        swatch->setFocusPolicy(Qt::NoFocus);
        platform::place(swatch, row.place);
        this->*row.member = swatch;
    }
    for (const platform::LabelLayout &row : captions)
        platform::createLabel(this, row);
    lblCurrentCode = platform::createLabel(this, codes[0]);
    lblSecondCode = platform::createLabel(this, codes[1]);
    platform::makeReadout(lblCurrentCode, QStringLiteral("Current color"));
    platform::makeReadout(lblSecondCode, QStringLiteral("Second color"));

    const auto heading = [this](const Column &column) {
        const QByteArray name = QByteArray("lbl") + column.suffix + "Heading";
        platform::createLabel(this, {name.constData(),
                                     column.heading,
                                     {column.left, HeadingTop, column.width, HeadingHeight},
                                     DefaultTextColour,
                                     Transparent,
                                     BoldFont,
                                     column.left == NormalSampleColumn.left ? Left : Centred});
    };
    heading(NormalSampleColumn);
    heading(RatioColumn);
    for (const Column &column : VerdictColumns)
        heading(column);
    heading(LightnessColumn);

    for (std::size_t row = 0; row < pairs.size(); ++row) {
        const PairRow &pairRow = Pairs[row];
        PairControls &pair = pairs[row];
        const auto label = [&](const Column &column, int top, int height, const FontRequest &font,
                               Alignment alignment) {
            const QByteArray name = QByteArray("lbl") + pairRow.name + column.suffix;
            return platform::createLabel(this, {name.constData(),
                                                "",
                                                {column.left, top, column.width, height},
                                                DefaultTextColour,
                                                Transparent,
                                                font,
                                                alignment});
        };
        const auto figure = [&](const Column &column) {
            QLabel *created =
                label(column, pairRow.top + FigureOffset, FigureHeight, BoldFont, Centred);
            platform::makeReadout(created,
                                  QStringLiteral("%1, %2").arg(QLatin1String(pairRow.spoken),
                                                               QLatin1String(column.heading)));
            return created;
        };
        pair.normalSample =
            label(NormalSampleColumn, pairRow.top, RowHeight, NormalSampleFont, Left);
        pair.normalSample->setIndent(platform::pixelsFromTwips(90));
        pair.normalSample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pair.largeSample =
            label(LargeSampleColumn, pairRow.top, RowHeight, LargeSampleFont, Centred);
        pair.largeSample->setAlignment(Qt::AlignCenter);
        pair.ratio = figure(RatioColumn);
        for (std::size_t verdict = 0; verdict < pair.verdicts.size(); ++verdict)
            pair.verdicts[verdict] = figure(VerdictColumns[verdict]);
        pair.lightness = figure(LightnessColumn);
    }
}

ContrastWindow::ContrastWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , second(FirstSecondColour)
{
    platform::setWindowKind(this, platform::WindowKind::Dialog);
    setObjectName(QStringLiteral("frmContrast"));
    setWindowTitle(QString::fromLatin1(Caption));
    // Closing through the frame discards the window; the next command makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::pixelsFromTwips(ClientArea).size());
    setFont(platform::fontFor(WindowFont));

    createControls();
    cmdPaste->setFocus();

    // The main window's keys for paste and pick, here for the second colour.
    const std::pair<QList<QKeySequence>, QPushButton *> keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}, cmdPaste},
        {{QKeySequence(Qt::CTRL | Qt::Key_K)}, cmdPick},
    };
    for (const auto &[sequences, button] : keys) {
        auto *action = new QAction(this);
        action->setShortcuts(sequences);
        addAction(action);
        connect(action, &QAction::triggered, button, &QPushButton::click);
    }

    screenPicker = new platform::ScreenColourPicker(this);
    clipboardReader = new platform::ClipboardReader(this);
    connect(clipboardReader, &platform::ClipboardReader::finished, this,
            &ContrastWindow::takePastedText);
    connect(cmdPaste, &QPushButton::clicked, this, &ContrastWindow::cmdPaste_Click);
    connect(cmdPick, &QPushButton::clicked, screenPicker, &platform::ScreenColourPicker::start);
    connect(cmdSwap, &QPushButton::clicked, this, &ContrastWindow::cmdSwap_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ContrastWindow::cmdClose_Click);
    connect(screenPicker, &platform::ScreenColourPicker::picked, this,
            &ContrastWindow::takeSecondColour);
    connect(screenPicker, &platform::ScreenColourPicker::availabilityChanged, this,
            &ContrastWindow::showPickAvailability);
    screenPicker->checkAvailability();
    showPickAvailability();

    UpdateFigures();
    Form_Load();
}

ContrastWindow::~ContrastWindow() = default;

void ContrastWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ContrastWindow::Form_Load()
{
    platform::CentreOnScreen(this);
}

void ContrastWindow::showCurrentColour(std::optional<core::ColourValue> colour)
{
    current = colour;
    UpdateFigures();
}

// The clipboard's owner is another program: the window does not wait for it.
void ContrastWindow::cmdPaste_Click()
{
    clipboardReader->read();
}

void ContrastWindow::takePastedText(const platform::ClipboardRead &read)
{
    using Outcome = platform::ClipboardRead::Outcome;
    if (read.outcome == Outcome::NoAnswer) {
        platform::showNote(this, QStringLiteral("The clipboard's owner did not answer"));
        return;
    }
    const std::optional<ColourValue> colour = read.outcome == Outcome::Text
                                                  ? core::ParseColourText(read.text.toStdString())
                                                  : std::nullopt;
    if (colour)
        takeSecondColour(*colour);
    else
        platform::showNote(this, QStringLiteral("The clipboard holds no color to paste."));
}

void ContrastWindow::cmdSwap_Click()
{
    if (!current)
        return;
    const ColourValue chosen = second;
    second = *current;
    // The main window takes it and refreshes; its refresh comes back here.
    emit currentColourChosen(chosen);
    UpdateFigures();
}

void ContrastWindow::cmdClose_Click()
{
    hide();
}

void ContrastWindow::showPickAvailability()
{
    // While the portal has not answered yet the button stays on, so that its key works.
    const bool on = screenPicker->isAvailable() || screenPicker->isChecking();
    cmdPick->setEnabled(on);
    cmdPick->setToolTip(on ? QString() : screenPicker->unavailableReason());
}

void ContrastWindow::takeSecondColour(core::ColourValue colour)
{
    second = colour;
    UpdateFigures();
    emit secondColourTaken(colour);
}

void ContrastWindow::UpdateFigures()
{
    platform::setBackColour(picCurrent, current ? platform::LayoutColour(*current)
                                                : platform::WindowBackground);
    lblCurrentCode->setText(current ? Code(*current) : QString());
    platform::setBackColour(picSecond, second);
    lblSecondCode->setText(Code(second));
    // Swapping needs a colour to give the main window in exchange.
    cmdSwap->setEnabled(current.has_value());

    pairs[0].normalSample->setText(current ? QStringLiteral("Text on white") : QString());
    pairs[1].normalSample->setText(current ? QStringLiteral("Text on black") : QString());
    pairs[2].normalSample->setText(current ? QStringLiteral("Text on ") + Code(second) : QString());
    const ColourValue backgrounds[] = {White, Black, second};
    for (std::size_t row = 0; row < pairs.size(); ++row)
        showPair(pairs[row], backgrounds[row]);
}

void ContrastWindow::showPair(PairControls &pair, core::ColourValue background)
{
    // The sample is drawn in exactly its two colours, whatever the desktop's theme.
    for (QLabel *sample : {pair.normalSample, pair.largeSample}) {
        platform::setBackColour(sample, background);
        platform::setForeColour(sample, current.value_or(background));
    }
    pair.largeSample->setText(current ? QString::fromLatin1(LargeSampleText) : QString());
    if (!current) {
        pair.ratio->clear();
        for (QLabel *verdict : pair.verdicts)
            verdict->clear();
        pair.lightness->clear();
        return;
    }
    const double ratio = core::ContrastRatioShown(*current, background);
    pair.ratio->setText(QString::fromStdString(core::RatioText(ratio)));
    for (std::size_t verdict = 0; verdict < pair.verdicts.size(); ++verdict) {
        const bool passes = core::Passes(ratio, Verdicts[verdict].level, Verdicts[verdict].size);
        pair.verdicts[verdict]->setText(QString::fromLatin1(passes ? Pass : Fail));
    }
    pair.lightness->setText(QString::fromStdString(
        core::LightnessContrastText(core::LightnessContrast(*current, background))));
}
