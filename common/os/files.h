// Files as the programs use them: numbered files (1..5) opened for
// sequential input, output or append in the comma-separated form, or for
// random access with fixed-length records; the drives; the printer device.
// Every failure is a FileError: the classic BASIC error number, the errno
// behind it and the path it concerns (see file_error.h).
#pragma once

#include "common/text/file_error.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Printer;

// Where the drives live. Drive "" is the learner data directory; a file read
// there that is missing is looked for in the installed data directory. Writes,
// deletes and renames touch only the learner directory. Drives A: to D: are
// directories; an empty one is a drive with no disk (error 71).
struct DriveConfig {
    std::string learnerDir;
    std::string installedDataDir;
    std::array<std::string, 4> driveDirs; // A:, B:, C:, D:
};

enum class OpenMode { Input, Output, Append, Random };

// One item of a comma-separated output line.
using FieldValue = std::variant<std::string, std::int16_t, float>;

// The steps that make a whole-file write last through a power cut, each
// told to the hook once it has been done.
enum class DiskStep {
    fileSynced,      // a temporary file's contents flushed (its path)
    directorySynced, // a directory flushed after a rename or removal (its path)
    renamedNew,      // renamed to a name nothing held, never replacing one (the new path)
    renamedOver,     // renamed over the old file (its path)
};

// What a whole-file write asks before it writes: a hook can refuse the
// temporary file or take only part of the contents, as a full or
// read-only disk would; and it hears of every step done.
class WriteHook {
public:
    virtual ~WriteHook() = default;
    // No error (number 0), or the error of a temporary file that cannot be
    // made; the write names the file in it.
    virtual FileError refuseCreate() = 0;
    // How many of `size` bytes the disk takes; fewer sets `error`.
    virtual std::size_t bytesTaken(std::size_t size, FileError& error) = 0;
    virtual void done(DiskStep, const std::string& /*path*/) {}
};

class Files {
public:
    static constexpr int maxOpen = 5;

    Files(DriveConfig drives, Printer& printer);
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Opens file `number` (1..5). A name is an optional drive prefix
    // ("B:") and a file name, matched without regard to case. "LPT1:" opens
    // the printer for output. Output truncates or creates; Random creates
    // when missing.
    FileStatus open(int number, std::string_view name, OpenMode mode, int recordLength = 128);
    // Closing a file that is not open does nothing.
    void close(int number);
    void closeAll();
    bool isOpen(int number) const;

    // Sequential input: the next item. Items are separated by commas or line
    // ends (CR LF, CR or LF); leading blanks are skipped; a text item may be
    // in double quotes, which are not part of it. Past the end: error 62.
    FileResult<std::string> inputText(int number);
    // A numeric item, read as BASIC's VAL would read it (an empty item is 0).
    FileResult<double> inputNumber(int number);
    // The rest of the current line, without its line end.
    FileResult<std::string> lineInput(int number);
    // True when no item is left (only blanks and line ends remain, or a
    // Ctrl+Z).
    FileResult<bool> atEnd(int number);
    // Length of the file in bytes.
    FileResult<std::int64_t> length(int number);

    // Sequential output in the WRITE form: strings in double quotes, numbers
    // without blanks, items separated by commas, the line ended by CR LF.
    FileStatus writeFields(int number, const std::vector<FieldValue>& items);
    // Raw bytes to an output file or the printer.
    FileStatus writeRaw(int number, std::string_view bytes);

    // Random access, for reading: record numbers from 1. Reading past the
    // end gives a record of zero bytes.
    FileResult<std::string> getRecord(int number, std::int64_t record);

    FileStatus remove(std::string_view name);
    FileStatus rename(std::string_view from, std::string_view to);
    // True when the name resolves to an existing file (reading rules).
    bool exists(std::string_view name) const;

    // The full path a name would be read from, or the error number.
    FileResult<std::string> resolveForRead(std::string_view name) const;
    FileResult<std::string> resolveForWrite(std::string_view name) const;

    const DriveConfig& drives() const { return drives_; }

    // Whole-file writes that a kill cannot leave half done (atomic_files.cpp).
    // The new contents go into a temporary file beside the target, made new
    // without following a symlink, flushed to disk and renamed over the
    // target; then the directory is flushed. A symlink at either name is a
    // device error (57) and is left alone. The temporary file is `temporary`
    // on the same drive, or the name with ".tmp" added.
    FileStatus replaceFile(std::string_view name, std::string_view contents, std::string_view temporary = {});
    // The two halves of those writes, for a change of two files that should
    // appear as nearly at once as can be: the new contents written and
    // flushed beside the target, then renamed over it (or, `mustBeNew`,
    // to a name nothing holds).
    struct StagedFile {
        std::string temporaryPath;
        std::string path;
    };
    FileResult<StagedFile> stageFile(std::string_view name, std::string_view contents, std::string_view temporary = {});
    // `flush` false leaves the directory's flush to a commit that follows
    // in the same directory.
    FileStatus commitFile(const StagedFile& staged, bool mustBeNew, bool flush = true);
    void discardFile(const StagedFile& staged);
    // Removes a temporary file a write cut short left at `name` (a regular
    // file only: a link or anything else there is left alone).
    void removeLeftTemporary(std::string_view name);
    // Flushes the directory that a name's writes go to.
    FileStatus flushDirectory(std::string_view name);
    // The whole of a file, found by the reading rules.
    FileResult<std::string> readFile(std::string_view name) const;
    // The directory that writes of a name go to.
    FileResult<std::string> directoryFor(std::string_view name) const;
    // The same, made first (with its parents, mode 0700) when it is the
    // learner directory: a lock file may be the first thing opened there.
    FileResult<std::string> preparedDirectoryFor(std::string_view name);

    // Watches the whole-file writes (tests make a disk full or read-only
    // with it); null, the default, watches nothing.
    void setWriteHook(WriteHook* hook) { writeHook_ = hook; }

private:
    // The staging of a whole-file write to `path`, already resolved.
    FileResult<StagedFile> stageAt(const std::string& path, std::string_view contents, std::string_view temporary);
    FileStatus writeTemporary(const std::string& path, std::string_view contents);
    WriteHook* writeHook_ = nullptr;
    struct OpenFile;
    DriveConfig drives_;
    Printer& printer_;
    std::array<std::unique_ptr<OpenFile>, maxOpen + 1> open_;
};

// The drives of a user's installation, from the environment:
// QUILLDECK_HOME, else $XDG_DATA_HOME/quilldeck, else ~/.local/share/quilldeck
// (made with mode 0700 on first use); QUILLDECK_DRIVE_A..D.
DriveConfig drivesFromEnvironment();

// One line of the WRITE form, with its CR LF.
std::string fieldsLine(const std::vector<FieldValue>& items);

