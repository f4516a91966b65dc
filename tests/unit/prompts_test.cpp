// The "Wait..." notice and drill's word-list problem reports: their rows,
// columns and colours.
#include "common/dialogues/prompts.h"
#include "tests/unit/headless_fixture.h"

#include <gtest/gtest.h>

namespace {

// The text must not exceed 80 characters: the unsigned subtraction would wrap and the string
// constructor throw. The same holds for reportRow and its 78.
std::string padded(std::string text) { return text + std::string(80 - text.size(), ' '); }
// A report's row over a row of x: blanked through column 78 (the last two
// columns are never written, so the screen cannot scroll).
std::string reportRow(std::string text) { return text + std::string(78 - text.size(), ' ') + "xx"; }

} // namespace

TEST(Prompts, WaitStandsBelowTheMessageRowAndBlinks)
{
    // Two places are tried: row 18 on the title screen, and otherwise the row below the message
    // row, 22 + 1 = 23.
    for (bool titleScreen : { false, true }) {
        HeadlessContext h;
        h.record.messageRow = 22;
        int row = titleScreen ? 18 : 23;
        // An arbitrary position away from the notice, so that the cursor checks below show it was
        // put back.
        h.platform.console.locate(5, 7);
        showWaitKeepCursor(h.c, titleScreen ? titleScreenWaitPlace(h.record) : waitPlace(h.record));
        EXPECT_EQ(rowText(h.platform.console.buffer(), row), padded(std::string(35, ' ') + "Wait..."));
        // Seven K cells cover "Wait..." from column 36; the eighth cell shows that the attribute
        // ends with the text.
        EXPECT_EQ(rowAttributes(h.platform.console.buffer(), row).substr(35, 8), "KKKKKKK.");
        EXPECT_EQ(h.platform.console.row(), 5);
        EXPECT_EQ(h.platform.console.column(), 7);
    }
}

TEST(Prompts, WordListProblemReportsFromTheLineRow)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*report)(ProgramContext&);
        std::array<std::string, 3> rows;
    };
    // A row the report must not write keeps all its x; a blanked row keeps them in its last two
    // columns only.
    const std::string untouched(80, 'x');
    const std::string blanked = reportRow("");
    // The first row of problem 15 is not blanked to its end: 21 blanks and 38 characters of text
    // fill 59 columns, and the other 21 keep their x.
    const Case cases[] {
        { "7: cannot find", [](ProgramContext& c) { wordListProblem7(c, "WORDLSTD.TXT"); },
          { reportRow(std::string(23, ' ') + "Problem 7. Can't find WORDLSTD.TXT"), reportRow(std::string(23, ' ') + "  file."),
            blanked } },
        { "13: error 7", [](ProgramContext& c) { wordListProblem13(c, 7); },
          { reportRow(std::string(21, ' ') + "Problem 13. Disk I/O error on read or"),
            reportRow(std::string(21, ' ') + "  write. BASIC Error Message  7. "), untouched } },
        { "15: invalid", [](ProgramContext& c) { wordListProblem15(c, "WORDLSTQ.TXT"); },
          { std::string(21, ' ') + "Problem 15. File WORDLSTQ.TXT contains" + std::string(80 - 59, 'x'), blanked,
            reportRow(std::string(21, ' ') + "  invalid information.") } },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        HeadlessContext h;
        h.record.lineRow = 12;
        // Filling the three rows beforehand makes blanks written by the report distinguishable
        // from cells it left alone.
        for (int row = 12; row <= 14; ++row) {
            h.platform.console.locate(row, 1);
            h.platform.console.print(std::string(80, 'x'));
        }
        t.report(h.c);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rowText(h.platform.console.buffer(), 12 + i), t.rows[static_cast<std::size_t>(i)]) << "row " << 12 + i;
    }
}
