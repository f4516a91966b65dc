// Writes the report's test class into a learner directory, or a class of
// LEARNERS learners with SITTINGS sittings each:
// make_report_fixture DIR [LEARNERS SITTINGS]
#include "tests/report_fixture/report_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: make_report_fixture DIR [LEARNERS SITTINGS]\n");
        return 2;
    }
    try {
        reportfixture::writeLearnerDirectory(argv[1],
            argc == 4 ? reportfixture::largeFixture(std::atoi(argv[2]), std::atoi(argv[3])) : reportfixture::classFixture());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
