// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/fontchoice.h"
#include "platform/fonts.h"
#include "platform/note.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

using platform::fontchoice::Choice;

namespace {

const QString Faces = QStringLiteral("/usr/share/fonts/truetype");

// What a desktop's fontconfig reads, in a folder of its own: the system's rules, a rule file
// standing for the user's own rendering settings (one of them changes with the size), a
// font folder of a few faces and a cache folder, and a folder for the program's record.
class Desktop
{
public:
    Desktop()
    {
        QDir root(folder.path());
        root.mkpath(QStringLiteral("fonts"));
        root.mkpath(QStringLiteral("cache"));
        root.mkpath(QStringLiteral("home"));
        for (const char *face :
             {"liberation/LiberationSans-Regular.ttf", "liberation/LiberationSans-Bold.ttf",
              "dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf",
              "noto/NotoSansDevanagari-Regular.ttf"})
            install(QString::fromLatin1(face));
        writeRules(QStringLiteral(
            R"(<match target="font"><test name="family"><string>DejaVu Sans</string></test>
<test name="pixelsize" compare="less"><double>10.25</double></test>
<edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
<edit name="rgba" mode="assign"><const>rgb</const></edit></match>
<match target="font"><test name="weight" compare="more_eq"><const>bold</const></test>
<edit name="antialias" mode="assign"><bool>false</bool></edit></match>)"));
        write(QStringLiteral("fonts.conf"), QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <include>%1/rules.conf</include>
  <reset-dirs/>
  <dir>%1/fonts</dir>
  <cachedir>%1/cache</cachedir>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)")
                                                .arg(folder.path()));
        use();
    }

