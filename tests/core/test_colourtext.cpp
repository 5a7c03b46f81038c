// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/colourtext.h"

#include <QColor>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

#ifdef __unix__
#include <sys/mman.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(std::string)

namespace {

// "#RRGGBB" for a colour, "rejected" for none: one column reads both ways.
QString Shown(const std::optional<core::ColourValue> &colour)
{
    if (!colour)
        return QStringLiteral("rejected");
    return QStringLiteral("#%1%2%3")
        .arg(core::RedOf(*colour), 2, 16, QLatin1Char('0'))
        .arg(core::GreenOf(*colour), 2, 16, QLatin1Char('0'))
        .arg(core::BlueOf(*colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

core::ColourValue Channels(int red, int green, int blue)
{
    return core::PackRgb(static_cast<core::ChannelValue>(red),
                         static_cast<core::ChannelValue>(green),
                         static_cast<core::ChannelValue>(blue));
}

} // namespace

// Qt Test drives the tables; the rules under test include nothing from Qt.
class TestColourText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void wideWhiteSpaceAndTerminator_data();
    void wideWhiteSpaceAndTerminator();
    void hugeTextIsTurnedDownUnread();
    void namedColoursAreCssLevel4();
    void rgbFunction_data();
    void rgbFunction();
    void hslFunction_data();
    void hslFunction();
};

void TestColourText::parse_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("colour");

    const std::string padded = "#C80AFF" + std::string(core::ColourTextLimit - 7, ' ');
    // clang-format off
    QTest::newRow("#RRGGBB") << std::string("#C80AFF") << "#C80AFF";
    QTest::newRow("#rrggbb") << std::string("#c80aff") << "#C80AFF";
    QTest::newRow("#RrGgBb mixed case") << std::string("#c80AfF") << "#C80AFF";
    QTest::newRow("RRGGBB") << std::string("C80AFF") << "#C80AFF";
    QTest::newRow("rrggbb") << std::string("c80aff") << "#C80AFF";
    QTest::newRow("RRGGBB, all digits") << std::string("123456") << "#123456";
    QTest::newRow("#RGB") << std::string("#F0A") << "#FF00AA";
    QTest::newRow("#rgb") << std::string("#f0a") << "#FF00AA";
    QTest::newRow("#000 and #FFF ends") << std::string("#fff") << "#FFFFFF";
    QTest::newRow("white space around #RRGGBB") << std::string(" \t#05FF10\r\n") << "#05FF10";
    QTest::newRow("line end after RRGGBB") << std::string("05ff10\n") << "#05FF10";
    QTest::newRow("rgb(r, g, b)") << std::string("rgb(200, 10, 255)") << "#C80AFF";
    QTest::newRow("rgb(r,g,b)") << std::string("rgb(200,10,255)") << "#C80AFF";
    QTest::newRow("RGB(r, g, b) upper case") << std::string("RGB(5, 10, 15)") << "#050A0F";
    QTest::newRow("rgb( r , g , b )") << std::string("rgb( 5 , 10 , 15 )") << "#050A0F";
    QTest::newRow("rgb(r g b)") << std::string("rgb(5 10 15)") << "#050A0F";
    QTest::newRow("rgb(  r\tg  b  )") << std::string("rgb(  5\t10  15  )") << "#050A0F";
    QTest::newRow("rgb(0, 0, 0)") << std::string("rgb(0, 0, 0)") << "#000000";
    QTest::newRow("rgb(255, 255, 255)") << std::string("rgb(255, 255, 255)") << "#FFFFFF";
    QTest::newRow("rgb() leading zeros") << std::string("rgb(007, 010, 0255)") << "#070AFF";
    QTest::newRow("white space around rgb()") << std::string("\n  rgb(5, 10, 15)  \n") << "#050A0F";
    QTest::newRow("name") << std::string("rebeccapurple") << "#663399";
    QTest::newRow("Name mixed case") << std::string("RebeccaPurple") << "#663399";
    QTest::newRow("NAME upper case") << std::string("REBECCAPURPLE") << "#663399";
    QTest::newRow("longest name, white space") << std::string(" lightgoldenrodyellow\n") << "#FAFAD2";
    QTest::newRow("grey") << std::string("grey") << "#808080";
    QTest::newRow("gray") << std::string("Gray") << "#808080";
    QTest::newRow("a name that is also hex letters") << std::string("tan") << "#D2B48C";
    QTest::newRow("at the length limit") << padded << "#C80AFF";

    QTest::newRow("empty") << std::string("") << "rejected";
    QTest::newRow("white space only") << std::string(" \t\r\n") << "rejected";
    QTest::newRow("#GGGGGG") << std::string("#GGGGGG") << "rejected";
    QTest::newRow("GGGGGG") << std::string("GGGGGG") << "rejected";
    QTest::newRow("#RRGGB, 5 digits") << std::string("#C80AF") << "rejected";
    QTest::newRow("RRGGB, 5 digits") << std::string("C80AF") << "rejected";
    QTest::newRow("#RRGGBBAA, 8 digits") << std::string("#C80AFF80") << "rejected";
    QTest::newRow("RRGGBBAA, 8 digits") << std::string("C80AFF80") << "rejected";
    QTest::newRow("#RGBA, 4 digits") << std::string("#F0A8") << "rejected";
    QTest::newRow("RGB without #") << std::string("F0A") << "rejected";
    QTest::newRow("# alone") << std::string("#") << "rejected";
    QTest::newRow("##RRGGBB") << std::string("##C80AFF") << "rejected";
    QTest::newRow("space after #") << std::string("# C80AFF") << "rejected";
    QTest::newRow("space inside the digits") << std::string("#C80 AFF") << "rejected";
    QTest::newRow("0x prefix") << std::string("0xC80AFF") << "rejected";
    QTest::newRow("two codes") << std::string("#C80AFF #C80AFF") << "rejected";
    QTest::newRow("rgb(256, 0, 0)") << std::string("rgb(256,0,0)") << "rejected";
    QTest::newRow("rgb(0, 0, 1000)") << std::string("rgb(0, 0, 1000)") << "rejected";
    QTest::newRow("rgb(-1, 0, 0)") << std::string("rgb(-1, 0, 0)") << "rejected";
    QTest::newRow("rgb(+1, 0, 0)") << std::string("rgb(+1, 0, 0)") << "rejected";
    QTest::newRow("rgb(1.5, 0, 0)") << std::string("rgb(1.5, 0, 0)") << "rejected";
    QTest::newRow("rgb(50%, 0, 0)") << std::string("rgb(50%, 0, 0)") << "rejected";
    QTest::newRow("rgb(r, g)") << std::string("rgb(1, 2)") << "rejected";
    QTest::newRow("rgb(r, g, b, a)") << std::string("rgb(1, 2, 3, 4)") << "rejected";
    QTest::newRow("rgb(r g b / a)") << std::string("rgb(1 2 3 / 0.5)") << "rejected";
    QTest::newRow("rgb(r g, b) mixed") << std::string("rgb(1 2, 3)") << "rejected";
    QTest::newRow("rgb(r, g b) mixed") << std::string("rgb(1, 2 3)") << "rejected";
    QTest::newRow("rgb(r,, g, b)") << std::string("rgb(1,, 2, 3)") << "rejected";
    QTest::newRow("rgb(, r, g, b)") << std::string("rgb(, 1, 2, 3)") << "rejected";
    QTest::newRow("rgb(rgb) no separator") << std::string("rgb(123)") << "rejected";
    QTest::newRow("rgb (r, g, b) space before (") << std::string("rgb (1, 2, 3)") << "rejected";
    QTest::newRow("rgb( unclosed") << std::string("rgb(1, 2, 3") << "rejected";
    QTest::newRow("rgb() with trailing text") << std::string("rgb(1, 2, 3) x") << "rejected";
    QTest::newRow("rgba()") << std::string("rgba(1, 2, 3)") << "rejected";
    QTest::newRow("hsl()") << std::string("hsl(120, 100%, 50%)") << "rejected";
    QTest::newRow("unknown name") << std::string("notacolour") << "rejected";
    QTest::newRow("name with a space") << std::string("rebecca purple") << "rejected";
    QTest::newRow("name longer than any") << std::string("lightgoldenrodyellowish") << "rejected";
    QTest::newRow("transparent is no colour here") << std::string("transparent") << "rejected";
    QTest::newRow("currentcolor") << std::string("currentcolor") << "rejected";
    QTest::newRow("hello") << std::string("hello") << "rejected";
    QTest::newRow("one past the length limit") << " " + padded << "rejected";
    QTest::newRow("10 MB, a code first") << "#C80AFF" + std::string(std::size_t(10) * 1024 * 1024, ' ') << "rejected";
    QTest::newRow("NUL inside") << std::string("#C80\0FF", 7) << "rejected";
    // clang-format on
}

void TestColourText::parse()
{
    QFETCH(std::string, text);
    QFETCH(QString, colour);
    const std::optional<core::ColourValue> parsed = core::ParseColourText(text);
    QCOMPARE(Shown(parsed), colour);
    // Written back as the code boxes show it.
    if (parsed)
        QCOMPARE(QString::fromStdString(core::HtmlCodeText(*parsed)), colour);
}

// Text from web pages, word processors and C programs: Unicode's white space around the
// code, in UTF-8, and a terminating NUL.
void TestColourText::wideWhiteSpaceAndTerminator_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("colour");

