// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include "runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace platform {
namespace {

// Qt reports a refused X11 selection only as a warning; catch it while we set it.
bool selectionRefused = false;
QtMessageHandler previousHandler = nullptr;

void WatchForRefusal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("Cannot set X11 selection owner"))) {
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

} // namespace platform
