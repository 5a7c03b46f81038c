// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "fonts.h"

#include "desktop.h"
#include "fontchoice.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

namespace platform::fonts {
namespace {

Q_LOGGING_CATEGORY(lcFonts, "tintwell.fonts", QtWarningMsg)

// Kept for the life of the process: Qt may still hold patterns of it after a swap.
fontchoice::Choice *choice = nullptr;
bool swapped = false;

std::string recordFolder()
{
    if (qEnvironmentVariableIsSet("TINTWELL_ALL_FONTS"))
        return {};
    const char *cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/')
        return std::string(cache) + "/tintwell";
    const char *home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.cache/tintwell";
    return {};
}

std::string familiesFile(const std::string &folder)
{
    return folder + "/families";
}

// The families the program asks for: the layout's stand-ins, and those its theme asked for
// at the last start (at the first, the generic theme's "Sans Serif").
std::vector<std::string> wantedFamilies(const std::string &folder)
{
    std::set<std::string> families = {
        desktop::standInFamily("MS Sans Serif").toStdString(),
        desktop::standInFamily("Arial").toStdString(),
    };
    std::string text;
    bool learned = false;
    if (!folder.empty() && fontchoice::fileText(familiesFile(folder), text)) {
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            if (end > at) {
                families.insert(text.substr(at, end - at));
                learned = true;
            }
            at = end + 1;
        }
    }
    if (!learned)
        families.insert("Sans Serif");
    return {families.begin(), families.end()};
}

// The families the running theme gives the program's windows: its application font and
// those of the classes it sets fonts for.
std::set<std::string> themesFamilies()
{
    std::set<std::string> families = {QApplication::font().family().toStdString()};
    for (const char *className : {"QMenuBar", "QMenu", "QLabel", "QPushButton", "QToolButton",
                                  "QTipLabel", "QMessageBox", "QMessageBoxLabel"})
        families.insert(QApplication::font(className).family().toStdString());
    return families;
}

void useEveryFace()
{
    if (!choice || !choice->restricted() || swapped)
        return;
    swapped = true;
    qCDebug(lcFonts, "every face from here on");
    FcConfig *full = FcInitLoadConfigAndFonts();
    if (!full)
        return;
    FcConfigSetCurrent(full);
    FcConfigDestroy(full); // the current configuration holds it
    if (!qGuiApp || choice->files.empty())
        return;
    // Qt re-reads fontconfig's list only when its own database is invalidated, which
    // removing an application font does; one is added only to be removed.
    if (QFontDatabase::addApplicationFont(QString::fromStdString(choice->files.front())) >= 0)
        QFontDatabase::removeAllApplicationFonts();
}

} // namespace

void restrictToDrawnFaces()
{
    if (qEnvironmentVariableIsSet("TINTWELL_ALL_FONTS"))
        return;
    // Qt's font database drops a reference to the current configuration when it ends (Qt
    // 6.4's ~QFontconfigDatabase) and leaves it current: the next application object of the
    // process gets that reference back.
    if (choice) {
        if (restricted())
            FcConfigReference(choice->config);
        return;
    }
    const std::string folder = recordFolder();
    choice = new fontchoice::Choice(fontchoice::choose(wantedFamilies(folder), folder));
    if (choice->restricted()) {
        FcConfigSetCurrent(choice->config);
        qCDebug(lcFonts, "restricted to %zu faces (%s)", choice->files.size(),
                choice->fromRecord ? "from the record"
                : choice->recorded ? "decided and recorded"
                                   : "decided, not recorded");
        for (const std::string &file : choice->files)
            qCDebug(lcFonts, "face %s", file.c_str());
    } else {
        qCDebug(lcFonts, "every face: %s", choice->whyFull.c_str());
    }
}

void followTheThemesFamilies()
{
    if (!choice || !choice->restricted() || swapped)
        return;
    std::set<std::string> families = themesFamilies();
    const bool foreseen = std::all_of(families.begin(), families.end(), [](const auto &family) {
        return std::find(choice->families.begin(), choice->families.end(), family) !=
               choice->families.end();
    });
    if (foreseen)
        return;
    for (const std::string &family : families)
        qCDebug(lcFonts, "the theme asks for \"%s\"", family.c_str());
    // Foreseen from the next start on, beside those of the themes seen before.
    const std::string folder = recordFolder();
    if (!folder.empty()) {
        for (const std::string &family : choice->families)
            families.insert(family);
        // At the first start the record, which makes the folder, may still be being written.
        fontchoice::makeFolder(folder);
        std::ofstream out(familiesFile(folder), std::ios::trunc);
        for (const std::string &family : families)
            out << family << "\n";
    }
    useEveryFace();
}

void prepareFor(const QString &text)
{
    if (!choice || !choice->restricted() || swapped)
        return;
    for (char32_t character : text.toUcs4()) {
        const auto category = QChar::category(character);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        if (!choice->draws(character)) {
            useEveryFace();
            return;
        }
    }
}

void finishRecording()
{
    if (choice)
        choice->finishRecording();
}

bool restricted()
{
    return choice && choice->restricted() && !swapped;
}

} // namespace platform::fonts
