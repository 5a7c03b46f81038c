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

// A copy took where the clipboard is ours now (a refused one is not: Windows drops it), or
// where it holds the text already (Qt's own in-process clipboard). On X11 any client may
// take the clipboard the moment it is ours, and clipboard managers do: who owns it a
// moment later says nothing about the copy.
bool WriteToDesktop(const QString &text)
{
#ifdef TINTWELL_X11
    x11::stampWithServerTimeNow();
#endif
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->ownsClipboard() || clipboard->text(QClipboard::Clipboard) == text;
}

ClipboardWriter writer = WriteToDesktop;
bool clearPending = false;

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
    if (!writer(text))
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
