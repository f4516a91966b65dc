// The field input editor and the key readers.
#include "common/dialogues/field_editor.h"
#include "common/learner_files/roster_format.h"
#include "common/routines/key_readers.h"
#include "tests/unit/headless_fixture.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char* name;
    int length;
    std::vector<RawKey> keys;
    std::string expected;
    int keyCode;
};

void script(HeadlessContext& h, const std::vector<RawKey>& keys)
{
    for (RawKey k : keys)
        h.backend.key(k);
}

} // namespace

TEST(FieldEditor, EditsInPlaceAndEndsOnEnterEscOrSpecialKeys)
{
    const RawKey a = charKey('a'), b = charKey('b'), c = charKey('c'), d = charKey('d');
    const EditCase cases[] = {
        { "fourth letter replaces the third", 3, { a, b, c, d, keys::enter }, "abd", 0 },
        { "backspace erases", 3, { a, b, keys::backspace, keys::enter }, "a", 0 },
        { "backspace on a full field erases in place", 3, { a, b, c, keys::backspace, keys::enter }, "ab", 0 },
        { "enter at once", 3, { keys::enter }, "", 0 },
        { "esc at once", 3, { keys::esc }, "", 99 },
        { "F1 at once", 3, { keys::f(1) }, "", 1 },
        { "F7 is the quit key", 3, { keys::f(7) }, "", 9 },
        { "home", 3, { keys::home }, "", 41 },
        { "alt F9", 3, { keys::altF(9) }, "", 39 },
        { "backspace at the first position is ignored", 3, { keys::backspace, a, keys::enter }, "a", 0 },
        { "an unused special key is skipped", 3, { a, scanKey(120), keys::tab }, "a", 0 },
        { "a field of no width is one character wide", 0, { a, b, keys::enter }, "b", 0 },
    };
    for (const EditCase& ec : cases) {
        HeadlessContext h;
        h.c.fieldLength = static_cast<std::int16_t>(ec.length);
        h.platform.console.locate(5, 10);
        script(h, ec.keys);
        editPrintable(h.c);
        EXPECT_EQ(h.c.fieldText, ec.expected) << ec.name;
        EXPECT_EQ(h.record.keyCode, ec.keyCode) << ec.name;
        EXPECT_EQ(h.record.abortFlag, 0) << ec.name;
    }
}

TEST(FieldEditor, FullFieldKeepsTheCursorOnItsLastCharacter)
{
    HeadlessContext h;
    h.c.fieldLength = 3;
    h.platform.console.locate(5, 10);
    script(h, { charKey('a'), charKey('b'), charKey('c'), charKey('d'), keys::backspace, keys::enter });
    editPrintable(h.c);
    EXPECT_EQ(rowText(h.platform.console.buffer(), 5).substr(9, 3), "ab ");
    EXPECT_EQ(h.platform.console.column(), 12);
    EXPECT_FALSE(h.platform.console.buffer().cursorVisible);
}

TEST(FieldEditor, SignedIntegerIgnoresLettersAndExistingKeepsItsText)
{
    HeadlessContext h;
    h.c.fieldLength = 4;
    script(h, { charKey('x'), charKey('-'), charKey('4'), keys::enter });
    editSignedInteger(h.c);
    EXPECT_EQ(h.c.fieldText, "-4");

    h.c.fieldText = "abc";
    h.c.fieldLength = 10;
    script(h, { keys::enter });
    editExisting(h.c);
    EXPECT_EQ(h.c.fieldText, "abc");
    EXPECT_EQ(h.record.loopI, 4);
}

