// F3 on the statistics screens: the screen's rows 1 to 24 on the printer,
// ESC at the request, and a printer that fails.
#include "common/os/device_printer.h"
#include "tests/scenario/desk_stats_fixture.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace desktest;

namespace {

void openSummary(Tutor& t)
{
    writeLearners(t, { { "Ann Smith", 'Q', 2 } });
    History h;
    h.totalSessionMinutes = 135.2f;
    for (int n = 1; n <= 12; ++n)
        h.sittings.push_back(numberedSitting(n));
    giveHistory(t, "Ann Smith", 1, 'Q', h);
    startAtTitle(t);
    t.backend.type("2\r\r");
}

// Rows 1..24 as the printer should get them: without trailing blanks.
std::vector<std::string> screenLines(const Tutor& t)
{
    std::vector<std::string> lines;
    for (int row = 1; row <= 24; ++row)
        lines.push_back(withoutTrailingBlanks(rowText(t.screen(), row)));
    return lines;
}

} // namespace

TEST(DeskStatsPrintout, EachScreenPrintsItsTwentyFourRows)
{
    for (bool details : { false, true }) {
        Tutor t;
        openSummary(t);
        if (details)
            t.backend.key(keys::f(10));
        // Typed once the page stands (an earlier key would stop its drawing).
        t.backend.key(keys::f(3), second);
        t.backend.key(keys::enter);
        t.run("desk");
        ASSERT_TRUE(t.scenarioEnded);
        // The request is gone from the screen and was never printed.
        std::vector<std::string> lines = printedLines(t.printer.bytes);
        EXPECT_EQ(lines, screenLines(t)) << (details ? "details" : "summary");
        ASSERT_EQ(lines.size(), 24u);
        EXPECT_EQ(lines[2], std::string(details ? 31 : 30, ' ') + (details ? "SESSION DETAILS" : "SESSION STATISTICS"));
        EXPECT_EQ(t.printer.bytes.find("F1 Help"), std::string::npos) << "the key line is not printed";
        EXPECT_EQ(t.printer.bytes.find("Turn your printer"), std::string::npos);
        EXPECT_EQ(t.printer.bytes.find(" \r\n"), std::string::npos) << "trailing blanks are cut";
        EXPECT_EQ(t.printer.isOpen, false);
    }
}

TEST(DeskStatsPrintout, TheRequestIsShownOnTheMessageRow)
{
    Tutor t;
    openSummary(t);
    t.backend.key(keys::f(3));
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(withoutTrailingBlanks(t.row(22)), std::string(10, ' ') + "Turn your printer on, position the paper and press any key.");
}

TEST(DeskStatsPrintout, EscAtTheRequestPrintsNothing)
{
    Tutor t;
    openSummary(t);
    t.backend.key(keys::f(3));
    t.backend.key(keys::esc);
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.record.screenId, 7);
    Tutor untouched;
    openSummary(untouched);
    untouched.run("desk");
    EXPECT_EQ(renderScreen(t.screen()), renderScreen(untouched.screen()));
}

// Whatever way the printer fails, the learner is told on the message row
// and the statistics screen goes on working.
TEST(DeskStatsPrintout, APrinterThatFailsIsReported)
{
    std::filesystem::path fakeLp = std::filesystem::temp_directory_path() / ("quilldeck-lp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(fakeLp);
    writeFile(fakeLp / "lp", "#!/bin/sh\ncat >/dev/null\nexit 1\n");
    std::filesystem::permissions(fakeLp / "lp", std::filesystem::perms::owner_all);
    const std::filesystem::path fifo = fakeLp / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char* what;
        std::function<std::unique_ptr<Printer>()> printer; // empty: the captured printer, failing
        const char* message;
    };
    const Case cases[] = {
        { "printer that cannot be opened", {}, "The printer is not ready (error 57).  Nothing was printed." },
        // Neither lp nor QUILLDECK_PRINTER: the setting is named.
        { "no spooler", [] { return std::make_unique<DevicePrinter>(DevicePrinter::toSpooler("/nonexistent")); },
            "The printer is not ready (error 57).  Set QUILLDECK_PRINTER to a file." },
        // A device that takes none of it has printed nothing.
        { "file that cannot be written", [] { return std::make_unique<DevicePrinter>(DevicePrinter::toDevice("/dev/full")); },
            "The printer is not ready (error 61).  Nothing was printed." },
        { "FIFO that nobody reads", [&] { return std::make_unique<DevicePrinter>(DevicePrinter::toDevice(fifo.string(), { 100000, -1 })); },
            "The printer is not ready (error 24).  Nothing was printed." },
        // lp without a printer set up takes the text and refuses the job.
        { "spooler that refuses the job",
            [&] { return std::make_unique<DevicePrinter>(DevicePrinter::toSpooler(fakeLp.string())); },
            "The printer is not ready (error 57).  Set QUILLDECK_PRINTER to a file." },
    };
    for (const Case& c : cases) {
        for (bool thenDetails : { false, true }) {
            std::unique_ptr<Printer> printer = c.printer ? c.printer() : nullptr;
            Tutor t;
            if (printer) {
                DriveConfig config = t.files->drives();
                t.files = std::make_unique<Files>(config, *printer);
                t.platform = std::make_unique<Platform>(t.backend, *t.files, *printer);
            } else {
                t.printer.failWith = 57;
            }
            openSummary(t);
            t.backend.key(keys::f(3));
            t.backend.key(keys::enter);
            if (thenDetails)
                t.backend.key(keys::f(10));
            t.run("desk");
            ASSERT_TRUE(t.scenarioEnded) << c.what;
            if (!thenDetails) {
                EXPECT_EQ(withoutTrailingBlanks(t.row(22)), std::string(40 - std::strlen(c.message) / 2, ' ') + c.message) << c.what;
                EXPECT_EQ(t.record.screenId, 7) << c.what;
            } else {
                EXPECT_EQ(t.record.screenId, 8) << c.what;
                EXPECT_EQ(withoutTrailingBlanks(t.row(22)), std::string(30, ' ') + "Press PgUp for more.") << c.what;
            }
            t.files->closeAll();
        }
    }
    std::filesystem::remove_all(fakeLp);
}
