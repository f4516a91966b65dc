"""The set-up steps as a new user meets them: each make command asks for the
Debian packages of its step and no others (ensure_deps.sh, run against a
dpkg-query that finds nothing installed and as a user who cannot install),
and the build that `make run` makes holds the programs and no test."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import check, run_cases  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = {"g++", "cmake", "ninja-build", "pkg-config", "libncurses-dev"}
PACKAGE = {"dpkg-dev", "fakeroot", "file"}
FUZZ = {"clang-16", "libclang-rt-16-dev"}
# What only the tests need, among the rest of the test step's packages.
TESTS_ONLY = {"googletest", "libgtest-dev", "libbenchmark-dev", "tmux", "python3", "groff", "mandoc", "lintian"}
PROGRAMS = ("coach", "desk", "board", "drill", "quilldeck", "report")
TEST_TARGETS = ("unit_tests", "scenario_tests", "benchmarks", "kill_test", "terminal_probe", "make_report_fixture")
NEEDS = "QUILLDECK needs these Debian packages:"


def fake_tools(directory, installed):
    """dpkg-query finding every package installed or none, and id saying
    an ordinary user, so that nothing is ever installed."""
    status = "install ok installed" if installed else ""
    for name, body in (("dpkg-query", "printf '%s'\n" % status), ("id", "echo 1000\n")):
        path = os.path.join(directory, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)


def asked_for(directory, *steps):
    env = dict(os.environ, PATH=directory + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"))
    result = subprocess.run(["sh", os.path.join(SOURCE_DIR, "tools", "ensure_deps.sh")] + list(steps),
                            capture_output=True, text=True, env=env)
    named = set(result.stderr.split(NEEDS, 1)[1].split("(")[0].split()) if NEEDS in result.stderr else set()
    return result.returncode, named, result.stderr


def each_step_asks_for_its_packages(bin_dir):
    tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-deps-")
    try:
        fake_tools(tmp, installed=False)
        for steps, wanted in ((["run"], RUN), (["package"], PACKAGE), (["fuzz"], FUZZ), (["run", "fuzz"], RUN | FUZZ)):
            status, named, err = asked_for(tmp, *steps)
            check(status == 1 and named == wanted, "ensure_deps.sh %s asks for %r (status %d): %s"
                  % (" ".join(steps), sorted(named), status, err))
        status, named, err = asked_for(tmp, "run", "test")
        check(status == 1 and RUN | PACKAGE | TESTS_ONLY <= named and not named & FUZZ,
              "ensure_deps.sh run test asks for %r" % sorted(named))
        status, named, err = asked_for(tmp, "lesson")
        check(status == 2 and err == "ensure_deps.sh: unknown step 'lesson' (run, package, test or fuzz)\n",
              "an unknown step: status %d, %r" % (status, err))
        fake_tools(tmp, installed=True)
        status, named, err = asked_for(tmp, "run", "test", "fuzz")
        check(status == 0 and err == "", "everything installed: status %d, %r" % (status, err))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    # Each make command calls its steps (make -n runs nothing).
    for target, steps in (("run", "run"), ("test", "run test"), ("package", "package"), ("fuzz", "run fuzz")):
        plan = subprocess.run(["make", "-n", "-C", SOURCE_DIR, target], capture_output=True, text=True).stdout
        check("tools/ensure_deps.sh %s\n" % steps in plan, "make %s does not ask for the steps %s:\n%s" % (target, steps, plan))
        check(target == "test" or "QUILLDECK_TESTS=ON" not in plan, "make %s builds the tests:\n%s" % (target, plan))


def the_programs_build_without_the_tests(bin_dir):
    tmp = tempfile.mkdtemp(prefix="quilldeck-e2e-programs-")
    try:
        # Configured as `make run` configures a fresh build directory.
        result = subprocess.run(["cmake", "-S", SOURCE_DIR, "-B", tmp, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                                capture_output=True, text=True)
        check(result.returncode == 0, "cmake failed:\n" + result.stdout + result.stderr)
        targets = subprocess.run(["ninja", "-C", tmp, "-t", "targets", "all"], capture_output=True, text=True).stdout
        names = {line.split(":")[0].split("/")[-1] for line in targets.splitlines()}
        check(all(p in names for p in PROGRAMS), "the build lacks programs: %r" % [p for p in PROGRAMS if p not in names])
        check(not any(t in names for t in TEST_TARGETS), "the build holds tests: %r" % [t for t in TEST_TARGETS if t in names])
        plan = subprocess.run(["ninja", "-C", tmp, "-n", "programs"], capture_output=True, text=True).stdout
        check("/tests/" not in plan and "/bench/" not in plan, "the programs' build compiles tests:\n%s" % plan)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


CASES = {f.__name__: f for f in (each_step_asks_for_its_packages, the_programs_build_without_the_tests)}

if __name__ == "__main__":
    sys.exit(run_cases(CASES))
