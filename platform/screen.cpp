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

QRect screenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// The frame a window manager puts round the window, where it tells (X11); none otherwise,
// and then Qt's own idea of the frame counts, which before the first show is none.
std::optional<QMarginsF> managersFrame(QWidget *window)
{
    return x11::frameExtents(window);
}

// Before the first show the layout may not have settled on the window's size.
void settleSize(QWidget *window)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
}

QSizeF outerSize(QWidget *window, const std::optional<QMarginsF> &frame)
{
    if (frame)
        return QSizeF(window->size()).grownBy(*frame);
    return window->frameGeometry().size();
}

QSizeF outerSize(QWidget *window)
{
    settleSize(window);
    return outerSize(window, managersFrame(window));
}

void moveWindow(QWidget *window, double left, double top, const std::optional<QMarginsF> &frame)
{
    const QPoint origin = screenGeometry().topLeft();
    if (frame) {
        // The window manager keeps the window itself where it is put (Qt asks for static
        // gravity), so the window goes inside the frame's left and top edges.
        const QPoint inside(pixelsFromTwips(left + frame->left() * TwipsPerPixel),
                            pixelsFromTwips(top + frame->top() * TwipsPerPixel));
        window->setGeometry(QRect(origin + inside, window->size()));
        return;
    }
    window->move(origin.x() + pixelsFromTwips(left), origin.y() + pixelsFromTwips(top));
}

void centreNow(QWidget *window)
{
    settleSize(window);
    // One question to the window manager for both the size and the place: a manager that
    // does not answer costs its wait once.
    const std::optional<QMarginsF> frame = managersFrame(window);
    const QSizeF outer = outerSize(window, frame) * TwipsPerPixel;
    const float left = (static_cast<float>(screenWidth()) - static_cast<float>(outer.width())) / 2;
    const float top = (static_cast<float>(screenHeight()) - static_cast<float>(outer.height())) / 2;
    moveWindow(window, left, top, frame);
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
            centreNow(window);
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
        centreNow(window);
        const bool held = window->property(HeldShowProperty).toBool();
        window->setProperty(HeldShowProperty, {});
        // Hidden meanwhile (the program is ending): it stays hidden.
        const bool hiddenSince =
            window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden();
        if (held && !hiddenSince)
            showWindow(window);
    };
    if (x11::askFrameEstimate(window, centreAndShow))
        window->setProperty(PlacingProperty, true);
}

} // namespace

double screenWidth()
{
    return twipsFromPixels(screenGeometry().width());
}
double screenHeight()
{
    return twipsFromPixels(screenGeometry().height());
}
double outerWidth(QWidget *window)
{
    return outerSize(window).width() * TwipsPerPixel;
}
double outerHeight(QWidget *window)
{
    return outerSize(window).height() * TwipsPerPixel;
}

void moveWindow(QWidget *window, double left, double top)
{
    moveWindow(window, left, top, managersFrame(window));
}

void showWindow(QWidget *window)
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
    centreNow(window);
    if (!window->isVisible() && x11::windowManagerReportsFrames()) {
        window->winId();
        new CentreAgainWhenUp(window);
        CentreOnEstimateBeforeShowing(window);
    }
}

} // namespace platform
