// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/runtime.h"
#include "tintwell_version.h"
#include "ui/main/mainwindow.h"

int main(int argc, char *argv[])
{
    const platform::ProgramInfo program{QStringLiteral("Tintwell"),
                                        QStringLiteral(TINTWELL_VERSION_TEXT),
                                        QStringLiteral(TINTWELL_APP_ID)};
    return platform::run(argc, argv, program, [] { return std::make_unique<MainWindow>(); });
}
