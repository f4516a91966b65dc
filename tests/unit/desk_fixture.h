// A desk program object over the headless backend with a temporary learner
// directory, for testing desk's file routines without running the program.
#pragma once

#include "tests/support/captured_printer.h"
#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "common/record/starting_values.h"
#include "desk/desk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace desktest {

inline std::filesystem::path makeLearnerDirectory()
{
    // mkdtemp writes the final name into the string's own buffer, so the pattern returned below is
    // the directory made.
    std::string pattern = (std::filesystem::temp_directory_path() / "quilldeck-desk-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

struct DeskFixture {
    DeskFixture()
    {
        // Runs after the members are built, desk included: desk works on this same record, so what
        // is set here, or by a test between two calls, is what it sees.
        SessionRecord& r = record;
        giveStartingValues(r);
        r.specialKeys = buildSpecialKeys();
        r.enterTabKeys = std::string { '\r', '\t' };
        r.speedFactor = 1;
        r.screenWidth = 80;
        r.idleLimit = 20.0f;
        r.messageRow = 23;
        r.bottomRow = 24;
        r.rosterCapacity = 10;
        r.keyboardLetter = "Q";
    }
    ~DeskFixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    std::string bytesOf(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string; use exists to tell it from an
        // empty one.
        std::ifstream in(home / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    // Replaces the whole file. Binary mode keeps the bytes as given.
    void write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream out(home / name, std::ios::binary);
        out << bytes;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(home / name); }

    // Members are built in the order they are declared: files needs home and printer, platform
    // needs files, and desk needs record and platform. Keep that order when adding one.
    std::filesystem::path home = makeLearnerDirectory();
    HeadlessBackend backend;
    CapturedPrinter printer;
    Files files { DriveConfig { home.string(), QUILLDECK_SOURCE_DIR "/data", {} }, printer };
    Platform platform { backend, files, printer };
    SessionRecord record {};
    desk::Desk desk { record, platform };
};

} // namespace desktest
