// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"

#include <QGuiApplication>

namespace platform {

// X11 and Wayland clipboards are held by other programs, asked on a connection of the
// reader's own; the offscreen platform's is in-process.
ClipboardBackEnd *CreateClipboardBackEnd(QObject *parent)
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName == QLatin1String("xcb"))
        return CreateX11ClipboardBackEnd(parent);
    if (platformName.startsWith(QLatin1String("wayland")))
        return CreateWaylandClipboardBackEnd(parent);
    return CreateLocalClipboardBackEnd(parent);
}

} // namespace platform
