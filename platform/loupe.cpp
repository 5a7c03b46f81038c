// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "loupe.h"

#include "core/colourcode.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QtMath>

namespace platform {
namespace {

constexpr int Side = 2 * Loupe::Radius + 1;
constexpr int GridDevicePixels = Side * Loupe::CellDevicePixels;
constexpr int BorderDevicePixels = 1;
// Far enough from the hotspot to clear a cross cursor, in device-independent pixels.
constexpr int Gap = 24;

// The code as the window writes it once the colour is taken, by the same rules.
QString CodeOf(QRgb pixel)
{
    const auto piece = [](core::ChannelRole role, int value) {
        const std::string decimal = core::DecimalText(static_cast<core::ChannelValue>(value));
        return core::CodePiece(role, decimal, core::HexText(decimal));
    };
    return QString::fromStdString(core::CodeText(piece(core::ChannelRole::Red, qRed(pixel)),
                                                 piece(core::ChannelRole::Green, qGreen(pixel)),
                                                 piece(core::ChannelRole::Blue, qBlue(pixel))));
}

void FrameAround(QPainter &painter, const QRect &inner, int width, const QColor &colour)
{
    const QRect outer = inner.adjusted(-width, -width, width, width);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}

// On the side of the pointer where the whole loupe fits within the monitor, right of it
// and below by choice; on a monitor too small for either, the side that hangs over less.
int Beside(int pointer, int length, int first, int last, int gap)
{
    const int after = pointer + gap;
    const int before = pointer - gap - length + 1;
    if (after + length - 1 <= last)
        return after;
    if (before >= first)
        return before;
    return after + length - 1 - last <= first - before ? after : before;
}

} // namespace

Loupe::Loupe(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("loupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QSize Loupe::deviceSize(qreal ratio) const
{
    const int codeHeight = qCeil((fontMetrics().height() + 6) * ratio);
    const int side = GridDevicePixels + 2 * BorderDevicePixels;
    return {side, side + codeHeight};
}

void Loupe::showAround(const devicescreen::Point &pointer)
{
    pixels = devicescreen::Around(pointer, Radius);
    const QRgb centre = pixels.pixel(Radius, Radius);
    centreCode = qAlpha(centre) ? CodeOf(centre) : QString();
    setWindowTitle(centreCode);

    QScreen *target = devicescreen::ScreenOf(pointer);
    // Onto another X screen the window is made anew, and shown again below.
    if (target && screen() != target) {
        hide();
        setScreen(target);
    }
    const qreal ratio = target ? target->devicePixelRatio() : devicePixelRatioF();
    const QSize device = deviceSize(ratio);
    const QRect monitor = devicescreen::MonitorBounds(pointer);
    const int gap = qCeil(Gap * ratio);
    const QPoint corner(
        Beside(pointer.at.x(), device.width(), monitor.left(), monitor.right(), gap),
        Beside(pointer.at.y(), device.height(), monitor.top(), monitor.bottom(), gap));
    setFixedSize(qCeil(device.width() / ratio), qCeil(device.height() / ratio));
    move(devicescreen::Independent(devicescreen::Point{pointer.screen, corner}));
    if (!isVisible())
        show();
    update();
}

QString Loupe::code() const
{
    return centreCode;
}

void Loupe::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));

    // Cells in the screen's own pixels, whatever the scale.
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    const QSize device = deviceSize(ratio);
    painter.fillRect(QRect(QPoint(0, 0), QSize(device.width(), device.width())), Qt::black);
    const QPoint grid(BorderDevicePixels, BorderDevicePixels);
    for (int y = 0; y < Side && !pixels.isNull(); ++y) {
        for (int x = 0; x < Side; ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            const QRect cell(grid + QPoint(x, y) * CellDevicePixels,
                             QSize(CellDevicePixels, CellDevicePixels));
            // Beyond the screen's edge: a hatch, not a colour.
            if (qAlpha(pixel))
                painter.fillRect(cell, QColor::fromRgb(pixel));
            else
                painter.fillRect(cell, QBrush(Qt::darkGray, Qt::DiagCrossPattern));
        }
    }
    const QRect centre(grid + QPoint(Radius, Radius) * CellDevicePixels,
                       QSize(CellDevicePixels, CellDevicePixels));
    // Black, then white outside it: seen on any colour, the centre cell's own pixels left alone.
    FrameAround(painter, centre, 1, Qt::black);
    FrameAround(painter, centre.adjusted(-1, -1, 1, 1), 1, Qt::white);
    painter.restore();

    const QRectF codeArea(0, device.width() / ratio, width(), height() - device.width() / ratio);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(codeArea, Qt::AlignCenter, centreCode);
}

} // namespace platform
