#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the asset tools need.
# Idempotent and quiet when everything is already there.
#   --asset-tools   also what tools/assets/ needs
#   --arm64, --armhf
#                   also the cross compiler, qemu-user and the multiarch libraries of an ARM build
#                   (cmake/toolchains/), and Box2D's source package. This is the only mode that
#                   changes apt's setup: it adds the architecture to dpkg and, when no deb-src
#                   entry is enabled, writes /etc/apt/sources.list.d/morvalen-deb-src.sources
#                   (or .list), deb-src entries derived from the machine's own Debian entries,
#                   and says so when it does.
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
arch=""
case "${1:-}" in
    --asset-tools) packages+=(librsvg2-bin sox lame python3-fonttools fonts-noto-cjk) ;;
    --arm64) arch=arm64 ;;
    --armhf) arch=armhf ;;
    "") ;;
    *) echo "install-deps.sh: unknown option '$1' (--asset-tools, --arm64 or --armhf)" >&2; exit 2 ;;
esac

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_updated=no
apt_update() {
    [ "$apt_updated" = yes ] && return
    "${sudo_cmd[@]}" apt-get update -qq
    apt_updated=yes
}

# deb-src entries for every enabled Debian entry (one whose suites are this release's), so
# `apt-get source box2d` reaches the same archive the binary packages come from. deb822 files
# give deb822 stanzas, one-line files give one-line entries.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
derive_deb_src_stanzas() {
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk -v codename="$codename" '
            function flush() {
                if (stanza != "" && types ~ /(^| )deb( |$)/ && debian) printf "%s\n", stanza
                stanza = ""; types = ""; debian = 0
            }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]*#/ { next }
            /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); stanza = stanza "Types: deb-src\n"; next }
            /^Enabled:[ \t]*no/ { debian = -1000 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename || index($i, codename "-") == 1) debian++ }
            { stanza = stanza $0 "\n" }
            END { flush() }' "$f"
    done
}
derive_deb_src_lines() {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        awk -v codename="$codename" '
            $1 == "deb" {
                n = 2
                if ($2 ~ /^\[/) while ($n !~ /\]$/) n++
                suite = $(n + 2)
                if (n == 2) suite = $3
                if (suite == codename || index(suite, codename "-") == 1) { sub(/^deb/, "deb-src"); print }
            }' "$f"
    done
}

lists_changed=no
if [ -n "$arch" ]; then
    if [ "$arch" = arm64 ]; then triplet=aarch64-linux-gnu; else triplet=arm-linux-gnueabihf; fi
    # What the game library, the JNI library, the headless runner and the suite link, for
    # the ARM side; SDL2_mixer is left out (its ARM development package can not be installed
    # beside the desktop's), and so the ARM builds have no SDL audio back end.
    packages+=(
        "g++-$triplet" qemu-user dpkg-dev
        "libc6:$arch" "libstdc++6:$arch"
        "libsdl2-dev:$arch" "libfreetype-dev:$arch" "libpng-dev:$arch" "libpugixml-dev:$arch"
        "libegl-dev:$arch" "libgl-dev:$arch" "libgles-dev:$arch" "libopengl-dev:$arch"
        "libegl-mesa0:$arch" "libgl1-mesa-dri:$arch"
        "libgtest-dev:$arch" "libgmock-dev:$arch" "libbenchmark-dev:$arch"
    )
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        echo "install-deps.sh: adding the $arch architecture to dpkg (dpkg --add-architecture $arch)"
        "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
        lists_changed=yes
    fi
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources &&
        ! grep -qs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
        [ -n "$codename" ] ||
            { echo "install-deps.sh: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
        stanzas="$(derive_deb_src_stanzas)"
        lines="$(derive_deb_src_lines)"
        [ -n "$stanzas$lines" ] ||
            { echo "install-deps.sh: no Debian entry in apt's sources to derive deb-src from" >&2; exit 1; }
        note="# Written by Morvalen's tools/install-deps.sh --$arch: the source packages of this machine's
# Debian entries, for Box2D's source package. Delete this file to undo."
        for kind in sources list; do
            if [ "$kind" = sources ]; then body="$stanzas"; else body="$lines"; fi
            [ -n "$body" ] || continue
            file="/etc/apt/sources.list.d/morvalen-deb-src.$kind"
            echo "install-deps.sh: enabling source packages in $file (deb-src of the machine's Debian entries)"
            printf '%s\n%s\n' "$note" "$body" | "${sudo_cmd[@]}" tee "$file" >/dev/null
        done
        lists_changed=yes
    fi
    [ "$lists_changed" = yes ] && apt_update
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
apt_update
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
