// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// What differs between the two kinds of desktop the program runs on, Windows and the
// Unix desktops (X11, Wayland): one file for each, chosen by the build.
namespace platform::desktop {

// The program's file name, without its folder, from how it was started.
QByteArray programFileName(const char *startedAs);

// The one line said where the program cannot start for want of a display.
QByteArray cannotStartText(const QByteArray &programName);

// From here on the end of the desktop session ends the program through endForTheSession,
// which ends it as endProgram does, status 0, and tells whether it was the session's end
// that did (false where the program was ending already).
void endWithTheSession(bool (*endForTheSession)());

// Renders what the program copied into the desktop's clipboard itself, where the desktop
// would lose it with the process; a no-op where the desktop keeps it anyway.
void keepCopiedText();

// The installed face drawn for a family the layout asks for.
QString standInFamily(const char *family);

// Where the user finds help.
const char *helpText();

} // namespace platform::desktop
