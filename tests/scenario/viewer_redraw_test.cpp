// F1, F2 and F3 on the screens of desk and drill, with the delivered help,
// instruction and document files: every screen that offers them is reached
// by scripted keys, its help topic is the screen's own, and after the
// viewers the screen stands again as it was (cells, attributes and a shown
// cursor), but for what the lesson's redraw leaves out by design.
#include "common/keyboard/keyboard_driver.h"
#include "tests/scenario/desk_stats_fixture.h"
#include "tests/scenario/drill_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using desktest::fileBytes;
using drilltest::millisecond;
using drilltest::second;

// The numbers of an index head, one after the other (commas and line ends
// between them).
class IndexHead {
public:
    explicit IndexHead(const std::string& file)
        : file_(file)
    {
    }
    double next()
    {
        std::size_t end = file_.find_first_of(",\r", at_);
        double value = std::stod(file_.substr(at_, end - at_));
        at_ = file_.find_first_not_of(",\r\n", end);
        return value;
    }

private:
    const std::string& file_;
    std::size_t at_ = 0;
};

// The screen a text page of 25 lines from byte `position` (from 1) prints:
// each line cut to 79 characters on a cleared screen.
std::string deliveredPage(const std::string& file, double position)
{
    std::string text;
    std::size_t at = static_cast<std::size_t>(position) - 1;
    for (int row = 1; row <= 25; ++row) {
        std::size_t end = file.find("\r\n", at);
        std::string line = file.substr(at, std::min<std::size_t>(end - at, 79));
        line.resize(80, ' ');
        text += line + "\n";
        at = end + 2;
    }
    return text;
}

// Help topic `topic` of the delivered help file.
std::string deliveredTopic(const Tutor& t, int topic)
{
    std::string file = fileBytes(t.dataDir / "QUILLDK.HLP");
    IndexHead head(file);
    int count = static_cast<int>(head.next());
    std::vector<double> positions;
    for (int i = 1; i <= count; ++i)
        positions.push_back(head.next());
    return deliveredPage(file, positions.at(static_cast<std::size_t>(topic - 1)));
}

// Page 0 of the delivered instruction file.
std::string deliveredFirstPage(const Tutor& t)
{
    std::string file = fileBytes(t.dataDir / "QUILLDK.SCR");
    IndexHead head(file);
    int paragraphs = static_cast<int>(head.next());
    for (int k = 1; k <= paragraphs; ++k)
        head.next();
    head.next(); // the last page's number
    return deliveredPage(file, head.next());
}

std::string screenText(const ScreenBuffer& screen)
{
    std::string text;
    for (int row = 1; row <= screenRows; ++row)
        text += rowText(screen, row) + "\n";
    return text;
}

// The rows of two screens that differ, and the cursor where it is shown.
std::string differences(const ScreenBuffer& expected, const ScreenBuffer& actual)
{
    std::string text;
    for (int row = 1; row <= screenRows; ++row)
        if (rowText(expected, row) != rowText(actual, row) || rowAttributes(expected, row) != rowAttributes(actual, row))
            text += "row " + std::to_string(row) + "\n  was |" + rowUtf8(expected, row) + "|\n      |" + rowAttributes(expected, row)
                + "|\n  now |" + rowUtf8(actual, row) + "|\n      |" + rowAttributes(actual, row) + "|\n";
    auto cursor = [](const ScreenBuffer& s) {
        return s.cursorVisible ? std::to_string(s.cursorRow) + "," + std::to_string(s.cursorColumn) : std::string("hidden");
    };
    if (cursor(expected) != cursor(actual))
        text += "cursor was " + cursor(expected) + ", now " + cursor(actual) + "\n";
    return text;
}

// Prints `text` into the expected screen at row, column in `attribute`.
void put(ScreenBuffer& screen, int row, int column, std::string_view text, Attribute attribute = {})
{
    for (char ch : text)
        screen.at(row, column++) = { static_cast<std::uint8_t>(ch), attribute };
}

void blankRow(ScreenBuffer& screen, int row) { put(screen, row, 1, std::string(80, ' ')); }

constexpr Attribute reverse { 0, 7, false };