    const char32_t spaces[] = {0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
                               0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                               0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t space : spaces) {
        const std::string utf8 = QString::fromUcs4(&space, 1).toStdString();
        std::string text = utf8;
        text += "#C80AFF";
        text += utf8;
        QTest::addRow("U+%04X around", unsigned(space)) << text << "#C80AFF";
    }
    const std::string nbsp = "\xc2\xa0";
    const std::string padded = "#C80AFF";
    std::string atLimit = padded;
    for (std::size_t i = padded.size(); i < core::ColourTextLimit; ++i)
        atLimit += nbsp;
    // clang-format off
    QTest::newRow("mixed, several of each") << "\t" + nbsp + " \xe3\x80\x80rgb(5 10 15)\xe2\x80\xaf\r\n" + nbsp << "#050A0F";
    QTest::newRow("ended by NUL") << std::string("#C80AFF\0", 8) << "#C80AFF";
    QTest::newRow("line end, then NUL") << std::string(" c80aff\n\0", 9) << "#C80AFF";
    QTest::newRow("no-break spaces, then NUL") << nbsp + "rebeccapurple" + nbsp + std::string(1, '\0') << "#663399";
    QTest::newRow("256 characters, 505 bytes") << atLimit << "#C80AFF";

    QTest::newRow("257 characters") << nbsp + atLimit << "rejected";
    QTest::newRow("two NULs") << std::string("#C80AFF\0\0", 9) << "rejected";
    QTest::newRow("NUL first") << std::string("\0#C80AFF", 8) << "rejected";
    QTest::newRow("NUL, then white space") << std::string("#C80AFF\0 ", 9) << "rejected";
    QTest::newRow("no-break space inside") << "#C80" + nbsp + "AFF" << "rejected";
    QTest::newRow("no-break space inside rgb()") << "rgb(5," + nbsp + "10, 15)" << "rejected";
    QTest::newRow("zero-width space is no white space") << std::string("\xe2\x80\x8b#C80AFF") << "rejected";
    QTest::newRow("byte-order mark is no white space") << std::string("\xef\xbb\xbf#C80AFF") << "rejected";
    QTest::newRow("half a no-break space") << std::string("#C80AFF\xc2") << "rejected";
    QTest::newRow("no-break space in Latin-1") << std::string("\xa0#C80AFF") << "rejected";
    // clang-format on
}

