// Comparing a screen with its golden file, and writing it on request.
#include "tests/support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

::testing::AssertionResult matchesGolden(const ScreenBuffer& screen, const std::string& name)
{
    std::filesystem::path path = std::filesystem::path(QUILLDECK_GOLDEN_DIR) / (name + ".screen");
    std::string actual = renderScreen(screen);
    const char* update = std::getenv("QUILLDECK_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "updated " << name;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden file " << name << ".screen; actual screen:\n" << actual;
    std::stringstream expectedText;
    expectedText << in.rdbuf();
    if (expectedText.str() == actual)
        return ::testing::AssertionSuccess();
    auto want = lines(expectedText.str());
    auto got = lines(actual);
    std::ostringstream diff;
    diff << "screen differs from " << name << ".screen:\n";
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string a = i < want.size() ? want[i] : "";
        std::string b = i < got.size() ? got[i] : "";
        if (a != b)
            diff << "- " << a << "\n+ " << b << "\n";
    }
    return ::testing::AssertionFailure() << diff.str();
}
