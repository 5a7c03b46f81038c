// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/colourcode.h"

#include <QTest>

using core::ChannelRole;

// Qt Test drives the table; the rules under test include nothing from Qt.
class TestColourCode : public QObject
{
    Q_OBJECT

private slots:
    void readoutChain_data();
    void readoutChain();
    void codeAndPackedColour_data();
    void codeAndPackedColour();
    void hexTextFromReadoutText_data();
    void hexTextFromReadoutText();
    void emptyPiecesGiveAnEmptyCode();
};

void TestColourCode::readoutChain_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("redPiece");
    QTest::addColumn<QString>("otherPiece");

    // clang-format off
    QTest::newRow("0")                  << 0   << "0"   << "0"  << "#00" << "00";
    QTest::newRow("5")                  << 5   << "5"   << "5"  << "#05" << "05";
    QTest::newRow("15, last padded")    << 15  << "15"  << "F"  << "#0F" << "0F";
    QTest::newRow("16, first unpadded") << 16  << "16"  << "10" << "#10" << "10";
    QTest::newRow("171, upper case")    << 171 << "171" << "AB" << "#AB" << "AB";
    QTest::newRow("200")                << 200 << "200" << "C8" << "#C8" << "C8";
    QTest::newRow("255")                << 255 << "255" << "FF" << "#FF" << "FF";
    // clang-format on
}

void TestColourCode::readoutChain()
{
    QFETCH(int, value);
    QFETCH(QString, decimal);
    QFETCH(QString, hex);
    QFETCH(QString, redPiece);
    QFETCH(QString, otherPiece);

    const std::string decimalText = core::DecimalText(static_cast<core::ChannelValue>(value));
    QCOMPARE(QString::fromStdString(decimalText), decimal);
    const std::string hexText = core::HexText(decimalText);
    QCOMPARE(QString::fromStdString(hexText), hex);
    QCOMPARE(QString::fromStdString(core::CodePiece(ChannelRole::Red, decimalText, hexText)),
             redPiece);
    QCOMPARE(QString::fromStdString(core::CodePiece(ChannelRole::Green, decimalText, hexText)),
             otherPiece);
    QCOMPARE(QString::fromStdString(core::CodePiece(ChannelRole::Blue, decimalText, hexText)),
             otherPiece);
}

void TestColourCode::codeAndPackedColour_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("code");
    QTest::addColumn<uint>("packed");

    QTest::newRow("black") << 0 << 0 << 0 << "#000000" << 0u;
    QTest::newRow("white") << 255 << 255 << 255 << "#FFFFFF" << 0x00FFFFFFu;
    QTest::newRow("mixed") << 200 << 10 << 255 << "#C80AFF" << 0x00FF0AC8u;
    QTest::newRow("pads only low channels") << 5 << 255 << 16 << "#05FF10" << 0x0010FF05u;
    QTest::newRow("teal, byte order") << 0 << 128 << 128 << "#008080" << 0x00808000u;
}

void TestColourCode::codeAndPackedColour()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, code);
    QFETCH(uint, packed);

    auto piece = [](ChannelRole role, int value) {
        const std::string decimal = core::DecimalText(static_cast<core::ChannelValue>(value));
        return core::CodePiece(role, decimal, core::HexText(decimal));
    };
    const std::string joined =
        core::CodeText(piece(ChannelRole::Red, red), piece(ChannelRole::Green, green),
                       piece(ChannelRole::Blue, blue));
    QCOMPARE(QString::fromStdString(joined), code);
    QCOMPARE(core::PackRgb(static_cast<core::ChannelValue>(red),
                           static_cast<core::ChannelValue>(green),
                           static_cast<core::ChannelValue>(blue)),
             packed);
}

void TestColourCode::hexTextFromReadoutText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("padded");

    // The chain reads back label text, so the leading number is what counts.
    // clang-format off
    QTest::newRow("leading space")     << " 12"  << "C"  << true;
    QTest::newRow("trailing junk")     << "16px" << "10" << false;
    QTest::newRow("fraction below 16") << "15.9" << "10" << true;
    QTest::newRow("empty")             << ""     << "0"  << true;
    // clang-format on
}

void TestColourCode::hexTextFromReadoutText()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QFETCH(bool, padded);

    const std::string decimal = text.toStdString();
    QCOMPARE(QString::fromStdString(core::HexText(decimal)), hex);
    const std::string piece = core::CodePiece(ChannelRole::Green, decimal, core::HexText(decimal));
    QCOMPARE(QString::fromStdString(piece).size() == hex.size() + 1, padded);
}

// Before the first refresh the code boxes are empty, and so is the code read from them.
void TestColourCode::emptyPiecesGiveAnEmptyCode()
{
    QVERIFY(core::CodeText("", "", "").empty());
}

QTEST_APPLESS_MAIN(TestColourCode)
#include "test_colourcode.moc"
