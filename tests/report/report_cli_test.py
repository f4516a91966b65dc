"""The report program run as a user runs it, on the fixture class that
make_report_fixture writes: CSV read back with Python's csv module and JSON
with its json module give the fixture's values; bad input gives one line on
standard error and the documented exit status; and no form of the report
changes anything in the learner directory."""

import argparse
import csv
import fcntl
import io
import json
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "..", "golden", "report")


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def f32_sum(values):
    total = 0.0
    for v in values:
        total = f32(total + f32(v))
    return total


# The fixture class, as tests/report_fixture/report_fixture.cpp writes it.
SITTINGS = {
    1: ("Ann", [("2024-12-30", 12, 14, 11, 93, 88), ("2024-12-31", 9, 18, 15, 95, 90),
                ("2025-01-02", 15, 21, 17, 96, 91), ("2025-01-10", 10, 24, 19, 97, 92)]),
    2: ("Bob Smith", [("2026-06-15", 20, 31, 27, 98, 95), ("2026-12-20", 26, 35, 30, 99, 96)]),
    3: ("Carla, Jr.", []),
}
# number: (layout, level)
LEARNERS = {1: ("QWERTY", "Beginner"), 2: ("Dvorak", "Intermediate"), 3: ("QWERTY", "Advanced")}
ANN_MINUTES = [12.25, 8.5, 15.0, 10.4]
ANN_TYPING = [5.5, 4.25, 6.0, 5.0]
# key: (count, wait units, wrong keys)
ANN_KEYS = {"j": (42, 330, 1), "f": (40, 280.5, 0), "a": (30, 420, 6), "k": (25, 500, 2), "d": (20, 350, 3),
            "l": (12, 270.5, 0), "s": (8, 96, 0), ";": (0, 0, 1), " ": (80, 640, 0)}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Runner:
    def __init__(self, bin_dir):
        self.bin_dir = bin_dir
        self.tmp = tempfile.mkdtemp(prefix="quilldeck-report-")
        self.home = os.path.join(self.tmp, "home")
        os.mkdir(self.home)
        subprocess.run([os.path.join(bin_dir, "make_report_fixture"), self.home], check=True)

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def run(self, *args, env=None, home=None):
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                       "HOME": self.tmp, "QUILLDECK_HOME": home or self.home}
        environment.update(env or {})
        result = subprocess.run([os.path.join(self.bin_dir, "report")] + list(args), capture_output=True, env=environment)
        return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")

    def ok(self, *args, **kw):
        status, out, err = self.run(*args, **kw)
        check(status == 0 and err == "", "report %s ended %d: %s" % (" ".join(args), status, err))
        return out


def csv_read_back(r):
    out = r.ok("--format", "csv")
    check(out.endswith("\r\n"), "CSV lines end in CR LF")
    rows = list(csv.DictReader(io.StringIO(out, newline="")))
    expected = []
    for number, (name, sittings) in SITTINGS.items():
        layout, level = LEARNERS[number]
        learner = {"learner_number": str(number), "learner_name": name, "layout": layout, "level": level}
        for i, (date, minutes, best, avg, best_acc, avg_acc) in enumerate(sittings, 1):
            expected.append(dict(learner, sitting=str(i), date=date, minutes=str(minutes), best_speed=str(best),
                                 average_speed=str(avg), best_accuracy=str(best_acc), average_accuracy=str(avg_acc)))
        # A learner without sittings has a row of empty sitting fields.
        if not sittings:
            expected.append(dict(learner, sitting="", date="", minutes="", best_speed="", average_speed="",
                                 best_accuracy="", average_accuracy=""))
    got = [{k: row[k] for k in expected[0]} for row in rows]
    check(got == expected, "CSV rows:\n%r\nexpected:\n%r" % (got, expected))
    check(rows[-2]["record_average_speed"] == "29", "Bob's average after his second sitting")
    check(rows[-1]["record_best_speed"] == "", "Carla's records are empty")
    # One learner's sittings alone, the header row first.
    one = list(csv.reader(io.StringIO(r.ok("2", "--format", "csv"), newline="")))
    check(one[0][:5] == ["learner_number", "learner_name", "layout", "level", "sitting"] and len(one) == 3,
          "report 2 --format csv: %r" % one)
    # The tutor's date form, as its statistics screens write dates.
    tutor = list(csv.DictReader(io.StringIO(r.ok("1", "--format", "csv", "--dates=tutor"), newline="")))
    check([row["date"] for row in tutor] == ["12-30-24", "12-31-24", "1-02-25", "1-10-25"], "tutor dates: %r" % tutor)
    check(" 1-10-25" in r.ok("1", "--dates", "tutor"), "the text report in the tutor's date form")


