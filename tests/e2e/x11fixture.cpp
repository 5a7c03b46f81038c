// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// A small X client for the end-to-end tests: it does what a desktop would do to the
// program and reads back what the program did, from outside its process.
//
//   x11fixture clipboard-manager READYFILE   keep the clipboard when its owner exits
//   x11fixture late-reader MS READYFILE      a clipboard manager without SAVE_TARGETS, slow:
//                                             MS after each new owner it reads the clipboard,
//                                             and puts back what it read when the owner goes
//   x11fixture close WINDOW                   ask a window to close (WM_DELETE_WINDOW)
//   x11fixture pixel WINDOW X Y               print the colour at X,Y of a window as RRGGBB
//   x11fixture mixed-blocks WINDOW X Y W H    count 2x2 pixel blocks that are not one colour
//   x11fixture steal-clipboard COUNT TEXT     take the clipboard back after each of COUNT copies
//   x11fixture cursor                         print the pointer's cursor: size, hot spot, a hash
//   x11fixture owner SELECTION                print the selection's owner window (0x0: none)
//   x11fixture frame WINDOW                   print X Y WIDTH HEIGHT of what holds the window on
//                                             the root: the window manager's frame, or itself
//   x11fixture pattern                        fill every screen's root with colours that differ
//                                             from pixel to pixel (see PatternColour)
//   x11fixture hold-grab pointer|keyboard READYFILE
//                                             hold an active grab, as another program's menu does
//   x11fixture grabs                          print "pointer free|held keyboard free|held"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include "x11selection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

Display *Open()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11fixture: cannot open display\n");
        std::exit(2);
    }
    return display;
}

Atom Intern(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

Window NewWindow(Display *display)
{
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    return window;
}

// A server timestamp, taken from a property change on our own window.
Time ServerTime(Display *display, Window window)
{
    const Atom stamp = Intern(display, "_X11FIXTURE_TIME");
    XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// Answers a request for the clipboard text we hold.
void ServeText(Display *display, const XSelectionRequestEvent &request, const std::string &text)
{
    const Atom targets = Intern(display, "TARGETS");
    const Atom utf8 = Intern(display, "UTF8_STRING");
    const Atom property = request.property != None ? request.property : request.target;
    if (request.target == targets) {
        const Atom offered[] = {targets, utf8, XA_STRING};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offered), 3);
        NotifyRequestor(display, request, property);
    } else if (request.target == utf8 || request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text.data()),
                        static_cast<int>(text.size()));
        NotifyRequestor(display, request, property);
    } else {
        NotifyRequestor(display, request, None);
    }
}

std::string ReadTextProperty(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        text.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return text;
}

// The freedesktop clipboard manager, reduced to what a test needs: on SAVE_TARGETS it
// fetches the text, takes the clipboard over and serves that text from then on.
int ClipboardManager(const char *readyFile)
{
    Display *display = Open();
    const Window window = NewWindow(display);
    const Atom manager = Intern(display, "CLIPBOARD_MANAGER");
    const Atom clipboard = Intern(display, "CLIPBOARD");
    const Atom saveTargets = Intern(display, "SAVE_TARGETS");
    const Atom utf8 = Intern(display, "UTF8_STRING");
    const Atom saved = Intern(display, "_X11FIXTURE_SAVED");

    XSetSelectionOwner(display, manager, window, ServerTime(display, window));
    if (XGetSelectionOwner(display, manager) != window) {
        std::fprintf(stderr, "x11fixture: another clipboard manager runs\n");
        return 2;
    }
    std::ofstream(readyFile) << "ready\n";

    std::string held;
    bool pending = false;
    XSelectionRequestEvent saveRequest{};
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent &request = event.xselectionrequest;
            if (request.selection == manager && request.target == saveTargets) {
                saveRequest = request;
                pending = true;
                XConvertSelection(display, clipboard, utf8, saved, window, request.time);
            } else if (request.selection == clipboard) {
                ServeText(display, request, held);
            } else {
                NotifyRequestor(display, request, None);
            }
        } else if (event.type == SelectionNotify && pending) {
            pending = false;
            if (event.xselection.property != None) {
                held = ReadTextProperty(display, window, saved);
                XSetSelectionOwner(display, clipboard, window, ServerTime(display, window));
            }
            NotifyRequestor(display, saveRequest,
                            event.xselection.property != None ? saveRequest.property : None);
        }
    }
}

