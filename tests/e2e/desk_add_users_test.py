"""End-to-end tests of adding learners with the real programs: on a fresh
learner directory the roster is made, two learners are added on the Add
New User screen, and the files left behind are checked byte for byte; a
name typed with letters the tutor cannot store is told, stored without
them, and found by the report as it was typed."""

import os
import re
import subprocess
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


def open_add_user(pane):
    """Makes the roster of the fresh directory and opens Add New User."""
    pane.wait_for_text(ROSTER_QUESTION, row=22, timeout=START_TIMEOUT)
    pane.type("Y")
    pane.keys("Enter")
    pane.wait_for_text(PROMPT, row=PROMPT_ROW)
    pane.type("3")
    pane.keys("Enter")
    pane.wait_for_text(ADD_TITLE, row=2)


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


def either(texts):
    """A pattern that matches any of the texts."""
    return b"(?:" + b"|".join(re.escape(t.encode()) for t in sorted(texts)) + b")"


def adding_two_learners(bin_dir):
    # desk dates the roster and the learners as it writes them: on the day
    # taken here or on the day taken once the tutor has ended (midnight may
    # fall in between).
    before = time.strftime("%m-%d-%Y")
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        open_add_user(pane)
        add_learner(pane, "Ann", "Q", "B", LIST_ROW)
        add_learner(pane, "Bob Lee", "d", "a", LIST_ROW + 1)
        pane.wait_until(lambda rows: all(word in rows[LIST_ROW - 1] for word in ("Ann", "QWERTY", "Beginner"))
                        and all(word in rows[LIST_ROW] for word in ("Bob Lee", "Dvorak", "Advanced")),
                        "Ann listed as a QWERTY beginner and Bob Lee as an advanced Dvorak learner")
        pane.keys("Escape")
        pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        pane.type("E")
        pane.keys("Enter")
        status = pane.wait_for_exit()
        check(status == 0, "the tutor ended with status %d" % status, pane)

        home = pane.home
        roster = read_bytes(os.path.join(home, "qdcoadir.qdd"))
        dates = {before, time.strftime("%m-%d-%Y")}
        month = either({d[:2] for d in dates})
        clock = rb'"\d\d:\d\d:\d\d"'
        date = b'"' + either(dates) + b'"'
        expected = (rb"2,3," + date + rb"," + clock + rb"\r\n"
                    + rb'"Ann","qd' + month + rb'01An\.qdc",2,' + date + rb"," + clock + rb',"Q",1\r\n'
                    + rb'"Bob Lee","qd' + month + rb'02Bo\.qdc",3,' + date + rb"," + clock + rb',"D",3\r\n')
        check(re.fullmatch(expected, roster) is not None, "the roster file holds %r" % roster)
        names = sorted(os.listdir(home))
        # Besides the roster and the learners' files only the directory
        # lock of our own; no temporary file is left.
        wanted = [rb"qdcoadir\.qdd", rb"qd" + month + rb"01An\.qdc", rb"qd" + month + rb"02Bo\.qdc", rb"quilldeck\.lock"]
        found = [[n for n in names if re.fullmatch(w, n.encode())] for w in wanted]
        check(len(names) == 4 and all(len(f) == 1 for f in found), "the learner directory holds %r" % names)
        for (file,), number, name, keyboard in zip(found[1:3], (1, 2), (b"Ann", b"Bob Lee"), (b"Q", b"D")):
            personal = read_bytes(os.path.join(home, file))
            check(len(personal) == PERSONAL_FILE_SIZE, "%s's file has %d bytes" % (name, len(personal)))
            check(personal[:23] == name.ljust(23), "%s's file starts %r" % (name, personal[:23]))
            check(personal[23:25] == bytes([number, 0]), "%s's learner number is %r" % (name, personal[23:25]))
            check(personal[55:57] == keyboard + b"B", "%s's file has %r at bytes 56-57" % (name, personal[55:57]))


REFUSED = "Only the letters A to Z, digits, blanks and ASCII signs can be typed here."


def a_name_with_accents(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")]) as pane:
        open_add_user(pane)
        pane.type("Zoë Müller")
        rows = pane.wait_for_text(REFUSED, row=23)
        check(rows[16][40:49] == "Zo Mller ", "the name field shows %r" % rows[16][40:49], pane)
        pane.keys("Enter")
        pane.wait_until(lambda rows: REFUSED not in rows[22], "the notice gone with the field")
        pane.type("Q")
        pane.keys("Enter")
        pane.type("I")
        pane.keys("Enter")
        pane.wait_for_text("Zo Mller", row=LIST_ROW)
        pane.keys("Escape")
        pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        pane.type("E")
        pane.keys("Enter")
        check(pane.wait_for_exit() == 0, "the tutor did not end cleanly", pane)
        roster = read_bytes(os.path.join(pane.home, "qdcoadir.qdd"))
        check(b'"Zo Mller","qd' in roster, "the roster holds %r" % roster)
        env = dict(pane.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        result = subprocess.run([os.path.join(bin_dir, "report"), "Zoë Müller"], capture_output=True, env=env)
        check(result.returncode == 0 and result.stdout.startswith(b"QUILLDECK report: Zo Mller (learner 1)\n"),
              "report \"Zoë Müller\" gave %d: %r %r" % (result.returncode, result.stdout[:80], result.stderr))


CASES = {f.__name__: f for f in (adding_two_learners, a_name_with_accents)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
