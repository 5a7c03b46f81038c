// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "desktop.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include <ole2.h>

namespace platform::desktop {

QByteArray programFileName(const char *startedAs)
{
    return QByteArray(startedAs).split('/').last().split('\\').last();
}

// Windows always has a display: what is missing is the program's own plugin. Qt has
// already said so in a message box.
QByteArray cannotStartText(const QByteArray &programName)
{
    return programName + ": cannot start: platforms\\qwindows.dll is missing beside the program; "
                         "unpack the whole zip again";
}

// Windows ends a session with WM_QUERYENDSESSION, then WM_ENDSESSION, which Qt passes on
// as aboutToQuit. Once that returns, the session may take the process at any moment, so
// the program ends there and then: the copied code is handed over, and with nothing else
// to keep the process leaves at once, status 0. The program's own end comes through
// aboutToQuit too, and goes on its way.
void endWithTheSession(bool (*endForTheSession)())
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [endForTheSession] {
        if (!endForTheSession())
            return;
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

// Qt's Windows clipboard offers the code for rendering on request and flushes it
// (OleFlushClipboard) only when its clipboard window is destroyed, as the application
// object goes. A session end may take the process before that, so flush it now: the text
// then lives in the clipboard itself. Without a clipboard of ours this is a no-op.
void keepCopiedText()
{
    OleFlushClipboard();
}

// Windows has both faces. Where one is missing (a trimmed system, Wine), the first
// installed of these is drawn instead; Windows lists its fonts at once.
QString standInFamily(const char *family)
{
    const QLatin1String requested(family);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(requested, Qt::CaseInsensitive))
        return requested;
    for (const char *standIn : {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Tahoma"}) {
        if (installed.contains(QLatin1String(standIn), Qt::CaseInsensitive))
            return QLatin1String(standIn);
    }
    return requested;
}

// The README lies beside the program in the zip.
const char *helpText()
{
    return "Help: README.txt";
}

} // namespace platform::desktop
