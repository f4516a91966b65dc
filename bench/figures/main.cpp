// The terminal figures of `make bench`: the tutor, the probe program and
// their floors, measured in turn in every round so that each figure and its
// floor see the same machine, printed as a table of medians and ratios.
// QUILLDECK_BENCH_ROUNDS sets the number of rounds (default 5); wake-ups
// are counted in the first round only.
#include "figure_table.h"
#include "runs.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

int roundsFromEnvironment()
{
    // Unset, not a number, zero and negative all lead to the default, since atoi gives 0 for text
    // without a leading number.
    const char* text = std::getenv("QUILLDECK_BENCH_ROUNDS");
    int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 5;
}

// A round adds one sample, the median of its keys, so the table shows a median of medians and a
// few slow keys in one round hardly move it.
void add(std::vector<double>& to, const std::vector<double>& samples) { to.push_back(median(samples)); }

} // namespace

int main()
{
    int rounds = roundsFromEnvironment();
    Figure fieldEcho { "echo, field editor", "ms", 3 }, drillEcho { "echo, drill line", "ms", 3 };
    Figure fieldBytes { "bytes per key, field editor", "B", 0 }, drillBytes { "bytes per key, drill line", "B", 0 };
    Figure burst { "500-key burst settled, field editor", "ms" };
    Figure probeHop { "hand-off, one hop (probe)", "ms" }, lessonHandOff { "hand-off, key to drill's first screen (two hops)", "ms" };
    Figure quickStart { "quick start to a question that takes a key", "ms" };
    Figure menuWakes { "wake-ups per second, main menu", "/s" }, helpWakes { "wake-ups per second, help viewer", "/s" };
    Figure lineWakes { "wake-ups per second, line waiting after its hints", "/s" };
    Figure boardWakes { "wake-ups per second, score board", "/s" };
    Figure peak { "peak RSS, lesson", "kB", 0 };
    Figure cpu { "CPU per 100 keys, lesson", "ms" };
    try {
        for (int round = 0; round < rounds; ++round) {
            std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
            bool idle = round == 0;
            // One cat run per round is the floor for the field editor and the drill line alike, so
            // the same samples go into both figures below.
            CatRound cat = catRound(idle);
            Typing field = fieldEditorTyping();
            TutorRound tutor = tutorRound(idle);
            add(fieldEcho.ours, field.echoMicros);
            add(drillEcho.ours, tutor.typing.echoMicros);
            add(fieldEcho.floor, cat.typing.echoMicros);
            add(drillEcho.floor, cat.typing.echoMicros);
            add(fieldBytes.ours, field.bytes);
            add(drillBytes.ours, tutor.typing.bytes);
            add(fieldBytes.floor, cat.typing.bytes);
            add(drillBytes.floor, cat.typing.bytes);
            burst.ours.push_back(fieldBurstMillis());
            burst.floor.push_back(cat.burstMillis);
            // Measured once per round and used twice: as it is for the probe's single hop, and
            // doubled for the lesson's hand-off, which takes two.
            double exec = execHopMillis();
            probeHop.ours.push_back(probeHopMillis());
            probeHop.floor.push_back(exec);
            lessonHandOff.ours.push_back(tutor.handOffMillis);
            lessonHandOff.floor.push_back(2 * exec);
            std::string shown;
            // Has to come before the floor: it fills `shown` with the bytes the terminal received,
            // and catShowsMillis then replays exactly those.
            quickStart.ours.push_back(quickStartMillis(shown));
            quickStart.floor.push_back(catShowsMillis(shown));
            // In later rounds the wake-up fields keep their initial 0; adding them would pull the
            // medians down to 0. These rows therefore rest on a single sample, however many rounds
            // are run.
            if (idle) {
                // The pairs hold pointers to the figures, so the samples reach the originals and
                // not copies.
                for (auto [figure, value] : { std::pair { &menuWakes, tutor.menuWakes }, { &helpWakes, tutor.helpWakes },
                         { &lineWakes, tutor.lineWakes }, { &boardWakes, tutor.boardWakes } }) {
                    figure->ours.push_back(value);
                    figure->floor.push_back(cat.wakes);
                }
            }
            peak.ours.push_back(tutor.peakKb);
            peak.floor.push_back(cat.peakKb);
            cpu.ours.push_back(tutor.cpuPer100KeysMillis);
            cpu.floor.push_back(cat.cpuPer100KeysMillis);
        }
    } catch (const std::exception& e) {
        // One failed measurement in any round ends the run without a table; the samples of the
        // rounds before it are dropped.
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    // Echo times are kept in microseconds and shown in milliseconds.
    for (Figure* f : { &fieldEcho, &drillEcho })
        for (auto* samples : { &f->ours, &f->floor })
            for (double& v : *samples)
                v /= 1000;
    // The list copies the figures, so the conversion above must be finished by now. An echo of 250
    // microseconds is printed as 0.250 ms.
    printTable({ fieldEcho, drillEcho, fieldBytes, drillBytes, burst, probeHop, lessonHandOff, quickStart, menuWakes,
                   lineWakes, boardWakes, helpWakes, peak, cpu },
        rounds);
    return 0;
}
