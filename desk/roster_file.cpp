// The roster file QDCOADIR.QDD: finding and reading it, making a new one,
// and rewriting it through QDTEMPD.QDD.
#include "common/dialogues/ask_yes_no.h"
#include "common/functions/data_drive.h"
#include "common/functions/delay.h"
#include "common/dialogues/disk_error.h"
#include "common/core/key_codes.h"
#include "common/functions/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/platform/file_name.h"
#include "desk/desk.h"
#include "desk/messages.h"
#include "desk/statement_ids.h"

#include <algorithm>

namespace desk {

namespace {

constexpr int maxLearners = 10;
// Delay units the report of an unreadable drive stands before the roster's
// own message follows it.
constexpr int refusedRosterPause = 3000;

bool isBlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

} // namespace

RosterReady Desk::ensureRosterLoaded()
{
    if (rosterLoaded == 1)
        return RosterReady::yes;
    loadRoster();
    if (ending())
        return RosterReady::dispatch;
    if (r.abortFlag == 1) {
        showMessage(c, message::mustHaveRoster);
        pauseUnits(c, 200);
        return RosterReady::redraw;
    }
    return RosterReady::yes;
}

void Desk::loadRoster()
{
    Files& files = c.p.files;
    for (;;) {
        c.con().locate(r.messageRow, 1);
        int refused = 0;
        if (findDataDrive(c, rosterFileName, &refused)) {
            r.rosterDrive = r.dataDrive;
            if (readRosterFile(statement::rosterEntry))
                r.abortFlag = 0;
            return;
        }
        // A rewrite whose rename failed left the learners in the temporary
        // file only: put it back in place, or read it where it is.
        if (findDataDrive(c, temporaryRosterName)) {
            files.close(1);
            r.rosterDrive = r.dataDrive;
            std::string prefix = r.dataDrive.str();
            if (files.rename(prefix + std::string(temporaryRosterName), prefix + std::string(rosterFileName)))
                continue;
            if (files.open(1, prefix + std::string(temporaryRosterName), OpenMode::Input)) {
                if (readRosterFile(statement::recoverRoster))
                    r.abortFlag = 0;
                return;
            }
        }
        // A drive that may hold the roster but cannot be read is reported;
        // a new roster is never offered over it.
        if (refused != 0) {
            files.close(1);
            diskErrorReport(c, refused, statement::searchRoster);
            pauseUnits(c, refusedRosterPause);
            r.abortFlag = 1;
            return;
        }
        showMessage(c, message::rosterMissing);
        c.con().locate(r.messageRow + 1, 1);
        int answer = askYesNo(c);
        clearRows(c, r.messageRow);
        if (answer == 0 || r.keyCode == keyCodes::esc || (r.abortFlag == 1 && r.keyCode == keyCodes::f7)) {
            files.close(1);
            r.abortFlag = 1;
            return;
        }
        if (answer > 2)
            continue; // the drives are searched again
        if (!makeNewRoster()) {
            r.abortFlag = 1;
            return;
        }
    }
}

// Reads the roster open as file 1 into the arrays and closes it. A header
// that cannot be read as a header is reported and rebuilt from the entries;
// a damaged entry line is reported and skipped; past 10 entries the rest
// is left out and reported. Only a failing read gives up (false).
bool Desk::readRosterFile(int statementId)
{
    Files& files = c.p.files;
    auto giveUp = [&](int errorNumber, int site) {
        c.messageShown = 1;
        diskErrorReport(c, errorNumber, site);
        r.abortFlag = 1;
        files.close(1);
        return false;
    };

    auto headerLine = files.lineInput(1);
    if (!headerLine && headerLine.error() != fileError::inputPastEnd)
        return giveUp(headerLine.error(), statement::rosterHeader);
    auto header = headerLine ? parseRosterHeader(*headerLine) : std::unexpected(lineCutShort);
    bool rebuildHeader = !header;
    if (rebuildHeader) {
        c.messageShown = 1;
        diskErrorReport(c, header.error(), statement::rosterHeader);
        header = RosterHeader { 0, 1, c.p.dateText(), c.p.timeText() };
    }
    userCount = header->userCount;
    nextUserId = header->nextUserId;
    rosterDate = header->rosterDate;
    rosterTime = header->rosterTime;

    int k = 0;
    bool damageReported = false;
    bool tooMany = false;
    auto reportDamage = [&](int errorNumber) {
        if (damageReported)
            return;
        c.messageShown = 1;
        diskErrorReport(c, errorNumber, statementId);
        damageReported = true;
    };
    for (;;) {
        auto atEnd = files.atEnd(1);
        if (!atEnd) {
            reportDamage(atEnd.error());
            break;
        }
        if (*atEnd)
            break;
        auto line = files.lineInput(1);
        if (!line) {
            reportDamage(line.error());
            break;
        }
        if (isBlankLine(*line))
            continue;
        auto entry = parseRosterEntry(*line);
        // Two entries naming one file would let one learner's records
        // overwrite or delete the other's.
        bool fileShared = entry && std::any_of(roster.begin() + 1, roster.begin() + 1 + k, [&](const RosterEntry& e) {
            return equalIgnoringCase(e.rosterFile, entry->rosterFile);
        });
        if (!entry || fileShared) {
            reportDamage(entry ? lineMismatch : entry.error());
            continue;
        }
        if (k == maxLearners) {
            tooMany = true;
            break;
        }
        roster[static_cast<std::size_t>(++k)] = *entry;
    }
    if (rebuildHeader)
        for (int i = 1; i <= k; ++i)
            nextUserId = std::max(nextUserId, roster[static_cast<std::size_t>(i)].rosterId);
    userId = nextUserId;
    rosterLoaded = 1;
    userCount = static_cast<std::int16_t>(k);
    files.close(1);
    if (tooMany)
        showMessage(c, message::tooManyLearners);
    return true;
}

// Makes the empty roster on the current drive; a failure is reported and
// tried again after a key, unless the learner quits (false).
bool Desk::makeNewRoster()
{
    Files& files = c.p.files;
    for (;;) {
        FileStatus made = files.open(1, rosterFileName, OpenMode::Output);
        if (made)
            made = files.writeFields(1, headerFields({ 0, 1, c.p.dateText(), c.p.timeText() }));
        files.close(1);
        if (made) {
            // It is on the current drive, so the search must start there
            // even when the roster was last found on another drive.
            r.dataDrive = "";
            r.rosterDrive = "";
            return true;
        }
        c.messageShown = 1;
        if (isDiskFull(made.error()))
            reportNoRoom("QDCOADIR.QDD.");
        else
            diskErrorReport(c, made.error(), statement::newRoster);
        r.keyCode = 0;
        waitKey(c);
        runQuitDialogue();
        clearRows(c, r.messageRow);
        files.close(1);
        if (ending() || (r.abortFlag == 1 && r.keyCode == keyCodes::f7))
            return false;
    }
}

// Every rewrite, whether it got written or not, leaves the roster to be
// read again by its next use.
void Desk::saveRoster()
{
    Files& files = c.p.files;
    rosterLoaded = 0;
    files.close(1);
    // A roster that could not be read is never written over.
    if (r.abortFlag == 1)
        return;
    std::string prefix = r.dataDrive.str();
    std::string temporary = prefix + std::string(temporaryRosterName);
    FileStatus written = files.open(1, temporary, OpenMode::Output);
    if (written)
        written = files.writeFields(1, headerFields({ userCount, nextUserId, rosterDate, rosterTime }));
    for (int k = 1; written && k <= userCount; ++k)
        written = files.writeFields(1, entryFields(roster[static_cast<std::size_t>(k)]));
    files.close(1);
    if (!written) {
        r.abortFlag = 1;
        c.messageShown = 1;
        if (isDiskFull(written.error()))
            reportNoRoom("QDTEMPD.QDD.");
        else
            diskErrorReport(c, written.error(), statement::writeTemporary);
        // The old roster is untouched; a half-written copy must not be
        // taken for it later.
        (void)files.remove(temporary);
        return;
    }
    (void)files.remove(prefix + std::string(rosterFileName));
    if (FileStatus renamed = files.rename(temporary, prefix + std::string(rosterFileName)); !renamed) {
        r.abortFlag = 1;
        c.messageShown = 1;
        diskErrorReport(c, renamed.error(), statement::renameTemporary);
        files.close(1);
    }
}

void Desk::reportNoRoom(std::string_view fileName)
{
    std::string text(message::noRoomOnDisk);
    text += fileName;
    showMessage(c, text);
}

} // namespace desk
