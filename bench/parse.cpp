// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// How long reading a colour out of a pasted text takes: a short code, a name, and a text
// of 10 MB that must be turned down without being read.
//
//   bench_parse REPEATS    prints: code_ns name_ns huge_ns (medians)
#include "core/colourtext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double MedianNanoseconds(const std::string &text, int repeats)
{
    std::vector<double> times;
    volatile bool accepted = false;
    for (int i = 0; i < repeats; ++i) {
        const auto before = std::chrono::steady_clock::now();
        accepted = core::ParseColourText(text).has_value();
        const auto after = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::nano>(after - before).count());
    }
    (void)accepted;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 10001;
    const std::string huge = "#C80AFF" + std::string(std::size_t(10) * 1024 * 1024, ' ');
    std::printf("%.0f %.0f %.0f\n", MedianNanoseconds("  #C80AFF\n", repeats),
                MedianNanoseconds("LightGoldenrodYellow", repeats),
                MedianNanoseconds(huge, repeats));
    return 0;
}
