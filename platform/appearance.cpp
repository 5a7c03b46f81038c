// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "appearance.h"

#include "core/readability.h"
#include "desktop.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <optional>

namespace platform {
namespace {

constexpr auto ForeColourProperty = "tintwellForeColour";
constexpr auto BackColourProperty = "tintwellBackColour";

// The layouts' colours live on the control itself, so that a theme switch finds them.
QVariant stored(LayoutColour colour)
{
    return QVariant::fromValue(colour);
}

std::optional<LayoutColour> storedColour(const QWidget *control, const char *property)
{
    const QVariant stored = control->property(property);
    if (!stored.isValid())
        return std::nullopt;
    return stored.value<LayoutColour>();
}

void applyColours(QWidget *control);

// Re-resolves the colours of a window and everything in it.
void refreshColours(QWidget *control)
{
    if (control->property(ForeColourProperty).isValid() ||
        control->property(BackColourProperty).isValid())
        applyColours(control);
    for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        refreshColours(child);
}

// Re-resolves every window's colours when the desktop's palette changes, so system
// colours follow a theme switch. Controls with a palette of their own are not told of
// the change one by one, so this watches the application.
class ColourFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            for (QWidget *window : QApplication::topLevelWidgets())
                refreshColours(window);
        }
        return false;
    }
};

void followPaletteChanges()
{
    static QPointer<ColourFollower> follower;
    if (follower || !qApp)
        return;
    follower = new ColourFollower(qApp);
    qApp->installEventFilter(follower);
}

core::ColourValue valueOf(const QColor &colour)
{
    return core::PackRgb(static_cast<core::ChannelValue>(colour.red()),
                         static_cast<core::ChannelValue>(colour.green()),
                         static_cast<core::ChannelValue>(colour.blue()));
}

// The layouts' colours were chosen against the classic light system colours: a white
// window background under black window text.
core::ColourValue asLaidOut(std::optional<LayoutColour> colour)
{
    if (!colour)
        return core::PackRgb(0, 0, 0); // the style's label text
    if (!colour->isSystem())
        return colour->plain();
    return *colour == WindowText ? core::PackRgb(0, 0, 0) : core::PackRgb(255, 255, 255);
}

bool isDesktops(std::optional<LayoutColour> colour)
{
    return !colour || colour->isSystem();
}

// A label's text where one of its two colours is the desktop's and the other the layout's
// own: a dark theme must not leave it unreadable. The pair as laid out stays, even where
// it reads under 4.5:1 (red on white); any other pair under 4.5:1 gets the nearest text
// colour that reads (see core::ReadableText). Pairs of two fixed colours are the layout's,
// pairs of two desktop colours the desktop's: both stay.
QColor ReadableText(const QColor &text, const QColor &background, std::optional<LayoutColour> fore,
                    LayoutColour back)
{
    if (isDesktops(fore) == isDesktops(back))
        return text;
    if (valueOf(text) == asLaidOut(fore) && valueOf(background) == asLaidOut(back))
        return text;
    return colourFor(core::ReadableText(valueOf(text), valueOf(background)), QPalette());
}

void applyColours(QWidget *control)
{
    // System colours are the desktop's, not whatever the parent window paints.
    const QPalette base = QApplication::palette();
    QPalette palette = control->palette();
    const auto fore = storedColour(control, ForeColourProperty);
    const auto back = storedColour(control, BackColourProperty);
    std::optional<QColor> text;
    if (fore)
        text = colourFor(*fore, base);
    if (back) {
        const QColor background = colourFor(*back, base);
        palette.setColor(QPalette::Window, background);
        if (qobject_cast<QLabel *>(control))
            text = ReadableText(text.value_or(base.color(QPalette::WindowText)), background, fore,
                                *back);
    }
    if (text) {
        palette.setColor(QPalette::WindowText, *text);
        palette.setColor(QPalette::Text, *text);
        palette.setColor(QPalette::ButtonText, *text);
    }
    control->setPalette(palette);
}

} // namespace

QFont fontFor(const FontRequest &wanted)
{
    QFont font(desktop::standInFamily(wanted.family));
    // 1440 twips an inch, 15 a pixel: 96 pixels an inch whatever the screen reports.
    font.setPixelSize(static_cast<int>(std::lround(wanted.points * 96.0 / 72.0)));
    font.setWeight(wanted.bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

FontRequest defaultDialogFont()
{
    return {"MS Sans Serif", 8.25, false};
}

QColor colourFor(LayoutColour colour, const QPalette &palette)
{
    if (!colour.isSystem()) {
        const core::ColourValue plain = colour.plain();
        return QColor(core::RedOf(plain), core::GreenOf(plain), core::BlueOf(plain));
    }
    switch (colour.system()) {
    case LayoutColour::System::WindowBackground:
        return palette.color(QPalette::Base);
    case LayoutColour::System::WindowText:
        return palette.color(QPalette::Text);
    }
    return palette.color(QPalette::Window);
}

void setForeColour(QWidget *control, LayoutColour colour)
{
    control->setProperty(ForeColourProperty, stored(colour));
    followPaletteChanges();
    applyColours(control);
}

void setBackColour(QWidget *control, LayoutColour colour)
{
    control->setProperty(BackColourProperty, stored(colour));
    control->setAutoFillBackground(true);
    followPaletteChanges();
    applyColours(control);
}

} // namespace platform