// What managers such as diodon do, slowed down as on a busy desktop: each new clipboard is
// read a while after it was made, and an abandoned one is refilled with the last text read.
int LateReader(const char *delayText, const char *readyFile)
{
    Display *display = Open();
    const Window window = NewWindow(display);
    const Atom clipboard = Intern(display, "CLIPBOARD");
    const Atom utf8 = Intern(display, "UTF8_STRING");
    const Atom read = Intern(display, "_X11FIXTURE_READ");
    int fixesEvent = 0;
    int fixesError = 0;
    if (!XFixesQueryExtension(display, &fixesEvent, &fixesError)) {
        std::fprintf(stderr, "x11fixture: no XFIXES\n");
        return 2;
    }
    XFixesSelectSelectionInput(display, window, clipboard,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask);
    const auto delay = std::chrono::milliseconds(std::atoi(delayText));
    std::ofstream(readyFile) << "ready\n";

    std::string held;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == fixesEvent + XFixesSelectionNotify) {
            const auto &change = reinterpret_cast<const XFixesSelectionNotifyEvent &>(event);
            if (change.owner == window)
                continue;
            if (change.owner == None) {
                if (!held.empty())
                    XSetSelectionOwner(display, clipboard, window, ServerTime(display, window));
                continue;
            }
            std::this_thread::sleep_for(delay);
            XConvertSelection(display, clipboard, utf8, read, window, change.selection_timestamp);
        } else if (event.type == SelectionNotify && event.xselection.property != None) {
            held = ReadTextProperty(display, window, read);
        } else if (event.type == SelectionRequest) {
            ServeText(display, event.xselectionrequest, held);
        }
    }
}

int Close(const char *windowText)
{
    Display *display = Open();
    const Window window = std::strtoul(windowText, nullptr, 0);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = Intern(display, "WM_PROTOCOLS");
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(Intern(display, "WM_DELETE_WINDOW"));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int Pixel(const char *windowText, const char *xText, const char *yText)
{
    Display *display = Open();
    const Window window = std::strtoul(windowText, nullptr, 0);
    XImage *image =
        XGetImage(display, window, std::atoi(xText), std::atoi(yText), 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11fixture: cannot read the window\n");
        return 2;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    std::printf("%02X%02X%02X\n", static_cast<unsigned>((pixel & image->red_mask) >> 16),
                static_cast<unsigned>((pixel & image->green_mask) >> 8),
                static_cast<unsigned>(pixel & image->blue_mask));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

// Text drawn at the screen's resolution has edges finer than 2x2 blocks; a picture
// enlarged from half the size would have none.
int MixedBlocks(char **argv)
{
    Display *display = Open();
    const Window window = std::strtoul(argv[0], nullptr, 0);
    const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]) & ~1, height = std::atoi(argv[4]) & ~1;
    XImage *image = XGetImage(display, window, left, top, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11fixture: cannot read the window\n");
        return 2;
    }
    int mixed = 0;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const unsigned long corner = XGetPixel(image, x, y);
            if (XGetPixel(image, x + 1, y) != corner || XGetPixel(image, x, y + 1) != corner ||
                XGetPixel(image, x + 1, y + 1) != corner)
                ++mixed;
        }
    }
    std::printf("%d\n", mixed);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

// Another program that grabs the clipboard right after each time someone else takes it.
int StealClipboard(const char *countText, const char *text)
{
    Display *display = Open();
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "x11fixture: no XFIXES\n");
        return 2;
    }
    const Window window = NewWindow(display);
    const Atom clipboard = Intern(display, "CLIPBOARD");
    XFixesSelectSelectionInput(display, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
    const std::string held = text;
    int left = std::atoi(countText);
    std::printf("ready\n");
    std::fflush(stdout);
    // After COUNT takes it keeps what it took, serving it until it is killed.
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == eventBase + XFixesSelectionNotify && left > 0) {
            const auto &change = reinterpret_cast<XFixesSelectionNotifyEvent &>(event);
            if (change.owner != window && change.owner != None) {
                XSetSelectionOwner(display, clipboard, window, ServerTime(display, window));
                --left;
                std::printf("took %d\n", left);
                std::fflush(stdout);
            }
        } else if (event.type == SelectionRequest) {
            ServeText(display, event.xselectionrequest, held);
        }
    }
}

// What the pointer looks like right now, as one word that changes with the cursor's image.
int CursorImage()
{
    Display *display = Open();
    XFixesCursorImage *cursor = XFixesGetCursorImage(display);
    if (!cursor) {
        std::fprintf(stderr, "x11fixture: no cursor image\n");
        return 2;
    }
    unsigned long hash = 5381;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        hash = hash * 33 + (cursor->pixels[i] & 0xFFFFFFFFul);
    std::printf("%dx%d+%d+%d-%08lx\n", cursor->width, cursor->height, cursor->xhot, cursor->yhot,
                hash & 0xFFFFFFFFul);
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}

