// "3.  Add New User": the form, its checks and navigation, the new
// learner's files, and the full roster.
#include "tests/scenario/desk_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace desktest;

namespace {

// Script: the menu choice 3, then the given keys.
void openAddUser(Tutor& t, const std::vector<Learner>& existing = {})
{
    // The roster has to be on disk before the program starts. The keys are only queued here:
    // nothing happens until the test calls run, so a test can add its own keys after these.
    writeLearners(t, existing);
    startAtTitle(t);
    t.backend.type("3\r");
}

int cursorRow(const Tutor& t) { return t.screen().cursorRow; }

} // namespace

TEST(DeskAddUser, AddingAnnListsHerAndMakesHerFiles)
{
    Tutor t;
    openAddUser(t);
    t.backend.type("Ann\rQ\rB\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk/add_user");
    EXPECT_EQ(cursorRow(t), 17); // the form again, empty, in the name field
    std::string roster = fileBytes(t.home / "qdcoadir.qdd");
    // Skips the header line, which ends at the first line break, and leaves Ann's entry as the
    // rest of the file.
    std::string entry = roster.substr(roster.find("\r\n") + 2);
    // The 40 characters stop after the hour, and the next check starts at the closing quotation
    // mark of the time, so the minutes and seconds are left unchecked.
    EXPECT_EQ(entry.substr(0, 40), "\"Ann\",\"qd1201An.qdc\",2,\"12-20-2026\",\"10:");
    EXPECT_EQ(entry.substr(entry.size() - 9), "\",\"Q\",1\r\n");
    // The count of learners, then the count plus one.
    EXPECT_EQ(roster.substr(0, 4), "1,2,");
    EXPECT_EQ(std::filesystem::file_size(t.home / "qd1201An.qdc"), 3072u);
}

TEST(DeskAddUser, AnswersAreCheckedField)
{
    struct Case {
        const char* what;
        std::vector<RawKey> keys;
        const char* shown; // on row 23
        // The name waits on row 17, the keyboard on row 19 and the level on row 21.
        int field;         // the row the cursor waits on afterwards
    };
    auto text = [](std::string_view s) {
        std::vector<RawKey> k;
        for (char ch : s)
            k.push_back(charKey(ch));
        return k;
    };
    // Strings typed and single special keys become one key list, so that a case can end a field
    // with F10 or an arrow instead of Enter.
    auto join = [](std::initializer_list<std::vector<RawKey>> parts) {
        std::vector<RawKey> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The first six cases are refused answers, where the cursor must wait on the field at fault. A
    // wrong answer is caught whichever key ends the field. The other six are moves with no
    // message: Up from the name and Down from the level wrap around the form.
    const Case cases[] = {
        { "a name of blanks, then F10", join({ text("   "), { keys::f(10) } }), "Fill in the remaining blanks.", 17 },
        { "no level, then F10", join({ text("Ann\rq\r"), { keys::f(10) } }), "Fill in the remaining blanks.", 21 },
        { "x for the keyboard, ended by F10", join({ text("Ann\rx"), { keys::f(10) } }), "Enter Q, D, C, H or W.", 19 },
        { "x for the keyboard, ended by Down", join({ text("Ann\rx"), { keys::down } }), "Enter Q, D, C, H or W.", 19 },
        { "z for the level", join({ text("Ann\rd\rz\r") }), "Enter B, I or A.", 21 },
        { "a double quotation mark in the name", join({ text("Jo\"e\r") }), "Enter a name without double quotation marks.", 17 },
        { "Up from the name goes to the level", { keys::up }, "", 21 },
        { "Down from the level goes to the name", { keys::end, keys::down }, "", 17 },
        { "Home goes to the name", { keys::end, keys::home }, "", 17 },
        { "Up from the keyboard goes to the name", { keys::enter, keys::up }, "", 17 },
        { "PgDn stays in the field", { keys::enter, keys::pgDn }, "", 19 },
        { "F7 moves on like Enter", { keys::f(7) }, "", 19 },
    };
    for (const Case& c : cases) {
        Tutor t;
        openAddUser(t);
        for (RawKey k : c.keys)
            t.backend.key(k);
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded) << c.what;
        if (*c.shown)
            EXPECT_EQ(t.row(23).find(c.shown), (80 - std::string(c.shown).size()) / 2) << c.what << ": " << t.row(23);
        else
            EXPECT_EQ(t.row(23).find_first_not_of(' '), std::string::npos) << c.what;
        EXPECT_EQ(cursorRow(t), c.field) << c.what;
        // The name with the quotation mark must not reach the roster, whose text fields are
        // enclosed in such marks.
        EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd").find("\"Jo"), std::string::npos) << c.what;
    }
}

