// Starting the tutor: coach's title stage, its quit paths, and restarts.
#include "tests/support/golden.h"
#include "tests/support/runner.h"

#include <gtest/gtest.h>

namespace {

// Starts the programs in a fresh Tutor per case and checks how they end: the transfer, the session
// record, the screen and the clock. Keys and settings are put in place before run, because the
// script plays against the runner's virtual clock, counted in microseconds. A key pressed during
// the title waits until its measurement is over, so the quit tests press F7 at one second and time
// their answers from afterTitle.
constexpr std::int64_t second = 1'000'000;

// After the title stage has read its keys (calibration takes about 7 s).
constexpr std::int64_t afterTitle = 8 * second;

} // namespace

// Runs coach alone with no keys scripted, then compares the record it leaves for desk with the
// full set of starting values.
TEST(Startup, TitleScreenCalibratesAndHandsOffToDesk)
{
    Tutor t;
    t.run("coach", 1);
    EXPECT_EQ(t.last.kind, TransferKind::HandOff);
    EXPECT_EQ(t.last.program, ProgramKind::Desk);
    EXPECT_SCREEN(t.screen(), "coach/title");
    const SessionRecord& r = t.record;
    EXPECT_EQ(r.state, stages::start);
    EXPECT_EQ(r.chainVector, 2);
    EXPECT_EQ(r.nextProgram, "desk");
    EXPECT_EQ(r.speedFactor, 1);
    EXPECT_NEAR(r.elapsed, 43.0, 0.5);                    // average loop ticks
    // Three measurements of 2.3625 seconds, in minutes: 7.0875 / 60 is about 0.118. The same three
    // account for the 7.1 seconds on the clock at the end.
    EXPECT_NEAR(r.sittingTypingMinutes, 3 * 2.3625 / 60, 0.001);
    EXPECT_EQ(r.messageRow, 22);
    EXPECT_EQ(r.specialKeys.size(), 53u);
    EXPECT_EQ(r.keyboardLetter, "Q");
    EXPECT_EQ(r.builtKeyboardLetter, "");
    EXPECT_EQ(r.driverAddress, 0);
    EXPECT_FLOAT_EQ(r.idleLimit, 20.0f);
    // The rest of the starting values.
    struct Value {
        const char* name;
        int actual, expected;
    };
    const Value values[] {
        { "lineRow", r.lineRow, 20 }, { "bottomRow", r.bottomRow, 24 }, { "abortFlag", r.abortFlag, 0 },
        { "screenWidthSelector", r.screenWidthSelector, 0 }, { "highlightForeground", r.highlightForeground, 0 },
        { "highlightBackground", r.highlightBackground, 7 }, { "groupLength", r.groupLength, 5 },
        { "screenWidth", r.screenWidth, 80 }, { "spaceBarChar", r.spaceBarChar, 205 }, { "rosterCapacity", r.rosterCapacity, 0 },
        { "showNotice", r.showNotice, 1 }, { "screenId", r.screenId, 1 }, { "workColumn", r.workColumn, 21 },
        { "driverFound", r.driverFound, 0 }, { "driverVectors(1)", r.driverVectors[1], 96 },
        { "driverVectors(2)", r.driverVectors[2], 239 }, { "driverVectors(3)", r.driverVectors[3], 9 },
    };
    // The name goes into the message, since one shared line reports for the whole table.
    for (const Value& v : values)
        EXPECT_EQ(v.actual, v.expected) << v.name;
    EXPECT_EQ(r.doubleHorizontal.str() + r.doubleVertical.str() + r.doubleTopLeft.str() + r.doubleTopRight.str()
                  + r.doubleBottomLeft.str() + r.doubleBottomRight.str(),
              "\xCD\xBA\xC9\xBB\xC8\xBC");
    EXPECT_EQ(r.enterTabKeys, "\r\t");
    // About 7 seconds of title screen, as the three measurements take.
    EXPECT_NEAR(t.backend.nowMicros() / 1e6, 7.1, 0.2);
}

