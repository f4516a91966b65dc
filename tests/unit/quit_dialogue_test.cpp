// The quit dialogue: its answers, where its prompt and the updating notice
// stand, and how a confirmed quit or Alt+F9 changes the state.
#include "common/dialogues/quit_dialogue.h"
#include "common/record/key_codes.h"
#include "tests/unit/headless_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Differs from the 22 used outside lessons, so a prompt found here shows that the row was taken
// from the record.
constexpr int lessonMessageRow = 14;

// Runs the quit dialogue once on a headless console and keeps the result for checking. The
// constructor sets the state, message row and cursor; run() queues the keys and calls the
// dialogue; the accessors then read the screen. Tests also read the record through h, so the
// object has to outlive its checks.
struct Dialogue {
    explicit Dialogue(int state, bool scoreBoard = false)
    {
        h.record.state = static_cast<std::int16_t>(state);
        h.record.messageRow = state == stages::lesson ? lessonMessageRow : 22;
        h.c.scoreBoardShown = scoreBoard;
        // The dialogue is expected to return the cursor here, and the tests look for 9 and 33 in
        // the record as well.
        h.platform.console.locate(9, 33);
    }

    // Runs the dialogue for `key`; false when the script ran out at the prompt.
    bool run(int key, const std::vector<RawKey>& answer)
    {
        // The whole answer is queued before the call because the dialogue reads its keys while it
        // runs.
        for (RawKey k : answer)
            h.backend.key(k);
        h.record.keyCode = static_cast<std::int16_t>(key);
        // ScenarioEnd is thrown when a key is wanted and the script has none left. Catching it
        // leaves the screen as it stood at the prompt, which is how the prompt itself is examined;
        // outcome then keeps its false.
        try {
            outcome = quitDialogue(h.c);
        } catch (const ScenarioEnd&) {
            return false;
        }
        return true;
    }

