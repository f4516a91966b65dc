// Writes the binary seeds of the fuzz corpus (hand-off blob, journal,
// personal record files, pending keys) into the directory given.
#include "common/handoff/handoff_blob.h"
#include "common/learner_files/sitting_journal.h"
#include "common/record/starting_values.h"
#include "common/handoff/carried_keys.h"
#include "common/learner_files/personal_record_format.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// An existing file of the same name is overwritten, so the seeds can be written again into the
// same directory.
void put(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path corpus = argv[1];

    auto contents = std::make_unique<HandOffContents>();
    contents->record.state = stages::lesson;
    contents->record.chainVector = 3;
    contents->record.speedFactor = 1;
    contents->record.userFile = "qd1202An.qdc";
    put(corpus / "handoff_blob" / "lesson", encodeHandOff(*contents));

    auto journal = std::make_unique<SittingJournal>();
    journal->lines = 3;
    journal->endClock = { 10, 15, 0, 0 };
    journal->endDate = "12-20-2026";
    // The copy is taken after the hand-off record is filled, so the journal carries its user file,
    // chain vector and speed factor; only then is the state replaced.
    journal->record = contents->record;
    journal->record.state = stages::lessonLeft;
    journal->record.keyCode = 9;
    journal->record.abortFlag = 1;
    journal->record.lessonAverageSpeedWords = 30;
    journal->record.lessonAverageAccuracyWords = 95;
    journal->record.letterOrder[1] = "jfkd";
    put(corpus / "journal" / "three_lines", encodeJournal(*journal));

    std::string fresh = desk::newHeaderRecord("Ann", 2, "12-20-2026", std::string(4, '\0'), "Q");
    fresh.resize(3072, '\0');
    put(corpus / "personal_file" / "new", fresh);
    std::string sat = fresh;
    desk::updateHeaderRecord(sat, journal->record, "12-20-2026", journal->endClock, 12.5f);
    auto records = desk::encodeStatistics(journal->record);
    std::string head = sat.substr(0, 128);
    sat = head;
    // The 128-byte header stands as record 1, so record n starts at (n - 1) * 128: record 2 at
    // 128, record 3 at 256. Padding or cutting each to 128 bytes holds that spacing.
    for (int n = 2; n <= desk::statisticsRecords; ++n) {
        std::string record = records[static_cast<std::size_t>(n)];
        record.resize(128, '\0');
        sat += record;
    }
    // The zero fill must come before the slot goes in, because replace throws when its position
    // lies past the end of the string.
    sat.resize(3072, '\0');
    std::string slot = desk::sittingSlot(12190, 12, journal->record);
    sat.replace(2560, slot.size(), slot);
    // Byte 45 is the low byte of the session count, which the journal target fills the same way;
    // here it counts the one slot.
    sat[45] = 1;
    put(corpus / "personal_file" / "one_sitting", sat);

    put(corpus / "pending_keys" / "keys", carriedKeys::encode({ { 'a', 0 }, { 0, 59 }, { '\r', 0 } }));
    return 0;
}
