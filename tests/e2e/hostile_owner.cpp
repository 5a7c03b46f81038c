// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// A clipboard owner for the end-to-end tests that answers badly or not at all. It takes the
// clipboard, prints "ready", then prints "request TARGET" for each request and answers as
// its mode says; it ends when another client takes the clipboard.
//
//   hostile_owner silent          never answers
//   hostile_owner targets-only    answers TARGETS, never the text
//   hostile_owner incr-stall      starts an incremental transfer and never sends a piece
//   hostile_owner incr-huge       announces 1 GB incrementally, sends "#C80AFF", then ends it
//                                 (prints "transfer ended" once the end has been taken)
//   hostile_owner dies            starts an incremental transfer, then exits
//   hostile_owner text HEX        answers as it should, with the bytes given in hex
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "x11selection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Display *display = nullptr;
Window window = None;

Atom Intern(const char *name)
{
    return XInternAtom(display, name, False);
}

// A requestor that gave up destroys its window; writing to it is no failure of ours.
int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

std::string FromHex(const char *hex)
{
    std::string bytes;
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes += static_cast<char>(std::strtoul(std::string(hex + i, 2).c_str(), nullptr, 16));
    return bytes;
}

void Put(const XSelectionRequestEvent &request, Atom type, int format, const void *data, int count)
{
    XChangeProperty(display, request.requestor, request.property, type, format, PropModeReplace,
                    static_cast<const unsigned char *>(data), count);
}

void AnswerTargets(const XSelectionRequestEvent &request)
{
    const Atom offered[] = {Intern("TARGETS"), Intern("UTF8_STRING"), XA_STRING};
    Put(request, XA_ATOM, 32, offered, 3);
    NotifyRequestor(display, request, request.property);
}

// Waits for the requestor to delete the property: it asks for the next piece that way.
bool WaitForDeletion(const XSelectionRequestEvent &request)
{
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            std::exit(0);
        if (event.type == PropertyNotify && event.xproperty.window == request.requestor &&
            event.xproperty.atom == request.property && event.xproperty.state == PropertyDelete)
            return true;
        if (event.type == DestroyNotify && event.xdestroywindow.window == request.requestor)
            return false;
    }
}

void StartIncremental(const XSelectionRequestEvent &request, long announced)
{
    XSelectInput(display, request.requestor, PropertyChangeMask | StructureNotifyMask);
    Put(request, Intern("INCR"), 32, &announced, 1);
    NotifyRequestor(display, request, request.property);
}

void Answer(const std::string &mode, const std::string &text, const XSelectionRequestEvent &request)
{
    const bool targets = request.target == Intern("TARGETS");
    if (mode == "silent" || request.property == None)
        return;
    if (mode == "text" || (mode == "targets-only" && targets)) {
        if (targets) {
            AnswerTargets(request);
        } else if (request.target == Intern("UTF8_STRING") || request.target == XA_STRING) {
            Put(request, request.target, 8, text.data(), static_cast<int>(text.size()));
            NotifyRequestor(display, request, request.property);
        } else {
            NotifyRequestor(display, request, None);
        }
        return;
    }
    if (mode == "targets-only")
        return;
    if (targets) {
        AnswerTargets(request);
        return;
    }
    if (mode == "incr-stall") {
        StartIncremental(request, 64);
    } else if (mode == "dies") {
        StartIncremental(request, 7);
        WaitForDeletion(request);
        std::printf("dying\n");
        std::fflush(stdout);
        std::_Exit(0);
    } else if (mode == "incr-huge") {
        StartIncremental(request, 1L << 30);
        const std::string piece = "#C80AFF";
        if (!WaitForDeletion(request))
            return;
        Put(request, Intern("UTF8_STRING"), 8, piece.data(), static_cast<int>(piece.size()));
        XFlush(display);
        if (!WaitForDeletion(request))
            return;
        Put(request, Intern("UTF8_STRING"), 8, "", 0);
        XFlush(display);
        if (WaitForDeletion(request))
            std::printf("transfer ended\n");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "silent" && mode != "targets-only" && mode != "incr-stall" && mode != "incr-huge" &&
        mode != "dies" && !(mode == "text" && argc > 2)) {
        std::fprintf(stderr, "usage: hostile_owner silent|targets-only|incr-stall|incr-huge|"
                             "dies|text HEX\n");
        return 2;
    }
    const std::string text = mode == "text" ? FromHex(argv[2]) : std::string();
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "hostile_owner: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = Intern("CLIPBOARD");
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "hostile_owner: could not take the clipboard\n");
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 0;
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        char *target = XGetAtomName(display, request.target);
        std::printf("request %s\n", target ? target : "?");
        std::fflush(stdout);
        XFree(target);
        Answer(mode, text, request);
    }
}
