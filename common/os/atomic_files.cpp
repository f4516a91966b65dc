// Whole-file writes of the Files service: a temporary file beside the
// target, flushed and renamed over it, so that a kill at any moment leaves
// either the old file or the new one; never through a symlink.
#include "common/os/drives.h"
#include "common/os/file_name.h"
#include "common/os/files.h"
#include "common/os/posix_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directoryPart(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string siblingPath(const std::string& path, std::string_view name) { return directoryPart(path) + "/" + std::string(name); }
std::string fileOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// What lies at a path, without following a symlink.
enum class Entry { none, regular, link, other };

Entry entryAt(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Entry::none;
    if (S_ISLNK(st.st_mode))
        return Entry::link;
    return S_ISREG(st.st_mode) ? Entry::regular : Entry::other;
}

// Makes a rename or removal in `dir` last through a power cut.
FileStatus syncDirectory(const std::string& dir, WriteHook* hook)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(errorFromErrno(errno, dir));
    int result = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (result == 0 && hook)
        hook->done(DiskStep::directorySynced, dir);
    // Some file systems cannot flush a directory; the rename stands anyway.
    if (result != 0 && err != EINVAL && err != EROFS)
        return std::unexpected(errorFromErrno(err, dir));
    return {};
}

} // namespace

FileStatus Files::writeTemporary(const std::string& path, std::string_view contents)
{
    // A temporary file left by a write that was cut short is ours to
    // replace; anything else found there is left alone.
    switch (entryAt(path)) {
    case Entry::none:
        break;
    case Entry::regular:
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return std::unexpected(errorFromErrno(errno, path));
        break;
    case Entry::link:
    case Entry::other:
        return std::unexpected(FileError { fileError::deviceIo, 0, path });
    }
    if (FileError refused = writeHook_ ? writeHook_->refuseCreate() : FileError {}; refused.number != 0) {
        refused.path = path;
        return std::unexpected(std::move(refused));
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
    if (fd < 0)
        return std::unexpected(openError(errno, path));
    FileStatus written;
    FileError refused;
    std::size_t taken = writeHook_ ? writeHook_->bytesTaken(contents.size(), refused) : contents.size();
    if (taken < contents.size()) {
        (void)writeAll(fd, contents.substr(0, taken));
        refused.path = path;
        written = std::unexpected(std::move(refused));
    } else {
        written = writeAll(fd, contents, path);
    }
    if (written && ::fsync(fd) != 0)
        written = std::unexpected(errorFromErrno(errno, path));
    else if (written && writeHook_)
        writeHook_->done(DiskStep::fileSynced, path);
    if (::close(fd) != 0 && written)
        written = std::unexpected(errorFromErrno(errno, path));
    if (!written)
        ::unlink(path.c_str());
    return written;
}

FileResult<std::string> Files::directoryFor(std::string_view name) const
{
    auto path = QD_TRY(resolveForWrite(name));
    return directoryPart(path);
}

namespace {

// The path a whole-file write goes to, its directory made when it is the
// learner directory.
FileResult<std::string> targetPath(const Files& files, std::string_view name)
{
    auto parsed = parseFileName(name);
    if (!parsed || parsed->printer)
        return std::unexpected(parsed ? FileError { fileError::badFileName } : parsed.error());
    if (parsed->drive < 0 && !files.drives().learnerDir.empty())
        QD_TRY(makePrivateDirectory(files.drives().learnerDir));
    return files.resolveForWrite(name);
}

} // namespace

FileResult<std::string> Files::preparedDirectoryFor(std::string_view name)
{
    auto path = QD_TRY(targetPath(*this, name));
    return directoryPart(path);
}

FileResult<Files::StagedFile> Files::stageFile(std::string_view name, std::string_view contents, std::string_view temporary)
{
    auto path = QD_TRY(targetPath(*this, name));
    return stageAt(path, contents, temporary);
}

FileResult<Files::StagedFile> Files::stageAt(const std::string& path, std::string_view contents, std::string_view temporary)
{
    Entry target = entryAt(path);
    if (target == Entry::link || target == Entry::other)
        return std::unexpected(FileError { fileError::deviceIo, 0, path });
    StagedFile staged { siblingPath(path, temporary.empty() ? fileOf(path) + ".tmp" : std::string(temporary)), path };
    QD_TRY(writeTemporary(staged.temporaryPath, contents));
    return staged;
}

FileStatus Files::commitFile(const StagedFile& staged, bool mustBeNew, bool flush)
{
    int result = 0;
    if (mustBeNew) {
        // The new name appears whole or not at all, and never replaces a
        // file made meanwhile.
        result = ::renameat2(AT_FDCWD, staged.temporaryPath.c_str(), AT_FDCWD, staged.path.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            result = ::link(staged.temporaryPath.c_str(), staged.path.c_str());
            if (result == 0)
                ::unlink(staged.temporaryPath.c_str());
        }
    } else {
        result = ::rename(staged.temporaryPath.c_str(), staged.path.c_str());
    }
    if (result != 0) {
        FileError err = errorFromErrno(errno, staged.path);
        ::unlink(staged.temporaryPath.c_str());
        return std::unexpected(std::move(err));
    }
    if (writeHook_)
        writeHook_->done(mustBeNew ? DiskStep::renamedNew : DiskStep::renamedOver, staged.path);
    return flush ? syncDirectory(directoryPart(staged.path), writeHook_) : FileStatus {};
}

void Files::discardFile(const StagedFile& staged) { ::unlink(staged.temporaryPath.c_str()); }

void Files::removeLeftTemporary(std::string_view name)
{
    auto path = resolveForWrite(name);
    if (path && entryAt(*path) == Entry::regular)
        ::unlink(path->c_str());
}

FileStatus Files::flushDirectory(std::string_view name)
{
    auto dir = QD_TRY(directoryFor(name));
    return syncDirectory(dir, writeHook_);
}

FileStatus Files::replaceFile(std::string_view name, std::string_view contents, std::string_view temporary)
{
    auto staged = QD_TRY(stageFile(name, contents, temporary));
    return commitFile(staged, false);
}

FileResult<std::string> Files::readFile(std::string_view name) const
{
    auto path = QD_TRY(resolveForRead(name));
    auto read = QD_TRY(readRegularFile(path));
    return std::move(read.bytes);
}