def json_read_back(r):
    learners = json.loads(r.ok("--format", "json"))
    check([l["name"] for l in learners] == ["Ann", "Bob Smith", "Carla, Jr."], "the class in JSON")
    ann = learners[0]
    check(ann["number"] == 1 and ann["layout"] == "QWERTY" and ann["level"] == 1 and ann["level_name"] == "Beginner",
          "Ann's roster entry: %r" % ann)
    check(ann["added"] == "2024-12-02T09:15:00", "Ann's date added: %r" % ann["added"])
    check(ann["sittings_recorded"] == 4 and ann["letters_learned"] == 6 and ann["teaching_order_length"] == 32,
          "Ann's counts")
    check(f32(ann["total_sitting_minutes"]) == f32_sum(ANN_MINUTES), "sitting minutes %r" % ann["total_sitting_minutes"])
    check(f32(ann["total_typing_minutes"]) == f32_sum(ANN_TYPING), "typing minutes %r" % ann["total_typing_minutes"])
    check((ann["best_speed"], ann["average_speed"], ann["best_accuracy"], ann["average_accuracy"]) == (24, 19, 97, 92),
          "Ann's records")
    check(ann["first_sitting"] == "2024-12-30" and ann["last_sitting"] == "2025-01-10", "Ann's first and last sitting")
    dates = [s["date"] for s in ann["sittings"]]
    check(dates == [s[0] for s in SITTINGS[1][1]], "Ann's sitting dates %r" % dates)
    keys = {k["key"]: k for k in ann["keys"]}
    check(set(keys) == set(ANN_KEYS), "Ann's keys %r" % sorted(keys))
    for key, (count, units, wrong) in ANN_KEYS.items():
        k = keys[key]
        check(k["count"] == count and k["wrong_keys"] == wrong, "key %r: %r" % (key, k))
        expected_ms = units * 20 / count if count else None
        check(k["ms_per_key"] == expected_ms, "key %r: %r ms per key, not %r" % (key, k["ms_per_key"], expected_ms))
    check(learners[2]["sittings"] == [] and learners[2]["keys"] == [] and learners[2]["last_sitting"] is None,
          "Carla has no sitting yet")
    # Nothing measured is null, not 0 (which would read as 0 %).
    carla = learners[2]
    check([carla[k] for k in ("best_speed", "average_speed", "best_accuracy", "average_accuracy", "letters_learned")]
          == [None] * 5, "Carla's unmeasured figures: %r" % carla)
    # A learner by name, in any case: the object alone.
    bob = json.loads(r.ok("BOB SMITH", "--format=json"))
    check(bob == learners[1], "report 'BOB SMITH' is Bob's object of the class")
    check(bob["layout"] == "Dvorak" and [s["minutes"] for s in bob["sittings"]] == [20, 26], "Bob: %r" % bob)


