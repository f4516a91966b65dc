#!/bin/sh
# Installs the Debian packages the build and the tests need, when run as
# root; otherwise names the missing ones. groff and mandoc check the man
# page, desktop-file-utils the desktop entry; dpkg-dev, fakeroot and file
# build and check the Debian package; clang-16 and its run-time library build
# the fuzz targets; faketime dates the end-to-end sittings of two days;
# xvfb, xterm and x11-utils run the tutor in a real xterm.
packages="g++ cmake ninja-build pkg-config libncurses-dev googletest libgtest-dev libbenchmark-dev tmux python3"
packages="$packages groff mandoc desktop-file-utils dpkg-dev fakeroot file clang-16 libclang-rt-16-dev faketime"
packages="$packages xvfb xterm x11-utils"
missing=""
for p in $packages; do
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
