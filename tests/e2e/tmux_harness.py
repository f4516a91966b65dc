"""Runs a program in a detached tmux pane of 80x25 and talks to it.

Each Pane has a private tmux server (its own socket), a fresh temporary
directory with the learner directory (QUILLDECK_HOME) and a printer file
(QUILLDECK_PRINTER), and a clean environment. The tutor starts without
its seven-second start-up measurement (QUILLDECK_QUICK_START=1) unless a
test of the start-up asks for it with quick_start=False.

A new user has none of these settings. The panes set them so that every
test's learner files and printout stay in its own temporary directory,
never in the user's, and so that the tests that are not about the start
need not wait for it. A pane made with new_account=True has none of them:
its HOME is an empty directory of its own, and the tutor makes its learner
directory there (HOME/.local/share/quilldeck) as it does for a new account. Keys go in with
send-keys, the screen comes back with capture-pane, and every wait polls
the screen every 50 ms up to a bound: nothing waits for a fixed time.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

POLL_SECONDS = 0.05
DEFAULT_TIMEOUT = 15.0
# A typist's pace: one key every 0.1 s at the fastest is about 120 words per
# minute, well below what the tutor takes for a paste (above 255).
TYPIST_SECONDS = 0.1


class E2EFailure(AssertionError):
    pass


class E2ESkip(Exception):
    """A case that cannot run on this machine (a tool is missing)."""


# The exit status of a skipped case (CTest's SKIP_RETURN_CODE).
SKIPPED = 77


def _terminal_type():
    for name in ("tmux-256color", "screen-256color", "screen"):
        if subprocess.run(["infocmp", name], capture_output=True).returncode == 0:
            return name
    return "screen"


def _clean_environment():
    # TZ too: the tests compare the dates the tutor writes with their own.
    keep = ("PATH", "HOME", "USER", "LOGNAME", "TMPDIR", "SHELL", "TZ")
    env = {k: os.environ[k] for k in keep if k in os.environ}
    env["LANG"] = "C.UTF-8"
    env["LC_ALL"] = "C.UTF-8"
    return env


class Pane:
    """A private tmux server with one pane running `command` (an argv list)."""

    def __init__(self, command, width=80, height=25, wrap=False, extra_env=None, quick_start=True, new_account=False,
                 home=None):
        self.tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-")
        # `home` given: an account's HOME that outlives the pane (a second
        # day's sitting in the same account).
        self.home = home or os.path.join(self.tmp, "home")
        if home is None:
            os.mkdir(self.home)
        # The learner directory: `home` itself, or where a new account's is.
        self.learner_dir = os.path.join(self.home, ".local", "share", "quilldeck") if new_account else self.home
        self.printer = os.path.join(self.tmp, "printer.out")
        self.socket = "quilldeck-e2e-%d-%s" % (os.getpid(), uuid.uuid4().hex[:8])
        self.config = os.path.join(self.tmp, "tmux.conf")
        with open(self.config, "w") as f:
            f.write("set -g status off\n")
            f.write("set -g remain-on-exit on\n")
            f.write("set -g default-terminal %s\n" % _terminal_type())
            f.write("set -g history-limit 100\n")
            f.write("set -sg escape-time 0\n")
        self.env = _clean_environment()
        if new_account:
            self.env["HOME"] = self.home
        else:
            self.env["QUILLDECK_HOME"] = self.home
            self.env["QUILLDECK_PRINTER"] = self.printer
            if quick_start:
                self.env["QUILLDECK_QUICK_START"] = "1"
        self.env.update(extra_env or {})
        self.wrapped = wrap
        if wrap:
            # A shell that records the terminal's modes before and after the
            # program, its exit status and its error output.
            script = os.path.join(self.tmp, "run.sh")
            with open(script, "w") as f:
                f.write("#!/bin/sh\n")
                f.write('stty -g > "%s/stty.before"\n' % self.tmp)
                f.write('%s 2> "%s/stderr"\n' % (" ".join(shlex.quote(c) for c in command), self.tmp))
                f.write('echo $? > "%s/status.tmp"\n' % self.tmp)
                f.write('stty -g > "%s/stty.after"\n' % self.tmp)
                f.write('mv "%s/status.tmp" "%s/status"\n' % (self.tmp, self.tmp))
            line = "exec sh %s" % shlex.quote(script)
        else:
            line = "exec " + " ".join(shlex.quote(c) for c in command)
        self.width, self.height = width, height
        self.socket_path = ""
        try:
            self.tmux("new-session", "-d", "-s", "qd", "-x", str(width), "-y", str(height), line)
            self.socket_path = self.tmux("display-message", "-p", "#{socket_path}").strip()
        except BaseException:
            self.close()
            raise

    # -- tmux ---------------------------------------------------------------

    def tmux(self, *args, check=True):
        run_env = dict(self.env)
        result = subprocess.run(["tmux", "-L", self.socket, "-f", self.config] + list(args),
                                capture_output=True, env=run_env)
        if check and result.returncode != 0:
            raise E2EFailure("tmux %s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result.stdout.decode("utf-8", errors="replace")

    def close(self):
        self.tmux("kill-server", check=False)
        # The server leaves its socket behind.
        if self.socket_path:
            try:
                os.unlink(self.socket_path)
            except OSError:
                pass
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- keys ---------------------------------------------------------------

    def keys(self, *names):
        """tmux key names: "Enter", "Escape", "F1", "S-F1", "C-F1", "M-F1" ..."""
        self.tmux("send-keys", "-t", "qd", *names)

    def type(self, text):
        """Literal text, one character after another."""
        # tmux takes a final ";" of an argument for its command separator.
        if text.endswith(";"):
            text = text[:-1] + "\\;"
        self.tmux("send-keys", "-t", "qd", "-l", text)

    def type_as_typist(self, text, row, column):
        """Types text key by key as a person does: each key is echoed at
        row, column on (both 1-based) before the next is sent, and keys
        come no faster than TYPIST_SECONDS apart. The pause paces the input;
        it waits for nothing."""
        last = None
        for i, ch in enumerate(text):
            if last is not None:
                time.sleep(max(0.0, last + TYPIST_SECONDS - time.monotonic()))
            last = time.monotonic()
            self.type(ch)
            typed = text[:i + 1]
            self.wait_until(lambda rs: rs[row - 1][column - 1:column - 1 + len(typed)] == typed, "%r echoed" % typed)

    def paste(self, text):
        """Text pasted into the pane at once, as a terminal's paste sends it."""
        self.tmux("set-buffer", "--", text)
        self.tmux("paste-buffer", "-t", "qd")

    # -- screen -------------------------------------------------------------

    def rows(self):
        text = self.tmux("capture-pane", "-p", "-t", "qd")
        lines = text.split("\n")[: self.height]
        lines += [""] * (self.height - len(lines))
        return [line.ljust(self.width) for line in lines]

    def row(self, n):
        """Row n (1-based), padded with blanks to the width."""
        return self.rows()[n - 1]

    def screen_text(self):
        return "\n".join("%2d|%s|" % (i + 1, r) for i, r in enumerate(self.rows()))

    def cells(self):
        """The screen as rows of (character, foreground, background, blink,
        reverse, bold); colours are terminal colour numbers, None = default."""
        text = self.tmux("capture-pane", "-p", "-e", "-t", "qd")
        grid = []
        # tmux sends only changes of attributes, so they run on from one
        # line into the next.
        state = [None, None, False, False, False]
        for line in text.split("\n")[: self.height]:
            grid.append(_parse_sgr_line(line, self.width, state))
        while len(grid) < self.height:
            grid.append([(" ", None, None, False, False, False)] * self.width)
        return grid

    # -- waiting ------------------------------------------------------------

    def wait_until(self, condition, what, timeout=DEFAULT_TIMEOUT, on_poll=None):
        deadline = time.monotonic() + timeout
        while True:
            rows = self.rows()
            if on_poll is not None:
                on_poll(rows)
            if condition(rows):
                return rows
            if time.monotonic() > deadline:
                raise E2EFailure("timed out after %.0f s waiting for %s; screen:\n%s"
                                 % (timeout, what, self.screen_text()))
            time.sleep(POLL_SECONDS)

    def wait_for_text(self, text, row=None, timeout=DEFAULT_TIMEOUT, on_poll=None):
        """Waits until `text` is on row `row` (1-based) or anywhere."""
        if row is None:
            cond = lambda rows: any(text in r for r in rows)
            what = repr(text)
        else:
            cond = lambda rows: text in rows[row - 1]
            what = "%r on row %d" % (text, row)
        return self.wait_until(cond, what, timeout, on_poll)

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end; returns its exit status."""
        deadline = time.monotonic() + timeout
        status_file = os.path.join(self.tmp, "status")
        while True:
            if self.wrapped:
                if os.path.exists(status_file):
                    with open(status_file) as f:
                        return int(f.read().strip())
            else:
                dead = self.tmux("display-message", "-p", "-t", "qd", "#{pane_dead}#{pane_dead_status}").strip()
                if dead.startswith("1"):
                    return int(dead[1:] or 0)
            if time.monotonic() > deadline:
                raise E2EFailure("timed out waiting for the program to end; screen:\n" + self.screen_text())
            time.sleep(POLL_SECONDS)

    # -- processes ----------------------------------------------------------

    def pane_pid(self):
        return int(self.tmux("display-message", "-p", "-t", "qd", "#{pane_pid}").strip())

    def program_pid(self):
        """The program's process: the pane's own, or the wrapper shell's child."""
        pid = self.pane_pid()
        if not self.wrapped:
            return pid
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while time.monotonic() < deadline:
            children = _children_of(pid)
            if children:
                return children[0]
            time.sleep(POLL_SECONDS)
        raise E2EFailure("the wrapper shell started no program")

    def file(self, name):
        with open(os.path.join(self.tmp, name)) as f:
            return f.read()


