// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class QTimer;

namespace platform {

class ClipboardBackEnd;

// What one read of the clipboard came to.
struct ClipboardRead {
    enum class Outcome {
        Text,     // the text, short enough to be a colour
        NoText,   // an empty clipboard, one without text, or an owner that refused
        TooLong,  // more than a colour text can be; read no further than needed to tell
        NoAnswer, // the owner did not finish within the deadline
    };
    Outcome outcome = Outcome::NoText;
    QString text;
};

// Reads the clipboard's plain text without ever waiting for the program that holds it:
// the window goes on answering keys while a read is under way, and the owner has one
// deadline for the whole of it. Nothing the owner announces is allocated up front; no more
// than a colour text's bytes are ever read.
class ClipboardReader : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Deadline{1000};

    explicit ClipboardReader(QObject *parent = nullptr);
    ~ClipboardReader() override;

    // Starts a read, in place of one still under way: that one is given up and never
    // finishes. finished() follows, always later, never from within read().
    void read();
    bool isReading() const;

signals:
    void finished(const platform::ClipboardRead &read);

private:
    void finish(const ClipboardRead &read);

    ClipboardBackEnd *backEnd = nullptr;
    QTimer *deadline = nullptr;
};

} // namespace platform
