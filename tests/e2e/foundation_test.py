"""End-to-end tests of the four programs handing control to one another:
a program started directly or with a damaged hand-off restarts coach,
hand-offs replace the process by exec, the tutor's end and a termination signal give the terminal back
as it was, and a missing program is reported in one line."""

import os
import shutil
import signal
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, executable_of, run_cases  # noqa: E402

PROGRAMS = ("coach", "desk", "board", "drill")
MENU_TITLE = "QUILLDECK MAIN MENU"
MENU_TITLE_ROW = 3
KEY_LINE_ROW = 25
KEY_LINE_LABELS = ("F1 Help", "F2 Instructions", "F10 Continue")
PROMPT = " Make Selection:"
PROMPT_ROW = 18
ROSTER_QUESTION = "Can't find the roster file QDCOADIR.QDD.  Make a new one?"
# The title screen stands about 7 s (the calibration) before desk shows
# its menu.
MENU_TIMEOUT = 40.0
TITLE_SECONDS = (5.0, 12.0)


def answer_roster_question(pane):
    """An on_poll hook: answers Y to a fresh learner directory's question."""
    answered = []

    def hook(rows):
        if not answered and any(ROSTER_QUESTION in r for r in rows):
            pane.type("Y")
            pane.keys("Enter")
            answered.append(True)

    return hook


def wait_for_title_screen(pane):
    rows = pane.wait_for_text(MENU_TITLE, row=MENU_TITLE_ROW)
    rows = pane.wait_until(lambda rs: all(label in rs[KEY_LINE_ROW - 1] for label in KEY_LINE_LABELS),
                           "the key line on row 25")
    return rows


def wait_for_menu_prompt(pane):
    return pane.wait_for_text(PROMPT, row=PROMPT_ROW, timeout=MENU_TIMEOUT, on_poll=answer_roster_question(pane))


def check_modes_restored(pane, what):
    before, after = pane.file("stty.before"), pane.file("stty.after")
    check(before == after, "%s: terminal modes not restored\nbefore: %safter:  %s" % (what, before, after))


def desk_restarts_coach(bin_dir):
    with Pane([os.path.join(bin_dir, "desk")], quick_start=False) as pane:
        rows = wait_for_title_screen(pane)
        shown = time.monotonic()
        check(PROMPT not in rows[PROMPT_ROW - 1], "the title screen shows the menu prompt", pane)
        # desk takes over after the calibration: its first screen is the
        # roster question of a fresh learner directory, or the menu prompt.
        pane.wait_until(lambda rs: PROMPT in rs[PROMPT_ROW - 1] or any(ROSTER_QUESTION in r for r in rs),
                        "desk's first screen", timeout=MENU_TIMEOUT)
        stood = time.monotonic() - shown
        check(TITLE_SECONDS[0] <= stood <= TITLE_SECONDS[1], "the title screen stood %.1f s" % stood, pane)
        rows = wait_for_menu_prompt(pane)
        check(MENU_TITLE in rows[MENU_TITLE_ROW - 1], "the main menu lost its title", pane)
        check(all(label in rows[KEY_LINE_ROW - 1] for label in KEY_LINE_LABELS), "the main menu lost its key line", pane)


def programs_replace_one_another(bin_dir):
    # The pane runs desk itself, so the pane's process is the program; the
    # title screen stands long enough to see coach run.
    with Pane([os.path.join(bin_dir, "desk")], quick_start=False) as pane:
        pid = pane.pane_pid()
        wait_for_title_screen(pane)
        exe = executable_of(pid)
        check(exe == os.path.realpath(os.path.join(bin_dir, "coach")), "during the title screen process %d runs %s" % (pid, exe), pane)
        wait_for_menu_prompt(pane)
        check(pane.pane_pid() == pid, "the pane's process changed", pane)
        exe = executable_of(pid)
        check(exe == os.path.realpath(os.path.join(bin_dir, "desk")), "at the main menu process %d runs %s" % (pid, exe), pane)


