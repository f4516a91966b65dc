"""End-to-end tests of a practice text and a timed test with the real
`quilldeck` command: the first line of a lesson is the text's first words,
a line typed correctly scores no error and ESC y records the sitting; a
timed test stopped by SIGTERM is still recorded as a sitting, without
figures of a test it did not finish; and every file or number that cannot
be used gives one line and its exit status before the terminal is touched."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, run_cases  # noqa: E402
from drill_lesson_test import (LINE_COLUMN, LINE_ROW, SPACE_BAR, TYPED_ROW,  # noqa: E402
                               line_to_type, quit_lesson_and_tutor, start_lesson)

RESULT_ROW = 19

# A letter of a learner's own, with the typographic marks a word processor
# leaves in it.
LETTER = ("Dear Ann,\n\n"
          "thank you for the \u201cnotes\u201d you sent \u2014 they were a great help\u2026\n"
          "I typed them all in one evening.\n")
FIRST_LINE = "Dear Ann,"
SECOND_LINE = 'thank you for the "notes" you sent - they were a great'


class TextFile:
    """A file of the learner's own, in a directory of its own."""

    def __init__(self, data):
        self.dir = tempfile.mkdtemp(prefix="quilldeck-text-")
        self.path = os.path.join(self.dir, "letter.txt")
        with open(self.path, "wb") as f:
            f.write(data)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.dir, ignore_errors=True)


def learner_files(pane, extension):
    return [n for n in os.listdir(pane.home) if n.endswith(extension)]


def sittings_recorded(pane):
    files = learner_files(pane, ".qdc")
    check(len(files) == 1, "the learner directory holds %r" % files)
    with open(os.path.join(pane.home, files[0]), "rb") as f:
        return f.read()[45]


def a_text_of_your_own(bin_dir):
    with TextFile(LETTER.encode()) as text, \
            Pane([os.path.join(bin_dir, "quilldeck"), "--text", text.path, "--quick"]) as pane:
        start_lesson(pane, "I")
        line = line_to_type(pane)
        check(line == FIRST_LINE, "the first line is %r, not the text's first words %r" % (line, FIRST_LINE), pane)
        pane.type_as_typist(line, TYPED_ROW, LINE_COLUMN)
        pane.wait_for_text("Words Per Minute with 0 Errors", row=RESULT_ROW)
        pane.wait_for_text(SPACE_BAR, row=22)
        line = line_to_type(pane)
        check(line == SECOND_LINE, "the second line is %r, not %r" % (line, SECOND_LINE), pane)
        # ESC and y on the line: desk records the sitting.
        status = quit_lesson_and_tutor(pane, question_row=14)
        check(status == 0, "the tutor ended with status %d" % status, pane)
        check(sittings_recorded(pane) == 1, "the sitting is not recorded")
        check(learner_files(pane, ".qdt") == [], "a lesson that was no test left %r" % learner_files(pane, ".qdt"))


def a_test_ended_by_a_signal_is_recorded(bin_dir):
    with TextFile(LETTER.encode()) as text, \
            Pane([os.path.join(bin_dir, "quilldeck"), "--text", text.path, "--minutes", "5", "--quick"], wrap=True) as pane:
        start_lesson(pane, "A")
        line = line_to_type(pane)
        # The next line follows the last key at once, without the score board.
        pane.type_as_typist(line[:-1], TYPED_ROW, LINE_COLUMN)
        pane.type(line[-1])
        pane.wait_until(lambda rs: rs[LINE_ROW - 1][LINE_COLUMN - 1:].rstrip() == SECOND_LINE, "the test's second line")
        os.kill(pane.program_pid(), signal.SIGTERM)
        status = pane.wait_for_exit(timeout=10)
        check(status == 128 + signal.SIGTERM, "SIGTERM gave exit status %d" % status, pane)
        check(sittings_recorded(pane) == 1, "the test's sitting is not recorded")
        check(learner_files(pane, ".qdj") == [], "the journal is left: %r" % learner_files(pane, ".qdj"))
        check(learner_files(pane, ".qdt") == [], "a test cut short left figures: %r" % learner_files(pane, ".qdt"))


def bad_input_gets_one_line(bin_dir):
    """Each file or number that cannot be used: one line on standard error,
    naming the file, and the exit status, with nothing on the terminal."""
    quilldeck = os.path.join(bin_dir, "quilldeck")
    with TextFile(b"") as empty:
        files = {
            "missing": (os.path.join(empty.dir, "missing.txt"), "No such file or directory"),
            "empty": (empty.path, "it is empty"),
            "binary": (None, "it holds NUL bytes (a binary file)"),
            "latin1": (None, "it is not UTF-8 text (line 2)"),
            "directory": (empty.dir, "it is a directory"),
        }
        for name, data in (("binary", b"text\0\x01\x02"), ("latin1", b"one\ncaf\xe9\n")):
            path = os.path.join(empty.dir, name + ".txt")
            with open(path, "wb") as f:
                f.write(data)
            files[name] = (path, files[name][1])
        runs = [(["--text", path, "--quick"], 1, path, reason) for path, reason in files.values()]
        runs += [(["--minutes", value], 2, "'--minutes'", "") for value in ("0", "61", "ten", "1.5")]
        env = dict(os.environ)
        env["QUILLDECK_HOME"] = os.path.join(empty.dir, "home")
        for args, expected, named, reason in runs:
            done = subprocess.run([quilldeck] + args, capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL,
                                  timeout=30)
            lines = done.stderr.splitlines()
            check(done.returncode == expected, "%r gave exit status %d, not %d" % (args, done.returncode, expected))
            check(len(lines) == 1 and named in lines[0] and reason in lines[0],
                  "%r said %r" % (args, done.stderr))
            check(done.stdout == "", "%r wrote %r to the terminal" % (args, done.stdout))
        # The settings themselves are checked as well.
        for variable, value, expected in (("QUILLDECK_TEXT", files["empty"][0], 1), ("QUILLDECK_TEST_MINUTES", "0", 2)):
            done = subprocess.run([quilldeck, "--quick"], capture_output=True, text=True, env=dict(env, **{variable: value}),
                                  stdin=subprocess.DEVNULL, timeout=30)
            check(done.returncode == expected and len(done.stderr.splitlines()) == 1 and variable in done.stderr
                  or value in done.stderr, "%s=%s gave %d: %r" % (variable, value, done.returncode, done.stderr))


CASES = {f.__name__: f for f in (a_text_of_your_own, a_test_ended_by_a_signal_is_recorded, bad_input_gets_one_line)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