void TestColourText::wideWhiteSpaceAndTerminator()
{
    QFETCH(std::string, text);
    QFETCH(QString, colour);
    QCOMPARE(Shown(core::ParseColourText(text)), colour);
}

void TestColourText::hugeTextIsTurnedDownUnread()
{
#ifdef __unix__
    // Only the first page can be read; touching anything after it ends the test with a crash.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = std::size_t(10) * 1024 * 1024;
    void *memory = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(memory != MAP_FAILED);
    QVERIFY(mprotect(memory, page, PROT_READ | PROT_WRITE) == 0);
    char *text = static_cast<char *>(memory);
    std::fill(text, text + page, ' ');
    std::copy_n("#C80AFF", 7, text);
    const bool rejected = !core::ParseColourText(std::string_view(text, size));
    const bool shortAccepted = core::ParseColourText(std::string_view(text, 7)).has_value();
    munmap(memory, size);
    QVERIFY(rejected);
    QVERIFY(shortAccepted);
#else
    QSKIP("needs mmap");
#endif
}

void TestColourText::namedColoursAreCssLevel4()
{
    const auto names = core::NamedColours();
    QCOMPARE(names.size(), std::size_t(148));
    std::set<std::string_view> seen;
    for (const core::NamedColour &entry : names) {
        QVERIFY2(seen.insert(entry.name).second, entry.name.data());
        // Qt knows the same list, from SVG 1.1, less the one CSS added later.
        const QString name = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
        const QColor qtColour = name == QLatin1String("rebeccapurple") ? QColor(0x66, 0x33, 0x99)
                                                                       : QColor::fromString(name);
        QVERIFY2(qtColour.isValid(), qPrintable(name));
        QCOMPARE(Shown(entry.colour), qtColour.name().toUpper());
        QCOMPARE(Shown(core::ParseColourText(name.toUpper().toStdString())), Shown(entry.colour));
    }
    QStringList qtNames = QColor::colorNames();
    qtNames.removeAll(QStringLiteral("transparent"));
    qtNames << QStringLiteral("rebeccapurple");
    QCOMPARE(qsizetype(names.size()), qtNames.size());
}

