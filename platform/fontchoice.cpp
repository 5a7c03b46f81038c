// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "fontchoice.h"

#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::fontchoice {
namespace {

// Raised whenever what a record holds, or how it is read, changes.
constexpr const char *RecordHeader = "tintwell fonts 2";

// What fontconfig reads besides its files: where they are, the language it matches for,
// the desktop its rules may test.
constexpr const char *EnvironmentNames[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LANG",
    "LC_ALL",          "LC_CTYPE",        "LANGUAGE",           "HOME",    "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",   "XDG_CACHE_HOME",  "XDG_CURRENT_DESKTOP"};

// What Qt's FreeType engine reads from fontconfig's answer for a face (hinting, hint style,
// autohinter, antialiasing, subpixel order, LCD filter), and two it may read in other
// versions: the decision keeps them all.
constexpr const char *RenderingNames[] = {FC_HINTING,   FC_HINT_STYLE,     FC_AUTOHINT,
                                          FC_ANTIALIAS, FC_RGBA,           FC_LCD_FILTER,
                                          FC_EMBOLDEN,  FC_EMBEDDED_BITMAP};

// Between two sizes compared whose rendering differs, the size where it changes is looked
// for to 1/1024 of their distance.
constexpr int BisectionSteps = 10;

using ConfigPointer = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using PatternPointer = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

std::string statText(const std::string &path)
{
    struct stat status {
    };
    if (::stat(path.c_str(), &status) != 0)
        return "-";
    return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) +
           " " + std::to_string(status.st_size) + " " + std::to_string(status.st_ino);
}

} // namespace

// C's stdio, not iostreams: nothing else at start uses those, and their first use costs
// as much as reading the record.
bool fileText(const std::string &path, std::string &text)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[16384];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole;
}