    // Points fontconfig and the program's cache at this desktop.
    void use() const
    {
        qputenv("FONTCONFIG_FILE", path(QStringLiteral("fonts.conf")).toLocal8Bit());
        qputenv("HOME", path(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("home/.config")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", path(QStringLiteral("home/.cache")).toLocal8Bit());
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    std::string record() const { return path(QStringLiteral("record")).toStdString(); }

    void install(const QString &face)
    {
        QVERIFY2(QFile::copy(Faces + "/" + face, path("fonts/" + face.section('/', -1))),
                 qPrintable(face));
    }
    void remove(const QString &face) { QVERIFY(QFile::remove(path("fonts/" + face))); }

    void writeRules(const QString &rules)
    {
        write(QStringLiteral("rules.conf"), "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                                            "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n" +
                                                rules + "\n</fontconfig>\n");
    }

    void write(const QString &name, const QString &text)
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // Fontconfig's full configuration, as every other program loads it; loading it also
    // caches the font folder, as fc-cache would.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> everyFace() const
    {
        return {FcInitLoadConfigAndFonts(), FcConfigDestroy};
    }

private:
    QTemporaryDir folder;
};

FcPattern *faceOf(FcConfig *config, const std::string &file)
{
    for (FcSetName name : {FcSetSystem, FcSetApplication}) {
        FcFontSet *set = FcConfigGetFonts(config, name);
        for (int index = 0; set && index < set->nfont; ++index) {
            FcChar8 *path = nullptr;
            FcPatternGetString(set->fonts[index], FC_FILE, 0, &path);
            if (path && file == reinterpret_cast<const char *>(path))
                return set->fonts[index];
        }
    }
    return nullptr;
}

std::string familyOf(FcPattern *face)
{
    FcChar8 *family = nullptr;
    FcPatternGetString(face, FC_FAMILY, 0, &family);
    return family ? reinterpret_cast<const char *>(family) : "";
}

const std::vector<std::string> ProgramsFamilies = {"Liberation Sans", "Sans Serif"};

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

public:
    explicit TestFonts(Desktop &programs)
        : programs(programs)
    {
    }

private slots:
    void cleanup();

    void eachFamilyIsDrawnWithTheFaceEveryFaceWouldGive_data();
    void eachFamilyIsDrawnWithTheFaceEveryFaceWouldGive();
    void eachFaceRendersAsWithEveryFaceAtEverySize();
    void theRecordHoldsUntilWhatItWasDecidedFromChanges_data();
    void theRecordHoldsUntilWhatItWasDecidedFromChanges();
    void aFaceGoneIsNeverDrawn_data();
    void aFaceGoneIsNeverDrawn();
    void withNoFontCacheFacesAreReadAsFontconfigReadsThem();

    void qtListsOnlyTheChosenFaces();
    void textTheChosenFacesDrawKeepsThemAlone_data();
    void textTheChosenFacesDrawKeepsThemAlone();
    // Last: it gives every face back for the rest of the process.
    void textOfAnotherScriptInANoteGivesEveryFaceBack();

private:
    Desktop &programs;
    std::optional<Desktop> desktop;
};

void TestFonts::cleanup()
{
    desktop.reset();
    programs.use();
    qunsetenv("LANG");
}

void TestFonts::eachFamilyIsDrawnWithTheFaceEveryFaceWouldGive_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("the generic theme's Sans Serif") << "Sans Serif";
    QTest::newRow("sans-serif") << "sans-serif";
    QTest::newRow("a face installed") << "Liberation Sans";
    QTest::newRow("a metric alias of one") << "Arial";
    QTest::newRow("a family not installed") << "Cantarell";
}

void TestFonts::eachFamilyIsDrawnWithTheFaceEveryFaceWouldGive()
{
    QFETCH(QString, family);
    desktop.emplace();
    const auto everyFace = desktop->everyFace();
    const Choice choice = platform::fontchoice::choose({family.toStdString()}, desktop->record());
    QVERIFY2(choice.restricted(), choice.whyFull.c_str());
    QVERIFY(choice.recorded);
    const std::string drawn =
        platform::fontchoice::drawnFamily(everyFace.get(), family.toStdString());
    QVERIFY(!drawn.empty());
    QCOMPARE(platform::fontchoice::drawnFamily(choice.config, family.toStdString()), drawn);
    // Every face of that family is there for Qt to pick its styles from, and nothing else.
    std::set<std::string> ofTheFamily;
    FcFontSet *installed = FcConfigGetFonts(everyFace.get(), FcSetSystem);
    for (int index = 0; index < installed->nfont; ++index) {
        FcChar8 *file = nullptr;
        FcPatternGetString(installed->fonts[index], FC_FILE, 0, &file);
        if (familyOf(installed->fonts[index]) == drawn)
            ofTheFamily.insert(reinterpret_cast<const char *>(file));
    }
    QCOMPARE(std::set<std::string>(choice.files.begin(), choice.files.end()), ofTheFamily);
}

void TestFonts::eachFaceRendersAsWithEveryFaceAtEverySize()
{
    desktop.emplace();
    const auto everyFace = desktop->everyFace();
    const Choice choice = platform::fontchoice::choose(ProgramsFamilies, desktop->record());
    QVERIFY2(choice.restricted(), choice.whyFull.c_str());
    // The desktop's size rule takes effect: the comparison below is not one of equals.
    const std::string dejaVu = desktop->path(QStringLiteral("fonts/DejaVuSans.ttf")).toStdString();
    QVERIFY(std::find(choice.files.begin(), choice.files.end(), dejaVu) != choice.files.end());
    QVERIFY(platform::fontchoice::renderingOf(everyFace.get(), faceOf(everyFace.get(), dejaVu),
                                              "DejaVu Sans", 10.2) !=
            platform::fontchoice::renderingOf(everyFace.get(), faceOf(everyFace.get(), dejaVu),
                                              "DejaVu Sans", 10.3));
    for (const std::string &file : choice.files) {
        FcPattern *chosen = faceOf(choice.config, file);
        FcPattern *installed = faceOf(everyFace.get(), file);
        QVERIFY(chosen && installed);
        const std::string family = familyOf(installed);
        for (double size :
             {4.0, 8.0, 10.0, 10.2490, 10.25, 10.2510, 12.0, 13.333, 16.5, 48.0, 200.0})
            QCOMPARE(platform::fontchoice::renderingOf(choice.config, chosen, family, size),
                     platform::fontchoice::renderingOf(everyFace.get(), installed, family, size));
    }
}

void TestFonts::theRecordHoldsUntilWhatItWasDecidedFromChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("holds");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("a rendering rule") << "rule" << false;
    QTest::newRow("a face installed") << "install" << false;
    QTest::newRow("the user's own configuration") << "user" << false;
    QTest::newRow("the language") << "language" << false;
    QTest::newRow("the record cut short") << "record" << false;
    QTest::newRow("a face naming a value the record lacks") << "shared" << false;
}

void TestFonts::theRecordHoldsUntilWhatItWasDecidedFromChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, holds);
    desktop.emplace();
    desktop->everyFace();
    Choice first = platform::fontchoice::choose(ProgramsFamilies, desktop->record());
    QVERIFY(first.recorded && !first.fromRecord);
    first.finishRecording();

    if (change == "rule") {
        desktop->writeRules(QStringLiteral(
            R"(<match target="font"><edit name="hintstyle" mode="assign"><const>hintnone</const></edit></match>)"));
    } else if (change == "install") {
        desktop->install(QStringLiteral("liberation/LiberationSans-Italic.ttf"));
    } else if (change == "user") {
        desktop->write(QStringLiteral("home/.config/fontconfig/fonts.conf"),
                       QStringLiteral("<fontconfig/>\n"));
    } else if (change == "language") {
        qputenv("LANG", "de_DE.UTF-8");
    } else if (change == "record") {
        QFile record(QString::fromStdString(platform::fontchoice::recordFile(desktop->record())));
        QVERIFY(record.resize(record.size() / 2));
    } else if (change == "shared") {
        QFile record(QString::fromStdString(platform::fontchoice::recordFile(desktop->record())));
        QVERIFY(record.open(QIODevice::ReadWrite));
        QByteArray text = record.readAll();
        QVERIFY(text.contains("\nface 0 "));
        text.replace("\nface 0 ", "\nface 99 ");
        QVERIFY(record.seek(0) && record.write(text) == text.size());
    }
    const auto everyFace = desktop->everyFace();
    const Choice second = platform::fontchoice::choose(ProgramsFamilies, desktop->record());
    QVERIFY2(second.restricted(), second.whyFull.c_str());
    QCOMPARE(second.fromRecord, holds);
    for (const std::string &family : ProgramsFamilies)
        QCOMPARE(platform::fontchoice::drawnFamily(second.config, family),
                 platform::fontchoice::drawnFamily(everyFace.get(), family));
    if (change == "rule") {
        FcPattern *face = faceOf(second.config, second.files.front());
        QCOMPARE(platform::fontchoice::renderingOf(second.config, face, familyOf(face), 12),
                 platform::fontchoice::renderingOf(everyFace.get(),
                                                   faceOf(everyFace.get(), second.files.front()),
                                                   familyOf(face), 12));
    }
}

