#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: scripts/run-fuzz.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build/fuzz
# The round trip plays on the generated island, which the release build makes.
cmake --preset release >/dev/null
cmake --build --preset release --target quillory_data
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_FUZZ=ON >/dev/null
cmake --build "$build" -j 8 --target payload_fuzz profiles_fuzz image_fuzz collectibles_fuzz \
  roundtrip_fuzz
# target and the longest input worth trying: a whole saved file, a whole profiles file, a
# small picture, the collectibles' block, a whole saved file again
for run in "payload_fuzz 100000" "profiles_fuzz 200" "image_fuzz 65536" "collectibles_fuzz 368" \
  "roundtrip_fuzz 100000"; do
  read -r target max_len <<<"$run"
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  # The games the replay check saved (run-tests.sh runs it) start the round trip's corpus.
  if [ "$target" = roundtrip_fuzz ]; then
    for game in build/release/tests/replay/*.user/*.mwk; do
      [ -f "$game" ] && [ "$(stat -c %s "$game")" -gt 90000 ] || continue
      cp "$game" "$corpus/replay-$(basename "$(dirname "$game")" .user)-$(basename "$game" | tr -d ' ')"
    done
  fi
  echo "== $target (${seconds}s)"
  # Memory bounds well above what a loader needs for the largest picture it takes (64 MiB) and
  # well below what one that trusts a size a file claims would take (a gigabyte).
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -rss_limit_mb=1024 -malloc_limit_mb=256 -artifact_prefix="$build/$target-" "$corpus"
done
