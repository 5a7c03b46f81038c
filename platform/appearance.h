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
QFont fontFor(const FontRequest &wanted);

// The runtime's own dialog font, used by windows that name none.
FontRequest defaultDialogFont();

// A colour of the layouts: a plain colour, or one of the desktop's own (a system colour),
// which is whatever the running style's palette says when it is drawn.
class LayoutColour
{
public:
    enum class System { WindowBackground, WindowText };

    constexpr LayoutColour() = default;
    constexpr LayoutColour(core::ColourValue plain) // NOLINT(google-explicit-constructor)
        : plainColour(plain)
    {
    }
    constexpr LayoutColour(System system) // NOLINT(google-explicit-constructor)
        : systemColour(system)
        , isSystemColour(true)
    {
    }

    constexpr bool isSystem() const { return isSystemColour; }
    constexpr System system() const { return systemColour; }
    constexpr core::ColourValue plain() const { return plainColour; }
    constexpr bool operator==(const LayoutColour &) const = default;

private:
    core::ColourValue plainColour = 0;
    System systemColour = System::WindowBackground;
    bool isSystemColour = false;
};

constexpr LayoutColour WindowBackground = LayoutColour::System::WindowBackground;
constexpr LayoutColour WindowText = LayoutColour::System::WindowText;

// A layout colour as drawn, system colours resolved against the palette.
QColor colourFor(LayoutColour colour, const QPalette &palette);

// Text and background colours of a control. They are re-resolved when the desktop's
// palette changes, so system colours follow a theme switch.
void setForeColour(QWidget *control, LayoutColour colour);
void setBackColour(QWidget *control, LayoutColour colour);

} // namespace platform

Q_DECLARE_METATYPE(platform::LayoutColour)
