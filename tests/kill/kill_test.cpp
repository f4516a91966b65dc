// The kill test: the real desk program, started on a pseudo-terminal with a
// hand-off blob as drill or the main menu would leave it, is killed with
// SIGKILL at moments spread over every save (adding a learner, recording a
// sitting, a promotion, deleting a learner). After each kill every file
// must parse, every learner present before must still be there (a deleted
// one whole or gone), every sitting count must be the old one with the old
// contents or the new one with the new, and the restarted tutor must work
// and record an interrupted lesson's journal exactly once.
//
//   kill_test --bin-dir DIR [--rounds N] [--workers N] [--seed N]
//   kill_test --bin-dir DIR --concurrent [--rounds N]   (two tutors at once)
#include "common/handoff/handoff_blob.h"
#include "common/learner_files/sitting_journal.h"
#include "common/record/starting_values.h"
#include "common/text/mbf.h"
#include "common/handoff/carried_keys.h"
#include "common/learner_files/personal_record_format.h"
#include "common/learner_files/roster_format.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Set once in main before any worker is forked, so every child inherits it; DeskRun only reads it.
std::string deskPath;

// A file that cannot be opened reads as an empty string. snapshotOf counts on that: a missing
// roster and a missing personal file then fail its own tests instead of needing a separate
// existence check.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Truncates and rewrites in place. The callers use it only while no desk is running on the
// directory, so no program can see a half-written file from here.
void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One run of desk on a pseudo-terminal of 80x25.
class DeskRun {
public:
    // Starts desk at once; when the constructor returns, the child is running and the kill clock
    // has begun. The blob travels in an anonymous memory file whose descriptor number goes into
    // the environment, and the keys to be typed go there in encoded form too.
    DeskRun(const fs::path& home, const std::string& blob, const std::vector<RawKey>& keys)
    {
        // Flags 0 leave close-on-exec off, so the descriptor stays open through execve under the
        // number put into the environment.
        int memory = ::memfd_create("quilldeck-session", 0);
        if (memory < 0 || ::write(memory, blob.data(), blob.size()) != static_cast<ssize_t>(blob.size()))
            throw std::runtime_error("cannot make the session memory file");
        ::lseek(memory, 0, SEEK_SET);
        std::vector<std::string> env {
            "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin", "HOME=" + home.string(),
            "QUILLDECK_HOME=" + home.string(), "QUILLDECK_PRINTER=/dev/null", std::string("QUILLDECK_SESSION_FD=") + std::to_string(memory),
            std::string(carriedKeys::variable) + "=" + carriedKeys::encode(keys),
        };
        // These pointers refer to the strings inside `env`, so `env` must not be changed or go out
        // of scope before execve. Building both ahead of the fork leaves the child with nothing
        // but system calls to make.
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = deskPath;
        char* argv[] = { path.data(), nullptr };
        winsize size {};
        size.ws_row = 25;
        size.ws_col = 80;
        int slave = -1;
        if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
            throw std::runtime_error("openpty failed");
        pid_ = ::fork();
        // The child needs a session of its own before it can take the slave as controlling
        // terminal. If execve fails the child ends with 127, which exitedNormally reports as a
        // failure.
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
            ::close(slave);
            ::close(master_);
            ::execve(path.c_str(), argv, envp.data());
            ::_exit(127);
        }
        ::close(slave);
        ::close(memory);
        // Taken in the parent just after the fork, so seconds() includes desk's start-up;
        // killRound's delays also count from about this moment.
        started_ = Clock::now();
    }
    // A run given up on halfway, for instance by an early return after a time-out, is killed and
    // reaped here, so no desk keeps writing to the directory. Once `exited_` is set the pid has
    // been reaped and may belong to another process, so it must not be signalled.
    ~DeskRun()
    {
        if (!exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
    }

    // Reads output until `until`, the program's end or (when given) a text.
    void pump(Clock::time_point until, std::string_view text = {})
    {
        while (!exited_ && Clock::now() < until) {
            if (!text.empty() && output_.find(text) != std::string::npos)
                return;
            pollfd p { master_, POLLIN, 0 };
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            // Each wait lasts at most 2 ms, so the program's end and the deadline are noticed
            // promptly even when no output comes. The lower bound of 0 matters when the deadline
            // passes between the loop test and this line, because poll takes a negative time-out
            // as waiting forever.
            if (::poll(&p, 1, static_cast<int>(std::max<long>(0, std::min<long>(left, 2)))) > 0) {
                char buffer[4096];
                // A failed read, as when the slave side has been closed, is ignored; the end of
                // the program is learned from reap and not from the terminal.
                ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    output_.append(buffer, static_cast<std::size_t>(n));
            }
            reap();
        }
    }
    // Waits for the program to end of itself; false on time-out.
    bool waitExit(std::chrono::milliseconds timeout)
    {
        // Waiting goes through pump so that the output is drained meanwhile; a desk whose terminal
        // buffer filled up would block in write and never end.
        pump(Clock::now() + timeout);
        return exited_;
    }
    void killNow()
    {
        if (exited_)
            return;
        ::kill(pid_, SIGKILL);
        // The blocking wait makes sure the process is really gone, so a snapshot taken after
        // killNow cannot race with a last write. The stored status is that of a signal death, so
        // exitedNormally stays false.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        status_ = status;
    }
    // Bytes written to the master side reach desk as keyboard input. The `(void)!` discards the
    // result on purpose and keeps the compiler from warning about it.
    void type(std::string_view text) { (void)!::write(master_, text.data(), text.size()); }
    // True only for an exit with status 0; a death by signal, a failed execve and a program still
    // running all give false.
    bool exitedNormally() const { return exited_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
    bool exited() const { return exited_; }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    const std::string& output() const { return output_; }

private:
    // Does not block: waitpid with WNOHANG returns 0 while the program runs. The status can be
    // collected only once, so it is kept together with `exited_`.
    void reap()
    {
        int status = 0;
        if (!exited_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = status;
        }
    }
    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    int status_ = 0;
    std::string output_;
    Clock::time_point started_;
};

// The session record as coach leaves it, at the main menu or back from a
// lesson.
HandOffContents menuContents()
{
    // The common base of every hand-off in this test: used as it is for the main menu, and
    // overwritten field by field in lessonOf for a lesson.
    HandOffContents c;
    SessionRecord& r = c.record;
    giveStartingValues(r);
    r.rosterCapacity = 10;
    r.state = stages::mainMenu;
    return c;
}

// A plain character goes in the first byte with 0 in the second. The cast keeps characters above
// 127 from turning negative where char is signed.
std::vector<RawKey> keysOf(std::string_view text)
{
    std::vector<RawKey> keys;
    for (char ch : text)
        keys.push_back({ static_cast<std::uint8_t>(ch), 0 });
    return keys;
}

// A key without a character, so the layout is the reverse of what keysOf makes: the first byte is
// 0 and the second holds the key's code.
constexpr RawKey f10 { 0, 68 };
// When this text turns up in the output, desk has reached the main menu; concurrentTutors waits
// for it before typing.
constexpr std::string_view menuPrompt = "Make Selection:";

struct Learner {
    desk::RosterEntry entry;
    std::string file; // the personal file's bytes
};

// What the learner directory holds: the roster's entries by file name.
struct Snapshot {
    // The other fields describe the whole directory only when this is true. Otherwise `problem`
    // says why, and `learners` and `order` stop at the entry before the bad one.
    bool rosterParses = false;
    std::string problem;
    std::map<std::string, Learner> learners;
    // File names in roster sequence, which the map loses. Position plus one is the learner number
    // used in the lesson record and typed to delete a learner.
    std::vector<std::string> order;
};

// Reads the directory as a restarted desk would find it, stopping at the first thing that does not
// parse. Since each entry's file is checked too, a learner in a good snapshot always has both a
// roster line and a whole file; checkAfterKill relies on this for "whole or gone".
Snapshot snapshotOf(const fs::path& home)
{
    Snapshot s;
    std::string roster = readFile(home / "qdcoadir.qdd");
    std::istringstream in(roster);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The roster has CR LF line ends and getline removes only the LF; the CR would otherwise
        // be handed to the parsers.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            first = false;
            if (!desk::parseRosterHeader(line)) {
                s.problem = "the roster header does not parse: " + line;
                return s;
            }
            continue;
        }
        auto entry = desk::parseRosterEntry(line);
        if (!entry) {
            s.problem = "a roster line does not parse: " + line;
            return s;
        }
        std::string file = readFile(home / entry->rosterFile);
        // The size test comes first and also catches a missing file, which reads as empty. 3072
        // bytes are 24 blocks of 128, and the first such block is decoded as the header.
        if (file.size() < 3072 || !desk::decodeHeader(std::string_view(file).substr(0, 128))) {
            s.problem = "the file of " + entry->rosterName + " is missing or does not parse";
            return s;
        }
        s.order.push_back(entry->rosterFile);
        s.learners[entry->rosterFile] = { *entry, file };
    }
    // Still true only if not a single line was read. A roster with just a header is valid and
    // yields no learners, which is how prepare starts.
    if (first) {
        s.problem = "the roster is empty or missing";
        return s;
    }
    s.rosterParses = true;
    return s;
}