void TestFonts::aFaceGoneIsNeverDrawn_data()
{
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("the bold face") << QStringList{"DejaVuSans-Bold.ttf"};
    QTest::newRow("the whole family") << QStringList{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
}

void TestFonts::aFaceGoneIsNeverDrawn()
{
    QFETCH(QStringList, gone);
    desktop.emplace();
    desktop->everyFace();
    Choice first = platform::fontchoice::choose(ProgramsFamilies, desktop->record());
    QVERIFY(first.recorded);
    first.finishRecording();
    for (const QString &face : gone)
        desktop->remove(face);

    const auto everyFace = desktop->everyFace();
    const Choice choice = platform::fontchoice::choose(ProgramsFamilies, desktop->record());
    QVERIFY2(choice.restricted(), choice.whyFull.c_str());
    QVERIFY(!choice.fromRecord);
    for (const std::string &file : choice.files)
        QVERIFY2(QFile::exists(QString::fromStdString(file)), file.c_str());
    for (const std::string &family : ProgramsFamilies)
        QCOMPARE(platform::fontchoice::drawnFamily(choice.config, family),
                 platform::fontchoice::drawnFamily(everyFace.get(), family));
}

void TestFonts::withNoFontCacheFacesAreReadAsFontconfigReadsThem()
{
    desktop.emplace();
    // A rule for faces as they are read, which the reading must apply as fontconfig does.
    desktop->writeRules(QStringLiteral(
        R"(<match target="scan"><test name="family"><string>DejaVu Sans</string></test>
<edit name="foundry" mode="assign"><string>read by the rule</string></edit></match>)"));
    const Choice choice = platform::fontchoice::choose(ProgramsFamilies, desktop->record());
    QVERIFY2(choice.restricted(), choice.whyFull.c_str());
    QVERIFY(!choice.recorded); // no font cache: the faces were read from their files
    QVERIFY(choice.files.size() >= 2);

    // The same files, read one by one by fontconfig itself.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> reference(FcInitLoadConfig(),
                                                                          FcConfigDestroy);
    std::set<std::string> read;
    for (const std::string &file : choice.files) {
        if (read.insert(file).second)
            FcConfigAppFontAddFile(reference.get(),
                                   reinterpret_cast<const FcChar8 *>(file.c_str()));
    }
    const auto text = [](FcPattern *face) {
        FcChar8 *unparsed = FcNameUnparse(face);
        std::string result = unparsed ? reinterpret_cast<const char *>(unparsed) : "";
        FcStrFree(unparsed);
        return result;
    };
    bool ruleApplied = false;
    for (const std::string &file : choice.files) {
        FcPattern *chosen = faceOf(choice.config, file);
        FcPattern *byFontconfig = faceOf(reference.get(), file);
        QVERIFY2(chosen && byFontconfig, file.c_str());
        QCOMPARE(text(chosen), text(byFontconfig));
        ruleApplied = ruleApplied || text(chosen).find("read by the rule") != std::string::npos;
    }
    QVERIFY(ruleApplied);
}

void TestFonts::qtListsOnlyTheChosenFaces()
{
    QVERIFY(platform::fonts::restricted());
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families.contains(QStringLiteral("Liberation Sans")), qPrintable(families.join(',')));
    QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(',')));
    QVERIFY2(!families.contains(QStringLiteral("Noto Sans Devanagari")),
             qPrintable(families.join(',')));
}

