#!/usr/bin/env bash
# Fails when any of the given binaries holds a fused multiply-add: x86-64's vfmadd family,
# arm64's fmadd/fmsub/fnmadd/fnmsub and fmla/fmls, 32-bit ARM's vfma/vfms/vfnma/vfnms. One
# such instruction rounds once where the same code elsewhere rounds twice, and the physics
# parts ways between processors.
#   check_unfused.sh OBJDUMP FILE...
set -euo pipefail
objdump="$1"
shift
fused=':[[:space:]]+(v?fn?m(add|sub)|fml[as][[:space:]]|vfn?m[as]\.)'
status=0
for file in "$@"; do
    count="$("$objdump" -d --no-show-raw-insn "$file" | grep -cE "$fused" || true)"
    if [ "$count" -ne 0 ]; then
        echo "FAILED: $file holds $count fused multiply-add instructions, for example:"
        "$objdump" -d --no-show-raw-insn "$file" | grep -E "$fused" | head -3
        status=1
    else
        echo "$(basename "$file"): no fused multiply-add"
    fi
done
exit "$status"
