#!/usr/bin/env bash
# Times two builds of the game side by side: a whole level under the autopilot on the offscreen
# GL renderer (1136 x 640), the two executables started in turn, each run from a fresh profile.
# Prints every run's CPU (user + system, Mesa's rasteriser threads included) and wall time,
# then the medians and the new/old ratio of the CPU medians.
#   bench/cpu_pair.sh OLD_CHECKOUT NEW_CHECKOUT [LEVEL] [RUNS]
# Each checkout must hold a built build/host/morvalen and its own assets/.
set -euo pipefail
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
level=${3:-1}
runs=${4:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

one() {  # CHECKOUT LABEL
    rm -rf "$scratch/data"
    /usr/bin/time -f "$2 %U %S %e" -o "$scratch/time" "$1/build/host/morvalen" --headless \
        --gl offscreen --level "$level" --autopilot --frames 5500 --data-dir "$scratch/data" \
        --assets "$1/assets" >/dev/null 2>&1 || true
    cat "$scratch/time" | tee -a "$scratch/all"
}

for _ in $(seq "$runs"); do
    one "$old" old
    one "$new" new
done
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
for label in old new; do
    cpu=$(awk -v l=$label '$1 == l {print $2 + $3}' "$scratch/all" | median)
    wall=$(awk -v l=$label '$1 == l {print $4}' "$scratch/all" | median)
    echo "$label median: cpu $cpu s, wall $wall s"
    eval "${label}_cpu=$cpu"
done
awk -v o="$old_cpu" -v n="$new_cpu" 'BEGIN {printf "new / old cpu: %.2f\n", n / o}'
