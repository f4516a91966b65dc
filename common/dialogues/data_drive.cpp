// Trying the drives in turn for a data file, with "Wait..." between tries.
#include "common/dialogues/data_drive.h"

#include "common/dialogues/prompts.h"

#include <string>
#include <vector>

namespace {

// Drive letters tried after the drive found last (and the roster's drive).
constexpr std::string_view otherDrives = "bcad";

// The prefixes in the order they are tried.
std::vector<std::string> searchOrder(const SessionRecord& r)
{
    std::vector<std::string> order { r.dataDrive.str() };
    if (r.rosterDrive != r.dataDrive)
        order.push_back(r.rosterDrive.str());
    for (char letter : otherDrives)
        order.push_back(std::string(1, letter) + ":");
    return order;
}

// What a failed attempt means: the file is not on that drive (or the drive
// has no disk, or its directory is gone), or the drive could not be read.
bool notThere(int errorNumber)
{
    return errorNumber == fileError::fileNotFound || errorNumber == fileError::diskNotReady || errorNumber == fileError::pathNotFound;
}

} // namespace

bool findDataDrive(ProgramContext& c, std::string_view fileName, int* refusedWith)
{
    SessionRecord& r = c.r;
    std::vector<std::string> order = searchOrder(r);
    if (refusedWith)
        *refusedWith = 0;
    for (std::size_t attempt = 1; attempt <= order.size(); ++attempt) {
        r.driveTry = static_cast<std::int16_t>(attempt);
        const std::string& prefix = order[attempt - 1];
        c.p.files.close(1);
        FileStatus opened = c.p.files.open(1, prefix + std::string(fileName), OpenMode::Input);
        if (opened) {
            r.dataDrive = prefix;
            return true;
        }
        if (refusedWith && *refusedWith == 0 && !notThere(opened.error().number))
            *refusedWith = opened.error().number;
        showWaitKeepCursor(c, waitPlace(c.r));
    }
    r.abortFlag = 1;
    c.p.files.close(1);
    return false;
}
