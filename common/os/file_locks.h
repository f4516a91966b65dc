// Advisory locks in a learner directory, so that tutors sharing it do not
// overwrite one another: the directory lock that every read-modify-write
// of the roster or of a learner's file holds, and the lesson lock that a
// learner's lesson holds from the choice until the sitting is recorded.
// A lock of a killed process is released by the kernel.
#pragma once

#include "common/text/file_error.h"

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

// The lock files of ours in the learner directory.
constexpr std::string_view directoryLockName = "quilldeck.lock";
constexpr std::string_view lessonLockName = "quilldeck.lessons";
// How long a tutor waits for the directory lock.
constexpr std::chrono::milliseconds lockPatience { 3000 };

// Why a lock was not taken: another tutor kept it for longer than we wait,
// or its lock file could not be opened or locked (`error` says why).
enum class LockRefusal { heldElsewhere, fileError };
struct LockFailure {
    LockRefusal reason = LockRefusal::fileError;
    FileError error;

    LockFailure(FileError fault)
        : error(std::move(fault))
    {
    }
    static LockFailure heldElsewhere()
    {
        LockFailure failure { FileError {} };
        failure.reason = LockRefusal::heldElsewhere;
        return failure;
    }
};

class DirectoryLock;
using LockResult = std::expected<DirectoryLock, LockFailure>;

// flock on the directory's lock file, held while the object lives.
class DirectoryLock {
public:
    DirectoryLock() = default;
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

    // Waits up to `patience` for the lock.
    static LockResult take(const std::string& dir, std::chrono::milliseconds patience = lockPatience);
    void release();

private:
    int fd_ = -1;
};

// The lesson lock: one byte of the lessons file per learner file, locked
// through a descriptor that stays open across the hand-offs of a lesson
// (named in QUILLDECK_LESSON_LOCK_FD), so the lock lasts for the lesson.
namespace lessonLock {
constexpr const char* variable = "QUILLDECK_LESSON_LOCK_FD";

// Takes the lock of `learnerFile` in `dir` for this process, giving up any
// lesson lock held before: true when taken, false when another tutor holds
// it.
FileResult<bool> take(const std::string& dir, std::string_view learnerFile);
// True when no other tutor holds the lock of `learnerFile` (this process's
// own lock counts as free).
FileResult<bool> isFree(const std::string& dir, std::string_view learnerFile);
bool held();
void release();
// Takes over the lock a previous program of this run held.
void adoptFromEnvironment();
} // namespace lessonLock
