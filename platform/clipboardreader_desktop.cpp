// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"

#include <QGuiApplication>

namespace platform {

// An X11 clipboard is held by another program, asked on a connection of the reader's own;
// a Wayland one through its offer, on a pipe. The offscreen platform's clipboard is
// in-process.
ClipboardBackEnd *createClipboardBackEnd(QObject *parent)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return createX11ClipboardBackEnd(parent);
    if (platform.startsWith(QLatin1String("wayland")))
        return createWaylandClipboardBackEnd(parent);
    return createLocalClipboardBackEnd(parent);
}

} // namespace platform
