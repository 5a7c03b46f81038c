// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace platform {

// The whole screen, not its work area, in twips.
double screenWidth();
double screenHeight();

// A window's outer size, frame and menu bar included as far as they are known yet.
double outerWidth(QWidget *window);
double outerHeight(QWidget *window);

// Left and top in twips; fractions are kept until the final pixel.
void moveWindow(QWidget *window, double left, double top);

// Shows a window without blocking, or brings it forward when it is shown already. A new
// window whose frame the window manager is being asked about is shown once it has
// answered or the wait for it is over, centred on what it said.
void showWindow(QWidget *window);

// Left, then top, each half of what the screen has over the window; a window larger
// than the screen hangs over each edge by half the difference.
void CentreOnScreen(QWidget *window);

} // namespace platform
