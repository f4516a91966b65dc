// What the fuzz targets share: a headless tutor over a learner directory of
// its own, in which each input is placed as the file under test.
#pragma once

#include "tests/support/captured_printer.h"
#include "common/record/starting_values.h"
#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "common/platform/platform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace fuzzing {

// One learner directory for the whole run, emptied for every input.
inline const std::filesystem::path& learnerDirectory()
{
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quilldeck-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void placeFile(const std::string& name, std::string_view bytes)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(learnerDirectory(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    std::ofstream out(learnerDirectory() / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The platform a program runs on, with the delivered data files, and a
// session record with the starting values a program relies on.
struct Tutor {
    Tutor()
    {
        record.specialKeys = buildSpecialKeys();
        record.enterTabKeys = std::string { '\r', '\t' };
        record.speedFactor = 1;
        record.screenWidth = 80;
        record.idleLimit = 20.0f;
        record.messageRow = 22;
        record.bottomRow = 24;
        record.rosterCapacity = 10;
        record.keyboardLetter = "Q";
    }
    HeadlessBackend backend;
    CapturedPrinter printer;
    Files files { DriveConfig { learnerDirectory().string(), QUILLDECK_DATA_DIR, {} }, printer };
    Platform platform { backend, files, printer };
    SessionRecord record {};
};

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) { return { reinterpret_cast<const char*>(data), size }; }

} // namespace fuzzing
