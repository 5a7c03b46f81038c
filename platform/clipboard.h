// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;

namespace platform {

// Empties the clipboard. A setClipboardText in the same notification makes the two one
// step: the clipboard goes from what it held straight to the new text.
void clearClipboard();

// One plain-text entry, nothing appended, in place of whatever the clipboard held. A copy
// that did not take (the clipboard is neither ours nor holds the text) is a run-time
// error; another program taking the clipboard right after it is not.
void setClipboardText(const QString &text);

// Leaves what the program copied on the clipboard once it has ended. On X11 that happens
// as the application object goes (the clipboard manager takes it over); on Windows the
// code is rendered into the clipboard here, while the program still can.
void handOverClipboard();

// What hands a text to the desktop's clipboard, and tells whether the desktop took it. A
// test puts in one that is refused, the way a clipboard held by another program would
// refuse; returns the one it replaces.
using ClipboardWriter = bool (*)(const QString &text);
ClipboardWriter replaceClipboardWriter(ClipboardWriter writer);

} // namespace platform