// The result is promoted to int in the comparisons with `+ 1`, so the expected count is not cut to
// 16 bits.
std::int16_t sittingsOf(const std::string& file) { return int16At(file, desk::sessionCountOffset); }

// The order is fixed by its uses as an index: operationNames, Figures::perOperation,
// Worker::duration_, the random draw in killRound and the summary line in main. A new operation
// must be added to all of them.
enum class Operation { add, record, promote, remove };
constexpr const char* operationNames[] = { "add", "record", "promote", "delete" };

struct Round {
    Operation operation;
    // Empty for an add, since that learner has no file yet.
    std::string target;              // the learner file recorded, promoted or deleted
    SessionRecord lesson {};         // what a recording writes
};

// Kept by each worker in its own process, written to its report and summed in main. A round that
// fails its check counts in `rounds` but in neither `oldState` nor `newState`.
struct Figures {
    int rounds = 0;
    int perOperation[4] {};
    int oldState = 0; // the save had not happened yet at the kill
    int newState = 0; // it had
    int journalsRecorded = 0;
    int orphanFiles = 0;
    double seconds = 0;
};

// The results a lesson hands to desk, as drill leaves them.
SessionRecord lessonOf(const Learner& learner, int k, int promotedLevel, std::mt19937& random)
{
    // `k` is the learner's place on the roster counted from 1, and a `promotedLevel` of 0 means no
    // promotion.
    HandOffContents c = menuContents();
    SessionRecord& r = c.record;
    r.state = stages::lessonLeft;
    r.userFile = learner.entry.rosterFile;
    r.userName = learner.entry.rosterName;
    r.keyboardLetter = learner.entry.rosterKeyboard;
    r.userLevel = learner.entry.rosterLevel;
    r.currentUser = static_cast<std::int16_t>(k);
    // The count before this sitting. The checks expect exactly one more in the file afterwards, so
    // it must come from a snapshot taken just before the round.
    r.sessionCount = sittingsOf(learner.file);
    r.madeClock = std::string { 9, 0, 0, 0 };
    r.promotedLevel = static_cast<std::int16_t>(promotedLevel);
    // Random results, here 10 to 69 for speed and 80 to 99 for accuracy. The same record is given
    // to desk and later encoded again by statisticsBytes for comparison, so it must stay unchanged
    // for the whole round.
    r.lessonAverageSpeedWords = static_cast<std::int16_t>(10 + random() % 60);
    r.lessonAverageAccuracyWords = static_cast<std::int16_t>(80 + random() % 20);
    r.bestSpeed = r.lessonAverageSpeedWords;
    r.averageSpeed = r.lessonAverageSpeedWords;
    r.cyclesCompleted = static_cast<std::int16_t>(random() % 50);
    r.letterOrder[0] = "etaoinsrhldcumfpgwybvkxjqz.,;'-/";
    r.letterOrder[1] = "jfkdlsa";
    for (int ch = 'a'; ch <= 'z'; ++ch) {
        r.charTime[0][ch] = static_cast<float>(random() % 1000);
        r.charCount[0][ch] = static_cast<float>(random() % 100);
        r.letterProgress[ch] = static_cast<std::int16_t>(random() % 3);
    }
    r.sittingTypingMinutes = 3.5f;
    return r;
}

