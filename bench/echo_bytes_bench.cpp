// Bytes the terminal receives for one typed key: in the field editor (the
// probe program) and in a drill line of a real lesson, where the first key
// also starts the line's timing and the last one brings the score board.
#include "pty_child.h"
#include "vt_screen.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A program on the pseudo-terminal with a model of what its screen shows.
class WatchedChild {
public:
    WatchedChild(const std::string& program, const std::map<std::string, std::string>& env)
        : child_(program, env)
    {
    }

    // Reads until `test` holds for the screen; false on time-out.
    bool waitUntil(const std::function<bool(const VtScreen&)>& test, std::chrono::milliseconds timeout = 20s)
    {
        // The deadline is looked at only after a test of the screen, so a screen that already fits
        // passes even with a timeout of 0, and bytes from the last read are still judged before
        // giving up.
        auto deadline = PtyChild::Clock::now() + timeout;
        for (;;) {
            follow();
            if (test(screen_))
                return true;
            if (PtyChild::Clock::now() >= deadline)
                return false;
            child_.readMore(50ms);
        }
    }

    bool waitForRow(int row, const std::string& text, std::chrono::milliseconds timeout = 20s)
    {
        // The text may stand anywhere in the row. The lambda can hold `row` and `text` by
        // reference because waitUntil is done with it before this call returns.
        return waitUntil([&](const VtScreen& s) { return s.row(row).find(text) != std::string::npos; }, timeout);
    }

    // Reads until nothing came for `quiet`.
    void settle(std::chrono::milliseconds quiet)
    {
        // Every read that brings something starts the quiet period anew, and there is no overall
        // deadline: the program must fall silent by itself for this to return.
        while (child_.readMore(quiet)) {
        }
        // Needed because the loop only collects bytes; callers that look at screen() right after
        // settling would otherwise see the state before them.
        follow();
    }

    void write(std::string_view keys) { child_.write(keys); }
    std::size_t received() const { return child_.output().size(); }
    const VtScreen& screen() const { return screen_; }

    // Bytes the key brings: written, its effect waited for, then read until
    // the program is quiet.
    std::size_t bytesFor(char key, const std::function<bool(const VtScreen&)>& shown, std::chrono::milliseconds quiet)
    {
        // Output still on its way from the previous key must be in before the count starts, or it
        // would be charged to this one.
        settle(quiet);
        std::size_t before = received();
        write(std::string_view(&key, 1));
        // 0 stands for a failed key, and callers stop on it. `shown` has to be false before the
        // key is written, since a test that already holds ends the wait before the echo has come.
        if (!waitUntil(shown, 2s))
            return 0;
        // The test can hold while part of the key's output is still coming, so the count is taken
        // only after another quiet period.
        settle(quiet);
        return received() - before;
    }

private:
    void follow()
    {
        // `fed_` marks how much of the output the screen has seen: with 100 bytes received and
        // `fed_` at 60, the last 40 are fed. Feeding a byte twice would repeat its effect on the
        // screen. With nothing new the view is empty.
        const std::string& out = child_.output();
        screen_.feed(std::string_view(out).substr(fed_));
        fed_ = out.size();
    }

    PtyChild child_;
    VtScreen screen_ { 25, 80 };
    std::size_t fed_ = 0;
};

void report(benchmark::State& state, const std::string& name, std::vector<double> bytes)
{
    if (bytes.empty())
        return;
    std::sort(bytes.begin(), bytes.end());
    state.counters[name + "_min"] = bytes.front();
    // For an even count this is the upper of the two middle samples: 40 keys give index 20, the
    // 21st smallest.
    state.counters[name + "_median"] = bytes[bytes.size() / 2];
    state.counters[name + "_max"] = bytes.back();
}

void fieldEditorBytes(benchmark::State& state)
{
    for (auto _ : state) {
        WatchedChild child(QUILLDECK_PROBE_PATH, { { "QUILLDECK_PROBE", "field" } });
        if (!child.waitForRow(1, "FIELD PROBE")) {
            state.SkipWithError("the probe did not start");
            return;
        }
        std::vector<double> bytes;
        std::string typed;
        for (int i = 0; i < 40; ++i) {
            char key = static_cast<char>('a' + i % 26);
            typed += key;
            // The row must begin with everything typed so far, not just hold the new key. As
            // `typed` grows by one each time, the test cannot be met by what the previous key
            // left, even when the alphabet starts over at i = 26.
            std::size_t n = child.bytesFor(key, [&](const VtScreen& s) { return s.row(10).rfind(typed, 0) == 0; }, 30ms);
            if (n == 0) {
                state.SkipWithError("an echo did not arrive");
                return;
            }
            bytes.push_back(static_cast<double>(n));
        }
        report(state, "key", bytes);
    }
}

