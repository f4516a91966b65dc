// Reading and offering the hand-off blob's descriptor.
#include "common/handoff/session_fd.h"

#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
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

bool offered()
{
    int fd = descriptorOf(std::getenv(variable));
    return fd >= 0 && fcntl(fd, F_GETFD) != -1;
}

std::string take()
{
    int fd = descriptorOf(std::getenv(variable));
    unsetenv(variable);
    if (fd < 0)
        return {};
    std::string blob;
    if (lseek(fd, 0, SEEK_SET) == 0) {
        char chunk[65536];
        for (;;) {
            ssize_t n = read(fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            blob.append(chunk, static_cast<std::size_t>(n));
            if (blob.size() > maxBlobBytes) {
                blob.clear();
                break;
            }
        }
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
