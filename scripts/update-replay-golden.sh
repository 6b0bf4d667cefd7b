#!/usr/bin/env bash
# Rewrites tests/replay/golden.txt from this tree's runs of tests/replay/*.script, for a change of
# behaviour that is meant. Builds the driver and the data set of the preset first (default
# release); run the sanitize preset's ctest afterwards to see that its digests agree.
#
#   scripts/update-replay-golden.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
build="build/$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target quillory-headless quillory_data
work="$build/tests/replay"
mkdir -p "$work"
golden=tests/replay/golden.txt
next="$(mktemp)"
trap 'rm -f "$next"' EXIT
{
  echo "# Replay digests: one line per tests/replay/*.script. Rewritten by scripts/update-replay-golden.sh."
  for script in tests/replay/*.script; do
    cmake -DDRIVER="$build/tools/quillory-headless" -DSCRIPT="$script" -DWORK_DIR="$work" \
      -P tests/replay/run_replay.cmake >&2
    cat "$work/$(basename "$script" .script).digest"
  done
} >"$next"
if [ -f "$golden" ] && cmp -s "$next" "$golden"; then
  echo "update-replay-golden: $golden is unchanged"
  exit 0
fi
diff -u "$golden" "$next" || true
cp "$next" "$golden"
echo "update-replay-golden: $golden rewritten; commit it with the change that moved it"
