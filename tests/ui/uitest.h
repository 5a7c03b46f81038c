// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/readability.h"
#include "platform/twips.h"
#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <memory>

// Reads layout facts back from live widgets, in the units the layout is written in.
namespace uitest {

// A control of the window by name; a missing one fails the test that asked for it.
template <typename T = QWidget> T *Control(const QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        QTest::qFail(qPrintable("no control named " + name), __FILE__, __LINE__);
    return found;
}

inline QRect PlaceInTwips(const QWidget *control)
{
    const QRect pixels = control->geometry();
    return {pixels.x() * platform::TwipsPerPixel, pixels.y() * platform::TwipsPerPixel,
            pixels.width() * platform::TwipsPerPixel, pixels.height() * platform::TwipsPerPixel};
}

// WCAG contrast of two colours.
inline double Contrast(const QColor &first, const QColor &second)
{
    const auto value = [](const QColor &colour) {
        return core::PackRgb(static_cast<core::ChannelValue>(colour.red()),
                             static_cast<core::ChannelValue>(colour.green()),
                             static_cast<core::ChannelValue>(colour.blue()));
    };
    return core::ContrastRatio(value(first), value(second));
}

inline QColor SystemBase()
{
    return QApplication::palette().color(QPalette::Base);
}
inline QColor SystemText()
{
    return QApplication::palette().color(QPalette::Text);
}

// "transparent", "window background", "window text", "default" or "#rrggbb".
inline QColor Expected(const QString &colour)
{
    if (colour == QLatin1String("window background"))
        return SystemBase();
    if (colour == QLatin1String("window text"))
        return SystemText();
    if (colour == QLatin1String("default"))
        return QApplication::palette().color(QPalette::WindowText);
    return QColor(colour);
}

// Makes the main window and shows it as the program does; false if it never got exposed.
[[nodiscard]] inline bool ShowMainWindow(std::unique_ptr<MainWindow> &window)
{
    window = std::make_unique<MainWindow>();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// A family the layout names is drawn in a face of its own or in a face that stands in
// for it, and is never left to the font system's silent fallback. Neither MS Sans Serif nor
// Arial ships on Linux: there Liberation Sans, metric-compatible with Arial, stands in for
// both. Windows has both; where one is missing (Wine has neither), one of the faces that
// keep the captions' widths stands in.
inline void VerifyFont(const QWidget *control, const QString &family, double points, bool bold)
{
    const QFont &font = control->font();
    QCOMPARE(font.pixelSize(), qRound(points * 96.0 / 72.0));
    QCOMPARE(font.bold(), bold);
    const QString drawn = QFontInfo(font).family();
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        QCOMPARE(drawn, QStringLiteral("Liberation Sans"));
        return;
    }
    QCOMPARE(drawn, font.family());
    const QStringList allowed{family, QStringLiteral("Microsoft Sans Serif"),
                              QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                              QStringLiteral("Tahoma")};
    QVERIFY2(allowed.contains(drawn, Qt::CaseInsensitive), qPrintable(drawn));
}

// A click to pick, the way a user makes one: the pointer is there first. Where the back end
// reads the screen under the pointer itself (Windows), a click sent to the window alone
// would pick wherever the pointer happens to rest.
inline void ClickToPick(QWidget *window, const QPoint &onWindow)
{
    QCursor::setPos(window->mapToGlobal(onWindow));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onWindow);
}

inline QWidget *TopLevel(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName)
            return window;
    }
    return nullptr;
}

inline int TopLevelCount(const QString &objectName)
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += window->objectName() == objectName ? 1 : 0;
    return count;
}

// Where a part of a scroll bar (arrow, trough, thumb) is drawn right now.
inline QRect PartOf(const QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

} // namespace uitest
