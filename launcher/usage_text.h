// The text of `quilldeck --help`: short enough for one 80x25 screen.
#pragma once

// Holds the whole help screen as one string, joined at compile time from one literal per printed
// line. The joining puts nothing between the literals and main writes the text with fputs, which
// adds no newline, so each line must carry its own. Being inline, the constant can be included by
// several source files and stay one definition. The range 1 to 60 stands here as plain text and
// again in the messages of parseLaunchArguments, so change them together.
inline constexpr const char* usageText =
    "Usage: quilldeck [--home DIR] [--quick] [--text FILE] [--minutes N]\n"
    "       quilldeck [--home DIR] report [ARGS...]   report the learners' results\n"
    "       quilldeck --help | --version\n"
    "\n"
    "  --home DIR   keep the learner files in DIR for this run (made when missing)\n"
    "  --quick      start without the start-up measurement of the machine\n"
    "  --text FILE  the lessons type the words of FILE (UTF-8), not the course\n"
    "  --minutes N  each lesson is a timed test of N minutes (1 to 60)\n"
    "\n"
    "Settings (environment):\n"
    "  QUILLDECK_HOME         the learner directory\n"
    "  QUILLDECK_DATA_DIR     the directory of the delivered data files\n"
    "  QUILLDECK_KEYBOARD     the keyboard: qwerty|dvorak|colemak|colemak-dh|workman\n"
    "  QUILLDECK_QUICK_START  1: start without the measurement, as --quick\n"
    "  QUILLDECK_DRIVE_A..D   directories that serve as drives A: to D:\n"
    "  QUILLDECK_PRINTER      file or device that receives printed output\n"
    "  QUILLDECK_TEXT         a text to practise, as --text\n"
    "  QUILLDECK_TEST_MINUTES the minutes of a timed test, as --minutes\n"
    "  NO_COLOR               report: print without colours\n"
    "\n"
    "Files:\n"
    "  learner directory  $QUILLDECK_HOME, else $XDG_DATA_HOME/quilldeck, else\n"
    "                     ~/.local/share/quilldeck: the roster, the learners' files\n"
    "  data files         $QUILLDECK_DATA_DIR, else share/quilldeck of the install\n"
    "The terminal needs 80x25 or more. See quilldeck(1).\n";
