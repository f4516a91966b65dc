// The help viewer, the instruction viewer and document printing, run on
// their own over a tutor's platform: small help and instruction files made
// by the tests (in the learner directory, where they are found first), and
// the delivered files.
#include "common/os/device_printer.h"
#include "common/viewers/help_viewer.h"
#include "common/viewers/instruction_viewer.h"
#include "common/text/numeric.h"
#include "common/viewers/print_document.h"
#include "common/platform/program_context.h"
#include "common/record/starting_values.h"
#include "tests/support/golden.h"
#include "tests/support/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The instruction viewer as a screen opens it (F2).
void openInstructions(ProgramContext& c) { showInstructions(c, ViewerCaller::screen); }

using Page = std::vector<std::string>; // 25 lines

// A file of an index head and 25-line pages: `head(positions)` gives the
// head text for the pages' 1-based byte positions. The head is rebuilt
// until its length no longer moves the positions.
std::string pagedFile(const std::vector<Page>& pages, const std::function<std::string(const std::vector<long>&)>& head)
{
    // The positions stand inside the head, so their digits change its length and thereby
    // themselves. Three help topics start from zeros: "3", "0,0,0" and two line ends take 10
    // bytes, which puts page one at 11. With the real numbers in it the head grows to 15 bytes and
    // page one moves to 16. The next round gives the same positions and the loop ends.
    std::vector<long> positions(pages.size(), 0);
    std::string text;
    for (;;) {
        std::string start = head(positions);
        std::vector<long> moved;
        std::string body;
        for (const Page& page : pages) {
            // The page begins after everything gathered so far; the 1 is added because the index
            // counts bytes from 1.
            moved.push_back(static_cast<long>(start.size() + body.size()) + 1);
            for (const std::string& line : page)
                body += line + "\r\n";
        }
        if (moved == positions)
            return start + body;
        positions = moved;
    }
}

