// desk on a new account: no learner directory and none of its parents yet.
// The roster question's Y makes them private (0700) before the directory
// lock is opened in them, the files made there are the learner's alone
// (0600), a creation that fails stands on the screen until a key, and a
// quit confirmed at the question leaves the tutor.
#include "tests/scenario/desk_scenario.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace desktest;

unsigned modeOf(const std::filesystem::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The runner's learner directory exists from the start; a new account's
// does not, nor do its parents: the learner directory is moved below
// them. The whole tree goes with the runner's directory.
struct NewAccount {
    Tutor t;
    std::filesystem::path root = t.home;
    std::filesystem::path account = root / "account";

    NewAccount()
    {
        t.home = account / ".local" / "share" / "quilldeck";
        t.remountDrives();
    }
    ~NewAccount() { t.home = root; }
};

TEST(DeskNewAccount, YMakesThePrivateDirectoryAndTheRosterAndTheMenuFollows)
{
    NewAccount a;
    Tutor& t = a.t;
    startAtTitle(t);
    t.backend.type("Y\r");
    t.run("desk");
    ASSERT_TRUE(t.scenarioEnded);
    EXPECT_SCREEN(t.screen(), "desk/main_menu");
    for (const auto& dir : { a.account, a.account / ".local", a.account / ".local" / "share", t.home })
        EXPECT_EQ(modeOf(dir), 0700u) << dir;
    for (const char* file : { "qdcoadir.qdd", "quilldeck.lock" })
        EXPECT_EQ(modeOf(t.home / file), 0600u) << file;
    EXPECT_EQ(fileBytes(t.home / "qdcoadir.qdd").substr(0, 4), "0,1,");
}

TEST(DeskNewAccount, ACreationThatFailsStandsUntilAKeyAndAQuitThenLeaves)
{
    const std::string report = "Disk I/O error on read or write. BASIC Error Message ";
    for (bool quit : { false, true }) {
        SCOPED_TRACE(quit ? "ESC and y a minute later" : "half a minute later");
        NewAccount a;
        Tutor& t = a.t;
        // A file where the account's directory would be: nothing can be made.
        writeFile(a.account, "");
        startAtTitle(t);
        t.backend.type("Y\r");
        std::int64_t answered = t.backend.scriptEnd();
        if (quit) {
            t.backend.keyAt(answered + 60 * second, keys::esc);
            t.backend.type("y\r");
        } else {
            t.backend.endAt(answered + 30 * second);
        }
        t.run("desk");
        if (quit) {
            EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
            EXPECT_EQ(t.backend.pendingKeys(), 0u);
        } else {
            ASSERT_TRUE(t.scenarioEnded);
            EXPECT_NE(t.row(22).find(report), std::string::npos) << t.row(22);
        }
    }
}

TEST(DeskNewAccount, AQuitConfirmedAtTheRosterQuestionLeavesTheTutor)
{
    struct Case {
        const char* what;
        std::vector<RawKey> keys;
        bool ends;
    };
    const Case cases[] = {
        { "Ctrl+C twice", { keys::ctrlC, keys::ctrlC }, true },
        { "Ctrl+C and y", { keys::ctrlC, charKey('y'), keys::enter }, true },
        { "F7 and y", { keys::f(7), charKey('y'), keys::enter }, true },
        // Not a quit: the question is asked again.
        { "Ctrl+C and n", { keys::ctrlC, charKey('n'), keys::enter }, false },
        { "N", { charKey('N'), keys::enter }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewAccount a;
        Tutor& t = a.t;
        startAtTitle(t);
        for (RawKey key : c.keys)
            t.backend.key(key);
        t.run("desk");
        EXPECT_EQ(t.scenarioEnded, !c.ends);
        EXPECT_EQ(t.backend.pendingKeys(), 0u);
        if (c.ends) {
            EXPECT_EQ(t.last.kind, TransferKind::EndTutor);
            EXPECT_EQ(t.row(22).find_first_not_of(' '), std::string::npos) << t.row(22);
        } else {
            EXPECT_NE(t.row(22).find("Make a new one?"), std::string::npos) << t.row(22);
        }
        EXPECT_FALSE(std::filesystem::exists(t.home / "qdcoadir.qdd"));
    }
}

} // namespace
