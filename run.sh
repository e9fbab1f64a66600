#!/usr/bin/env bash
# Installs what the game needs, builds it and opens the game window.
# Flags after the script's name go to the game (./run.sh --size 800x480).
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the build's jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
# No options: build/ keeps whatever ./test.sh set in it, so that neither script takes the
# other's tests away or makes it build everything again. Only the game itself is built here.
cmake -S . -B build
cmake --build build -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target morvalen
exec ./build/host/morvalen "$@"