void makeFolder(const std::string &folder)
{
    for (size_t at = 1; at != std::string::npos; at = folder.find('/', at + 1))
        ::mkdir(folder.substr(0, at).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
}

namespace {

std::vector<std::string> environmentLines()
{
    std::vector<std::string> lines;
    for (const char *name : EnvironmentNames) {
        const char *value = std::getenv(name);
        std::string line = name;
        line += value ? "=" : " unset";
        line += value ? value : "";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string folded(const std::string &text)
{
    std::string result;
    for (char c : text)
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// "Noto Sans" and "NotoSans-Regular.ttf" both give "notosans".
std::string squashed(const std::string &text)
{
    std::string result;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// "NotoSans-Bold.ttf" gives "notosans": squashed, up to the first '-' or '.'. Written into
// the caller's buffer: a folder of thousands of files is walked for a few of them.
std::string_view fileStem(std::string_view name, std::string &stem)
{
    stem.clear();
    for (char c : name) {
        if (c == '-' || c == '.')
            break;
        if (std::isalnum(static_cast<unsigned char>(c)))
            stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return stem;
}

std::string xmlEscaped(const std::string &text)
{
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

std::string stringOf(FcPattern *pattern, const char *object, int index = 0)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char *>(value);
}

int intOf(FcPattern *pattern, const char *object)
{
    int value = 0;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

bool hasFamily(FcPattern *face, const std::string &family)
{
    const std::string wanted = folded(family);
    for (int index = 0;; ++index) {
        FcChar8 *value = nullptr;
        if (FcPatternGetString(face, FC_FAMILY, index, &value) != FcResultMatch)
            return false;
        if (folded(reinterpret_cast<const char *>(value)) == wanted)
            return true;
    }
}

std::vector<FcPattern *> facesOf(FcConfig *config)
{
    std::vector<FcPattern *> faces;
    for (FcSetName name : {FcSetSystem, FcSetApplication}) {
        if (FcFontSet *set = FcConfigGetFonts(config, name)) {
            for (int index = 0; index < set->nfont; ++index)
                faces.push_back(set->fonts[index]);
        }
    }
    return faces;
}

// The pattern Qt's fontconfig database sorts the faces with for a family it has no face of
// (its fallbacks for "Sans Serif", say): the family, upright, the desktop's language.
PatternPointer fallbackPattern(FcConfig *config, const std::string &family)
{
    PatternPointer pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    PatternPointer languages(FcPatternCreate(), FcPatternDestroy);
    FcDefaultSubstitute(languages.get());
    FcChar8 *language = nullptr;
    if (FcPatternGetString(languages.get(), FC_LANG, 0, &language) == FcResultMatch)
        FcPatternAddString(pattern.get(), FC_LANG, language);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::string valueText(const FcValue &value)
{
    switch (value.type) {
    case FcTypeBool:
        return value.u.b ? "true" : "false";
    case FcTypeInteger:
        return std::to_string(value.u.i);
    case FcTypeDouble: {
        std::ostringstream text;
        text << value.u.d;
        return text.str();
    }
    default:
        return "?";
    }
}

std::string editOf(const char *name, const FcValue &value)
{
    std::string element;
    switch (value.type) {
    case FcTypeBool:
        element = std::string("<bool>") + (value.u.b ? "true" : "false") + "</bool>";
        break;
    case FcTypeInteger:
        element = "<int>" + std::to_string(value.u.i) + "</int>";
        break;
    case FcTypeDouble:
        element = "<double>" + valueText(value) + "</double>";
        break;
    default:
        return {};
    }
    return std::string("<edit name=\"") + name + "\" mode=\"assign\" binding=\"strong\">" +
           element + "</edit>";
}

PatternPointer renderedFace(FcConfig *config, FcPattern *face, const std::string &family,
                            double pixelSize)
{
    // As Qt's engine asks: the family it matched, the face's file and index, the size.
    PatternPointer pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    const std::string file = stringOf(face, FC_FILE);
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8 *>(file.c_str()));
    FcPatternAddInteger(pattern.get(), FC_INDEX, intOf(face, FC_INDEX));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return PatternPointer(FcFontRenderPrepare(config, pattern.get(), face), FcPatternDestroy);
}

struct Run {
    double from = 0; // pixel size where it starts; 0: from the smallest
    double upTo = 0; // where the next starts; 0: to the largest
    PatternPointer sample{nullptr, FcPatternDestroy};
};

// The pixel sizes compared: every half pixel to 48, every pixel to 128.
std::vector<double> sampledSizes()
{
    std::vector<double> sizes;
    for (int half = 1; half <= 96; ++half)
        sizes.push_back(half / 2.0);
    for (int size = 49; size <= 128; ++size)
        sizes.push_back(size);
    return sizes;
}

// The full configuration's rendering, worked out once for each face and size.
class Renderings
{
public:
    explicit Renderings(FcConfig *config)
        : config(config)
    {
    }
    const std::string &of(FcPattern *face, const std::string &family, double size)
    {
        auto [it, added] = known.try_emplace({face, size});
        if (added)
            it->second = renderingOf(config, face, family, size);
        return it->second;
    }
    FcConfig *const config;

private:
    std::map<std::pair<FcPattern *, double>, std::string> known;
};

// The sizes where the rendering changes, and the rendering between them.
std::vector<Run> renderingRuns(Renderings &full, FcPattern *face, const std::string &family)
{
    FcConfig *config = full.config;
    std::vector<Run> runs;
    std::string previous;
    double previousSize = 0;
    for (double size : sampledSizes()) {
        const std::string now = full.of(face, family, size);
        if (!runs.empty() && now == previous) {
            previousSize = size;
            continue;
        }
        double from = 0;
        if (!runs.empty()) {
            double below = previousSize;
            double at = size;
            for (int step = 0; step < BisectionSteps; ++step) {
                const double middle = (below + at) / 2;
                if (full.of(face, family, middle) == previous)
                    below = middle;
                else
                    at = middle;
            }
            from = at;
            runs.back().upTo = at;
        }
        Run run;
        run.from = from;
        run.sample = renderedFace(config, face, family, size);
        runs.push_back(std::move(run));
        previous = now;
        previousSize = size;
    }
    return runs;
}

std::string rulesFor(Renderings &full, const std::vector<FcPattern *> &faces,
                     const std::map<std::string, std::string> &resolved)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n";
    for (const auto &[asked, family] : resolved) {
        if (folded(asked) == folded(family))
            continue;
        xml << "<match target=\"pattern\"><test name=\"family\"><string>" << xmlEscaped(asked)
            << "</string></test><edit name=\"family\" mode=\"prepend_first\" "
               "binding=\"strong\"><string>"
            << xmlEscaped(family) << "</string></edit></match>\n";
    }
    for (FcPattern *face : faces) {
        const std::string family = stringOf(face, FC_FAMILY);
        for (const Run &run : renderingRuns(full, face, family)) {
            xml << "<match target=\"font\"><test name=\"file\"><string>"
                << xmlEscaped(stringOf(face, FC_FILE))
                << "</string></test><test name=\"index\"><int>" << intOf(face, FC_INDEX)
                << "</int></test>";
            if (run.from > 0)
                xml << "<test name=\"pixelsize\" compare=\"more_eq\"><double>" << run.from
                    << "</double></test>";
            if (run.upTo > 0)
                xml << "<test name=\"pixelsize\" compare=\"less\"><double>" << run.upTo
                    << "</double></test>";
            for (const char *name : RenderingNames) {
                FcValue value;
                if (run.sample && FcPatternGet(run.sample.get(), name, 0, &value) == FcResultMatch)
                    xml << editOf(name, value);
            }
            xml << "</match>\n";
        }
    }
    xml << "</fontconfig>\n";
    return xml.str();
}

struct Folders {
    std::vector<std::string> folders;                    // every font folder, nested ones too
    std::vector<std::string> inLine;                     // the families in line, in order
    std::set<std::string, std::less<>> stems;            // the names of the files kept below
    std::multimap<std::string, std::string> filesByStem; // squashed name -> file
};

void walk(const std::string &folder, Folders &found, int depth)
{
    DIR *directory = ::opendir(folder.c_str());
    found.folders.push_back(folder);
    if (!directory)
        return;
    std::string stem;
    while (const dirent *entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char type = entry->d_type;
        // A folder of every Noto face holds thousands of files: only those named after a
        // family in line are kept.
        if (type == DT_REG && found.stems.count(fileStem(name, stem)) == 0)
            continue;
        std::string path = folder;
        path += '/';
        path += name;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat status {
            };
            if (::stat(path.c_str(), &status) != 0)
                continue;
            type = S_ISDIR(status.st_mode) ? DT_DIR : DT_REG;
        }
        if (type == DT_DIR) {
            if (depth < 8)
                walk(path, found, depth + 1);
        } else if (type == DT_REG && found.stems.count(fileStem(name, stem)) != 0) {
            found.filesByStem.emplace(stem, std::move(path));
        }
    }
    ::closedir(directory);
}

// Every font folder, and the files in them named after these families or those the
// desktop's rules put in line for them: "Noto Sans" -> NotoSans-*.ttf.
Folders fontFolders(FcConfig *config, const std::vector<std::string> &families)
{
    Folders found;
    for (const std::string &family : families) {
        PatternPointer pattern = fallbackPattern(config, family);
        for (int index = 0;; ++index) {
            std::string name = stringOf(pattern.get(), FC_FAMILY, index);
            if (name.empty())
                break;
            found.stems.insert(squashed(name));
            found.inLine.push_back(std::move(name));
        }
    }
    FcStrList *list = FcConfigGetFontDirs(config);
    while (FcChar8 *folder = FcStrListNext(list))
        walk(reinterpret_cast<const char *>(folder), found, 0);
    FcStrListDone(list);
    return found;
}

bool everyFolderCached(FcConfig *config, const Folders &found)
{
    for (const std::string &folder : found.folders) {
        struct stat status {
        };
        if (::stat(folder.c_str(), &status) != 0)
            continue; // fontconfig skips a missing folder too
        FcCache *cache =
            FcDirCacheLoad(reinterpret_cast<const FcChar8 *>(folder.c_str()), config, nullptr);
        if (!cache)
            return false;
        FcDirCacheUnload(cache);
    }
    return true;
}

// The program draws only regular and bold text, italic at most. A family such as Noto Sans comes in
// 36 widths and weights, each a file that costs a scan; where a family's files name their styles,
// only the plain ones are opened.
bool plainStyle(const std::string &path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    const auto dash = name.find('-');
    const std::string style =
        dash == std::string::npos
            ? std::string()
            : squashed(name.substr(dash + 1, name.find('.', dash) - dash - 1));
    static const std::set<std::string> plain = {"",        "regular",    "bold",       "italic",
                                                "oblique", "bolditalic", "boldoblique"};
    return plain.count(style) != 0;
}

// Config's application set, made as Qt makes it for its own application fonts; null where
// it cannot be.
FcFontSet *applicationSet(FcConfig *config)
{
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>("/nonexistent"));
    return FcConfigGetFonts(config, FcSetApplication);
}

// Adds these files' faces to config's application set, as FcConfigAppFontAddFile does one
// by one, but each file read on a thread of its own: with no font cache, reading a face (its
// character set above all) is most of a first start. In the files' order, whatever the
// threads' order.
void addFaceFiles(FcConfig *config, const std::vector<std::string> &files)
{
    // Where a sysroot moves the files, fontconfig's own reading rewrites their names.
    if (files.size() < 2 || FcConfigGetSysRoot(config) != nullptr) {
        for (const std::string &file : files)
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(file.c_str()));
        return;
    }
    std::vector<FcFontSet *> read(files.size(), nullptr);
    std::atomic<size_t> next{0};
    const auto reader = [&files, &read, &next] {
        for (size_t at = next++; at < files.size(); at = next++) {
            read[at] = FcFontSetCreate();
            if (read[at])
                FcFreeTypeQueryAll(reinterpret_cast<const FcChar8 *>(files[at].c_str()),
                                   static_cast<unsigned int>(-1), nullptr, nullptr, read[at]);
        }
    };
    std::vector<std::thread> readers;
    const size_t threads =
        std::min<size_t>(files.size(), std::max(2U, std::thread::hardware_concurrency()));
    for (size_t thread = 1; thread < threads; ++thread)
        readers.emplace_back(reader);
    reader();
    for (std::thread &thread : readers)
        thread.join();
    FcFontSet *set = applicationSet(config);
    for (FcFontSet *faces : read) {
        for (int index = 0; set && faces && index < faces->nfont; ++index) {
            FcPattern *face = faces->fonts[index];
            // The desktop's rules for faces as they are read.
            FcConfigSubstitute(config, face, FcMatchScan);
            FcPatternReference(face);
            if (!FcFontSetAdd(set, face))
                FcPatternDestroy(face);
        }
        if (faces)
            FcFontSetDestroy(faces);
    }
}

// Without fontconfig's caches every face would have to be opened to know its family. Only
// the files named after a family that the desktop's rules put in line for one asked for
// are opened instead: "Noto Sans" -> NotoSans-*.ttf, "DejaVu Sans" -> DejaVuSans*.ttf.
void addNamedCandidates(FcConfig *config, const Folders &found)
{
    std::set<std::string> added;
    std::vector<std::string> files;
    for (const std::string &name : found.inLine) {
        const auto [first, last] = found.filesByStem.equal_range(squashed(name));
        const bool anyPlain =
            std::any_of(first, last, [](const auto &entry) { return plainStyle(entry.second); });
        for (auto it = first; it != last; ++it) {
            if ((!anyPlain || plainStyle(it->second)) && added.insert(it->second).second)
                files.push_back(it->second);
        }
    }
    addFaceFiles(config, files);
}

// What a face holds that takes longest to parse, and that the faces of a family mostly have
// alike: written down once and named by number.
constexpr const char *SharedNames[] = {FC_CHARSET, FC_LANG};

// A face written down: FcNameUnparse'd but for its shared values, each named by its number.
struct RecordedFace {
    std::vector<size_t> shared; // one for each of SharedNames
    std::string text;
};

struct Record {
    std::vector<std::string> environment;
    std::vector<std::pair<std::string, std::string>> stats; // stat text, path
    std::vector<std::string> families;
    std::map<std::string, std::string> resolved; // family asked -> family drawn
    std::vector<std::string> shared; // FcNameUnparse'd, each of one value (":charset=...")
    std::vector<RecordedFace> faces;
    std::string rules;
};

// The numbers of a face's shared values: "3 7".
bool readNumbers(std::string_view text, size_t below, std::vector<size_t> &numbers)
{
    size_t number = 0;
    bool digits = false;
    for (size_t at = 0; at <= text.size(); ++at) {
        const char c = at < text.size() ? text[at] : ' ';
        if (c >= '0' && c <= '9') {
            number = number * 10 + static_cast<size_t>(c - '0');
            digits = true;
            if (number >= below)
                return false;
        } else if (c == ' ' && digits) {
            numbers.push_back(number);
            number = 0;
            digits = false;
        } else {
            return false;
        }
    }
    return true;
}

bool readRecord(const std::string &file, Record &record)
{
    std::string text;
    if (!fileText(file, text))
        return false;
    std::string_view rest = text;
    const auto nextLine = [&rest](std::string_view &line) {
        const auto end = rest.find('\n');
        if (end == std::string_view::npos)
            return false;
        line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != RecordHeader)
        return false;
    while (nextLine(line)) {
        if (line == "rules") {
            record.rules = std::string(rest);
            return !record.rules.empty();
        }
        const auto space = line.find(' ');
        if (space == std::string_view::npos)
            return false;
        const std::string_view kind = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        const auto tab = value.find('\t');
        if (kind == "env") {
            record.environment.emplace_back(value);
        } else if (kind == "stat" && tab != std::string_view::npos) {
            record.stats.emplace_back(value.substr(0, tab), value.substr(tab + 1));
        } else if (kind == "family" && tab != std::string_view::npos) {
            const std::string family(value.substr(0, tab));
            record.families.push_back(family);
            record.resolved[family] = std::string(value.substr(tab + 1));
        } else if (kind == "shared") {
            record.shared.emplace_back(value);
        } else if (kind == "face" && tab != std::string_view::npos) {
            // "3 7\t<the rest>": the numbers of its shared values, then the rest
            RecordedFace face;
            if (!readNumbers(value.substr(0, tab), record.shared.size(), face.shared) ||
                face.shared.size() != std::size(SharedNames))
                return false;
            face.text = std::string(value.substr(tab + 1));
            record.faces.push_back(std::move(face));
        } else {
            return false;
        }
    }
    return false;
}

bool writeRecord(const std::string &folder, const Record &record)
{
    makeFolder(folder);
    const std::string file = recordFile(folder);
    const std::string temporary = file + "." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << RecordHeader << "\n";
        for (const std::string &line : record.environment)
            out << "env " << line << "\n";
        for (const auto &[text, path] : record.stats)
            out << "stat " << text << "\t" << path << "\n";
        for (const std::string &family : record.families)
            out << "family " << family << "\t" << record.resolved.at(family) << "\n";
        for (const std::string &text : record.shared)
            out << "shared " << text << "\n";
        for (const RecordedFace &face : record.faces) {
            out << "face";
            for (size_t number : face.shared)
                out << " " << number;
            out << "\t" << face.text << "\n";
        }
        out << "rules\n" << record.rules;
        if (!out.flush())
            return false;
    }
    return ::rename(temporary.c_str(), file.c_str()) == 0;
}

bool stillHolds(const Record &record, const std::vector<std::string> &families)
{
    if (record.families != families || record.environment != environmentLines())
        return false;
    return std::all_of(record.stats.begin(), record.stats.end(),
                       [](const auto &entry) { return statText(entry.second) == entry.first; });
}

// Gives config exactly these faces as its application fonts; it takes their references.
bool giveFaces(FcConfig *config, const std::vector<FcPattern *> &faces)
{
    FcConfigAppFontClear(config);
    FcFontSet *set = applicationSet(config);
    bool given = set != nullptr;
    for (FcPattern *face : faces) {
        if (!given || !FcFontSetAdd(set, face)) {
            FcPatternDestroy(face);
            given = false;
        }
    }
    return given;
}

// The record's faces, each shared value parsed once for all the faces that have it; none
// where one does not parse.
std::vector<FcPattern *> parsedFaces(const Record &record)
{
    std::vector<PatternPointer> shared;
    for (const std::string &text : record.shared) {
        shared.emplace_back(FcNameParse(reinterpret_cast<const FcChar8 *>(text.c_str())),
                            FcPatternDestroy);
        if (!shared.back())
            return {};
    }
    std::vector<FcPattern *> faces;
    bool parsed = true;
    for (const RecordedFace &face : record.faces) {
        FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(face.text.c_str()));
        if (pattern)
            faces.push_back(pattern);
        parsed = pattern != nullptr;
        for (size_t part = 0; parsed && part < face.shared.size(); ++part) {
            FcValue value;
            parsed = FcPatternGet(shared[face.shared[part]].get(), SharedNames[part], 0, &value) ==
                         FcResultMatch &&
                     FcPatternAdd(pattern, SharedNames[part], value, FcTrue);
        }
        if (!parsed)
            break;
    }
    if (!parsed) {
        for (FcPattern *face : faces)
            FcPatternDestroy(face);
        faces.clear();
    }
    return faces;
}

// The configuration of the record's rules and faces, with no folder of its own.
ConfigPointer restrictedConfig(const Record &record)
{
    ConfigPointer config(FcConfigCreate(), FcConfigDestroy);
    if (!FcConfigParseAndLoadFromMemory(
            config.get(), reinterpret_cast<const FcChar8 *>(record.rules.c_str()), FcTrue))
        return {nullptr, FcConfigDestroy};
    FcConfigSetRescanInterval(config.get(), 0);
    std::vector<FcPattern *> faces = parsedFaces(record);
    if (faces.empty() || !giveFaces(config.get(), faces))
        return {nullptr, FcConfigDestroy};
    // No folder: building its (empty) system set reads nothing.
    if (!FcConfigBuildFonts(config.get()))
        return {nullptr, FcConfigDestroy};
    return config;
}

bool resolvesAsRecorded(FcConfig *config, const Record &record)
{
    for (const std::string &family : record.families) {
        const auto it = record.resolved.find(family);
        if (it == record.resolved.end() ||
            folded(drawnFamily(config, family)) != folded(it->second))
            return false;
    }
    return true;
}

std::string unparsed(FcPattern *face)
{
    FcChar8 *text = FcNameUnparse(face);
    if (!text)
        return {};
    std::string result = reinterpret_cast<const char *>(text);
    FcStrFree(text);
    return result;
}

// The faces as the record keeps them; false where one cannot be written down.
bool writeDown(const std::vector<FcPattern *> &faces, Record &record)
{
    for (FcPattern *face : faces) {
        RecordedFace written;
        PatternPointer rest(FcPatternDuplicate(face), FcPatternDestroy);
        for (const char *name : SharedNames) {
            FcValue value;
            if (FcPatternGet(face, name, 0, &value) != FcResultMatch)
                return false;
            PatternPointer only(FcPatternCreate(), FcPatternDestroy);
            FcPatternAdd(only.get(), name, value, FcTrue);
            const std::string text = unparsed(only.get());
            if (text.empty() || text.find('\n') != std::string::npos)
                return false;
            const auto known = std::find(record.shared.begin(), record.shared.end(), text);
            written.shared.push_back(static_cast<size_t>(known - record.shared.begin()));
            if (known == record.shared.end())
                record.shared.push_back(text);
            FcPatternDel(rest.get(), name);
        }
        written.text = unparsed(rest.get());
        if (written.text.empty() || written.text.find('\n') != std::string::npos)
            return false;
        record.faces.push_back(std::move(written));
    }
    return true;
}

// The rendering of every face at every sampled size, and just below each change, is the
// full configuration's.
bool rendersAsFull(Renderings &full, const std::vector<FcPattern *> &fullFaces,
                   FcConfig *restricted)
{
    const std::vector<FcPattern *> faces = facesOf(restricted);
    if (faces.size() != fullFaces.size())
        return false;
    for (size_t index = 0; index < faces.size(); ++index) {
        // Read back as written (FcPatternEqual cannot compare a pattern of a cache file).
        if (unparsed(faces[index]) != unparsed(fullFaces[index]))
            return false;
        const std::string family = stringOf(fullFaces[index], FC_FAMILY);
        std::vector<double> sizes = sampledSizes();
        for (const Run &run : renderingRuns(full, fullFaces[index], family)) {
            if (run.from > 0) {
                sizes.push_back(run.from);
                sizes.push_back(run.from - 1.0 / 4096);
            }
        }
        for (double size : sizes) {
            if (full.of(fullFaces[index], family, size) !=
                renderingOf(restricted, faces[index], family, size))
                return false;
        }
    }
    return true;
}

std::vector<FcCharSet *> charsetsOf(FcConfig *config)
{
    std::vector<FcCharSet *> charsets;
    for (FcPattern *face : facesOf(config)) {
        FcCharSet *charset = nullptr;
        if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) == FcResultMatch)
            charsets.push_back(charset);
    }
    return charsets;
}

