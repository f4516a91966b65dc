"""End-to-end tests of the terminal backend and the process runner, through
the small program terminal_probe in a tmux pane: key decoding, colours and
glyphs, the small-terminal notice, hand-offs by exec and the signals."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Pane, check, executable_of, run_cases  # noqa: E402


def probe(bin_dir, mode, wrap=False, **kwargs):
    env = {"QUILLDECK_PROBE": mode}
    env.update(kwargs.pop("env", {}))
    return Pane([os.path.join(bin_dir, "terminal_probe")], wrap=wrap, extra_env=env, **kwargs)


# tmux key names (or hex bytes, "H:..") and what the keyboard must deliver:
# C<code> a character, S<scan> an extended key.
KEY_TABLE = [
    ("F1", "S59"), ("F2", "S60"), ("F5", "S63"), ("F7", "S65"), ("F9", "S67"), ("F10", "S68"),
    ("S-F1", "S84"), ("S-F5", "S88"), ("S-F10", "S93"),
    ("C-F1", "S94"), ("C-F7", "S100"), ("C-F10", "S103"),
    ("M-F1", "S104"), ("M-F9", "S112"), ("M-F10", "S113"),
    ("Home", "S71"), ("Up", "S72"), ("PPage", "S73"), ("KP-", "S74"), ("Left", "S75"),
    ("KP5", "S76"), ("Right", "S77"), ("KP+", "S78"), ("End", "S79"), ("Down", "S80"),
    ("NPage", "S81"), ("IC", "S82"), ("DC", "S83"),
    ("BSpace", "C8"), ("C-h", "C8"), ("H:7f", "C8"), ("Tab", "C9"), ("Enter", "C13"), ("C-j", "C13"),
    ("Escape", "C27"), ("a", "C97"), ("Z", "C90"), ("~", "C126"), ("Space", "C32"),
    # Ctrl+C is the quit key F7; other Ctrl+letter keys are their control
    # characters.
    ("C-c", "S65"), ("C-a", "C1"), ("C-x", "C24"),
    # Alt+F9 sent by a terminal as ESC before F9.
    ("H:1b 1b 5b 32 30 7e", "S112"),
    ("H:1b 1b 4f 50", "S104"),
]

# Keys that must be ignored: a character outside ASCII, F11 and F12.
IGNORED_KEYS = ["H:c3 a9", "F11", "F12"]


def send(pane, key):
    if key.startswith("H:"):
        pane.tmux("send-keys", "-t", "qd", "-H", *key[2:].split())
    else:
        pane.keys(key)


def keys_decoded(bin_dir):
    with probe(bin_dir, "keys") as pane:
        pane.wait_for_text("KEY PROBE", row=1)
        seen = []
        for count, (key, token) in enumerate(KEY_TABLE, start=1):
            send(pane, key)
            rows = pane.wait_for_text("COUNT %d" % count, row=2)
            seen = "".join(rows[2:24]).split()
            check(seen[-1] == token, "%s gave %s, expected %s" % (key, seen[-1], token), pane)
        for key in IGNORED_KEYS:
            send(pane, key)
        # A key after the ignored ones shows that none of them arrived.
        pane.keys("x")
        rows = pane.wait_for_text("COUNT %d" % (len(KEY_TABLE) + 1), row=2)
        seen = "".join(rows[2:24]).split()
        check(seen[-1] == "C120", "ignored keys were delivered: %s" % seen[-6:], pane)
        pane.keys("q")
        check(pane.wait_for_exit() == 0, "the probe did not end cleanly", pane)


def fast_typing_loses_nothing(bin_dir):
    text = "the swift brown fox jumps over the lazy dog 0123456789 " * 4
    with probe(bin_dir, "keys") as pane:
        pane.wait_for_text("KEY PROBE", row=1)
        pane.type(text)
        rows = pane.wait_for_text("COUNT %d" % len(text), row=2)
        seen = "".join(rows[2:24]).split()
        expected = ["C%d" % ord(c) for c in text]
        check(seen == expected, "keys lost or reordered", pane)


def a_long_paste_loses_nothing(bin_dir):
    # More keys than the backend's queue held before: none may be dropped.
    # No "q": it ends the probe.
    text = "".join("abcdefghijklmnoprstuvwxyz0123456789"[(i * 7 + i // 35) % 35] for i in range(5000))
    with probe(bin_dir, "keys") as pane:
        pane.wait_for_text("KEY PROBE", row=1)
        pane.tmux("set-buffer", "-b", "paste", text)
        pane.tmux("paste-buffer", "-d", "-b", "paste", "-t", "qd")
        rows = pane.wait_for_text("COUNT %d" % len(text), row=2, timeout=60)
        # The probe shows the last keys; the first token may be cut.
        seen = "".join(rows[2:24]).split()[1:]
        expected = ["C%d" % ord(c) for c in text]
        check(len(seen) > 100 and seen == expected[-len(seen):], "the last keys of the paste are lost or reordered", pane)
        pane.keys("x")
        pane.wait_for_text("COUNT %d" % (len(text) + 1), row=2)


# PC colour numbers to terminal colour numbers (blue and red, cyan and
# brown change places).
PC_TO_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]


def colours_and_glyphs(bin_dir):
    with probe(bin_dir, "colours") as pane:
        pane.wait_for_text("COLOUR PROBE", row=1)
        cells = pane.cells()
        for fg in range(16):
            ch, tfg, tbg, blink, reverse, bold = cells[2][fg]
            check(ch == chr(ord("A") + fg), "row 3 column %d shows %r" % (fg + 1, ch), pane)
            # A bright colour may come as its own number or as bold.
            shown = tfg + (8 if bold and tfg is not None and tfg < 8 else 0) if tfg is not None else None
            check(shown == PC_TO_TERMINAL[fg] and tbg == 0 and not reverse,
                  "foreground %d shown as %s on %s" % (fg, tfg, tbg), pane)
        for bg in range(8):
            ch, tfg, tbg, blink, reverse, bold = cells[3][bg]
            check(tfg == 7 and tbg == PC_TO_TERMINAL[bg], "background %d shown as %s on %s" % (bg, tfg, tbg), pane)
        blink_cell, reverse_cell, bright_cell, normal_cell = cells[4][0:4]
        check(blink_cell[0] == "K" and blink_cell[3] and blink_cell[1] == 7, "blinking shown as %s" % (blink_cell,), pane)
        # Reverse video is black on light grey, not the terminal's reverse.
        check(reverse_cell[1] == 0 and reverse_cell[2] == 7 and not reverse_cell[4],
              "reverse shown as %s" % (reverse_cell,), pane)
        check(bright_cell[1] == 15 or (bright_cell[1] == 7 and bright_cell[5]), "bright shown as %s" % (bright_cell,), pane)
        check(normal_cell[1] == 7 and normal_cell[2] == 0 and not normal_cell[3], "normal shown as %s" % (normal_cell,), pane)
        check(pane.row(6).startswith("╔═╗║╚╝─│┌┐└┘█▄▀↑"), "code page 437 glyphs: %r" % pane.row(6)[:16], pane)
        check(pane.row(25)[79] == "Z", "the bottom right cell is not drawn", pane)
        pane.keys("q")
        check(pane.wait_for_exit() == 0, "the probe did not end cleanly", pane)


def small_terminal_notice(bin_dir):
    notice = "QUILLDECK needs a terminal of at least 80 columns and 25 rows."
    with probe(bin_dir, "keys", width=60, height=20) as pane:
        pane.wait_until(lambda rows: notice in " ".join(r.strip() for r in rows), "the size notice")
        # Keys typed meanwhile act on nothing: they are dropped.
        pane.keys("F1")
        time.sleep(0.5)
        pane.tmux("resize-window", "-t", "qd", "-x", "80", "-y", "25")
        pane.width, pane.height = 80, 25
        rows = pane.wait_for_text("KEY PROBE", row=1)
        check(not any("QUILLDECK needs" in r for r in rows), "the notice stayed after growing", pane)
        time.sleep(0.5)
        check("COUNT 0" in pane.row(2), "a key typed in the small window was taken", pane)
        pane.keys("F1")
        pane.wait_for_text("S59", row=3)
        pane.tmux("resize-window", "-t", "qd", "-x", "79", "-y", "25")
        pane.width = 79
        pane.wait_until(lambda rows: notice in " ".join(r.strip() for r in rows), "the notice again at 79 columns")
        pane.tmux("resize-window", "-t", "qd", "-x", "80", "-y", "25")
        pane.width = 80
        pane.wait_for_text("COUNT 1", row=2)


def handoff_keeps_screen_and_process(bin_dir):
    hops = 3
    with probe(bin_dir, "handoff", wrap=True, env={"QUILLDECK_PROBE_HOPS": str(hops), "QUILLDECK_PROBE_WAIT": "1"}) as pane:
        pane.wait_for_text("HOP 0 ", row=1)
        # The first start takes "g" and hands off; the keys typed with it
        # reach the last start, none lost and in order.
        pane.type("gabc")
        pane.keys("F1")
        rows = pane.wait_for_text("KEYS C97 C98 C99 S59", row=25)
        pid = pane.program_pid()
        # Every start wrote one row; the rows of the earlier ones survived
        # as the carried screen, and all ran in the same process.
        for hop in range(hops + 1):
            check(rows[hop].startswith("HOP %d PID %d " % (hop, pid)),
                  "row %d does not show hop %d in process %d" % (hop + 1, hop, pid), pane)
        exe = executable_of(pid)
        check(exe is not None and exe.endswith("/terminal_probe"), "the process runs %s" % exe, pane)
        # The later starts sent only the cells that changed; what shows is
        # what a full repaint shows, colours included (a resize repaints).
        handed_on = pane.cells()[:24]
        pane.tmux("resize-window", "-t", "qd", "-x", "81", "-y", "25")
        pane.tmux("resize-window", "-t", "qd", "-x", "80", "-y", "25")
        pane.type("d")
        pane.wait_for_text("S59 C100", row=25)
        check(pane.cells()[:24] == handed_on, "the carried screen differs from a full repaint", pane)
        pane.keys("q")
        check(pane.wait_for_exit() == 0, "the last hop did not end cleanly", pane)
        # The modes recorded by the first start came back after the last.
        check(pane.file("stty.after") == pane.file("stty.before"),
              "terminal modes not restored:\n%s%s" % (pane.file("stty.before"), pane.file("stty.after")))


def termination_signals(bin_dir):
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        with probe(bin_dir, "keys", wrap=True) as pane:
            pane.wait_for_text("KEY PROBE", row=1)
            os.kill(pane.program_pid(), sig)
            status = pane.wait_for_exit()
            check(status == 128 + sig, "%s gave exit status %d" % (sig.name, status), pane)
            check(pane.file("stty.after") == pane.file("stty.before"),
                  "%s left the terminal modes changed" % sig.name, pane)
            check(pane.file("stderr") == "", "%s printed %r" % (sig.name, pane.file("stderr")), pane)


def a_program_that_does_not_respond_is_ended(bin_dir):
    for sig in (signal.SIGTERM, signal.SIGHUP):
        with probe(bin_dir, "spin", wrap=True) as pane:
            pane.wait_for_text("SPIN PROBE", row=1)
            started = time.monotonic()
            os.kill(pane.program_pid(), sig)
            status = pane.wait_for_exit(timeout=10)
            took = time.monotonic() - started
            check(status == 128 + sig, "%s gave exit status %d" % (sig.name, status), pane)
            check(took < 2.5, "%s took %.1f s to end the program" % (sig.name, took), pane)
            check(pane.file("stty.after") == pane.file("stty.before"),
                  "%s left the terminal modes changed" % sig.name, pane)


CASES = {f.__name__: f for f in (keys_decoded, fast_typing_loses_nothing, a_long_paste_loses_nothing, colours_and_glyphs,
                                  small_terminal_notice, handoff_keeps_screen_and_process, termination_signals,
                                  a_program_that_does_not_respond_is_ended)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
