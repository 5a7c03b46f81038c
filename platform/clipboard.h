// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;

namespace platform {

void ClearClipboard();

// One plain-text entry, nothing appended. A clipboard that cannot be taken is a
// run-time error.
void SetClipboardText(const QString &text);

// Leaves what the program copied on the clipboard once it has ended. On X11 that happens
// as the application object goes (the clipboard manager takes it over); on Windows the
// code is rendered into the clipboard here, while the program still can.
void HandOverClipboard();

// The clipboard's plain text; empty where it holds none. Reading leaves the clipboard as it was.
QString ClipboardText();

} // namespace platform
