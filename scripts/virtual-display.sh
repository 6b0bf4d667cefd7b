# Sourced by the scripts that run the real program: start_virtual_display FOLDER starts an X
# server of its own on a display it picks (Xvfb -displayfd), sets xvfb_pid and DISPLAY, and
# answers 1 when the server does not come up.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(cat "$1/display")"
}
