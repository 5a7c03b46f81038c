// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#ifndef TINTWELL_PLATFORM_XCBREPLY_H
#define TINTWELL_PLATFORM_XCBREPLY_H

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// What the X11 back ends share: Qt's own X connection, and xcb's replies, which are the
// caller's to free.
namespace platform::xcb {

// Qt's connection, or null where Qt runs on another platform (offscreen, Wayland).
inline xcb_connection_t *qtConnection()
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPointer<Reply> owned(Reply *reply)
{
    return {reply, &std::free};
}

} // namespace platform::xcb

#endif
