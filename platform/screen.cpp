// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "screen.h"

#include "twips.h"
#include "x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// Set on a window while the window manager is asked how thick its frame will be; a show
// asked for meanwhile is held back until then, so the window appears where it stays.
constexpr char PlacingProperty[] = "tintwellPlacing";
constexpr char HeldShowProperty[] = "tintwellHeldShow";

QRect ScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// The frame a window manager puts round the window, where it tells (X11); none otherwise,
// and then Qt's own idea of the frame counts, which before the first show is none.
std::optional<QMarginsF> ManagersFrame(QWidget *window)
{
    return x11::frameExtents(window);
}

// Before the first show the layout may not have settled on the window's size.
void SettleSize(QWidget *window)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
}

QSizeF OuterSize(QWidget *window, const std::optional<QMarginsF> &frame)
{
    if (frame)
        return QSizeF(window->size()).grownBy(*frame);
    return window->frameGeometry().size();
}

QSizeF OuterSize(QWidget *window)
{
    SettleSize(window);
    return OuterSize(window, ManagersFrame(window));
}

void MoveWindow(QWidget *window, double left, double top, const std::optional<QMarginsF> &frame)
{
    const QPoint origin = ScreenGeometry().topLeft();
    if (frame) {
        // The window manager keeps the window itself where it is put (Qt asks for static
        // gravity), so the window goes inside the frame's left and top edges.
        const QPoint inside(PixelsFromTwips(left + frame->left() * TwipsPerPixel),
                            PixelsFromTwips(top + frame->top() * TwipsPerPixel));
        window->setGeometry(QRect(origin + inside, window->size()));
        return;
    }
    window->move(origin.x() + PixelsFromTwips(left), origin.y() + PixelsFromTwips(top));
}

void CentreNow(QWidget *window)
{
    SettleSize(window);
    // One question to the window manager for both the size and the place: a manager that
    // does not answer costs its wait once.
    const std::optional<QMarginsF> frame = ManagersFrame(window);
    const QSizeF outer = OuterSize(window, frame) * TwipsPerPixel;
    const float left = (static_cast<float>(ScreenWidth()) - static_cast<float>(outer.width())) / 2;
    const float top = (static_cast<float>(ScreenHeight()) - static_cast<float>(outer.height())) / 2;
    MoveWindow(window, left, top, frame);
}

// A window manager's estimate of its frame, asked for before the window is mapped, may
// not come in time or may differ from the frame it then draws; so once the window is up,
// it is centred once more on the frame it really has.
class CentreAgainWhenUp : public QObject
{
public:
    explicit CentreAgainWhenUp(QWidget *window)
        : QObject(window->windowHandle())
        , window(window)
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window && window->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            CentreNow(window);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window;
};

void CentreOnEstimateBeforeShowing(QWidget *window)
{
    const auto centreAndShow = [window] {
        window->setProperty(PlacingProperty, {});
        CentreNow(window);
        const bool held = window->property(HeldShowProperty).toBool();
        window->setProperty(HeldShowProperty, {});
        // Hidden meanwhile (the program is ending): it stays hidden.
        const bool hiddenSince =
            window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden();
        if (held && !hiddenSince)
            ShowWindow(window);
    };
    if (x11::askFrameEstimate(window, centreAndShow))
        window->setProperty(PlacingProperty, true);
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
    return OuterSize(window).width() * TwipsPerPixel;
}
double OuterHeight(QWidget *window)
{
    return OuterSize(window).height() * TwipsPerPixel;
}

void MoveWindow(QWidget *window, double left, double top)
{
    MoveWindow(window, left, top, ManagersFrame(window));
}

void ShowWindow(QWidget *window)
{
    if (window->property(PlacingProperty).toBool()) {
        window->setProperty(HeldShowProperty, true);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void CentreOnScreen(QWidget *window)
{
    CentreNow(window);
    if (!window->isVisible() && x11::windowManagerReportsFrames()) {
        window->winId();
        new CentreAgainWhenUp(window);
        CentreOnEstimateBeforeShowing(window);
    }
}

} // namespace platform