    // Rows and columns count from 1 as on the console, while substr counts from 0: column 28 is
    // index 27.
    std::string text(int row, int first, int count) const
    {
        return rowText(h.platform.console.buffer(), row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
    }
    std::string attributes(int row, int first, int count) const
    {
        return rowAttributes(h.platform.console.buffer(), row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
    }
    int cursorRow() const { return h.platform.console.row(); }
    int cursorColumn() const { return h.platform.console.column(); }

    // Public, so that tests can set up or check what the helpers do not cover.
    HeadlessContext h;
    // Whether the dialogue asked for the end of the tutor.
    bool outcome = false;
};

// Both answers need Enter after the letter.
const std::vector<RawKey> yes { charKey('y'), keys::enter };
const std::vector<RawKey> no { charKey('n'), keys::enter };

} // namespace

TEST(QuitDialogue, ThePromptStandsWhereTheStateSays)
{
    struct Case {
        const char* name;
        int state;
        bool scoreBoard;
        int row, firstColumn;
        const char* shown;
        const char* colours;
        int answerColumn;
    };
    // The first two prompts fill columns 28 to 51, and the cursor waits on the last of them. On
    // the score board the text again starts in column 30, but the cursor waits in column 50,
    // directly after the colon. There the R cells on both sides are what remains of a bar running
    // from column 18 to 63.
    const Case cases[] {
        { "outside a lesson", stages::mainMenu, false, 23, 28, "  Are you sure? (y/n):  ", ".RRRRRRRRRRRRRRRRRRRRR..", 51 },
        { "during a lesson", stages::lesson, false, lessonMessageRow, 28, "  Are you sure? (y/n):  ", ".RRRRRRRRRRRRRRRRRRRRR..", 51 },
        { "on the score board", stages::lesson, true, 22, 17, "             Are you sure? (y/n):               ",
          ".RRRRRRRRRRR.......................RRRRRRRRRRRR.", 50 },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Dialogue d(t.state, t.scoreBoard);
        // With no keys queued, false means that the dialogue did reach its prompt and wait.
        EXPECT_FALSE(d.run(9, {}));
        int width = static_cast<int>(std::string_view(t.shown).size());
        EXPECT_EQ(d.text(t.row, t.firstColumn, width), t.shown);
        EXPECT_EQ(d.attributes(t.row, t.firstColumn, width), t.colours);
        EXPECT_EQ(d.cursorRow(), t.row);
        EXPECT_EQ(d.cursorColumn(), t.answerColumn);
    }
}

TEST(QuitDialogue, AnswersAndWhatTheyLeave)
{
    struct Case {
        const char* name;
        int state;
        bool scoreBoard;
        int key;
        std::vector<RawKey> answer;
        bool confirmed;
        const char* promptLeft; // row 23 from column 30 after the answer
    };
    // Both strings are 22 characters long, to match the columns read from row 23 below.
    const char* blank = "                      ";
    const char* standing = "Are you sure? (y/n):  ";
    // The lesson cases also carry a blank promptLeft, but it is not compared: their prompt stands
    // on another row. A confirmed quit during a lesson is left to the later tests, because it ends
    // in a different state.
    const Case cases[] {
        { "n goes on", stages::mainMenu, false, 9, no, false, blank },
        { "N after ESC goes on", stages::backToMenu, false, 99, { charKey('N'), keys::enter }, false, blank },
        { "Enter alone asks again", stages::mainMenu, false, 9, { keys::enter, charKey('x'), keys::tab, keys::f(1), charKey('n'), keys::enter },
          false, blank },
        { "y is yes", stages::mainMenu, false, 9, yes, true, blank },
        { "n in a lesson clears the message row", stages::lesson, false, 9, no, false, blank },
        { "n on the score board restores the bar", stages::lesson, true, 9, no, false, blank },
        // F7 or ESC again: yes at once, the prompt left for what follows.
        { "F7 again is yes", stages::mainMenu, false, 9, { keys::f(7) }, true, standing },
        { "ESC again is yes", stages::backToMenu, false, 99, { keys::esc }, true, standing },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Dialogue d(t.state, t.scoreBoard);
        ASSERT_TRUE(d.run(t.key, t.answer));
        // Even a yes does not ask for the end here. It is only noted in the key code, abort flag
        // and state, and dispatcherQuitStep decides later what it leads to.
        EXPECT_FALSE(d.outcome);
        // The cursor position is kept in the record during the dialogue: the row in savedRow, the
        // column in countN.
        EXPECT_EQ(d.h.record.savedRow, 9);
        EXPECT_EQ(d.h.record.countN, 33);
        // Nothing may stay queued, or the Enter of the answer would reach whatever reads the
        // keyboard next.
        EXPECT_EQ(d.h.backend.pendingKeys(), 0u);
        if (t.confirmed) {
            EXPECT_EQ(d.h.record.keyCode, 9);
            EXPECT_EQ(d.h.record.abortFlag, 1);
            // Holds for this table because its confirmed cases start at the main menu or on the
            // way back to it.
            EXPECT_EQ(d.h.record.state, stages::backToMenu);
        } else {
            EXPECT_EQ(d.h.record.keyCode, 0);
            EXPECT_EQ(d.h.record.abortFlag, 0);
            EXPECT_EQ(d.h.record.state, t.state);
            // The index tells the letter's case: 4 for n, 3 for N. The letter is the last key but
            // one, before Enter. Reading it is possible because each answer in this branch has at
            // least two keys; the single-key answers are confirmed quits.
            EXPECT_EQ(d.h.record.answerIndex, t.answer[t.answer.size() - 2].ch == 'n' ? 4 : 3);
        }
        EXPECT_EQ(d.cursorRow(), 9);
        EXPECT_EQ(d.cursorColumn(), 33);
        if (t.state != stages::lesson) {
            EXPECT_EQ(d.text(23, 30, 22), t.promptLeft);
        } else if (t.scoreBoard) {
            // The 46 columns from 18 to 63 are the bar that the prompt had interrupted; its colour
            // has to be whole again and its text blank.
            EXPECT_EQ(d.attributes(22, 18, 46), std::string(46, 'R'));
            EXPECT_EQ(d.text(22, 18, 46), std::string(46, ' '));
        } else {
            EXPECT_EQ(d.text(lessonMessageRow, 1, 80), std::string(80, ' '));
        }
    }
}

TEST(QuitDialogue, AnIdleAnswerAsksAgainOnRow23)
{
    Dialogue d(stages::lesson);
    // Holds the n back until long after the prompt appears, so the dialogue times out first and
    // the key answers the second prompt.
    d.h.backend.keyAt(21 * 60'000'000LL, charKey('n'));
    d.h.backend.key(keys::enter);
    ASSERT_TRUE(d.run(9, {}));
    // The time-out left state 6 and abandoned the stage; "n" only takes back
    // the abandonment.
    EXPECT_EQ(d.h.record.state, stages::backToMenu);
    EXPECT_EQ(d.h.record.abortFlag, 0);
    EXPECT_EQ(d.h.record.keyCode, 0);
    // The first prompt is still on the lesson's row. The second went to row 23, as the state was
    // no longer a lesson, and only that one was cleared by the n.
    EXPECT_EQ(d.text(lessonMessageRow, 29, 21), " Are you sure? (y/n):");
    EXPECT_EQ(d.text(23, 1, 80), std::string(80, ' '));
}

TEST(QuitDialogue, AConfirmedQuitLeavesStateSixOrFiveInALesson)
{
    struct Case {
        int state;
        int after;
    };
    using namespace stages;
    // Only a running lesson becomes lessonLeft. Every other value listed, including 0 and 7, goes
    // to backToMenu.
    const Case cases[] {
        { start, backToMenu }, { mainMenu, backToMenu }, { lessonChosen, backToMenu }, { lesson, lessonLeft },
        { lessonLeft, backToMenu }, { backToMenu, backToMenu }, { 0, backToMenu }, { 7, backToMenu },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.state);
        Dialogue d(t.state);
        ASSERT_TRUE(d.run(9, yes));
        EXPECT_EQ(d.h.record.state, t.after);
        EXPECT_EQ(d.h.record.abortFlag, 1);
        EXPECT_EQ(d.h.record.keyCode, 9);
        // Index 2 stands for a lower-case y, beside the 3 and 4 of the two ways to say no.
        EXPECT_EQ(d.h.record.answerIndex, 2);
        // The text is 34 characters long and leaves out "Wait". Comparing the result with the
        // state also checks that no notice appears outside a lesson.
        bool notice = d.text(lessonMessageRow, 20, 34) == " Updating your records ... Please ";
        EXPECT_EQ(notice, t.state == stages::lesson);
    }
}

