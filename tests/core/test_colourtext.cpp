// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/colourtext.h"
#include "shown.h"

#include <QColor>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#ifdef __unix__
#include <sys/mman.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(core::ColourTextRefusal)
Q_DECLARE_METATYPE(core::HexForm)

namespace {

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
    void reading_data();
    void reading();
    void hugeTextIsTurnedDownUnread();
    void namedColoursAreCssLevel4();
    void hexForms_data();
    void hexForms();
    void rgbFunction_data();
    void rgbFunction();
    void hslFunction_data();
    void hslFunction();
    void oklchFunction_data();
    void oklchFunction();
    void percentText_data();
    void percentText();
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

    QTest::newRow("#RRGGBBAA, alpha 0") << std::string("#C80AFF00") << "#C80AFF";
    QTest::newRow("rgb() percentages") << std::string("rgb(100%, 0%, 50%)") << "#FF0080";
    QTest::newRow("rgb() space percentages") << std::string("rgb(50% 25% 12.5%)") << "#804020";
    QTest::newRow("rgb() space, mixed") << std::string("rgb(50% 64 none)") << "#804000";
    QTest::newRow("rgb() decimals") << std::string("rgb(12.7 100.2 254.4)") << "#0D64FE";
    QTest::newRow("rgb() exponent") << std::string("rgb(1e2 .5e1 0)") << "#640500";
    QTest::newRow("rgb(r g b / a%)") << std::string("rgb(1 2 3 / 50%)") << "#010203";
    QTest::newRow("rgba(r, g, b, a)") << std::string("rgba(1, 2, 3, 0.5)") << "#010203";
    QTest::newRow("rgba(r,g,b,.a)") << std::string("rgba(1,2,3,.25)") << "#010203";
    QTest::newRow("hsl() decimals") << std::string("hsl(286.5, 100%, 52%)") << "#C80AFF";
    QTest::newRow("hsl() as copied before: whole numbers") << std::string("hsl(287, 100%, 52%)") << "#CA0AFF";
    QTest::newRow("hsl() space") << std::string("hsl(120 100% 50%)") << "#00FF00";
    QTest::newRow("hsl() space, bare numbers") << std::string("hsl(120 100 25)") << "#008000";
    QTest::newRow("hsla()") << std::string("hsla(120, 100%, 25%, 0.3)") << "#008000";
    QTest::newRow("hsl() deg") << std::string("hsl(240deg 100% 50%)") << "#0000FF";
    QTest::newRow("hsl() grad") << std::string("hsl(400grad 100% 50%)") << "#FF0000";
    QTest::newRow("hsl() rad") << std::string("hsl(3.14159265rad 100% 50%)") << "#00FFFF";
    QTest::newRow("hsl() turn") << std::string("hsl(0.5TURN 100% 50%)") << "#00FFFF";
    QTest::newRow("hsl() negative hue") << std::string("hsl(-120 100% 50%)") << "#0000FF";
    QTest::newRow("hsl() hue past 360") << std::string("hsl(480 100% 50%)") << "#00FF00";
    QTest::newRow("hsl() lightness held to 100%") << std::string("hsl(0 100% 150%)") << "#FFFFFF";
    QTest::newRow("hsl() none") << std::string("hsl(none none 50%)") << "#808080";
    QTest::newRow("hwb()") << std::string("hwb(120 20% 30%)") << "#33B333";
    QTest::newRow("hwb() white and black past 100%") << std::string("hwb(40 60% 60%)") << "#808080";
    QTest::newRow("lab()") << std::string("lab(50% 40 59.5)") << "#BF5700";
    QTest::newRow("lab() percentages for a and b") << std::string("lab(52 -30% 60%)") << "#4F8B00";
    QTest::newRow("lab() white") << std::string("lab(100 0 0)") << "#FFFFFF";
    QTest::newRow("lch()") << std::string("lch(29.2345% 44.2 27)") << "#7D2329";
    QTest::newRow("oklab()") << std::string("oklab(59.686% 0.1009 0.1192)") << "#C65D07";
    QTest::newRow("oklch() of red") << std::string("oklch(62.8% 0.2577 29.23)") << "#FF0000";
    QTest::newRow("oklch() outside sRGB, mapped") << std::string("oklch(70% 0.4 30)") << "#FF5843";
    QTest::newRow("oklch() lightness 100% is white") << std::string("oklch(100% 0.3 140)") << "#FFFFFF";
    QTest::newRow("oklch() hue none counts as 0") << std::string("oklch(50% 0.1 none)") << "#904961";
    QTest::newRow("color(srgb)") << std::string("color(srgb 0.78 0.04 1)") << "#C70AFF";
    QTest::newRow("color(srgb) percentages") << std::string("color(srgb 100% 50% 0%)") << "#FF8000";
    QTest::newRow("color(srgb) outside, mapped") << std::string("color(srgb 1.2 0.5 -0.1)") << "#FF9F6B";
    QTest::newRow("hex, trailing ;") << std::string("#c80aff;") << "#C80AFF";
    QTest::newRow("declaration") << std::string("color: #C80AFF;") << "#C80AFF";
    QTest::newRow("custom property, !important") << std::string("  --brand:rgb(1 2 3) ! important ;\n") << "#010203";
    QTest::newRow("double quotes") << std::string("\"#C80AFF\"") << "#C80AFF";
    QTest::newRow("single quotes, spaces inside") << std::string("' rebeccapurple '") << "#663399";
    QTest::newRow("curly quotes") << std::string("\xe2\x80\x9c#C80AFF\xe2\x80\x9d") << "#C80AFF";
    QTest::newRow("ideographic and thin spaces") << std::string("\xe3\x80\x80#C80AFF\xe2\x80\x89") << "#C80AFF";
    QTest::newRow("trailing NUL") << std::string("#C80AFF\0", 8) << "#C80AFF";
    QTest::newRow("trailing NUL after a line end") << std::string("#C80AFF\n\0", 9) << "#C80AFF";
    QTest::newRow("at the limit in characters, not bytes") << "#C80AFF" + [] { std::string s; for (int i = 0; i < 249; ++i) s += "\xc2\xa0"; return s; }() << "#C80AFF";

