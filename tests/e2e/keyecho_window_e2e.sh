#!/bin/bash
# zeltra-keyecho in its SDL window under Xvfb: keys typed with xdotool must
# come out as their KeyCodes, and a screenshot must show what the console
# holds. The second run has the Braille chord keyboard on.
#   keyecho_window_e2e.sh KEYECHO CHECKER WORKDIR
set -u
program=$1 checker=$2 work=$3

. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool import
xvfb_bind_letters "ccedilla Ccedilla" "eacute Eacute" || exit 1

# Without a sound server SDL's dummy driver takes the sound at a device's pace.
if [ -z "${SDL_AUDIODRIVER:-}" ] && ! { [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
  export SDL_AUDIODRIVER=dummy
fi
status=0

wait_lines() {  # FILE COUNT: until FILE has COUNT lines, at most 15 s
  for _ in $(seq 150); do [ "$(wc -l <"$1" 2>/dev/null || echo 0)" -ge "$2" ] && return 0; sleep 0.1; done
  echo "timed out waiting for $2 lines in $1"; cat "$1"; return 1
}

# run NAME EXPECTED-CODES INI-EXTRA KEYS-FUNCTION
run() {
  local name=$1 expected=$2 extra=$3 keys=$4 dir="$work/$1"
  mkdir -p "$dir/win"
  printf '[VIDEO]\r\nLARGURALETRA=10\r\nALTURALETRA=20\r\n%s' "$extra" >"$dir/win/ZELTRA.INI"
  ZELTRA_WINDIR="$dir/win" "$program" --screen-log "$dir/screen.log" >"$dir/codes.txt" 2>"$dir/err.txt" &
  local pid=$!
  session_pids=$pid
  local wid
  wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Eco de teclas' | head -1)
  [ -n "$wid" ] || { echo "$name: window not found"; cat "$dir/err.txt"; return 1; }
  xdotool windowfocus --sync "$wid"
  sleep 0.2
  $keys
  local count
  count=$(echo "$expected" | wc -w)
  wait_lines "$dir/codes.txt" $((count - 1)) || return 1
  sleep 0.3
  import -window "$wid" -depth 8 "$dir/shot.ppm" || { echo "$name: screenshot failed"; return 1; }
  xdotool key Escape
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid"; local rc=$?; session_pids=
  [ $rc -eq 0 ] || { echo "$name: ended with $rc"; cat "$dir/err.txt"; return 1; }
  local got
  got=$(tr '\n' ' ' <"$dir/codes.txt" | sed 's/ $//')
  [ "$got" = "$expected" ] || { echo "$name: codes '$got', expected '$expected'"; return 1; }
  # The Esc's 27 was written after the screenshot, on the row above the
  # final cursor, where the caret stood when the picture was taken.
  local last
  last=$(awk '$1 == "cursor" { print $3 - 1 }' "$dir/screen.log")
  "$checker" "$dir/shot.ppm" "$dir/screen.log" "$last" || { echo "$name: the picture is not the grid"; return 1; }
  echo "$name: ok"
}

plain_keys() {
  xdotool type --delay 80 'aB'
  type_arrived 'ç' "$dir/codes.txt" '^231$' || return 1
  type_arrived 'é' "$dir/codes.txt" '^233$' || return 1
  xdotool key --delay 80 F1 ctrl+a shift+Insert alt+Left ctrl+alt+q
}
# Chord keys: F D S J K L are dots 1 to 6, Space the seventh key.
chord() { xdotool keydown "$@"; sleep 0.05; xdotool keyup "$@"; sleep 0.1; }
braille_keys() {
  chord f d          # b
  chord f j          # c
  chord space f      # Ctrl+A
  chord space        # a blank
  chord a            # not a chord key: a blank too
  # The X server keeps Ctrl+Alt+F1..F12 for itself (they switch terminals);
  # with Shift as well the key reaches the window and does the same.
  xdotool key --delay 80 F1 ctrl+shift+alt+F12
  sleep 0.6          # the tone that says the keyboard is off
  xdotool key f
}

run plain "97 66 231 233 0 59 1 0 254 0 75 0 16 27" "" plain_keys || status=1
run braille "98 99 1 32 32 0 59 102 27" $'[BRAILLE]\r\nMODO=1\r\n' braille_keys || status=1
exit $status