// Records 2..20 as a recording of `lesson` writes them.
std::string statisticsBytes(const SessionRecord& lesson)
{
    // Uses the program's own encoder, so the comparison tests whether the bytes arrived complete,
    // not whether the format is right.
    auto records = desk::encodeStatistics(lesson);
    std::string bytes;
    for (int n = 2; n <= desk::statisticsRecords; ++n) {
        std::string record = records[static_cast<std::size_t>(n)];
        // Padding with zero bytes to the fixed length puts each record at its true offset; a short
        // record would shift all those after it.
        record.resize(desk::recordLength, '\0');
        bytes += record;
    }
    return bytes;
}

// Checks what a kill left against what was there before the round.
std::string checkAfterKill(const Snapshot& before, const Snapshot& after, const Round& round, Figures& figures)
{
    // An empty result means the directory is sound. The function works out from the files alone
    // whether the save had happened; the kill time plays no part.
    if (!after.rosterParses)
        return after.problem;
    bool changed = false;
    for (const auto& [file, learner] : before.learners) {
        auto found = after.learners.find(file);
        if (found == after.learners.end()) {
            // Only the learner being deleted may be missing, and its absence is the new state. If
            // it is still listed, it goes through the same comparisons as everyone else.
            if (round.operation == Operation::remove && file == round.target) {
                changed = true;
                continue;
            }
            return "learner " + learner.entry.rosterName + " is gone";
        }
        const Learner& now = found->second;
        desk::RosterEntry entry = now.entry;
        // The level on the roster and the personal file are separate files, so a kill may fall
        // between them and leave only one changed; both are accepted here. For a promotion from 1
        // to 2, a roster showing 2 is set back to 1 in this copy, and the comparison below then
        // tests the remaining fields.
        if (round.operation == Operation::promote && file == round.target && entry.rosterLevel == round.lesson.promotedLevel) {
            entry.rosterLevel = learner.entry.rosterLevel;
            changed = true;
        }
        if (!(entry == learner.entry))
            return "the roster entry of " + learner.entry.rosterName + " changed";
        bool recording = (round.operation == Operation::record || round.operation == Operation::promote) && file == round.target;
        // Identical bytes are the old state and fine for any operation. Past this point the file
        // differs, so it has to be the complete new one.
        if (now.file == learner.file)
            continue;
        if (!recording)
            return "the file of " + learner.entry.rosterName + " changed";
        // With an old count of 5 only 6 passes. A count of 5 in a changed file is also a failure,
        // because it means new contents under the old count.
        if (sittingsOf(now.file) != sittingsOf(learner.file) + 1)
            return "the sitting count of " + learner.entry.rosterName + " is neither the old nor the new one";
        // Skips the first record, the header, and compares the 19 records after it, numbers 2 to
        // 20, as one block.
        if (now.file.substr(desk::recordLength, 19 * desk::recordLength) != statisticsBytes(round.lesson))
            return "the new sitting count of " + learner.entry.rosterName + " came without the new statistics";
        changed = true;
    }
    // The loop above saw only learners who were there before; newcomers show up in the size. One
    // more after an add is the new state, but two more, or one more after any other operation,
    // ends in the second branch.
    if (round.operation == Operation::add && after.learners.size() == before.learners.size() + 1)
        changed = true;
    else if (after.learners.size() > before.learners.size())
        return "a learner appeared that was not added";
    // Reached only when every check passed, so each sound round counts in exactly one of the two.
    changed ? ++figures.newState : ++figures.oldState;
    return {};
}

