// The tests file reader: any file gives the tests it holds, and adding a
// test to it keeps them and reads the new one back last.
#include "common/learner_files/test_results.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view file = fuzzing::bytesOf(data, size);
    std::vector<TestResult> before = readTestResults(file);
    const TestResult added { "2026-12-21", "09:15", 5, "a, \"b\".txt", 42, 40, 97, 1050, 5 };
    std::vector<TestResult> after = readTestResults(withTestResult(file, added));
    if (after.empty() || after.back() != added || after.size() < before.size())
        std::abort();
    return 0;
}