def end_restores_terminal_modes(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
        wait_for_menu_prompt(pane)
        pane.type("E")
        pane.keys("Enter")
        status = pane.wait_for_exit()
        check(status == 0, "the tutor ended with status %d" % status, pane)
        check_modes_restored(pane, "the end of the tutor")
        check(pane.file("stderr") == "", "the tutor printed %r" % pane.file("stderr"))


def unknown_keyboard_setting(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True, extra_env={"QUILLDECK_KEYBOARD": "azerty"}) as pane:
        rows = wait_for_menu_prompt(pane)
        check(rows[22].startswith("        "), "a keyboard mark is shown for an unknown setting", pane)
        pane.type("E")
        pane.keys("Enter")
        status = pane.wait_for_exit()
        check(status == 0, "the tutor ended with status %d" % status, pane)
        lines = pane.file("stderr").splitlines()
        check(len(lines) == 1 and "QUILLDECK_KEYBOARD=azerty" in lines[0]
              and all(name in lines[0] for name in ("qwerty", "dvorak", "colemak", "colemak-dh", "workman")),
              "the error output is %r" % lines, pane)


def missing_sibling(bin_dir):
    # (program started, program missing)
    for start, missing in (("coach", "desk"), ("desk", "coach")):
        copies = tempfile.mkdtemp(prefix="quilldeck-e2e-bin-")
        try:
            for name in PROGRAMS:
                if name != missing:
                    shutil.copy2(os.path.join(bin_dir, name), copies)
            with Pane([os.path.join(copies, start)], wrap=True) as pane:
                status = pane.wait_for_exit(timeout=MENU_TIMEOUT)
                what = "%s without %s" % (start, missing)
                check(status != 0, "%s: exit status 0" % what, pane)
                lines = pane.file("stderr").splitlines()
                check(len(lines) == 1 and ("cannot start %s" % missing) in lines[0],
                      "%s: error output %r" % (what, lines), pane)
                check_modes_restored(pane, what)
        finally:
            shutil.rmtree(copies, ignore_errors=True)


def sigterm_restores_terminal(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
        wait_for_title_screen(pane)
        os.kill(pane.program_pid(), signal.SIGTERM)
        status = pane.wait_for_exit()
        check(status == 128 + signal.SIGTERM, "SIGTERM gave exit status %d" % status, pane)
        check_modes_restored(pane, "SIGTERM")


# Every signal whose default action would end the program with the
# terminal left raw: each ends it at the main menu with the modes restored.
ENDING_SIGNALS = ("SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT", "SIGPIPE", "SIGUSR1", "SIGUSR2", "SIGALRM")


def every_ending_signal_restores_terminal(bin_dir):
    for name in ENDING_SIGNALS:
        sig = getattr(signal, name)
        with Pane([os.path.join(bin_dir, "coach")], wrap=True) as pane:
            wait_for_menu_prompt(pane)
            os.kill(pane.program_pid(), sig)
            status = pane.wait_for_exit()
            check(status == 128 + sig, "%s gave exit status %d" % (name, status), pane)
            check_modes_restored(pane, name)


# What one program sets for the next at a hand-off, inherited instead from
# the environment the tutor is started in: a request being finished, keys
# typed during a hand-off (here "E" and Enter, which would leave at once),
# a lesson lock and a session descriptor.
INHERITED_VARIABLES = {
    "QUILLDECK_ENDING": str(int(signal.SIGTERM)),
    "QUILLDECK_PENDING_KEYS": "45000d00",
    "QUILLDECK_LESSON_LOCK_FD": "3",
    "QUILLDECK_SESSION_FD": "4",
}


def inherited_internal_variables_mean_nothing(bin_dir):
    with Pane([os.path.join(bin_dir, "coach")], wrap=True, extra_env=INHERITED_VARIABLES) as pane:
        wait_for_menu_prompt(pane)
        time.sleep(1.0)
        rows = pane.wait_for_text(PROMPT, row=PROMPT_ROW)
        check(not os.path.exists(os.path.join(pane.tmp, "status")), "the tutor ended by itself", pane)
        check(rows[PROMPT_ROW - 1][30 + len(PROMPT):].strip() == "", "inherited keys were typed", pane)
        pane.type("E")
        pane.keys("Enter")
        status = pane.wait_for_exit()
        check(status == 0, "Exit gave exit status %d" % status, pane)


# Hand-off blobs that no program wrote: they must be refused and lead to a
# restart of coach, not to a crash.
DAMAGED_BLOBS = {
    "foreign": os.urandom(70000),
    "short": b"QUDK\x01\x00",
    "absurd size": b"QUDK" + struct.pack("<HHII", 1, 0, 0xFFFFFFFF, 0) + b"\0" * 64,
    "wrong checksum": b"QUDK" + struct.pack("<HHII", 1, 0, 64, 12345) + b"\0" * 64,
}


def damaged_blob_restarts_coach(bin_dir):
    for what, blob in DAMAGED_BLOBS.items():
        tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-blob-")
        try:
            path = os.path.join(tmp, "blob")
            with open(path, "wb") as f:
                f.write(blob)
            # The damaged blob stands where a hand-off leaves it: on an open
            # descriptor named in the environment.
            command = ["sh", "-c", 'exec 5<"$1"; exec "$2"', "sh", path, os.path.join(bin_dir, "drill")]
            with Pane(command, extra_env={"QUILLDECK_SESSION_FD": "5"}, quick_start=False) as pane:
                pid = pane.pane_pid()
                wait_for_title_screen(pane)
                exe = executable_of(pid)
                check(exe == os.path.realpath(os.path.join(bin_dir, "coach")),
                      "%s blob: process %d runs %s" % (what, pid, exe), pane)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)


CASES = {f.__name__: f for f in (unknown_keyboard_setting, desk_restarts_coach, programs_replace_one_another, end_restores_terminal_modes,
                                  missing_sibling, sigterm_restores_terminal, every_ending_signal_restores_terminal,
                                  inherited_internal_variables_mean_nothing, damaged_blob_restarts_coach)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
