// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "fonts.h"

// Windows draws with its own font system: there is nothing to restrict.
namespace platform::fonts {

void restrictToDrawnFaces() {}

void followTheThemesFamilies() {}

void prepareFor(const QString &) {}

void finishRecording() {}

bool restricted()
{
    return false;
}

} // namespace platform::fonts
