"""End-to-end tests of the tutor's window: a lesson paused while the window
is too small (keys typed then are dropped and the pause does not count into
the line's time), the screen centred in a larger window, and Ctrl+Z with
fg, after which the screen is drawn again exactly and the stopped time is
not counted either."""

import os
import re
import shlex
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from drill_lesson_test import LINE_COLUMN, LINE_ROW, RESULT_ROW, TYPED_ROW, line_to_type, start_lesson  # noqa: E402
from foundation_test import PROMPT, answer_roster_question  # noqa: E402
from quitting_test import type_line  # noqa: E402
from desk_steps import PROMPT_ROW, add_learner, make_roster  # noqa: E402

SIZE_NOTICE = "QUILLDECK needs a terminal of at least 80 columns and 25 rows."
PAUSED = "The lesson is paused"
PAUSE_SECONDS = 3.0
# A line typed at a key every 0.15 s is about 85 words per minute; with the
# pause counted it would be below 35.
FASTEST_WITH_PAUSE = 45
SCORE = re.compile(r"SCORE:\s+(\d+) Words Per Minute with 0 Errors")


def typed_row(rows):
    return rows[TYPED_ROW - 1][LINE_COLUMN - 1:].rstrip()


def line_speed(pane):
    rows = pane.wait_until(lambda rs: SCORE.search(rs[RESULT_ROW - 1]), "the line's score with 0 errors")
    return int(SCORE.search(rows[RESULT_ROW - 1]).group(1))


def resize(pane, width, height):
    pane.tmux("resize-window", "-t", "qd", "-x", str(width), "-y", str(height))
    pane.width, pane.height = width, height


def a_small_window_pauses_the_line(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        start_lesson(pane)
        line = line_to_type(pane)
        type_line(pane, line[:5])
        resize(pane, 70, 20)
        pane.wait_until(lambda rs: PAUSED in " ".join(r.strip() for r in rs), "the notice of the paused lesson")
        check(SIZE_NOTICE in " ".join(r.strip() for r in pane.rows()), "the size notice is not shown", pane)
        # Keys typed now are not typing: the rest of the line and a wrong key.
        pane.type(line[5:8] + "z")
        time.sleep(PAUSE_SECONDS)
        resize(pane, 80, 25)
        rows = pane.wait_until(lambda rs: rs[LINE_ROW - 1][LINE_COLUMN - 1:].rstrip() == line, "the lesson again")
        rows = pane.wait_until(lambda rs: typed_row(rs) == line[:5] + "_", "the line as it was")
        type_line(pane, line, start=5)
        speed = line_speed(pane)
        check(speed > FASTEST_WITH_PAUSE, "the line's speed %d counts the pause" % speed, pane)


def keys_typed_in_a_small_window_act_on_nothing(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        make_roster(pane)
        add_learner(pane)
        pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        resize(pane, 70, 20)
        pane.wait_until(lambda rs: SIZE_NOTICE in " ".join(r.strip() for r in rs), "the size notice")
        # Typed blind, these would delete learner 1.
        pane.keys("4", "Enter", "1", "Enter", "F10")
        time.sleep(1.0)
        resize(pane, 80, 25)
        rows = pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        check("QUILLDECK MAIN MENU" in rows[2], "the main menu is not shown", pane)
        check(rows[PROMPT_ROW - 1][30 + len(PROMPT):].strip() == "", "the menu prompt holds an answer typed blind", pane)
        with open(os.path.join(pane.home, "qdcoadir.qdd")) as f:
            check('"Ann"' in f.read(), "the learner was deleted by keys typed blind", pane)
        # The keys typed after the window is large again are taken.
        pane.type("2")
        pane.keys("Enter")
        pane.wait_for_text("VIEW SESSION STATISTICS", row=3)


def a_large_window_shows_the_screen_centred(bin_dir):
    width, height = 120, 40
    top, left = (height - 25) // 2, (width - 80) // 2
    with Pane([os.path.join(bin_dir, "coach")], width=width, height=height) as pane:
        pane.wait_for_text(PROMPT, row=top + 18, timeout=40, on_poll=answer_roster_question(pane))
        rows = pane.wait_until(lambda rs: "F1 Help" in rs[top + 24], "the key line on the 25th row of the screen")
        check(rows[top + 2][left:left + 80].strip() == "QUILLDECK MAIN MENU", "the title is not centred", pane)
        check(rows[top + 24][left:].startswith("F1 Help"), "the key line does not start at the screen's left edge", pane)
        outside = rows[:top] + rows[top + 25:] + [r[:left] + r[left + 80:] for r in rows[top:top + 25]]
        check(all(r.strip() == "" for r in outside), "something is drawn outside the centred screen", pane)
        # Every cell, blanks and margins included, is in a colour of the
        # tutor's: none is left in the terminal's own default colours.
        defaults = [(r + 1, c + 1) for r, row in enumerate(pane.cells()) for c, cell in enumerate(row)
                    if cell[1] is None or cell[2] is None]
        check(not defaults, "cells in the terminal's default colours: %s" % defaults[:5], pane)


def suspended_and_continued(bin_dir):
    coach = os.path.join(bin_dir, "coach")
    with Pane(["bash", "--norc", "--noprofile", "-i"]) as pane:
        pane.wait_until(lambda rs: rs[0].strip() != "", "the shell's prompt")
        pane.type(shlex.quote(coach))
        pane.keys("Enter")
        start_lesson(pane)
        line = line_to_type(pane)
        type_line(pane, line[:5])
        shown = pane.wait_until(lambda rs: typed_row(rs) == line[:5] + "_", "five keys typed")
        cells = pane.cells()
        pane.keys("C-z")
        pane.wait_for_text("Stopped")
        time.sleep(PAUSE_SECONDS)
        pane.type("fg")
        pane.keys("Enter")
        pane.wait_until(lambda rs: rs == shown, "the screen drawn again as it was")
        check(pane.cells() == cells, "the colours differ from what was shown before", pane)
        type_line(pane, line, start=5)
        speed = line_speed(pane)
        check(speed > FASTEST_WITH_PAUSE, "the line's speed %d counts the stopped time" % speed, pane)


CASES = {f.__name__: f for f in (a_small_window_pauses_the_line, keys_typed_in_a_small_window_act_on_nothing,
                                  a_large_window_shows_the_screen_centred,
                                  suspended_and_continued)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
