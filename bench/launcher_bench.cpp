// What the `quilldeck` command adds to the tutor's start: one run of
// `quilldeck --version` (start, read the options, exit), against coach's own
// start-up to its title screen, and the start to the title screen through
// the command against the start of coach itself (both quick starts). How
// soon the quick start takes a key is one of floor_figures' figures.
#include "bench/pty/pty_child.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

const std::string binDir = QUILLDECK_BIN_DIR;
const char* const titleText = "QUILLDECK MAIN MENU";

double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// Seconds from the start of `quilldeck --version` to its exit.
double versionRun()
{
    std::string program = binDir + "/quilldeck";
    std::string option = "--version";
    char* argv[] = { program.data(), option.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = PtyChild::Clock::now();
    pid_t pid = -1;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("quilldeck --version failed");
    return std::chrono::duration<double>(PtyChild::Clock::now() - start).count();
}

// Seconds from the start of `program` on a pseudo-terminal to its title
// screen.
double toTitle(const std::string& program)
{
    auto start = PtyChild::Clock::now();
    PtyChild child(program, { { "QUILLDECK_QUICK_START", "1" } });
    if (!child.waitForText(titleText, 0, 10s))
        throw std::runtime_error(program + " showed no title screen");
    return std::chrono::duration<double>(PtyChild::Clock::now() - start).count();
}

void launcherVersion(benchmark::State& state)
{
    std::vector<double> millis;
    for (auto _ : state) {
        double seconds = versionRun();
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1e3);
    }
    state.counters["median_ms"] = medianOf(millis);
}

// Coach alone and through the command, alternating so that both see the
// same machine; the difference of the medians is what the command adds.
void titleScreen(benchmark::State& state)
{
    std::vector<double> coach, command;
    for (auto _ : state) {
        double alone = toTitle(binDir + "/coach");
        double through = toTitle(binDir + "/quilldeck");
        state.SetIterationTime(through);
        coach.push_back(alone * 1e3);
        command.push_back(through * 1e3);
    }
    state.counters["coach_median_ms"] = medianOf(coach);
    state.counters["quilldeck_median_ms"] = medianOf(command);
    state.counters["added_ms"] = medianOf(command) - medianOf(coach);
}

} // namespace

BENCHMARK(launcherVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(titleScreen)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
