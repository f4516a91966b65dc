// The numbered files: opening names on the drives, sequential input and
// output in the comma-separated form, random records, delete and rename.
#include "common/os/files.h"
#include "common/text/number_text.h"
#include "common/text/csv_reader.h"
#include "common/os/drives.h"
#include "common/os/file_name.h"
#include "common/os/posix_io.h"
#include "common/os/printer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// BASIC's number for a fault only this file meets.
constexpr int renameAcrossDisks = 74;
constexpr int maxRecordLength = 32767;

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return Identity { st.st_dev, st.st_ino };
}

std::string joinPath(const std::string& dir, std::string_view file) { return dir + "/" + std::string(file); }

// The directory of a drive letter (0..3): an empty one has no disk.
FileResult<std::string> letterDrive(const DriveConfig& drives, int drive)
{
    const std::string& dir = drives.driveDirs[static_cast<std::size_t>(drive)];
    if (dir.empty())
        return std::unexpected(fileError::diskNotReady);
    if (!directoryExists(dir))
        return std::unexpected(FileError { fileError::pathNotFound, 0, dir });
    return dir;
}

// The directory that writes, deletes and renames on a drive touch.
FileResult<std::string> writeDirectory(const DriveConfig& drives, const FileName& name)
{
    if (name.drive >= 0)
        return letterDrive(drives, name.drive);
    if (drives.learnerDir.empty())
        return std::unexpected(fileError::diskNotReady);
    return drives.learnerDir;
}

// Where a name is read from: the drive's own directory (a letter drive's,
// or the learner directory for the current drive), then, whatever the
// drive, the installed data, so a delivered file is found on every drive.
// Failing both, the own directory's error.
FileResult<std::string> readPath(const DriveConfig& drives, const FileName& name)
{
    FileError failure = fileError::fileNotFound;
    auto own = name.drive >= 0 ? letterDrive(drives, name.drive)
        : drives.learnerDir.empty() ? FileResult<std::string>(std::unexpected(fileError::fileNotFound))
                                    : FileResult<std::string>(drives.learnerDir);
    if (own) {
        auto entry = findEntry(*own, name.file);
        if (entry)
            return joinPath(*own, *entry);
        failure = entry.error();
    } else {
        failure = own.error();
    }
    if (!drives.installedDataDir.empty())
        if (auto entry = findEntry(drives.installedDataDir, name.file))
            return joinPath(drives.installedDataDir, *entry);
    return std::unexpected(failure);
}

// Where a name is written: the existing entry of the write directory, or
// the name as given.
FileResult<std::string> writePath(const DriveConfig& drives, const FileName& name)
{
    auto dir = QD_TRY(writeDirectory(drives, name));
    auto entry = findEntry(dir, name.file);
    if (!entry && entry.error().number != fileError::fileNotFound)
        return std::unexpected(entry.error());
    return joinPath(dir, entry ? *entry : name.file);
}

// The delivered copy of a name that the drive's own directory does not
// hold (a letter drive without a disk holds nothing).
std::optional<std::string> deliveredPath(const DriveConfig& drives, const FileName& name)
{
    if (drives.installedDataDir.empty() || (name.drive < 0 && drives.learnerDir.empty()))
        return std::nullopt;
    if (auto own = writeDirectory(drives, name))
        if (auto entry = findEntry(*own, name.file); entry || entry.error().number != fileError::fileNotFound)
            return std::nullopt;
    if (auto entry = findEntry(drives.installedDataDir, name.file))
        return joinPath(drives.installedDataDir, *entry);
    return std::nullopt;
}

// Where the first write to a delivered file puts the copy it then goes on
// with: the drive's own directory; nowhere on a drive without a disk.
std::string copyPath(const DriveConfig& drives, const FileName& name)
{
    auto own = writeDirectory(drives, name);
    return own ? joinPath(*own, name.file) : std::string();
}

// Makes the learner directory before the first write into it.
FileStatus prepareWrite(const DriveConfig& drives, const FileName& name)
{
    return name.drive >= 0 ? FileStatus {} : makePrivateDirectory(drives.learnerDir);
}

