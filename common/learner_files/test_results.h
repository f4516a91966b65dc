// The timed tests of a learner: a file of our own beside the learner's
// file, its name with the extension ".qdt" ("qd1201An.qdt"). Text, one
// line per test after a header line, fields separated by commas, a field
// that holds a comma or a quotation mark in quotation marks:
//   date,time,minutes,text,gross_wpm,net_wpm,accuracy,characters,errors
//   2026-12-21,09:15,5,notes.txt,42,40,97,1050,5
// `text` is the practice text's file name, empty for the learner's word
// lines. Rewritten whole, under the directory lock, for every new test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TestResult {
    std::string date; // YYYY-MM-DD
    std::string time; // HH:MM
    int minutes = 0;
    std::string text;
    int grossSpeed = 0;
    int netSpeed = 0;
    int accuracy = 0;
    long characters = 0;
    long errors = 0;
    friend bool operator==(const TestResult&, const TestResult&) = default;
};

inline constexpr std::string_view testsHeader = "date,time,minutes,text,gross_wpm,net_wpm,accuracy,characters,errors";

// "qd1201An.qdc" gives "qd1201An.qdt".
std::string testsNameOf(std::string_view learnerFile);

// The file's contents with `result` added at the end (the header first
// when the file is new or holds nothing).
std::string withTestResult(std::string_view contents, const TestResult& result);

// The tests the file holds, in order; a line that cannot be read is left
// out, so a damaged line costs only itself.
std::vector<TestResult> readTestResults(std::string_view contents);
