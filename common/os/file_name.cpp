// Parsing and checking file names, and case-insensitive lookup of
// directory entries.
#include "common/os/file_name.h"
#include "common/os/posix_io.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::size_t maxNameLength = 255;
// Characters no plain name may hold: they separate paths or drives, or are
// wildcards and shell punctuation a DOS name never had.
constexpr std::string_view forbidden = "/\\:*?\"<>|";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isPlainName(std::string_view file)
{
    if (file.empty() || file.size() > maxNameLength || file.front() == '.')
        return false;
    return std::all_of(file.begin(), file.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 32 && u < 127 && forbidden.find(c) == std::string_view::npos;
    });
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

FileResult<FileName> parseFileName(std::string_view name)
{
    FileName parsed;
    if (equalIgnoringCase(name, "LPT1:")) {
        parsed.printer = true;
        return parsed;
    }
    if (name.size() >= 2 && name[1] == ':') {
        char letter = lower(name[0]);
        if (letter < 'a' || letter > 'd')
            return std::unexpected(fileError::badFileName);
        parsed.drive = letter - 'a';
        name.remove_prefix(2);
    }
    if (!isPlainName(name))
        return std::unexpected(fileError::badFileName);
    parsed.file = std::string(name);
    return parsed;
}

FileResult<std::string> findEntry(const std::string& dir, std::string_view file)
{
    if (isRegularFile(dir + "/" + std::string(file)))
        return std::string(file);
    DIR* stream = ::opendir(dir.c_str());
    if (!stream)
        return std::unexpected(errno == ENOENT || errno == ENOTDIR ? FileError { fileError::fileNotFound, errno, dir } : errorFromErrno(errno, dir));
    // Several names differing only in case: take the first in byte order,
    // so that the choice does not depend on the directory's order.
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(stream)) {
        std::string_view candidate = entry->d_name;
        if (!equalIgnoringCase(candidate, file) || (found && *found <= candidate))
            continue;
        if (isRegularFile(dir + "/" + std::string(candidate)))
            found = std::string(candidate);
    }
    ::closedir(stream);
    if (!found)
        return std::unexpected(FileError { fileError::fileNotFound, ENOENT, dir + "/" + std::string(file) });
    return *found;
}

bool directoryExists(const std::string& dir)
{
    struct stat st {};
    return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