// What the lesson's redraw does not bring back: the line and what was typed
// under it (a new line follows the next key). The score board comes back
// exactly as it was.
void lessonLineGone(ScreenBuffer& s)
{
    blankRow(s, 12);
    blankRow(s, 13);
}

// A screen with F1: how it is reached, its help topic, and how the screen
// shown after the viewers differs from it by design.
struct ScreenCase {
    const char* name;
    int topic;
    // A prepared tutor with the keys that lead to the screen scripted.
    std::function<std::unique_ptr<Tutor>()> reach;
    std::string program;
    int maxStarts;
    std::int64_t gap; // between the keys that follow
    std::function<void(ScreenBuffer&)> redrawnDiffers;
};

void PrintTo(const ScreenCase& sc, std::ostream* out) { *out << sc.name; }

// A resident keyboard driver in the memory the start-up searches.
void placeKeyboardDriver(Tutor& t)
{
    Memory& memory = t.platform->memory;
    const std::uint32_t segment = 0x2000;
    memory.poke(0, 4 * 96, segment & 0xff);
    memory.poke(0, 4 * 96 + 1, segment >> 8);
    memory.poke(0, 4 * 96 + 2, segment & 0xff);
    memory.poke(0, 4 * 96 + 3, segment >> 8);
    for (std::uint32_t k = 0; k < keyboardDriverSignature.size(); ++k)
        memory.poke(segment, driverSignatureOffset + k, keyboardDriverSignature[k]);
}

const std::vector<desktest::Learner> twoLearners = { { "Ann Smith", 'Q', 2 }, { "Bob", 'D', 1 } };

// desk's learners, Ann first with 23 sittings, after coach's title stage.
void deskWithLearners(Tutor& t, const std::vector<desktest::Learner>& learners)
{
    desktest::writeLearners(t, learners);
    desktest::History ann;
    ann.totalSessionMinutes = 135.2f;
    ann.totalTypingMinutes = 61.0f;
    ann.bestSpeed = 41, ann.averageSpeed = 30, ann.bestAccuracy = 98, ann.averageAccuracy = 93;
    ann.fastest = "fjdkslaeir";
    ann.slowest = "qzxpvbmn";
    for (int n = 1; n <= 23; ++n)
        ann.sittings.push_back(desktest::numberedSitting(n));
    desktest::giveHistory(t, "Ann Smith", 1, 'Q', ann);
    desktest::startAtTitle(t);
}

struct DeskOptions {
    std::function<void(Tutor&)> first {}; // before coach starts
    std::vector<desktest::Learner> learners = twoLearners;
    std::function<void(ScreenBuffer&)> differs {};
};

ScreenCase deskCase(const char* name, int topic, std::function<void(Tutor&)> keys, DeskOptions options = {})
{
    return { name, topic,
        [keys, options] {
            auto t = std::make_unique<Tutor>();
            if (options.first)
                options.first(*t);
            deskWithLearners(*t, options.learners);
            keys(*t);
            return t;
        },
        "desk", 200, 500 * millisecond, options.differs };
}

// Ten learners: the roster is full.
std::vector<desktest::Learner> tenLearners()
{
    std::vector<desktest::Learner> learners = twoLearners;
    for (const char* name : { "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ida", "Jo" })
        learners.push_back({ name, 'Q', 1 });
    return learners;
}

// A message on the message line goes when the next answer ends, before
// the viewer opens.
void messageCleared(ScreenBuffer& s, int row) { blankRow(s, row); }

// A new Beginner's lesson, from board on; the virtual clock gives the same
// line in every run.
ScreenCase drillCase(const char* name, int topic, std::function<void(Tutor&)> keys, std::function<void(ScreenBuffer&)> differs)
{
    return { name, topic,
        [keys] {
            auto t = drilltest::lessonTutor({});
            keys(*t);
            return t;
        },
        "board", 2, 2 * second, differs };
}

const std::string& firstLessonLine()
{
    static const std::string line = drilltest::firstLine({});
    return line;
}

void startFirstLine(Tutor& t)
{
    drilltest::answerGoalAndStart(t);
    drilltest::typeText(t, firstLessonLine().substr(0, 3));
}

