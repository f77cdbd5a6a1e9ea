# Sourced by the window tests: checks the tools, starts Xvfb on a display
# it picks itself, and stops what was started on exit.
#   xvfb_session WORKDIR TOOL...   sets DISPLAY; skips (77) without a tool
xvfb_pid= session_pids=
xvfb_cleanup() {
  for p in $session_pids; do kill "$p" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
xvfb_session() {
  local work=$1; shift
  for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  rm -rf "$work" && mkdir -p "$work" || exit 1
  trap xvfb_cleanup EXIT
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  unset WAYLAND_DISPLAY
}
# Gives the keyboard the letters a test types that the US layout lacks, on
# keycodes that hold nothing. Without this xdotool rebinds a spare keycode
# for each such letter and undoes it at once, and a program that reads the
# keymap a moment late sees no letter at all.
#   xvfb_bind_letters "aacute Aacute" "ccedilla Ccedilla" ...
xvfb_bind_letters() {
  command -v xmodmap >/dev/null || { echo "SKIP: xmodmap is not installed"; exit 77; }
  local free
  free=$(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 >= 100 { print $2 }' | sort -rn)
  for code in $free; do
    [ $# -gt 0 ] || break
    xmodmap -e "keycode $code = $1" || return 1
    shift
  done
  [ $# -eq 0 ] || { echo "no free keycode for: $*"; return 1; }
}
# xdotool reads the text to type in the locale's encoding: always UTF-8
# here, whatever locale the program under test is given.
xdotool() { LC_ALL=C.UTF-8 command xdotool "$@"; }
# type_confirmed TEXT FILE PATTERN: types TEXT until a line of FILE matches
# PATTERN, at most three times, waiting 3 s each time.
type_confirmed() {
  local try
  for try in 1 2 3; do
    xdotool type "$1"
    for _ in $(seq 30); do grep -q -- "$3" "$2" 2>/dev/null && return 0; sleep 0.1; done
  done
  return 1
}
wait_for() {  # FILE PATTERN: until a line of FILE matches, at most 15 s
  for _ in $(seq 150); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "timed out waiting for '$2' in $1"; return 1
}
