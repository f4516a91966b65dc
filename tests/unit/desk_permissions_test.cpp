// A learner directory the tutor may not write, or may not read: the files
// that are there are found, and a refusal is reported as the disk error it
// is, never as a missing file. File modes bind only a user without root's
// bypass, so as root each case runs in a child process as user nobody.
#include "common/learner_files/letter_orders.h"
#include "common/text/mbf.h"
#include "common/screen/screen_buffer.h"
#include "tests/support/modes_bind.h"
#include "tests/unit/desk_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using desktest::DeskFixture;
namespace fs = std::filesystem;

std::string messageRow(const DeskFixture& f) { return rowText(f.platform.console.buffer(), 23); }

// Ann's roster line (in a file of that name in capitals: only a listing of
// the directory finds it) and a file with one sitting recorded.
void writeAnn(DeskFixture& f)
{
    f.write("QDCOADIR.QDD", "1,3,\"12-01-2026\",\"09:00:00\"\r\n\"Ann\",\"qd1201An.qdc\",2,\"12-01-2026\",\"09:00:00\",\"Q\",1\r\n");
    SessionRecord sat {};
    sat.letterOrder[0] = frequencyOrder;
    sat.letterOrder[1] = qwertyOrder;
    std::string file = desk::newHeaderRecord("Ann", 1, "12-01-2026", std::string(4, '\0'), "Q");
    file.resize(3072, '\0');
    std::string orders = desk::encodeStatistics(sat)[2];
    std::copy(orders.begin(), orders.end(), file.begin() + 128);
    file[45] = 1;
    putInt16(file, 2560, desk::dateCodeOf("12-20-2026"));
    f.write("qd1201An.qdc", file);
}

} // namespace

TEST(DeskPermissions, AReadOnlyLearnerDirectoryIsReadAndItsWritesReported)
{
    DeskFixture f;
    writeAnn(f);
    whereModesBind(f.home, [&] {
        fs::permissions(f.home / "qd1201An.qdc", fs::perms::owner_read);
        fs::permissions(f.home, fs::perms::owner_read | fs::perms::owner_exec);
        std::string before = f.bytesOf("qd1201An.qdc");
        f.record.userFile = "qd1201An.qdc";
        f.desk.loadPersonalRecords();
        EXPECT_EQ(f.record.abortFlag, 0) << messageRow(f);
        EXPECT_EQ(f.record.sessionCount, 1);

        // Recording the sitting is refused: the disk error report says so
        // (the directory lock of our own is the first thing it cannot make).
        f.record.abortFlag = 0;
        f.desk.recordSitting();
        EXPECT_EQ(f.record.abortFlag, 1);
        EXPECT_NE(messageRow(f).find("BASIC Error Message 70 @ 1270"), std::string::npos) << messageRow(f);
        EXPECT_EQ(f.bytesOf("qd1201An.qdc"), before);
    });
}

TEST(DeskPermissions, ALearnerDirectoryWithoutReadPermissionIsReportedNotMadeAnew)
{
    for (fs::perms mode : { fs::perms::owner_write | fs::perms::owner_exec, fs::perms::none }) {
        DeskFixture f;
        writeAnn(f);
        whereModesBind(f.home, [&] {
            fs::permissions(f.home, mode);
            // No key is scripted: a question would end the body.
            f.desk.loadRoster();
            EXPECT_EQ(f.record.abortFlag, 1);
            EXPECT_NE(messageRow(f).find("BASIC Error Message 70 @ 1250"), std::string::npos) << messageRow(f);
            if (mode == fs::perms::none) {
                // Not even a file of the exact name can be reached.
                f.record.abortFlag = 0;
                f.record.userFile = "qd1201An.qdc";
                f.desk.loadPersonalRecords();
                EXPECT_EQ(f.record.abortFlag, 1);
                EXPECT_NE(messageRow(f).find("BASIC Error Message 70 @ 1510"), std::string::npos) << messageRow(f);
            }
            fs::permissions(f.home, fs::perms::owner_all);
            EXPECT_FALSE(f.exists("qdcoadir.qdd"));
            EXPECT_TRUE(f.exists("QDCOADIR.QDD"));
        });
    }
}
