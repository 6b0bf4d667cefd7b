#!/usr/bin/env bash
# Runs every benchmark of the release build once, briefly, so that none rots: the timings are
# printed, never judged. run-tests.sh makes the build. The present benchmark needs a display:
# a virtual X display when xvfb-run is there, else SDL's dummy video driver (software only).
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
benches=(build/release/bench/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "No benchmarks in build/release/bench: build the release preset first." >&2
  exit 1
fi
export SDL_AUDIODRIVER=dummy
run=()
if command -v xvfb-run >/dev/null; then
  # Large enough for the present benchmark's full-screen size.
  run=(xvfb-run -a -s "-screen 0 1600x1200x24")
  export SDL_VIDEODRIVER=x11
else
  export SDL_VIDEODRIVER=dummy
fi
# This Google Benchmark (1.7) takes the minimum time as a plain number of seconds.
for bench in "${benches[@]}"; do
  echo "== $bench"
  "${run[@]}" "$bench" --benchmark_min_time=0.01
done
