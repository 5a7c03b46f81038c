// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QString>

#include <optional>

class QDBusMessage;

namespace platform {

// What the desktop portal sends is another program's word: each message is checked for
// exactly the types it must have before anything in it is read, and refused otherwise.

// The answer to a pick, from the Response signal of its request object.
struct PickAnswer {
    enum class Outcome { Picked, GaveUp, CannotPick, Unusable };
    Outcome outcome = Outcome::Unusable;
    core::ColourValue colour = 0; // when picked
};
PickAnswer ReadPickResponse(const QDBusMessage &response);

// The request object's path from the reply to PickColor.
std::optional<QString> ReadRequestHandle(const QDBusMessage &reply);

// The Screenshot interface's version from the reply to Properties.Get.
std::optional<uint> ReadInterfaceVersion(const QDBusMessage &reply);

} // namespace platform
