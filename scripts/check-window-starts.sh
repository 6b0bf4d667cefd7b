#!/usr/bin/env bash
# Starts the real program many times (30 unless given), each time on a virtual X server started
# afresh for it, and checks that its window is shown every time. A fresh server is the hard
# case: the program is its only client, so the server resets whenever the program lets go of
# its connection. A developer's check, not part of the test run: it takes a few minutes.
# Needs Xvfb, xdotool and xwininfo (Debian packages xvfb, xdotool and x11-utils).
#   scripts/check-window-starts.sh [STARTS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/virtual-display.sh
starts="${1:-30}"
case "$starts" in
  '' | *[!0-9]* | 0) echo "usage: scripts/check-window-starts.sh [STARTS]" >&2; exit 2 ;;
esac
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "check-window-starts: $tool is missing" >&2; exit 2; }
done
cmake --preset release >/dev/null
cmake --build --preset release --target quillory quillory_data >/dev/null

work="$(mktemp -d /tmp/quillory-starts.XXXXXX)"
xvfb_pid=""
game_pid=""
stop() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  game_pid=""
  xvfb_pid=""
}
trap 'stop; rm -rf "$work"' EXIT

shown=0
for run in $(seq "$starts"); do
  rm -rf "$work/run" && mkdir -p "$work/run"
  start_virtual_display "$work/run" || { echo "check-window-starts: Xvfb did not start" >&2; exit 1; }
  env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER XDG_DATA_HOME="$work/run/xdg" HOME="$work/run" \
    build/release/app/quillory >"$work/run/out.txt" 2>&1 &
  game_pid=$!
  result="no window"
  for _ in $(seq 150); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid" && code=0 || code=$?
      game_pid=""
      result="ended with code $code"
      break
    fi
    window="$(xdotool search --onlyvisible --name Quillory 2>/dev/null | head -n 1 || true)"
    if [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
      result="shown"
      break
    fi
    sleep 0.1
  done
  if [ "$result" = shown ]; then
    shown=$((shown + 1))
  else
    echo "start $run: $result" >&2
    sed 's/^/  /' "$work/run/out.txt" >&2
  fi
  stop
done
echo "$shown of $starts starts showed the window"
[ "$shown" -eq "$starts" ]
