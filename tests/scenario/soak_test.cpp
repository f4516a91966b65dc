// The soak: learners of every level on every layout of the layout table,
// on keyboards that send QWERTY or Dvorak, type sitting after sitting
// through the whole tutor (coach, desk, board, drill) in the runner, on the
// virtual clock, from a seeded generator: sittings of 1 to 100 lines at
// random speeds, with wrong keys, hesitations, viewers opened, quits by
// ESC, F7 and signals, kills whose journal the next start records, and the
// promotions that come of it. After every sitting the learner's file holds
// exactly what the lesson handed to desk, the roster holds the level it
// reached, and no hand-off record is ever refused.
#include "tests/scenario/keyboard_setting_scope.h"
#include "tests/scenario/soak_sitting_check.h"
#include "tests/scenario/typist.h"

#include "common/os/file_locks.h"
#include "common/record/layout_table.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

using namespace soak;

// The sittings of the whole soak, shared out among the learners: one of
// each level for every layout of the table.
#if defined(__SANITIZE_ADDRESS__)
constexpr int soakSittings = 120; // the sanitizers run the same paths, fewer times
#else
constexpr int soakSittings = 1020;
#endif
constexpr int learners = 3 * static_cast<int>(layoutTable.size());
constexpr int sittingsPerLearner = (soakSittings + learners - 1) / learners;

SittingPlan randomPlan(std::mt19937& g)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(g); };
    SittingPlan p;
    // Mostly short sittings, and long ones up to 100 lines.
    p.lines = unit(g) < 0.7 ? between(1, 10) : between(11, 100);
    // From a pasting pace (its lines are refused) to a slow one.
    p.keyGap = (unit(g) < 0.04 ? between(20, 40) : between(70, 500)) * millisecond;
    p.wrongKeys = 0.15 * unit(g);
    p.hesitations = 0.05 * unit(g);
    p.viewers = 0.08 * unit(g);
    const Quit quits[] = { Quit::escBetweenLines, Quit::escBetweenLines, Quit::f7BetweenLines, Quit::escInALine,
        Quit::signalBetweenLines, Quit::signalInALine, Quit::killBetweenLines, Quit::killInALine };
    p.quit = quits[between(0, 7)];
    const int signals[] = { SIGTERM, SIGHUP, SIGINT };
    p.signal = signals[between(0, 2)];
    p.speedGoal = unit(g) < 0.5 ? 0 : between(5, 90);
    return p;
}

std::uint32_t soakSeed()
{
    const char* seed = std::getenv("QUILLDECK_SOAK_SEED");
    return seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 21u;
}

// A run on the learner files another run left behind.
std::unique_ptr<Tutor> restartOn(const Tutor& ended)
{
    auto t = std::make_unique<Tutor>();
    for (const auto& entry : std::filesystem::directory_iterator(ended.home))
        std::filesystem::copy(entry.path(), t->home / entry.path().filename());
    return t;
}

// One learner's sittings, one after another; a sitting ended by a signal
// ends the run, and the next run starts on the files it left.
void soakLearner(const Learner& learner, std::uint32_t seed, Figures& figures)
{
    std::mt19937 plans(seed);
    auto tutor = std::make_unique<Tutor>();
    Typist typist(*tutor, learner, seed + 1);
    SittingCheck check(learner.level);
    int planned = 0;
    auto planNext = [&] {
        if (planned < sittingsPerLearner) {
            ++planned;
            typist.plan(randomPlan(plans));
        }
    };
    auto watch = [&](Tutor& t) {
        t.onHandOff = [&check, &t](const std::string& from, const SessionRecord& handed) { check.handOff(t, from, handed); };
    };
    watch(*tutor);
    typist.atMainMenu = [&] {
        check.recorded(*tutor, figures);
        planNext();
    };
    planNext();
    for (;;) {
        tutor->run("coach", 1'000'000);
        lessonLock::release();
        if (!typist.lost.empty()) {
            ADD_FAILURE() << learner.name << " after " << figures.sittings << " sittings, a screen the typist cannot read:\n"
                          << typist.lost;
            return;
        }
        figures.refusedHandOffs += tutor->refusedHandOffs;
        if (typist.killed()) {
            // The next start records the lesson's journal.
            ++figures.kills;
            check.killed(*tutor);
            tutor = restartOn(*tutor);
            watch(*tutor);
            typist.attach(*tutor, true);
            continue;
        }
        if (tutor->last.kind != TransferKind::EndTutor || !typist.inSitting())
            break;
        // A signal ended the sitting and the tutor: desk recorded it first.
        ++figures.signals;
        check.recorded(*tutor, figures);
        tutor = restartOn(*tutor);
        watch(*tutor);
        typist.attach(*tutor);
        planNext();
    }
    figures.lines += typist.linesTyped;
    EXPECT_EQ(planned, sittingsPerLearner) << learner.name << ": the soak stopped early";
}

TEST(Soak, EverySittingOfEveryLearnerIsRecordedExactly)
{
    const std::uint32_t seed = soakSeed();
    Figures figures;
    const char* names[] = { "Beginner", "Intermediate", "Advanced" };
    std::uint32_t n = 0;
    for (const LayoutDefinition& table : layoutTable)
        for (int level = 1; level <= 3; ++level) {
            std::string layout(1, table.letter);
            // Every other learner's keyboard sends Dvorak.
            KeyboardSettingScope keyboard(n % 2 == 1 ? "dvorak" : nullptr);
            SCOPED_TRACE(layout + " " + names[level - 1] + (n % 2 == 1 ? " on a Dvorak keyboard" : ""));
            soakLearner({ std::string(names[level - 1]).substr(0, 3) + layout, layout, level },
                seed + 1000 * n++, figures);
        }
    std::cout << "soak (seed " << seed << "): " << figures.sittings << " sittings, " << figures.lines << " lines, "
              << figures.promotions << " promotions, " << figures.signals << " ended by signals, " << figures.kills << " by kills, "
              << figures.recorded
              << " recorded exactly, " << figures.refusedHandOffs << " hand-offs refused\n";
    EXPECT_EQ(figures.recorded, figures.sittings);
    EXPECT_EQ(figures.refusedHandOffs, 0);
    EXPECT_EQ(figures.sittings, sittingsPerLearner * learners);
    EXPECT_GE(figures.sittings, soakSittings);
}

} // namespace
