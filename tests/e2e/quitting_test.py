"""End-to-end tests of the ways out of the tutor: Ctrl+C at the main menu,
in a lesson and in a window too small; and a lesson ended by a closed
window (the tmux server killed), SIGHUP or SIGTERM, whose lines desk still
records before the tutor ends with the terminal restored."""

import os
import signal
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from drill_lesson_test import (PROMPT, PROMPT_ROW, RESULT_ROW, SPACE_BAR, START_TIMEOUT, TYPED_ROW, LINE_COLUMN,  # noqa: E402
                               line_to_type, start_lesson)
from foundation_test import check_modes_restored, wait_for_menu_prompt  # noqa: E402

CONFIRMATION = "Are you sure? (y/n):"
SIZE_NOTICE = "QUILLDECK needs a terminal of at least 80 columns and 25 rows."
SLOT_OFFSET = 160 * 16


def date_code(t):
    """The month and day of a sitting's date code (which ends in a digit of
    the year)."""
    return t.tm_mon * 100 + t.tm_mday


def check_sitting_recorded(pane, dates):
    """One sitting in the learner's file, its slot dated and holding the
    lesson's best letter accuracy of two perfect lines."""
    files = [n for n in os.listdir(pane.home) if n.endswith(".qdc")]
    check(len(files) == 1, "the learner directory holds %r" % files)
    with open(os.path.join(pane.home, files[0]), "rb") as f:
        personal = f.read()
    check(len(personal) >= SLOT_OFFSET + 16, "the personal file has %d bytes" % len(personal))
    check(personal[45] == 1, "the personal file records %d sittings, not 1" % personal[45])
    slot = personal[SLOT_OFFSET:SLOT_OFFSET + 16]
    code = struct.unpack("<h", slot[0:2])[0] // 10
    check(code in dates, "the sitting is dated %d, not one of %r" % (code, dates))
    check(slot[8] == 100, "the sitting's best letter accuracy is %d, not 100" % slot[8])


def type_line(pane, line, start=0, pace=0.15):
    """Types the line from position `start` on at a learner's pace (a key
    every `pace` seconds, so the speed is a plausible one); each key must be
    echoed before the next is due."""
    due = time.monotonic()
    for i in range(start, len(line)):
        time.sleep(max(0.0, due - time.monotonic()))
        pane.type(line[i])
        typed = line[:i + 1]
        pane.wait_until(lambda rs: rs[TYPED_ROW - 1][LINE_COLUMN - 1:LINE_COLUMN - 1 + len(typed)] == typed,
                        "%r echoed" % typed)
        due += pace


def two_lines(pane):
    for _ in (1, 2):
        type_line(pane, line_to_type(pane))
        pane.wait_for_text("Words Per Minute with 0 Errors", row=RESULT_ROW)
        pane.wait_for_text(SPACE_BAR, row=22)


