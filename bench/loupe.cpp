// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// The cost of one loupe update, as a pointer motion during a pick makes it: the pixels
// round the pointer read off the screen, the window moved and repainted, in CPU time of
// the GUI thread.
//
//   bench_loupe REPEATS    prints: update_us (median)
#include "platform/loupe.h"
#include "platform/devicescreen.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double CpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 2000;
    platform::Loupe loupe(nullptr);
    const QRect screen = platform::devicescreen::MonitorBounds({0, QPoint(0, 0)});
    std::vector<double> updates;
    for (int i = 0; i < repeats; ++i) {
        // A pointer moving one device pixel at a time across the screen.
        const QPoint at(100 + i % (screen.width() - 200), screen.height() / 2);
        const double before = CpuMicroseconds();
        loupe.showAround({0, at});
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        updates.push_back(CpuMicroseconds() - before);
    }
    std::sort(updates.begin(), updates.end());
    std::printf("%.1f\n", updates[updates.size() / 2]);
    return 0;
}
