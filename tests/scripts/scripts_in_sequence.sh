#!/usr/bin/env bash
# The README's two commands, ./run.sh and ./test.sh, one after the other in either order, as
# they are in the tree, on a copy whose project is a stand-in that builds in seconds.
#   scripts_in_sequence.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
standin="$(cd "$(dirname "$0")" && pwd)/standin"

# A fresh clone: the real scripts and options, the stand-in project, and an installer that only
# notes it was called (the suite's own build already needed every package).
clone() {
    local dir="$work/$1"
    rm -rf "$dir"
    mkdir -p "$dir/tools" "$dir/cmake"
    cp "$source_dir/run.sh" "$source_dir/test.sh" "$dir/"
    cp "$source_dir/cmake/Options.cmake" "$dir/cmake/"
    cp -R "$standin/." "$dir/"
    printf '#!/usr/bin/env bash\necho installer >> "$(dirname "$0")/../installer.log"\n' \
        > "$dir/tools/install-deps.sh"
    echo "$dir"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs one script in a clone; its output is kept in the clone as NAME.out.
run() {
    local dir=$1 name=$2
    shift 2
    (cd "$dir" && "./$@") > "$dir/$name.out" 2>&1 || fail "$* exited $? in $dir:
$(cat "$dir/$name.out")"
}

expect_output() {
    local dir=$1 name=$2 text=$3
    grep -qF -- "$text" "$dir/$name.out" || fail "$name does not say '$text':
$(cat "$dir/$name.out")"
}

expect_options() {
    local dir=$1 options=$2
    [ "$(cat "$dir/build/options.txt")" = "$options" ] ||
        fail "build/ has '$(cat "$dir/build/options.txt")', expected '$options'"
}

# The README's order on a fresh clone: the game first, then the suite.
dir=$(clone run-then-test)
run "$dir" run run.sh --headless --frames 1
expect_output "$dir" run "stand-in morvalen ran with: --headless --frames 1"
expect_options "$dir" "tests=ON bench=ON werror=OFF"
run "$dir" test test.sh
expect_output "$dir" test "100% tests passed, 0 tests failed out of 1"
expect_options "$dir" "tests=ON bench=ON werror=ON"

# The other order, and the suite again after the game: neither takes the other's set-up away.
dir=$(clone test-then-run)
run "$dir" test test.sh
expect_output "$dir" test "100% tests passed, 0 tests failed out of 1"
run "$dir" run run.sh --size 800x480
expect_output "$dir" run "stand-in morvalen ran with: --size 800x480"
run "$dir" test-again test.sh
expect_output "$dir" test-again "100% tests passed, 0 tests failed out of 1"
[ "$(wc -l < "$dir/installer.log")" -eq 3 ] || fail "not every script called the installer"

# A build folder configured without tests, as an older run.sh left it: the suite is back.
dir=$(clone old-build-folder)
(cd "$dir" && cmake -S . -B build -DMORVALEN_BUILD_TESTS=OFF -DMORVALEN_BUILD_BENCH=OFF) \
    > "$dir/configure.out" 2>&1 || fail "configure: $(cat "$dir/configure.out")"
run "$dir" test test.sh
expect_output "$dir" test "100% tests passed, 0 tests failed out of 1"

# A suite that finds no test fails.
dir=$(clone no-tests)
if (cd "$dir" && STANDIN_NO_TESTS=1 ./test.sh) > "$dir/test.out" 2>&1; then
    fail "test.sh passed without a test: $(cat "$dir/test.out")"
fi
expect_output "$dir" test "No tests were found"
echo "run.sh and test.sh work in either order"
