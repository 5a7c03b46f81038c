// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// How the window answers while a paste waits on a clipboard owner that never answers. This
// program holds the clipboard and stays silent; for each run it presses Ctrl+V, and once the
// request has come, a slider key: it times the key until the sample shows it, and the paste
// until its note is mapped. Each run waits for the note before to go.
//
//   bench_paste RUNS PROGRAM    prints: key milliseconds, give-up milliseconds (medians)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

Display *display = nullptr;

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The next event, or false after the milliseconds given.
bool NextEvent(XEvent &event, double milliseconds)
{
    const double until = Now() + milliseconds;
    while (!XPending(display)) {
        if (Now() >= until)
            return false;
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 5);
    }
    XNextEvent(display, &event);
    return true;
}

void Key(KeySym symbol, KeySym modifier = NoSymbol)
{
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), False, 0);
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, 0);
    XFlush(display);
}

unsigned long Pixel(Window window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_paste RUNS PROGRAM\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Window owner = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), owner, CurrentTime);

    const pid_t child = fork();
    if (child == 0) {
        execl(argv[2], argv[2], static_cast<char *>(nullptr));
        _exit(127);
    }
    Window window = None;
    XEvent event;
    while (window == None && NextEvent(event, 20000)) {
        if (event.type == MapNotify && !event.xmap.override_redirect)
            window = event.xmap.window;
    }
    if (window == None) {
        kill(child, SIGKILL);
        return 1;
    }
    usleep(500000);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // The green slider takes the keys; the sample is at (5287, 967) twips below the menu bar.
    Key(XK_Tab);
    Key(XK_Tab);
    Key(XK_Tab);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const int x = 5287 / 15;
    const int y = 967 / 15 + attributes.height - 317;
    usleep(300000);

    std::vector<double> keyTimes;
    std::vector<double> giveUpTimes;
    for (int run = 0; run < runs; ++run) {
        const unsigned long before = Pixel(window, x, y);
        const double pressed = Now();
        Key(XK_v, XK_Control_L);
        bool asked = false;
        while (!asked && NextEvent(event, 5000))
            asked = event.type == SelectionRequest;
        Key(XK_Right);
        const double keyed = Now();
        while (Pixel(window, x, y) == before && Now() - keyed < 5000)
            usleep(200);
        keyTimes.push_back(Now() - keyed);
        bool noted = false;
        while (!noted && NextEvent(event, 5000))
            noted = event.type == MapNotify && event.xmap.override_redirect;
        giveUpTimes.push_back(Now() - pressed);
        // The note goes after 5 s; the next one must be mapped anew.
        bool gone = false;
        while (!gone && NextEvent(event, 8000))
            gone = event.type == UnmapNotify;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %.0f\n", Median(keyTimes), Median(giveUpTimes));
    return 0;
}