TEST(FieldEditor, IdleForTwentyMinutesAbandonsTheStage)
{
    HeadlessContext h;
    h.c.fieldLength = 3;
    // A letter after 19 minutes restarts the idle clock; then 20 more pass.
    h.backend.keyAt(19 * 60'000'000LL, charKey('x'));
    h.backend.keyAt(45 * 60'000'000LL, keys::enter);
    editName(h.c);
    EXPECT_EQ(h.record.abortFlag, 1);
    EXPECT_EQ(h.record.state, stages::backToMenu);
    EXPECT_EQ(h.record.keyCode, 0);
    EXPECT_EQ(h.c.fieldText, "x  "); // left padded as during editing
    // Ended at the first idle check past 20 minutes after the letter: the
    // clock is read at the 206th empty poll of 20 ms, then at every 207th,
    // so the 290th reading (4.12 s + 289 x 4.14 s = 1200.58 s) is the first
    // past the limit.
    std::int64_t sinceLetter = h.backend.nowMicros() - 19 * 60'000'000LL;
    EXPECT_NEAR(static_cast<double>(sinceLetter), 1200.58e6, 1000.0);
}

TEST(FieldEditor, WaitingWakesOnlyNearTheIdleLimit)
{
    // Enter after a minute, and after 19 minutes 55 s, just short of the
    // limit: the checks that cannot find the field idle too long are slept
    // through, the one at 19:56 and after are made.
    for (auto [at, wakes] : { std::pair { 60'000'000LL, 0 }, { 1195'000'000LL, 1 } }) {
        HeadlessContext h;
        h.c.fieldLength = 1;
        h.backend.keyAt(at, keys::enter);
        editName(h.c);
        EXPECT_EQ(h.record.abortFlag, 0) << at;
        // One present before each wait: the first, then one per check.
        EXPECT_EQ(h.backend.presentCount(), 1 + wakes) << at;
    }
}

TEST(FieldEditor, TrimAndNumericText)
{
    HeadlessContext h;
    const std::pair<const char*, const char*> trims[] = { { "  ab \t", "ab" }, { " \t\n ", "" }, { "a b", "a b" } };
    for (auto [in, out] : trims) {
        h.c.fieldText = in;
        trimField(h.c);
        EXPECT_EQ(h.c.fieldText, out);
    }
    const std::pair<const char*, bool> numbers[] = { { "12", true }, { "1.", true }, { "+1", true }, { "", false }, { "1a", false } };
    for (auto [text, valid] : numbers) {
        h.c.fieldText = text;
        isNumericText(h.c);
        EXPECT_EQ(h.c.validNumber, valid) << text;
    }
}

TEST(KeyReaders, ConsumeEveryPendingKeyAndKeepTheLastSpecial)
{
    HeadlessContext h;
    h.backend.keyAt(0, keys::f(1));
    h.backend.keyAt(0, keys::esc);
    h.backend.keyAt(0, charKey('q'));
    readSpecialKeys(h.c);
    EXPECT_EQ(h.record.keyCode, 99);
    EXPECT_EQ(h.c.lastKeyLength, 1);
    EXPECT_EQ(h.backend.pendingKeys(), 0u);

    // The special keys alone (coach) leave keyCode alone without one.
    HeadlessContext coach;
    coach.record.keyCode = 5;
    coach.backend.keyAt(0, keys::esc);
    readSpecialKeys(coach.c, KeyReading::specialKeysOnly);
    EXPECT_EQ(coach.record.keyCode, 5);
    coach.backend.keyAt(0, keys::f(7));
    readSpecialKeys(coach.c, KeyReading::specialKeysOnly);
    EXPECT_EQ(coach.record.keyCode, 9);
}

TEST(KeyReaders, SpecialKeyPositionsFollowTheirTable)
{
    SessionRecord r {};
    r.specialKeys = buildSpecialKeys();
    const std::pair<int, int> positions[] = {
        { 59, 1 }, { 60, 2 }, { 61, 3 }, { 65, 9 }, { 67, 7 }, { 68, 10 }, { 84, 11 }, { 94, 21 }, { 112, 39 }, { 113, 40 },
        { 71, 41 }, { 73, 43 }, { 79, 49 }, { 81, 51 }, { 83, 53 }, { 120, 0 },
    };
    for (auto [scan, position] : positions)
        EXPECT_EQ(specialKeyPosition(r, scan), position) << scan;
}

