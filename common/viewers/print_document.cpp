// Copying the printed manual to the printer, then a form feed.
#include "common/viewers/print_document.h"

#include "common/routines/delay.h"
#include "common/dialogues/disk_error.h"
#include "common/dialogues/message_line.h"
#include "common/os/printer.h"
#include "common/viewers/text_page.h"

#include <string>

namespace {

constexpr int documentFile = 4;
constexpr int printerFile = 5;
constexpr int recordLength = 128;

// Identifying numbers of the statements whose errors are reported.
constexpr int statementOpenPrinter = 8310;
constexpr int statementLength = 8320;
constexpr int statementReadRecord = 8330;
constexpr int statementSendRecord = 8340;
constexpr int statementFormFeed = 8350;
constexpr int statementClosePrinter = 8360;

struct PrintFailure {
    int errorNumber;
    int statementId;
};
using PrintStatus = std::expected<void, PrintFailure>;

PrintStatus check(FileStatus status, int statementId)
{
    if (!status)
        return std::unexpected(PrintFailure { status.error().number, statementId });
    return {};
}

// Copies the open document file to the printer byte for byte, the last
// partial record included, then a form feed and a line end. The printer
// file adds no line breaks of its own, so lines of any width pass unchanged.
PrintStatus sendDocument(ProgramContext& c)
{
    Files& files = c.p.files;
    if (auto opened = check(files.open(printerFile, "LPT1:", OpenMode::Output), statementOpenPrinter); !opened)
        return opened;
    auto length = files.length(documentFile);
    if (!length)
        return std::unexpected(PrintFailure { length.error().number, statementLength });
    std::int64_t wholeRecords = *length / recordLength;
    std::int64_t rest = *length % recordLength;
    std::int64_t records = wholeRecords + (rest > 0 ? 1 : 0);
    for (std::int64_t record = 1; record <= records; ++record) {
        auto bytes = files.getRecord(documentFile, record);
        if (!bytes)
            return std::unexpected(PrintFailure { bytes.error().number, statementReadRecord });
        if (record > wholeRecords)
            bytes->resize(static_cast<std::size_t>(rest));
        if (auto sent = check(files.writeRaw(printerFile, *bytes), statementSendRecord); !sent)
            return sent;
    }
    if (auto sent = check(files.writeRaw(printerFile, "\f\r\n"), statementFormFeed); !sent)
        return sent;
    // The spooler says at its close whether it took the job (lp without a
    // printer refuses it).
    return check(c.p.printer.close(), statementClosePrinter);
}

void finish(ProgramContext& c)
{
    c.p.files.close(documentFile);
    c.p.files.close(printerFile);
    c.r.documentFileOpen = 0;
}

} // namespace

void printDocument(ProgramContext& c)
{
    Files& files = c.p.files;
    std::string name = c.r.dataDrive.str() + "QUILLDK.PRN";

    // Opened for reading first: opening for random access would make a
    // missing file.
    files.close(documentFile);
    bool found = files.open(documentFile, name, OpenMode::Input).has_value();
    files.close(documentFile);
    if (found)
        found = files.open(documentFile, name, OpenMode::Random, recordLength).has_value();
    if (!found) {
        showMessage(c, "Can't find document file, QUILLDK.PRN.");
        pauseUnits(c, pauseAfterFailure);
        finish(c);
        return;
    }
    c.r.documentFileOpen = -1;

    if (auto printed = sendDocument(c); !printed) {
        diskErrorReport(c, printed.error().errorNumber, printed.error().statementId);
        pauseUnits(c, pauseAfterFailure);
        pauseUnits(c, pauseAfterFailure);
    }
    finish(c);
}
