// report: the learners' progress from their files, as text, CSV or JSON.
#include "report/report_program.h"

#include <cstdio>

int main(int argc, char** argv)
{
    report::Output o = report::runReport(std::vector<std::string>(argv + 1, argv + argc), report::processEnvironment());
    std::fwrite(o.out.data(), 1, o.out.size(), stdout);
    std::fwrite(o.err.data(), 1, o.err.size(), stderr);
    return std::fflush(stdout) == 0 ? o.status : report::exitDataFault;
}
