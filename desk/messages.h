// The texts desk shows on its message rows.
#pragma once

#include <string_view>

namespace desk::message {

// Holds the fixed texts that desk's screens pass to the message routines. They are compile-time
// views of literals, so nothing owns or frees them, and trailing spaces are part of the text.
constexpr std::string_view mustHaveRoster = "Quilldeck must have its roster file, QDCOADIR.QDD, to continue.";
// Names the same answers that menuKeys accepts in the main menu loop, so a change to the choices
// has to be made in both places.
constexpr std::string_view enterMenuChoice = "Enter 1, 2, 3, 4, or E.";
constexpr std::string_view firstEnterYourself = "You must first enter yourself as a NEW USER, item 3 on Main Menu.";
constexpr std::string_view rosterMissing = "Can't find the roster file QDCOADIR.QDD.  Make a new one? ";
constexpr std::string_view noRoomOnDisk = "No room on disk for file ";
// The limit is spelled out as 10 here, while Roster compares with maxLearners; changing that limit
// means changing this text too.
constexpr std::string_view tooManyLearners = "The Quilldeck Roster holds more than 10 users.  Only the first 10 are used.";
// Used both when a file cannot be found for loading and when a sitting cannot find its file.
constexpr std::string_view cantFindUserFile = "Can't find your user file. ";
constexpr std::string_view loadingRecords = "Loading your personal records...";
constexpr std::string_view buildingFile = "Building your personal file...";
constexpr std::string_view rosterFull = "The Quilldeck Roster is full.  There is no room for additional users.";
constexpr std::string_view fillInBlanks = "Fill in the remaining blanks.";
constexpr std::string_view enterKeyboard = "Enter Q, D, C, H or W.";
constexpr std::string_view enterLevel = "Enter B, I or A.";
constexpr std::string_view nameWithoutQuotes = "Enter a name without double quotation marks.";
// Texts of our own: the shared learner directory and the lesson journal.
constexpr std::string_view directoryBusy = "The learner files are in use by another tutor.  Nothing was written.";
constexpr std::string_view inLessonElsewhere = "This learner is in a lesson at another tutor.  Choose another.";
constexpr std::string_view journalDamaged = "Your last lesson's journal is damaged; it is set aside.";
constexpr std::string_view dateWrong = "The Date and Time appear to be wrong.";

} // namespace desk::message
