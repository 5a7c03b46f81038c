// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "portal.h"

// Built where no desktop portal runs (Windows): the screen is read there itself, so no
// picker asks for this one; where one did, it would hear that there is none.
namespace platform {

ColourPortal::ColourPortal(QObject *parent)
    : QObject(parent)
{
}

ColourPortal::~ColourPortal() = default;

void ColourPortal::setState(State state, const QString &why)
{
    current = state;
    reason = why;
    emit stateChanged();
}

void ColourPortal::check()
{
    setState(State::Unavailable, tr("Not available: this desktop has no desktop portal."));
}

void ColourPortal::pick() {}

void ColourPortal::onResponse(const QDBusMessage &) {}

} // namespace platform
