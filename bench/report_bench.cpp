// How long the report takes on a full class: 10 learners (the roster's
// limit) of 500 sittings each, written with desk's encoders one sitting a
// day from 01-01-2020 on, with figures on every key of the teaching order.
// The class overview and one learner's whole report (table, chart, heat
// map), as text and as JSON, each from reading the files to the finished
// output.
#include "report/report_program.h"
#include "tests/report_fixture/report_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr int learners = 10;
constexpr int sittings = 500;

const std::string& classDirectory()
{
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quilldeck-report-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary directory");
        reportfixture::writeLearnerDirectory(pattern, reportfixture::largeFixture(learners, sittings));
        std::atexit([] { std::filesystem::remove_all(classDirectory()); });
        return pattern;
    }();
    return dir;
}

void runReport(benchmark::State& state, std::vector<std::string> args)
{
    report::Environment env;
    env.learnerDir = classDirectory();
    env.utf8Locale = true;
    env.todayYear = 2026;
    std::size_t bytes = 0;
    for (auto _ : state) {
        report::Output o = report::runReport(args, env);
        if (o.status != report::exitOk)
            state.SkipWithError(o.err.c_str());
        bytes = o.out.size();
        benchmark::DoNotOptimize(o);
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

void BM_ReportClassOverview(benchmark::State& state) { runReport(state, {}); }
void BM_ReportLearner(benchmark::State& state) { runReport(state, { "5" }); }
void BM_ReportClassJson(benchmark::State& state) { runReport(state, { "--format", "json" }); }
void BM_ReportClassCsv(benchmark::State& state) { runReport(state, { "--format", "csv" }); }

} // namespace

BENCHMARK(BM_ReportClassOverview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportLearner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportClassJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportClassCsv)->Unit(benchmark::kMillisecond);
