// The data-drive search.
#include "common/functions/data_drive.h"

#include "common/dialogues/prompts.h"

#include <string>

namespace {

// Drive letters tried after the drive found last, in order.
constexpr std::string_view otherDrives = "bcad";
constexpr int driveCount = 1 + static_cast<int>(otherDrives.size());

std::string candidatePrefix(const ProgramContext& c, int attempt)
{
    if (attempt == 1)
        return c.r.dataDrive.str();
    return std::string(1, otherDrives[static_cast<std::size_t>(attempt - 2)]) + ":";
}

} // namespace

bool findDataDrive(ProgramContext& c, std::string_view fileName)
{
    SessionRecord& r = c.r;
    for (int attempt = 1; attempt <= driveCount; ++attempt) {
        r.driveTry = static_cast<std::int16_t>(attempt);
        std::string prefix = candidatePrefix(c, attempt);
        c.p.files.close(1);
        if (c.p.files.open(1, prefix + std::string(fileName), OpenMode::Input)) {
            r.dataDrive = prefix;
            return true;
        }
        showWaitKeepCursor(c);
    }
    r.abortFlag = 1;
    c.p.files.close(1);
    return false;
}
