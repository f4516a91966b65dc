// Benchmarks of the terminal backend and the process runner, on a
// pseudo-terminal with the probe program: how soon a typed key shows, how
// much CPU a program waiting for keys uses, how long a hand-off takes.
#include "pty_child.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    std::size_t index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

// A typed key until its echo reaches the terminal: "echo" reads it with
// inkey and prints it; "field" runs it through the field editor.
void keyEchoLatency(benchmark::State& state, const char* mode, const char* banner)
{
    PtyChild child(QUILLDECK_PROBE_PATH, { { "QUILLDECK_PROBE", mode } });
    if (!child.waitFor(banner)) {
        state.SkipWithError("the probe did not start");
        return;
    }
    child.settle();
    // Letters that no control sequence of the screen updates contains.
    static constexpr std::string_view letters = "uvwxyz";
    std::vector<double> micros;
    int typed = 0;
    for (auto _ : state) {
        char c = letters[static_cast<std::size_t>(typed) % letters.size()];
        auto start = PtyChild::Clock::now();
        child.write(std::string_view(&c, 1));
        if (!child.waitFor(std::string_view(&c, 1), 2s)) {
            state.SkipWithError("an echo did not arrive");
            return;
        }
        double seconds = std::chrono::duration<double>(PtyChild::Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        // A field holds 70 characters: Enter starts a new one before it is
        // full. (The echo loop starts a new line by itself.)
        if (++typed % 60 == 0 && std::string_view(mode) == "field") {
            child.write("\r");
            child.settle(30ms);
        }
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = percentile(micros, 1.0);
}

// Leaves a started program waiting for 10 seconds and reports the CPU it
// used and how often it woke.
void measureIdle(benchmark::State& state, PtyChild& child)
{
    constexpr auto idle = 10s;
    std::int64_t cpuBefore = child.cpuNanos();
    long wakesBefore = child.voluntarySwitches();
    auto start = PtyChild::Clock::now();
    std::this_thread::sleep_for(idle);
    double seconds = std::chrono::duration<double>(PtyChild::Clock::now() - start).count();
    std::int64_t cpu = child.cpuNanos() - cpuBefore;
    long wakes = child.voluntarySwitches() - wakesBefore;
    state.SetIterationTime(seconds);
    state.counters["cpu_percent"] = 100.0 * static_cast<double>(cpu) / 1e9 / seconds;
    state.counters["cpu_ms"] = static_cast<double>(cpu) / 1e6;
    state.counters["wakes_per_s"] = static_cast<double>(wakes) / seconds;
}

// CPU used by a program left waiting for a key for 10 seconds.
void idleCpu(benchmark::State& state, const char* mode, const char* banner, const char* wakeMillis)
{
    for (auto _ : state) {
        PtyChild child(QUILLDECK_PROBE_PATH, { { "QUILLDECK_PROBE", mode }, { "QUILLDECK_PROBE_WAKE_MS", wakeMillis } });
        if (!child.waitFor(banner)) {
            state.SkipWithError("the probe did not start");
            return;
        }
        child.settle(300ms);
        measureIdle(state, child);
    }
}

// CPU used by the tutor itself left at the main menu prompt for 10 seconds.
void idleTutor(benchmark::State& state)
{
    for (auto _ : state) {
        PtyChild child(QUILLDECK_BIN_DIR "/coach", {});
        // A fresh learner directory asks first whether to make a roster.
        int seen = child.waitForAny({ "Selection:", "new one?" }, 40s);
        if (seen == 1) {
            child.write("Y\r");
            seen = child.waitFor("Selection:", 20s) ? 0 : -1;
        }
        if (seen != 0) {
            state.SkipWithError("the tutor did not reach its main menu");
            return;
        }
        child.settle(500ms);
        measureIdle(state, child);
    }
}

// Seconds from start to end of the probe handing off to itself `hops`
// times; each start reads and checks the blob and redraws a full screen.
double runHops(int hops)
{
    auto start = PtyChild::Clock::now();
    PtyChild child(QUILLDECK_PROBE_PATH, { { "QUILLDECK_PROBE", "handoff" }, { "QUILLDECK_PROBE_HOPS", std::to_string(hops) } });
    int status = child.waitExit();
    double seconds = std::chrono::duration<double>(PtyChild::Clock::now() - start).count();
    std::string last = "HOP ";
    last.append(std::to_string(hops));
    if (status != 0 || child.output().find(last) == std::string::npos)
        throw std::runtime_error("the hand-off chain did not complete");
    return seconds;
}

// One hand-off: the time of a chain of hops less that of a single start,
// divided by the hops.
void handOff(benchmark::State& state)
{
    constexpr int hops = 20;
    std::vector<double> alone;
    for (int i = 0; i < 3; ++i)
        alone.push_back(runHops(0));
    double baseline = percentile(alone, 0.5);
    std::vector<double> millis;
    for (auto _ : state) {
        double perHop = (runHops(hops) - baseline) / hops;
        state.SetIterationTime(perHop);
        millis.push_back(perHop * 1e3);
    }
    state.counters["median_ms"] = percentile(millis, 0.5);
    state.counters["max_ms"] = percentile(millis, 1.0);
    state.counters["start_alone_ms"] = baseline * 1e3;
}

} // namespace

BENCHMARK_CAPTURE(keyEchoLatency, inkey_print_present, "echo", "ECHO PROBE")
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyEchoLatency, field_editor, "field", "FIELD PROBE")
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idleCpu, field_editor, "field", "FIELD PROBE", "1000")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(idleCpu, wake_every_second, "echo", "ECHO PROBE", "1000")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(idleCpu, wake_every_poll, "echo", "ECHO PROBE", "20")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(idleTutor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(handOff)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
