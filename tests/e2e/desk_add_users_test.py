"""End-to-end test of adding learners with the real programs: on a fresh
learner directory the roster is made, two learners are added on the Add
New User screen, and the files left behind are checked byte for byte."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402

ROSTER_QUESTION = "Can't find the roster file QDCOADIR.QDD.  Make a new one?"
PROMPT = " Make Selection:"
PROMPT_ROW = 18
ADD_TITLE = "ADD NEW USER"
LIST_ROW = 7
# The title screen stands about 7 s before desk asks its question.
START_TIMEOUT = 40.0
PERSONAL_FILE_SIZE = 3072


def add_learner(pane, name, keyboard, level, list_row):
    pane.type(name)
    pane.keys("Enter")
    pane.type(keyboard)
    pane.keys("Enter")
    pane.type(level)
    pane.keys("Enter")
    pane.wait_for_text(name, row=list_row)
    # The form is ready again: the name field empty, the message cleared.
    pane.wait_until(lambda rows: "Building your personal file" not in rows[22], "the message row cleared")


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def adding_two_learners(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        pane.wait_for_text(ROSTER_QUESTION, row=22, timeout=START_TIMEOUT)
        pane.type("Y")
        pane.keys("Enter")
        pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        today = time.strftime("%m-%d-%Y")
        pane.type("3")
        pane.keys("Enter")
        pane.wait_for_text(ADD_TITLE, row=2)
        add_learner(pane, "Ann", "Q", "B", LIST_ROW)
        add_learner(pane, "Bob Lee", "d", "a", LIST_ROW + 1)
        rows = pane.rows()
        check("Ann" in rows[LIST_ROW - 1] and "QWERTY" in rows[LIST_ROW - 1] and "Beginner" in rows[LIST_ROW - 1],
              "Ann is not listed as a QWERTY beginner", pane)
        check("Dvorak" in rows[LIST_ROW] and "Advanced" in rows[LIST_ROW], "Bob Lee is not listed as a Dvorak learner", pane)
        pane.keys("Escape")
        pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        pane.type("E")
        pane.keys("Enter")
        status = pane.wait_for_exit()
        check(status == 0, "the tutor ended with status %d" % status, pane)

        home = pane.home
        roster = read_bytes(os.path.join(home, "qdcoadir.qdd"))
        month = today[:2]
        clock = rb'"\d\d:\d\d:\d\d"'
        date = ('"%s"' % today).encode()
        expected = (rb"2,3," + date + rb"," + clock + rb"\r\n"
                    + rb'"Ann","qd' + month.encode() + rb'01An\.qdc",2,' + date + rb"," + clock + rb',"Q",1\r\n'
                    + rb'"Bob Lee","qd' + month.encode() + rb'02Bo\.qdc",3,' + date + rb"," + clock + rb',"D",3\r\n')
        check(re.fullmatch(expected, roster) is not None, "the roster file holds %r" % roster)
        names = sorted(os.listdir(home))
        # Besides the roster and the learners' files only the directory
        # lock of our own; no temporary file is left.
        wanted = sorted(["qdcoadir.qdd", "qd%s01An.qdc" % month, "qd%s02Bo.qdc" % month, "quilldeck.lock"])
        check(names == wanted, "the learner directory holds %r, not %r" % (names, wanted))
        for number, initials, name, keyboard in (("01", "An", b"Ann", b"Q"), ("02", "Bo", b"Bob Lee", b"D")):
            personal = read_bytes(os.path.join(home, "qd%s%s%s.qdc" % (month, number, initials)))
            check(len(personal) == PERSONAL_FILE_SIZE, "%s's file has %d bytes" % (name, len(personal)))
            check(personal[:23] == name.ljust(23), "%s's file starts %r" % (name, personal[:23]))
            check(personal[23:25] == bytes([int(number), 0]), "%s's learner number is %r" % (name, personal[23:25]))
            check(personal[55:57] == keyboard + b"B", "%s's file has %r at bytes 56-57" % (name, personal[55:57]))


CASES = {f.__name__: f for f in (adding_two_learners,)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
