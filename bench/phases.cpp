// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Start-up phases, seen from inside a program that bench_startup starts with this library
// preloaded: when main() is entered, when QApplication's constructor begins and ends, when
// the first window is asked to be mapped (xcb_map_window) and when the first image goes to
// the X server (the first paint's flush). Written as milliseconds after the fork
// (BENCH_STARTED_MS, CLOCK_MONOTONIC, set by bench_startup) to the file BENCH_PHASES:
//   main qapplication_begin qapplication_end map_request first_paint
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

class QApplication;

namespace {

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double mainEntered = 0, applicationBegun = 0, applicationDone = 0, mapAsked = 0;
bool written = false;

void FirstPaint()
{
    if (written)
        return;
    written = true;
    const double painted = Now();
    const char *started = std::getenv("BENCH_STARTED_MS");
    const char *file = std::getenv("BENCH_PHASES");
    if (!started || !file)
        return;
    const double fork = std::atof(started);
    if (FILE *out = std::fopen(file, "w")) {
        std::fprintf(out, "%.2f %.2f %.2f %.2f %.2f\n", mainEntered - fork, applicationBegun - fork,
                     applicationDone - fork, mapAsked - fork, painted - fork);
        std::fclose(out);
    }
}

using Main = int (*)(int, char **, char **);
Main realMain = nullptr;

int TimedMain(int argc, char **argv, char **environment)
{
    mainEntered = Now();
    return realMain(argc, argv, environment);
}

// The real function: after this library, or in the library Qt's platform plugin loaded
// privately with itself (libxcb, libxcb-shm), which RTLD_NEXT does not search.
template <typename Function> Function Next(const char *name, const char *library = nullptr)
{
    void *found = dlsym(RTLD_NEXT, name);
    if (!found && library) {
        if (void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD))
            found = dlsym(handle, name);
    }
    return reinterpret_cast<Function>(found);
}

} // namespace

extern "C" {

// NOLINTNEXTLINE(bugprone-reserved-identifier)
int __libc_start_main(Main main, int argc, char **argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void *stackEnd)
{
    using Start = int (*)(Main, int, char **, void (*)(), void (*)(), void (*)(), void *);
    realMain = main;
    return Next<Start>("__libc_start_main")(TimedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

// QApplication::QApplication(int &, char **, int)
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
void _ZN12QApplicationC1ERiPPci(QApplication *self, int &argc, char **argv, int flags)
{
    using Constructor = void (*)(QApplication *, int &, char **, int);
    static const auto real = Next<Constructor>("_ZN12QApplicationC1ERiPPci");
    applicationBegun = Now();
    real(self, argc, argv, flags);
    applicationDone = Now();
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t *connection, xcb_window_t window)
{
    using Map = xcb_void_cookie_t (*)(xcb_connection_t *, xcb_window_t);
    static const auto real = Next<Map>("xcb_map_window", "libxcb.so.1");
    if (mapAsked == 0)
        mapAsked = Now();
    return real(connection, window);
}

// Declared by xcb/shm.h, which only the shm development package has.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset)
{
    using Put = xcb_void_cookie_t (*)(xcb_connection_t *, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                      uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, int16_t,
                                      int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    static const auto real = Next<Put>("xcb_shm_put_image", "libxcb-shm.so.0");
    FirstPaint();
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t *data)
{
    using Put = xcb_void_cookie_t (*)(xcb_connection_t *, uint8_t, xcb_drawable_t, xcb_gcontext_t,
                                      uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                                      uint32_t, const uint8_t *);
    static const auto real = Next<Put>("xcb_put_image", "libxcb.so.1");
    FirstPaint();
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
                data);
}
}