def text_forms(r):
    with open(os.path.join(GOLDEN, "class_overview.txt"), encoding="utf-8") as f:
        check(r.ok() == f.read(), "the class overview is not its golden text")
    with open(os.path.join(GOLDEN, "ann_utf8.txt"), encoding="utf-8") as f:
        check(r.ok("ann") == f.read(), "Ann's report is not its golden text")
    with open(os.path.join(GOLDEN, "ann_ascii.txt"), encoding="utf-8") as f:
        golden = f.read()
    check(r.ok("1", "--ascii") == golden, "--ascii is not the ASCII golden text")
    check(r.ok("1", env={"LANG": "C", "LC_ALL": "C"}) == golden, "a locale without UTF-8 does not draw in ASCII")
    # Colour only when asked for here (standard output is a pipe).
    check("\x1b[" not in r.ok("1"), "colour in a pipe")
    check("\x1b[" in r.ok("1", "--color=always", env={"NO_COLOR": "1"}), "--color=always gives no colour")
    check("\x1b[" not in r.ok("1", "--color=never"), "--color=never gives colour")
    check(r.ok("--help").startswith("usage: report"), "--help")


def damage(r, name, keep):
    path = os.path.join(r.home, name)
    with open(path, "rb") as f:
        data = f.read()
    if keep is None:
        os.remove(path)
    else:
        with open(path, "wb") as f:
            f.write(data[:keep])


def bad_input(r):
    def one_line(err, words):
        check(err.count("\n") == 1 and err.endswith("\n"), "not one line on standard error: %r" % err)
        for w in words:
            check(w in err, "%r not in %r" % (w, err))

    for args, words in ((["Zed"], ["Zed"]), (["9"], ["9"]), (["--bogus"], ["--bogus"]),
                        (["--format", "xml"], ["xml"]), (["1", "2"], ["1", "2"])):
        status, out, err = r.run(*args)
        check(status == 2 and out == "", "report %s ended %d with %r" % (args, status, out))
        one_line(err, words)

    empty = os.path.join(r.tmp, "empty")
    os.mkdir(empty)
    for args in ([], ["1"], ["--format", "json"]):
        status, out, err = r.run(*args, home=empty)
        check(status == 1 and out == "", "no roster: report %s ended %d" % (args, status))
        one_line(err, ["QDCOADIR.QDD"])
    status, out, err = r.run(home=os.path.join(r.tmp, "nowhere"))
    check(status == 1 and not os.path.exists(os.path.join(r.tmp, "nowhere")), "a missing directory is reported, not made")

    files = sorted(n for n in os.listdir(r.home) if n.endswith(".qdc"))
    bob_file = [n for n in files if n[6:8].lower() == "bo"][0]
    # Missing, short of the statistics records, short of its second sitting.
    for keep in (None, 1000, 2580):
        fresh = Runner(r.bin_dir)
        try:
            damage(fresh, bob_file, keep)
            for args in ([], ["--format", "csv"], ["--format", "json"]):
                status, out, err = fresh.run(*args)
                check(status == 1, "a damaged file (%r bytes): report %s ended %d" % (keep, args, status))
                one_line(err, ["Bob Smith", bob_file.upper()])
                check(all(n in out for n in ["Ann", "Carla"]), "the others are not reported: %r" % out)
                check(("Bob" in out) == (args == []), "Bob's figures are given: %r" % out)
                if not args:
                    check("2 Bob Smith  Dvorak Intermediate (personal file unreadable)\n" in out, "Bob's row: %r" % out)
            status, out, err = fresh.run("2")
            check(status == 1 and out == "", "report 2 of a damaged file ended %d" % status)
            one_line(err, ["learner 2", bob_file.upper()])
            check(fresh.run("1")[0] == 0, "Ann's report fails because of Bob's file")
        finally:
            fresh.close()


def snapshot(directory):
    entries = {}
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        st = os.lstat(path)
        with open(path, "rb") as f:
            entries[name] = (f.read(), st.st_mode, st.st_mtime_ns, st.st_size)
    st = os.stat(directory)
    return entries, st.st_mode, st.st_mtime_ns