// A character the field cannot take is left out and told on the message
// row while the field is edited; the row comes back as it was when the
// field ends. Each form names what it takes.
TEST(FieldEditor, ARefusedCharacterIsToldUntilTheFieldEnds)
{
    struct Case {
        const char* what;
        void (*edit)(ProgramContext&);
        RawKey refused;
        const char* notice;
    };
    const Case cases[] = {
        { "an accented letter in a printable field", editPrintable, refusedCharacterKey,
            "Only the letters A to Z, digits, blanks and ASCII signs can be typed here." },
        { "an accented letter in a field kept", editExisting, refusedCharacterKey,
            "Only the letters A to Z, digits, blanks and ASCII signs can be typed here." },
        { "a hyphen in a name field", editName, charKey('-'), "Only the letters A to Z, digits, blanks, # and $ can be typed here." },
        { "a letter in a number field", editSignedInteger, charKey('x'), "Only digits, blanks, + and - can be typed here." },
    };
    for (const Case& k : cases) {
        for (bool ended : { false, true }) {
            HeadlessContext h;
            Console& con = h.platform.console;
            con.setColour(0, 7);
            con.locate(22, 30);
            con.print("what the row held");
            const ScreenBuffer before = con.buffer();
            con.locate(18, 50);
            h.c.fieldLength = 5;
            h.c.fieldText.clear();
            script(h, { charKey('1'), k.refused, charKey('2') });
            if (ended)
                script(h, { keys::enter });
            if (!ended) {
                EXPECT_THROW(k.edit(h.c), ScenarioEnd) << k.what;
                std::string row = rowText(con.buffer(), 22);
                EXPECT_EQ(row.find(k.notice), (80 - std::string(k.notice).size()) / 2) << k.what << ": " << row;
                EXPECT_EQ(rowText(con.buffer(), 18).substr(49, 2), "12") << k.what;
                EXPECT_EQ(con.row(), 18) << k.what;
                EXPECT_EQ(con.column(), 52) << k.what;
                EXPECT_EQ(con.buffer().colour, before.colour) << k.what;
                continue;
            }
            k.edit(h.c);
            EXPECT_EQ(h.c.fieldText, "12") << k.what;
            for (int column = 1; column <= 80; ++column)
                EXPECT_EQ(con.buffer().at(22, column), before.at(22, column)) << k.what << ", column " << column;
        }
    }
}

// A field on the message row itself (a question asked there) shows no
// notice over it; a refused character is still left out.
TEST(FieldEditor, AFieldOnTheMessageRowKeepsItsRow)
{
    HeadlessContext h;
    Console& con = h.platform.console;
    con.locate(22, 29);
    con.print(" Are you sure? (y/n):");
    con.locate(22, 51);
    const std::string before = rowText(con.buffer(), 22);
    h.c.fieldLength = 1;
    script(h, { refusedCharacterKey, charKey('y') });
    EXPECT_THROW(editName(h.c), ScenarioEnd);
    EXPECT_EQ(rowText(con.buffer(), 22).substr(0, 50), before.substr(0, 50));
    EXPECT_EQ(h.c.fieldText.substr(0, 1), "y");
}

// The name the report looks a learner up by is the one the name field
// keeps when the same text is typed into it, whatever its length and
// letters.
TEST(FieldEditor, StoredNameIsWhatTheNameFieldKeeps)
{
    const std::string names[] = {
        "Zoë Müller", "  Ann  ", "Jean-Luc O'Brien", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "Łukasz Żółw", "ëë", "A", "日本 Ann",
    };
    for (const std::string& name : names) {
        HeadlessContext h;
        h.platform.console.locate(17, 41);
        // A letter beyond ASCII is one key, whatever its bytes.
        for (std::size_t i = 0; i < name.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(name[i]);
            if (byte < 0x80)
                h.backend.key(charKey(static_cast<char>(byte)));
            else if ((byte & 0xC0) != 0x80)
                h.backend.key(refusedCharacterKey);
        }
        h.backend.key(keys::enter);
        h.c.fieldLength = desk::maxNameLength;
        h.c.fieldText.clear();
        editExisting(h.c);
        trimField(h.c);
        EXPECT_EQ(desk::storedName(name), h.c.fieldText) << name;
    }
    EXPECT_EQ(desk::storedName("Zoë Müller"), "Zo Mller");
    EXPECT_EQ(desk::storedName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRSZ");
}
