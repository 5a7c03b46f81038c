// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "runtime.h"

#include "accessibility.h"
#include "accesskeys.h"
#include "clipboard.h"
#include "desktop.h"
#include "fonts.h"
#include "screen.h"
#include "styleicons.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QVersionNumber>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

bool ending = false;

// Until a platform plugin is up, Qt's own answer to a missing display is a fatal
// error and a core dump. Hold its warnings back and say it in one line instead.
QtMessageHandler defaultHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;
QByteArray programName;

void startUpHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", desktop::cannotStartText(programName).constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Anything said while the platform plugin starts is held back; it is passed on once
    // the application is up, or dropped for the one line above.
    Q_UNUSED(context);
    heldBack.append({type, message});
}

// The end of the desktop session: the program's own end, unless that is under way already.
bool endForTheSession()
{
    if (ending)
        return false;
    endProgram(0);
    return true;
}

// In a Wayland session run as a native Wayland client, on every desktop (Qt itself
// would stay on XWayland under GNOME), and fall back to X11 if that fails.
void preferWaylandInWaylandSessions()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

// Qt 6.4's Wayland client can hang for good while it closes its connection: its event
// thread may stop while holding a read it prepared, and the frame thread then waits on
// it forever. A program that will not end blocks the logout. Unlike X11, nothing has to
// be handed over on Wayland when the connection closes (the compositor drops what the
// client owned either way), so once every window is gone the process ends here. Seen with
// Qt 6.4.2 (Debian 12), where e2e.wayland's repeated starts and ends show it; no upstream
// report names it, so it is kept to the 6.4 series it was seen in, and a later Qt tears
// its connection down as usual (the same test tells if that hangs).
bool waylandTeardownMayHang()
{
    return QGuiApplication::platformName() == QLatin1String("wayland") &&
           QLibraryInfo::version() < QVersionNumber(6, 5);
}

[[noreturn]] void leaveWithoutWaylandTeardown(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

int run(int &argc, char **argv, const ProgramInfo &program,
        const WindowFactory &createStartUpWindow)
{
    ending = false;
    programName = argc > 0 ? desktop::programFileName(argv[0]) : QByteArray("tintwell");
    preferWaylandInWaylandSessions();
    defaultHandler = qInstallMessageHandler(startUpHandler);
    // The program reads no command line, and Qt must not either: its own options (-reverse,
    // -style, -qwindowtitle, -platform, ...) would change the program behind its back. Only
    // the program's name goes on; the desktop's environment (QT_QPA_PLATFORM,
    // QT_SCALE_FACTOR, ...) still counts.
    char fallbackName[] = "tintwell";
    char *qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    // Before Qt's font database exists, which reads whatever fontconfig holds then.
    fonts::restrictToDrawnFaces();
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, message] : std::as_const(heldBack))
        defaultHandler(type, QMessageLogContext(), message);
    heldBack.clear();

    QApplication::setApplicationName(program.name);
    QApplication::setApplicationVersion(program.versionText);
    if (!program.desktopFileName.isEmpty())
        QGuiApplication::setDesktopFileName(program.desktopFileName);
    // The program ends only through endProgram; a hidden window must not keep it alive
    // and closing the last visible one must not end it behind the program's back.
    QApplication::setQuitOnLastWindowClosed(false);
    desktop::endWithTheSession(endForTheSession);
    ignoreHeldAltCopies();
    takeAccessKeysByPhysicalKey();
    fonts::followTheThemesFamilies();
    deferExtensionIcons();

    std::unique_ptr<QWidget> startUpWindow = createStartUpWindow();
    showWindow(startUpWindow.get());
    const int status = QApplication::exec();

    // Every window of the program goes before the application object does.
    startUpWindow.reset();
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (window && !window->parent())
            delete window.data();
    }
    fonts::finishRecording();
    if (waylandTeardownMayHang())
        leaveWithoutWaylandTeardown(status);
    return status;
}

void endProgram(int status)
{
    if (ending)
        return;
    ending = true;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        window->setEnabled(false);
        window->hide();
    }
    handOverClipboard();
    QCoreApplication::exit(status);
}

void reportRunTimeError(const QString &description)
{
    if (ending)
        return;
    fonts::prepareFor(description);
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          QStringLiteral("Run-time error:\n\n%1").arg(description));
    endProgram(1);
}

} // namespace platform
