// The text of `quilldeck --help`: short enough for one 80x25 screen.
#pragma once

inline constexpr const char* usageText =
    "Usage: quilldeck [--home DIR] [--quick]     start the touch-typing tutor\n"
    "       quilldeck [--home DIR] report [ARGS...]   report the learners' results\n"
    "       quilldeck --help | --version\n"
    "\n"
    "  --home DIR   keep the learner files in DIR for this run (made when missing)\n"
    "  --quick      start without the start-up measurement of the machine\n"
    "  --help       show this help;  --version  show the version\n"
    "\n"
    "Settings (environment):\n"
    "  QUILLDECK_HOME         the learner directory\n"
    "  QUILLDECK_DATA_DIR     the directory of the delivered data files\n"
    "  QUILLDECK_KEYBOARD     the keyboard: qwerty|dvorak|colemak|colemak-dh|workman\n"
    "  QUILLDECK_QUICK_START  1: start without the measurement, as --quick\n"
    "  QUILLDECK_DRIVE_A..D   directories that serve as drives A: to D:\n"
    "  QUILLDECK_PRINTER      file or device that receives printed output\n"
    "  NO_COLOR               report: print without colours\n"
    "\n"
    "Files:\n"
    "  learner directory  $QUILLDECK_HOME, else $XDG_DATA_HOME/quilldeck, else\n"
    "                     ~/.local/share/quilldeck: the roster QDCOADIR.QDD and\n"
    "                     one personal record file per learner\n"
    "  data files         $QUILLDECK_DATA_DIR, else share/quilldeck of the\n"
    "                     installation: word lists, help file, manuals\n"
    "The terminal needs 80x25 or more. See quilldeck(1).\n";
