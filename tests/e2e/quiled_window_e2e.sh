#!/bin/bash
# The editor in its SDL window under Xvfb: typed letters, accented letters,
# F-keys, Shift, Ctrl and Braille chords must reach the text; a screenshot
# must show what the console holds; F2 must have saved what was typed.
#   quiled_window_e2e.sh QUILED CHECKER SHIPPED_INI WORKDIR
set -u
program=$1 checker=$2 shipped=$3 work=$4

. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool import xwininfo
xvfb_bind_letters "aacute Aacute" "atilde Atilde" "ccedilla Ccedilla" || exit 1

if [ -z "${SDL_AUDIODRIVER:-}" ] && ! { [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
  export SDL_AUDIODRIVER=dummy
fi

mkdir -p "$work/win"
{ cat "$shipped"; printf '\r\n[VIDEO]\r\nLARGURALETRA=10\r\nALTURALETRA=20\r\n'; } >"$work/win/ZELTRA.INI"
printf 'primeira linha\n' >"$work/texto.txt"
ZELTRA_WINDIR="$work/win" "$program" --screen-log "$work/screen.log" --sound-log "$work/sound.log" "$work/texto.txt" \
  >"$work/out.txt" 2>&1 &
pid=$!
session_pids=$pid
wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
[ -n "$wid" ] || { echo "window not found"; cat "$work/out.txt"; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5

chord() { xdotool keydown "$@"; sleep 0.05; xdotool keyup "$@"; sleep 0.1; }
status=0
xdotool key End
# Each accented letter is heard (its recording) before the next key.
xdotool type --delay 60 ' ol'
type_arrived 'á' "$work/sound.log" '_225\.wav' || status=1
xdotool type --delay 60 ' a'
type_arrived 'ç' "$work/sound.log" '_231\.wav' || status=1
type_arrived 'ã' "$work/sound.log" '_227\.wav' || status=1
xdotool type --delay 60 'o'
xdotool key --delay 60 shift+Home ctrl+Right Return
xdotool type --delay 60 'Braille:'
# Ctrl+Alt+F11 and F12 are the X server's (they switch terminals); with
# Shift as well they reach the window.
xdotool key ctrl+shift+alt+F11
sleep 0.8
chord f d   # b
chord f j   # c
xdotool key ctrl+shift+alt+F12
sleep 0.5
xdotool key F2
sleep 1.5
# Without the focus the caret is gone, so every cell is the grid's own.
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id/ { print $4 }')"
sleep 0.3
import -window "$wid" -depth 8 "$work/shot.ppm" || { echo "screenshot failed"; exit 1; }
xdotool windowfocus --sync "$wid"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; rc=$?; session_pids=
[ $rc -eq 0 ] || { echo "quiled ended with $rc"; cat "$work/out.txt"; status=1; }

expected=$'primeira linha olá ação\nBraille:bc\n'
[ "$(cat "$work/texto.txt"; echo .)" = "$expected." ] || {
  echo "saved text:"; od -c "$work/texto.txt"; status=1; }
grep -q '^primeira linha olá ação$' "$work/screen.log" && grep -q '^Braille:bc$' "$work/screen.log" ||
  { echo "the screen does not show the text:"; cat "$work/screen.log"; status=1; }
"$checker" "$work/shot.ppm" "$work/screen.log" || { echo "the picture is not the grid"; status=1; }
exit $status
