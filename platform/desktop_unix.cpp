// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "desktop.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::desktop {
namespace {

// The handler may only write a byte; the event loop reads it at the other end.
int signalWriteEnd = -1;
int signalReadEnd = -1;

void onEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalWriteEnd, &byte, 1);
}

} // namespace

QByteArray programFileName(const char *startedAs)
{
    return QByteArray(startedAs).split('/').last();
}

QByteArray cannotStartText(const QByteArray &programName)
{
    return programName + ": cannot open a display (neither X11 nor Wayland is reachable); start "
                         "it from a desktop session or set DISPLAY or WAYLAND_DISPLAY";
}

// A logout or shutdown ends the program with a signal. Killed by it, the program would
// take the copied code with it; instead the signal becomes an ordinary, immediate end.
void endWithTheSession(bool (*endForTheSession)())
{
    if (signalWriteEnd < 0) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        signalWriteEnd = ends[0];
        signalReadEnd = ends[1];
    }
    auto *notifier = new QSocketNotifier(signalReadEnd, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [endForTheSession] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalReadEnd, &byte, 1);
        endForTheSession();
    });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// On X11 the clipboard manager takes the copy over as the application object goes; on
// Wayland the compositor keeps nothing of a client that has gone, whatever it does.
void keepCopiedText() {}

// Neither face ships on Linux. Liberation Sans is metric-compatible with Arial, and MS
// Sans Serif's bold UI face is close enough in width that every caption still fits the
// box it was laid out for. The stand-in is named outright: asking fontconfig what an
// absent family stands for is the single most expensive step of start-up.
QString standInFamily(const char *family)
{
    const QLatin1String requested(family);
    if (requested == QLatin1String("MS Sans Serif") || requested == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    return requested;
}

const char *helpText()
{
    return "Help: man tintwell";
}

} // namespace platform::desktop
