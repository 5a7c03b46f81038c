// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"
#include "core/colourtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace platform {
namespace {

// QClipboard, asked on the next turn of the event loop so that the answer comes the way
// every other back end's does.
class LocalClipboardBackEnd : public ClipboardBackEnd
{
public:
    using ClipboardBackEnd::ClipboardBackEnd;

    void start() override
    {
        const unsigned read = ++reads;
        QTimer::singleShot(0, this, [this, read] {
            if (read == reads)
                emit finished(current());
        });
    }

    void cancel() override { ++reads; }

private:
    static ClipboardRead current()
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (!data || !data->hasText())
            return {};
        const QString text = data->text();
        // Each UTF-16 unit takes at least a byte in UTF-8.
        if (std::size_t(text.size()) > core::ColourTextByteLimit)
            return {ClipboardRead::Outcome::TooLong, {}};
        return {ClipboardRead::Outcome::Text, text};
    }

    unsigned reads = 0;
};

} // namespace

ClipboardBackEnd *createLocalClipboardBackEnd(QObject *parent)
{
    return new LocalClipboardBackEnd(parent);
}

} // namespace platform
