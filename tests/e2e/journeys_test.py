"""Learners' journeys, end to end, as users take them: the installed tree
(installed, then moved elsewhere) started with its `quilldeck` command by a
new account, whose HOME is empty and who has none of the tutor's settings.
A first start to the main menu and a recorded lesson; an Intermediate
learner's nine word lines and an Advanced learner's lesson, each recorded
with its sitting count; two sittings of a Dvorak learner on two days
(faketime), and the report afterwards showing them."""

import csv
import io
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import E2ESkip, Pane, check, run_cases  # noqa: E402
from desk_steps import (MESSAGE_ROW, PROMPT, PROMPT_ROW, ROSTER_QUESTION, START_TIMEOUT, WELCOME,  # noqa: E402
                        add_learner, menu_choice)
from drill_lesson_test import GOAL, SPACE_BAR, line_to_type, quit_lesson_and_tutor, type_line  # noqa: E402
from install_test import InstalledTree  # noqa: E402

SITTINGS_BYTE = 45
SLOT_OFFSET = 160 * 16
# Where a new account's learner files are, below its HOME.
LEARNER_DIR = os.path.join(".local", "share", "quilldeck")


def mode_of(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def first_start(pane, timeout=START_TIMEOUT):
    """A new account's first start: the roster question, Y, the menu."""
    pane.wait_for_text(ROSTER_QUESTION, row=MESSAGE_ROW, timeout=timeout)
    pane.type("Y")
    pane.keys("Enter")
    pane.wait_for_text(PROMPT, row=PROMPT_ROW)


def begin_lesson(pane, number="1"):
    """Begin Lesson for a learner, past the welcome and the speed goal."""
    menu_choice(pane, "1")
    pane.wait_for_text("Select User Number:", row=PROMPT_ROW)
    pane.keys("BSpace", "BSpace")
    pane.type(number)
    pane.keys("Enter")
    pane.wait_until(lambda rs: WELCOME in rs[23] or GOAL in rs[16], "the welcome or the speed goal")
    if WELCOME in pane.row(24):
        pane.type("x")
    pane.wait_for_text(GOAL, row=17)
    pane.keys("Enter")
    pane.wait_for_text(SPACE_BAR, row=22)


def type_lines(pane, count, word_lines=0, characters=0, most=24):
    """Types lines as a typist does: `count` lines at least, and on until
    `word_lines` of them were word lines and they held `characters`
    different characters (at most `most` lines); the lines typed."""
    lines = []
    while len(lines) < most:
        words = [l for l in lines if is_word_line(l)]
        if len(lines) >= count and len(words) >= word_lines and len(set("".join(lines)) - {" "}) >= characters:
            break
        line = line_to_type(pane)
        type_line(pane, line)
        pane.wait_for_text(SPACE_BAR, row=22)
        lines.append(line)
    return lines


def is_word_line(line):
    """A line of words; a drill line repeats a handful of letters."""
    return len(set(line) - {" "}) > 5


# A lesson whose ranking of its letters runs beyond twenty: the fastest and
# slowest letters then hold more than ten each.
RANKED_BEYOND_TWENTY = 21


def personal_files(learner_dir):
    """The learner files by name, as bytes."""
    found = {}
    for name in sorted(os.listdir(learner_dir)):
        if name.lower().endswith(".qdc"):
            with open(os.path.join(learner_dir, name), "rb") as f:
                found[name] = f.read()
    return found


def check_recorded(pane, sittings, what):
    """The one learner file holds `sittings` sittings, each slot dated; no
    journal is left and nothing was set aside as damaged."""
    files = personal_files(pane.learner_dir)
    check(len(files) == 1, "%s: the learner directory holds %r" % (what, sorted(os.listdir(pane.learner_dir))))
    name, personal = next(iter(files.items()))
    check(personal[SITTINGS_BYTE] == sittings, "%s: %s records %d sittings, not %d"
          % (what, name, personal[SITTINGS_BYTE], sittings))
    for n in range(sittings):
        code = struct.unpack("<h", personal[SLOT_OFFSET + 16 * n:SLOT_OFFSET + 16 * n + 2])[0]
        check(code > 0, "%s: sitting %d has no date" % (what, n + 1))
    left = [n for n in os.listdir(pane.learner_dir) if ".qdj" in n.lower()]
    check(not left, "%s: journals left in the learner directory: %r" % (what, left))
    return personal


def tutor(tree, extra=(), quick=True):
    return [tree.command] + (["--quick"] if quick else []) + list(extra)


def a_new_account_starts_and_records_a_lesson(bin_dir):
    with InstalledTree(bin_dir) as tree:
        # The full start, as a user's first one is.
        with Pane(tutor(tree, quick=False), new_account=True, quick_start=False) as pane:
            check(not os.path.exists(os.path.join(pane.home, ".local")), "the new HOME is not empty")
            first_start(pane, timeout=40)
            for part in (".local", os.path.join(".local", "share"), LEARNER_DIR):
                check(mode_of(os.path.join(pane.home, part)) == 0o700, "~/%s is not private" % part, pane)
            add_learner(pane)
            begin_lesson(pane)
            type_lines(pane, 2)
            status = quit_lesson_and_tutor(pane)
            check(status == 0, "the tutor ended with status %d" % status, pane)
            check_recorded(pane, 1, "a new account's lesson")
            for name in os.listdir(pane.learner_dir):
                path = os.path.join(pane.learner_dir, name)
                check(mode_of(path) == 0o600, "%s has mode %o, not 600" % (name, mode_of(path)))


def lesson_of_a_level(bin_dir, level, lines, what):
    with InstalledTree(bin_dir) as tree:
        with Pane(tutor(tree), new_account=True, quick_start=False) as pane:
            first_start(pane)
            add_learner(pane, ("Ida", "Q", level))
            begin_lesson(pane)
            typed = type_lines(pane, lines, word_lines=lines, characters=RANKED_BEYOND_TWENTY)
            distinct = len(set("".join(typed)) - {" "})
            check(distinct >= RANKED_BEYOND_TWENTY, "%s: only %d characters in %r" % (what, distinct, typed), pane)
            status = quit_lesson_and_tutor(pane)
            check(status == 0, "%s: the tutor ended with status %d" % (what, status), pane)
            check_recorded(pane, 1, what)
            # The roster keeps the learner at the level chosen, or above it.
            with open(os.path.join(pane.learner_dir, "qdcoadir.qdd")) as f:
                roster = f.read()
            check('"Ida"' in roster, "%s: the roster lost its learner: %r" % (what, roster))


def an_intermediate_learner_types_nine_word_lines(bin_dir):
    lesson_of_a_level(bin_dir, "I", 9, "an Intermediate learner's nine lines")


def an_advanced_learner_types_a_lesson(bin_dir):
    lesson_of_a_level(bin_dir, "A", 3, "an Advanced learner's three lines")


DAYS = ("2026-12-20", "2026-12-21")


def two_sittings_on_two_days_and_the_report(bin_dir):
    if shutil.which("faketime") is None:
        raise E2ESkip("faketime is not installed")
    account = tempfile.mkdtemp(prefix="quilldeck-e2e-account-")
    try:
        with InstalledTree(bin_dir) as tree:
            for day, sittings in zip(DAYS, (1, 2)):
                # The machine's clock is that day's; the monotonic clock the
                # lesson times its keys with runs as it does.
                # A Dvorak typist's keyboard is set to Dvorak, and says so:
                # the characters typed are those shown.
                command = ["faketime", day + " 10:00:00"] + tutor(tree)
                with Pane(command, new_account=True, quick_start=False, home=account,
                          extra_env={"FAKETIME_DONT_FAKE_MONOTONIC": "1", "QUILLDECK_KEYBOARD": "dvorak"}) as pane:
                    if sittings == 1:
                        first_start(pane)
                        add_learner(pane, ("Dee", "D", "I"))
                    begin_lesson(pane)
                    type_lines(pane, 2)
                    status = quit_lesson_and_tutor(pane)
                    check(status == 0, "%s: the tutor ended with status %d" % (day, status), pane)
                    check_recorded(pane, sittings, "the sitting of " + day)
            env = {k: v for k, v in os.environ.items() if not k.startswith("QUILLDECK_")}
            env["HOME"] = account
            env.pop("XDG_DATA_HOME", None)
            result = subprocess.run([tree.command, "report", "1", "--format", "csv"], capture_output=True, text=True,
                                    env=env)
            check(result.returncode == 0, "the report failed (%d): %s" % (result.returncode, result.stderr))
            rows = list(csv.DictReader(io.StringIO(result.stdout)))
            check([r["date"] for r in rows] == list(DAYS), "the report's sittings: %r" % rows)
            check([r["sitting"] for r in rows] == ["1", "2"], "the report's sitting numbers: %r" % rows)
            overview = subprocess.run([tree.command, "report", "--format", "text"], capture_output=True, text=True,
                                      env=env)
            check(overview.returncode == 0, "the overview failed: %s" % overview.stderr)
            line = next((l for l in overview.stdout.splitlines() if "Dee" in l), "")
            check(" 2 " in line and DAYS[1] in line, "the overview's row: %r\n%s" % (line, overview.stdout))
    finally:
        shutil.rmtree(account, ignore_errors=True)


CASES = {f.__name__: f for f in (a_new_account_starts_and_records_a_lesson, an_intermediate_learner_types_nine_word_lines,
                                  an_advanced_learner_types_a_lesson, two_sittings_on_two_days_and_the_report)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
