// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include "desktop.h"
#include "runtime.h"
#include "x11.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

namespace platform {
namespace {

// A copy took where the clipboard is ours now (a refused one is not: Windows drops it), or
// where it holds the text already (Qt's own in-process clipboard). On X11 any client may
// take the clipboard the moment it is ours, and clipboard managers do: who owns it a
// moment later says nothing about the copy.
bool writeToDesktop(const QString &text)
{
    x11::stampWithServerTimeNow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    x11::noteClipboardCopy();
    return clipboard->ownsClipboard() || clipboard->text(QClipboard::Clipboard) == text;
}

ClipboardWriter writer = writeToDesktop;
// A manager reads a copy within milliseconds; this is for one slowed down by a busy machine
// (two cores shared with a busy loop, the sanitizer build: 2 s was not enough for klipper).
// The wait ends as soon as the managers have read.
constexpr int ManagersReadMilliseconds = 5000;
bool clearPending = false;

} // namespace

void clearClipboard()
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

void setClipboardText(const QString &text)
{
    clearPending = false;
    if (!writer(text))
        reportRunTimeError(QStringLiteral("Can't open Clipboard: another program holds it."));
}

void handOverClipboard()
{
    x11::letClipboardManagersRead(ManagersReadMilliseconds);
    desktop::keepCopiedText();
}

ClipboardWriter replaceClipboardWriter(ClipboardWriter replacement)
{
    const ClipboardWriter previous = writer;
    writer = replacement ? replacement : writeToDesktop;
    return previous;
}

} // namespace platform
