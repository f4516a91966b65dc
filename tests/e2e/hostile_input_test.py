"""End-to-end tests of hostile surroundings: a printer that is a FIFO nobody
reads never holds the tutor (it is reported as not ready, and a signal still
ends the tutor at once), and a terminal that cannot place the cursor gets
one clear line instead of a screen."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from desk_steps import add_learner, choose_first_learner, make_roster, menu_choice  # noqa: E402

PRINT_REQUEST = "Turn your printer on, position the paper and press any key."
NOT_READY = "The printer is not ready (error 24).  Nothing was printed."


def statistics_of_a_new_learner(pane):
    make_roster(pane)
    add_learner(pane)
    choose_first_learner(pane, "2")
    pane.wait_for_text("SESSION STATISTICS", row=3)


def printer_fifo_never_blocks(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
        # The printer device is opened only when something is printed: it
        # becomes a FIFO that nobody reads.
        os.mkfifo(pane.printer)
        statistics_of_a_new_learner(pane)

        pane.keys("F3")
        pane.wait_for_text(PRINT_REQUEST, row=22)
        pane.keys("Enter")
        asked = time.monotonic()
        pane.wait_for_text(NOT_READY, row=22, timeout=20.0)
        waited = time.monotonic() - asked
        check(3.0 <= waited <= 10.0, "the printer was waited for %.1f s" % waited, pane)
        check("SESSION STATISTICS" in pane.row(3), "the statistics screen is gone", pane)

        # A termination signal during the wait ends the tutor at once.
        pane.keys("F3")
        pane.wait_for_text(PRINT_REQUEST, row=22)
        pane.keys("Enter")
        pane.wait_until(lambda rs: PRINT_REQUEST not in rs[21], "the request gone")
        sent = time.monotonic()
        os.kill(pane.program_pid(), signal.SIGTERM)
        status = pane.wait_for_exit(timeout=5.0)
        ended = time.monotonic() - sent
        check(ended < 2.0, "the tutor took %.1f s to end" % ended, pane)
        check(status == 128 + signal.SIGTERM, "the tutor ended with status %d" % status, pane)
        check(pane.file("stty.after") == pane.file("stty.before"), "terminal modes not restored", pane)


def dumb_terminal_gets_one_line(bin_dir):
    with Pane(["env", "TERM=dumb", os.path.join(bin_dir, "coach")], wrap=True) as pane:
        status = pane.wait_for_exit()
        check(status != 0, "coach ended with status 0 on a dumb terminal", pane)
        lines = pane.file("stderr").splitlines()
        check(len(lines) == 1 and "cannot place the cursor" in lines[0], "coach said %r" % lines, pane)
        check(pane.file("stty.after") == pane.file("stty.before"), "terminal modes changed", pane)


CASES = {f.__name__: f for f in (printer_fifo_never_blocks, dumb_terminal_gets_one_line)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
