#!/usr/bin/env bash
# Builds the Debian package twice, in two folders outside the source tree, and checks that the
# two are the same bytes; checks its control fields and, with lintian, its hardening; checks
# that neither the debug information of the unstripped build nor the packaged binary names a
# source or build folder; installs it with dpkg into a root of its own (its dpkg database a
# copy of this system's, so Depends are checked against what is really installed, and nothing
# of the system is touched), runs the installed game from another folder, and removes the
# package again.
# Usage: deb_package.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work/elsewhere"
fail() { echo "FAILED: $*" >&2; exit 1; }

# Inside the source tree the source folder's map would hide a build folder's own.
outside=$(mktemp -d "${TMPDIR:-/tmp}/morvalen-deb.XXXXXX")
trap 'rm -rf "$outside"' EXIT
export DEBFULLNAME="Package Test" DEBEMAIL="package-test@morvalen.test"
# The defaults are under test.
unset SOURCE_DATE_EPOCH DEB_BUILD_MAINT_OPTIONS
export CMAKE_BUILD_PARALLEL_LEVEL=2
package() { "$source/tools/package-deb.sh" "$outside/$1" "$work/$1" 2>"$work/$1.log"; }
package first >"$work/first.path" & first=$!
package second-build >"$work/second.path" & second=$!
wait $first || fail "package build: $(tail -5 "$work/first.log")"
wait $second || fail "package build: $(tail -5 "$work/second-build.log")"
deb=$(cat "$work/first.path")
[[ "$(basename "$deb")" =~ ^morvalen_[0-9.]+_amd64\.deb$ ]] || fail "package named '$deb'"
# The unstripped build keeps its debug information: no compile unit's folder, file name or
# any other string names a folder of this machine.
cmake --install "$outside/first" --prefix "$work/unstripped" >/dev/null
unstripped=$work/unstripped/games/morvalen
readelf --debug-dump=info "$unstripped" >"$work/debug-info.txt" 2>/dev/null
strings -a "$unstripped" >"$work/strings.txt"
grep -q 'DW_AT_comp_dir' "$work/debug-info.txt" || fail "the unstripped build has no debug information"
for folder in "$source" "$outside"; do
    if grep -m3 -F "$folder" "$work/debug-info.txt" "$work/strings.txt"; then
        fail "the unstripped build names $folder"
    fi
done

cmp "$deb" "$(cat "$work/second.path")" || fail "two builds of one commit differ"
# File times are the last commit's, not the build's.
if commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
    times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' | sort -u)
    [ "$times" = "$(date -u -d "@$commit_time" '+%F %T')" ] ||
        fail "file times are not the last commit's: $(head -3 <<<"$times")"
fi

# What the executable links, and what SDL loads at run time (libGL for the window).
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libgl1; do
    grep -qx "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -qx xdg-utils < <(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//') ||
    fail "xdg-utils is not recommended"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "Package Test <package-test@morvalen.test>" ] ||
    fail "Maintainer is not DEBFULLNAME <DEBEMAIL>: $(dpkg-deb -f "$deb" Maintainer)"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a Homepage the game does not have"
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/share/doc/morvalen/copyright$' <<<"$contents" || fail "no copyright file"
if command -v lintian >/dev/null; then
    report=$(lintian -I --tag-display-limit 0 "$deb" 2>/dev/null || true)
    if grep -E '^E:|hardening-' <<<"$report"; then fail "lintian errors or hardening tags"; fi
fi

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
touch "$root/var/lib/dpkg/available"
# The copied packages own no files in this root.
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${binary:Package}\n' |
    while read -r package; do : >"$root/var/lib/dpkg/info/$package.list"; done
dpkg_in_root() { dpkg --root="$root" --force-not-root --log=/dev/null "$@" >"$work/dpkg.log" 2>&1; }
dpkg_in_root -i "$deb" || fail "dpkg -i into $root: $(cat "$work/dpkg.log")"
[ "$(dpkg --root="$root" -s morvalen | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "not installed in $root"

# No installed binary names this machine's source or build folder.
while read -r file; do
    if [ "$(od -An -tx1 -N4 "$file" | tr -d ' \n')" = "7f454c46" ]; then
        if strings -a "$file" | grep -F -e "$source" -e "$build" -e "$outside"; then
            fail "$file names the source or build folder"
        fi
    fi
done < <(find "$root/usr" -type f)
# The game has no web address of its own: no placeholder stands in for one.
if grep -rlF example.org "$root/usr"; then fail "installed files above name example.org"; fi

cd "$work/elsewhere"
"$root/usr/games/morvalen" --headless --frames 200 --data-dir "$work/data" --report - \
    >report.json 2>/dev/null || fail "the packaged game exited with $?"
grep -q '"screen": *"mainMenuLayer"' report.json || fail "not on the main menu after 200 frames"
if grep -E 'can not (load image|open sound|load font)|no assets beside' report.json; then
    fail "the packaged game did not find its assets"
fi
cd "$work"

dpkg_in_root -P morvalen || fail "dpkg -P: $(cat "$work/dpkg.log")"
left=$(find "$root/usr" -mindepth 1 2>/dev/null || true)
[ -z "$left" ] || fail "left after removal: $(head -5 <<<"$left")"
if dpkg --root="$root" -s morvalen >/dev/null 2>&1; then fail "still known to dpkg after removal"; fi
echo "Debian package passed: $(basename "$deb")"