TEST(QuitDialogue, TheUpdatingNoticeOfALessonLeft)
{
    Dialogue lesson(stages::lesson);
    ASSERT_TRUE(lesson.run(9, yes));
    // 19 blanks, 39 characters of notice and 22 blanks make up the 80 columns, so nothing of the
    // prompt is left on the row.
    EXPECT_EQ(lesson.text(lessonMessageRow, 1, 80),
              std::string(19, ' ') + " Updating your records ... Please Wait " + std::string(22, ' '));
    // The K cells start at offset 34 and cover "Wait" and the blank after it.
    EXPECT_EQ(lesson.attributes(lessonMessageRow, 20, 39), std::string(34, '.') + "KKKKK");

    Dialogue board(stages::lesson, true);
    ASSERT_TRUE(board.run(9, yes));
    // On the board the notice begins in column 18, at the left end of the bar: 34 + 5 cells of
    // notice and 8 of bar colour reach column 64.
    EXPECT_EQ(board.text(22, 18, 47), " Updating your records ... Please Wait         ");
    EXPECT_EQ(board.attributes(22, 18, 47), std::string(34, '.') + "KKKKK" + std::string(8, 'R'));
    EXPECT_EQ(board.cursorRow(), 9);
    EXPECT_EQ(board.cursorColumn(), 33);
}

TEST(QuitDialogue, AltF9MovesOnWithoutAsking)
{
    struct Case {
        int state;
        int after;
        int abortFlag;
        bool endsTheTutor;
    };
    using namespace stages;
    // Alt+F9 ends the tutor from start and backToMenu. From the other stages it moves on: a chosen
    // lesson goes to lesson, a running one to lessonLeft, and the main menu and a lesson left to
    // backToMenu. States 0 and 7 stay as they are, without an abort flag.
    const Case cases[] {
        { lesson, lessonLeft, 1, false }, { start, start, 1, true }, { backToMenu, backToMenu, 1, true },
        { mainMenu, backToMenu, 1, false }, { lessonLeft, backToMenu, 1, false }, { lessonChosen, lesson, 1, false },
        { 0, 0, 0, false }, { 7, 7, 0, false },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.state);
        Dialogue d(t.state);
        // No keys are queued, so a true result already shows that none was asked for: a read would
        // have ended the script.
        ASSERT_TRUE(d.run(39, {}));
        EXPECT_EQ(d.h.record.state, t.after);
        EXPECT_EQ(d.h.record.abortFlag, t.abortFlag);
        EXPECT_EQ(d.h.record.keyCode, 0);
        EXPECT_EQ(d.outcome, t.endsTheTutor);
        // The return value and the request kept in the context have to agree, since the dispatcher
        // sees only the context.
        EXPECT_EQ(static_cast<bool>(d.h.c.endRequest), t.endsTheTutor);
        EXPECT_EQ(rowText(d.h.platform.console.buffer(), 23), std::string(80, ' ')); // no prompt
    }
}

