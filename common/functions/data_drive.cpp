// The data-drive search.
#include "common/functions/data_drive.h"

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

} // namespace

bool findDataDrive(ProgramContext& c, std::string_view fileName)
{
    SessionRecord& r = c.r;
    std::vector<std::string> order = searchOrder(r);
    for (std::size_t attempt = 1; attempt <= order.size(); ++attempt) {
        r.driveTry = static_cast<std::int16_t>(attempt);
        const std::string& prefix = order[attempt - 1];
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
