// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// From here on the style's icons for the menu bar's and tool bars' extension buttons are
// read when first drawn, not when the button is made: reading them at once makes Qt load
// its image-format plugins just to show the window. Drawn, they are the style's own.
void deferExtensionIcons();

} // namespace platform
