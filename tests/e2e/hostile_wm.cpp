// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// A window manager that lies about its frames, for the end-to-end tests. It takes the
// screen's manager selection, says it supports _NET_FRAME_EXTENTS and
// _NET_REQUEST_FRAME_EXTENTS, answers each request for an estimate (and each map) with the
// extents of its mode, maps and configures windows as asked and draws no frame at all.
//
//   hostile_wm MODE READYFILE     READYFILE is written once it manages the screen
//
// Modes (left right top bottom): huge-left (100000 0 0 0), all-ones (4294967295 x4),
// huge-top (0 0 5000 0), negative-left (4294967292 4 20 4, i.e. -4), over-quarter-top
// (0 0 257 0 on a 1024 pixel high screen), sane (4 4 20 4), silent (never answers).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

using Extents = std::array<unsigned long, 4>;

const std::map<std::string, std::optional<Extents>> Modes = {
    {"huge-left", Extents{100000, 0, 0, 0}},
    {"all-ones", Extents{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"huge-top", Extents{0, 0, 5000, 0}},
    {"negative-left", Extents{0xFFFFFFFC, 4, 20, 4}},
    {"over-quarter-top", Extents{0, 0, 257, 0}},
    {"sane", Extents{4, 4, 20, 4}},
    {"silent", std::nullopt},
};

bool anotherManager = false;

int NoteRedirectRefused(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess)
        anotherManager = true;
    return 0;
}

Atom Intern(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

void SetExtents(Display *display, Window window, const std::optional<Extents> &extents)
{
    if (!extents)
        return;
    XChangeProperty(display, window, Intern(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(extents->data()), 4);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 || Modes.count(argv[1]) == 0) {
        std::fprintf(stderr, "usage: hostile_wm MODE READYFILE\n");
        return 2;
    }
    const std::optional<Extents> extents = Modes.at(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "hostile_wm: cannot open display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSetErrorHandler(NoteRedirectRefused);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (anotherManager) {
        std::fprintf(stderr, "hostile_wm: another window manager runs\n");
        return 1;
    }

    const Window check = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, Intern(display, "WM_S0"), check, CurrentTime);
    const Atom supportingCheck = Intern(display, "_NET_SUPPORTING_WM_CHECK");
    for (const Window window : {root, check})
        XChangeProperty(display, window, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&check), 1);
    const Atom request = Intern(display, "_NET_REQUEST_FRAME_EXTENTS");
    const std::array<Atom, 4> supported = {Intern(display, "_NET_SUPPORTED"), supportingCheck,
                                           Intern(display, "_NET_FRAME_EXTENTS"), request};
    XChangeProperty(display, root, supported[0], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(supported.data()),
                    static_cast<int>(supported.size()));
    XSync(display, False);
    std::ofstream(argv[2]) << "ready\n";

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case MapRequest:
            SetExtents(display, event.xmaprequest.window, extents);
            XMapWindow(display, event.xmaprequest.window);
            break;
        case ConfigureRequest: {
            const XConfigureRequestEvent &asked = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = asked.x;
            changes.y = asked.y;
            changes.width = asked.width;
            changes.height = asked.height;
            changes.border_width = asked.border_width;
            changes.sibling = asked.above;
            changes.stack_mode = asked.detail;
            XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask),
                             &changes);
            break;
        }
        case ClientMessage:
            if (event.xclient.message_type == request)
                SetExtents(display, event.xclient.window, extents);
            break;
        default:
            break;
        }
        XFlush(display);
    }
}
