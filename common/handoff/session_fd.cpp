// Reading and offering the hand-off blob's descriptor.
#include "common/handoff/session_fd.h"

#include <charconv>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sessionFd {

namespace {

// The descriptor number of a well-formed value; standard input, output
// and error are never taken.
int descriptorOf(const char* text)
{
    if (text == nullptr)
        return -1;
    std::string_view value(text);
    int fd = -1;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), fd);
    if (error != std::errc {} || end != value.data() + value.size() || fd <= STDERR_FILENO)
        return -1;
    return fd;
}

} // namespace

std::string take()
{
    int fd = descriptorOf(std::getenv(variable));
    unsetenv(variable);
    if (fd < 0)
        return {};
    // Read straight into a string of the blob's size: every start reads
    // one, and memory first touched costs a fault each page.
    std::string blob;
    struct stat about {};
    if (fstat(fd, &about) == 0 && about.st_size > 0 && static_cast<std::size_t>(about.st_size) <= maxBlobBytes
        && lseek(fd, 0, SEEK_SET) == 0) {
        blob.resize(static_cast<std::size_t>(about.st_size));
        std::size_t got = 0;
        while (got < blob.size()) {
            ssize_t n = read(fd, blob.data() + got, blob.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        blob.resize(got);
    }
    close(fd);
    return blob;
}

bool offer(std::string_view blob)
{
    // Without MFD_CLOEXEC: the descriptor must survive the exec.
    int fd = memfd_create("quilldeck-handoff", 0);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < blob.size()) {
        ssize_t n = write(fd, blob.data() + written, blob.size() - written);
        if (n <= 0) {
            close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return setenv(variable, std::to_string(fd).c_str(), 1) == 0;
}

} // namespace sessionFd
