// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#ifndef TINTWELL_TESTS_X11SELECTION_H
#define TINTWELL_TESTS_X11SELECTION_H

#include <X11/Xlib.h>

// The selection owner's answer to a request: the property holds the data, or None when
// the owner refuses.
inline void NotifyRequestor(Display *display, const XSelectionRequestEvent &request, Atom property)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

#endif
