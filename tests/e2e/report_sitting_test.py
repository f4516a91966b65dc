"""End-to-end test of the report after a real sitting: a learner is added
and types a line in the tutor, the details screen shows the sitting, and
`report 1 --format json` then gives that sitting with the same date and
figures, and the keys of the line typed."""

import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from desk_statistics_test import menu_choice, sitting_of_one_line  # noqa: E402

DETAILS_ROW = re.compile(r"^\s+1\.\s+(\d+)-(\d+)-(\d+)\s+(\d+) MIN\s+(\d+) WPM\s+(\d+) WPM\s+(\d+) %\s+(\d+) %\s*$")


def sitting_in_json(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        line = sitting_of_one_line(pane)
        menu_choice(pane, "2")
        pane.wait_for_text("Select User Number: 1", row=18)
        pane.keys("Enter")
        pane.wait_for_text("SESSION STATISTICS", row=3)
        pane.keys("F10")
        rows = pane.wait_for_text("SESSION DETAILS", row=3)
        shown = DETAILS_ROW.match(rows[9])
        check(shown is not None, "the details row is %r" % rows[9], pane)
        pane.keys("Escape")
        menu_choice(pane, "E")
        check(pane.wait_for_exit() == 0, "the tutor did not end", pane)

        env = dict(pane.env)
        result = subprocess.run([os.path.join(bin_dir, "report"), "1", "--format", "json"], capture_output=True, env=env)
        check(result.returncode == 0 and result.stderr == b"", "report ended %d: %r" % (result.returncode, result.stderr), pane)
        learner = json.loads(result.stdout)
        check(learner["name"] == "Ann" and learner["sittings_recorded"] == 1 and len(learner["sittings"]) == 1,
              "the report holds %r" % learner, pane)
        sitting = learner["sittings"][0]
        month, day, yy = (int(shown.group(i)) for i in (1, 2, 3))
        today = time.localtime()
        check(sitting["date"] == "%04d-%02d-%02d" % (today.tm_year, month, day) and yy == today.tm_year % 100,
              "the sitting's date %r, the screen's %r" % (sitting["date"], shown.group(0)), pane)
        check(sitting["date"] == learner["last_sitting"] == learner["first_sitting"], "first and last sitting", pane)
        figures = [sitting[k] for k in ("minutes", "best_speed", "average_speed", "best_accuracy", "average_accuracy")]
        # A new Beginner types letter lines: the screen's speeds (of word
        # lines) read 0, which the report gives as not measured.
        on_screen = [int(shown.group(i)) for i in range(4, 9)]
        check(on_screen[1:3] == [0, 0] and figures == [on_screen[0], None, None] + on_screen[3:],
              "the report's figures %r are not the screen's %r" % (figures, shown.group(0)), pane)
        check(sitting["average_accuracy"] == 100, "a line typed without an error", pane)
        # Every key of the line but its first (which is not counted) has
        # strokes and a time.
        keys = {k["key"]: k for k in learner["keys"]}
        for ch in set(line[1:]):
            key = ch.lower() if ch.isalpha() else ch
            check(key in keys and keys[key]["count"] >= 1 and keys[key]["ms_per_key"] > 0,
                  "key %r of the line %r: %r" % (ch, line, keys.get(key)), pane)


CASES = {f.__name__: f for f in (sitting_in_json,)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
