#!/usr/bin/env bash
# What the real program costs while nobody plays: CPU (percent of one core, all threads) and
# memory (resident set) on the idle island of a new five-villager tribe, where the program opens
# once a tribe exists, and then on the main menu behind the island's Menu button, each over a
# quiet stretch (30 s unless given), under a virtual X server of its own.
# Builds the release game, the headless driver and the data first; measures whatever the tree
# holds. Needs Xvfb and xdotool (Debian packages xvfb and xdotool).
#   scripts/measure-idle.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/virtual-display.sh
seconds="${1:-30}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/measure-idle.sh [SECONDS]" >&2; exit 2 ;;
esac
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure-idle: $tool is missing" >&2; exit 2; }
done
cmake --preset release >/dev/null
cmake --build --preset release --target quillory quillory-headless quillory_data >/dev/null

work="$(mktemp -d /tmp/quillory-idle.XXXXXX)"
xvfb_pid=""
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# A tribe that has reached the island, made without a window: the splash pages skipped, Play,
# a name, OK, the story skipped, five villagers, help accepted; closing saves it. Its clock is
# today's, so no time has passed for it when the program loads it.
user="$work/xdg/MWK/quillory"
cat >"$work/tribe.script" <<'EOF'
1 click 400 300
2 click 400 300
3 click 400 300
4 click 400 300
70 click 500 465
80 text Idle
90 click 335 358
140 click 700 555
200 click 438 554
240 click 438 554
280 click 438 554
320 click 438 554
360 click 438 554
420 click 316 318
480 click 400 318
560 close
EOF
build/release/tools/quillory-headless --frames 600 --script "$work/tribe.script" \
  --user-dir "$user" --calendar "$(date +%s)" >/dev/null

start_virtual_display "$work" || { echo "measure-idle: Xvfb did not start" >&2; exit 1; }

env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER XDG_DATA_HOME="$work/xdg" HOME="$work" \
  build/release/app/quillory >"$work/out.txt" 2>&1 &
game_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name Quillory | head -n 1)" || true
[ -n "$window" ] || { echo "measure-idle: no window appeared" >&2; cat "$work/out.txt" >&2; exit 1; }

ticks_per_second="$(getconf CLK_TCK)"
cpu_ticks() { # user and system time of every thread so far
  local stat
  stat="$(cat "/proc/$game_pid/stat")"
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}
status_mb() { # a field of /proc/PID/status in megabytes
  awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status"
}
measure() { # name: CPU over the stretch, then the resident set at its end and its peak so far
  local before after
  before="$(cpu_ticks)"
  sleep "$seconds"
  after="$(cpu_ticks)"
  printf '%-8s %10s %12s %14s\n' "$1" \
    "$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
      'BEGIN { printf "%.1f", 100 * t / hz / s }')" "$(status_mb VmRSS)" "$(status_mb VmHWM)"
}

printf '%-8s %10s %12s %14s\n' "screen" "CPU %" "RSS MB" "peak RSS MB"
for _ in 1 2 3 4; do # a click skips each splash page
  xdotool mousemove --window "$window" 400 300 click 1
  sleep 0.5
done
sleep 10 # the loading screen, which opens the tribe's island
measure island
xdotool mousemove --window "$window" 90 575 click 1 # the island's Menu button
sleep 5
measure menu
grep -m 1 '^Renderer:' "$work/out.txt" || true