def executable_of(pid):
    try:
        return os.readlink("/proc/%d/exe" % pid)
    except OSError:
        return None


def _children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold blanks.
        fields = stat[stat.rindex(")") + 2:].split()
        if int(fields[1]) == pid:
            found.append(int(entry))
    return sorted(found)


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def _parse_sgr_line(line, width, state):
    fg, bg, blink, reverse, bold = state
    cells = []
    pos = 0
    while pos < len(line) and len(cells) < width:
        m = _SGR.match(line, pos)
        if m:
            params = [int(p) if p else 0 for p in re.split("[;:]", m.group(1))] if m.group(1) else [0]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    fg = bg = None
                    blink = reverse = bold = False
                elif p == 1:
                    bold = True
                elif p == 5:
                    blink = True
                elif p == 7:
                    reverse = True
                elif p == 22:
                    bold = False
                elif p == 25:
                    blink = False
                elif p == 27:
                    reverse = False
                elif 30 <= p <= 37:
                    fg = p - 30
                elif 90 <= p <= 97:
                    fg = p - 90 + 8
                elif p == 39:
                    fg = None
                elif 40 <= p <= 47:
                    bg = p - 40
                elif 100 <= p <= 107:
                    bg = p - 100 + 8
                elif p == 49:
                    bg = None
                elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                    if p == 38:
                        fg = params[i + 2]
                    else:
                        bg = params[i + 2]
                    i += 2
                i += 1
            pos = m.end()
            continue
        if line[pos] == "\x1b":
            # Some other sequence: skip it.
            m = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b.").match(line, pos)
            pos = m.end() if m else pos + 1
            continue
        cells.append((line[pos], fg, bg, blink, reverse, bold))
        pos += 1
    state[:] = [fg, bg, blink, reverse, bold]
    while len(cells) < width:
        cells.append((" ", fg, bg, blink, reverse, bold))
    return cells


def check(condition, message, pane=None):
    if not condition:
        if pane is not None:
            message += "\nscreen:\n" + pane.screen_text()
        raise E2EFailure(message)


def run_cases(cases, needs_tmux=True):
    """Command line: <script> --bin-dir DIR CASE. Runs one named case."""
    args = sys.argv[1:]
    if len(args) != 3 or args[0] != "--bin-dir" or args[2] not in cases:
        sys.stderr.write("usage: %s --bin-dir DIR {%s}\n" % (sys.argv[0], ",".join(sorted(cases))))
        return 2
    if needs_tmux and shutil.which("tmux") is None:
        sys.stderr.write("tmux is not installed\n")
        return 1
    try:
        cases[args[2]](os.path.abspath(args[1]))
    except E2EFailure as failure:
        sys.stderr.write("FAILED: %s\n" % failure)
        return 1
    except E2ESkip as skip:
        sys.stdout.write("SKIPPED: %s\n" % skip)
        return SKIPPED
    return 0