// The quick start: the same title screen and hand-off, the measurement's
// result as three measurements of exactly 43 ticks give it, at once.
TEST(Startup, QuickStartSkipsTheMeasurement)
{
    Tutor t;
    // Must be set before run, as coach measures during its title stage.
    t.platform->quickStart = true;
    t.run("coach", 1);
    EXPECT_EQ(t.last.kind, TransferKind::HandOff);
    EXPECT_EQ(t.last.program, ProgramKind::Desk);
    EXPECT_SCREEN(t.screen(), "coach/title");
    const SessionRecord& r = t.record;
    constexpr float oneMeasurement = static_cast<float>(43.0 / 1092.3889);
    // Compared exactly, so the sum is built by repeated float addition; multiplying by three could
    // round differently.
    EXPECT_EQ(r.sittingTypingMinutes, oneMeasurement + oneMeasurement + oneMeasurement);
    EXPECT_EQ(r.elapsed, static_cast<float>(static_cast<double>(r.sittingTypingMinutes) * 1092.3889 / 3.0));
    // 43 ticks become minutes and are averaged back to ticks, and the float steps may leave a tiny
    // remainder, hence the tolerance.
    EXPECT_NEAR(r.elapsed, 43.0, 1e-4);
    EXPECT_EQ(r.speedFactor, 1);
    // Half a second at most, where the measured start takes about seven.
    EXPECT_LT(t.backend.nowMicros(), 500'000);
}

TEST(Startup, KeysTypedDuringTheTitleAreConsumed)
{
    Tutor t;
    t.backend.type("abc\r");
    t.backend.key(keys::esc);
    t.run("coach", 1);
    EXPECT_EQ(t.last.kind, TransferKind::HandOff);
    // An empty queue means that desk does not receive keys meant for the title, and the ESC among
    // them has not ended the tutor.
    EXPECT_EQ(t.backend.pendingKeys(), 0u);
}

// F7 during the title brings up the prompt, and each case then answers it. A letter needs Enter to
// count, while a second F7 or ESC ends the tutor by itself. The last case shows that an empty
// answer and an "x" both leave the prompt waiting until "n" arrives.
TEST(Startup, QuitOnTheTitleScreen)
{
    struct Case {
        const char* name;
        std::vector<RawKey> answer;
        TransferKind outcome;
    };
    const Case cases[] = {
        { "n goes on to desk", { charKey('n'), keys::enter }, TransferKind::HandOff },
        { "N goes on to desk", { charKey('N'), keys::enter }, TransferKind::HandOff },
        { "y ends the tutor", { charKey('y'), keys::enter }, TransferKind::EndTutor },
        { "Y ends the tutor", { charKey('Y'), keys::enter }, TransferKind::EndTutor },
        { "F7 again counts as yes", { keys::f(7) }, TransferKind::EndTutor },
        { "ESC again counts as yes", { keys::esc }, TransferKind::EndTutor },
        { "Enter alone asks again", { keys::enter, charKey('x'), keys::enter, charKey('n'), keys::enter }, TransferKind::HandOff },
    };
    for (const Case& c : cases) {
        Tutor t;
        t.backend.keyAt(second, keys::f(7));
        std::int64_t at = afterTitle;
        // The time advances before it is used, so the answers fall at 8.1 s, 8.2 s and so on,
        // after the title has read F7.
        for (RawKey k : c.answer)
            t.backend.keyAt(at += 100'000, k);
        t.run("coach", 1);
        EXPECT_EQ(t.last.kind, c.outcome) << c.name;
        // The record and screen matter only where the tutor goes on; a leftover abort flag would
        // reach desk with the hand-off.
        if (c.outcome == TransferKind::HandOff) {
            EXPECT_EQ(t.record.state, stages::start) << c.name;
            EXPECT_EQ(t.record.abortFlag, 0) << c.name;
            // The title screen stays, the prompt row cleared again.
            EXPECT_NE(t.row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << c.name;
            EXPECT_EQ(t.row(23).find("Are you sure"), std::string::npos) << c.name;
        }
    }
}

TEST(Startup, ThePromptStandsOnRow23)
{
    Tutor t;
    t.backend.keyAt(second, keys::f(7));
    t.run("coach", 1);
    // No answer is scripted, so the run stops with the prompt still up, and the screen can be read
    // as the learner would see it.
    ASSERT_TRUE(t.scenarioEnded);
    // Index 28 is column 29; the prompt's 21 characters, leading blank included, reach column 49.
    EXPECT_EQ(t.row(23).substr(28, 21), " Are you sure? (y/n):");
    EXPECT_EQ(rowAttributes(t.screen(), 23).substr(28, 21), std::string(21, 'R'));
    EXPECT_EQ(t.screen().cursorColumn, 51);
}

TEST(Startup, AltF9EndsTheTutorWithoutAsking)
{
    Tutor t;
    // With no answer scripted, the tutor can only end here if no prompt waits for one.
    t.backend.keyAt(second, keys::altF(9));
    t.run("coach", 1);
    EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
}

TEST(Startup, ProgramsStartedWithAnEmptyRecordRestartCoach)
{
    for (const char* program : { "drill", "board", "desk" }) {
        Tutor t;
        t.run(program, 2);
        // An assertion that stops the test, because started[1] is read next.
        ASSERT_EQ(t.started.size(), 2u) << program;
        EXPECT_EQ(t.started[1], "coach") << program;
    }
}

TEST(Startup, AnInvalidStateInCoachRestartsIt)
{
    // coach always starts afresh, so whatever the record held it runs its title.
    Tutor t;
    t.record.state = 9;
    // Differs from the "Q" coach sets, so finding "Q" afterwards proves the old record was
    // replaced.
    t.record.keyboardLetter = "D";
    t.run("coach", 1);
    EXPECT_EQ(t.last.program, ProgramKind::Desk);
    EXPECT_EQ(t.record.keyboardLetter, "Q");
}
