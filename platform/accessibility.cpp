// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

constexpr auto WindowKindProperty = "tintwellWindowKind";
constexpr auto ReadoutNameProperty = "tintwellReadoutName";
constexpr auto JoinedBoxesProperty = "tintwellJoinedBoxes";
constexpr auto JoinedSeparatorProperty = "tintwellJoinedSeparator";
constexpr auto ReadoutPieceProperty = "tintwellReadoutPiece";

using Boxes = QList<QPointer<QLabel>>;

bool isKind(const QWidget *window, WindowKind kind)
{
    const QVariant value = window->property(WindowKindProperty);
    return value.isValid() && value.toInt() == static_cast<int>(kind);
}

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
        return isKind(widget(), WindowKind::Dialog) ? QAccessible::Dialog : QAccessible::Window;
    }
};

// Every label of the program's layouts. A plain one is what Qt makes of it: its text is
// its name. A readout has a fixed name that says what it is and its shown text as its
// value, with the place of every character so that a screen reader's review finds it on
// screen. Labels are described this way from the start, whenever a screen reader first
// asks, so what they are may be told after they are made.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && isReadout() && !isPiece())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            if (isPiece())
                return {};
            if (const QVariant name = widget()->property(ReadoutNameProperty); name.isValid())
                return name.toString();
            return spokenLines();
        case QAccessible::Value:
            return isReadout() && !isPiece() ? shown() : QString();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        const auto *label = qobject_cast<const QLabel *>(widget());
        if ((match & QAccessible::Labelled) && label->buddy()) {
            relations.append(
                {QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
        }
        return relations;
    }

    QString text(int startOffset, int endOffset) const override
    {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    QRect characterRect(int offset) const override
    {
        const qsizetype separator = this->separator().size();
        for (const QLabel *box : boxes()) {
            const QString text = box ? box->text() : QString();
            if (offset < text.size())
                return characterRectIn(box, text, offset);
            offset -= static_cast<int>(text.size() + separator);
            if (offset < 0)
                return {};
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
    bool isPiece() const { return widget()->property(ReadoutPieceProperty).toBool(); }
    bool isReadout() const
    {
        return widget()->property(ReadoutNameProperty).isValid() ||
               widget()->property(JoinedBoxesProperty).isValid();
    }

    Boxes boxes() const
    {
        const QVariant joined = widget()->property(JoinedBoxesProperty);
        if (joined.isValid())
            return joined.value<Boxes>();
        return {qobject_cast<QLabel *>(widget())};
    }

    QString separator() const { return widget()->property(JoinedSeparatorProperty).toString(); }

    QStringList lines() const
    {
        QStringList lines;
        for (const QLabel *box : boxes())
            lines.append(box ? box->text() : QString());
        return lines;
    }

    QString shown() const { return lines().join(separator()); }

    // Lines of text read out one after the other, as sentences.
    QString spokenLines() const
    {
        QStringList spoken;
        for (const QString &line : lines()) {
            if (!line.trimmed().isEmpty())
                spoken.append(line.trimmed());
        }
        return spoken.join(QStringLiteral(". "));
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

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("platform::PictureBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (isKind(widget, WindowKind::Note))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Only the labels of the program's own windows: a message box's icon stays Qt's graphic.
    if (className == QLatin1String("QLabel") &&
        widget->window()->property(WindowKindProperty).isValid())
        return new LabelAccessible(qobject_cast<QLabel *>(widget));
    if (widget->property(WindowKindProperty).isValid())
        return new WindowAccessible(widget);
    return nullptr;
}

// Qt asks the factory installed last first: installed after Qt's own, which comes with
// the application object, this one is asked before it.
void installFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(createInterface);
}

} // namespace

void setWindowKind(QWidget *window, WindowKind kind)
{
    installFactory();
    window->setProperty(WindowKindProperty, static_cast<int>(kind));
}

void announceNote(QWidget *note)
{
    // A showing notification is what Orca reads out; the alert is for Windows' readers.
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(note, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void makeReadout(QLabel *label, const QString &name)
{
    installFactory();
    label->setProperty(ReadoutNameProperty, name);
}

namespace {

void Join(const QList<QLabel *> &boxes, const QString &separator)
{
    installFactory();
    Boxes joined;
    for (QLabel *box : boxes) {
        joined.append(box);
        box->setProperty(ReadoutPieceProperty, box != boxes.first());
    }
    boxes.first()->setProperty(JoinedBoxesProperty, QVariant::fromValue(joined));
    boxes.first()->setProperty(JoinedSeparatorProperty, separator);
}

} // namespace

void makeJoinedReadout(const QList<QLabel *> &boxes, const QString &name)
{
    Join(boxes, QString());
    makeReadout(boxes.first(), name);
}

void makeJoinedText(const QList<QLabel *> &lines)
{
    Join(lines, QStringLiteral("\n"));
}

namespace {

class HeldAltCopies : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Keys from the keyboard come as spontaneous events; the held copies are posted
        // to the window the key first went to.
        if (event->spontaneous() || !watched->isWindowType())
            return false;
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Alt || key == Qt::Key_Meta;
    }
};

} // namespace

void ignoreHeldAltCopies()
{
    qApp->installEventFilter(new HeldAltCopies(qApp));
}

} // namespace platform