// Runs kill rounds one after another on a directory of its own, each starting from what the last
// one left. prepare must succeed before killRound is called, because it makes the roster and
// measures the times from which the kill moments are drawn.
class Worker {
public:
    Worker(fs::path home, unsigned seed)
        : home_(std::move(home))
        , random_(seed)
    {
    }

    // Makes the roster and three learners with unkilled runs, and measures
    // how long each operation takes when it is not killed.
    std::string prepare()
    {
        fs::create_directories(home_);
        fs::permissions(home_, fs::perms::owner_all);
        writeFile(home_ / "qdcoadir.qdd", "0,1,\"12-20-2026\",\"09:00:00\"\r\n");
        for (int i = 0; i < 3; ++i) {
            Round round = nextRound(Operation::add);
            double seconds = 0;
            if (auto problem = runWhole(round, seconds); !problem.empty())
                return problem;
            // The slowest run sets the window, so that kills can still reach the save when desk is
            // slow.
            duration_[0] = std::max(duration_[0], seconds);
        }
        // Every operation gets a time before it can be killed. Deleting before adding takes the
        // three learners to two and back to three.
        for (Operation op : { Operation::record, Operation::promote, Operation::remove, Operation::add }) {
            Round round = nextRound(op);
            double seconds = 0;
            if (auto problem = runWhole(round, seconds); !problem.empty())
                return problem;
            duration_[static_cast<int>(op)] = std::max(duration_[static_cast<int>(op)], seconds);
        }
        return {};
    }