void TestFonts::textTheChosenFacesDrawKeepsThemAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a code") << "Not a color: #C80AFF";
    QTest::newRow("accented Latin") << "Ça va, señor? Grüße";
    QTest::newRow("Cyrillic") << "Цвет: синий";
    QTest::newRow("punctuation") << "“rgb(200, 10, 255)” … – ok";
    QTest::newRow("lines and tabs") << "one\ttwo\nthree";
}

void TestFonts::textTheChosenFacesDrawKeepsThemAlone()
{
    QFETCH(QString, text);
    platform::fonts::prepareFor(text);
    QVERIFY(platform::fonts::restricted());
}

void TestFonts::textOfAnotherScriptInANoteGivesEveryFaceBack()
{
    const QString text = QStringLiteral("Not a color: नमस्ते");
    QWidget window;
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform::showNote(&window, text);
    QVERIFY(!platform::fonts::restricted());
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Noto Sans Devanagari")));

    // Every glyph of the note is a face's own, none the empty box.
    auto *note = window.findChild<QLabel *>(QStringLiteral("note"));
    QVERIFY(note);
    QTextLayout layout(note->text(), note->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList drawnWith;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        drawnWith << run.rawFont().familyName();
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));
    }
    QVERIFY2(drawnWith.contains(QStringLiteral("Noto Sans Devanagari")),
             qPrintable(drawnWith.join(',')));
}

// The program's own faces are chosen before the application object exists, as at start.
int main(int argc, char **argv)
{
    Desktop programs;
    programs.everyFace();
    platform::fonts::restrictToDrawnFaces();
    QApplication application(argc, argv);
    platform::fonts::followTheThemesFamilies();
    TestFonts test(programs);
    return QTest::qExec(&test, argc, argv);
}

#include "test_fonts.moc"
