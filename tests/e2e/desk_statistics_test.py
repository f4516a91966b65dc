"""End-to-end test of a whole sitting with the real programs: a learner is
added, types a line and quits; View Statistics then shows the sitting, F3
prints the summary into the printer file, and Delete User removes the
learner and the learner's file."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from desk_steps import add_learner, choose_first_learner, make_roster, menu_choice  # noqa: E402

LINE_ROW = 12
TYPED_ROW = 13
LINE_COLUMN = 13
SPACE_BAR = " Press Space Bar to continue. "


def sitting_of_one_line(pane):
    make_roster(pane)
    add_learner(pane)
    choose_first_learner(pane, "1")
    pane.wait_for_text("...press any key.", row=24)
    pane.type("x")
    pane.wait_for_text(" My speed goal for this time is ", row=17)
    pane.keys("Enter")
    pane.wait_for_text(SPACE_BAR, row=22)
    pane.type(" ")
    rows = pane.wait_until(lambda rs: rs[TYPED_ROW - 1][LINE_COLUMN - 2:LINE_COLUMN] == ">_"
                           and rs[LINE_ROW - 1][LINE_COLUMN - 1] != " ", "a line to type")
    line = rows[LINE_ROW - 1][LINE_COLUMN - 1:].rstrip()
    pane.type_as_typist(line, TYPED_ROW, LINE_COLUMN)
    pane.wait_for_text(SPACE_BAR, row=22)
    pane.keys("Escape")
    pane.wait_for_text("Are you sure? (y/n):", row=22)
    pane.type("y")
    pane.keys("Enter")
    return line


def printed_lines(pane, count, timeout=15.0):
    deadline = time.monotonic() + timeout
    while True:
        data = b""
        if os.path.exists(pane.printer):
            with open(pane.printer, "rb") as f:
                data = f.read()
        lines = data.split(b"\r\n")
        if len(lines) == count + 1 and lines[-1] == b"":
            return [l.decode("cp437") for l in lines[:-1]]
        check(time.monotonic() < deadline, "the printer file holds %r" % data, pane)
        time.sleep(0.05)


def sitting_date(moment):
    """The date as the details list shows it: M-DD-YY, the month blank-padded."""
    return "%2d-%02d-%02d" % (moment.tm_mon, moment.tm_mday, moment.tm_year % 100)


def sitting_statistics_printout_and_delete(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        # desk dates the sitting when it records it: on the day taken here or
        # on the day its details are read (midnight may fall in between).
        before = time.localtime()
        sitting_of_one_line(pane)
        files = [n for n in os.listdir(pane.home) if n.endswith(".qdc")]
        menu_choice(pane, "2")
        check(len(files) == 1, "the learner directory holds %r" % files, pane)
        pane.wait_for_text("Select User Number: 1", row=18)
        pane.keys("Enter")

        # The screen may be half drawn when its title shows: wait for the row.
        sessions = "               Number of Sessions            1"
        pane.wait_until(lambda rs: "SESSION STATISTICS" in rs[2] and rs[9].rstrip() == sessions,
                        "the summary with one session")
        pane.keys("F3")
        pane.wait_for_text("Turn your printer on, position the paper and press any key.", row=22)
        pane.keys("Enter")
        printed = printed_lines(pane, 24)
        screen = pane.wait_until(lambda rs: "Turn your printer" not in rs[21], "the request gone")
        check(printed == [r.rstrip() for r in screen[:24]], "the printout is not the screen:\n%s" % "\n".join(printed), pane)
        check("F1 Help" not in "".join(printed), "the key line was printed", pane)

        pane.keys("F10")
        # The details' key line, the last row drawn, has no "F10 Details".
        rows = pane.wait_until(lambda rs: "SESSION DETAILS" in rs[2] and rs[9][9:16] == "  1.   "
                               and "F10 Details" not in rs[24], "the details of one sitting")
        dates = {sitting_date(before), sitting_date(time.localtime())}
        check(rows[9][16:24] in dates, "the details do not show today's sitting: %r" % rows[9], pane)
        check(rows[10].strip() == "", "the details show a second sitting", pane)
        pane.keys("Escape")

        menu_choice(pane, "4")
        pane.wait_for_text("DELETE USER", row=3)
        pane.wait_for_text("Delete User Number: 1", row=18)
        pane.keys("Enter")
        pane.wait_until(lambda rs: "W A R N I N G" in rs[5] and "User #1:  Ann" in rs[8], "the warning naming Ann")
        pane.keys("F10")
        pane.wait_until(lambda rs: "DELETE USER" in rs[2] and rs[6].rstrip() == "             1.", "the empty Delete User list")
        check(not os.path.exists(os.path.join(pane.home, files[0])), "the learner's file is still there", pane)
        with open(os.path.join(pane.home, "qdcoadir.qdd"), "rb") as f:
            roster = f.read()
        check(roster.startswith(b"0,2,") and roster.count(b"\r\n") == 1, "the roster still holds %r" % roster, pane)
        pane.keys("Escape")
        menu_choice(pane, "E")
        status = pane.wait_for_exit()
        check(status == 0, "the tutor ended with status %d" % status, pane)


CASES = {f.__name__: f for f in (sitting_statistics_printout_and_delete,)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