    std::string killRound(Figures& figures)
    {
        Snapshot before = snapshotOf(home_);
        if (!before.rosterParses)
            return "before a round: " + before.problem;
        std::size_t count = before.learners.size();
        Operation op;
        // Keeps the roster between 2 and 9 learners, below the capacity of 10 set in menuContents.
        // With 3 to 8 learners all four operations are drawn evenly.
        if (count <= 2)
            op = Operation::add;
        else if (count >= 9)
            op = Operation::remove;
        else
            op = static_cast<Operation>(random_() % 4);
        // May come back as a recording when a promotion was asked for, so everything from here on
        // uses `round.operation` and not `op`.
        Round round = nextRound(op);
        // Half the kills anywhere in the run, half within the 20 ms before
        // the save was seen done, where the save itself is.
        double window = duration_[static_cast<int>(round.operation)];
        // The window is the whole measured run, including the 10 ms that runWhole adds after the
        // save. With a window of 0.120 s, half the draws fall between 0 and 120 ms and the other
        // half between 95 and 120 ms. A window shorter than 25 ms starts at 0 either way.
        double from = random_() % 2 == 0 ? 0.0 : std::max(0.0, window - 0.025);
        auto killAt = std::chrono::microseconds(static_cast<long>(std::uniform_real_distribution<double>(from, window)(random_) * 1e6));
        {
            // blobOf also writes the journal for a recording or promotion; as a constructor
            // argument it is evaluated before desk starts, so desk finds the journal in place.
            DeskRun run(home_, blobOf(round), keysOf(round));
            // Returns early if desk ends by itself, and killNow then does nothing; the checks
            // below are the same in both cases.
            run.pump(Clock::now() + killAt);
            run.killNow();
        }
        ++figures.rounds;
        ++figures.perOperation[static_cast<int>(round.operation)];
        Snapshot after = snapshotOf(home_);
        if (auto problem = checkAfterKill(before, after, round, figures); !problem.empty())
            return std::string(operationNames[static_cast<int>(round.operation)]) + " killed after "
                + std::to_string(killAt.count() / 1000) + " ms: " + problem;
        // Files that no roster entry names are left alone; count them.
        for (const auto& entry : fs::directory_iterator(home_)) {
            std::string name = entry.path().filename().string();
            // Twelve characters are an eight-letter name, a dot and the three-letter ending.
            if (name.size() == 12 && name.ends_with(".qdc") && !after.learners.count(name)) {
                ++figures.orphanFiles;
                if (std::getenv("KILL_TEST_TRACE"))
                    std::fprintf(stderr, "orphan %s after %s killed at %ld ms of %.0f\n", name.c_str(),
                        operationNames[static_cast<int>(round.operation)], static_cast<long>(killAt.count() / 1000), window * 1000);
                // Removed so that the same leftover is not counted again in the next round.
                fs::remove(entry.path());
            }
        }
        // The restarted tutor: the main menu comes, an interrupted lesson
        // is recorded once, and Exit ends it.
        bool journalLeft = (round.operation == Operation::record || round.operation == Operation::promote)
            && fs::exists(home_ / journalNameOf(round.target));
        // The restart may record and delete the journal, so `journalLeft` has to be settled before
        // this call.
        if (auto problem = restartWorks(); !problem.empty())
            return std::string(operationNames[static_cast<int>(round.operation)]) + ": " + problem;
        if (journalLeft) {
            Snapshot restarted = snapshotOf(home_);
            auto learner = restarted.learners.find(round.target);
            if (learner == restarted.learners.end())
                return "the learner of an interrupted lesson is gone after the restart";
            // `sessionCount` is the count before the round. If it was 5, the kill may have left 5
            // or 6 in the file, but after the restart it must be 6: 5 would be a lost lesson and 7
            // one recorded twice.
            if (sittingsOf(learner->second.file) != round.lesson.sessionCount + 1)
                return "the interrupted lesson was not recorded exactly once";
            if (round.lesson.promotedLevel > 0 && learner->second.entry.rosterLevel != round.lesson.promotedLevel)
                return "the interrupted lesson's promotion is missing";
            if (fs::exists(home_ / journalNameOf(round.target)))
                return "the journal is still there after it was recorded";
            ++figures.journalsRecorded;
        }
        return {};
    }

private:
    // Chooses the target from a fresh snapshot, so the lesson's level and sitting count match the
    // files as they are now.
    Round nextRound(Operation op)
    {
        Snapshot s = snapshotOf(home_);
        Round round { op, {}, {} };
        // The pointers lead into `s.learners` and are good only inside this function; whatever the
        // round needs is copied into it.
        std::vector<std::pair<int, const Learner*>> candidates;
        for (std::size_t i = 0; i < s.order.size(); ++i) {
            const Learner& l = s.learners.at(s.order[i]);
            // Promotions go from level 1 to level 2, so only learners still at level 1 qualify.
            if (op != Operation::promote || l.entry.rosterLevel == 1)
                candidates.push_back({ static_cast<int>(i + 1), &l });
        }
        // A recording takes any learner, so this calls itself once at most.
        if (op == Operation::promote && candidates.empty())
            return nextRound(Operation::record);
        if (op != Operation::add && !candidates.empty()) {
            auto [k, learner] = candidates[random_() % candidates.size()];
            round.target = learner->entry.rosterFile;
            round.lesson = lessonOf(*learner, k, op == Operation::promote ? 2 : 0, random_);
            // The Round does not carry the position; the member keysOf reads it from here to type
            // the number of the learner to delete. A round must therefore be run before the next
            // one is drawn.
            targetIndex_ = k;
        }
        return round;
    }