TEST(QuitDialogue, OtherKeysOnlyClearTheKeyCode)
{
    // 10 and 40 are next to the two codes that act, 9 and 39, and would catch a range test in
    // place of an exact one.
    for (int key : { 0, 1, 2, 10, 40, 41 }) {
        SCOPED_TRACE(key);
        Dialogue d(stages::mainMenu);
        ASSERT_TRUE(d.run(key, {}));
        EXPECT_EQ(d.h.record.keyCode, 0);
        EXPECT_EQ(d.h.record.state, stages::mainMenu);
        EXPECT_EQ(d.h.record.abortFlag, 0);
        EXPECT_FALSE(d.outcome);
    }
}

TEST(DispatcherQuitStep, AConfirmedQuitEndsOrLeadsToTheMainMenu)
{
    using namespace stages;
    constexpr ConfirmedQuit ends = ConfirmedQuit::endsTheTutor;
    constexpr ConfirmedQuit menu = ConfirmedQuit::leadsToMainMenu;
    struct Case {
        ConfirmedQuit quit; // coach and board end, desk and drill go to the menu
        int state, keyCode, abortFlag;
        bool endsTheTutor;
        int stateAfter, keyCodeAfter, abortFlagAfter;
    };
    // With the same state and abort flag, the key code separates a confirmed quit from a time-out:
    // 9 with flag 1 is acted upon, 0 with flag 1 is passed on untouched. Where a quit leads to the
    // menu, the key code and flag are cleared along with the state change, so that the menu does
    // not start with an abandoned stage.
    const Case cases[] {
        { ends, backToMenu, 9, 1, true, backToMenu, 9, 1 },
        { menu, backToMenu, 9, 1, false, mainMenu, 0, 0 },
        { menu, lessonChosen, 9, 1, false, mainMenu, 0, 0 },
        // A quit during a lesson reaches the state-5 handlers unchanged.
        { menu, lessonLeft, 9, 1, false, lessonLeft, 9, 1 },
        { ends, lessonLeft, 9, 1, false, lessonLeft, 9, 1 },
        // Another abandoned stage (an idle time-out) keeps its flags.
        { menu, backToMenu, 0, 1, false, backToMenu, 0, 1 },
        { ends, backToMenu, 0, 1, false, backToMenu, 0, 1 },
        // No abandoned stage: only the key code is cleared.
        { menu, mainMenu, 7, 0, false, mainMenu, 0, 0 },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.quit == ends ? "ends" : "menu") + " state " + std::to_string(t.state));
        HeadlessContext h;
        h.record.state = static_cast<std::int16_t>(t.state);
        h.record.keyCode = static_cast<std::int16_t>(t.keyCode);
        h.record.abortFlag = static_cast<std::int16_t>(t.abortFlag);
        // Set to something other than 0, so that the reset checked below can be seen.
        h.c.lastKeyLength = 2;
        auto end = dispatcherQuitStep(h.c, t.quit);
        EXPECT_EQ(end.has_value(), t.endsTheTutor);
        EXPECT_EQ(h.record.state, t.stateAfter);
        EXPECT_EQ(h.record.keyCode, t.keyCodeAfter);
        EXPECT_EQ(h.record.abortFlag, t.abortFlagAfter);
        // Only a real move to the main menu has to forget the last key. The case that was there
        // already says nothing about it.
        if (t.stateAfter == stages::mainMenu && t.state != stages::mainMenu) {
            EXPECT_EQ(h.c.lastKeyLength, 0);
        }
    }
}

// After Alt+F9 at backToMenu the record holds key code 0 and abort flag 1, exactly as after an
// idle time-out, which the dispatcher passes on. Only endRequest tells the two apart, so it must
// lead to the end even in programs whose confirmed quit goes to the menu.
TEST(DispatcherQuitStep, AnEndAskedForInAStageEndsTheTutorInEveryProgram)
{
    for (ConfirmedQuit quit : { ConfirmedQuit::endsTheTutor, ConfirmedQuit::leadsToMainMenu }) {
        HeadlessContext h;
        h.record.state = stages::backToMenu;
        h.record.keyCode = keyCodes::altF9;
        ASSERT_TRUE(quitDialogue(h.c));
        ASSERT_TRUE(h.c.endRequest);
        auto end = dispatcherQuitStep(h.c, quit);
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->kind, TransferKind::EndTutor);
    }
}
