// A program run on a pseudo-terminal of 80x25 for the benchmarks: its
// output is read as it comes, keys are written to it, and its CPU time is
// read from /proc while it runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>

class PtyChild {
public:
    using Clock = std::chrono::steady_clock;

    // Starts `program` with a small clean environment plus `env`
    // (TERM=xterm-256color, a UTF-8 locale, a temporary learner directory).
    PtyChild(const std::string& program, const std::map<std::string, std::string>& env);
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    void write(std::string_view bytes);
    // Reads until `needle` appears in output not yet consumed, then consumes
    // up to its end. False when `timeout` passes first.
    bool waitFor(std::string_view needle, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The same for several texts: the index of the first that appears, or
    // -1 on time-out.
    int waitForAny(std::initializer_list<std::string_view> needles, std::chrono::milliseconds timeout);
    // Reads until no output came for `quiet`.
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));
    // Reads what arrives within `timeout`, leaving it unconsumed; false
    // when nothing came.
    bool readMore(std::chrono::milliseconds timeout) { return readSome(timeout); }
    // Waits for the program to end, reading its output meanwhile; the exit
    // status, or -1 on time-out.
    int waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Nanoseconds the program has run on a CPU so far.
    std::int64_t cpuNanos() const;
    // Times the program has given up the CPU of its own accord (sleeps).
    long voluntarySwitches() const;
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

private:
    // Reads what is available within `timeout`; false when nothing came.
    bool readSome(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    std::string home_;
    std::string output_;
    std::size_t consumed_ = 0;
};
