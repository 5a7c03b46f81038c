// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace platform {

// The desktop portal's colour picking (org.freedesktop.portal.Screenshot.PickColor), the
// one way a Wayland client gets at a colour on the screen. Every call is asynchronous.
class ColourPortal : public QObject
{
    Q_OBJECT

public:
    enum class State { Unknown, Checking, Available, Unavailable };

    explicit ColourPortal(QObject *parent = nullptr);

    State state() const { return current; }
    QString unavailableReason() const { return reason; }

    // Asks for the portal's Screenshot interface version; the answer comes as stateChanged.
    void check();
    // Lets the desktop pick; picked follows, or nothing if the user gave up.
    void pick();

signals:
    void stateChanged();
    void picked(core::ColourValue colour);

private slots:
    // Connected by name: Qt's D-Bus signal connections take no member pointers.
    void onResponse(uint response, const QVariantMap &results);

private:
    void setState(State state, const QString &why = QString());
    // The portal answers a pick on a request object of its own; listened to before asking.
    void listenAt(const QString &path);
    void stopListening();

    State current = State::Unknown;
    QString reason;
    QString requestPath;
};

} // namespace platform
