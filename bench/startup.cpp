// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Start-up time and memory, measured from outside: time from fork to the first top-level
// window being mapped (seen as MapNotify on the root window), then the resident set once
// the window has been shown for a moment. Programs are run in turn, RUNS times each.
//
//   bench_startup RUNS PROGRAM...    prints: program run milliseconds rss_kib [phases]
//
// BENCH_PRELOAD: a library preloaded into each program (libbench_phases.so, whose phases,
// in milliseconds after the fork, end each line). BENCH_EMPTY: folders, separated by ':',
// emptied before each start (font caches, for starts that find none).
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long ResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Milliseconds until a top-level window is mapped, or -1 after 20 s.
double WaitForMap(Display *display, double started)
{
    const int fd = ConnectionNumber(display);
    while (Now() - started < 20000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return Now() - started;
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 50);
    }
    return -1;
}

void EmptyFolders(const char *folders)
{
    std::stringstream list(folders ? folders : "");
    std::string folder;
    while (std::getline(list, folder, ':')) {
        if (folder.empty())
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder, ignored);
    }
}

const std::string &PhasesFile()
{
    static const std::string file = "/tmp/bench_phases." + std::to_string(getpid());
    return file;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup RUNS PROGRAM...\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_startup: no display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const int runs = std::atoi(argv[1]);
    for (int run = 1; run <= runs; ++run) {
        for (int program = 2; program < argc; ++program) {
            XSync(display, True); // forget anything from the previous run
            EmptyFolders(std::getenv("BENCH_EMPTY"));
            const char *preload = std::getenv("BENCH_PRELOAD");
            const std::string &phasesFile = PhasesFile();
            std::remove(phasesFile.c_str());
            const double started = Now();
            const pid_t pid = fork();
            if (pid == 0) {
                if (preload) {
                    setenv("LD_PRELOAD", preload, 1);
                    setenv("BENCH_PHASES", phasesFile.c_str(), 1);
                    setenv("BENCH_STARTED_MS", std::to_string(started).c_str(), 1);
                }
                execl(argv[program], argv[program], static_cast<char *>(nullptr));
                _exit(127);
            }
            const double mapped = WaitForMap(display, started);
            usleep(300 * 1000); // first paint and whatever start-up work trails the map
            const long rss = ResidentKib(pid);
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            std::string phases;
            if (preload) {
                std::ifstream in(PhasesFile());
                std::getline(in, phases);
                std::remove(PhasesFile().c_str());
            }
            std::printf("%s %d %.2f %ld %s\n", argv[program], run, mapped, rss, phases.c_str());
            std::fflush(stdout);
        }
    }
    XCloseDisplay(display);
    return 0;
}
