// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/contrast.h"
#include "core/readability.h"

#include <QTest>

using core::ColourValue;
using core::TextSize;
using core::WcagLevel;

namespace {

ColourValue Hex(const QString &rrggbb)
{
    const unsigned value = rrggbb.toUInt(nullptr, 16);
    return core::PackRgb(static_cast<core::ChannelValue>((value >> 16) & 0xFF),
                         static_cast<core::ChannelValue>((value >> 8) & 0xFF),
                         static_cast<core::ChannelValue>(value & 0xFF));
}

} // namespace

Q_DECLARE_METATYPE(WcagLevel)
Q_DECLARE_METATYPE(TextSize)

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void ratioText_data();
    void ratioText();
    void passes_data();
    void passes();
    void lightnessContrast_data();
    void lightnessContrast();
};

void TestContrast::ratioText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("shown");

    // clang-format off
    QTest::newRow("black on white")                << "000000" << "FFFFFF" << "21.00:1";
    QTest::newRow("white on black")                << "FFFFFF" << "000000" << "21.00:1";
    QTest::newRow("the same colour")               << "C80AFF" << "C80AFF" << "1.00:1";
    // The lightest grey that passes AA on white, and the next one up.
    QTest::newRow("767676 on white, 4.542")        << "767676" << "FFFFFF" << "4.54:1";
    QTest::newRow("777777 on white, 4.478")        << "777777" << "FFFFFF" << "4.47:1";
    // Cut, not rounded: 2.998 would round up to the 3.00 that large text needs.
    QTest::newRow("595959 on black, 2.998")        << "595959" << "000000" << "2.99:1";
    QTest::newRow("595959 on white, 7.005")        << "595959" << "FFFFFF" << "7.00:1";
    QTest::newRow("red on white, 3.998")           << "FF0000" << "FFFFFF" << "3.99:1";
    QTest::newRow("teal on white, 4.773")          << "008080" << "FFFFFF" << "4.77:1";
    // clang-format on
}

void TestContrast::ratioText()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(QString, shown);
    QCOMPARE(
        QString::fromStdString(core::RatioText(core::ContrastRatio(Hex(text), Hex(background)))),
        shown);
}

void TestContrast::passes_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<WcagLevel>("level");
    QTest::addColumn<TextSize>("size");
    QTest::addColumn<bool>("passes");

    const auto row = [](const char *name, double ratio, WcagLevel level, TextSize size,
                        bool passes) { QTest::newRow(name) << ratio << level << size << passes; };
    constexpr WcagLevel AA = WcagLevel::AA;
    constexpr WcagLevel AAA = WcagLevel::AAA;
    constexpr TextSize Normal = TextSize::Normal;
    constexpr TextSize Large = TextSize::Large;
    // At each threshold and just under it.
    row("AA normal at 4.5", 4.5, AA, Normal, true);
    row("AA normal at 4.4999", 4.4999, AA, Normal, false);
    row("AA large at 3", 3.0, AA, Large, true);
    row("AA large at 2.998", 2.998, AA, Large, false);
    row("AAA normal at 7", 7.0, AAA, Normal, true);
    row("AAA normal at 6.999", 6.999, AAA, Normal, false);
    row("AAA large at 4.5", 4.5, AAA, Large, true);
    row("AAA large at 4.49", 4.49, AAA, Large, false);
    // A figure a floating-point hair under its hundredth is that hundredth.
    row("AA normal at 4.5 less an artefact", 4.5 - 1e-13, AA, Normal, true);
    row("AAA normal at 21", 21.0, AAA, Normal, true);
    row("AA large at 1", 1.0, AA, Large, false);
}

void TestContrast::passes()
{
    QFETCH(double, ratio);
    QFETCH(WcagLevel, level);
    QFETCH(TextSize, size);
    QFETCH(bool, passes);
    QCOMPARE(core::Passes(ratio, level, size), passes);
    // What passes is what the figure shown says.
    const double shown =
        QString::fromStdString(core::RatioText(ratio)).section(':', 0, 0).toDouble();
    QCOMPARE(shown >= core::RequiredRatio(level, size), passes);
}

void TestContrast::lightnessContrast_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("lightnessContrast");
    QTest::addColumn<QString>("shown");

    // clang-format off
    // The figures APCA's authors publish as checks on an implementation.
    QTest::newRow("888 on fff")  << "888888" << "FFFFFF" << 63.056  << "63.1";
    QTest::newRow("fff on 888")  << "FFFFFF" << "888888" << -68.541 << "-68.5";
    QTest::newRow("000 on aaa")  << "000000" << "AAAAAA" << 58.146  << "58.1";
    QTest::newRow("aaa on 000")  << "AAAAAA" << "000000" << -56.241 << "-56.2";
    QTest::newRow("def on 123")  << "DDEEFF" << "112233" << -93.068 << "-93.1";
    QTest::newRow("123 on def")  << "112233" << "DDEEFF" << 91.668  << "91.7";
    QTest::newRow("black on white") << "000000" << "FFFFFF" << 106.041 << "106.0";
    QTest::newRow("white on black") << "FFFFFF" << "000000" << -107.885 << "-107.9";
    // Under the low clip, and under the noise gate: no contrast at all.
    QTest::newRow("123 on 234")  << "112233" << "223344" << 0.0 << "0.0";
    QTest::newRow("the same colour") << "C80AFF" << "C80AFF" << 0.0 << "0.0";
    // clang-format on
}

void TestContrast::lightnessContrast()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(double, lightnessContrast);
    QFETCH(QString, shown);
    const double measured = core::LightnessContrast(Hex(text), Hex(background));
    QVERIFY2(qAbs(measured - lightnessContrast) < 0.001,
             qPrintable(QString::number(measured, 'f', 4)));
    QCOMPARE(QString::fromStdString(core::LightnessContrastText(measured)), shown);
}

QTEST_APPLESS_MAIN(TestContrast)
#include "test_contrast.moc"
