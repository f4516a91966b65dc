// The floor of a hand-off: a program that does nothing but exec itself the
// number of times its argument says, then writes one line and ends. It
// links nothing beyond the C library.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    int left = argc > 1 ? std::atoi(argv[1]) : 0;
    if (left > 0) {
        char next[16];
        std::snprintf(next, sizeof next, "%d", left - 1);
        char* args[] = { argv[0], next, nullptr };
        execv("/proc/self/exe", args);
        return 127;
    }
    static const char done[] = "EXEC DONE\r\n";
    return write(STDOUT_FILENO, done, sizeof done - 1) == sizeof done - 1 ? 0 : 1;
}
