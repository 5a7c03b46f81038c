// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/colourcode.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPalette;
class QWidget;

namespace platform {

struct FontRequest {
    const char *family;
    double points;
    bool bold;
};

// The font of this name, or the installed face that stands in for it, sized in
// points on the twips scale so text keeps its place in the layout at any scale.
QFont FontFor(const FontRequest &wanted);

// The runtime's own dialog font, used by windows that name none.
FontRequest DefaultDialogFont();

// A colour value in the runtime's encoding, system colours resolved against the
// running style's palette.
QColor ColourFor(core::ColourValue colour, const QPalette &palette);

// Text and background colours of a control. They are re-resolved when the desktop's
// palette changes, so system colours follow a theme switch.
void SetForeColour(QWidget *control, core::ColourValue colour);
void SetBackColour(QWidget *control, core::ColourValue colour);

} // namespace platform