TEST(DeskAddUser, LowerCaseAnswersAndTheNextLearnerNumber)
{
    Tutor t;
    openAddUser(t, { { "Ann", 'Q', 1 } });
    // The blanks around the name are dropped and the one inside is kept, giving "Bo b". The small
    // d and a are stored as D and level 3. No Enter follows the level, because F10 ends the form
    // from there.
    t.backend.type("  Bo b  \rd\ra");
    t.backend.key(keys::f(10));
    t.run("desk");
    std::string roster = fileBytes(t.home / "qdcoadir.qdd");
    // The second learner gets 02 in the file name and 3 in the entry, one more than the learner's
    // place.
    EXPECT_NE(roster.find("\"Bo b\",\"qd1202Bo.qdc\",3,\"12-20-2026\","), std::string::npos) << roster;
    EXPECT_NE(roster.find("\"D\",3\r\n"), std::string::npos) << roster;
    EXPECT_NE(t.row(8).find("Bo b                     Dvorak         Advanced"), std::string::npos) << t.row(8);
}

TEST(DeskAddUser, EveryLayoutLetterInEitherCaseMakesALearnerOfThatLayout)
{
    struct Case {
        const char* answer;
        const char* stored;
        const char* listed; // the keyboard and level columns from column 44
    };
    const Case cases[] = {
        { "Q", "\"Q\"", "QWERTY         Beginner" },
        { "d", "\"D\"", "Dvorak         Beginner" },
        { "c", "\"C\"", "Colemak        Beginner" },
        { "H", "\"H\"", "Colemak-DH     Beginner" },
        { "h", "\"H\"", "Colemak-DH     Beginner" },
        { "w", "\"W\"", "Workman        Beginner" },
    };
    for (const Case& c : cases) {
        Tutor t;
        openAddUser(t);
        t.backend.type(std::string("Ann\r") + c.answer + "\rB\r");
        t.run("desk");
        std::string roster = fileBytes(t.home / "qdcoadir.qdd");
        // Including the line end ties the match to the last two fields of the entry: the layout
        // letter in upper case and level 1.
        EXPECT_NE(roster.find(std::string(c.stored) + ",1\r\n"), std::string::npos) << c.answer << ": " << roster;
        // 23 characters from index 43: 15 for the padded layout name and 8 for "Beginner".
        EXPECT_EQ(t.row(7).substr(43, 23), c.listed) << c.answer;
    }
}

