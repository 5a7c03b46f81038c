// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Qt matches an access key (Alt and a letter) by the letter the keyboard layout gives,
// so with only a layout without Latin letters, such as Russian, Alt+P would do nothing.
// From here on, where a key with Alt gives a letter that is not Latin and no shortcut
// took it, the letter of the same physical key on a US keyboard is tried against the
// active window's access keys, as on Windows. The same goes for the shortcuts with Ctrl
// (Ctrl+C, Ctrl+V): Qt finds their letter only where the keymap has a Latin layout too.
// Only where Qt reads the keyboard through xkb (X11 and Wayland).
void takeAccessKeysByPhysicalKey();

} // namespace platform
