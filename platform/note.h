// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;
class QWidget;

namespace platform {

// A short note for the user about something that did not happen (a paste the clipboard's
// owner never answered, a reply that made no sense), shown for a few seconds just below
// the window without taking the focus or changing the window itself. A screen reader
// hears it as an alert. A new note replaces the one before.
void showNote(QWidget *window, const QString &text);

// Takes the window's note away, where one is shown: once what it said is past.
void hideNote(QWidget *window);

// The note shown for a window now; empty where none is.
QString shownNote(const QWidget *window);

} // namespace platform