    // Not a pure conversion: for a recording or promotion it also puts the journal into the
    // directory. Call it once per run, just before desk is started.
    std::string blobOf(const Round& round)
    {
        HandOffContents c = menuContents();
        if (round.operation == Operation::record || round.operation == Operation::promote) {
            c.record = round.lesson;
            // The journal drill wrote after the lesson's last line.
            SittingJournal journal;
            journal.lines = 3;
            journal.endClock = { 9, 20, 0, 0 };
            journal.endDate = "12-20-2026";
            journal.record = round.lesson;
            // Changed only in the journal's copy; the blob and `round.lesson`, against which the
            // results are checked, keep the values from lessonOf.
            journal.record.keyCode = 9;
            journal.record.abortFlag = 1;
            writeFile(home_ / journalNameOf(round.target), encodeJournal(journal));
        }
        return encodeHandOff(c);
    }

    std::vector<RawKey> keysOf(const Round& round)
    {
        switch (round.operation) {
        case Operation::add: {
            // Counts up even when the add is killed, so a worker never types the same name twice:
            // Kill1, Kill2 and so on.
            std::string name = "Kill" + std::to_string(++added_);
            // The `::` is needed because the member function of the same name hides the free one.
            return ::keysOf("3\r" + name + "\rQ\rB\r");
        }
        case Operation::remove: {
            std::vector<RawKey> keys = ::keysOf("4\r" + std::to_string(targetIndex_) + "\r");
            keys.push_back(f10);
            return keys;
        }
        // Nothing to type: the lessonLeft stage in the blob is enough to make desk record the
        // sitting.
        case Operation::record:
        case Operation::promote:
            return {};
        }
        return {};
    }

    // Runs a round to its end without a kill; the seconds until its save is
    // surely done (the screen it leads to is shown).
    std::string runWhole(const Round& round, double& seconds)
    {
        Snapshot before = snapshotOf(home_);
        DeskRun run(home_, blobOf(round), keysOf(round));
        // Done when the files show it: the learner added, the journal gone
        // after the recording, the learner deleted.
        auto done = [&] {
            // Looks at the directory while desk is still writing, so a snapshot that does not
            // parse simply means not done yet.
            Snapshot now = snapshotOf(home_);
            switch (round.operation) {
            case Operation::add:
                return now.rosterParses && now.learners.size() == before.learners.size() + 1;
            case Operation::record:
            case Operation::promote:
                return !fs::exists(home_ / journalNameOf(round.target));
            case Operation::remove:
                return now.rosterParses && !now.learners.count(round.target);
            }
            return false;
        };
        auto deadline = Clock::now() + std::chrono::seconds(20);
        // Steps of 2 ms keep the measured time close to the real one. A desk that hangs or ends
        // too soon also leaves the loop, and the checks after it report what is missing.
        while (!done() && Clock::now() < deadline && !run.exited())
            run.pump(Clock::now() + std::chrono::milliseconds(2));
        // A little beyond, so kills also fall after the save.
        run.pump(Clock::now() + std::chrono::milliseconds(10));
        seconds = run.seconds();
        // The save is finished by now, so this kill merely ends a program waiting at a screen.
        run.killNow();
        if (std::getenv("KILL_TEST_TRACE"))
            std::fprintf(stderr, "---- %s after %.2f s:\n%s\n", operationNames[static_cast<int>(round.operation)], seconds, run.output().c_str());
        Snapshot after = snapshotOf(home_);
        if (!after.rosterParses)
            return "an unkilled " + std::string(operationNames[static_cast<int>(round.operation)]) + ": " + after.problem;
        // Starting from three learners, an add should leave four, a delete two, and a recording or
        // promotion three.
        std::size_t expected = before.learners.size() + (round.operation == Operation::add ? 1 : 0) - (round.operation == Operation::remove ? 1 : 0);
        if (after.learners.size() != expected)
            return "an unkilled " + std::string(operationNames[static_cast<int>(round.operation)]) + " left "
                + std::to_string(after.learners.size()) + " learners";
        if (round.operation == Operation::record || round.operation == Operation::promote) {
            if (sittingsOf(after.learners.at(round.target).file) != round.lesson.sessionCount + 1)
                return "an unkilled recording did not add the sitting";
            if (fs::exists(home_ / journalNameOf(round.target)))
                return "an unkilled recording left its journal";
        }
        return {};
    }

    std::string restartWorks()
    {
        // The hand-off is a plain main menu without any lesson, so an interrupted sitting can come
        // only from the journal in the directory. The carried keys choose Exit.
        DeskRun run(home_, encodeHandOff(menuContents()), ::keysOf("E\r"));
        if (!run.waitExit(std::chrono::seconds(20)))
            return "the restarted tutor did not end after E";
        if (!run.exitedNormally())
            return "the restarted tutor ended with a failure";
        // This text is desk's offer to create a roster; seeing it means the existing one was not
        // accepted, even if the program then ended normally.
        if (run.output().find("Make a new one") != std::string::npos)
            return "the restarted tutor did not find its roster";
        return {};
    }