std::string joined(const std::vector<long>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

const std::string helpKeyLine = "F1 Back to work        F2 Instructions";
const std::string instructionKeyLine = "PgUp  PgDn  Home  End  F1 Help  F3 Print  F10 Leave";

// Help topic t: a title on row 1, filler lines, the key line on row 25.
Page helpTopicPage(int t)
{
    // The title, 23 rows and the key line make the 25 lines a page must have, since a page is
    // found by its position and has no end mark of its own. Topic and row numbers in the filler
    // make each page's text its own.
    Page page;
    page.push_back("HELP TOPIC " + std::to_string(t));
    for (int row = 2; row <= 24; ++row)
        page.push_back(row % 4 == 0 ? "  help text of topic " + std::to_string(t) + ", row " + std::to_string(row) : "");
    page.push_back(helpKeyLine);
    return page;
}

// Instruction page i: row 1 leaves columns 70 and 71 free; row 3 names it.
Page instructionPage(int i)
{
    Page page;
    // 12 characters, 37 blanks and 15 more end the text at column 64, short of the answer field at
    // columns 70 and 71.
    page.push_back("Instructions" + std::string(37, ' ') + "Page or letter:");
    page.push_back("  second row of page " + std::to_string(i));
    page.push_back("This is page " + std::to_string(i) + ".");
    for (int row = 4; row <= 24; ++row)
        page.push_back(row == 10 ? "  more about page " + std::to_string(i) : "");
    page.push_back(instructionKeyLine);
    return page;
}

// Pages 0..4; paragraph A starts on page 1, B on page 3, C on page 4.
constexpr int lastPage = 4;
// The index is the letter's place in the alphabet: B is element 1, so it leads to page 3.
const std::vector<long> paragraphStarts { 1, 3, 4 };

// Holds one tutor and the program context a viewer runs in. A test writes files, scripts keys and
// calls run(), then reads the screen, the record and the redraw count. The redraw callback keeps
// this object's address, so a Viewers must not be moved or copied.
struct Viewers {
    Tutor t;
    std::unique_ptr<ProgramContext> c;
    int redraws = 0;
    ScreenBuffer shownBeforeRedraw {}; // the screen last shown when the redraw came
    bool ended = false;                // the script ran out inside a viewer

    Viewers()
    {
        SessionRecord& r = t.record;
        r.specialKeys = buildSpecialKeys();
        r.enterTabKeys = std::string { '\r', '\t' };
        r.speedFactor = 1;
        r.screenWidth = 80;
        r.idleLimit = 20.0f;
        // As on desk's main menu.
        r.screenId = 1;
        r.messageRow = 22;
        r.bottomRow = 24;
        rebuildContext();
    }

    // The context is tied to the platform object of the moment, so this must run again whenever
    // t.platform is replaced. It also puts helpTopic back to 1 and installs the redraw again,
    // while the record keeps its values.
    void rebuildContext()
    {
        c = std::make_unique<ProgramContext>(t.record, *t.platform);
        c->helpTopic = 1;
        c->redrawScreen = [this] {
            ++redraws;
            // Saved before anything is printed, because a message shown just before the viewer
            // leaves would otherwise be gone when the test looks.
            shownBeforeRedraw = t.backend.lastPresented();
            // Only row 5 is written. The other rows stay as the viewer left them, so a test can
            // tell whether the viewer cleared its page.
            t.platform->console.locate(5, 1);
            t.platform->console.print("REDRAWN SCREEN " + std::to_string(t.record.screenId));
        };
    }

    void writeFile(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary, so the file is complete and closed when this statement ends
        // and a viewer can open it at once.
        std::ofstream(t.home / name, std::ios::binary) << bytes;
    }

    std::string readFile(const std::string& name) const
    {
        std::ifstream in(t.home / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    void writeFixtures()
    {
        std::vector<Page> topics;
        for (int topic = 1; topic <= 3; ++topic)
            topics.push_back(helpTopicPage(topic));
        // The help head is the topic count on one line and the positions on the next.
        writeFile("QUILLDK.HLP", pagedFile(topics, [](const std::vector<long>& at) {
            return std::to_string(at.size()) + "\r\n" + joined(at) + "\r\n";
        }));
        std::vector<Page> pages;
        for (int i = 0; i <= lastPage; ++i)
            pages.push_back(instructionPage(i));
        // The instruction head has four lines: the paragraph count, their first pages, the last
        // page's number and the positions. Pages count from 0, so five positions go with a last
        // page of 4.
        writeFile("QUILLDK.SCR", pagedFile(pages, [](const std::vector<long>& at) {
            return std::to_string(paragraphStarts.size()) + "\r\n" + joined(paragraphStarts) + "\r\n"
                + std::to_string(at.size() - 1) + "\r\n" + joined(at) + "\r\n";
        }));
    }

    // No data files anywhere: an empty installed data directory.
    void removeDataFiles()
    {
        t.dataDir = t.home / "empty";
        std::filesystem::create_directories(t.dataDir);
        // The drives must be mounted again for the changed data directory to count, and the
        // context is then rebuilt on what that leaves.
        t.remountDrives();
        rebuildContext();
    }

    void keys(const std::vector<RawKey>& script)
    {
        for (RawKey key : script)
            t.backend.key(key);
    }

    // A viewer that still wants a key when the script is used up is stopped by ScenarioEnd, and
    // the screen stays as it was at that wait. So ended tells "still waiting" from "returned". It
    // is not cleared here: a second run on the same object needs it set to false first.
    void run(void (*viewer)(ProgramContext&))
    {
        try {
            viewer(*c);
        } catch (const ScenarioEnd&) {
            ended = true;
        }
    }

    std::string row(int r) const
    {
        std::string text = t.row(r);
        // On a blank row nothing is found, and npos + 1 wraps to 0, which gives an empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

std::vector<RawKey> typed(std::string_view text)
{
    std::vector<RawKey> out;
    for (char ch : text)
        out.push_back(charKey(ch));
    return out;
}

std::vector<RawKey> operator+(std::vector<RawKey> a, const std::vector<RawKey>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A UTF-8 text centred by spacing on its length in characters.
std::string centred(const std::string& text)
{
    int length = 0;
    // Continuation bytes have 10 as their top bits and are not counted. The full block takes three
    // bytes but adds 1, as it fills one screen column.
    for (char ch : text)
        length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return std::string(static_cast<std::size_t>(fnCenter(length)), ' ') + text;
}

// As a screen row reads in UTF-8: code 219 is the full block.
const std::string wrongAnswerMessage = "\u2588 Enter a page number between 1 and 4 or a paragraph letter between A and C.";

// The virtual time that n delay units take.
constexpr std::int64_t unitsMicros(int n) { return static_cast<std::int64_t>(n * delayIterationMicros); }

// Index heads that do not fit their files: what the viewer would show is a
// blank or garbled page, so the file counts as missing.
TEST(Viewers, AFileCutShortOrWithBadPositionsIsAMissingFile)
{
    // The help fixture's head line of positions, changed and put back at
    // the same length.
    auto withPositions = [](std::string file, const std::function<void(std::vector<long>&)>& change) {
        // The positions are the file's second line: start is just past the first line end, and end
        // is at the next one.
        std::size_t start = file.find("\r\n") + 2;
        std::size_t end = file.find("\r\n", start);
        std::vector<long> at;
        // The step goes behind the next comma. A comma beyond the end of this line belongs to the
        // page text, so it ends the loop just as having none does.
        for (std::size_t i = start; i < end; i = file.find(',', i) == std::string::npos || file.find(',', i) > end ? end : file.find(',', i) + 1)
            at.push_back(std::stol(file.substr(i)));
        change(at);
        std::string line = joined(at);
        // A line of another length would shift every page, and the case would then test more than
        // the one position it changes.
        EXPECT_EQ(line.size(), end - start);
        return file.replace(start, end - start, line);
    };
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(const std::string&)> damage;
        void (*viewer)(ProgramContext&);
        std::string message;
        int messageRow;
    };
    const std::string help = "Can't find help file, QUILLDK.HLP.";
    const std::string instructions = "Can't find instruction file, QUILLDK.SCR.";
    // Both position cases keep the number of digits. Taking 1 from the second topic's position
    // puts it inside the line end before the topic, so it no longer starts a line. The swap leaves
    // two valid line starts in falling order.
    const std::vector<Case> cases {
        { "help cut in its last topic", "QUILLDK.HLP", [](const std::string& f) { return f.substr(0, f.size() - 200); }, showHelp, help, 22 },
        { "help cut before its last topic", "QUILLDK.HLP", [](const std::string& f) { return f.substr(0, f.find("HELP TOPIC 3")); }, showHelp,
            help, 22 },
        { "a topic inside a line", "QUILLDK.HLP", [&](const std::string& f) { return withPositions(f, [](auto& at) { at[1] -= 1; }); },
            showHelp, help, 22 },
        { "topics out of order", "QUILLDK.HLP", [&](const std::string& f) { return withPositions(f, [](auto& at) { std::swap(at[1], at[2]); }); },
            showHelp, help, 22 },
        { "instructions cut short", "QUILLDK.SCR", [](const std::string& f) { return f.substr(0, f.size() / 2); }, openInstructions,
            instructions, 2 },
    };
    for (const Case& each : cases) {
        Viewers v;
        v.writeFixtures();
        // The undamaged file is read back and overwritten; the other viewer's file stays whole.
        v.writeFile(each.file, each.damage(v.readFile(each.file)));
        v.run(each.viewer);
        EXPECT_FALSE(v.ended) << each.what << ": no page is shown";
        // The redraw prints over the screen, so the message is looked for in the copy saved before
        // it. Only the centred text is compared, not the blanks after it.
        EXPECT_EQ(rowUtf8(v.shownBeforeRedraw, each.messageRow).substr(0, centred(each.message).size()), centred(each.message)) << each.what;
        EXPECT_EQ(v.t.record.helpFileOpen, 0) << each.what;
        EXPECT_EQ(v.t.record.instructionFileOpen, 0) << each.what;
    }
}

} // namespace

TEST(InstructionViewer, PagesChosenByKeysNumbersAndLetters)
{
    struct Case {
        const char* what;
        std::vector<RawKey> script;
        int page;          // the page on the screen at the prompt
        bool wrongMessage; // the full-block message on row 2
    };
    // Each script starts on page 0, so a refused answer is expected to leave page 0 standing with
    // the message on row 2. A single letter picks its paragraph's page, b giving 3. Two letters
    // are looked up together in the alphabet: "Bc" stands at position 4, while "ab" is in no place
    // where it could be found.
    const std::vector<Case> cases {
        { "first page", {}, 0, false },
        { "End", { keys::end }, lastPage, false },
        { "End, Home", { keys::end, keys::home }, 0, false },
        { "PgUp on page 0", { keys::pgUp }, 0, false },
        { "PgDn, PgDn, PgUp", { keys::pgDn, keys::pgDn, keys::pgUp }, 1, false },
        { "PgDn on the last page", { keys::end, keys::pgDn }, lastPage, false },
        { "a number", typed("2\r"), 2, false },
        // The field holds two characters: the 6 replaces the point, and 26
        // is beyond the last page.
        { "2.6 is read as 26", typed("2.6\r"), 0, true },
        { "a number ended by Tab", typed("4\t"), 4, false },
        { "0 is not a page to type", typed("0\r"), 0, true },
        { "beyond the last page", typed("5\r"), 0, true },
        { "Enter alone", typed("\r"), 0, true },
        { "b", typed("b\r"), 3, false },
        { "B", typed("B\r"), 3, false },
        { "aA is found whole", typed("aA\r"), 1, false },
        { "Bc is found at position 4", typed("Bc\r"), 3, false },
        { "ab is not found", typed("ab\r"), 0, true },
        { "a letter beyond the last paragraph", typed("d\r"), 0, true },
        { "ESC has no effect", { keys::esc }, 0, false },
        { "F2 has no effect", { keys::f(2) }, 0, false },
        { "a right answer after a wrong one", typed("0\r") + typed("2\r"), 2, false },
    };
    for (const Case& each : cases) {
        Viewers v;
        v.writeFixtures();
        v.keys(each.script);
        v.run(openInstructions);
        // No script here contains F10, so the viewer must still be waiting when the keys run out.
        EXPECT_TRUE(v.ended) << each.what << ": the viewer is still at its prompt";
        EXPECT_EQ(v.redraws, 0) << each.what;
        EXPECT_EQ(v.row(3), "This is page " + std::to_string(each.page) + ".") << each.what;
        // The message replaces the page's own second row, so that row tells a refused answer from
        // an accepted one.
        EXPECT_EQ(v.row(2), each.wrongMessage ? centred(wrongAnswerMessage)
                                             : "  second row of page " + std::to_string(each.page))
            << each.what;
        EXPECT_EQ(v.t.record.screenId, 10) << each.what;
        EXPECT_EQ(v.c->helpTopic, 2) << each.what;
    }
}

TEST(InstructionViewer, AnIdleTimeOutKeepsThePrompt)
{
    Viewers v;
    v.writeFixtures();
    // The state is set so that the time-out can be seen: it must have changed to backToMenu by the
    // end.
    v.t.record.state = stages::mainMenu;
    // The first key comes after more than the 20 idle minutes.
    v.t.backend.keyAt(v.t.backend.nowMicros() + 21LL * 60 * 1000000, charKey('1'));
    // Enter follows the late 1. Page 1 comes up only if the prompt outlived the time-out and still
    // took both keys.
    v.keys(typed("\r"));
    v.run(openInstructions);
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.t.record.state, stages::backToMenu) << "the time-out happened";
    EXPECT_EQ(v.t.record.abortFlag, 0) << "and the prompt cleared it";
    EXPECT_EQ(v.row(3), "This is page 1.");
    EXPECT_EQ(v.redraws, 0);
}

TEST(InstructionViewer, WrongAnswerScreen)
{
    Viewers v;
    v.writeFixtures();
    v.keys(typed("2.6\r"));
    v.run(openInstructions);
    // The answer "26" stays in its field at row 1, columns 70 and 71, with
    // the cursor on its last character; the message is centred on row 2; the
    // key line has its key names marked.
    EXPECT_SCREEN(v.t.screen(), "viewers/instructions_wrong_answer");
}

TEST(InstructionViewer, F10LeavesAndRedrawsTheScreenLeft)
{
    Viewers v;
    v.writeFixtures();
    // 7 differs from the viewer's own screen number 10 and help topic 2, so the checks below fail
    // if either is left behind.
    v.t.record.screenId = 7;
    v.t.record.messageRow = 22;
    v.c->helpTopic = 7;
    v.keys({ keys::pgDn, keys::esc, keys::f(10) });
    v.run(openInstructions);
    EXPECT_FALSE(v.ended);
    // No key left over shows that ESC was read and ignored and that it was F10 that ended the
    // viewer.
    EXPECT_EQ(v.t.backend.pendingKeys(), 0u);
    EXPECT_EQ(v.redraws, 1);
    EXPECT_EQ(v.row(5), "REDRAWN SCREEN 7");
    EXPECT_EQ(v.row(3), "") << "the viewer's page was cleared first";
    EXPECT_EQ(v.t.record.screenId, 7);
    EXPECT_EQ(v.c->helpTopic, 7);
    EXPECT_EQ(v.t.record.messageRow, 22);
    EXPECT_EQ(v.t.record.keyCode, 0);
}

TEST(InstructionViewer, F1ShowsHelpTopic2AndComesBackToTheSamePage)
{
    // Stopped in help: topic 2, where F2 does nothing.
    {
        Viewers v;
        v.writeFixtures();
        // F2 and ESC come after F1, so help gets them. Had F2 opened the instructions again, row 1
        // would not show the topic.
        v.keys(typed("3\r") + std::vector<RawKey> { keys::f(1), keys::f(2), keys::esc });
        v.run(openInstructions);
        EXPECT_TRUE(v.ended);
        EXPECT_EQ(v.row(1), "HELP TOPIC 2");
        EXPECT_EQ(v.row(25), helpKeyLine);
        EXPECT_EQ(v.redraws, 0);
    }
    // Back from help: the same page, the prompt again.
    {
        Viewers v;
        v.writeFixtures();
        v.keys(typed("3\r") + std::vector<RawKey> { keys::f(1), keys::f(2), keys::f(1) });
        v.run(openInstructions);
        EXPECT_TRUE(v.ended);
        EXPECT_EQ(v.row(3), "This is page 3.");
        EXPECT_EQ(v.row(25), instructionKeyLine);
        // Help called from the instructions goes back to their page, so the redraw of the screen
        // underneath must not run.
        EXPECT_EQ(v.redraws, 0);
        EXPECT_EQ(v.c->helpTopic, 2);
        EXPECT_EQ(v.t.record.screenId, 10);
    }
}

TEST(HelpViewer, ShowsTheTopicAndOnlyF1Leaves)
{
    Viewers v;
    v.writeFixtures();
    // 2 and 21 differ from the fixture's 1 and 22, and topic 3 from its topic 1, so values of the
    // caller are tested and not the defaults.
    v.t.record.screenId = 2;
    v.t.record.messageRow = 21;
    v.c->helpTopic = 3;
    // Stopped while waiting: the topic with its key names marked.
    v.keys({ keys::esc, keys::f(10), charKey('x'), keys::enter, keys::pgDn });
    v.run(showHelp);
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.redraws, 0);
    EXPECT_SCREEN(v.t.screen(), "viewers/help_topic");

    // Then F1 returns and redraws the screen left.
    v.ended = false;
    v.keys({ keys::esc, keys::f(10), keys::f(1) });
    v.run(showHelp);
    EXPECT_FALSE(v.ended);
    EXPECT_EQ(v.t.backend.pendingKeys(), 0u);
    EXPECT_EQ(v.redraws, 1);
    EXPECT_EQ(v.row(5), "REDRAWN SCREEN 2");
    EXPECT_EQ(v.row(1), "") << "the topic was cleared first";
    // In the record -1 stands for an open file and 0 for a closed one. The file table is asked as
    // well, since the two can disagree after a hand-off.
    EXPECT_EQ(v.t.record.helpFileOpen, -1) << "the help file stays open";
    EXPECT_TRUE(v.t.files->isOpen(2));
}

TEST(HelpViewer, F2OpensTheInstructionsAndTheirF10ReturnsToTheScreenLeft)
{
    Viewers v;
    v.writeFixtures();
    v.t.record.screenId = 4;
    v.t.record.messageRow = 23;
    v.c->helpTopic = 1;
    // F10 must lead straight to the screen left and not back to the help topic: with help in
    // between, the viewer would wait for a key and ended would be true.
    v.keys({ keys::f(2), keys::pgDn, keys::f(10) });
    v.run(showHelp);
    EXPECT_FALSE(v.ended);
    EXPECT_EQ(v.t.backend.pendingKeys(), 0u);
    EXPECT_EQ(v.redraws, 1) << "drawn once, by the help viewer";
    EXPECT_EQ(v.row(5), "REDRAWN SCREEN 4");
    EXPECT_EQ(v.t.record.screenId, 4);
    EXPECT_EQ(v.t.record.messageRow, 23);
    EXPECT_EQ(v.c->helpTopic, 1);
}

TEST(HelpViewer, WithoutARedrawTheScreenIsOnlyCleared)
{
    // As in drill, which redraws its lesson screen itself.
    Viewers v;
    v.writeFixtures();
    v.c->redrawScreen = nullptr;
    v.t.record.screenId = 9;
    v.c->helpTopic = 4;
    // Something has to stand on the screen first, or blank rows would prove nothing.
    v.t.platform->console.print("lesson screen");
    v.keys({ keys::f(1) });
    v.run(showHelp);
    EXPECT_FALSE(v.ended);
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(v.row(r), "") << "row " << r;
}

TEST(HelpViewer, ReopensTheFileAfterAHandOffClosedIt)
{
    Viewers v;
    v.writeFixtures();
    v.keys({ keys::f(1) });
    v.run(showHelp);
    ASSERT_EQ(v.t.record.helpFileOpen, -1);
    // A hand-off ends the process and its files; the record still says open,
    // and its index may be stale.
    v.t.files->closeAll();
    // 9999 lies beyond the small fixture file. Topic 1 can appear only if the index is read from
    // the file again.
    v.t.record.helpIndex[1] = 9999;
    v.keys({ keys::esc });
    v.run(showHelp);
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.row(1), "HELP TOPIC 1");
    EXPECT_TRUE(v.t.files->isOpen(2));
    EXPECT_EQ(v.t.record.helpFileOpen, -1);

    // The same for the instruction file.
    Viewers w;
    w.writeFixtures();
    w.keys({ keys::f(10) });
    w.run(openInstructions);
    ASSERT_EQ(w.t.record.instructionFileOpen, -1);
    w.t.files->closeAll();
    // The same trap for page 0, the page the viewer opens on.
    w.t.record.pagePosition[0] = 9999;
    w.keys({ keys::esc });
    w.run(openInstructions);
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(w.row(3), "This is page 0.");
}

TEST(Viewers, MissingFilesAreReportedThenTheScreenLeftIsRedrawn)
{
    struct Case {
        const char* what;
        void (*viewer)(ProgramContext&);
        std::string message;
        int messageRow; // where the message stands
    };
    const std::vector<Case> cases {
        { "help", showHelp, "Can't find help file, QUILLDK.HLP.", 22 },
        { "instructions", openInstructions, "Can't find instruction file, QUILLDK.SCR.", 2 },
    };
    for (const Case& each : cases) {
        Viewers v;
        v.removeDataFiles();
        // Time is the backend's virtual clock, so the pause is measured without the test waiting
        // for it.
        std::int64_t start = v.t.backend.nowMicros();
        v.run(each.viewer);
        EXPECT_FALSE(v.ended) << each.what << ": no key is waited for";
        EXPECT_EQ(v.redraws, 1) << each.what;
        EXPECT_EQ(v.row(5), "REDRAWN SCREEN 1") << each.what;
        EXPECT_GE(v.t.backend.nowMicros() - start, unitsMicros(3000)) << each.what << ": the pause";
        // The whole row is compared, filled up to 80 columns. Counting bytes is right here because
        // these messages are plain ASCII.
        EXPECT_EQ(rowUtf8(v.shownBeforeRedraw, each.messageRow), centred(each.message) + std::string(80 - centred(each.message).size(), ' '))
            << each.what;
        EXPECT_EQ(v.t.record.helpFileOpen, 0) << each.what;
        EXPECT_EQ(v.t.record.instructionFileOpen, 0) << each.what;
        EXPECT_FALSE(v.t.files->isOpen(2)) << each.what;
        EXPECT_FALSE(v.t.files->isOpen(3)) << each.what;
        // The instruction viewer reports on row 2, yet the caller's message row must be back at 22
        // afterwards.
        EXPECT_EQ(v.t.record.messageRow, 22) << each.what;
    }
}

TEST(Viewers, AnUnreadableIndexIsAMissingFile)
{
    Viewers v;
    v.writeFixtures();
    v.writeFile("QUILLDK.HLP", "16\r\n1,2\r\n"); // more topics than the index holds
    v.run(showHelp);
    EXPECT_FALSE(v.ended);
    // 57 is the 23 blanks that centre the message plus its 34 characters.
    EXPECT_EQ(rowUtf8(v.shownBeforeRedraw, 22).substr(0, 57), centred("Can't find help file, QUILLDK.HLP."));
    EXPECT_EQ(v.t.record.helpFileOpen, 0);
}

TEST(Viewers, IndexHeadsAtAndBeyondTheirBounds)
{
    // Apart from their counts these files are well formed, with true positions and full pages, so
    // a refusal comes from the count alone.
    auto helpFile = [](int topics) {
        std::vector<Page> pages;
        for (int t = 1; t <= topics; ++t)
            pages.push_back(helpTopicPage(t));
        return pagedFile(pages, [](const std::vector<long>& at) { return std::to_string(at.size()) + "\r\n" + joined(at) + "\r\n"; });
    };
    auto instructionFile = [](int paragraphs, int last) {
        std::vector<Page> pages;
        for (int i = 0; i <= last; ++i)
            pages.push_back(instructionPage(i));
        std::vector<long> starts;
        // The first pages run from 2 for k = 1 to 27 for k = 26. They stay below last page 35, so
        // no paragraph points outside the file and only the number of paragraphs is tested.
        for (int k = 1; k <= paragraphs; ++k)
            starts.push_back(k % 30 + 1);
        return pagedFile(pages, [starts](const std::vector<long>& at) {
            return std::to_string(starts.size()) + "\r\n" + joined(starts) + "\r\n" + std::to_string(at.size() - 1) + "\r\n"
                + joined(at) + "\r\n";
        });
    };
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        void (*viewer)(ProgramContext&);
        bool opens;
    };
    // Each limit is tested at its highest accepted value and one above it: 15 topics, 25
    // paragraphs and last page 35, which means 36 pages as they count from 0.
    const Case cases[] = {
        { "15 help topics", "QUILLDK.HLP", helpFile(15), showHelp, true },
        { "16 help topics", "QUILLDK.HLP", helpFile(16), showHelp, false },
        { "25 paragraphs, last page 35", "QUILLDK.SCR", instructionFile(25, 35), openInstructions, true },
        { "26 paragraphs", "QUILLDK.SCR", instructionFile(26, 35), openInstructions, false },
        { "last page 36", "QUILLDK.SCR", instructionFile(25, 36), openInstructions, false },
    };
    for (const Case& k : cases) {
        Viewers v;
        v.writeFixtures();
        v.writeFile(k.file, k.bytes);
        v.run(k.viewer);
        // An open file shows its page and waits for keys; a refused one is
        // reported and the screen left comes back.
        EXPECT_EQ(v.ended, k.opens) << k.what;
        EXPECT_EQ(v.redraws, k.opens ? 0 : 1) << k.what;
        // The viewer's address tells which of the two open flags belongs to the case.
        bool help = k.viewer == showHelp;
        EXPECT_EQ(help ? v.t.record.helpFileOpen : v.t.record.instructionFileOpen, k.opens ? -1 : 0) << k.what;
    }
}