def directory_untouched(r):
    before = snapshot(r.home)
    forms = [[], ["--ascii"], ["--color=always"], ["1"], ["ann", "--ascii"], ["2", "--color=always"], ["3"],
             ["--format", "csv"], ["--format", "json"], ["1", "--format", "csv"], ["bob smith", "--format", "json"],
             ["Zed"], ["--bogus"]]
    for args in forms:
        r.run(*args)
        check(snapshot(r.home) == before, "report %s changed the learner directory" % args)
    files = sorted(n for n in os.listdir(r.home) if n.endswith(".qdc"))
    damage(r, files[0], 500)
    before = snapshot(r.home)
    for args in ([], ["1"], ["--format", "json"]):
        r.run(*args)
        check(snapshot(r.home) == before, "report %s changed the directory with a damaged file" % args)


def run_in_terminal(r, width, *args):
    """The report's output when its standard output is a terminal of
    `width` columns."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, width, 0, 0))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
           "HOME": r.tmp, "QUILLDECK_HOME": r.home}
    child = subprocess.Popen([os.path.join(r.bin_dir, "report")] + list(args), stdout=slave, stderr=slave, env=env)
    os.close(slave)
    data = b""
    while True:
        ready, _, _ = select.select([master], [], [], 10)
        check(ready, "the report wrote nothing for 10 s")
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    os.close(master)
    check(child.wait(timeout=10) == 0, "the report failed in a terminal")
    return data.decode("utf-8")


def chart_fits_the_terminal(r):
    subprocess.run([os.path.join(r.bin_dir, "make_report_fixture"), r.home, "1", "200"], check=True)
    for width, group in ((80, 3), (120, 2), (220, 1)):
        out = run_in_terminal(r, width, "1")
        check("\x1b[36m" in out, "no colour in a terminal")
        plain = re.sub("\x1b\\[[0-9;]*m", "", out).replace("\r\n", "\n")
        axes = [line for line in plain.split("\n") if "\u2514" in line]
        bars = (200 + group - 1) // group
        check(len(axes) == 2 and len(axes[0]) == 7 + bars, "the axes at %d columns: %r" % (width, axes))
        check(all(len(line) <= width for line in plain.split("\n")), "a line wider than %d columns" % width)
        note = "(each bar the mean of %d sessions)" % group
        check((note in plain) == (group > 1), "the bar note at %d columns" % width)
    check("\x1b[" not in run_in_terminal(r, 80, "1", "--color=never"), "--color=never in a terminal")


def fits_80_columns(r):
    """Every line through a pipe (80 columns) or on a terminal of 80, as a
    teacher checks it with awk 'length > 80', counting characters."""
    for args in ([], ["1"], ["2"], ["3"], ["1", "--ascii"], ["--help"]):
        for out in (r.ok(*args), run_in_terminal(r, 80, *args)):
            plain = re.sub("\x1b\\[[0-9;]*m", "", out).replace("\r\n", "\n")
            wide = [line for line in plain.split("\n") if len(line) > 80]
            check(wide == [], "report %s: lines wider than 80 columns: %r" % (" ".join(args), wide))
    # The teacher's own check of the overview, with the system's awk (which
    # may count bytes: the overview is plain ASCII).
    if shutil.which("awk"):
        out = r.ok()
        wide = subprocess.run(["awk", "length > 80"], input=out, capture_output=True, text=True).stdout
        check(wide == "", "awk finds lines wider than 80 columns: %r" % wide)


CASES = [csv_read_back, json_read_back, text_forms, bad_input, directory_untouched, chart_fits_the_terminal, fits_80_columns]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()
    failed = 0
    for case in CASES:
        if args.cases and case.__name__ not in args.cases:
            continue
        r = Runner(args.bin_dir)
        try:
            case(r)
            print("ok   %s" % case.__name__)
        except Failure as e:
            failed += 1
            print("FAIL %s: %s" % (case.__name__, e))
        finally:
            r.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