int Owner(const char *selection)
{
    Display *display = Open();
    std::printf("0x%lx\n", XGetSelectionOwner(display, Intern(display, selection)));
    XCloseDisplay(display);
    return 0;
}

int Frame(const char *windowText)
{
    Display *display = Open();
    Window window = std::strtoul(windowText, nullptr, 0);
    for (;;) {
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
            std::fprintf(stderr, "x11fixture: no such window\n");
            return 2;
        }
        if (children)
            XFree(children);
        if (parent == root)
            break;
        window = parent;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const int border = attributes.border_width;
    std::printf("%d %d %d %d\n", attributes.x, attributes.y, attributes.width + 2 * border,
                attributes.height + 2 * border);
    XCloseDisplay(display);
    return 0;
}

// Unique for every pixel of screens up to 4096 x 2048 and two screens: red the low byte of
// x, green that of y, blue the high bits of x and y and the screen's number.
unsigned long PatternColour(int screen, int x, int y)
{
    const unsigned long blue = ((x >> 8) & 0xF) | (((y >> 8) & 0x7) << 4) | ((screen & 1) << 7);
    return (static_cast<unsigned long>(x & 0xFF) << 16) |
           (static_cast<unsigned long>(y & 0xFF) << 8) | blue;
}

int Pattern()
{
    Display *display = Open();
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        const Window root = RootWindow(display, screen);
        const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
        if (DefaultDepth(display, screen) != 24) {
            std::fprintf(stderr, "x11fixture: the pattern needs a screen of depth 24\n");
            return 2;
        }
        const Pixmap pixmap = XCreatePixmap(display, root, width, height, 24);
        XImage *image = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0,
                                     nullptr, width, height, 32, 0);
        image->data = static_cast<char *>(
            std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                XPutPixel(image, x, y, PatternColour(screen, x, y));
        }
        const GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
        XFreeGC(display, gc);
        XDestroyImage(image);
        XSetWindowBackgroundPixmap(display, root, pixmap);
        XClearWindow(display, root);
        XFreePixmap(display, pixmap);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int HoldGrab(const std::string &what, const char *readyFile)
{
    Display *display = Open();
    const Window root = DefaultRootWindow(display);
    const int status =
        what == "pointer"
            ? XGrabPointer(display, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                           GrabModeAsync, None, None, CurrentTime)
            : XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status != GrabSuccess) {
        std::fprintf(stderr, "x11fixture: cannot grab the %s\n", what.c_str());
        return 2;
    }
    XSync(display, False);
    std::ofstream(readyFile) << "ready\n";
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

int Grabs()
{
    Display *display = Open();
    const Window root = DefaultRootWindow(display);
    const bool pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync,
                                      GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    if (pointer)
        XUngrabPointer(display, CurrentTime);
    const bool keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync,
                                        CurrentTime) == GrabSuccess;
    if (keyboard)
        XUngrabKeyboard(display, CurrentTime);
    std::printf("pointer %s keyboard %s\n", pointer ? "free" : "held", keyboard ? "free" : "held");
    XCloseDisplay(display);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "clipboard-manager" && argc == 3)
        return ClipboardManager(argv[2]);
    if (command == "late-reader" && argc == 4)
        return LateReader(argv[2], argv[3]);
    if (command == "close" && argc == 3)
        return Close(argv[2]);
    if (command == "pixel" && argc == 5)
        return Pixel(argv[2], argv[3], argv[4]);
    if (command == "mixed-blocks" && argc == 7)
        return MixedBlocks(argv + 2);
    if (command == "steal-clipboard" && argc == 4)
        return StealClipboard(argv[2], argv[3]);
    if (command == "cursor" && argc == 2)
        return CursorImage();
    if (command == "owner" && argc == 3)
        return Owner(argv[2]);
    if (command == "frame" && argc == 3)
        return Frame(argv[2]);
    if (command == "pattern" && argc == 2)
        return Pattern();
    if (command == "hold-grab" && argc == 4)
        return HoldGrab(argv[2], argv[3]);
    if (command == "grabs" && argc == 2)
        return Grabs();
    std::fprintf(stderr,
                 "usage: x11fixture clipboard-manager FILE | close WINDOW | pixel WINDOW X Y | "
                 "mixed-blocks WINDOW X Y W H | steal-clipboard COUNT TEXT | cursor | "
                 "owner SELECTION | frame WINDOW | pattern | hold-grab pointer|keyboard FILE | "
                 "grabs\n");
    return 2;
}
