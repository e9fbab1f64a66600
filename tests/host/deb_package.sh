#!/usr/bin/env bash
# Builds the Debian package from this build tree, checks it with lintian, installs it with
# dpkg into a root of its own (its dpkg database a copy of this system's, so Depends are
# checked against what is really installed, and nothing of the system is touched), runs the
# installed game from another folder, and removes the package again.
# Usage: deb_package.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work/elsewhere"
fail() { echo "FAILED: $*" >&2; exit 1; }

deb=$("$source/tools/package-deb.sh" "$build" "$work/out" 2>/dev/null)
[[ "$(basename "$deb")" =~ ^morvalen_[0-9.]+_amd64\.deb$ ]] || fail "package named '$deb'"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d2; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/share/doc/morvalen/copyright$' <<<"$contents" || fail "no copyright file"
if command -v lintian >/dev/null; then
    report=$(lintian --no-tag-display-limit "$deb" 2>/dev/null || true)
    if grep '^E:' <<<"$report"; then fail "lintian errors"; fi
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
        if strings "$file" | grep -F -e "$source/" -e "$build"; then
            fail "$file names the source or build folder"
        fi
    fi
done < <(find "$root/usr" -type f)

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
