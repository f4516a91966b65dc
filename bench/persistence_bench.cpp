// What keeping a sitting safe costs on this machine's disk, fsync included:
// recording a sitting (the directory lock, the learner's file read and
// rewritten whole through a flushed temporary file, the journal removed),
// and the journal drill writes after every scored line.
#include "tests/support/captured_printer.h"
#include "common/learner_files/sitting_journal.h"
#include "tests/support/headless_backend.h"
#include "common/os/printer.h"
#include "desk/desk.h"
#include "drill/drill.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Two benchmarks share one fixture, a temporary learner directory holding a roster, one learner's
// file and a session record that agrees with both. The sitting benchmark puts the learner's file
// and the journal back before every timed pass, because a pass changes the one and removes the
// other. The journal benchmark writes over and over from an unchanged record and checks afterwards
// that a journal exists.
constexpr const char* learnerFile = "qd1202An.qdc";

struct LearnerDirectory {
    LearnerDirectory()
    {
        // mkdtemp replaces the X's in place, so it needs a writable string, and the finished path
        // is read back from it.
        std::string pattern = (fs::temp_directory_path() / "quilldeck-save-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        home = pattern;
        write("qdcoadir.qdd", "1,3,\"12-20-2026\",\"09:00:00\"\r\n\"Ann\",\"qd1202An.qdc\",2,\"12-20-2026\",\"10:00:00\",\"Q\",1\r\n");
        learner = desk::newHeaderRecord("Ann", 1, "12-20-2026", std::string(4, '\0'), "Q");
        learner.resize(3072, '\0');
        // Has to agree with sessionCount = 20 in the record below.
        learner[45] = 20; // twenty sittings recorded
        write(learnerFile, learner);
        files = std::make_unique<Files>(DriveConfig { home.string(), QUILLDECK_SOURCE_DIR "/data", {} }, printer);
        platform = std::make_unique<Platform>(backend, *files, printer);
        SessionRecord& r = record;
        r.messageRow = 22;
        r.screenWidth = 80;
        r.speedFactor = 1;
        r.userFile = learnerFile;
        r.userName = "Ann";
        r.currentUser = 1;
        r.sessionCount = 20;
        r.madeClock = std::string { 10, 0, 0, 0 };
        r.letterOrder[1] = "jfkdlsa";
        r.lessonAverageSpeedWords = 30;
        r.state = stages::lessonLeft;
    }
    ~LearnerDirectory()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
    void write(const std::string& name, std::string_view bytes) const
    {
        // The temporary stream truncates an existing file and closes at the end of the statement,
        // so the bytes are handed over before the caller goes on.
        std::ofstream(home / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path home;
    std::string learner;
    HeadlessBackend backend;
    CapturedPrinter printer;
    // Declared ahead of platform, which is built from *files; members are destroyed in reverse
    // order, so platform goes first.
    std::unique_ptr<Files> files;
    std::unique_ptr<Platform> platform;
    SessionRecord record {};
};

void recordSittingWithJournal(benchmark::State& state)
{
    LearnerDirectory dir;
    SittingJournal journal;
    journal.lines = 12;
    journal.endDate = "12-20-2026";
    journal.record = dir.record;
    const std::string journalBytes = encodeJournal(journal);
    for (auto _ : state) {
        // Only the recording and the journal's removal should count, so restoring the files and
        // building the desk happen with the clock stopped.
        state.PauseTiming();
        dir.write(learnerFile, dir.learner);
        dir.write(journalNameOf(learnerFile), journalBytes);
        auto d = std::make_unique<desk::Desk>(dir.record, *dir.platform);
        state.ResumeTiming();
        if (!d->recordSitting())
            state.SkipWithError("the sitting was not recorded");
        d->removeJournal();
    }
}
// Real time, because waiting for the disk uses hardly any CPU time.
BENCHMARK(recordSittingWithJournal)->Unit(benchmark::kMillisecond)->UseRealTime();

void journalAfterALine(benchmark::State& state)
{
    LearnerDirectory dir;
    auto drill = std::make_unique<drill::Drill>(dir.record, *dir.platform);
    for (auto _ : state)
        drill->writeJournal();
    if (!fs::exists(dir.home / journalNameOf(learnerFile)))
        state.SkipWithError("no journal was written");
}
BENCHMARK(journalAfterALine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