FileResult<int> openDescriptor(const std::string& path, int flags)
{
    // Non-blocking, so that a FIFO of the same name cannot hang the open;
    // it is refused as not a regular file afterwards.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, privateFileMode);
    if (fd < 0)
        return std::unexpected((flags & O_CREAT) ? openError(errno, path) : errorFromErrno(errno, path));
    return fd;
}

// A new file at `target` holding `contents`, open with `flags`.
FileResult<int> createWithContents(const std::string& target, std::string_view contents, int flags)
{
    auto fd = openDescriptor(target, flags | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (!fd)
        return fd;
    if (auto written = writeAll(*fd, contents, target); !written) {
        ::close(*fd);
        ::unlink(target.c_str());
        return std::unexpected(written.error());
    }
    return fd;
}

std::string fieldText(const FieldValue& item)
{
    if (const auto* text = std::get_if<std::string>(&item))
        return "\"" + *text + "\"";
    if (const auto* integer = std::get_if<std::int16_t>(&item))
        return std::to_string(*integer);
    return writeNumberText(std::get<float>(item));
}

} // namespace

struct Files::OpenFile {
    OpenMode mode = OpenMode::Input;
    bool printer = false;
    int fd = -1;
    std::string path;          // where the file was opened, named in its errors
    Identity identity;
    CsvReader reader;          // Input: the text, read whole at open
    std::int64_t inputSize = 0;
    int recordLength = 128;
    bool pastEnd = false;      // Random: the last record read lay beyond the end

    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }

    bool writesSequentially() const { return mode == OpenMode::Output || mode == OpenMode::Append; }

    void takeIdentity()
    {
        struct stat st {};
        if (::fstat(fd, &st) == 0)
            identity = { st.st_dev, st.st_ino };
    }
};

Files::Files(DriveConfig d, Printer& p)
    : drives_(std::move(d))
    , printer_(p)
{
}

Files::~Files() { closeAll(); }

bool Files::isOpen(int number) const { return number >= 1 && number <= maxOpen && open_[static_cast<std::size_t>(number)]; }

void Files::close(int number)
{
    if (!isOpen(number))
        return;
    auto& file = open_[static_cast<std::size_t>(number)];
    if (file->printer)
        (void)printer_.close();
    file.reset();
}

void Files::closeAll()
{
    for (int number = 1; number <= maxOpen; ++number)
        close(number);
}

namespace {

// BASIC lets a file be open for input or random access under several
// numbers, but for output under one only.
template <class Slots>
bool inUse(const Slots& slots, const std::string& path, bool writing)
{
    auto identity = identityOf(path);
    if (!identity)
        return false;
    for (const auto& file : slots)
        if (file && !file->printer && file->identity == *identity && (writing || file->writesSequentially()))
            return true;
    return false;
}

} // namespace

