// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"
#include "core/colourtext.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

// A Wayland compositor hands the selection to one data device of a client only (weston:
// Qt's own), and Qt 6.4 shows no public way to its offer, whose read waits up to a second
// for each pause of the owner on the GUI thread. wl-paste (wl-clipboard) reads it in a
// process of its own instead: the window goes on answering, the reader's deadline holds
// for the whole read, and no more than a colour text's bytes are taken from the pipe.
class WaylandClipboardBackEnd : public ClipboardBackEnd
{
public:
    WaylandClipboardBackEnd(const QString &program, QObject *parent)
        : ClipboardBackEnd(parent)
        , program(program)
    {
    }
    ~WaylandClipboardBackEnd() override { cancel(); }
    WaylandClipboardBackEnd(const WaylandClipboardBackEnd &) = delete;
    WaylandClipboardBackEnd &operator=(const WaylandClipboardBackEnd &) = delete;

    void start() override
    {
        cancel();
        bytes.clear();
        process = new QProcess(this);
        // A fixed program and fixed arguments, no shell: nothing on the clipboard reaches a
        // command line. What wl-paste says on its own is not the user's business.
        process->setProgram(program);
        process->setArguments(
            {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text")});
        process->setStandardErrorFile(QProcess::nullDevice());
        process->setStandardInputFile(QProcess::nullDevice());
        QProcess *running = process;
        connect(running, &QProcess::readyReadStandardOutput, this, [this, running] {
            if (running == process)
                take();
        });
        connect(running, &QProcess::finished, this, [this, running](int status) {
            if (running != process)
                return;
            take();
            const bool tooLong = std::size_t(bytes.size()) > core::ColourTextByteLimit;
            process = nullptr;
            running->deleteLater();
            if (tooLong)
                emit finished({ClipboardRead::Outcome::TooLong, {}});
            else if (status != 0)
                emit finished({}); // nothing copied, or no text among it
            else
                emit finished(readFromBytes(bytes, TextEncoding::Utf8));
        });
        connect(running, &QProcess::errorOccurred, this, [this, running](QProcess::ProcessError) {
            if (running != process || running->state() != QProcess::NotRunning)
                return;
            process = nullptr;
            running->deleteLater();
            emit finished({});
        });
        process->start();
    }

    void cancel() override
    {
        if (!process)
            return;
        QProcess *running = process;
        process = nullptr;
        running->disconnect(this);
        running->kill();
        running->waitForFinished(100);
        running->deleteLater();
    }

private:
    // No more than one byte past the limit, which tells a text too long to be a colour.
    void take()
    {
        const qint64 room = qint64(core::ColourTextByteLimit) + 1 - bytes.size();
        if (room > 0)
            bytes += process->read(room);
        if (std::size_t(bytes.size()) > core::ColourTextByteLimit) {
            process->closeReadChannel(QProcess::StandardOutput);
            process->kill();
        }
    }

    QString program;
    QProcess *process = nullptr;
    QByteArray bytes;
};

} // namespace

// Where wl-paste is not installed, Qt's own read stands in, with its waits.
ClipboardBackEnd *createWaylandClipboardBackEnd(QObject *parent)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wl-paste"));
    if (program.isEmpty())
        return createLocalClipboardBackEnd(parent);
    return new WaylandClipboardBackEnd(program, parent);
}

} // namespace platform
