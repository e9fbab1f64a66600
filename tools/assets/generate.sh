#!/usr/bin/env bash
# Regenerates every file in assets/ and tools/assets/contact_sheet.png.
# Needs the asset tools: tools/install-deps.sh --asset-tools
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in rsvg-convert sox lame; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run tools/install-deps.sh --asset-tools" >&2; exit 1; }
done
# Debian's python carries fontTools; another python on PATH may not.
exec /usr/bin/python3 "$here/generate.py" "$@"
