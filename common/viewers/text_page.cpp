// Text pages of the help and instruction files.
#include "common/viewers/text_page.h"

#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

#include <cmath>
#include <memory>

namespace {

constexpr int pageRows = 25;
constexpr std::size_t lineWidth = 79;
constexpr char carriageReturn = '\r';

// 1-based position of `what` in `text` from 1-based `from`; 0 when absent.
std::size_t findFrom(std::string_view text, std::string_view what, std::size_t from)
{
    std::size_t at = text.find(what, from - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

} // namespace

RecordReader fileRecords(Files& files, int number)
{
    auto length = std::make_shared<std::int64_t>(-1);
    return [&files, number, length](std::int64_t record) -> FileResult<std::string> {
        if (*length < 0) {
            auto measured = QD_TRY(files.length(number));
            *length = measured;
        }
        std::int64_t start = (record - 1) * pageRecordLength;
        if (start >= *length)
            return std::string();
        auto bytes = files.getRecord(number, record);
        if (!bytes)
            return bytes;
        bytes->resize(static_cast<std::size_t>(std::min<std::int64_t>(pageRecordLength, *length - start)));
        return bytes;
    };
}

FileResult<std::string> showTextPage(ProgramContext& c, const RecordReader& records, double position)
{
    // Positions are whole numbers; a real one is rounded as it is turned
    // into a record number.
    std::int64_t byte = static_cast<std::int64_t>(roundHalfAway(position));
    if (byte < 1)
        return std::unexpected(fileError::illegalFunctionCall);
    std::int64_t record = (byte - 1) / pageRecordLength + 1;
    std::size_t offset = static_cast<std::size_t>((byte - 1) % pageRecordLength);

    auto first = QD_TRY(records(record));
    std::string buffer = offset < first.size() ? first.substr(offset) : std::string();
    bool atEnd = first.empty();

    Console& con = c.con();
    con.locate(1, 1);
    std::string line;
    for (int row = 1; row <= pageRows; ++row) {
        // A line is complete once its carriage return and the character
        // after it (the line feed) are in the buffer.
        std::size_t cr = buffer.find(carriageReturn);
        while (!atEnd && (cr == std::string::npos || cr + 1 == buffer.size())) {
            auto next = QD_TRY(records(++record));
            atEnd = next.empty();
            buffer += next;
            cr = buffer.find(carriageReturn);
        }
        // At the end of the file the rest of the buffer is the last line.
        std::size_t lineEnd = cr == std::string::npos ? buffer.size() : cr;
        line = buffer.substr(0, std::min(lineEnd, lineWidth));
        con.locate(row, 1);
        con.print(line);
        buffer.erase(0, std::min(buffer.size(), lineEnd + 2));
    }
    return line;
}

FileResult<std::string> showTextPage(ProgramContext& c, int fileNumber, double position)
{
    return showTextPage(c, fileRecords(c.p.files, fileNumber), position);
}

void markKeyNames(ProgramContext& c, std::string_view lastLine)
{
    Console& con = c.con();
    const std::size_t length = lastLine.size();
    // Prints the word at i in reverse colour; returns the blank after it
    // (one past the line's end when the word ends the line).
    auto markWordAt = [&](std::size_t i) {
        std::size_t j = findFrom(lastLine, " ", i);
        std::size_t end = j == 0 ? length + 1 : j;
        setReverseColour(c);
        con.locate(pageRows, static_cast<int>(i));
        con.print(lastLine.substr(i - 1, end - i));
        return end;
    };

    std::size_t i = findFrom(lastLine, "F", 1);
    if (i != 0) {
        std::size_t j = markWordAt(i);
        while (j <= length) {
            i = findFrom(lastLine, "  ", j);
            if (i == 0)
                break;
            while (i < length && lastLine[i - 1] == ' ')
                ++i;
            if (i == length)
                break;
            j = markWordAt(i);
        }
    }
    setNormalColour(c);
}

FileResult<std::int16_t> inputIndexInteger(Files& files, int number, int low, int high)
{
    auto value = QD_TRY(files.inputNumber(number));
    if (!(value >= low - 0.5 && value < high + 0.5))
        return std::unexpected(fileError::illegalFunctionCall);
    return roundToInt16(value);
}

FileStatus openIndexedFile(Files& files, int number, const std::string& name, std::int16_t& openFlag,
                           const std::function<FileStatus()>& readIndex, const std::function<FileStatus()>& checkOpened)
{
    if (openFlag != 0 && files.isOpen(number))
        return {};
    openFlag = 0;
    files.close(number);
    if (auto opened = files.open(number, name, OpenMode::Input); !opened)
        return opened;
    if (auto read = readIndex(); !read)
        return read;
    files.close(number);
    if (auto opened = files.open(number, name, OpenMode::Random, pageRecordLength); !opened)
        return opened;
    if (checkOpened) {
        if (auto fits = checkOpened(); !fits) {
            files.close(number);
            return fits;
        }
    }
    openFlag = -1;
    return {};
}

FileStatus checkPagePositions(Files& files, int number, const std::vector<double>& positions)
{
    const RecordReader records = fileRecords(files, number);
    auto length = QD_TRY(files.length(number));
    // The byte at 1-based position `at`, or -1 past the end. The scans go
    // forward byte by byte, so the record last read is kept for the next.
    std::int64_t heldNumber = 0;
    std::string held;
    auto byteAt = [&](std::int64_t at) -> FileResult<int> {
        std::int64_t number = (at - 1) / pageRecordLength + 1;
        if (number != heldNumber) {
            auto record = QD_TRY(records(number));
            held = std::move(record);
            heldNumber = number;
        }
        std::size_t offset = static_cast<std::size_t>((at - 1) % pageRecordLength);
        return offset < held.size() ? static_cast<unsigned char>(held[offset]) : -1;
    };
    const auto misfit = std::unexpected(fileError::illegalFunctionCall);
    std::int64_t previous = 0;
    for (double position : positions) {
        std::int64_t at = static_cast<std::int64_t>(roundHalfAway(position));
        if (at <= previous || at > length)
            return misfit;
        if (at > 1) {
            auto before = QD_TRY(byteAt(at - 1));
            if (before != '\n')
                return misfit;
        }
        previous = at;
    }
    if (positions.empty())
        return {};
    int lineEnds = 0;
    for (std::int64_t at = previous; at <= length && lineEnds < pageRows - 1; ++at) {
        auto byte = QD_TRY(byteAt(at));
        lineEnds += byte == carriageReturn ? 1 : 0;
    }
    return lineEnds == pageRows - 1 ? FileStatus {} : misfit;
}

void redrawPreviousScreen(ProgramContext& c)
{
    setNormalColour(c);
    c.con().cls();
    if (c.r.screenId != instructionScreenId && c.redrawScreen)
        c.redrawScreen();
}
