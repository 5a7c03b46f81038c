// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace platform {
namespace {

// Neither a scroll bar nor a frame shows the focus in most styles; a keyboard user
// must still see where the keys go.
void drawFocusFrame(QWidget *control, const QRect &rect)
{
    QPainter painter(control);
    painter.setPen(QPen(control->palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
}

// Labels and lines are drawn on the window itself, as in a forms runtime: beneath every
// windowed control (sliders, buttons, the picture box) whatever the order they are made
// in, and among themselves in that order.
const char *const DrawnOnWindow = "drawnOnWindow";

void stackBeneathWindowedControls(QWidget *control)
{
    control->setProperty(DrawnOnWindow, true);
    for (QObject *sibling : control->parentWidget()->children()) {
        auto *widget = qobject_cast<QWidget *>(sibling);
        if (widget && widget != control && !widget->isWindow() &&
            !widget->property(DrawnOnWindow).toBool()) {
            control->stackUnder(widget);
            return;
        }
    }
}

} // namespace

HorizontalSlider::HorizontalSlider(int minimum, int maximum, int smallStep, int largeStep,
                                   QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setRange(minimum, maximum);
    setSingleStep(smallStep);
    setPageStep(largeStep);
    // value() only follows the thumb when it is let go, so a drag gives scroll
    // notifications while it lasts and one change at its end.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::sliderMoved, this, &HorizontalSlider::scrolled);
    connect(this, &QAbstractSlider::valueChanged, this, &HorizontalSlider::changed);
}

void HorizontalSlider::keyPressEvent(QKeyEvent *event)
{
    // Qt inverts some keys on scroll bars; spell out what each key does here.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore();
        return;
    }
    triggerAction(action);
    event->accept();
}

void HorizontalSlider::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus())
        drawFocusFrame(this, rect());
}

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (hasFocus())
        drawFocusFrame(this, contentsRect().adjusted(2, 2, -2, -2));
}

void PictureBox::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // What the box shows, for those who cannot see it.
    const QColor shown = palette().color(QPalette::Window);
    setAccessibleDescription(QStringLiteral("red %1, green %2, blue %3")
                                 .arg(shown.red())
                                 .arg(shown.green())
                                 .arg(shown.blue()));
}

void place(QWidget *control, const TwipsRect &place)
{
    control->setGeometry(pixelsFromTwips(place));
}

QLabel *createLabel(QWidget *parent, const LabelLayout &row)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromLatin1(row.text));
    label->setAlignment(Qt::AlignTop |
                        (row.alignment == Alignment::Centred ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setWordWrap(true);
    if (row.font)
        label->setFont(fontFor(*row.font));
    if (row.foreColour)
        setForeColour(label, *row.foreColour);
    if (row.backColour)
        setBackColour(label, *row.backColour);
    place(label, row.place);
    stackBeneathWindowedControls(label);
    return label;
}

QWidget *createLine(QWidget *parent, const LineLayout &row)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(row.name));
    const QPoint from(pixelsFromTwips(std::min(row.x1, row.x2)),
                      pixelsFromTwips(std::min(row.y1, row.y2)));
    const QPoint to(pixelsFromTwips(std::max(row.x1, row.x2)),
                    pixelsFromTwips(std::max(row.y1, row.y2)));
    line->setGeometry(QRect(from, to));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackColour(line, WindowText);
    stackBeneathWindowedControls(line);
    return line;
}

} // namespace platform
