// The settings of a practice text and a timed test: QUILLDECK_TEXT names a
// file whose words the lessons of a run type instead of the course, and
// QUILLDECK_TEST_MINUTES makes each lesson a timed test of that many
// minutes. `quilldeck --text FILE` and `--minutes N` set them; every
// program of the run reads them from its environment, which the hand-offs
// keep. A value that cannot be used is refused before the terminal is
// touched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* practiceTextVariable = "QUILLDECK_TEXT";
inline constexpr const char* testMinutesVariable = "QUILLDECK_TEST_MINUTES";
inline constexpr int fewestTestMinutes = 1;
inline constexpr int mostTestMinutes = 60;

// A whole number of minutes from 1 to 60, digits only; anything else gives
// nothing.
std::optional<int> parseTestMinutes(std::string_view text);

// Why the file cannot be practised ("it is empty", "it holds NUL bytes (a
// binary file)" ...), or nothing when it can. The file is read in chunks:
// any size is checked in the same small memory.
std::optional<std::string> practiceTextProblem(const std::string& path);

// The one line that refuses a file, naming it.
std::string refusedTextLine(const std::string& path, const std::string& problem);

// The settings as this program's environment holds them: an empty path and
// 0 minutes when unset (or, for the minutes, not a valid number).
std::string practiceTextSetting();
int testMinutesSetting();

// What a program that starts the tutor says of settings it cannot use: the
// line for standard error and the exit status (1 for the file, 2 for the
// minutes), or nothing when both can be used.
struct SettingRefusal {
    std::string line;
    int exitStatus = 0;
};
std::optional<SettingRefusal> refusedTextSetting();
std::optional<SettingRefusal> refusedMinutesSetting();
std::optional<SettingRefusal> refusedPracticeSettings();