TEST(DeskAddUser, ESCLeavesTheFormForTheMainMenu)
{
    Tutor t;
    openAddUser(t);
    // No Enter follows, so ESC arrives while the name is still being typed, and the unfinished
    // name must not be stored.
    t.backend.type("Ann");
    t.backend.key(keys::esc);
    t.run("desk");
    EXPECT_NE(t.row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
    EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd").find("Ann"), std::string::npos);
}

TEST(DeskAddUser, TheTenthLearnerFillsTheRoster)
{
    // Nine learners leave room for one more, so the roster becomes full while the form is in use.
    std::vector<Learner> nine;
    for (int k = 1; k <= 9; ++k)
        nine.push_back({ "Learner " + std::to_string(k) });
    Tutor t;
    openAddUser(t, nine);
    t.backend.type("Tenth\rQ\rI\r");
    t.backend.type("x"); // ignored: only F1, F2 and ESC act now
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    // The list starts on row 7, so the tenth learner stands on row 16, directly above the form's
    // name row.
    EXPECT_NE(t.row(16).find("Tenth"), std::string::npos);
    // The message has 69 characters, and (80 - 69) / 2 rounds down to 5.
    EXPECT_EQ(t.row(23).find("The Quilldeck Roster is full.  There is no room for additional users."), 5u) << t.row(23);
    // The form's rows must be blank, since no further learner can be entered.
    for (int row : { 17, 19, 20, 21 })
        EXPECT_EQ(t.row(row).find_first_not_of(' '), std::string::npos) << row;
    EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd").substr(0, 3), "10,");
    // The second run carries on from the full roster screen with this new key.
    t.backend.key(keys::esc);
    t.run("desk");
    EXPECT_NE(t.row(3).find("QUILLDECK MAIN MENU"), std::string::npos);
}

TEST(DeskAddUser, ATakenFileNameIsNeverWrittenOver)
{
    Tutor t;
    // A file with the name that learner 1 would get, though the roster does not list it. Its
    // content must stay as it is and the new learner must get the next number, qd1202An.qdc.
    writeFile(t.home / "qd1201An.qdc", "someone's records");
    openAddUser(t);
    t.backend.type("Ann\rQ\rB\r");
    t.run("desk");
    EXPECT_EQ(fileBytes(t.home / "qd1201An.qdc"), "someone's records");
    EXPECT_NE(fileBytes(t.home / "qdcoadir.qdd").find("\"qd1202An.qdc\""), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(t.home / "qd1202An.qdc"), 3072u);
}

TEST(DeskAddUser, HelpRedrawsTheFormWithItsAnswers)
{
    Tutor t;
    openAddUser(t, { { "Ann", 'Q', 1 } });
    t.backend.type("Bo");
    // The first F1 opens the help over the half-typed name and the second returns to the form.
    t.backend.key(keys::f(1));
    t.backend.key(keys::f(1));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_NE(t.row(2).find("ADD NEW USER"), std::string::npos) << t.row(2);
    EXPECT_NE(t.row(7).find("Ann"), std::string::npos) << t.row(7);
    // The label takes 11 characters from index 29, so the answer starts at column 41. "Bo" fills
    // columns 41 and 42, which leaves the cursor at 43, ready to type on.
    EXPECT_EQ(t.row(17).substr(29, 14), "User Name: Bo ");
    EXPECT_EQ(t.screen().cursorRow, 17);
    EXPECT_EQ(t.screen().cursorColumn, 43);
}

// "Zoë Müller" typed on a keyboard that sends UTF-8: the two letters the
// name cannot hold are left out and told on the message row while the
// name is typed; the row is blank again afterwards, and the name is stored
// as the field shows it.
TEST(DeskAddUser, LettersANameCannotHoldAreToldAndLeftOut)
{
    const std::string notice = "Only the letters A to Z, digits, blanks and ASCII signs can be typed here.";
    // Each refused key stands where the name has a letter outside ASCII, so the field is left with
    // "Zo Mller".
    auto typeName = [](Tutor& t) {
        t.backend.type("Zo");
        t.backend.key(refusedCharacterKey);
        t.backend.type(" M");
        t.backend.key(refusedCharacterKey);
        t.backend.type("ller");
    };
    // Two tutors are needed because the notice shows only while the name is being typed. This one
    // stops inside the field, and the second finishes the form to see the row blank and the name
    // stored.
    Tutor inName;
    openAddUser(inName);
    typeName(inName);
    inName.run("desk");
    ASSERT_TRUE(inName.scenarioEnded);
    // The notice has 74 characters, so it starts at index 3.
    EXPECT_EQ(inName.row(23).find(notice), (80 - notice.size()) / 2) << inName.row(23);
    EXPECT_EQ(inName.row(17).substr(40, 9), "Zo Mller ");

    Tutor added;
    openAddUser(added);
    typeName(added);
    added.backend.type("\rQ\rI\r");
    added.run("desk");
    EXPECT_EQ(added.row(23).find_first_not_of(' '), std::string::npos) << added.row(23);
    EXPECT_NE(fileBytes(added.home / "qdcoadir.qdd").find("\"Zo Mller\",\"qd1201Zo.qdc\""), std::string::npos);
}