    fs::path home_;
    // Seeded per worker, so the same seed repeats the same sequence of draws, though not the exact
    // timing of the processes.
    std::mt19937 random_;
    // Seconds per operation, indexed by Operation; filled by prepare and read by killRound.
    double duration_[4] {};
    int added_ = 0;
    int targetIndex_ = 1;
};

// Two tutors on one learner directory at once: both add learners, then
// both record a sitting of one learner; nothing may be lost.
std::string concurrentTutors(const fs::path& home, int rounds)
{
    fs::create_directories(home);
    writeFile(home / "qdcoadir.qdd", "0,1,\"12-20-2026\",\"09:00:00\"\r\n");
    // The tutor's letter goes into the names, TutorA1 to TutorA4 and TutorB1 to TutorB4, so all
    // eight learners are distinct. Escape (27) follows the last one, and then Exit is chosen.
    auto addKeys = [](char tutor) {
        std::string text = "3\r";
        for (int i = 1; i <= 4; ++i)
            text += std::string("Tutor") + tutor + std::to_string(i) + "\rQ\rB\r";
        std::vector<RawKey> keys = keysOf(text);
        keys.push_back({ 27, 0 });
        for (RawKey key : keysOf("E\r"))
            keys.push_back(key);
        return keys;
    };
    {
        std::string blob = encodeHandOff(menuContents());
        DeskRun first(home, blob, addKeys('A'));
        DeskRun second(home, blob, addKeys('B'));
        auto deadline = Clock::now() + std::chrono::seconds(60);
        // The two are pumped in turn, 5 ms each, so neither blocks on a full terminal while the
        // other is being read.
        while ((!first.exited() || !second.exited()) && Clock::now() < deadline) {
            first.pump(Clock::now() + std::chrono::milliseconds(5));
            second.pump(Clock::now() + std::chrono::milliseconds(5));
        }
        if (!first.exitedNormally() || !second.exitedNormally())
            return "two tutors adding learners did not both end normally";
    }
    Snapshot added = snapshotOf(home);
    if (!added.rosterParses)
        return "after two tutors added learners: " + added.problem;
    // Two tutors times four learners. Fewer would mean that one tutor wrote the roster back
    // without the other's additions.
    if (added.learners.size() != 8)
        return "two tutors adding 4 learners each left " + std::to_string(added.learners.size()) + " on the roster";

    std::mt19937 random(7);
    // The first on the roster, which is why lessonOf below is given 1 as the learner's position.
    const std::string target = added.order[0];
    for (int round = 0; round < rounds; ++round) {
        Snapshot before = snapshotOf(home);
        const Learner& learner = before.learners.at(target);
        HandOffContents c = menuContents();
        c.record = lessonOf(learner, 1, 0, random);
        // Both tutors get the same blob and so the same old sitting count. If that is 5, the file
        // must end at 7, which works only if the second to save takes up the count the first one
        // wrote; 6 would mean a sitting was overwritten.
        std::string blob = encodeHandOff(c);
        DeskRun first(home, blob, {});
        DeskRun second(home, blob, {});
        auto deadline = Clock::now() + std::chrono::seconds(60);
        // The collected output keeps the prompt once it has appeared, so without this flag the
        // keys would be typed again on every pass.
        bool typed[2] {};
        while ((!first.exited() || !second.exited()) && Clock::now() < deadline) {
            int i = 0;
            for (DeskRun* run : { &first, &second }) {
                run->pump(Clock::now() + std::chrono::milliseconds(5));
                // Back at the main menu after the recording: Exit.
                if (!typed[i] && run->output().find(menuPrompt) != std::string::npos) {
                    run->type("E\r");
                    typed[i] = true;
                }
                ++i;
            }
        }
        if (!first.exitedNormally() || !second.exitedNormally()) {
            if (std::getenv("KILL_TEST_TRACE"))
                std::fprintf(stderr, "%s\n----\n%s\n", first.output().c_str(), second.output().c_str());
            return "two tutors recording sittings did not both end normally";
        }
        Snapshot after = snapshotOf(home);
        if (!after.rosterParses)
            return after.problem;
        if (sittingsOf(after.learners.at(target).file) != sittingsOf(learner.file) + 2)
            return "two sittings recorded at once did not both reach the learner's history";
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    std::string binDir;
    int rounds = 200;
    int workers = 4;
    unsigned seed = static_cast<unsigned>(std::time(nullptr));
    bool concurrent = false;
    // A separate pass, because the loop below looks at a flag only when another argument follows
    // it and would miss this one in last place.
    for (int i = 1; i < argc; ++i)
        concurrent = concurrent || std::string(argv[i]) == "--concurrent";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--concurrent") {
            // This flag has no value, so stepping back one turns the loop's step of two into one:
            // from 1 to 0 and then to 2.
            --i;
            continue;
        }
        if (flag == "--bin-dir")
            binDir = argv[i + 1];
        else if (flag == "--rounds")
            rounds = std::atoi(argv[i + 1]);
        else if (flag == "--workers")
            workers = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
    if (binDir.empty()) {
        std::fprintf(stderr, "usage: kill_test --bin-dir DIR [--rounds N] [--workers N] [--seed N]\n");
        return 2;
    }
    deskPath = binDir + "/desk";
    // An ignored signal stays ignored through fork and execve, so the workers and each desk run
    // with this setting too.
    std::signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/quilldeck-kill-XXXXXX";
    // mkdtemp replaces the X's in `pattern` itself, so the path may be read only after this call.
    if (!::mkdtemp(pattern))
        return 2;
    fs::path root = pattern;
    if (concurrent) {
        std::string problem = concurrentTutors(root / "shared", rounds);
        std::printf("%s\n", problem.empty() ? "two tutors on one directory: 8 learners added, every sitting recorded" : ("FAILED: " + problem).c_str());
        std::error_code ignored;
        if (problem.empty())
            fs::remove_all(root, ignored);
        return problem.empty() ? 0 : 1;
    }
    std::printf("kill test: %d rounds over %d workers, seed %u\n", rounds, workers, seed);
    // Puts the seed on view before the long run, even when stdout is a pipe or file and would be
    // buffered.
    std::fflush(stdout);

    auto started = Clock::now();
    std::vector<pid_t> children;
    std::vector<fs::path> reports;
    for (int w = 0; w < workers; ++w) {
        fs::path report = root / ("worker" + std::to_string(w) + ".txt");
        reports.push_back(report);
        pid_t pid = ::fork();
        if (pid == 0) {
            // Each worker is a process with its own directory and seed, so workers cannot disturb
            // one another. Its figures live in its own memory, hence the report file.
            Worker worker(root / ("home" + std::to_string(w)), seed + static_cast<unsigned>(w));
            Figures figures;
            std::string problem = worker.prepare();
            // The remainder goes to the first workers: 200 rounds over 3 workers are 67, 67 and
            // 66.
            int share = rounds / workers + (w < rounds % workers ? 1 : 0);
            for (int i = 0; problem.empty() && i < share; ++i)
                problem = worker.killRound(figures);
            std::ofstream out(report);
            // Nine numbers on the first line and the problem, possibly empty, on the second. The
            // reading code in the parent must keep the same order.
            out << figures.rounds << ' ' << figures.oldState << ' ' << figures.newState << ' '
                << figures.journalsRecorded << ' ' << figures.orphanFiles;
            for (int n : figures.perOperation)
                out << ' ' << n;
            out << '\n' << problem << '\n';
            // Needed because `_exit` runs no destructors; without it the buffered report would be
            // lost.
            out.close();
            ::_exit(problem.empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    bool failed = false;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Also catches a worker that died from a signal or an uncaught exception and so wrote no
        // problem text.
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    Figures total;
    for (const fs::path& report : reports) {
        // If a worker died before writing its report, the reads fail and its figures stay at zero;
        // the exit status has already marked the run as failed.
        std::ifstream in(report);
        Figures f;
        in >> f.rounds >> f.oldState >> f.newState >> f.journalsRecorded >> f.orphanFiles;
        for (int& n : f.perOperation)
            in >> n;
        std::string problem;
        // The first getline only takes the rest of the number line; the second gets the problem.
        std::getline(in, problem);
        std::getline(in, problem);
        if (!problem.empty())
            std::printf("FAILED: %s\n", problem.c_str());
        total.rounds += f.rounds;
        total.oldState += f.oldState;
        total.newState += f.newState;
        total.journalsRecorded += f.journalsRecorded;
        total.orphanFiles += f.orphanFiles;
        for (int i = 0; i < 4; ++i)
            total.perOperation[i] += f.perOperation[i];
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("%d rounds in %.1f s (add %d, record %d, promote %d, delete %d); "
                "old state left %d, new state %d; interrupted lessons recorded once on restart %d; orphan files %d\n",
        total.rounds, seconds, total.perOperation[0], total.perOperation[1], total.perOperation[2], total.perOperation[3],
        total.oldState, total.newState, total.journalsRecorded, total.orphanFiles);
    std::error_code ignored;
    if (!failed)
        fs::remove_all(root, ignored);
    else
        std::printf("the learner directories are kept in %s\n", root.c_str());
    // Finishing fewer rounds than asked for is a failure too, even if no worker reported a
    // problem.
    return failed || total.rounds < rounds ? 1 : 0;
}