const std::vector<ScreenCase>& screenCases()
{
    static const std::vector<ScreenCase> cases {
        deskCase("main menu", 1, [](Tutor&) {}),
        deskCase("main menu with an answer typed", 1, [](Tutor& t) { t.backend.type("7"); }),
        deskCase("main menu with the keyboard driver's mark", 1, [](Tutor&) {}, { .first = placeKeyboardDriver }),
        deskCase("main menu after a wrong answer", 1, [](Tutor& t) { t.backend.type("5\r"); },
            { .differs = [](ScreenBuffer& s) { messageCleared(s, 22); } }),
        deskCase("roster for Begin Lesson", 5, [](Tutor& t) { t.backend.type("1\r2"); }),
        deskCase("roster for Begin Lesson, full, after a wrong number", 5, [](Tutor& t) { t.backend.type("1\r11\r"); },
            { .learners = tenLearners(), .differs = [](ScreenBuffer& s) { messageCleared(s, 22); } }),
        deskCase("roster for View Statistics", 5, [](Tutor& t) { t.backend.type("2\r"); }),
        deskCase("Add New User on its name", 9, [](Tutor& t) { t.backend.type("3\rCy"); }),
        deskCase("Add New User with its form filled in", 9, [](Tutor& t) { t.backend.type("3\rCy\rd\rI"); }),
        deskCase("Add New User with the keyboard driver's mark", 9, [](Tutor& t) { t.backend.type("3\rCy"); },
            { .first = placeKeyboardDriver }),
        deskCase("Add New User with the roster full", 9, [](Tutor& t) { t.backend.type("3\r"); }, { .learners = tenLearners() }),
        deskCase("Delete User", 6, [](Tutor& t) { t.backend.type("4\r2"); }),
        deskCase("session statistics", 7, [](Tutor& t) { t.backend.type("2\r1\r"); }),
        deskCase("session details, the newest page", 8,
            [](Tutor& t) {
                t.backend.type("2\r1\r");
                t.backend.key(keys::f(10));
            }),
        deskCase("session details, a middle page", 8,
            [](Tutor& t) {
                t.backend.type("2\r1\r");
                t.backend.key(keys::f(10));
                t.backend.key(keys::pgUp);
            }),
        drillCase("speed goal with a goal typed", 4, [](Tutor& t) { t.backend.type("4", 500 * millisecond); }, {}),
        // The board holds the letters being learned and no result yet.
        drillCase("lesson start with the score board", 4, [](Tutor& t) { t.backend.key(keys::enter, 500 * millisecond); }, {}),
        drillCase("a line rejected as pasted, with the score board", 4,
            [](Tutor& t) {
                drilltest::answerGoalAndStart(t);
                drilltest::typeText(t, firstLessonLine().substr(0, 1));
                drilltest::typeText(t, firstLessonLine().substr(1), 0);
            },
            lessonLineGone),
        drillCase("a line scored, with the score board", 4,
            [](Tutor& t) {
                drilltest::answerGoalAndStart(t);
                drilltest::typeText(t, firstLessonLine());
            },
            lessonLineGone),
        drillCase("between lines with the hands", 3,
            [](Tutor& t) {
                startFirstLine(t);
                t.backend.key(keys::esc, 300 * millisecond);
                t.backend.type("n\r", 1 * second);
            },
            lessonLineGone),
        // The key ends the line, which is dropped: the space bar brings a new one.
        drillCase("typing a line", 3, startFirstLine,
            [](ScreenBuffer& s) {
                lessonLineGone(s);
                put(s, 14, 25, " Press Space Bar to continue. ", reverse);
            }),
    };
    return cases;
}

// Runs a case with `more` keys after the screen is reached.
std::unique_ptr<Tutor> runCase(const ScreenCase& sc, const std::vector<RawKey>& more = {})
{
    auto t = sc.reach();
    for (RawKey key : more)
        t->backend.key(key, sc.gap);
    t->run(sc.program, sc.maxStarts);
    return t;
}

class ViewerRedraw : public ::testing::TestWithParam<ScreenCase> { };

