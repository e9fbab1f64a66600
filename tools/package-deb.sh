#!/usr/bin/env bash
# Builds the Debian package morvalen_<version>_amd64.deb from a built tree (default build/),
# into OUT_DIR (default: the build tree's packages/). Prints the package's path.
# Usage: tools/package-deb.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/packages}
[ -f "$build/CPackConfig.cmake" ] || { echo "no configured build in $build (cmake -S . -B $build)" >&2; exit 1; }
cmake --build "$build" --target morvalen morvalen_man_page morvalen_changelog -j"$(nproc)" >/dev/null
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
# CPack leaves its staging folders beside the package.
rm -rf "$out/_CPack_Packages"
ls "$out"/morvalen_*_*.deb