    QTest::newRow("empty") << std::string("") << "rejected";
    QTest::newRow("white space only") << std::string(" \t\r\n") << "rejected";
    QTest::newRow("#GGGGGG") << std::string("#GGGGGG") << "rejected";
    QTest::newRow("GGGGGG") << std::string("GGGGGG") << "rejected";
    QTest::newRow("#RRGGB, 5 digits") << std::string("#C80AF") << "rejected";
    QTest::newRow("RRGGB, 5 digits") << std::string("C80AF") << "rejected";
    QTest::newRow("#RRGGBBAA, 8 digits") << std::string("#C80AFF80") << "#C80AFF";
    QTest::newRow("RRGGBBAA, 8 digits") << std::string("C80AFF80") << "rejected";
    QTest::newRow("#RGBA, 4 digits") << std::string("#F0A8") << "#FF00AA";
    QTest::newRow("RGB without #") << std::string("F0A") << "rejected";
    QTest::newRow("# alone") << std::string("#") << "rejected";
    QTest::newRow("##RRGGBB") << std::string("##C80AFF") << "rejected";
    QTest::newRow("space after #") << std::string("# C80AFF") << "rejected";
    QTest::newRow("space inside the digits") << std::string("#C80 AFF") << "rejected";
    QTest::newRow("0x prefix") << std::string("0xC80AFF") << "rejected";
    QTest::newRow("two codes") << std::string("#C80AFF #C80AFF") << "rejected";
    QTest::newRow("rgb(256, 0, 0) held to 255") << std::string("rgb(256,0,0)") << "#FF0000";
    QTest::newRow("rgb(0, 0, 1000) held to 255") << std::string("rgb(0, 0, 1000)") << "#0000FF";
    QTest::newRow("rgb(-1, 0, 0) held to 0") << std::string("rgb(-1, 0, 9)") << "#000009";
    QTest::newRow("rgb(+1, 0, 0)") << std::string("rgb(+1, 0, 0)") << "#010000";
    QTest::newRow("rgb(1.5, 0, 0): halves go up") << std::string("rgb(1.5, 0, 0)") << "#020000";
    QTest::newRow("rgb(50%, 0, 0): commas take no mix") << std::string("rgb(50%, 0, 0)") << "rejected";
    QTest::newRow("rgb(r, g)") << std::string("rgb(1, 2)") << "rejected";
    QTest::newRow("rgb(r, g, b, a), alpha above 1") << std::string("rgb(1, 2, 3, 4)") << "#010203";
    QTest::newRow("rgb(r g b / a)") << std::string("rgb(1 2 3 / 0.5)") << "#010203";
    QTest::newRow("rgb(r g, b) mixed") << std::string("rgb(1 2, 3)") << "rejected";
    QTest::newRow("rgb(r, g b) mixed") << std::string("rgb(1, 2 3)") << "rejected";
    QTest::newRow("rgb(r,, g, b)") << std::string("rgb(1,, 2, 3)") << "rejected";
    QTest::newRow("rgb(, r, g, b)") << std::string("rgb(, 1, 2, 3)") << "rejected";
    QTest::newRow("rgb(rgb) no separator") << std::string("rgb(123)") << "rejected";
    QTest::newRow("rgb (r, g, b) space before (") << std::string("rgb (1, 2, 3)") << "rejected";
    QTest::newRow("rgb( unclosed") << std::string("rgb(1, 2, 3") << "rejected";
    QTest::newRow("rgb() with trailing text") << std::string("rgb(1, 2, 3) x") << "rejected";
    QTest::newRow("rgba() without alpha") << std::string("rgba(1, 2, 3)") << "#010203";
    QTest::newRow("hsl()") << std::string("hsl(120, 100%, 50%)") << "#00FF00";
    QTest::newRow("unknown name") << std::string("notacolour") << "rejected";
    QTest::newRow("name with a space") << std::string("rebecca purple") << "rejected";
    QTest::newRow("name longer than any") << std::string("lightgoldenrodyellowish") << "rejected";
    QTest::newRow("transparent is no colour here") << std::string("transparent") << "rejected";
    QTest::newRow("currentcolor") << std::string("currentcolor") << "rejected";
    QTest::newRow("hello") << std::string("hello") << "rejected";
    QTest::newRow("one past the length limit") << " " + padded << "rejected";
    QTest::newRow("10 MB, a code first") << "#C80AFF" + std::string(std::size_t(10) * 1024 * 1024, ' ') << "rejected";
    QTest::newRow("NUL inside") << std::string("#C80\0FF", 7) << "rejected";
    QTest::newRow("two pairs of quotes") << std::string("\"'#C80AFF'\"") << "rejected";
    QTest::newRow("unmatched quote") << std::string("\"#C80AFF") << "rejected";
    QTest::newRow("two declarations") << std::string("color: #C80AFF; background: red") << "rejected";
    QTest::newRow("two ;") << std::string("#C80AFF;;") << "rejected";
    QTest::newRow("leading NUL") << std::string("\0#C80AFF", 8) << "rejected";
    QTest::newRow("no-break space inside a function") << std::string("rgb(1,\xc2\xa0" "2, 3)") << "rejected";
    QTest::newRow("hsl() commas, bare numbers") << std::string("hsl(120, 100, 50)") << "rejected";
    QTest::newRow("hsl() unknown unit") << std::string("hsl(120px 100% 50%)") << "rejected";
    QTest::newRow("hsl() space between number and unit") << std::string("hsl(120 deg 100% 50%)") << "rejected";
    QTest::newRow("rgb() angle") << std::string("rgb(1deg 2 3)") << "rejected";
    QTest::newRow("rgb() commas and none") << std::string("rgb(none, 2, 3)") << "rejected";
    QTest::newRow("rgb() commas and a slash") << std::string("rgb(1, 2, 3 / 1)") << "rejected";
    QTest::newRow("rgb() space and a comma alpha") << std::string("rgb(1 2 3, 1)") << "rejected";
    QTest::newRow("rgb() five values") << std::string("rgb(1 2 3 / 1 5)") << "rejected";
    QTest::newRow("rgb() \"1.\"") << std::string("rgb(1. 2 3)") << "rejected";
    QTest::newRow("rgb() exponent too large") << std::string("rgb(1e999 2 3)") << "rejected";
    QTest::newRow("hwb() commas") << std::string("hwb(120, 20%, 30%)") << "rejected";
    QTest::newRow("lab() commas") << std::string("lab(50, 40, 59.5)") << "rejected";
    QTest::newRow("color() of another space") << std::string("color(display-p3 1 0 0)") << "rejected";
    QTest::newRow("color() without space") << std::string("color(1 0 0)") << "rejected";
    QTest::newRow("unknown function") << std::string("rgbx(1 2 3)") << "rejected";
    QTest::newRow("quotes around nothing") << std::string("\"\"") << "rejected";
    QTest::newRow("broken UTF-8 before") << std::string("\xff#C80AFF") << "rejected";
    QTest::newRow("UTF-8 cut short after") << std::string("#C80AFF\xe2\x80") << "rejected";
    QTest::newRow("no-break spaces around") << std::string("\xc2\xa0#C80AFF\xc2\xa0") << "#C80AFF";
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

void TestColourText::reading_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("droppedAlpha"); // -1 for none
    QTest::addColumn<bool>("outsideSrgb");
    QTest::addColumn<core::ColourTextRefusal>("refusal");

