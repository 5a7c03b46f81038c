// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "accesskeys.h"

// Built where Qt does not read the keyboard through xkb (Windows), which matches access
// keys by physical key itself.
namespace platform {

void takeAccessKeysByPhysicalKey() {}

} // namespace platform
