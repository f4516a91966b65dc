#!/bin/sh
# Installs the Debian packages that the named steps need, when run as root;
# otherwise names the missing ones. Usage: ensure_deps.sh STEP...
#   run      build and run the tutor: the compiler, CMake, Ninja, pkg-config
#            and ncursesw
#   package  build the Debian package: dpkg-dev (dpkg-shlibdeps), fakeroot
#            and file
#   test     the tests and benchmarks: googletest, Google Benchmark, tmux and
#            Python 3 (end-to-end), groff and mandoc (the man page),
#            desktop-file-utils (the desktop entry), lintian and what the
#            package step needs (the Debian package), faketime (the
#            end-to-end sittings of two days), xvfb, xterm and x11-utils
#            (the tutor in a real xterm)
#   fuzz     the fuzz targets: clang 16 and its run-time library
set -eu
run_packages="g++ cmake ninja-build pkg-config libncurses-dev"
package_packages="dpkg-dev fakeroot file"
test_packages="googletest libgtest-dev libbenchmark-dev tmux python3 groff mandoc desktop-file-utils lintian faketime xvfb xterm x11-utils"
fuzz_packages="clang-16 libclang-rt-16-dev"

packages=""
for step in "$@"; do
    case "$step" in
        run) packages="$packages $run_packages" ;;
        package) packages="$packages $package_packages" ;;
        test) packages="$packages $test_packages $package_packages" ;;
        fuzz) packages="$packages $fuzz_packages" ;;
        *) echo "ensure_deps.sh: unknown step '$step' (run, package, test or fuzz)" >&2; exit 2 ;;
    esac
done
missing=""
for p in $packages; do
    case " $missing " in *" $p "*) continue ;; esac
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
else
    echo "QUILLDECK needs these Debian packages:$missing (install them with apt-get as root)" >&2
    exit 1
fi
