// desk in the runner: learners written straight into the learner directory
// (a roster and their personal files, as desk itself would have made them),
// and the start of a run through coach's title stage.
#pragma once

#include "common/learner_files/letter_orders.h"
#include "common/text/mbf.h"
#include "common/learner_files/personal_record_format.h"
#include "tests/support/runner.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace desktest {

constexpr std::int64_t second = 1'000'000;

struct Learner {
    std::string name;
    char layout = 'Q';
    int level = 1;
    int sittings = 0;
};

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Record 2 of a personal file after a sitting: the layout's blank letter
// orders.
inline void putBlankLetterOrders(std::string& personal, char layout)
{
    SessionRecord r {};
    r.letterOrder[0] = frequencyOrder;
    r.letterOrder[1] = teachingOrderOf(std::string(1, layout));
    desk::StatisticsRecords records = desk::encodeStatistics(r);
    std::copy(records[2].begin(), records[2].end(), personal.begin() + 128);
}

// The roster and a personal file per learner; learner k has number k + 1.
inline void writeLearners(Tutor& t, const std::vector<Learner>& learners)
{
    std::string roster = std::to_string(learners.size()) + "," + std::to_string(learners.size() + 1) + ",\"12-01-2026\",\"09:00:00\"\r\n";
    for (std::size_t i = 0; i < learners.size(); ++i) {
        const Learner& l = learners[i];
        int k = static_cast<int>(i) + 1;
        std::string file = desk::composeFileName("12-01-2026", k, l.name, "09:00:00");
        roster += "\"" + l.name + "\",\"" + file + "\"," + std::to_string(k + 1) + ",\"12-01-2026\",\"09:00:00\",\""
            + std::string(1, l.layout) + "\"," + std::to_string(l.level) + "\r\n";
        std::string personal = desk::newHeaderRecord(l.name, static_cast<std::int16_t>(k), "12-01-2026", std::string(4, '\0'),
            std::string(1, l.layout));
        personal[45] = static_cast<char>(l.sittings);
        personal.resize(3072 + 16 * std::max(0, l.sittings - 32), '\0');
        // The sittings recorded, each on the first of December.
        putBlankLetterOrders(personal, l.layout);
        for (int n = 1; n <= l.sittings; ++n)
            putInt16(personal, static_cast<std::size_t>(2560 + 16 * (n - 1)), desk::dateCodeOf("12-01-2026"));
        writeFile(t.home / file, personal);
    }
    writeFile(t.home / "qdcoadir.qdd", roster);
}

// coach's title stage has run and handed off; desk starts next, and keys
// scripted from now arrive while it runs.
inline void startAtTitle(Tutor& t) { t.run("coach", 1); }

} // namespace desktest
