#!/usr/bin/env bash
# Builds the Debian package morvalen_<version>_amd64.deb in a build folder of its own (default
# build-deb/), with the flags Debian builds its packages with, into OUT_DIR (default: the
# build folder's packages/). Prints the package's path.
#
# Two runs on one commit make the same bytes, whatever the folders: file times come from
# SOURCE_DATE_EPOCH (when unset, the last commit's time, else the changelog's date), and no
# folder of this machine ends up in the binary.
#
# The package's Maintainer is whoever makes it: DEBFULLNAME and DEBEMAIL as Debian's tools use
# them (DEBEMAIL alone may be "Name <address>"), else git's user.name and user.email.
# Usage: tools/package-deb.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
out=${2:-$build/packages}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
umask 022

# The folder is configured for the package alone; a build of other things is not taken over.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx 'MORVALEN_DEBIAN_FLAGS:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "$build is another build; give the package a folder of its own (default build-deb)" >&2
    exit 1
fi

maintainer=
if [ -n "${DEBEMAIL:-}" ]; then
    if [[ "$DEBEMAIL" == *"<"*">" ]]; then
        maintainer=$DEBEMAIL
    elif [ -n "${DEBFULLNAME:-}" ]; then
        maintainer="$DEBFULLNAME <$DEBEMAIL>"
    fi
elif name=$(git config user.name 2>/dev/null) && address=$(git config user.email 2>/dev/null); then
    maintainer="$name <$address>"
fi
[ -n "$maintainer" ] || {
    echo "no maintainer for the package: set DEBFULLNAME and DEBEMAIL (or git's user.name and user.email)" >&2
    exit 1
}

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
        date -d "$(sed -n 's/^ -- .*  //p' packaging/changelog.in | head -1)" +%s)
fi
export SOURCE_DATE_EPOCH

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVALEN_DEBIAN_FLAGS=ON \
    -DMORVALEN_BUILD_TESTS=OFF -DMORVALEN_BUILD_BENCH=OFF -DMORVALEN_BUILD_JNI=OFF \
    -DMORVALEN_BUILD_FUZZERS=OFF -DMORVALEN_SANITIZE=OFF \
    "-DMORVALEN_PACKAGE_MAINTAINER=$maintainer" >/dev/null
cmake --build "$build" --target morvalen morvalen_man_page morvalen_changelog -j"$jobs" >/dev/null
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
# CPack leaves its staging folders beside the package.
rm -rf "$out/_CPack_Packages"
ls "$out"/morvalen_*_*.deb