TEST_P(ViewerRedraw, F1ShowsTheScreensTopicAndF2TheFirstPage)
{
    const ScreenCase& sc = GetParam();
    auto help = runCase(sc, { keys::f(1) });
    ASSERT_TRUE(help->scenarioEnded);
    EXPECT_EQ(screenText(help->screen()), deliveredTopic(*help, sc.topic));
    for (const auto& keys : { std::vector<RawKey> { keys::f(2) }, std::vector<RawKey> { keys::f(1), keys::f(2) } }) {
        auto instructions = runCase(sc, keys);
        ASSERT_TRUE(instructions->scenarioEnded);
        EXPECT_EQ(screenText(instructions->screen()), deliveredFirstPage(*instructions)) << keys.size() << " keys";
    }
}

TEST_P(ViewerRedraw, LeavingTheViewersShowsTheScreenAgain)
{
    const ScreenCase& sc = GetParam();
    auto before = runCase(sc);
    ASSERT_TRUE(before->scenarioEnded);
    ScreenBuffer expected = before->screen();
    if (sc.redrawnDiffers)
        sc.redrawnDiffers(expected);
    struct Way {
        const char* what;
        std::vector<RawKey> keys;
    };
    const Way ways[] = {
        { "F1, F1", { keys::f(1), keys::f(1) } },
        { "F1, F2 from help, F10", { keys::f(1), keys::f(2), keys::f(10) } },
        { "F2, F10", { keys::f(2), keys::f(10) } },
        { "F2, PgDn, F1 and F1 on the page, F10", { keys::f(2), keys::pgDn, keys::f(1), keys::f(1), keys::f(10) } },
        { "ESC and other keys on both viewers do nothing", { keys::f(1), keys::esc, keys::f(10), keys::f(1), keys::f(2), keys::esc,
            keys::f(2), keys::f(10) } },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        auto after = runCase(sc, way.keys);
        ASSERT_TRUE(after->scenarioEnded);
        EXPECT_EQ(after->record.screenId, before->record.screenId);
        EXPECT_EQ(differences(expected, after->screen()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerRedraw, ::testing::ValuesIn(screenCases()),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
        std::string name;
        for (char ch : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

const ScreenCase& screenCase(std::string_view name)
{
    for (const ScreenCase& sc : screenCases())
        if (sc.name == name)
            return sc;
    throw std::invalid_argument(std::string(name));
}

// The help screens of a few topics as the learner sees them, key names
// marked.
TEST(ViewerRedrawHelp, HelpScreensOfDeskAndDrill)
{
    const struct {
        const char* screen;
        const char* golden;
    } shown[] = {
        { "main menu", "viewer_redraw/help_main_menu" },
        { "Add New User on its name", "viewer_redraw/help_add_user" },
        { "session details, a middle page", "viewer_redraw/help_details" },
        { "typing a line", "viewer_redraw/help_typing" },
        { "lesson start with the score board", "viewer_redraw/help_score_board" },
    };
    for (const auto& help : shown) {
        SCOPED_TRACE(help.screen);
        auto t = runCase(screenCase(help.screen), { keys::f(1) });
        ASSERT_TRUE(t->scenarioEnded);
        EXPECT_SCREEN(t->screen(), help.golden);
    }
}

// The lesson's screens after the viewers, as the learner sees them: the
// score board with the letters being learned and with a rejected line, the
// speed goal taken up again, and the hands after a line left for help.
TEST(ViewerRedrawLesson, LessonScreensAfterTheViewers)
{
    const struct {
        const char* screen;
        std::vector<RawKey> keys;
        const char* golden;
    } shown[] = {
        { "lesson start with the score board", { keys::f(2), keys::f(10) }, "viewer_redraw/lesson_start_after_manual" },
        { "a line rejected as pasted, with the score board", { keys::f(1), keys::f(1) }, "viewer_redraw/rejected_line_after_help" },
        { "speed goal with a goal typed", { keys::f(1), keys::f(1) }, "viewer_redraw/speed_goal_after_help" },
        { "typing a line", { keys::f(2), keys::f(10) }, "viewer_redraw/typing_after_manual" },
    };
    for (const auto& view : shown) {
        SCOPED_TRACE(view.screen);
        auto t = runCase(screenCase(view.screen), view.keys);
        ASSERT_TRUE(t->scenarioEnded);
        EXPECT_SCREEN(t->screen(), view.golden);
    }
}

// What was typed into the speed goal field before a viewer counts with what
// is typed after it: 3, then 00, is a goal of 300, which the COACH answers
// while the scenario ends during the reply's pause.
TEST(ViewerRedrawLesson, TheSpeedGoalKeepsWhatWasTypedOverTheViewers)
{
    for (const auto& viewer : { std::vector<RawKey> { keys::f(1), keys::f(1) }, std::vector<RawKey> { keys::f(2), keys::f(10) } }) {
        auto t = drilltest::lessonTutor({});
        const std::int64_t start = t->backend.nowMicros();
        t->backend.type("3", 500 * millisecond);
        for (RawKey key : viewer)
            t->backend.key(key, 2 * second);
        t->backend.type("00\r", 500 * millisecond);
        t->backend.endAt(start + 7 * second);
        t->run("board", 2);
        EXPECT_EQ(t->backend.pendingKeys(), 0u);
        EXPECT_EQ(rowText(t->screen(), 17).substr(20, 41), " My speed goal for this time is  300wpm. ");
        EXPECT_EQ(rowText(t->screen(), 18).substr(25, 28), " The COACH isn't that fast. ");
    }
}

// F3 on an instruction page sends the whole printed manual, then a form
// feed and a line end; F10 then shows the screen again.
TEST(ViewerRedrawPrint, F3InTheInstructionsPrintsTheManualFromDeskAndDrill)
{
    for (const char* name : { "main menu", "session details, a middle page", "lesson start with the score board", "typing a line" }) {
        SCOPED_TRACE(name);
        const ScreenCase& sc = screenCase(name);
        auto before = runCase(sc);
        ScreenBuffer expected = before->screen();
        if (sc.redrawnDiffers)
            sc.redrawnDiffers(expected);
        auto t = runCase(sc, { keys::f(2), keys::f(3), keys::f(10) });
        ASSERT_TRUE(t->scenarioEnded);
        std::string manual = fileBytes(t->dataDir / "QUILLDK.PRN");
        EXPECT_TRUE(t->printer.bytes == manual + "\f\r\n") << t->printer.bytes.size() << " bytes printed of " << manual.size();
        EXPECT_FALSE(t->printer.isOpen);
        EXPECT_EQ(t->record.documentFileOpen, 0);
        EXPECT_EQ(differences(expected, t->screen()), "");
    }
}

// Help and the instructions opened in desk, then a lesson: each program
// starts with its files closed while the record still says they are open,
// and drill opens them again.
TEST(ViewerRedrawHandOff, DrillOpensTheViewersFilesAgainAfterTheHandOff)
{
    auto lessonOfBob = [](const std::vector<RawKey>& inDrill) {
        auto t = std::make_unique<Tutor>();
        deskWithLearners(*t, twoLearners);
        for (RawKey key : { keys::f(1), keys::f(1), keys::f(2), keys::f(10) })
            t->backend.key(key, 500 * millisecond);
        t->backend.type("1\r2\r", 500 * millisecond);
        t->backend.type("x", 2 * second); // Bob's welcome page
        t->backend.key(keys::enter, 2 * second); // no speed goal
        for (RawKey key : inDrill)
            t->backend.key(key, 2 * second);
        t->run("desk");
        return t;
    };
    auto lesson = lessonOfBob({});
    ASSERT_TRUE(lesson->scenarioEnded);
    EXPECT_EQ((std::vector<std::string> { "coach", "desk", "board", "drill" }), lesson->started);
    EXPECT_EQ(lesson->record.helpFileOpen, -1);
    EXPECT_EQ(lesson->record.instructionFileOpen, -1);

    auto help = lessonOfBob({ keys::f(1) });
    ASSERT_TRUE(help->scenarioEnded);
    EXPECT_EQ(help->started.back(), "drill");
    EXPECT_EQ(screenText(help->screen()), deliveredTopic(*help, 4));

    auto instructions = lessonOfBob({ keys::f(1), keys::f(2) });
    ASSERT_TRUE(instructions->scenarioEnded);
    EXPECT_EQ(screenText(instructions->screen()), deliveredFirstPage(*instructions));

    ScreenBuffer expected = lesson->screen();
    auto back = lessonOfBob({ keys::f(1), keys::f(2), keys::f(10) });
    ASSERT_TRUE(back->scenarioEnded);
    EXPECT_EQ(differences(expected, back->screen()), "");
}

} // namespace
