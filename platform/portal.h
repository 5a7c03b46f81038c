// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QObject>
#include <QString>

class QDBusMessage;
class QDBusServiceWatcher;

namespace platform {

// The desktop portal's colour picking (org.freedesktop.portal.Screenshot.PickColor), the
// one way a Wayland client gets at a colour on the screen. Every call is asynchronous, and
// whatever the portal does wrong ends at most the pick it spoiled.
class ColourPortal : public QObject
{
    Q_OBJECT

public:
    enum class State { Unknown, Checking, Available, Unavailable };

    explicit ColourPortal(QObject *parent = nullptr);
    ~ColourPortal() override;

    State state() const { return current; }
    QString unavailableReason() const { return reason; }

    // Asks for the portal's Screenshot interface version; the answer comes as stateChanged.
    void check();
    // Lets the desktop pick; picked follows, or nothing if the user gave up. A pick still
    // open is closed first, so that asking again always asks.
    void pick();

signals:
    void stateChanged();
    void picked(core::ColourValue colour);
    // A pick that came to nothing through the portal's fault, in words for the user.
    void failed(const QString &why);

private slots:
    // Connected by name: Qt's D-Bus signal connections take no member pointers. Takes the
    // whole message, so that a Response of any types reaches it to be checked.
    void onResponse(const QDBusMessage &response);

private:
    void setState(State state, const QString &why = QString());
    void askVersion();
    void watchPortal();
    void onPortalOwnerChanged(const QString &newOwner);
    // The portal answers a pick on a request object of its own; listened to before asking.
    void listenAt(const QString &path);
    void stopListening();
    // Ends the open pick without its answer, closing its request object where it still is.
    void abandonPick();

    State current = State::Unknown;
    QString reason;
    QString requestPath;
    // The portal's unique bus name that holds the open request, once it has replied.
    QString requestOwner;
    // Counts checks and picks, so that the reply to one given up on is known as such.
    quint64 checkNumber = 0;
    quint64 pickNumber = 0;
    QDBusServiceWatcher *watcher = nullptr;
};

} // namespace platform
