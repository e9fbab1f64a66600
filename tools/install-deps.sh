#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the asset tools need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    libbox2d-dev libsdl2-dev libsdl2-mixer-dev libfreetype-dev libpng-dev libpugixml-dev
    libegl-dev libgl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-utils
    desktop-file-utils appstream lintian dpkg-dev fakeroot binutils
)
if [ "${1:-}" = "--asset-tools" ]; then
    packages+=(librsvg2-bin sox lame python3-fonttools fonts-noto-cjk)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
