"""End-to-end tests of the window-size request in a real xterm on a virtual
X display (Debian's xvfb, xterm and x11-utils; the cases are skipped when
they are missing). An xterm opened at 80x24, as most terminals open, grows
to 80x25 when the tutor starts and is 80x24 again after it ends, whichever
way it ends; an xterm that refuses the request (the Debian default) shows
the notice that says what to do, and Ctrl+C leaves it.

Keys are typed into the window through the X server's XTEST extension, so
xterm takes them as a keyboard's; the screen is read back with xterm's own
print-screen request (CSI i), which hands the text to a command of ours."""

import ctypes
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_steps import PROMPT, ROSTER_QUESTION  # noqa: E402
from tmux_harness import POLL_SECONDS, E2EFailure, E2ESkip, _children_of, check, run_cases  # noqa: E402

TIMEOUT = 20.0
MAIN_MENU = "QUILLDECK MAIN MENU"
SIZE_NOTICE = "QUILLDECK needs a terminal of at least 80 columns and 25 rows."
X_TOOLS = ("Xvfb", "xterm", "xwininfo")


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EFailure("timed out waiting for " + what)
        time.sleep(POLL_SECONDS)


def read_file(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


class Keyboard:
    """Key presses sent to one window through XTEST (libX11 and libXtst,
    which xterm and x11-utils bring)."""

    def __init__(self, display, window):
        try:
            self.x11 = ctypes.CDLL("libX11.so.6")
            self.xtst = ctypes.CDLL("libXtst.so.6")
        except OSError as e:
            raise E2ESkip("the X libraries cannot be loaded: %s" % e)
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise E2EFailure("cannot open the X display " + display)
        self.window = window

    def press(self, *names):
        """Key names as X calls them ("y", "Return", "Control_L"): pressed in
        order and released in reverse, so ("Control_L", "c") is Ctrl+C."""
        revert_to_parent = 2
        self.x11.XSetInputFocus(self.display, self.window, revert_to_parent, 0)
        codes = [self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(n.encode())) for n in names]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Xterm:
    """An xterm of 80x24 on a private virtual display, running `command`
    in a shell that records the program's process, its exit status and the
    terminal it ran on, as a new account: an empty home, no learner
    directory, no setting of ours but the two below."""

    def __init__(self, command, window_ops=True):
        missing = [tool for tool in X_TOOLS if shutil.which(tool) is None]
        if missing:
            raise E2ESkip("%s not installed (Debian packages xvfb, xterm, x11-utils)" % ", ".join(missing))
        self.tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-xterm-")
        self.home = os.path.join(self.tmp, "home")
        os.mkdir(self.home)
        self.learner_dir = os.path.join(self.home, ".local", "share", "quilldeck")
        self.screen_file = os.path.join(self.tmp, "screen")
        self.xvfb = None
        self.xterm = None
        self.keyboard = None
        try:
            self._start(command, window_ops)
        except BaseException:
            self.close()
            raise

    def _start(self, command, window_ops):
        # Xvfb names the display it found free on the descriptor given.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1024x768x24"],
                                     pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise E2EFailure("Xvfb did not start")
        self.display = ":" + number
        script = os.path.join(self.tmp, "run.sh")
        with open(script, "w") as f:
            f.write("#!/bin/sh\n")
            f.write('tty > "%s/tty.tmp" && mv "%s/tty.tmp" "%s/tty"\n' % ((self.tmp,) * 3))
            f.write('echo "$WINDOWID" > "%s/window"\n' % self.tmp)
            f.write('echo $$ > "%s/shell"\n' % self.tmp)
            # The program starts once the test has seen the window as it opened.
            f.write('while [ ! -e "%s/go" ]; do sleep 0.05; done\n' % self.tmp)
            f.write('%s 2> "%s/stderr"\n' % (" ".join(shlex.quote(c) for c in command), self.tmp))
            f.write('echo $? > "%s/status"\n' % self.tmp)
            f.write("sleep 60\n")
        env = {k: os.environ[k] for k in ("PATH", "USER", "LOGNAME", "TMPDIR", "TZ") if k in os.environ}
        # The printer is a file of the test's, so nothing reaches the
        # machine's spooler; the quick start shows the menu at once.
        env.update(DISPLAY=self.display, HOME=self.home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   QUILLDECK_PRINTER=os.path.join(self.tmp, "printer.out"), QUILLDECK_QUICK_START="1")
        resources = ["XTerm*printerCommand: cat > %s.tmp && mv %s.tmp %s" % ((self.screen_file,) * 3),
                     "XTerm*printAttributes: 0", "XTerm*printerAutoClose: true"]
        if window_ops:
            # Debian's xterm refuses window operations unless told otherwise.
            resources.append("XTerm*allowWindowOps: true")
        argv = ["xterm", "-geometry", "80x24+0+0"]
        for resource in resources:
            argv += ["-xrm", resource]
        self.xterm = subprocess.Popen(argv + ["-e", "sh", script], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.tty = wait_for(lambda: read_file(os.path.join(self.tmp, "tty")).strip(), "the xterm's shell")
        self.window = int(wait_for(lambda: read_file(os.path.join(self.tmp, "window")).strip(), "the window id"))
        self.keyboard = Keyboard(self.display, self.window)
        self.opened_height = self.window_height()
        check(self.size() == (24, 80), "the xterm opened at %s" % (self.size(),))
        open(os.path.join(self.tmp, "go"), "w").close()

    def close(self):
        if self.keyboard:
            self.keyboard.close()
        for process in (self.xterm, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def size(self):
        """The terminal's rows and columns, as the programs see them."""
        result = subprocess.run(["stty", "-F", self.tty, "size"], capture_output=True, text=True)
        return tuple(int(n) for n in result.stdout.split()) if result.returncode == 0 else None

    def window_height(self):
        """The window's height in pixels, as the X server has it."""
        result = subprocess.run(["xwininfo", "-display", self.display, "-id", str(self.window)], capture_output=True, text=True)
        for line in result.stdout.splitlines():
            if line.strip().startswith("Height:"):
                return int(line.split(":")[1])
        raise E2EFailure("xwininfo gave no height:\n" + result.stdout + result.stderr)

    def wait_for_size(self, rows, columns):
        return wait_for(lambda: self.size() == (rows, columns), "the terminal to be %dx%d (it is %s)"
                        % (columns, rows, self.size()))

    def screen(self):
        """The text xterm shows, through its print-screen request."""
        try:
            os.unlink(self.screen_file)
        except OSError:
            pass
        with open(self.tty, "w") as t:
            t.write("\033[i")
        return wait_for(lambda: read_file(self.screen_file), "the printed screen")

    def wait_for_screen(self, text, what):
        found = []

        def shows():
            found[:] = [self.screen()]
            return text in " ".join(line.strip() for line in found[0].splitlines())
        try:
            wait_for(shows, what)
        except E2EFailure as failure:
            raise E2EFailure("%s\nscreen:\n%s" % (failure, found[0] if found else ""))
        return found[0]

    def program_pid(self):
        shell = int(wait_for(lambda: read_file(os.path.join(self.tmp, "shell")).strip(), "the shell's process"))
        return wait_for(lambda: _children_of(shell), "the program's process")[0]

    def exit_status(self):
        return int(wait_for(lambda: read_file(os.path.join(self.tmp, "status")).strip(), "the program to end"))


def start_at_the_main_menu(xterm):
    """The window grows, and the first start's main menu with the roster
    question shows in it."""
    height = xterm.opened_height
    xterm.wait_for_size(25, 80)
    check(xterm.window_height() > height, "the window did not grow (%d pixels high)" % height)
    screen = xterm.wait_for_screen(ROSTER_QUESTION, "the roster question")
    check(MAIN_MENU in screen, "no main menu:\n" + screen)
    check(SIZE_NOTICE not in screen, "the size notice shows:\n" + screen)
    return height


def grows_for_the_tutor_and_back_after(bin_dir):
    with Xterm([os.path.join(bin_dir, "coach")]) as xterm:
        height = start_at_the_main_menu(xterm)
        xterm.keyboard.press("y")
        xterm.keyboard.press("Return")
        xterm.wait_for_screen(PROMPT.strip(), "the menu prompt")
        xterm.keyboard.press("e")
        xterm.keyboard.press("Return")
        check(xterm.exit_status() == 0, "the tutor did not end cleanly")
        xterm.wait_for_size(24, 80)
        check(xterm.window_height() == height, "the window is %d pixels high, not %d" % (xterm.window_height(), height))
        check(read_file(os.path.join(xterm.learner_dir, "qdcoadir.qdd")) != "", "the roster was not made")


def a_termination_signal_gives_the_size_back(bin_dir):
    # The request is made by coach and the size given back by desk, the
    # program running when the signal comes.
    with Xterm([os.path.join(bin_dir, "coach")]) as xterm:
        start_at_the_main_menu(xterm)
        os.kill(xterm.program_pid(), signal.SIGTERM)
        check(xterm.exit_status() == 128 + signal.SIGTERM, "the tutor did not end by the signal")
        xterm.wait_for_size(24, 80)


def a_refused_request_shows_what_to_do(bin_dir):
    with Xterm([os.path.join(bin_dir, "coach")], window_ops=False) as xterm:
        screen = xterm.wait_for_screen(SIZE_NOTICE, "the size notice")
        for text in ("This window has 80 columns and 24 rows.",
                     "Make it one row taller: drag its edge, or press Ctrl+C and type resize -s 25 80 before starting again.",
                     "Keys typed meanwhile are not taken."):
            check(text in " ".join(line.strip() for line in screen.splitlines()), "the notice lacks %r:\n%s" % (text, screen))
        xterm.keyboard.press("Control_L", "c")
        check(xterm.exit_status() == 128 + signal.SIGINT, "Ctrl+C did not end the tutor")
        check(xterm.size() == (24, 80), "the window changed: %s" % (xterm.size(),))


CASES = {
    "grows_for_the_tutor_and_back_after": grows_for_the_tutor_and_back_after,
    "a_termination_signal_gives_the_size_back": a_termination_signal_gives_the_size_back,
    "a_refused_request_shows_what_to_do": a_refused_request_shows_what_to_do,
}


if __name__ == "__main__":
    sys.exit(run_cases(CASES, needs_tmux=False))