    using enum core::ColourTextRefusal;
    const std::string longText(core::ColourTextLimit + 1, 'a');
    // clang-format off
    QTest::newRow("opaque") << std::string("#C80AFF") << "#C80AFF" << -1.0 << false << None;
    QTest::newRow("alpha 1 is kept quiet") << std::string("rgb(1 2 3 / 1)") << "#010203" << -1.0 << false << None;
    QTest::newRow("alpha 100%") << std::string("rgb(1 2 3 / 100%)") << "#010203" << -1.0 << false << None;
    QTest::newRow("alpha above 1 is 1") << std::string("rgba(1, 2, 3, 7)") << "#010203" << -1.0 << false << None;
    QTest::newRow("alpha 0.5") << std::string("rgba(1, 2, 3, 0.5)") << "#010203" << 0.5 << false << None;
    QTest::newRow("alpha 50%") << std::string("hsl(0 0% 0% / 50%)") << "#000000" << 0.5 << false << None;
    QTest::newRow("alpha below 0 is 0") << std::string("hwb(0 0% 0% / -3)") << "#FF0000" << 0.0 << false << None;
    QTest::newRow("alpha none is 0") << std::string("oklab(0.5 0 0 / none)") << "#636363" << 0.0 << false << None;
    QTest::newRow("alpha of #RRGGBBAA") << std::string("#C80AFF80") << "#C80AFF" << 128 / 255.0 << false << None;
    QTest::newRow("alpha of #RGBA") << std::string("#F0A8") << "#FF00AA" << 136 / 255.0 << false << None;
    QTest::newRow("far outside sRGB") << std::string("oklch(70% 0.4 30)") << "#FF5843" << -1.0 << true << None;
    QTest::newRow("outside, with alpha") << std::string("color(srgb 1.2 0.5 -0.1 / 0.25)") << "#FF9F6B" << 0.25 << true << None;
    QTest::newRow("a hair outside is inside") << std::string("oklch(62.8% 0.2577 29.23)") << "#FF0000" << -1.0 << false << None;
    QTest::newRow("rgb() past 255 is held, not mapped") << std::string("rgb(300 0 0)") << "#FF0000" << -1.0 << false << None;
    QTest::newRow("empty") << std::string("") << "rejected" << -1.0 << false << Empty;
    QTest::newRow("white space and NUL only") << std::string(" \xc2\xa0\n\0", 5) << "rejected" << -1.0 << false << Empty;
    QTest::newRow("hello") << std::string("hello") << "rejected" << -1.0 << false << NotAColour;
    QTest::newRow("declaration of nothing") << std::string("color: ;") << "rejected" << -1.0 << false << NotAColour;
    QTest::newRow("too long") << longText << "rejected" << -1.0 << false << TooLong;
    // clang-format on
}

