// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"

namespace platform {

// Windows' clipboard is read in the program's own process, without waiting for its owner.
ClipboardBackEnd *createClipboardBackEnd(QObject *parent)
{
    return createLocalClipboardBackEnd(parent);
}

} // namespace platform