Choice chosen(ConfigPointer config, const Record &record, bool fromRecord, bool recorded)
{
    Choice choice;
    choice.charsets = charsetsOf(config.get());
    choice.config = config.release();
    choice.families = record.families;
    for (FcPattern *face : facesOf(choice.config))
        choice.files.push_back(stringOf(face, FC_FILE));
    choice.fromRecord = fromRecord;
    choice.recorded = recorded;
    return choice;
}

Choice full(const std::string &why)
{
    Choice choice;
    choice.whyFull = why;
    return choice;
}

// What the decision depends on: every configuration file read, the folders rule files are
// included from, the user's files that could appear, every font folder, the chosen faces.
std::vector<std::pair<std::string, std::string>> dependencies(FcConfig *rules, const Folders &found,
                                                              const std::vector<std::string> &files)
{
    std::set<std::string> paths;
    FcConfigFileInfoIter iter;
    FcConfigFileInfoIterInit(rules, &iter);
    do {
        FcChar8 *name = nullptr;
        if (FcConfigFileInfoIterGet(rules, &iter, &name, nullptr, nullptr) && name) {
            const std::string file = reinterpret_cast<const char *>(name);
            if (!file.empty() && file[0] == '/') {
                paths.insert(file);
                // A rule file added to an included folder (conf.d) changes its time.
                const std::string folder = file.substr(0, file.rfind('/'));
                if (folder.size() > 2 && folder.compare(folder.size() - 2, 2, ".d") == 0)
                    paths.insert(folder);
            }
            FcStrFree(name);
        }
    } while (FcConfigFileInfoIterNext(rules, &iter));
    if (FcChar8 *main = FcConfigGetFilename(rules, nullptr)) {
        paths.insert(reinterpret_cast<const char *>(main));
        FcStrFree(main);
    }
    const char *home = std::getenv("HOME");
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string userConfig = configHome && *configHome ? std::string(configHome)
                                   : home                    ? std::string(home) + "/.config"
                                                             : std::string();
    if (!userConfig.empty()) {
        for (const char *name : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            paths.insert(userConfig + name);
    }
    if (home) {
        for (const char *name : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts"})
            paths.insert(std::string(home) + name);
    }
    paths.insert("/etc/fonts/local.conf");
    paths.insert(found.folders.begin(), found.folders.end());
    paths.insert(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> stats;
    stats.reserve(paths.size());
    for (const std::string &path : paths)
        stats.emplace_back(statText(path), path);
    return stats;
}

// Writes down the rendering of the chosen faces at every size as rules of their own, checks
// that a configuration of only those rules and faces draws as this one does, and records it.
// Run beside the start: nothing waits for it.
void record(FcConfig *config, Record record, const std::string &recordFolder)
{
    const std::vector<FcPattern *> faces = facesOf(config);
    Renderings full(config);
    record.rules = rulesFor(full, faces, record.resolved);
    ConfigPointer restricted = restrictedConfig(record);
    if (restricted && resolvesAsRecorded(restricted.get(), record) &&
        rendersAsFull(full, faces, restricted.get()))
        writeRecord(recordFolder, record);
    FcConfigDestroy(config);
}

// Decides from the desktop's own configuration, with every installed face where
// fontconfig's caches list them, else with the faces named after the families in line. The
// configuration then keeps its rules and only the chosen faces: it draws them as the full
// one does by construction.
Choice decide(const std::vector<std::string> &families, const std::string &recordFolder)
{
    ConfigPointer rules(FcConfigCreate(), FcConfigDestroy);
    if (!FcConfigParseAndLoad(rules.get(), nullptr, FcTrue))
        return full("the configuration does not parse");
    const Folders found = fontFolders(rules.get(), families);
    const bool complete = everyFolderCached(rules.get(), found);
    std::vector<std::string> topFolders;
    FcStrList *list = FcConfigGetFontDirs(rules.get());
    while (FcChar8 *folder = FcStrListNext(list))
        topFolders.emplace_back(reinterpret_cast<const char *>(folder));
    FcStrListDone(list);
    // From here on it has no font folder of its own (an empty system set), only the faces
    // given to it.
    if (!FcConfigParseAndLoadFromMemory(
            rules.get(),
            reinterpret_cast<const FcChar8 *>("<fontconfig><reset-dirs/></fontconfig>"), FcTrue) ||
        !FcConfigBuildFonts(rules.get()))
        return full("the configuration cannot be kept without its folders");
    FcConfigSetRescanInterval(rules.get(), 0);
    if (complete) {
        for (const std::string &folder : topFolders)
            FcConfigAppFontAddDir(rules.get(), reinterpret_cast<const FcChar8 *>(folder.c_str()));
    } else {
        addNamedCandidates(rules.get(), found);
    }

    Record decided;
    decided.environment = environmentLines();
    decided.families = families;
    for (const std::string &family : families) {
        const std::string drawn = drawnFamily(rules.get(), family);
        if (drawn.empty())
            return full("no face for " + family);
        decided.resolved[family] = drawn;
    }
    std::vector<std::string> files;
    std::vector<FcPattern *> faces;
    for (FcPattern *face : facesOf(rules.get())) {
        const bool wanted =
            std::any_of(decided.resolved.begin(), decided.resolved.end(),
                        [face](const auto &entry) { return hasFamily(face, entry.second); });
        FcBool variable = FcFalse;
        FcPatternGetBool(face, FC_VARIABLE, 0, &variable);
        if (!wanted || variable)
            continue;
        FcPatternReference(face);
        faces.push_back(face);
        files.push_back(stringOf(face, FC_FILE));
    }
    if (files.empty())
        return full("no face");
    if (!giveFaces(rules.get(), faces) || !resolvesAsRecorded(rules.get(), decided))
        return full("a family resolves otherwise with only the chosen faces");

    if (complete && !recordFolder.empty() && writeDown(facesOf(rules.get()), decided)) {
        decided.stats = dependencies(rules.get(), found, files);
        FcConfigReference(rules.get());
        std::thread recording(record, rules.get(), decided, recordFolder);
        Choice choice = chosen(std::move(rules), decided, false, true);
        choice.recording = std::move(recording);
        return choice;
    }
    return chosen(std::move(rules), decided, false, false);
}

} // namespace

Choice::Choice(Choice &&other) noexcept
{
    *this = std::move(other);
}

Choice &Choice::operator=(Choice &&other) noexcept
{
    std::swap(config, other.config);
    std::swap(charsets, other.charsets);
    families = std::move(other.families);
    files = std::move(other.files);
    fromRecord = other.fromRecord;
    recorded = other.recorded;
    whyFull = std::move(other.whyFull);
    finishRecording();
    std::swap(recording, other.recording);
    return *this;
}

void Choice::finishRecording()
{
    if (recording.joinable())
        recording.join();
}

Choice::~Choice()
{
    finishRecording();
    if (config)
        FcConfigDestroy(config);
}

bool Choice::draws(char32_t character) const
{
    return !charsets.empty() &&
           std::all_of(charsets.begin(), charsets.end(), [character](FcCharSet *charset) {
               return FcCharSetHasChar(charset, character);
           });
}

std::string recordFile(const std::string &recordFolder)
{
    std::string environment;
    for (const std::string &line : environmentLines())
        environment += line + "\n";
    char name[32];
    std::snprintf(name, sizeof name, "fonts-%016zx", std::hash<std::string>()(environment));
    return recordFolder + "/" + name;
}

std::string drawnFamily(FcConfig *config, const std::string &family)
{
    for (FcPattern *face : facesOf(config)) {
        if (hasFamily(face, family))
            return family;
    }
    PatternPointer pattern = fallbackPattern(config, family);
    FcResult result = FcResultNoMatch;
    FcFontSet *sorted = FcFontSort(config, pattern.get(), FcFalse, nullptr, &result);
    std::string first;
    if (sorted && sorted->nfont > 0)
        first = stringOf(sorted->fonts[0], FC_FAMILY);
    if (sorted)
        FcFontSetDestroy(sorted);
    return first;
}

std::string renderingOf(FcConfig *config, FcPattern *face, const std::string &family,
                        double pixelSize)
{
    PatternPointer rendered = renderedFace(config, face, family, pixelSize);
    if (!rendered)
        return "none";
    std::string text;
    for (const char *name : RenderingNames) {
        FcValue value;
        text += name;
        text += "=";
        text +=
            FcPatternGet(rendered.get(), name, 0, &value) == FcResultMatch ? valueText(value) : "-";
        text += " ";
    }
    return text;
}

Choice choose(const std::vector<std::string> &families, const std::string &recordFolder)
{
    if (families.empty())
        return full("no family asked for");
    Record record;
    if (!recordFolder.empty() && readRecord(recordFile(recordFolder), record) &&
        stillHolds(record, families)) {
        // Each family must still resolve as it did: with so few faces that costs next
        // to nothing.
        ConfigPointer config = restrictedConfig(record);
        if (config && resolvesAsRecorded(config.get(), record))
            return chosen(std::move(config), record, true, true);
    }
    return decide(families, recordFolder);
}

} // namespace platform::fontchoice