void TestColourText::reading()
{
    QFETCH(std::string, text);
    QFETCH(QString, colour);
    QFETCH(double, droppedAlpha);
    QFETCH(bool, outsideSrgb);
    QFETCH(core::ColourTextRefusal, refusal);

    const core::ColourReading read = core::ReadColourText(text);
    QCOMPARE(Shown(read.colour), colour);
    QCOMPARE(read.droppedAlpha.value_or(-1.0), droppedAlpha);
    QCOMPARE(read.outsideSrgb, outsideSrgb);
    QCOMPARE(read.refusal, refusal);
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

void TestColourText::hexForms_data()
{
    QTest::addColumn<core::HexForm>("form");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("text");

    using enum core::HexForm;
    QTest::newRow("upper case") << UpperCase << 200 << 10 << 255 << "#C80AFF";
    QTest::newRow("lower case") << LowerCase << 200 << 10 << 255 << "#c80aff";
    QTest::newRow("without #") << Bare << 200 << 10 << 255 << "c80aff";
    QTest::newRow("leading zeros kept") << Bare << 0 << 5 << 16 << "000510";
    QTest::newRow("black") << UpperCase << 0 << 0 << 0 << "#000000";
    QTest::newRow("white, lower case") << LowerCase << 255 << 255 << 255 << "#ffffff";
}

void TestColourText::hexForms()
{
    QFETCH(core::HexForm, form);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(core::HexColourText(Channels(red, green, blue), form)), text);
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
    QTest::newRow("grey 128: 50.2%") << 128 << 128 << 128 << "hsl(0, 0%, 50.2%)";
    QTest::newRow("grey 1: 0.39%") << 1 << 1 << 1 << "hsl(0, 0%, 0.4%)";
    QTest::newRow("red") << 255 << 0 << 0 << "hsl(0, 100%, 50%)";
    QTest::newRow("lime") << 0 << 255 << 0 << "hsl(120, 100%, 50%)";
    QTest::newRow("blue") << 0 << 0 << 255 << "hsl(240, 100%, 50%)";
    QTest::newRow("#C80AFF: 286.53, 100, 51.96") << 200 << 10 << 255 << "hsl(286.5, 100%, 52%)";
    QTest::newRow("rebeccapurple, exact") << 102 << 51 << 153 << "hsl(270, 50%, 40%)";
    QTest::newRow("teal: green and blue both largest") << 0 << 128 << 128 << "hsl(180, 100%, 25.1%)";
    QTest::newRow("hue 359.76 stays below 360") << 255 << 0 << 1 << "hsl(359.8, 100%, 50%)";
    QTest::newRow("41, 40, 39") << 41 << 40 << 39 << "hsl(30, 3%, 15.7%)";
    QTest::newRow("100, 93, 92") << 100 << 93 << 92 << "hsl(7, 4%, 37.6%)";
    QTest::newRow("5, 10, 15") << 5 << 10 << 15 << "hsl(210, 50%, 4%)";
    QTest::newRow("salmon: 6.18, 93.15, 71.37") << 250 << 128 << 114 << "hsl(6, 93%, 71.4%)";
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

void TestColourText::oklchFunction_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("black") << 0 << 0 << 0 << "oklch(0% 0 0)";
    QTest::newRow("white") << 255 << 255 << 255 << "oklch(100% 0 0)";
    QTest::newRow("grey: no chroma, hue 0") << 128 << 128 << 128 << "oklch(60% 0 0)";
    QTest::newRow("near white") << 254 << 254 << 254 << "oklch(99.7% 0 0)";
    QTest::newRow("red, at the gamut's edge") << 255 << 0 << 0 << "oklch(62.8% 0.2577 29.23)";
    QTest::newRow("blue") << 0 << 0 << 255 << "oklch(45.2% 0.313 264.05)";
    QTest::newRow("#C80AFF") << 200 << 10 << 255 << "oklch(62.35% 0.3036 315.3)";
    QTest::newRow("rebeccapurple") << 102 << 51 << 153 << "oklch(44% 0.16 303.4)";
    QTest::newRow("a hue near 0") << 255 << 0 << 1 << "oklch(62.8% 0.2576 29.2)";
    QTest::newRow("nearly grey") << 41 << 40 << 39 << "oklch(27.8% 0.002 68)";
    // clang-format on
}

void TestColourText::oklchFunction()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(core::OklchFunctionText(Channels(red, green, blue))), text);
}

void TestColourText::percentText_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("half") << 0.5 << "50";
    QTest::newRow("a quarter") << 0.25 << "25";
    QTest::newRow("128 / 255") << 128 / 255.0 << "50.2";
    QTest::newRow("a third") << 1 / 3.0 << "33.3";
    QTest::newRow("1 / 255") << 1 / 255.0 << "0.4";
    QTest::newRow("not shown as 0") << 0.0001 << "0.01";
    QTest::newRow("not shown as 100") << 0.9999 << "99.99";
    QTest::newRow("nor closer to it") << 0.99999 << "99.999";
}

void TestColourText::percentText()
{
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(core::PercentText(fraction)), text);
}

QTEST_APPLESS_MAIN(TestColourText)
#include "test_colourtext.moc"