def ctrl_c_at_the_main_menu(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
        wait_for_menu_prompt(pane)
        pane.keys("C-c")
        pane.wait_for_text(CONFIRMATION, row=23)
        pane.type("n")
        pane.keys("Enter")
        pane.wait_until(lambda rs: CONFIRMATION not in rs[22], "the prompt gone after n")
        pane.keys("C-c")
        pane.wait_for_text(CONFIRMATION, row=23)
        pane.keys("C-c")
        status = pane.wait_for_exit()
        check(status == 0, "the tutor ended with status %d" % status, pane)
        check_modes_restored(pane, "Ctrl+C twice")


def ctrl_c_in_a_lesson(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        start_lesson(pane)
        dates = [date_code(time.localtime())]
        line = line_to_type(pane)
        # Ctrl+A in the line: a wrong key, a blank in reverse video.
        pane.keys("C-a")
        pane.wait_until(lambda rs: rs[TYPED_ROW - 1][LINE_COLUMN - 2:LINE_COLUMN] == "> ",
                        "Ctrl+A shown as a blank")
        cell = pane.cells()[TYPED_ROW - 1][LINE_COLUMN - 1]
        check(cell[0] == " " and (cell[4] or cell[2] == 7), "Ctrl+A is shown as %r" % (cell,), pane)
        type_line(pane, line)
        pane.wait_for_text("Words Per Minute with 1 Error ", row=RESULT_ROW)
        pane.wait_for_text(SPACE_BAR, row=22)
        type_line(pane, line_to_type(pane))
        pane.wait_for_text(SPACE_BAR, row=22)
        pane.keys("C-c")
        pane.wait_for_text(CONFIRMATION, row=22)
        pane.keys("C-c")
        pane.wait_for_text(PROMPT, row=PROMPT_ROW, timeout=START_TIMEOUT)
        dates.append(date_code(time.localtime()))
        check_sitting_recorded(pane, dates)


def ctrl_c_in_a_small_window(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
        wait_for_menu_prompt(pane)
        pane.tmux("resize-window", "-t", "qd", "-x", "60", "-y", "20")
        pane.width, pane.height = 60, 20
        pane.wait_until(lambda rows: SIZE_NOTICE in " ".join(r.strip() for r in rows), "the size notice")
        pane.keys("C-c")
        status = pane.wait_for_exit(timeout=5)
        check(status == 128 + signal.SIGINT, "Ctrl+C in a small window ended with status %d" % status, pane)
        check_modes_restored(pane, "Ctrl+C in a small window")


def window_closed_during_a_lesson(bin_dir):
    # Killing the server closes the window: the terminal is gone.
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        start_lesson(pane)
        dates = [date_code(time.localtime())]
        two_lines(pane)
        pid = pane.program_pid()
        pane.tmux("kill-server", check=False)
        deadline = time.monotonic() + 10
        while os.path.exists("/proc/%d" % pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        check(not os.path.exists("/proc/%d" % pid), "the program still runs after its window closed")
        dates.append(date_code(time.localtime()))
        check_sitting_recorded(pane, dates)


def signal_during_a_lesson(bin_dir, sig):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
        start_lesson(pane)
        dates = [date_code(time.localtime())]
        two_lines(pane)
        started = time.monotonic()
        os.kill(pane.program_pid(), sig)
        status = pane.wait_for_exit(timeout=10)
        took = time.monotonic() - started
        dates.append(date_code(time.localtime()))
        check(status == 128 + sig, "%s gave exit status %d" % (sig.name, status), pane)
        check(took < 2.0, "%s took %.1f s to end the tutor" % (sig.name, took), pane)
        check_modes_restored(pane, sig.name)
        check_sitting_recorded(pane, dates)


def sighup_during_a_lesson(bin_dir):
    signal_during_a_lesson(bin_dir, signal.SIGHUP)


def sigterm_during_a_lesson(bin_dir):
    signal_during_a_lesson(bin_dir, signal.SIGTERM)


def sigterm_as_the_quit_is_confirmed(bin_dir):
    # Whether it reaches drill before the "y", between the "y" and the
    # hand-off, or desk while it records, the sitting is recorded.
    for delay in (0.0, 0.05):
        with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
            start_lesson(pane)
            dates = [date_code(time.localtime())]
            two_lines(pane)
            pane.keys("Escape")
            pane.wait_for_text(CONFIRMATION, row=22)
            pid = pane.program_pid()
            pane.type("y")
            pane.keys("Enter")
            time.sleep(delay)
            os.kill(pid, signal.SIGTERM)
            status = pane.wait_for_exit(timeout=10)
            dates.append(date_code(time.localtime()))
            check(status == 128 + signal.SIGTERM, "SIGTERM %.2f s after y gave exit status %d" % (delay, status), pane)
            check_modes_restored(pane, "SIGTERM after y")
            check_sitting_recorded(pane, dates)


CASES = {f.__name__: f for f in (ctrl_c_at_the_main_menu, ctrl_c_in_a_lesson, ctrl_c_in_a_small_window,
                                  window_closed_during_a_lesson, sighup_during_a_lesson, sigterm_during_a_lesson,
                                  sigterm_as_the_quit_is_confirmed)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
