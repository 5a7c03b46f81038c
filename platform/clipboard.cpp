// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include "runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>

#include <ole2.h>
#endif

namespace platform {
namespace {

// Qt reports a refused clipboard only as a warning; catch it while we set it.
bool selectionRefused = false;
QtMessageHandler previousHandler = nullptr;

void WatchForRefusal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
#ifdef Q_OS_WIN
    // Windows: another program has the clipboard open, three tries running.
    const bool refused = message.startsWith(QLatin1String("OleSetClipboard: Failed to set"));
#else
    const bool refused = message.contains(QLatin1String("Cannot set X11 selection owner"));
#endif
    if (refused) {
        selectionRefused = true;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void ClearClipboard()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void SetClipboardText(const QString &text)
{
    selectionRefused = false;
    previousHandler = qInstallMessageHandler(WatchForRefusal);
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    if (selectionRefused)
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

} // namespace platform
