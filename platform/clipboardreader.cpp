// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader.h"

#include "clipboardreader_backend.h"
#include "core/colourtext.h"

#include <QByteArray>
#include <QTimer>

namespace platform {

ClipboardReader::ClipboardReader(QObject *parent)
    : QObject(parent)
    , backEnd(createClipboardBackEnd(this))
    , deadline(new QTimer(this))
{
    deadline->setSingleShot(true);
    deadline->setInterval(Deadline);
    connect(deadline, &QTimer::timeout, this, [this] {
        backEnd->cancel();
        emit finished({ClipboardRead::Outcome::NoAnswer, {}});
    });
    connect(backEnd, &ClipboardBackEnd::finished, this, &ClipboardReader::finish);
}

ClipboardReader::~ClipboardReader() = default;

void ClipboardReader::read()
{
    deadline->start();
    backEnd->start();
}

bool ClipboardReader::isReading() const
{
    return deadline->isActive();
}

void ClipboardReader::finish(const ClipboardRead &read)
{
    if (!deadline->isActive())
        return;
    deadline->stop();
    emit finished(read);
}

ClipboardRead readFromBytes(const QByteArray &bytes, TextEncoding encoding)
{
    if (std::size_t(bytes.size()) > core::ColourTextByteLimit)
        return {ClipboardRead::Outcome::TooLong, {}};
    return {ClipboardRead::Outcome::Text,
            encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes)};
}

} // namespace platform
