// How long building one line takes: letter lines of a drill set and word
// lines (plain and in sentences) from the delivered QWERTY word list, with
// the tables reused from line to line as in a lesson.
#include "tests/support/captured_printer.h"
#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "drill/drill.h"
#include "drill/line_builder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// A lesson's state: the word list loaded the way drill loads it.
struct LessonState {
    LessonState()
    {
        DriveConfig drives;
        drives.learnerDir = (std::filesystem::temp_directory_path() / "quilldeck-line-bench").string();
        drives.installedDataDir = drivesFromEnvironment().installedDataDir;
        std::filesystem::create_directories(drives.learnerDir);
        files = std::make_unique<Files>(drives, printer);
        platform = std::make_unique<Platform>(backend, *files, printer);
        drill = std::make_unique<drill::Drill>(record, *platform);
        SessionRecord& r = record;
        r.builtKeyboardLetter = "Q";
        r.groupLength = 5;
        r.setSuffix = std::string { ' ', '\r' };
        r.setSuffixLength = 2;
        r.fullOrder = "jfakdlsrueitywoqpghvmbncxz;,./'-";
        r.letterOrder[1] = "dlsrueitywoqpghvmbncxz;,./'-";
        r.letterOrder[2] = "jfak";
        for (int ch = 0; ch < 128; ++ch)
            r.charTable[ch][1] = static_cast<std::int16_t>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        drill->loadWordList();
        platform->random.seed(17);
    }

    HeadlessBackend backend;
    CapturedPrinter printer;
    std::unique_ptr<Files> files;
    std::unique_ptr<Platform> platform;
    SessionRecord record {};
    std::unique_ptr<drill::Drill> drill;
};

void letterLine(benchmark::State& state)
{
    LessonState lesson;
    SessionRecord& r = lesson.record;
    r.drillPhase = 1;
    drill::lines::prepareDrillSet(r, lesson.drill->lineTables(), lesson.platform->random, 2, 6);
    for (auto _ : state) {
        drill::lines::buildLetterLine(r, lesson.drill->lineTables(), lesson.platform->random, 55);
        benchmark::DoNotOptimize(lesson.drill->lineTables().lineText.data());
    }
}
BENCHMARK(letterLine);

void wordLine(benchmark::State& state)
{
    LessonState lesson;
    SessionRecord& r = lesson.record;
    if (lesson.drill->words().wordCount == 0) {
        state.SkipWithError("the word list did not load");
        return;
    }
    r.drillPhase = 3;
    r.wordRangeHigh = static_cast<std::int16_t>(state.range(0));
    r.wordRangeLow = 1;
    r.lineLength = 56;
    int mode = static_cast<int>(state.range(1));
    for (auto _ : state) {
        bool built = drill::lines::buildWordLine(r, lesson.drill->lineTables(), lesson.platform->random, lesson.drill->words(), 2, mode);
        benchmark::DoNotOptimize(built);
    }
}
// The whole list, and a range of the first few letters only; plain and
// sentence mode.
BENCHMARK(wordLine)->Args({ 32, drill::wordModePlain })->Args({ 32, drill::wordModeSentences })->Args({ 4, drill::wordModePlain });

} // namespace
