// Writes the report's test class into a learner directory:
// make_report_fixture DIR
#include "tests/report_fixture/report_fixture.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_report_fixture DIR\n");
        return 2;
    }
    try {
        reportfixture::writeLearnerDirectory(argv[1], reportfixture::classFixture());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
