// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "clipboardreader.h"

#include <QObject>

class QByteArray;

// The clipboard as one desktop reads it, behind ClipboardReader. One file per desktop; the
// build picks which are there, and createClipboardBackEnd which one runs.
namespace platform {

class ClipboardBackEnd : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reading, giving up any read under way without a word about it. finished()
    // comes later, never from within start().
    virtual void start() = 0;
    // Gives up the read under way; it never finishes.
    virtual void cancel() = 0;

signals:
    void finished(const platform::ClipboardRead &read);
};

// The back end for the desktop the program runs on.
ClipboardBackEnd *createClipboardBackEnd(QObject *parent);
// Through QClipboard: in-process on Windows and the offscreen platform.
ClipboardBackEnd *createLocalClipboardBackEnd(QObject *parent);
// On an X connection of its own. Where that cannot be made, every read finds no text.
ClipboardBackEnd *createX11ClipboardBackEnd(QObject *parent);
// Asks the Wayland selection's offer on a pipe of its own; through Qt for its own copy.
ClipboardBackEnd *createWaylandClipboardBackEnd(QObject *parent);

// What the owner sent, as a read: too long past core::ColourTextByteLimit.
enum class TextEncoding { Utf8, Latin1 };
ClipboardRead readFromBytes(const QByteArray &bytes, TextEncoding encoding);

} // namespace platform
