# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
"""Prints what a screen reader finds of the running Tintwell through AT-SPI.

One line per object, depth-first: ROLE|NAME|TEXT|DESCRIPTION|STATES, where TEXT is
what the object's Text interface holds ("-" if it has none) and STATES lists
"focused" and "showing" where they hold. Run with Debian's /usr/bin/python3.
"""

import sys

import pyatspi


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return "-"
    return text.getText(0, -1).replace("\n", "\\n")


def walk(accessible, out):
    states = accessible.getState()
    shown = [name for name, state in (("focused", pyatspi.STATE_FOCUSED),
                                      ("showing", pyatspi.STATE_SHOWING))
             if states.contains(state)]
    out.append("|".join((accessible.getRoleName(), accessible.name or "", text_of(accessible),
                         accessible.description or "", ",".join(shown))))
    for child in accessible:
        if child is not None:
            walk(child, out)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    lines = []
    for application in desktop:
        if application is not None and application.name == "Tintwell":
            for window in application:
                if window is not None:
                    walk(window, lines)
    if not lines:
        sys.exit("atspi_tree.py: Tintwell is not on the accessibility bus")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
