// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

struct ProgramInfo {
    QString name;
    QString versionText;
    QString desktopFileName;
};

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// Starts the runtime, creates and shows the start-up window, and dispatches
// notifications until the program ends. Returns the process's exit status. Of the command
// line only the program's name is used: arguments, Qt's own options among them, change
// nothing.
int run(int &argc, char **argv, const ProgramInfo &program,
        const WindowFactory &createStartUpWindow);

// Ends the program at once: every window goes out of sight, no further notification
// is handled, and run returns status once every window is destroyed. On X11 the
// application object is then torn down, which hands a copied code to the desktop's
// clipboard manager; on Wayland the process ends without Qt's connection teardown.
void endProgram(int status = 0);

// Shows the user what failed, then ends the program with a non-zero status.
void reportRunTimeError(const QString &description);

} // namespace platform
