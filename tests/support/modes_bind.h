// File modes bind only a user without root's bypass: a test of a directory
// the tutor may not write runs its body as user nobody when it runs as root.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t nobody = 65534;

// Runs `body` where file modes bind: as root, in a child process that owns
// `home` as user nobody; the child's failed expectations fail the test.
inline void whereModesBind(const std::filesystem::path& home, const std::function<void()>& body)
{
    namespace fs = std::filesystem;
    if (::geteuid() != 0) {
        body();
        return;
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool dropped = ::chown(home.c_str(), nobody, nobody) == 0;
        for (const auto& entry : fs::directory_iterator(home))
            dropped = dropped && ::chown(entry.path().c_str(), nobody, nobody) == 0;
        dropped = dropped && ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        if (!dropped)
            ::_exit(2);
        try {
            body();
        } catch (...) {
            ADD_FAILURE() << "the body ended by an exception (a key was waited for?)";
        }
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not become user nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged child's expectations failed (see above)";
    // The parent cleans up, whatever modes the child left.
    fs::permissions(home, fs::perms::owner_all);
}
