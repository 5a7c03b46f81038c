// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

// What screen readers are told about the program's windows and controls, beyond what
// Qt tells them of its own.
namespace platform {

// What a top-level window is to a screen reader: an application's main window, a
// dialog whose texts are read out when it opens, or a note that is read out as it shows.
enum class WindowKind { Main, Dialog, Note };

void setWindowKind(QWidget *window, WindowKind kind);

// Tells screen readers that a note has just been shown. Qt tells them nothing of a
// tooltip-like window appearing, so without this a note is never read out.
void announceNote(QWidget *note);

// A label that shows a value: screen readers get name as what it is and the label's
// text as its value.
void makeReadout(QLabel *label, const QString &name);

// Boxes drawn side by side whose texts read as one (the HTML code): screen readers get
// one readout, on the first box, holding all their texts in order; the other boxes are
// drawn pieces of it and say nothing of their own.
void makeJoinedReadout(const QList<QLabel *> &boxes, const QString &name);

// Labels, one line each, that read as one text (the About window's credits): screen readers
// find one label, on the first, with every line in order, and hear the lines as sentences.
// A dialog's short lines would be skipped as suspected captions of controls otherwise.
void makeJoinedText(const QList<QLabel *> &lines);

// Where a screen reader listens to the keyboard, Qt holds every key until it has answered
// and then hands the copy on, however late. A late copy of Alt on its own would open the
// menu bar for keys long gone: after Alt+A, the menu bar of the main window would wait on
// "Exit" behind the About window, and Enter there would end the program. From here on,
// such copies are dropped; the menu bar has already seen the key itself, when it was
// pressed.
void ignoreHeldAltCopies();

} // namespace platform
