// Comparing a screen with its golden file, and writing it on request.
#include "tests/support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Renders a screen or a run of bytes as text and compares it with a stored golden file. Both kinds
// go through matchesGoldenText and differ only in the renderer and the file extension; it either
// writes the file or compares the whole text and builds a line diff on a mismatch. The comparison
// is exact, so changing either rendered format makes the stored files differ until they are
// written again.
std::string renderScreen(const ScreenBuffer& screen)
{
    std::string out;
    char number[8];
    for (int r = 1; r <= screenRows; ++r) {
        std::snprintf(number, sizeof number, "%02d|", r);
        out += number + rowUtf8(screen, r) + "|\n";
    }
    out += "--\n";
    for (int r = 1; r <= screenRows; ++r) {
        std::snprintf(number, sizeof number, "%02d|", r);
        out += number + rowAttributes(screen, r) + "|\n";
    }
    return out;
}

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

std::string renderBytes(std::string_view bytes)
{
    constexpr std::size_t perLine = 32;
    std::string out;
    std::string_view previous;
    bool skipping = false;
    for (std::size_t at = 0; at < bytes.size(); at += perLine) {
        std::string_view line = bytes.substr(at, perLine);
        if (at > 0 && line == previous && at + perLine < bytes.size()) {
            if (!skipping)
                out += "*\n";
            skipping = true;
            continue;
        }
        skipping = false;
        previous = line;
        char text[32];
        std::snprintf(text, sizeof text, "%06zx:", at);
        out += text;
        // As a signed char, 0xff would widen to a negative int and print as ffffffff.
        for (unsigned char byte : line) {
            std::snprintf(text, sizeof text, " %02x", byte);
            out += text;
        }
        out += "\n";
    }
    // The closing size tells how many bytes there were; empty input gives just "000000".
    char size[32];
    std::snprintf(size, sizeof size, "%06zx\n", bytes.size());
    return out + size;
}

namespace {

// Compares `actual` with the golden file at `path`, or writes it there.
::testing::AssertionResult matchesGoldenText(const std::string& actual, const std::filesystem::path& path, const std::string& name)
{
    const char* update = std::getenv("QUILLDECK_UPDATE_GOLDEN");
    // Only the exact value "1" updates; with any other value the files are compared as usual.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "updated " << name;
    }
    // Binary mode here and in the update keeps line ends untranslated, so the same text matches on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden file " << path.filename() << "; actual:\n" << actual;
    std::stringstream expectedText;
    expectedText << in.rdbuf();
    if (expectedText.str() == actual)
        return ::testing::AssertionSuccess();
    auto want = lines(expectedText.str());
    auto got = lines(actual);
    std::ostringstream diff;
    diff << name << " differs from " << path.filename() << ":\n";
    // Lines are paired by index and the shorter side is padded with empty ones, so one inserted
    // line can make those after it show as different too.
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string a = i < want.size() ? want[i] : "";
        std::string b = i < got.size() ? got[i] : "";
        if (a != b)
            diff << "- " << a << "\n+ " << b << "\n";
    }
    return ::testing::AssertionFailure() << diff.str();
}

} // namespace

::testing::AssertionResult matchesGolden(const ScreenBuffer& screen, const std::string& name)
{
    return matchesGoldenText(renderScreen(screen), std::filesystem::path(QUILLDECK_GOLDEN_DIR) / (name + ".screen"), name);
}

::testing::AssertionResult matchesGoldenBytes(std::string_view bytes, const std::string& name)
{
    return matchesGoldenText(renderBytes(bytes), std::filesystem::path(QUILLDECK_GOLDEN_DIR) / (name + ".hex"), name);
}
