"""End-to-end test of a lesson with the real programs: a new learner is
added and chosen, types two lines one key after another (each key waited
for on the screen), reads the results on the score board, and quits; desk
records the sitting."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from desk_steps import PROMPT, PROMPT_ROW, START_TIMEOUT, WELCOME, add_learner, choose_first_learner, make_roster  # noqa: E402

GOAL = " My speed goal for this time is "
SPACE_BAR = " Press Space Bar to continue. "
LINE_ROW = 12
TYPED_ROW = 13
LINE_COLUMN = 13
KIDDING_ROW = 18
RESULT_ROW = 19
ACCURACY_ROW = 20
UPDATING = " Updating your records ... Please "
PERSONAL_FILE_SIZE = 3072
SLOT_1 = 2560


def start_lesson(pane, level="B"):
    """A new learner of `level` to the first line's space-bar prompt."""
    make_roster(pane)
    add_learner(pane, answers=("Ann", "Q", level))
    choose_first_learner(pane, "1")
    pane.wait_for_text(WELCOME, row=24)
    pane.type("x")
    pane.wait_for_text(GOAL, row=17)
    pane.keys("Enter")
    pane.wait_for_text(SPACE_BAR, row=22)


def line_to_type(pane):
    """Starts the next line and returns it, as shown on row 12."""
    pane.type(" ")
    rows = pane.wait_until(lambda rs: rs[TYPED_ROW - 1][LINE_COLUMN - 2:LINE_COLUMN] == ">_"
                           and rs[LINE_ROW - 1][LINE_COLUMN - 1] != " ", "a line to type")
    return rows[LINE_ROW - 1][LINE_COLUMN - 1:].rstrip()


def type_line(pane, line):
    """Types the line as a typist does, each key echoed under the line."""
    pane.type_as_typist(line, TYPED_ROW, LINE_COLUMN)


def a_lesson_of_two_lines(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        start_lesson(pane)
        for number in (1, 2):
            line = line_to_type(pane)
            check(len(line) == 14, "line %d is %r, not 14 characters" % (number, line), pane)
            check(set(line) <= set("jfak "), "line %d holds letters beyond the first four: %r" % (number, line), pane)
            type_line(pane, line)
            pane.wait_for_text("Words Per Minute with 0 Errors", row=RESULT_ROW)
            # The lesson's values follow the result, then the prompt.
            rows = pane.wait_for_text(SPACE_BAR, row=22)
            check("Best = 100 %" in rows[ACCURACY_ROW - 1], "line %d: the best accuracy is not 100 %%" % number, pane)
            check("Average = 100 %" in rows[ACCURACY_ROW - 1], "line %d: the average accuracy is not 100 %%" % number, pane)
        # Quit between lines: the prompt in the board, then desk records the
        # sitting and shows its menu again.
        personal = quit_and_read_personal_file(pane)
        check(len(personal) >= PERSONAL_FILE_SIZE, "the personal file has %d bytes" % len(personal))
        check(personal[45] == 1, "the personal file records %d sittings, not 1" % personal[45])


def quit_lesson_and_tutor(pane, question_row=22):
    """ESC and "y" in a lesson (the question on `question_row`, or anywhere
    for None), then E at the main menu; the exit status."""
    pane.keys("Escape")
    pane.wait_for_text("Are you sure? (y/n):", row=question_row)
    pane.type("y")
    pane.keys("Enter")
    pane.wait_for_text(PROMPT, row=PROMPT_ROW, timeout=START_TIMEOUT)
    pane.type("E")
    pane.keys("Enter")
    return pane.wait_for_exit()


def quit_and_read_personal_file(pane):
    """ESC and "y" between lines, E at the main menu; the bytes of the one
    learner file the sitting was recorded in."""
    status = quit_lesson_and_tutor(pane)
    check(status == 0, "the tutor ended with status %d" % status, pane)
    files = [n for n in os.listdir(pane.home) if n.endswith(".qdc")]
    check(len(files) == 1, "the learner directory holds %r" % files)
    with open(os.path.join(pane.home, files[0]), "rb") as f:
        return f.read()


def shown_speed(rows):
    """The words per minute of the result row."""
    return int(rows[RESULT_ROW - 1].split("SCORE:")[1].split()[0])


def a_pasted_line_is_not_a_speed(bin_dir):
    """A line pasted at once is far above 255 words per minute: it is
    rejected with " You're Kidding! " and leaves nothing in the records; the
    line typed after it is what the sitting records."""
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        start_lesson(pane)
        pane.paste(line_to_type(pane))
        rows = pane.wait_until(lambda rs: " You're Kidding! " in rs[KIDDING_ROW - 1] and SPACE_BAR in rs[21],
                               "the pasted line rejected")
        check(shown_speed(rows) > 255, "the pasted line shows %d words per minute" % shown_speed(rows), pane)
        check("%" not in rows[ACCURACY_ROW - 1], "the rejected line shows values on the board", pane)

        type_line(pane, line_to_type(pane))
        rows = pane.wait_until(lambda rs: "Words Per Minute with 0 Errors" in rs[RESULT_ROW - 1] and SPACE_BAR in rs[21],
                               "the typed line scored")
        typed_speed = shown_speed(rows)
        check(0 < typed_speed <= 255, "the typed line shows %d words per minute" % typed_speed, pane)
        check("Best = 100 %" in rows[ACCURACY_ROW - 1], "the typed line's accuracy is not on the board", pane)

        personal = quit_and_read_personal_file(pane)
        check(personal[45] == 1, "the personal file records %d sittings, not 1" % personal[45])
        # The sitting's slot: best accuracy, best and average speed of the
        # letter lines are the typed line's alone.
        slot = personal[SLOT_1:SLOT_1 + 16]
        check((slot[8], slot[13], slot[15]) == (100, typed_speed, typed_speed),
              "the sitting records accuracy %d, speeds %d and %d for a typed line of %d"
              % (slot[8], slot[13], slot[15], typed_speed))


CASES = {f.__name__: f for f in (a_lesson_of_two_lines, a_pasted_line_is_not_a_speed)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
