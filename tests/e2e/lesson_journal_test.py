"""End-to-end test of a lesson cut short: a new learner types three lines,
the tutor is killed with SIGKILL while the fourth waits, and the next start
records the three lines once, with its message; a second start records
nothing more."""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from drill_lesson_test import PROMPT, PROMPT_ROW, RESULT_ROW, SPACE_BAR, START_TIMEOUT, line_to_type, start_lesson, type_line  # noqa: E402

RECORDED = "Your last lesson was interrupted; its 3 lines have been recorded."
MESSAGE_ROW = 22


def learner_files(home):
    return sorted(n for n in os.listdir(home) if n.lower().endswith((".qdc", ".qdj")))


def sittings(home, name):
    with open(os.path.join(home, name), "rb") as f:
        return f.read()[45]


def restart_and_leave(pane, bin_dir):
    """Starts the tutor again in the same pane; returns the main menu's
    message row, then leaves with E."""
    pane.tmux("respawn-pane", "-k", "-t", "qd", "exec " + os.path.join(bin_dir, "coach"))
    rows = pane.wait_for_text(PROMPT, row=PROMPT_ROW, timeout=START_TIMEOUT)
    message = rows[MESSAGE_ROW - 1]
    pane.type("E")
    pane.keys("Enter")
    status = pane.wait_for_exit()
    check(status == 0, "the restarted tutor ended with status %d" % status, pane)
    return message


def a_lesson_killed_after_three_lines(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        start_lesson(pane)
        for _ in range(3):
            type_line(pane, line_to_type(pane))
            pane.wait_for_text("Words Per Minute", row=RESULT_ROW)
            pane.wait_for_text(SPACE_BAR, row=22)
        files = learner_files(pane.home)
        check(len(files) == 2 and files[1].lower().endswith(".qdj"), "the learner directory holds %r" % files)
        personal, journal = files
        check(sittings(pane.home, personal) == 0, "a sitting was recorded before the lesson ended")

        os.kill(pane.pane_pid(), signal.SIGKILL)
        pane.wait_for_exit()
        message = restart_and_leave(pane, bin_dir)
        check(RECORDED in message, "the restart shows %r, not the recorded lesson" % message, pane)
        check(sittings(pane.home, personal) == 1, "the interrupted lesson is recorded %d times" % sittings(pane.home, personal))
        check(not os.path.exists(os.path.join(pane.home, journal)), "the journal is still there")
        with open(os.path.join(pane.home, personal), "rb") as f:
            recorded = f.read()

        message = restart_and_leave(pane, bin_dir)
        check("interrupted" not in message, "the second restart shows %r" % message, pane)
        with open(os.path.join(pane.home, personal), "rb") as f:
            check(f.read() == recorded, "the second restart changed the learner's file")


CASES = {f.__name__: f for f in (a_lesson_killed_after_three_lines,)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
