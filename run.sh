#!/usr/bin/env bash
# Installs what the game needs, builds it and opens the game window.
# Flags after the script's name go to the game (./run.sh --size 800x480).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -DMORVALEN_BUILD_TESTS=OFF -DMORVALEN_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target morvalen
exec ./build/host/morvalen "$@"
