// The `desk` program object: its context, the roster it holds, its own
// variables (selection answers, the add form, the sitting page), and the
// routines of its screens and dialogues, grouped by topic in the files of
// this folder. The roster's and the learner files' contents are read and
// written by Roster and LearnerFile; Desk shows what they return.
#pragma once

#include "common/platform/program_context.h"
#include "common/platform/transfer.h"
#include "common/os/file_locks.h"
#include "common/learner_files/personal_record_format.h"
#include "common/learner_files/roster_format.h"
#include "desk/learner_file.h"
#include "desk/roster.h"

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desk {

// A pause long enough to read a message before the screen moves on.
constexpr int readingPause = 4000;

// How a command loop ends: back to the main menu loop, or back to the
// dispatcher (the stage was abandoned, or `state` was changed).
enum class LoopEnd { mainMenu, dispatch };

// Whether the roster is there for a command loop: yes, or redraw the
// screen and try again (the roster could not be had), or give the stage
// back to the dispatcher.
enum class RosterReady { yes, redraw, dispatch };

// Whether Ctrl+C asked the quit question, and its answer.
enum class CtrlCQuit { notAsked, declined, confirmed };

// The two learner-selection loops share their steps.
enum class Selection { beginLesson, viewStatistics };

// The learner list's first row on the roster, add and delete screens.
constexpr int firstListRow = 7;

// What tells the roster screens apart: the title and its column, the row
// of the "Name/Keyboard/Level" headings (the title stands two rows above
// it), the message row, and the screen and help topic.
struct RosterFrame {
    std::string_view title;
    int titleColumn;
    int headingRow;
    std::int16_t messageRow;
    std::int16_t screenId;
    std::int16_t helpTopic;
};

// The letter orders and the letter statistics a learner without sittings
// starts from: those of the learner's layout, and none.
void resetLetterOrders(SessionRecord& r);
void resetLetterStatistics(SessionRecord& r);

class Desk {
public:
    Desk(SessionRecord& record, Platform& platform);

    Transfer run();

    // The roster as last read; the tests and the fuzzer look at it and
    // set it through its own surface.
    Roster& roster() { return roster_; }
    const ProgramContext& context() const { return c; }
    // The number of the learner chosen, or the one the roster gives out
    // next.
    std::int16_t learnerNumber() const { return userId; }

    // The steps the dispatcher takes and the tests drive one by one: the
    // roster read (asking for a new one when there is none) and written,
    // a learner's file built, loaded and its sitting recorded, the
    // journals of interrupted lessons recorded, a learner deleted, the
    // end of a sitting (state 5) and the sittings page.
    void loadRoster();
    // `flush` false leaves the directory's flush to the caller (a delete
    // removes the learner's file first).
    void saveRoster(bool flush = true);
    // Takes learner k of the roster as the learner of the sitting.
    void takeRosterEntry(int k);
    void buildPersonalFile();
    void loadPersonalRecords();
    // Records the sitting of the session record; a lesson left with F7 and
    // a yes (keyCode F7) makes no file anew.
    bool recordSitting();
    void recoverInterruptedLessons();
    void removeJournal();
    void deleteLearner(int k);
    void recordLessonResults();
    void readSittingSlots(int first, int last);
    LoopEnd detailsLoop();

private:
    // Dispatcher (desk_program.cpp).
    std::optional<Transfer> startUpStep();
    std::optional<Transfer> backToMainMenu();
    void redrawScreen();
    // What redraws each screen after a viewer closes (desk_program.cpp).
    struct RedrawRow;
    static const std::vector<RedrawRow>& redrawTable();
    void drawMainMenuScreen();
    // Sets the message rows, clears the screen and prints the bright title
    // (screen_head.cpp).
    void beginScreen(int messageRow, int titleRow, int titleColumn, std::string_view title);
    // The learner's name centred on row 5 of the statistics screens
    // (screen_head.cpp).
    void showLearnerName();
    void clearKeyFlags();
    // The quit dialogue; an Alt+F9 that ends the tutor is kept in
    // the context's `endRequest` and the stage is abandoned so the
    // dispatcher returns it.
    void runQuitDialogue();
    // Ctrl+C on a screen where F7 only ends a field or does nothing: the
    // quit question, as at the main menu. A yes abandons the stage, and the
    // dispatcher takes the learner to the main menu, where Ctrl+C asks to
    // leave the tutor.
    CtrlCQuit quitOnCtrlC();
    // Also true when a shared routine (the yes/no question) ran the quit
    // dialogue and it asked to end the tutor.
    bool ending() const { return static_cast<bool>(c.endRequest); }

    // Main menu (main_menu_loop.cpp).
    std::optional<Transfer> mainMenuStage();
    LoopEnd mainMenuLoop();
    void promptMakeSelection();
    // The row-18 prompt shared by the menu, roster and delete screens
    // (answer_prompt.cpp).
    void promptForAnswer(int indent, std::string_view label, const std::string& answer, int fieldLength);
    void keyboardDriverMark();
    Transfer exitProgram();

    // Learner selection (selection_loops.cpp).
    LoopEnd selectionLoop(Selection kind);
    LoopEnd beginLessonLoop() { return selectionLoop(Selection::beginLesson); }
    LoopEnd viewStatisticsLoop() { return selectionLoop(Selection::viewStatistics); }
    // Lists the learners for a choice: with none it says so, with one the
    // answer is preset to "1".
    void listUsersForChoice(std::string& answer, std::string_view noLearners);
    // The learner-number answer, asked until it names a learner: the
    // roster index, or how the command loop ends.
    std::expected<int, LoopEnd> askLearnerNumber(std::string& answer, void (Desk::*prompt)(std::string&), std::string_view noLearners);
    void numberHint();
    // The lesson lock of the chosen learner; false (and said so) when
    // another tutor holds it.
    bool takeLessonLock();
    LoopEnd deleteUserLoop();

    // Help and instructions for F1 and F2 (viewers.cpp). Left by Ctrl+C,
    // they ask to quit; `quitConfirmed` tells the caller a yes.
    void openHelp();
    void openInstructions();
    void askAfterCtrlC();
    bool quitConfirmed() const;

    // Roster file (roster_file.cpp).
    void removeStaleTemporaryRoster();
    // Loads the roster when the arrays do not hold it; when it cannot be
    // had, says so and pauses before the loop redraws.
    RosterReady ensureRosterLoaded();
    // The roster on the current drive.
    std::string rosterPath() const;
    // A roster that could not be read: the disk error report.
    void reportRosterUnread(const FileError& error, int statementId);
    void showRosterReading(const RosterReading& reading, int statementId, bool report);
    // The roster read again under the directory lock: `readRosterAgain`
    // says so when it cannot be; `rereadRoster` also clears abortFlag, or
    // sets it.
    bool readRosterAgain();
    bool rereadRoster();
    void reportKeptLines(int lineNumber, const std::string& name);
    // The directory lock of the roster's directory; when it cannot be had,
    // says so and sets abortFlag.
    std::optional<DirectoryLock> lockLearnerDirectory();
    void reportLockFailure(const LockFailure& failure);
    // Writes the roster; a failure is reported (false). `saveRoster` writes
    // nothing once the stage is abandoned, and abandons it on a failure.
    bool writeRoster(bool flush);
    bool makeNewRoster();
    void reportNoRoom(std::string_view fileName);
    // A write that failed: "No room on disk for file …" when the disk is
    // full, the disk error report otherwise.
    void reportWriteFailure(int errorNumber, std::string_view shownName, int statementId);

    // Roster screens (roster_screens.cpp).
    void drawRosterFrame(const RosterFrame& frame);
    void drawRosterScreen();
    void drawStatisticsRoster();
    void drawRosterKeyLine();
    void listUsers();
    void promptSelectUser(std::string& answer);

    // Personal record file (personal_record_file.cpp).
    void makeFileName();
    // Says so (and pauses) when the roster holds as many learners as it can.
    bool rosterHasRoom();
    bool recordSitting(bool quitLesson);
    // Lesson journals (journal_recovery.cpp): records the journal a lesson
    // of `entry` left when no tutor is in that lesson; true when recorded.
    bool recoverJournal(const RosterEntry& entry, bool pause);
    bool journalsChecked = false;
    // Recorded, recorded into a file made anew for a learner file that was
    // gone (said so), or not recorded (said so).
    enum class SittingWrite { recorded, madeAnew, failed };
    SittingWrite writeSitting(const SessionRecord& s, const SittingEnd& end, bool quitLesson);
    bool learnerFileTaken(std::string_view fileName);
    // The learner file of the learner chosen or being added.
    LearnerFile learnerFile();
    void reportUnopenedLearnerFile(int errorNumber, int statementId);
    void reportLearnerFileFailure(const LearnerFileFailure& failure);

    // Add New User (add_user.cpp).
    LoopEnd addUserLoop();
    void drawAddUserScreen();
    void drawUserForm();
    void clearUserForm();
    void editFormField();
    bool checkFormField();
    bool checkForm();
    void makeNewLearner();

    // Date and time check (date_check.cpp).
    bool checkDateTime();
    bool enterDateOrTime(bool date);

    // Welcome screen (welcome_screen.cpp).
    void welcomeScreen();

    // End of a sitting, statistics screens and printout, Delete User
    // (end_of_sitting.cpp, statistics_screens.cpp, statistics_details.cpp,
    // statistics_printout.cpp, delete_user.cpp).
    void updatingNotice();
    LoopEnd statisticsLoop();
    void drawStatisticsScreen();
    void showSummary();
    void drawDetailsScreen();
    void drawDetailsKeyLine();
    void printDetailsRow(int k);
    void redrawDetailsPage();
    void showPageHint();
    void detailsPageKeys();
    std::string formatDateCode(int code) const;
    void printScreen();
    void drawDeleteScreen();
    void promptDeleteUser(std::string& answer);
    void highlightRow(int row);
    void drawDeleteWarning();
    void showDeleteWarningUser(int k);

    ProgramContext c;
    SessionRecord& r;

    Roster roster_;
    // The number of the learner chosen, or the one the roster gives out
    // next.
    std::int16_t userId = 0;
    std::array<std::string, 4> levelName {};
    // The name of a level 1..3; empty for anything else a damaged file holds.
    std::string_view levelNameOf(int level) const
    {
        return level >= 1 && level <= 3 ? std::string_view(levelName[static_cast<std::size_t>(level)]) : std::string_view();
    }

    // Main menu and the selection prompts.
    std::int16_t menuChoice = 0;
    std::string mainMenuAnswer;
    std::string beginLessonAnswer;
    std::string statisticsAnswer;
    std::string deleteAnswer;

    // Stamps of the learner chosen or added, and the personal file's date
    // of the last sitting.
    std::string madeDate;
    std::string madeTime;
    std::string lastDate;

    // Add New User form: name, keyboard and level answers, and the field
    // being edited (1..3).
    std::array<std::string, 4> formAnswer {};
    int formField = 1;

    // The page of sitting slots read for the details screen.
    SittingPage sittingPage {};

    // Paging of the details screen: the sittings shown and wanted, the
    // moves offered (2 earlier, 1 later), the row drawn last.
    std::int16_t pageFirst = 0;
    std::int16_t pageLast = 0;
    std::int16_t wantFirst = 0;
    std::int16_t wantLast = 0;
    std::int16_t pageMoves = 0;
    std::int16_t loopI = 0;
};

} // namespace desk
