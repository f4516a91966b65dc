"""End-to-end tests of the installed tutor: an installed tree, moved away
from where it was installed and from the build, runs a whole sitting from
its own files; the `quilldeck` command's options, its errors and the
terminal modes it leaves; the data directory missing; the man page lint;
and the Debian package's contents, installation and removal."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drill_lesson_test import SPACE_BAR, WELCOME, line_to_type, quit_lesson_and_tutor, start_lesson, type_line  # noqa: E402
from tmux_harness import E2ESkip, Pane, check, executable_of, run_cases  # noqa: E402
from desk_steps import MESSAGE_ROW, PROMPT, PROMPT_ROW, ROSTER_QUESTION, add_learner, choose_first_learner  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAMS = ("coach", "desk", "board", "drill")
DATA_FILES = ("WORDLSTQ.TXT", "WORDLSTD.TXT", "WORDLSTC.TXT", "WORDLSTH.TXT", "WORDLSTW.TXT", "QUILLDK.HLP", "QUILLDK.SCR", "QUILLDK.PRN")
HELP_TITLE = "HELP  -  QUILLDECK MAIN MENU"
INSTRUCTION_TITLE = "QUILLDECK Instructions"
# Installed beside the programs and the data, below the prefix.
INSTALLED_DOCS = ["share/man/man1/quilldeck.1.gz", "share/applications/quilldeck.desktop",
                  "share/icons/hicolor/scalable/apps/quilldeck.svg", "share/doc/quilldeck/README.md",
                  "share/doc/quilldeck/copyright", "share/doc/quilldeck/changelog.Debian.gz",
                  "share/lintian/overrides/quilldeck"]
# The quick start reaches desk's first screen at once; the full one after
# about 7 s. The bound leaves room for a loaded machine.
QUICK_START_SECONDS = 3.0


def build_dir_of(bin_dir):
    return os.path.dirname(bin_dir)


class InstalledTree:
    """Installs the build with DESTDIR into a temporary directory, then moves
    the staged prefix elsewhere: the programs can find nothing of the build
    tree and nothing where they were installed."""

    def __init__(self, bin_dir):
        self.tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-install-")
        stage = os.path.join(self.tmp, "stage")
        env = dict(os.environ, DESTDIR=stage)
        result = subprocess.run(["cmake", "--install", build_dir_of(bin_dir), "--prefix", "/opt/quilldeck"],
                                capture_output=True, text=True, env=env)
        if result.returncode != 0:
            self.close()
            raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)
        self.prefix = os.path.join(self.tmp, "moved", "qd")
        os.makedirs(os.path.dirname(self.prefix))
        os.rename(os.path.join(stage, "opt", "quilldeck"), self.prefix)
        shutil.rmtree(stage)
        self.command = os.path.join(self.prefix, "bin", "quilldeck")
        self.program_dir = os.path.join(self.prefix, "libexec", "quilldeck")
        self.data_dir = os.path.join(self.prefix, "share", "quilldeck")

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def check_modes_kept(pane, what):
    before, after = pane.file("stty.before"), pane.file("stty.after")
    check(before == after, "%s changed the terminal modes\nbefore: %safter:  %s" % (what, before, after))


def installed_tree_runs_a_sitting(bin_dir):
    with InstalledTree(bin_dir) as tree:
        for name in ["bin/quilldeck"] + ["libexec/quilldeck/" + p for p in PROGRAMS] + \
                ["share/quilldeck/" + f for f in DATA_FILES] + \
                INSTALLED_DOCS:
            check(os.path.isfile(os.path.join(tree.prefix, name)), "the installed tree lacks %s" % name)
        # The full start is asked for, so only --quick makes it quick.
        with Pane([tree.command, "--quick"], quick_start=False) as pane:
            started = time.monotonic()
            pane.wait_until(lambda rs: ROSTER_QUESTION in rs[MESSAGE_ROW - 1], "desk's roster question")
            took = time.monotonic() - started
            check(took < QUICK_START_SECONDS, "the quick start took %.1f s to reach desk" % took, pane)
            check(executable_of(pane.pane_pid()) == os.path.join(tree.program_dir, "desk"),
                  "desk does not run from the installed tree but from %s" % executable_of(pane.pane_pid()), pane)
            start_lesson(pane)
            line = line_to_type(pane)
            check(line != "", "no line to type", pane)
            type_line(pane, line)
            pane.wait_for_text("Words Per Minute", row=19)
            pane.wait_for_text(SPACE_BAR, row=MESSAGE_ROW)
            pane.keys("Escape")
            pane.wait_for_text("Are you sure? (y/n):", row=MESSAGE_ROW)
            pane.type("y")
            pane.keys("Enter")
            pane.wait_for_text(PROMPT, row=PROMPT_ROW)
            # Help and the instructions, read from the installed share dir.
            pane.keys("F1")
            pane.wait_for_text(HELP_TITLE, row=1)
            pane.keys("F2")
            pane.wait_for_text(INSTRUCTION_TITLE, row=1)
            pane.wait_for_text("Contents")
            # F3 prints the document file.
            with open(os.path.join(tree.data_dir, "QUILLDK.PRN"), "rb") as f:
                document = f.read()
            pane.keys("F3")
            pane.wait_until(lambda rs: os.path.exists(pane.printer) and os.path.getsize(pane.printer) >= len(document),
                            "the document printed")
            pane.keys("F10")
            pane.wait_for_text(PROMPT, row=PROMPT_ROW)
            pane.type("E")
            pane.keys("Enter")
            status = pane.wait_for_exit()
            check(status == 0, "the tutor ended with status %d" % status, pane)
            with open(pane.printer, "rb") as f:
                printed = f.read()
            check(document in printed, "the printout is not the installed document file")
            personal = [n for n in os.listdir(pane.home) if n.endswith(".qdc")]
            check(len(personal) == 1, "the learner directory holds %r" % os.listdir(pane.home))


# (arguments, exit status, what stdout starts with, what stderr holds)
LAUNCHER_CASES = (
    (["--help"], 0, "Usage: quilldeck", ""),
    (["--quick", "-h"], 0, "Usage: quilldeck", ""),
    (["--version"], 0, "quilldeck ", ""),
    (["--bogus"], 2, "", "quilldeck: unknown option '--bogus' (see 'quilldeck --help')\n"),
    (["lesson"], 2, "", "quilldeck: unknown command 'lesson' (see 'quilldeck --help')\n"),
    (["--home"], 2, "", "quilldeck: option '--home' needs a directory (see 'quilldeck --help')\n"),
    (["--minutes", "61"], 2, "",
     "quilldeck: option '--minutes' takes a whole number from 1 to 60, not '61' (see 'quilldeck --help')\n"),
)


def launcher_options(bin_dir):
    with InstalledTree(bin_dir) as tree:
        version = None
        for args, status, out, err in LAUNCHER_CASES:
            what = "quilldeck " + " ".join(args)
            result = run([tree.command] + args)
            check(result.returncode == status, "%s: exit status %d" % (what, result.returncode))
            check(result.stdout.startswith(out) and (out or result.stdout == ""), "%s: output %r" % (what, result.stdout))
            check(result.stderr == err, "%s: error output %r" % (what, result.stderr))
            if args == ["--version"]:
                version = result.stdout
            # On a terminal: the same, and the terminal's modes untouched.
            with Pane([tree.command] + args, wrap=True) as pane:
                check(pane.wait_for_exit() == status, "%s in a terminal: another exit status" % what, pane)
                check(pane.file("stderr") == err, "%s in a terminal: error output %r" % (what, pane.file("stderr")))
                check_modes_kept(pane, what)
        check(version is not None and version.count("\n") == 1 and version.split()[1][0].isdigit(),
              "the version line is %r" % version)
        help_text = run([tree.command, "--help"]).stdout
        for setting in ("QUILLDECK_HOME", "QUILLDECK_DATA_DIR", "QUILLDECK_KEYBOARD", "QUILLDECK_QUICK_START",
                        "QUILLDECK_DRIVE_A", "QUILLDECK_PRINTER", "QUILLDECK_TEXT", "QUILLDECK_TEST_MINUTES", "NO_COLOR",
                        ".local/share/quilldeck"):
            check(setting in help_text, "--help does not mention %s" % setting)
        check(len(help_text.splitlines()) <= 25 and max(len(l) for l in help_text.splitlines()) < 80,
              "--help does not fit an 80x25 screen")
        # `report` hands over to the report program, or says it is missing.
        report = os.path.join(tree.program_dir, "report")
        result = run([tree.command, "report", "--help"])
        if os.path.exists(report):
            check(result.returncode == 0, "quilldeck report --help: exit status %d" % result.returncode)
        else:
            check(result.returncode == 2 and result.stderr.count("\n") == 1 and "report" in result.stderr,
                  "quilldeck report without the program: status %d, %r" % (result.returncode, result.stderr))


def home_option(bin_dir):
    with InstalledTree(bin_dir) as tree:
        a_file = os.path.join(tree.tmp, "a-file")
        with open(a_file, "w") as f:
            f.write("not a directory\n")
        for home in (a_file, os.path.join(a_file, "below"), "/proc/quilldeck"):
            with Pane([tree.command, "--home", home], wrap=True) as pane:
                status = pane.wait_for_exit()
                lines = pane.file("stderr").splitlines()
                check(status == 1, "--home %s: exit status %d" % (home, status), pane)
                check(len(lines) == 1 and lines[0].startswith("quilldeck: cannot use '%s'" % home),
                      "--home %s: error output %r" % (home, lines), pane)
                check_modes_kept(pane, "--home " + home)
                check(not any("QUILLDECK" in r for r in pane.rows()), "--home %s: the tutor started" % home, pane)
        # The report, which never writes, makes no directory.
        missing = os.path.join(tree.tmp, "no-such-class")
        result = run([tree.command, "--home", missing, "report"])
        check(result.returncode == 1 and not os.path.exists(missing) and result.stderr.count("\n") == 1,
              "--home of a missing directory for report: status %d, %r" % (result.returncode, result.stderr))
        # A new directory is made (private) and holds the learner files.
        home = os.path.join(tree.tmp, "class", "room 1")
        with Pane([tree.command, "--home", home]) as pane:
            pane.wait_for_text(ROSTER_QUESTION, row=MESSAGE_ROW)
            pane.type("Y")
            pane.keys("Enter")
            pane.wait_for_text(PROMPT, row=PROMPT_ROW)
            check(os.stat(home).st_mode & 0o777 == 0o700, "--home made %s with mode %o" % (home, os.stat(home).st_mode))
            check(os.listdir(home) != [] and os.listdir(pane.home) == [],
                  "the roster is not in --home's directory: %r, %r" % (os.listdir(home), os.listdir(pane.home)), pane)


def missing_data_directory(bin_dir):
    with InstalledTree(bin_dir) as tree:
        not_a_dir = os.path.join(tree.tmp, "data-file")
        with open(not_a_dir, "w") as f:
            f.write("")
        unreadable = os.path.join(tree.tmp, "unreadable")
        shutil.copytree(tree.data_dir, unreadable)
        os.chmod(unreadable, 0)
        shutil.rmtree(tree.data_dir)
        # (what, settings); as root a mode of 0 hides nothing.
        cases = [("no share/quilldeck", {}), ("QUILLDECK_DATA_DIR naming a file", {"QUILLDECK_DATA_DIR": not_a_dir})]
        if os.geteuid() != 0:
            cases.append(("an unreadable QUILLDECK_DATA_DIR", {"QUILLDECK_DATA_DIR": unreadable}))
        try:
            for what, env in cases:
                with Pane([tree.command], extra_env=env) as pane:
                    pane.wait_for_text(ROSTER_QUESTION, row=MESSAGE_ROW)
                    pane.type("Y")
                    pane.keys("Enter")
                    pane.wait_for_text(PROMPT, row=PROMPT_ROW)
                    pane.keys("F1")
                    pane.wait_for_text("Can't find help file, QUILLDK.HLP.", row=MESSAGE_ROW)
                    pane.wait_for_text(PROMPT, row=PROMPT_ROW)
                    pane.keys("F2")
                    pane.wait_for_text("Can't find instruction file, QUILLDK.SCR.")
                    pane.wait_for_text(PROMPT, row=PROMPT_ROW)
                    # A lesson lacks its word list.
                    add_learner(pane)
                    choose_first_learner(pane, "1")
                    pane.wait_for_text(WELCOME, row=24)
                    pane.type("x")
                    pane.wait_for_text("Problem 7. Can't find WORDLSTQ.TXT", row=12)
                    status = quit_lesson_and_tutor(pane, question_row=None)
                    check(status == 0, "%s: the tutor ended with status %d" % (what, status), pane)
        finally:
            os.chmod(unreadable, 0o700)


def man_page_lint(bin_dir):
    page = os.path.join(build_dir_of(bin_dir), "quilldeck.1")
    linters = [(["groff", "-man", "-ww", "-z", page], "groff"), (["mandoc", "-T", "lint", page], "mandoc")]
    found = [(command, name) for command, name in linters if shutil.which(name)]
    if not found:
        raise E2ESkip("neither groff nor mandoc is installed")
    for command, name in found:
        result = run(command)
        check(result.returncode == 0 and result.stdout == "" and result.stderr == "",
              "%s finds fault with the man page (status %d):\n%s%s" % (name, result.returncode, result.stdout, result.stderr))
    text = open(page).read()
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS"):
        check(".SH %s\n" % section in text, "the man page has no %s section" % section)
    for setting in ("QUILLDECK_HOME", "QUILLDECK_DATA_DIR", "QUILLDECK_KEYBOARD", "QUILLDECK_QUICK_START",
                    "QUILLDECK_DRIVE_A", "QUILLDECK_PRINTER", "NO_COLOR", "qdcoadir.qdd", ".qdj", "quilldeck.lock"):
        check(setting in text, "the man page does not mention %s" % setting)
    version = run([os.path.join(bin_dir, "quilldeck"), "--version"]).stdout.strip()
    check('"%s"' % version in text, "the man page is not of %s" % version)


def desktop_entry(bin_dir):
    entry = os.path.join(SOURCE_DIR, "dist", "quilldeck.desktop")
    lines = open(entry).read().splitlines()
    for wanted in ("Terminal=true", "Categories=Education;", "Exec=quilldeck"):
        check(wanted in lines, "the desktop entry lacks %s" % wanted)
    if shutil.which("desktop-file-validate") is None:
        raise E2ESkip("desktop-file-validate is not installed; only the entry's keys were checked")
    result = run(["desktop-file-validate", entry])
    check(result.returncode == 0 and result.stdout == "", "desktop-file-validate: %s%s" % (result.stdout, result.stderr))


def built_package(bin_dir, tmp):
    """The Debian package of the build, made in `tmp`: its path."""
    for tool in ("dpkg-deb", "dpkg-shlibdeps", "dpkg"):
        if shutil.which(tool) is None:
            raise E2ESkip("%s is not installed (Debian packages dpkg and dpkg-dev), so no package can be built" % tool)
    build = build_dir_of(bin_dir)
    result = run(["cpack", "-G", "DEB", "-B", tmp, "--config", os.path.join(build, "CPackConfig.cmake")])
    check(result.returncode == 0, "cpack failed:\n" + result.stdout + result.stderr)
    # The version, and the package's own revision 1.
    version = run([os.path.join(bin_dir, "quilldeck"), "--version"]).stdout.split()[1]
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    deb = os.path.join(tmp, "quilldeck_%s-1_%s.deb" % (version, arch))
    check(os.path.isfile(deb), "no %s among %r" % (os.path.basename(deb), os.listdir(tmp)))
    return deb


def debian_package(bin_dir):
    build = build_dir_of(bin_dir)
    tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-deb-")
    try:
        deb = built_package(bin_dir, tmp)

        listing = run(["dpkg-deb", "--contents", deb]).stdout.splitlines()
        files = sorted(line.split()[-1] for line in listing if not line.startswith("d"))
        wanted = ["./usr/bin/quilldeck"] + ["./usr/libexec/quilldeck/" + p for p in PROGRAMS] + \
                 ["./usr/share/quilldeck/" + f for f in DATA_FILES] + \
                 ["./usr/" + d for d in INSTALLED_DOCS]
        optional = ["./usr/libexec/quilldeck/report"]
        check(all(w in files for w in wanted), "the package lacks %r" % [w for w in wanted if w not in files])
        strays = [f for f in files if f not in wanted + optional]
        check(strays == [], "the package holds files of the build or source tree: %r" % strays)

        depends = run(["dpkg-deb", "--field", deb, "Depends"]).stdout
        # The programs carry the terminal library when its archives were
        # there to link; its terminal descriptions come with ncurses-base,
        # which every Debian system has.
        check("libc6" in depends, "the computed dependencies are %r" % depends)

        # The programs carry no path of the build or the source tree.
        unpacked = os.path.join(tmp, "unpacked")
        run(["dpkg-deb", "-x", deb, unpacked])
        for name in ["usr/bin/quilldeck"] + ["usr/libexec/quilldeck/" + p for p in PROGRAMS]:
            with open(os.path.join(unpacked, name), "rb") as f:
                binary = f.read()
            for tree in (SOURCE_DIR, os.path.realpath(build)):
                check(tree.encode() not in binary, "%s holds the path %s" % (name, tree))

        # Installed into an empty root and removed again: nothing is left.
        root = os.path.join(tmp, "root")
        os.makedirs(os.path.join(root, "var", "lib", "dpkg", "updates"))
        os.makedirs(os.path.join(root, "var", "lib", "dpkg", "info"))
        open(os.path.join(root, "var", "lib", "dpkg", "status"), "w").close()
        dpkg = ["dpkg", "--root", root, "--force-depends", "--force-not-root", "--force-script-chrootless",
                "--log", os.path.join(tmp, "dpkg.log")]
        result = run(dpkg + ["--install", deb])
        check(result.returncode == 0, "dpkg --install failed:\n" + result.stdout + result.stderr)
        check(os.path.isfile(os.path.join(root, "usr", "libexec", "quilldeck", "coach")), "dpkg installed no coach")
        result = run(dpkg + ["--purge", "quilldeck"])
        check(result.returncode == 0, "dpkg --purge failed:\n" + result.stdout + result.stderr)
        left = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(root, "usr")) for f in fs]
        check(left == [], "removing the package left %r" % left)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def lintian_finds_nothing(bin_dir):
    if shutil.which("lintian") is None:
        raise E2ESkip("lintian is not installed (Debian package lintian)")
    tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-lintian-")
    try:
        deb = built_package(bin_dir, tmp)
        result = run(["lintian", "--no-cfg", deb])
        # Errors and warnings; information tags and lintian's note about
        # running as root are no fault of the package.
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        check(tags == [] and result.returncode == 0, "lintian finds fault with the package (status %d):\n%s\n%s"
              % (result.returncode, "\n".join(tags), result.stderr))
        fields = run(["dpkg-deb", "--field", deb, "Maintainer", "Homepage"]).stdout
        check("Maintainer: QUILLDECK developers <quilldeck@quilldeck.invalid>" in fields and "Homepage" not in fields,
              "the package's fields: %r" % fields)
        listing = run(["dpkg-deb", "--contents", deb]).stdout
        check("./usr/share/man/man1/quilldeck.1.gz" in listing and "./usr/share/doc/quilldeck/copyright" in listing,
              "the package lacks the compressed man page or the copyright file")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


CASES = {f.__name__: f for f in (installed_tree_runs_a_sitting, launcher_options, home_option,
                                  missing_data_directory, man_page_lint, desktop_entry, debian_package,
                                  lintian_finds_nothing)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
