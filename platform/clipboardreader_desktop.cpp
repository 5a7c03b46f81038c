// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"

#include <QGuiApplication>

namespace platform {

// An X11 clipboard is held by another program, asked on a connection of the reader's own.
// A Wayland one goes through Qt: the compositors hand a selection to one data device of a
// client only (weston: the oldest, Qt's), and Qt 6.4 shows no public way to its offer, so
// there Qt's own wait applies (each pause of the owner up to a second). The offscreen
// platform's clipboard is in-process.
ClipboardBackEnd *createClipboardBackEnd(QObject *parent)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return createX11ClipboardBackEnd(parent);
    return createLocalClipboardBackEnd(parent);
}

} // namespace platform
