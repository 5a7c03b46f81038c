// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "note.h"

#include "accessibility.h"
#include "fonts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

// Each note as it is shown, for where no window title shows it (a Wayland popup).
Q_LOGGING_CATEGORY(lcNote, "tintwell.note", QtWarningMsg)

namespace platform {
namespace {

constexpr int ShownMilliseconds = 5000;
const QString NoteName = QStringLiteral("note");

QLabel *noteOf(const QWidget *window)
{
    return window ? window->findChild<QLabel *>(NoteName, Qt::FindDirectChildrenOnly) : nullptr;
}

QLabel *createNote(QWidget *window)
{
    // A tooltip-like window: it never takes the focus, and the window manager leaves it
    // where it is put.
    auto *note = new QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint);
    note->setObjectName(NoteName);
    setWindowKind(note, WindowKind::Note);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setAutoFillBackground(true);
    note->setFrameShape(QFrame::Box);
    note->setMargin(4);
    note->setWordWrap(true);
    auto *timer = new QTimer(note);
    timer->setObjectName(QStringLiteral("noteTimer"));
    timer->setSingleShot(true);
    timer->setInterval(ShownMilliseconds);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    return note;
}

void placeBelow(QLabel *note, const QWidget *window)
{
    note->setMaximumWidth(window->frameGeometry().width());
    note->adjustSize();
    const QRect frame = window->frameGeometry();
    QPoint at(frame.center().x() - note->width() / 2, frame.bottom() + 1);
    // Kept on the window's screen: where the window reaches its bottom, the note goes over it.
    if (const QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(qBound(area.left(), at.x(), area.right() + 1 - note->width()));
        at.setY(qMin(at.y(), area.bottom() + 1 - note->height()));
    }
    note->move(at);
}

} // namespace

void showNote(QWidget *window, const QString &text)
{
    if (!window)
        return;
    // A note may show what another program sent, in any script.
    fonts::prepareFor(text);
    QLabel *note = noteOf(window);
    if (!note)
        note = createNote(window);
    note->setText(text);
    note->setWindowTitle(text);
    note->setAccessibleName(text);
    placeBelow(note, window);
    note->show();
    note->findChild<QTimer *>(QStringLiteral("noteTimer"))->start();
    announceNote(note);
    qCDebug(lcNote).noquote() << "note:" << text;
}

void hideNote(QWidget *window)
{
    if (QLabel *note = noteOf(window))
        note->hide();
}

QString shownNote(const QWidget *window)
{
    const QLabel *note = noteOf(window);
    return note && note->isVisible() ? note->text() : QString();
}

} // namespace platform
