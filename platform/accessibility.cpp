// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

constexpr auto WindowKindProperty = "tintwellWindowKind";
constexpr auto ReadoutNameProperty = "tintwellReadoutName";
constexpr auto JoinedBoxesProperty = "tintwellJoinedBoxes";
constexpr auto ReadoutPartProperty = "tintwellReadoutPart";

using Boxes = QList<QPointer<QLabel>>;

// A plain top-level widget is a "filler" to a screen reader, which then neither
// announces it as the window it is nor reads a dialog's texts when it opens.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QAccessible::Role role() const override
    {
        const QVariant kind = widget()->property(WindowKindProperty);
        if (kind.isValid() && kind.toInt() == static_cast<int>(WindowKind::Dialog))
            return QAccessible::Dialog;
        return QAccessible::Window;
    }
};

// A readout: a fixed name that says what it is, and its shown text as its value, with
// the place of every character so that a screen reader's review finds it on screen.
class ReadoutAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadoutAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !isPart())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return isPart() ? QString() : widget()->property(ReadoutNameProperty).toString();
        case QAccessible::Value:
            return isPart() ? QString() : shown();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QString text(int startOffset, int endOffset) const override
    {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    QRect characterRect(int offset) const override
    {
        for (const QLabel *box : boxes()) {
            const QString text = box->text();
            if (offset < text.size())
                return characterRectIn(box, text, offset);
            offset -= static_cast<int>(text.size());
        }
        return {};
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }

    // Nothing to select and no cursor: the text is only shown.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    bool isPart() const { return widget()->property(ReadoutPartProperty).toBool(); }

    Boxes boxes() const
    {
        const QVariant joined = widget()->property(JoinedBoxesProperty);
        if (joined.isValid())
            return joined.value<Boxes>();
        return {qobject_cast<QLabel *>(widget())};
    }

    QString shown() const
    {
        QString text;
        for (const QLabel *box : boxes()) {
            if (box)
                text += box->text();
        }
        return text;
    }

    // Where a character of one line of text is drawn in its box, in screen coordinates.
    static QRect characterRectIn(const QLabel *box, const QString &text, int offset)
    {
        const QFontMetrics metrics(box->font());
        const QRect contents = box->contentsRect();
        int left = contents.left();
        const int width = metrics.horizontalAdvance(text);
        if (box->alignment() & Qt::AlignHCenter)
            left += (contents.width() - width) / 2;
        else if (box->alignment() & Qt::AlignRight)
            left += contents.width() - width;
        left += metrics.horizontalAdvance(text.left(offset));
        const QRect place(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                          metrics.height());
        return {box->mapToGlobal(place.topLeft()), place.size()};
    }
};

QAccessibleInterface *CreateInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("platform::PictureBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (widget->property(ReadoutNameProperty).isValid() ||
        widget->property(ReadoutPartProperty).isValid()) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new ReadoutAccessible(label);
    }
    if (widget->property(WindowKindProperty).isValid())
        return new WindowAccessible(widget);
    return nullptr;
}

void InstallFactory()
{
    QAccessible::installFactory(CreateInterface);
}

} // namespace

// Before any window exists, so that no control is described to a screen reader by
// Qt's defaults first.
Q_COREAPP_STARTUP_FUNCTION(InstallFactory)

void SetWindowKind(QWidget *window, WindowKind kind)
{
    window->setProperty(WindowKindProperty, static_cast<int>(kind));
}

void MakeReadout(QLabel *label, const QString &name)
{
    label->setProperty(ReadoutNameProperty, name);
}

void MakeJoinedReadout(const QList<QLabel *> &boxes, const QString &name)
{
    if (boxes.isEmpty())
        return;
    Boxes joined;
    for (QLabel *box : boxes) {
        joined.append(box);
        box->setProperty(ReadoutPartProperty, box != boxes.first());
    }
    boxes.first()->setProperty(JoinedBoxesProperty, QVariant::fromValue(joined));
    MakeReadout(boxes.first(), name);
}

} // namespace platform
