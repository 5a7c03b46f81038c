// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Must not compile: built with nothing but its room's include directories.
#include <QString>
