// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "styleicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <functional>
#include <optional>

namespace platform {
namespace {

// An icon that asks for the real one the first time anything needs more than its existence.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : make(std::move(make))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // size is in device pixels here, as QIcon::pixmap passes it on.
        return real().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("tintwell.deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    bool isNull() override { return false; }

private:
    DeferredIconEngine(const DeferredIconEngine &) = default;

    const QIcon &real()
    {
        if (!icon)
            icon = make();
        return *icon;
    }

    std::function<QIcon()> make;
    std::optional<QIcon> icon;
};

class DeferredIconsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton &&
            icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        std::optional<QStyleOption> given;
        if (option)
            given = *option;
        QPointer<QStyle> base = baseStyle();
        QPointer<const QWidget> on = widget;
        return QIcon(new DeferredIconEngine([icon, given, base, on] {
            return base ? base->standardIcon(icon, given ? &*given : nullptr, on) : QIcon();
        }));
    }
};

} // namespace

void deferExtensionIcons()
{
    // The running style, whichever the desktop chose, goes on drawing everything else.
    QApplication::setStyle(new DeferredIconsStyle(QApplication::style()));
}

} // namespace platform
