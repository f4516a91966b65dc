// How fast a practice text is read: the check of a file before the tutor
// starts, the search for the characters a layout cannot type, and refilling
// the text into lesson lines, on a text of 8 MiB with typographic marks.
#include "common/keyboard/keyboard_layouts.h"
#include "common/os/practice_settings.h"
#include "drill/practice_text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// The three benchmarks run over the same generated text and report bytes per second. The file
// check reads it from disk, while the other two read it from memory against the characters of the
// "Q" layout. Text and character set are made once, outside the timed loops; the readers are made
// anew in each pass.
std::string sampleText()
{
    const std::string paragraph = "The quick brown fox jumps over the lazy dog; \u201Cquoted\u201D \u2014 a dash\u2026\n";
    std::string text;
    // 8u << 20 is 8,388,608 bytes. Whole rounds of two paragraphs and an empty line are added, so
    // the text ends at or just past that size and never inside a character.
    while (text.size() < (8u << 20))
        text += paragraph + paragraph + "\n";
    return text;
}

drill::TypeableSet qwerty()
{
    SessionRecord r {};
    buildLayoutStrings(r, "Q");
    return drill::typeableOf(r.layoutUnshifted.view(), r.layoutShifted.view());
}

void checkFile(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "quilldeck-practice-bench.txt").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first check.
    std::ofstream(path, std::ios::binary) << sampleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(practiceTextProblem(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(checkFile)->Unit(benchmark::kMillisecond);

void findRefused(benchmark::State& state)
{
    const std::string text = sampleText();
    const drill::TypeableSet typeable = qwerty();
    for (auto _ : state) {
        auto source = drill::textInMemory(text);
        benchmark::DoNotOptimize(drill::findRefusedCharacters(*source, typeable, 3));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(findRefused)->Unit(benchmark::kMillisecond);

void refillLines(benchmark::State& state)
{
    const std::string text = sampleText();
    const drill::TypeableSet typeable = qwerty();
    for (auto _ : state) {
        // The loop below runs the text to its end, so each pass needs a new reader.
        drill::PracticeText practice(drill::textInMemory(text), typeable, 55);
        long lines = 0;
        while (practice.nextLine())
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(refillLines)->Unit(benchmark::kMillisecond);

} // namespace
