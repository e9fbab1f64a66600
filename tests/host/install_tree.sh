#!/usr/bin/env bash
# Installs the game into a temporary prefix as a user would, moves the prefix, and runs the
# installed game headless from another working folder: its assets must come from the moved
# tree, the desktop files must validate, and no installed file may name the build machine's
# source or build folder.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR WORK_DIR [sanitized]
set -euo pipefail
build=$1 source=$2 work=$3 sanitized=${4:-}
rm -rf "$work" && mkdir -p "$work/elsewhere"
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
p=$work/moved

for f in games/morvalen share/games/morvalen/Moire.ttf share/games/morvalen/Moire.LICENSE.txt \
         share/applications/morvalen.desktop share/metainfo/com.quillmoor.morvalen.metainfo.xml \
         share/icons/hicolor/scalable/apps/morvalen.svg share/man/man6/morvalen.6.gz \
         share/doc/morvalen/copyright; do
    [ -f "$p/$f" ] || fail "$f not installed"
done
for size in 48 64 128 256; do
    icon=$p/share/icons/hicolor/${size}x${size}/apps/morvalen.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    # PNG width and height are the big-endian words at bytes 16 and 20.
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "${size}x${size} icon has another size"
done
[ -e "$build/host/morvalen-assets.txt" ] || fail "the build tree's asset pointer is missing"
[ -z "$(find "$p" -name morvalen-assets.txt)" ] || fail "the build tree's asset pointer is installed"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$p/share/applications/morvalen.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$p/share/metainfo/com.quillmoor.morvalen.metainfo.xml" >/dev/null ||
        fail "appstreamcli validate: $(appstreamcli validate --no-net "$p/share/metainfo/"*.xml)"
fi
grep -q "SIL OPEN FONT LICENSE" "$p/share/doc/morvalen/copyright" || fail "copyright lacks the font's licence"

# The manual page names every flag the game takes.
man_text=$(gzip -dc "$p/share/man/man6/morvalen.6.gz")
for flag in $("$p/games/morvalen" --help | grep -o '^  --[a-z-]*'); do
    grep -qF -- "${flag//-/\\-}" <<<"$man_text" || fail "the manual page lacks $flag"
done

# No installed file names the source or the build folder. The undefined-behaviour sanitizer
# keeps the source path of every check it compiles in (the prefix map does not reach those),
# so a sanitizer build's executable is left out.
exclude=()
[ "$sanitized" = sanitized ] && exclude=(--exclude=morvalen)
if grep -rlF "${exclude[@]}" -e "$source/" -e "$build" "$p"; then
    fail "installed files above name $source or $build"
fi

cd "$work/elsewhere"
"$p/games/morvalen" --headless --frames 200 --data-dir "$work/data" --report report.json 2>/dev/null ||
    fail "the installed game exited with $?"
grep -q '"screen": *"mainMenuLayer"' report.json || fail "not on the main menu after 200 frames"
if grep -E 'can not (load image|open sound|load font)|no assets beside' report.json; then
    fail "the moved install did not find its assets"
fi

# --assets still wins over the installed folder: an empty one stops the run and is named.
mkdir -p "$work/no-assets"
status=0
err=$("$p/games/morvalen" --headless --frames 2 --data-dir "$work/data" --assets "$work/no-assets" \
    2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] && grep -qF "asset folder $work/no-assets lacks" <<<"$err" ||
    fail "--assets did not override (exit $status): $err"

# Without its asset folder the game says where it looked, even with --quiet.
rm -rf "$p/share/games"
status=0
err=$("$p/games/morvalen" --headless --quiet --frames 2 --data-dir "$work/data" 2>&1 >/dev/null) ||
    status=$?
[ "$status" = 1 ] && [ "$(head -1 <<<"$err")" = \
    "no assets beside $p/games/morvalen; looking in the working folder (see --assets)" ] ||
    fail "without assets (exit $status): '$err'"
echo "install tree passed"