TEST(PrintDocument, SendsEveryByteThenAFormFeedAndALineEnd)
{
    // The sizes take in a long document, a short one, exactly 256 bytes and an empty one. Even the
    // empty document is followed by the form feed and line end.
    for (std::size_t size : { 1000u, 100u, 256u, 0u }) {
        Viewers v;
        std::string document;
        // 7 has no factor in common with 256, so 256 steps give every byte value once. End-of-file
        // marks, line ends and form feeds inside the document must go through unchanged.
        for (std::size_t i = 0; i < size; ++i)
            document += static_cast<char>((i * 7) % 256); // control and code page 437 bytes too
        v.writeFile("QUILLDK.PRN", document);
        v.t.record.messageRow = 2;
        v.run(printDocument);
        EXPECT_EQ(v.t.printer.bytes, document + "\f\r\n") << size << " bytes";
        EXPECT_EQ(v.t.record.documentFileOpen, 0);
        EXPECT_FALSE(v.t.files->isOpen(4));
        EXPECT_FALSE(v.t.files->isOpen(5));
        EXPECT_FALSE(v.t.printer.isOpen);
        EXPECT_EQ(v.row(2), "") << "nothing is shown while printing";
    }
}

TEST(PrintDocument, AMissingDocumentIsReportedAndNothingIsPrinted)
{
    Viewers v;
    v.removeDataFiles();
    v.t.record.messageRow = 2;
    std::int64_t start = v.t.backend.nowMicros();
    v.run(printDocument);
    EXPECT_EQ(v.row(2), centred("Can't find document file, QUILLDK.PRN."));
    EXPECT_TRUE(v.t.printer.bytes.empty());
    EXPECT_FALSE(v.t.printer.isOpen);
    EXPECT_GE(v.t.backend.nowMicros() - start, unitsMicros(3000));
    EXPECT_FALSE(std::filesystem::exists(v.t.home / "QUILLDK.PRN")) << "the search makes no file";
    EXPECT_FALSE(std::filesystem::exists(v.t.home / "quilldk.prn"));
}

