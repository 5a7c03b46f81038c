// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "aboutwindow.h"

#include "platform/accessibility.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/screen.h"
#include "tintwell_version.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using core::ColourValue;
using platform::Alignment;
using platform::DefaultTextColour;
using platform::FontRequest;
using platform::Rgb;
using platform::TwipsRect;
using platform::WindowsFont;

constexpr auto Caption = "About...";
constexpr TwipsRect ClientArea{0, 0, 4815, 3120};
constexpr ColourValue Orange = Rgb(255, 192, 128);
constexpr FontRequest HeadingFont{"Arial", 11.25, true};
constexpr FontRequest ContactFont{"Arial", 9.75, true};
constexpr Alignment Left = Alignment::Left;

// Where a user finds help: the manual page, or on Windows the README beside the program.
const char *const ContactText = platform::desktop::helpText();

constexpr auto OkText = "OK";
constexpr TwipsRect OkPlace{1920, 2520, 975, 495};

struct LabelRow {
    QLabel *AboutWindow::*member;
    platform::LabelLayout layout;
};

constexpr platform::LineLayout Lines[] = {
    {"Line1", 720, 240, 720, 1920},
    {"Line2", 720, 1920, 4080, 1920},
    {"Line3", 720, 240, 4080, 240},
    {"Line4", 4080, 240, 4080, 1920},
};

} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    // clang-format off
    const LabelRow labels[] = {
        {&AboutWindow::Label1, {"Label1", "The Tintwell", {1320, 360, 2055, 255}, DefaultTextColour, Orange, HeadingFont, Left}},
        {&AboutWindow::Label2, {"Label2", "The Tintwell team", {1320, 720, 2055, 255}, DefaultTextColour, Orange, HeadingFont, Left}},
        {&AboutWindow::Label3, {"Label3", ContactText, {1440, 1080, 1815, 375}, DefaultTextColour, Orange, ContactFont, Left}},
        {&AboutWindow::Label4, {"Label4", "ver. " TINTWELL_RELEASE_VERSION " ", {2040, 1560, 615, 255}, DefaultTextColour, Orange, WindowsFont, Left}},
    };
    // clang-format on

    platform::setWindowKind(this, platform::WindowKind::Dialog);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(Caption));
    // Closing through the frame discards the window; the next About makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::pixelsFromTwips(ClientArea).size());
    setFont(platform::fontFor(platform::defaultDialogFont()));
    platform::setBackColour(this, Orange);

    cmdOK = new QPushButton(QString::fromLatin1(OkText), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    platform::place(cmdOK, OkPlace);
    for (const LabelRow &row : labels)
        this->*row.member = platform::createLabel(this, row.layout);
    // Read out together when the window opens, as the framed block they are.
    platform::makeJoinedText({Label1, Label2, Label3, Label4});
    for (const platform::LineLayout &line : Lines)
        platform::createLine(this, line);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &AboutWindow::cmdOK_Click);

    Form_Load();
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::Form_Load()
{
    platform::CentreOnScreen(this);
}

void AboutWindow::cmdOK_Click()
{
    hide();
}
