// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/readability.h"

#include <QTest>

using core::ColourValue;

namespace {

ColourValue Hex(const char *rrggbb)
{
    const unsigned value = QByteArray(rrggbb).toUInt(nullptr, 16);
    return core::PackRgb(static_cast<core::ChannelValue>((value >> 16) & 0xFF),
                         static_cast<core::ChannelValue>((value >> 8) & 0xFF),
                         static_cast<core::ChannelValue>(value & 0xFF));
}

QString Name(ColourValue colour)
{
    return QString::asprintf("%02X%02X%02X", core::RedOf(colour), core::GreenOf(colour),
                             core::BlueOf(colour));
}

} // namespace

class TestReadability : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void readableText_data();
    void readableText();
};

void TestReadability::contrastRatio_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("ratio");

    // Figures as WCAG 2 gives them, and as the layouts' own pairs measure.
    QTest::newRow("black on white") << "000000"
                                    << "FFFFFF" << 21.0;
    QTest::newRow("either way round") << "FFFFFF"
                                      << "000000" << 21.0;
    QTest::newRow("same colour") << "808080"
                                 << "808080" << 1.0;
    QTest::newRow("red on white") << "FF0000"
                                  << "FFFFFF" << 3.998;
    QTest::newRow("black on teal") << "000000"
                                   << "008080" << 4.399;
    QTest::newRow("blue readout on a dark base") << "0000C0"
                                                 << "242424" << 1.302;
}

void TestReadability::contrastRatio()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, ratio);
    const double measured =
        core::ContrastRatio(Hex(first.toLatin1().constData()), Hex(second.toLatin1().constData()));
    QVERIFY2(qAbs(measured - ratio) < 0.001, qPrintable(QString::number(measured, 'f', 4)));
}

void TestReadability::readableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("expected");

    // clang-format off
    // Pairs that read at 4.5:1 or better stay as they are.
    QTest::newRow("black on orange")               << "000000" << "FFC080" << "000000";
    QTest::newRow("light text on a dark base")     << "F0F0F0" << "242424" << "F0F0F0";
    QTest::newRow("white on teal, 4.77:1")         << "FFFFFF" << "008080" << "FFFFFF";
    QTest::newRow("green readout on white")        << "008000" << "FFFFFF" << "008000";
    // Under 4.5:1: the nearest colour that reads at 4.5:1, lighter on dark backgrounds...
    QTest::newRow("red readout on Adwaita dark")   << "FF0000" << "242424" << "FF4242";
    QTest::newRow("green readout on Adwaita dark") << "008000" << "242424" << "3C9E3C";
    QTest::newRow("blue readout on Adwaita dark")  << "0000C0" << "242424" << "8181E0";
    QTest::newRow("red readout on qt6ct darker")   << "FF0000" << "3D3D3D" << "FF8181";
    QTest::newRow("blue readout on qt6ct darker")  << "0000C0" << "3D3D3D" << "A1A1E8";
    QTest::newRow("red readout on near black")     << "FF0000" << "202020" << "FF3535";
    QTest::newRow("light window text on teal")     << "F0F0F0" << "008080" << "F9F9F9";
    // ... darker on light ones.
    QTest::newRow("white credits on orange")       << "FFFFFF" << "FFC080" << "575757";
    QTest::newRow("red readout on a light grey")   << "FF0000" << "F0F0F0" << "DD0000";
    // (The window keeps red on white all the same: that pair is the layout's own.)
    QTest::newRow("red readout on white")          << "FF0000" << "FFFFFF" << "EE0000";
    // Where only one way reads, that way: black on teal reads at 4.40:1 at best.
    QTest::newRow("dark grey on teal goes light")  << "303030" << "008080" << "F9F9F9";
    // clang-format on
}

void TestReadability::readableText()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(QString, expected);

    const ColourValue back = Hex(background.toLatin1().constData());
    const ColourValue result = core::ReadableText(Hex(text.toLatin1().constData()), back);
    QCOMPARE(Name(result), expected);
    QVERIFY(core::ContrastRatio(result, back) >= core::ReadableContrast);
}

QTEST_APPLESS_MAIN(TestReadability)
#include "test_readability.moc"
