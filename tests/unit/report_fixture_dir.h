// A temporary learner directory holding the report's fixture class.
#pragma once

#include "report/learner_data.h"
#include "tests/report_fixture/report_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace reporttest {

// The year the tests run in, for files without a usable last-sitting date.
constexpr int testYear = 2026;

// Ties a directory on disk to one object's lifetime: the constructor makes it and fills it with
// the learners' files, and the destructor removes it with all it holds. Tests pass dir to the code
// under test or go through the helpers.
struct FixtureDirectory {
    explicit FixtureDirectory(const std::vector<reportfixture::FixtureLearner>& learners = reportfixture::classFixture())
    {
        // mkdtemp needs the six trailing X's and writes the name it picks over them, so the buffer
        // must be writable and dir is copied from it after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "quilldeck-report-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary directory");
        dir = pattern;
        files = reportfixture::writeLearnerDirectory(dir, learners);
    }
    ~FixtureDirectory()
    {
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the test program.
        std::filesystem::remove_all(dir, ignored);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string bytesOf(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    void write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The roster with every learner's personal file read.
    report::Roster read() const
    {
        auto roster = report::readRoster(dir);
        if (!roster)
            throw std::runtime_error(roster.error());
        // By reference, so what is read from the personal files lands in the roster that is
        // returned.
        for (report::Learner& l : roster->learners)
            report::readPersonalFile(dir, l, testYear);
        return *roster;
    }

    std::string dir;
    std::vector<std::string> files;
};

} // namespace reporttest
