// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <thread>
#include <vector>

// Which faces the program draws, decided before Qt's font database exists: the faces the
// desktop's configuration gives for the families the program asks for, each with the
// rendering (hinting, antialiasing, subpixel order, LCD filter) that configuration gives it
// at every size. Holding only those, fontconfig starts without parsing the system's rules or
// listing every installed face. The decision is kept in a record with everything it was
// made from (configuration files, font folders, faces, environment), so the next start only
// compares those and reads it back.
namespace platform::fontchoice {

struct Choice {
    FcConfig *config = nullptr;        // owned; null: nothing restricted, the full configuration
    std::vector<FcCharSet *> charsets; // of the faces, which config owns
    std::vector<std::string> families; // the families asked for, as asked
    std::vector<std::string> files;    // the chosen faces' files
    bool fromRecord = false;
    bool recorded = false; // decided from every installed face: being written to the record
    std::string whyFull;   // where config is null: why
    std::thread recording; // writes the record beside the start

    Choice() = default;
    Choice(const Choice &) = delete;
    Choice &operator=(const Choice &) = delete;
    Choice(Choice &&other) noexcept;
    Choice &operator=(Choice &&other) noexcept;
    ~Choice();

    bool restricted() const { return config != nullptr; }
    // Waits until the record is written, where it is being written.
    void finishRecording();
    // Whether every chosen face has this character (so no other face is ever asked for it).
    bool draws(char32_t character) const;
};

// The faces for these families. recordFolder holds the record ("" keeps none). Anything
// unexpected (a configuration that does not parse, a face or folder gone, a family that
// resolves to nothing, a rendering the restricted configuration would not reproduce)
// gives a Choice without a configuration: the caller then leaves fontconfig to load
// everything, as it would without this.
Choice choose(const std::vector<std::string> &families, const std::string &recordFolder);

// The whole of a file, appended to text; false where it cannot be read.
bool fileText(const std::string &path, std::string &text);

// Makes the folder and those above it that are missing, for the user alone.
void makeFolder(const std::string &folder);

// The record's file in recordFolder for the present environment.
std::string recordFile(const std::string &recordFolder);

// The family Qt draws for `family` with this configuration: the family itself where a face
// has it, else the first of fontconfig's fallbacks for it. Empty where there is none.
std::string drawnFamily(FcConfig *config, const std::string &family);

// The rendering properties a face is drawn with at a pixel size, as Qt's FreeType engine
// asks fontconfig for them, one "name=value" each: what the decision must keep.
std::string renderingOf(FcConfig *config, FcPattern *face, const std::string &family,
                        double pixelSize);

} // namespace platform::fontchoice
