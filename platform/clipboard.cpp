// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include "runtime.h"
#ifdef TINTWELL_X11
#include "x11.h"
#endif

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>

#include <ole2.h>
#endif

namespace platform {
namespace {

void WriteToDesktop(const QString &text)
{
#ifdef TINTWELL_X11
    x11::stampWithServerTimeNow();
#endif
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

ClipboardWriter writer = WriteToDesktop;
bool clearPending = false;

// On X11 any client may take the clipboard the moment it is ours, and clipboard managers
// do; so the clipboard being ours, or already holding the text, is what a copy that took
// looks like, not who owns it a moment later.
bool CopyTook(const QString &text)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard->ownsClipboard() || clipboard->text(QClipboard::Clipboard) == text;
}

} // namespace

void ClearClipboard()
{
    // An empty clipboard on its own is refilled at once by managers such as klipper and
    // diodon, racing the text that follows; so the clear waits for the end of the
    // notification, and a set before then does the whole job.
    if (clearPending)
        return;
    clearPending = true;
    QTimer::singleShot(0, QGuiApplication::instance(), [] {
        if (!clearPending)
            return;
        clearPending = false;
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    });
}

void SetClipboardText(const QString &text)
{
    clearPending = false;
    writer(text);
    if (!CopyTook(text))
        ReportRunTimeError(QStringLiteral("Can't open Clipboard: another program holds it."));
}

void HandOverClipboard()
{
#ifdef Q_OS_WIN
    // Qt's Windows clipboard offers the code for rendering on request and flushes it
    // (OleFlushClipboard) only when its clipboard window is destroyed, as the application
    // object goes. A session end may take the process before that, so flush it now: the
    // text then lives in the clipboard itself. Without a clipboard of ours this is a no-op.
    OleFlushClipboard();
#endif
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

ClipboardWriter replaceClipboardWriter(ClipboardWriter replacement)
{
    const ClipboardWriter previous = writer;
    writer = replacement ? replacement : WriteToDesktop;
    return previous;
}

} // namespace platform
