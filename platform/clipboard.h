// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;

namespace platform {

void ClearClipboard();

// One plain-text entry, nothing appended. A clipboard that cannot be taken is a
// run-time error.
void SetClipboardText(const QString &text);

} // namespace platform
