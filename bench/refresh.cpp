// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// The cost of one slider notification, the full refresh with its repaint, and of a drag
// of the thumb across all 256 positions, in CPU time of the GUI thread, on the real window.
//
//   bench_refresh REPEATS    prints: notification_us drag_ms (medians)
#include "platform/controls.h"
#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QTest>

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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Processes what the notification left behind: the repaint, and its trip to the server.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 2000;
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *red = window.findChild<platform::HorizontalSlider *>("hsbRed");
    Settle();

    std::vector<double> notifications;
    for (int i = 0; i < repeats; ++i) {
        const double before = CpuMicroseconds();
        red->setValue(i % 2 ? 200 : 55); // one change notification, all nine readouts rewritten
        Settle();
        notifications.push_back(CpuMicroseconds() - before);
    }

    std::vector<double> drags;
    for (int i = 0; i < std::max(5, repeats / 100); ++i) {
        red->setValue(0);
        Settle();
        const double before = CpuMicroseconds();
        red->setSliderDown(true);
        for (int position = 0; position <= 255; ++position) {
            red->setSliderPosition(position); // a scroll notification, as while dragging
            Settle();
        }
        red->setSliderDown(false); // the drag ends: the change notification
        Settle();
        drags.push_back((CpuMicroseconds() - before) / 1e3);
    }
    std::printf("%.1f %.2f\n", Median(notifications), Median(drags));
    return 0;
}
