# Sourced by the window tests: checks the tools, starts Xvfb on a display
# it picks itself, and stops what was started on exit.
#   xvfb_session WORKDIR TOOL...   sets DISPLAY; skips (77) without a tool
xvfb_pid= session_pids=
xvfb_cleanup() {
  for p in $session_pids; do kill "$p" 2>/dev/null; done
  # Wait for the server to go, so that no run starts beside one still closing.
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
  fi
}
xvfb_session() {
  local work=$1; shift
  for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  rm -rf "$work" && mkdir -p "$work" || exit 1
  trap xvfb_cleanup EXIT
  # Without -noreset the server starts afresh whenever its last client
  # leaves, and what xvfb_bind_letters set before the program connects
  # would be gone.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  unset WAYLAND_DISPLAY
  for _ in $(seq 50); do command xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb on $DISPLAY takes no clients"; cat "$work/xvfb.log"; exit 1
}
# Gives the keyboard the letters (and dead keys) a test types that the US
# layout lacks, on the keys of [ ] ' and \ (where a Brazilian keyboard has
# its own letters and dead keys); the tests type none of those signs.
# xdotool then types them as a keyboard does. Without this it binds a spare
# keycode for each such key and undoes the binding at once, and a program
# that reads the key after that, as a loaded machine lets happen, finds
# nothing on it: the letter or the accent is lost on the X side.
#   xvfb_bind_letters "aacute Aacute" "ccedilla Ccedilla" "dead_acute dead_grave" ...
xvfb_bind_letters() {
  command -v xmodmap >/dev/null || { echo "SKIP: xmodmap is not installed"; exit 77; }
  [ $# -le 4 ] || { echo "at most four letters can be bound"; return 1; }
  local codes=(34 35 48 51) i=0
  for pair in "$@"; do
    xmodmap -e "keycode ${codes[$i]} = $pair" || return 1
    # A binding that did not take would let xdotool bind a spare key again.
    xmodmap -pke | grep -q "^keycode *${codes[$i]} = $pair" ||
      { echo "keycode ${codes[$i]} was not bound to $pair"; return 1; }
    i=$((i + 1))
  done
}
# xdotool reads the text to type in the locale's encoding: always UTF-8
# here, whatever locale the program under test is given.
xdotool() { LC_ALL=C.UTF-8 command xdotool "$@"; }
# type_arrived TEXT FILE PATTERN: types TEXT once and waits, at most 15 s,
# until one more line of FILE matches PATTERN.
type_arrived() {
  local before
  before=$(grep -c -- "$3" "$2" 2>/dev/null)
  xdotool type "$1"
  for _ in $(seq 150); do
    [ "$(grep -c -- "$3" "$2" 2>/dev/null)" -gt "${before:-0}" ] && return 0
    sleep 0.1
  done
  echo "'$1' did not arrive"
  return 1
}
wait_for() {  # FILE PATTERN: until a line of FILE matches, at most 15 s
  for _ in $(seq 150); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "timed out waiting for '$2' in $1"; return 1
}
