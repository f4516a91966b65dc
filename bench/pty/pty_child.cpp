// Running a program on a pseudo-terminal.
#include "bench/pty/pty_child.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program on the slave side of a pseudo-terminal and follows it from the master side.
// Everything that reads goes through readSome, which adds the bytes to the raw output and feeds
// them to the screen model, so the two stay in step. The waiting methods alternate between testing
// the screen and reading, and output is taken in only while one of them runs. waitExit reaps the
// process and notes it in exited_, which tells the destructor whether there is still something to
// kill.
PtyChild::PtyChild(const std::string& program, const std::map<std::string, std::string>& extra,
    const std::vector<std::string>& args)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quilldeck-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    home_ = pattern;

    std::map<std::string, std::string> env {
        { "TERM", "xterm-256color" },
        { "LANG", "C.UTF-8" },
        { "LC_ALL", "C.UTF-8" },
        { "PATH", "/usr/bin:/bin" },
        { "HOME", home_ },
        { "QUILLDECK_HOME", home_ },
        { "QUILLDECK_PRINTER", "/dev/null" },
    };
    // Assigning by key lets the caller replace a default as well as add to the list.
    for (const auto& [k, v] : extra)
        env[k] = v;
    std::vector<std::string> entries;
    for (const auto& [k, v] : env)
        entries.push_back(k + "=" + v);
    // execve wants arrays of pointers ended by a null. These point into the strings of entries,
    // which must not be changed or moved from here on.
    std::vector<char*> envp;
    for (std::string& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // By convention the first argument is the program itself.
    std::vector<std::string> words { program };
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // Set before the program starts, so its first size query already answers 25x80, the size
    // screen_ is built with.
    winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The order matters: only a session leader without a controlling terminal can take one
        // with TIOCSCTTY.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(slave);
        close(master_);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only when execve failed. _exit skips the exit handlers and stream buffers copied
        // from the parent; waitExit then reports 127.
        _exit(127);
    }
    // With the parent's copy closed, the master sees a hang-up once the program's side has closed
    // its last descriptor.
    close(slave);
}

PtyChild::~PtyChild()
{
    // After waitExit has reaped the process its number may belong to another one, so it must not
    // be signalled.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

void PtyChild::write(std::string_view bytes)
{
    // The terminal may take only part of the bytes, so the rest is offered again.
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0)
            throw std::runtime_error("write to the terminal failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtyChild::readSome(std::chrono::milliseconds timeout)
{
    pollfd fd { master_, POLLIN, 0 };
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0 || !(fd.revents & POLLIN))
        return false;
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    // On Linux a master whose slave side is closed fails with EIO; that counts as nothing more to
    // read.
    if (n <= 0)
        return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

bool PtyChild::waitUntil(const Screen& test, std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        // Tested before reading, so text already on the screen is found without waiting for new
        // output.
        if (test(screen_))
            return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0)
            return false;
        // A short bound so the test runs again soon; poll itself wakes at
        // once when output arrives.
        readSome(std::min(left, std::chrono::milliseconds(100)));
    }
}

bool PtyChild::waitForText(std::string_view text, int row, std::chrono::milliseconds timeout)
{
    return waitUntil([&](const VtScreen& s) { return row == 0 ? s.shows(text) : s.row(row).find(text) != std::string::npos; },
        timeout);
}

int PtyChild::waitForAnyText(std::initializer_list<std::string_view> texts, std::chrono::milliseconds timeout)
{
    int found = -1;
    waitUntil([&](const VtScreen& s) {
        int index = 0;
        // When several texts are on the screen at once, the one listed first wins.
        for (std::string_view text : texts) {
            if (s.shows(text)) {
                found = index;
                return true;
            }
            ++index;
        }
        return false;
    },
        timeout);
    return found;
}

void PtyChild::settle(std::chrono::milliseconds quiet)
{
    // Each arrival starts the quiet period again, so a program that keeps writing holds the caller
    // here.
    while (readSome(quiet)) {
    }
}

int PtyChild::waitExit(std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // Output written just before the end may still be in the terminal; it is taken in
            // before returning.
            while (readSome(std::chrono::milliseconds(0))) {
            }
            // A signal is reported the way a shell does it: SIGKILL, number 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Besides pacing the loop, this empties the terminal, since a program blocked on a full
        // one would never end.
        readSome(std::chrono::milliseconds(1));
    }
    return -1;
}

std::int64_t PtyChild::cpuNanos() const
{
    // schedstat holds nanoseconds on the CPU; stat's ticks are the fallback.
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    std::int64_t nanos = 0;
    if (schedstat >> nanos)
        return nanos;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name stands in parentheses and may hold spaces or parentheses itself, so fields
    // are counted from the last ')'. Skipping it and the space makes the next field number 3, with
    // utime at 14 and stime at 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    // At 100 ticks a second, one tick is 10,000,000 ns.
    return (utime + stime) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

long PtyChild::statusField(std::string_view name) const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    // The colon must follow the name directly, so a longer name with the same beginning does not
    // match. stol skips the blanks before the number and stops at a unit such as kB.
    while (std::getline(status, line))
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ':')
            return std::stol(line.substr(name.size() + 1));
    return -1;
}

long PtyChild::voluntarySwitches() const { return statusField("voluntary_ctxt_switches"); }

long PtyChild::peakResidentKb() const { return statusField("VmHWM"); }
