"""End-to-end test of a layout beyond QWERTY and Dvorak with the real
programs: a Colemak learner is added with C on a fresh learner directory,
listed as Colemak, and types the first lesson line by Colemak positions on
a keyboard that sends QWERTY (no QUILLDECK_KEYBOARD, as most users have)."""

import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from desk_steps import WELCOME, choose_first_learner, make_roster, menu_choice  # noqa: E402
from drill_lesson_test import GOAL, LINE_COLUMN, RESULT_ROW, SPACE_BAR, TYPED_ROW, line_to_type, \
    quit_and_read_personal_file  # noqa: E402

# The home rows of the two layouts, key for key.
QWERTY_HOME = "asdfghjkl;"
COLEMAK_HOME = "arstdhneio"
COLEMAK_RESTING_KEYS = set("arstneio")
QWERTY_KEY_OF = dict(zip(COLEMAK_HOME, QWERTY_HOME))


def a_colemak_learner_types_by_colemak_positions(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        make_roster(pane)
        menu_choice(pane, "3")
        pane.wait_for_text("ADD NEW USER", row=2)
        for answer in ("Cora", "C", "B"):
            pane.type(answer)
            pane.keys("Enter")
        pane.wait_until(lambda rs: all(word in rs[6] for word in ("Cora", "Colemak", "Beginner")),
                        "Cora listed as a Colemak beginner")
        pane.keys("Escape")
        choose_first_learner(pane, "1")
        rows = pane.wait_for_text(WELCOME, row=24)
        check("Welcome to Colemak, Cora." in rows[5], "the welcome page does not name Colemak", pane)
        pane.type("x")
        pane.wait_for_text(GOAL, row=17)
        pane.keys("Enter")
        pane.wait_for_text(SPACE_BAR, row=22)

        line = line_to_type(pane)
        letters = set(line) - {" "}
        check(letters and letters <= COLEMAK_RESTING_KEYS,
              "the first line %r holds letters beyond Colemak's home keys" % line, pane)
        # The keys a QWERTY keyboard has where Colemak has the line's letters;
        # each echoes as the Colemak letter of its place.
        for i, ch in enumerate(line):
            pane.type(QWERTY_KEY_OF.get(ch, ch))
            typed = line[:i + 1]
            pane.wait_until(lambda rs: rs[TYPED_ROW - 1][LINE_COLUMN - 1:LINE_COLUMN - 1 + len(typed)] == typed,
                            "%r echoed" % typed)
        pane.wait_for_text("Words Per Minute with 0 Errors", row=RESULT_ROW)
        pane.wait_for_text(SPACE_BAR, row=22)
        personal = quit_and_read_personal_file(pane)
        check(personal[45] == 1, "the personal file records %d sittings, not 1" % personal[45])
        with open(os.path.join(pane.home, "qdcoadir.qdd"), "rb") as f:
            roster = f.read()
        check(b'"C",1\r\n' in roster, "the roster does not keep Cora's keyboard letter C: %r" % roster)
        # The report names the layout and counts its teaching order.
        report = os.path.join(bin_dir, "report")
        overview = subprocess.run([report, "--home", pane.home, "--color=never"], capture_output=True, text=True)
        check(overview.returncode == 0 and re.search(r"^1 Cora +Colemak +Beginner +1 ", overview.stdout, re.M),
              "the class overview: %r" % overview.stdout)
        learner = json.loads(subprocess.run([report, "1", "--home", pane.home, "--format", "json"],
                                            capture_output=True, text=True, check=True).stdout)
        check(learner["layout"] == "Colemak" and learner["keyboard_letter"] == "C" and learner["teaching_order_length"] == 32,
              "the report's learner: %r" % learner)


if __name__ == "__main__":
    sys.exit(run_cases({
        "a_colemak_learner_types_by_colemak_positions": a_colemak_learner_types_by_colemak_positions,
    }))
