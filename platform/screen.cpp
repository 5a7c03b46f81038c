// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "screen.h"

#include "twips.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace platform {
namespace {

QRect ScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QSize OuterSize(QWidget *window)
{
    // Before the first show the layout may not have settled on the window's size.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    return window->frameGeometry().size();
}

} // namespace

double ScreenWidth()
{
    return TwipsFromPixels(ScreenGeometry().width());
}
double ScreenHeight()
{
    return TwipsFromPixels(ScreenGeometry().height());
}
double OuterWidth(QWidget *window)
{
    return TwipsFromPixels(OuterSize(window).width());
}
double OuterHeight(QWidget *window)
{
    return TwipsFromPixels(OuterSize(window).height());
}

void MoveWindow(QWidget *window, double left, double top)
{
    const QPoint origin = ScreenGeometry().topLeft();
    window->move(origin.x() + PixelsFromTwips(left), origin.y() + PixelsFromTwips(top));
}

void ShowWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void CentreOnScreen(QWidget *window)
{
    const float left =
        (static_cast<float>(ScreenWidth()) - static_cast<float>(OuterWidth(window))) / 2;
    const float top =
        (static_cast<float>(ScreenHeight()) - static_cast<float>(OuterHeight(window))) / 2;
    MoveWindow(window, left, top);
}

} // namespace platform
