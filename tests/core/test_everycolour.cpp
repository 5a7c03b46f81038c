// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/colourtext.h"
#include "shown.h"

#include <QString>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Apart from the rules' other tests: minutes where those take a moment (two cores, the
// sanitizers, Wine).
class TestEveryColour : public QObject
{
    Q_OBJECT

private slots:
    void everyColourReadsBackInEveryForm();
};

// All 16,777,216 colours, each written in every copy form and read back: the same colour,
// nothing left out, nothing mapped. Spread over the machine's cores.
void TestEveryColour::everyColourReadsBackInEveryForm()
{
    using Writer = std::string (*)(core::ColourValue);
    const Writer writers[] = {
        [](core::ColourValue c) { return core::HexColourText(c, core::HexForm::UpperCase); },
        [](core::ColourValue c) { return core::HexColourText(c, core::HexForm::LowerCase); },
        [](core::ColourValue c) { return core::HexColourText(c, core::HexForm::Bare); },
        core::RgbFunctionText,
        core::HslFunctionText,
        core::OklchFunctionText,
    };
    constexpr core::ColourValue Colours = 1u << 24;
    std::atomic<core::ColourValue> next{0};
    std::atomic<int> wrong{0};
    std::vector<std::string> firstWrong(std::size(writers));
    std::mutex firstWrongLock;
    const auto work = [&] {
        constexpr core::ColourValue Chunk = 1u << 14;
        for (core::ColourValue from = next.fetch_add(Chunk); from < Colours;
             from = next.fetch_add(Chunk)) {
            for (core::ColourValue colour = from; colour < from + Chunk; ++colour) {
                for (std::size_t form = 0; form < std::size(writers); ++form) {
                    const std::string text = writers[form](colour);
                    const core::ColourReading read = core::ReadColourText(text);
                    if (read.colour == colour && !read.droppedAlpha && !read.outsideSrgb)
                        continue;
                    ++wrong;
                    const std::lock_guard lock(firstWrongLock);
                    if (firstWrong[form].empty())
                        firstWrong[form] = text + " read as " + Shown(read.colour).toStdString() +
                                           " for " + Shown(colour).toStdString();
                }
            }
        }
    };
    std::vector<std::thread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (std::thread &thread : threads)
        thread = std::thread(work);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::string &example : firstWrong)
        QVERIFY2(example.empty(), example.c_str());
    QCOMPARE(wrong.load(), 0);
}

QTEST_APPLESS_MAIN(TestEveryColour)
#include "test_everycolour.moc"