void TestColourText::rgbFunction_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("text");

    QTest::newRow("200, 10, 255") << 200 << 10 << 255 << "rgb(200, 10, 255)";
    QTest::newRow("black") << 0 << 0 << 0 << "rgb(0, 0, 0)";
    QTest::newRow("white") << 255 << 255 << 255 << "rgb(255, 255, 255)";
    QTest::newRow("5, 10, 15") << 5 << 10 << 15 << "rgb(5, 10, 15)";
}

void TestColourText::rgbFunction()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);

    const std::string written = core::RgbFunctionText(Channels(red, green, blue));
    QCOMPARE(QString::fromStdString(written), text);
    // What is copied can be pasted back.
    QCOMPARE(Shown(core::ParseColourText(written)), Shown(Channels(red, green, blue)));
}

void TestColourText::hslFunction_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("black") << 0 << 0 << 0 << "hsl(0, 0%, 0%)";
    QTest::newRow("white") << 255 << 255 << 255 << "hsl(0, 0%, 100%)";
    QTest::newRow("grey 128: 50.2%") << 128 << 128 << 128 << "hsl(0, 0%, 50%)";
    QTest::newRow("red") << 255 << 0 << 0 << "hsl(0, 100%, 50%)";
    QTest::newRow("lime") << 0 << 255 << 0 << "hsl(120, 100%, 50%)";
    QTest::newRow("blue") << 0 << 0 << 255 << "hsl(240, 100%, 50%)";
    QTest::newRow("#C80AFF: 286.53, 100, 51.96") << 200 << 10 << 255 << "hsl(287, 100%, 52%)";
    QTest::newRow("rebeccapurple, exact") << 102 << 51 << 153 << "hsl(270, 50%, 40%)";
    QTest::newRow("teal: green and blue both largest") << 0 << 128 << 128 << "hsl(180, 100%, 25%)";
    QTest::newRow("hue 359.76 wraps to 0") << 255 << 0 << 1 << "hsl(0, 100%, 50%)";
    QTest::newRow("saturation 2.5 rounds up") << 41 << 40 << 39 << "hsl(30, 3%, 16%)";
    QTest::newRow("hue 7.5 rounds up") << 100 << 93 << 92 << "hsl(8, 4%, 38%)";
    QTest::newRow("5, 10, 15") << 5 << 10 << 15 << "hsl(210, 50%, 4%)";
    QTest::newRow("salmon: 6.18, 93.15, 71.37") << 250 << 128 << 114 << "hsl(6, 93%, 71%)";
    // clang-format on
}

void TestColourText::hslFunction()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(core::HslFunctionText(Channels(red, green, blue))), text);
}

QTEST_APPLESS_MAIN(TestColourText)
#include "test_colourtext.moc"
