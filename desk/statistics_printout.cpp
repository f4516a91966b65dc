// F3 on the statistics screens: rows 1 to 24 of the screen copied to the
// printer "LPT1:", one line per row without its trailing blanks. A printer
// that cannot be opened or written is reported on the message row once the
// request is gone, and the screen stays as it was.
#include "common/record/key_codes.h"
#include "common/routines/key_readers.h"
#include "common/dialogues/message_line.h"
#include "common/os/printer.h"
#include "desk/desk.h"

#include <expected>
#include <string>

namespace desk {

namespace {

constexpr int printerFile = 5;
constexpr int printedRows = 24;
constexpr int screenWidth = 80;

// What the learner is told when the printout failed: through the spooler
// nothing was printed, and the setting names a printer of one's own;
// otherwise whether the device took any of it.
std::string printerFailure(bool spooled, bool tookSome, int errorNumber)
{
    std::string number = std::to_string(errorNumber);
    if (spooled)
        return "The printer is not ready (error " + number + ").  Set QUILLDECK_PRINTER to a file.";
    return tookSome ? "The printer stopped (error " + number + ").  The printout is not complete."
                  : "The printer is not ready (error " + number + ").  Nothing was printed.";
}

} // namespace

void Desk::printScreen()
{
    showMessage(c, "Turn your printer on, position the paper and press any key.");
    clearKeyFlags();
    waitKey(c);
    std::string failure;
    if (r.keyCode != keyCodes::esc) {
        std::string& buffer = c.messageText;
        buffer.assign(screenWidth, ' ');
        clearMessage(c);
        Files& files = c.p.files;
        files.close(printerFile);
        FileStatus status = files.open(printerFile, "LPT1:", OpenMode::Output);
        bool opened = status.has_value();
        int rowsTaken = 0;
        for (int row = 1; row <= printedRows && status; ++row) {
            int last = 0;
            for (int column = 1; column <= screenWidth; ++column) {
                int code = c.con().charAt(row, column);
                buffer[static_cast<std::size_t>(column - 1)] = static_cast<char>(code);
                if (code != ' ')
                    last = column;
            }
            status = files.writeRaw(printerFile, buffer.substr(0, static_cast<std::size_t>(last)) + "\r\n");
            if (status)
                ++rowsTaken;
        }
        if (opened) {
            // The printer says at its close whether it took the text (the
            // spooler reports there); the file number is then let go.
            FileStatus closed = c.p.printer.close();
            if (status && !closed)
                status = closed;
            files.close(printerFile);
        }
        if (!status)
            failure = printerFailure(c.p.printer.spooled(), rowsTaken > 0, status.error().number);
    }
    clearKeyFlags();
    clearMessage(c);
    if (!failure.empty())
        showMessage(c, failure);
}

} // namespace desk
