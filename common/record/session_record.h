// The session record: the one block of variables that all four programs
// share. It survives every hand-off and is cleared by a restart. Fields are
// in their order of declaration; element 0 of every array exists.
#pragma once

#include "common/record/qstr.h"
#include "common/record/stages.h"

#include <array>
#include <cstdint>
#include <type_traits>

using ClockBytes = std::array<std::uint8_t, 4>; // hour, minute, second, hundredths

// Plain data with no initialisers for its numeric members, so a record declared without braces can
// hold garbage; value-initialise it before use. giveStartingValues sets only some of the fields
// and leaves the others as it finds them, which is why it needs a cleared record. The order, type
// and length of the members fix the byte layout: inserting, removing or resizing one moves those
// after it, and programs that exchange the record as bytes must all be built from the same
// definition.
struct SessionRecord {
    // Not filled by giveStartingValues, because the time of day comes straight from the platform.
    // The 32 bytes still take their place ahead of the other fields.
    std::array<std::uint8_t, 32> clockRoutineCode;   // 1
    // The 97 elements cover codes 31 to 127. A space (32) is at index 1 and 'A' (65) at index 65 -
    // 31 = 34; a code below 31 or above 127 would fall outside the array.
    std::int16_t keyRow[97];                         // 2  index = character code - 31
    std::int16_t keyColumn[97];                      // 3
    std::int16_t keyFinger[97];                      // 4
    // The first index runs from 0 to 127, so a character code from the upper half of code page
    // 437, such as 205, has no row here and must be kept out before indexing.
    std::int16_t charTable[128][4];                  // 5
    std::int16_t typedCharMap[128];                  // 6
    QStr leftHandLines[7];                           // 7
    QStr rightHandLines[7];                          // 8
    std::int16_t fingerExtension[11];                // 9
    std::int16_t fingerTipPosition[11];              // 10
    QStr letterOrder[5];                             // 11
    std::int16_t driverVectors[96];                  // 12
    std::int16_t rowFirstScanCode[5];                // 13
    std::int16_t rowLastScanCode[5];                 // 14
    std::int16_t letterProgress[128];                // 15
    std::int16_t pace[2][5];                         // 16
    float phaseStats[4][8];                          // 17
    float charErrors[128];                           // 18
    // Held as float, which is exact for whole numbers up to 16777216; beyond that, adding 1 can
    // leave an element unchanged.
    float charCount[2][128];                         // 19
    float charTime[2][128];                          // 20
    // Written by readClock. elapsedTime does not look at it, so a new reading here changes no
    // elapsed time until it is copied to clockStart or clockEnd.
    ClockBytes clockNow;                             // 21
    // Must hold a reading before elapsedTime runs, as must clockEnd. Both are only read there, so
    // one start can serve several successive ends.
    ClockBytes clockStart;                           // 22
    ClockBytes clockEnd;                             // 23
    // Minutes with a fraction, the sum of the next two fields: elapsedMinutes + elapsedHundredths
    // / 6000, there being 6000 hundredths in a minute. From 23:59:50.00 to 0:01:10.00 this is 2 -
    // 4000 / 6000, about 1.33, or 80 seconds.
    float elapsed;                                   // 24
    // The difference of the hour and minute bytes alone, so it is not the number of full minutes
    // elapsed. From 10:00:59 to 10:01:01 it is 1, although only two seconds have gone by.
    std::int16_t elapsedMinutes;                     // 25
    // The difference of the seconds and hundredths bytes, from -5999 to 5999. It is negative when
    // the end lies earlier within its minute than the start, and means nothing without
    // elapsedMinutes.
    std::int16_t elapsedHundredths;                  // 26
    float idleLimit;                                 // 27
    std::int16_t clockRoutineAddress;                // 28
    // The four raw bytes of clockStart, not readable digits. elapsedTime rewrites it on every
    // call, so a value put here by hand does not last.
    QStr clockStartBytes;                            // 29
    QStr clockEndBytes;                              // 30
    std::int16_t keyboardTopRow;                     // 31
    std::int16_t spaceBarChar;                       // 32
    std::int16_t handsTopRow;                        // 33
    std::int16_t leftHandColumn;                     // 34
    std::int16_t rightHandColumn;                    // 35
    std::int16_t fingerBaseRow;                      // 36
    std::int16_t workColumn;                         // 37
    std::int16_t highlightForeground;                // 38
    std::int16_t highlightBackground;                // 39
    QStr fingerSegment;                              // 40
    QStr boxTopLeft;                                 // 41
    QStr boxTopRight;                                // 42
    QStr fullOrder;                                  // 43
    QStr dataDrive;                                  // 44
    QStr boxHorizontal;                              // 45
    QStr boxVertical;                                // 46
    QStr layoutUnshifted;                            // 47
    QStr layoutShifted;                              // 48
    QStr layoutKeyCaps;                              // 49
    QStr boxBottomLeft;                              // 50
    QStr boxBottomRight;                             // 51
    QStr doubleHorizontal;                           // 52
    QStr doubleVertical;                             // 53
    QStr doubleTopLeft;                              // 54
    QStr doubleTopRight;                             // 55
    QStr doubleBottomLeft;                           // 56
    QStr doubleBottomRight;                          // 57
    // One of the values stages::first to stages::last, 1 to 6. A cleared record holds 0, which is
    // no stage, until giveStartingValues sets stages::start.
    std::int16_t state;                              // 58
    std::int16_t keyCode;                            // 59
    std::int16_t abortFlag;                          // 60
    std::int16_t drillPhase;                         // 61
    QStr setSuffix;                                  // 62
    std::int16_t setSuffixLength;                    // 63
    std::int16_t lineRow;                            // 64
    std::int16_t typeColumn;                         // 65
    std::int16_t hintBase;                           // 66
    std::int16_t fingerHintPolls;                    // 67
    std::int16_t keyHintPolls;                       // 68
    std::int16_t listUpdateLimit;                    // 69
    std::int16_t lineSpeed;                          // 70
    std::int16_t paceMode;                           // 71
    std::int16_t keyboardLeftColumn;                 // 72
    float sittingTypingMinutes;                      // 73
    std::int16_t groupLength;                        // 74
    std::int16_t wordRangeHigh;                      // 75
    std::int16_t wordRangeLow;                       // 76
    std::int16_t cyclesCompleted;                    // 77
    std::int16_t bestAccuracy;                       // 78
    std::int16_t bestSpeed;                          // 79
    std::int16_t averageAccuracy;                    // 80
    std::int16_t averageSpeed;                       // 81
    // Searched by position, counted from 1: 1 to 10 hold codes 59 to 68, 11 to 40 hold 84 to 113,
    // and 41 to 53 hold 71 to 83. Codes 65 and 67 are exchanged, so 65 is at position 9 and 67 at
    // position 7. No code occurs twice, so a code found has just one position.
    QStr specialKeys;                                // 82
    // The order matters to code that goes by position: carriage return is first, tab second.
    QStr enterTabKeys;                               // 83
    std::int16_t screenWidth;                        // 84
    std::int16_t screenWidthSelector;                // 85
    QStr builtKeyboardLetter;                        // 86
    QStr keyboardLetter;                             // 87
    std::int16_t driverAddress;                      // 88
    std::int16_t driverFound;                        // 89
    float driverSegment;                             // 90
    std::int16_t rosterCapacity;                     // 91
    QStr userName;                                   // 92
    std::int16_t sessionCount;                       // 93
    float totalSessionMinutes;                       // 94
    float totalTypingMinutes;                        // 95
    QStr userFile;                                   // 96
    QStr madeClock;                                  // 97
    std::int16_t currentFinger;                      // 98
    std::int16_t loopI;                              // 99
    std::int16_t countN;                             // 100
    std::int16_t speedFactor;                        // 101
    std::int16_t delayOuter;                         // 102
    std::int16_t loopJ;                              // 103
    std::int16_t loopK; // 104, unused: kept for the layout
    std::int16_t loopM; // 105, unused: kept for the layout
    std::int16_t workValue; // 106, unused: kept for the layout
    QStr keyText;                                    // 107
    std::int16_t keyIndex;                           // 108
    QStr drillSet;                                   // 109
    std::int16_t driveTry;                           // 110
    std::int16_t workChar; // 111, unused: kept for the layout
    std::int16_t distinctCount;                      // 112
    std::int16_t wordLength;                         // 113
    std::int16_t lineLength;                         // 114
    std::int16_t phaseIndex;                         // 115
    std::int16_t lineErrors;                         // 116
    std::int16_t modeIndex;                          // 117
    std::int16_t buildLength;                        // 118
    std::int16_t buildLetter;                        // 119
    std::int16_t buildSpan;                          // 120
    std::int16_t drillLetterCount;                   // 121
    std::int16_t workIndex; // 122, unused: kept for the layout
    std::int16_t lineChars;                          // 123
    // Up to rankedListCapacity characters, (126 - 33 + 2) / 2 = 47, can cross a hand-off here. The
    // 10 kept in the personal file are not the limit for this field.
    QStr fastestLetters;                             // 124
    QStr slowestLetters;                             // 125
    std::int16_t answerIndex;                        // 126
    std::int16_t deskWork; // 127, unused: kept for the layout
    std::int16_t savedRow;                           // 128
    // Starts as "desk", the program that follows coach.
    QStr nextProgram;                                // 129
    std::int16_t chainVector;                        // 130
    std::int16_t messageRow;                         // 131
    std::int16_t bottomRow;                          // 132
    std::int16_t screenId;                           // 133
    std::int16_t currentUser;                        // 134
    std::int16_t userLevel;                          // 135
    std::int16_t showNotice;                         // 136
    std::int16_t helpIndex[16];                      // 137
    float pagePosition[36];                          // 138
    std::int16_t paragraphPage[27];                  // 139
    std::int16_t helpFileOpen;                       // 140
    std::int16_t instructionFileOpen;                // 141
    std::int16_t helpCount;                          // 142
    std::int16_t pageCount;                          // 143
    std::int16_t paragraphCount;                     // 144
    std::int16_t lessonBestLineSpeed;                // 145
    std::int16_t lessonBestSpeedWords;               // 146
    std::int16_t lessonAverageSpeedWords;            // 147
    std::int16_t lessonBestAccuracyLetters;          // 148
    std::int16_t lessonAverageAccuracyLetters;       // 149
    std::int16_t lessonBestSpeedLetters;             // 150
    std::int16_t lessonAverageSpeedLetters;          // 151
    std::int16_t lessonBestAccuracyWords;            // 152
    std::int16_t lessonAverageAccuracyWords;         // 153
    std::int16_t promotedLevel;                      // 154
    // Printing the document file keeps this flag while the file is open.
    std::int16_t documentFileOpen;
    // The drive prefix the roster was last found on; the data-drive search
    // comes back to it after another drive became dataDrive.
    QStr rosterDrive;
};

// A record can be copied as raw bytes only while this holds. A std::string or std::vector member
// would break the build here, since its bytes hold a pointer and not the contents. A raw pointer
// member would pass the check and still be meaningless in another program.
static_assert(std::is_trivially_copyable_v<SessionRecord>);
