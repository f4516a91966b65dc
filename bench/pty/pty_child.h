// A program run on a pseudo-terminal of 80x25 for the benchmarks: its
// output is read as it comes into a model of the terminal's screen, keys are
// written to it, and its CPU time, sleeps and memory are read from /proc
// while it runs.
#pragma once

#include "bench/pty/vt_screen.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class PtyChild {
public:
    using Clock = std::chrono::steady_clock;
    using Screen = std::function<bool(const VtScreen&)>;

    // Starts `program` with `args`, a small clean environment plus `env`
    // (TERM=xterm-256color, a UTF-8 locale, a new learner directory of its
    // own).
    PtyChild(const std::string& program, const std::map<std::string, std::string>& env,
        const std::vector<std::string>& args = {});
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    void write(std::string_view bytes);
    // Reads until `test` holds for the screen; false when `timeout` passes
    // first.
    bool waitUntil(const Screen& test, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Reads until `text` shows on the screen (on `row` when it is not 0).
    bool waitForText(std::string_view text, int row = 0, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The index of the first of `texts` to show, or -1 on time-out.
    int waitForAnyText(std::initializer_list<std::string_view> texts, std::chrono::milliseconds timeout);
    // Reads until no output came for `quiet`.
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));
    // Waits for the program to end, reading its output meanwhile; the exit
    // status, or -1 on time-out.
    int waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    const VtScreen& screen() const { return screen_; }
    // Bytes the program has written to the terminal so far.
    std::size_t received() const { return output_.size(); }
    const std::string& output() const { return output_; }
    pid_t pid() const { return pid_; }

    // Nanoseconds the program has run on a CPU so far.
    std::int64_t cpuNanos() const;
    // Times the program has given up the CPU of its own accord (sleeps).
    long voluntarySwitches() const;
    // The largest resident set of the program now running, in kB.
    long peakResidentKb() const;

private:
    // Reads what is available within `timeout`; false when nothing came.
    bool readSome(std::chrono::milliseconds timeout);
    long statusField(std::string_view name) const;

    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    std::string home_;
    std::string output_;
    VtScreen screen_ { 25, 80 };
};