TEST(PrintDocument, APrinterThatCannotBeOpenedIsReported)
{
    Viewers v;
    v.writeFile("QUILLDK.PRN", std::string(300, 'p'));
    // The printer refuses with error 57, and the same number must turn up in the message on row 2.
    v.t.printer.failWith = 57;
    v.t.record.messageRow = 2;
    std::int64_t start = v.t.backend.nowMicros();
    v.run(printDocument);
    EXPECT_EQ(v.row(2), centred("Disk I/O error on read or write. BASIC Error Message 57 @ 8310"));
    EXPECT_TRUE(v.t.printer.bytes.empty());
    EXPECT_EQ(v.t.record.documentFileOpen, 0);
    EXPECT_FALSE(v.t.files->isOpen(4));
    // The pauses add up to at least 7000 delay units, against 3000 for a missing document.
    EXPECT_GE(v.t.backend.nowMicros() - start, unitsMicros(1000 + 3000 + 3000));
}

// lp without a printer set up takes the document and then refuses the job:
// that is reported as a failure too, not taken for a printout.
TEST(PrintDocument, ASpoolerThatRefusesTheJobIsReported)
{
    // The process number keeps test runs at the same time from sharing a directory.
    std::filesystem::path fakeLp = std::filesystem::temp_directory_path() / ("quilldeck-doc-lp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(fakeLp);
    {
        // The script reads all its input before it fails, so sending the document succeeds and
        // only the exit status tells of the refusal. The stream must be closed before the script
        // can be run.
        std::ofstream(fakeLp / "lp") << "#!/bin/sh\ncat >/dev/null\nexit 1\n";
    }
    std::filesystem::permissions(fakeLp / "lp", std::filesystem::perms::owner_all);
    // Declared before v, so it is destroyed after v, whose files and platform are given it.
    DevicePrinter spooler = DevicePrinter::toSpooler(fakeLp.string());
    Viewers v;
    // Copied out first, because the next line replaces the object it comes from.
    DriveConfig config = v.t.files->drives();
    v.t.files = std::make_unique<Files>(config, spooler);
    // The order matters: the platform is built on the new files, and the context after it on the
    // new platform.
    v.t.platform = std::make_unique<Platform>(v.t.backend, *v.t.files, spooler);
    v.rebuildContext();
    v.writeFile("QUILLDK.PRN", std::string(300, 'p'));
    v.t.record.messageRow = 2;
    v.run(printDocument);
    // The number at the end is 8360 here and 8310 when the printer cannot be opened, so the two
    // failures can be told apart.
    EXPECT_EQ(v.row(2), centred("Disk I/O error on read or write. BASIC Error Message 57 @ 8360"));
    EXPECT_FALSE(v.t.files->isOpen(5));
    std::filesystem::remove_all(fakeLp);
}

TEST(PrintDocument, F3InTheViewerPrintsTheDeliveredDocumentAndKeepsThePage)
{
    // No fixtures are written, so the viewer finds the delivered files in the data directory.
    Viewers v;
    v.keys({ keys::pgDn, keys::f(3) });
    v.run(openInstructions);
    EXPECT_TRUE(v.ended);
    std::ifstream in(v.t.dataDir / "QUILLDK.PRN", std::ios::binary);
    std::string document { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    // With an empty document the comparison below would hold even if nothing but the form feed and
    // line end were printed.
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(v.t.printer.bytes, document + "\f\r\n");
    EXPECT_EQ(v.t.record.screenId, 10) << "back at the prompt";
}

TEST(Viewers, DeliveredFilesShowTheirPagesAndTopics)
{
    // The delivered instruction file: the first page has the typed answer's
    // columns free on row 1, and F1 there shows help topic 2, whose key line
    // offers F1.
    Viewers v;
    v.keys({ keys::end, keys::home, keys::f(1) });
    v.run(openInstructions);
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.t.record.screenId, 10);
    std::ifstream in(v.t.dataDir / "QUILLDK.HLP", std::ios::binary);
    std::string help { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    // The index counts bytes from 1 and the string from 0. Element 2 is topic 2, the one F1 shows
    // here.
    std::size_t at = static_cast<std::size_t>(v.t.record.helpIndex[2] - 1);
    // 24 line ends lie between the start of row 1 and the start of row 25.
    for (int line = 1; line < 25; ++line)
        at = help.find("\r\n", at) + 2;
    std::string keyLine = help.substr(at, help.find("\r\n", at) - at);
    EXPECT_EQ(v.row(25), keyLine.substr(0, keyLine.find_last_not_of(' ') + 1));
    EXPECT_EQ(v.row(25).substr(0, 2), "F1");
    // The two cells of "F1" are marked and the blank after it is not.
    EXPECT_EQ(rowAttributes(v.t.screen(), 25).substr(0, 3), "RR.");

    Viewers w;
    // ESC does nothing at the prompt, so the script ends with the first page still on the screen.
    w.keys({ keys::esc });
    w.run(openInstructions);
    EXPECT_TRUE(w.ended);
    EXPECT_GE(w.t.record.pageCount, 10);
    EXPECT_EQ(w.t.screen().at(1, 70).ch, ' ');
    EXPECT_EQ(w.t.screen().at(1, 71).ch, ' ');
}