constexpr int lineRow = 12;
constexpr int typedRow = 13;
// Columns count from 1, while a row's string is indexed from 0, so column 13 is index 12, written
// `lineColumn - 1` below.
constexpr int lineColumn = 13;

// The coach started on a fresh learner directory, taken through adding a
// learner to the first line of a lesson.
bool startLesson(WatchedChild& child)
{
    auto answer = [&](const char* keys) {
        child.settle(50ms);
        child.write(keys);
    };
    // Either of two screens may come first: the menu, or a question that has to be answered before
    // the menu shows. The wait accepts both and the next check finds out which it was.
    if (!child.waitUntil([](const VtScreen& s) {
            return s.row(18).find("Selection:") != std::string::npos || s.row(22).find("new one?") != std::string::npos;
        }, 40s))
        return false;
    if (child.screen().row(22).find("new one?") != std::string::npos) {
        answer("Y\r");
        if (!child.waitForRow(18, "Selection:"))
            return false;
    }
    answer("3\r");
    if (!child.waitForRow(2, "ADD NEW USER"))
        return false;
    // These three answers are paced by the quiet period alone; whether they were taken shows only
    // in the wait for the name in row 7.
    for (const char* a : { "Ann\r", "Q\r", "B\r" })
        answer(a);
    if (!child.waitForRow(7, "Ann"))
        return false;
    answer("\x1b");
    if (!child.waitForRow(18, "Selection:"))
        return false;
    answer("1\r");
    if (!child.waitForRow(18, "Select User Number: 1"))
        return false;
    answer("\r");
    if (!child.waitForRow(24, "press any key"))
        return false;
    answer("x");
    if (!child.waitForRow(17, "My speed goal"))
        return false;
    answer("\r");
    return child.waitForRow(22, "Press Space Bar to continue.");
}

void drillLineBytes(benchmark::State& state)
{
    for (auto _ : state) {
        WatchedChild child(QUILLDECK_BIN_DIR "/coach", {});
        if (!startLesson(child)) {
            state.SkipWithError("the lesson did not start");
            return;
        }
        // Samples of all three lines are pooled, so `first` and `last` end up with one per line.
        // The key of a one-character line would go to `first`, as that case is tested before
        // `isLast`.
        std::vector<double> first, middle, last;
        for (int number = 0; number < 3; ++number) {
            child.settle(50ms);
            child.write(" ");
            // Index 11 and 12 are columns 12 and 13: the `>` and the `_` in the cell where the
            // first key will land. The other half of the test makes sure the text to copy has been
            // drawn as well.
            if (!child.waitUntil([](const VtScreen& s) {
                    return s.row(typedRow).substr(lineColumn - 2, 2) == ">_" && s.row(lineRow)[lineColumn - 1] != ' ';
                })) {
                state.SkipWithError("no line to type");
                return;
            }
            child.settle(50ms);
            std::string line = child.screen().row(lineRow).substr(lineColumn - 1);
            // Cuts the blanks that fill the row, which are not keys to type. For a blank row
            // find_last_not_of gives npos, npos + 1 wraps to 0 and the line becomes empty.
            line.erase(line.find_last_not_of(' ') + 1);
            for (std::size_t i = 0; i < line.size(); ++i) {
                std::string typed = line.substr(0, i + 1);
                bool isLast = i + 1 == line.size();
                // The last key has a test of its own because the score board follows it. Both of
                // the board's texts must show, and the longer quiet period of 300 ms lets the rest
                // of it arrive before the bytes are counted.
                std::size_t n = child.bytesFor(line[i], [&](const VtScreen& s) {
                    if (isLast)
                        return s.row(19).find("Words Per Minute") != std::string::npos
                            && s.row(22).find("Press Space Bar") != std::string::npos;
                    return s.row(typedRow).substr(lineColumn - 1, typed.size()) == typed;
                }, isLast ? 300ms : 30ms);
                if (n == 0) {
                    state.SkipWithError("an echo did not arrive");
                    return;
                }
                (i == 0 ? first : isLast ? last : middle).push_back(static_cast<double>(n));
            }
        }
        report(state, "first", first);
        report(state, "key", middle);
        report(state, "last", last);
    }
}

} // namespace

// One iteration is enough, as each run collects its own samples. The time reported covers start-up
// and the quiet waits too, so the byte counters are the result to read.
BENCHMARK(fieldEditorBytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(drillLineBytes)->Iterations(1)->Unit(benchmark::kMillisecond);