FileStatus Files::open(int number, std::string_view name, OpenMode mode, int recordLength)
{
    if (number < 1 || number > maxOpen)
        return std::unexpected(fileError::badFileNumber);
    if (isOpen(number))
        return std::unexpected(fileError::fileAlreadyOpen);
    if (mode == OpenMode::Random && (recordLength < 1 || recordLength > maxRecordLength))
        return std::unexpected(fileError::illegalFunctionCall);
    auto parsed = QD_TRY(parseFileName(name));

    auto file = std::make_unique<OpenFile>();
    file->mode = mode;
    file->recordLength = recordLength;

    if (parsed.printer) {
        if (mode != OpenMode::Output && mode != OpenMode::Append)
            return std::unexpected(fileError::badFileMode);
        if (auto opened = printer_.open(); !opened)
            return opened;
        file->printer = true;
        open_[static_cast<std::size_t>(number)] = std::move(file);
        return {};
    }

    const bool sequentialWrite = mode == OpenMode::Output || mode == OpenMode::Append;
    std::optional<std::string> delivered = mode == OpenMode::Append || mode == OpenMode::Random ? deliveredPath(drives_, parsed) : std::nullopt;
    const std::string path = QD_TRY(mode == OpenMode::Input ? readPath(drives_, parsed)
            : delivered                                      ? FileResult<std::string>(*delivered)
                                                             : writePath(drives_, parsed));
    if (inUse(open_, path, sequentialWrite))
        return std::unexpected(fileError::fileAlreadyOpen);
    if (mode != OpenMode::Input && !(mode == OpenMode::Random && delivered))
        if (auto ready = prepareWrite(drives_, parsed); !ready)
            return ready;

    FileResult<int> fd;
    switch (mode) {
    case OpenMode::Input:
        fd = openDescriptor(path, O_RDONLY);
        break;
    case OpenMode::Output:
        fd = openDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
        break;
    case OpenMode::Append:
        if (delivered) {
            // Appending to a delivered file appends to a learner copy of it.
            auto source = QD_TRY(openDescriptor(*delivered, O_RDONLY));
            auto contents = readWhole(source, *delivered);
            ::close(source);
            fd = createWithContents(copyPath(drives_, parsed), QD_TRY(std::move(contents)), O_WRONLY | O_APPEND);
        } else {
            fd = openDescriptor(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW);
        }
        break;
    case OpenMode::Random:
        if (delivered) {
            // Read in place.
            fd = openDescriptor(*delivered, O_RDONLY);
        } else {
            fd = openDescriptor(path, O_RDWR | O_CREAT | O_NOFOLLOW);
            // A file there that may not be written (a read-only file,
            // directory or disk) is read.
            if (!fd && fd.error().number == fileError::permissionDenied && identityOf(path))
                fd = openDescriptor(path, O_RDONLY | O_NOFOLLOW);
        }
        break;
    }
    file->fd = QD_TRY(std::move(fd));
    file->path = mode == OpenMode::Append && delivered ? copyPath(drives_, parsed) : path;

    struct stat st {};
    if (::fstat(file->fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::unexpected(FileError { fileError::badFileName, 0, file->path });
    file->identity = { st.st_dev, st.st_ino };
    if (mode == OpenMode::Input) {
        auto contents = QD_TRY(readWhole(file->fd, file->path));
        file->inputSize = static_cast<std::int64_t>(contents.size());
        file->reader = CsvReader(std::move(contents));
        ::close(std::exchange(file->fd, -1));
    }
    open_[static_cast<std::size_t>(number)] = std::move(file);
    return {};
}

namespace {

// The open file behind a number, when it is open in one of `modes`.
template <class Slots>
auto fileFor(Slots& slots, int number, std::initializer_list<OpenMode> modes) -> FileResult<decltype(slots[0].get())>
{
    if (number < 1 || number > Files::maxOpen || !slots[static_cast<std::size_t>(number)])
        return std::unexpected(fileError::badFileNumber);
    auto* file = slots[static_cast<std::size_t>(number)].get();
    for (OpenMode mode : modes)
        if (file->mode == mode)
            return file;
    return std::unexpected(fileError::badFileMode);
}

// An item that cannot be read (past the end) names the file it was read from.
template <class T>
FileResult<T> naming(FileResult<T> item, const std::string& path)
{
    if (!item && item.error().path.empty())
        item.error().path = path;
    return item;
}

constexpr std::initializer_list<OpenMode> inputModes { OpenMode::Input };
constexpr std::initializer_list<OpenMode> outputModes { OpenMode::Output, OpenMode::Append };

} // namespace

FileResult<std::string> Files::inputText(int number)
{
    auto file = QD_TRY(fileFor(open_, number, inputModes));
    return naming(file->reader.text(), file->path);
}

FileResult<double> Files::inputNumber(int number)
{
    auto file = QD_TRY(fileFor(open_, number, inputModes));
    return naming(file->reader.number(), file->path);
}

FileResult<std::string> Files::lineInput(int number)
{
    auto file = QD_TRY(fileFor(open_, number, inputModes));
    return naming(file->reader.line(), file->path);
}

FileResult<bool> Files::atEnd(int number)
{
    auto file = QD_TRY(fileFor(open_, number, { OpenMode::Input, OpenMode::Random }));
    return file->mode == OpenMode::Input ? file->reader.atEnd() : file->pastEnd;
}

FileResult<std::int64_t> Files::length(int number)
{
    auto file = QD_TRY(fileFor(open_, number, { OpenMode::Input, OpenMode::Output, OpenMode::Append, OpenMode::Random }));
    if (file->printer)
        return std::unexpected(fileError::badFileMode);
    if (file->mode == OpenMode::Input)
        return file->inputSize;
    struct stat st {};
    if (::fstat(file->fd, &st) != 0)
        return std::unexpected(errorFromErrno(errno, file->path));
    return static_cast<std::int64_t>(st.st_size);
}

FileStatus Files::writeRaw(int number, std::string_view bytes)
{
    auto file = QD_TRY(fileFor(open_, number, outputModes));
    return file->printer ? printer_.write(bytes) : writeAll(file->fd, bytes, file->path);
}

std::string fieldsLine(const std::vector<FieldValue>& items)
{
    std::string line;
    for (const auto& item : items) {
        if (!line.empty())
            line += ',';
        line += fieldText(item);
    }
    line += "\r\n";
    return line;
}

FileStatus Files::writeFields(int number, const std::vector<FieldValue>& items) { return writeRaw(number, fieldsLine(items)); }

FileResult<std::string> Files::getRecord(int number, std::int64_t record)
{
    auto file = QD_TRY(fileFor(open_, number, { OpenMode::Random }));
    if (record < 1)
        return std::unexpected(fileError::badRecordNumber);
    const auto length = static_cast<std::size_t>(file->recordLength);
    auto bytes = QD_TRY(readAt(file->fd, length, (record - 1) * file->recordLength, file->path));
    file->pastEnd = bytes.size() < length;
    bytes.resize(length, '\0');
    return bytes;
}

namespace {

// The entry a delete or rename acts on: in the write directory only. A
// delivered file is there to read but cannot be changed.
FileResult<std::string> existingForChange(const DriveConfig& drives, const FileName& name)
{
    auto dir = QD_TRY(writeDirectory(drives, name));
    auto entry = findEntry(dir, name.file);
    if (entry)
        return joinPath(dir, *entry);
    if (auto delivered = entry.error().number == fileError::fileNotFound ? deliveredPath(drives, name) : std::nullopt)
        return std::unexpected(FileError { fileError::permissionDenied, 0, *delivered });
    return std::unexpected(entry.error());
}

FileResult<FileName> plainFile(std::string_view name)
{
    auto parsed = parseFileName(name);
    if (parsed && parsed->printer)
        return std::unexpected(fileError::badFileName);
    return parsed;
}

} // namespace

FileStatus Files::remove(std::string_view name)
{
    auto parsed = QD_TRY(plainFile(name));
    auto path = QD_TRY(existingForChange(drives_, parsed));
    if (inUse(open_, path, true))
        return std::unexpected(fileError::fileAlreadyOpen);
    if (::unlink(path.c_str()) != 0)
        return std::unexpected(errorFromErrno(errno, path));
    return {};
}

FileStatus Files::rename(std::string_view from, std::string_view to)
{
    auto source = QD_TRY(plainFile(from));
    auto target = QD_TRY(plainFile(to));
    if (source.drive != target.drive)
        return std::unexpected(renameAcrossDisks);
    auto sourcePath = QD_TRY(existingForChange(drives_, source));
    if (inUse(open_, sourcePath, true))
        return std::unexpected(fileError::fileAlreadyOpen);
    auto dir = QD_TRY(writeDirectory(drives_, target));
    // Renaming a file to its own name in another case is allowed; onto any
    // other file it is not.
    std::string targetPath = joinPath(dir, target.file);
    auto existing = findEntry(dir, target.file);
    if (!existing && existing.error().number != fileError::fileNotFound)
        return std::unexpected(existing.error());
    if (existing && (joinPath(dir, *existing) != sourcePath || targetPath == sourcePath))
        return std::unexpected(fileError::fileAlreadyExists);
    int result = ::renameat2(AT_FDCWD, sourcePath.c_str(), AT_FDCWD, targetPath.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS))
        result = ::rename(sourcePath.c_str(), targetPath.c_str()); // a file system without no-replace renames
    if (result != 0)
        return std::unexpected(errorFromErrno(errno, sourcePath));
    return {};
}

bool Files::exists(std::string_view name) const { return resolveForRead(name).has_value(); }

FileResult<std::string> Files::resolveForRead(std::string_view name) const
{
    auto parsed = QD_TRY(plainFile(name));
    return readPath(drives_, parsed);
}

FileResult<std::string> Files::resolveForWrite(std::string_view name) const
{
    auto parsed = QD_TRY(plainFile(name));
    return writePath(drives_, parsed);
}
