// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;

// The faces the program draws: on desktops whose fonts come from fontconfig, only those are
// given to Qt, which then starts without listing every installed face. One file for each
// kind of font back end, chosen by the build; where there is nothing to restrict, each call
// does nothing.
namespace platform::fonts {

// Before the application object exists: the faces of the families the program draws.
void restrictToDrawnFaces();

// Once the application object and its theme are up: where the theme asks for a family the
// restriction did not foresee, every face is given back (and the next start foresees it).
void followTheThemesFamilies();

// Before text from outside the program is shown (a pasted text, a name in any script):
// where a character of it is not in every chosen face, every face is given back first.
void prepareFor(const QString &text);

// Before the program ends: the record of the chosen faces, if one is being written, is done.
void finishRecording();

// Whether only the chosen faces are there.
bool restricted();

} // namespace platform::fonts
