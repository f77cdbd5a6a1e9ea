#!/bin/bash
# Keys as a Linux desktop delivers them, in the editor's SDL window under
# Xvfb: Ctrl+\ plays the line's touch tones; Ctrl+Shift+Alt+F9 enters
# screen review where the desktop keeps Ctrl+Alt+F9 for itself (X takes
# it to switch terminals; it never reaches a window); a dead key composes
# with the letter after it.
#   linux_keys_window_e2e.sh QUILED SHIPPED_INI WORKDIR
set -u
program=$1 shipped=$2 work=$3

. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool
# The dead acute where an ABNT2 keyboard has it, beside P.
xvfb_bind_letters "dead_acute dead_grave" || exit 1

if [ -z "${SDL_AUDIODRIVER:-}" ] && ! { [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
  export SDL_AUDIODRIVER=dummy
fi

mkdir -p "$work/win"
cp "$shipped" "$work/win/ZELTRA.INI"
printf '\n' >"$work/texto.txt"
log=$work/sound.log
ZELTRA_WINDIR="$work/win" "$program" --sound-log "$log" "$work/texto.txt" >"$work/out.txt" 2>&1 &
pid=$!
session_pids=$pid
wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
[ -n "$wid" ] || { echo "window not found"; cat "$work/out.txt"; exit 1; }
xdotool windowfocus --sync "$wid"
# The empty line's click: the editor has started and waits for a key.
wait_for "$log" '^image ' || exit 1

status=0
check() {  # WHAT PATTERN: waits for PATTERN in the sound log
  wait_for "$log" "$2" >/dev/null || { echo "FAIL: $1"; status=1; return 1; }
  echo "ok: $1"
}
xdotool type --delay 80 '12'
check "digits typed" '_50\.wav'
xdotool key ctrl+backslash
check "Ctrl+\\ plays the touch tones" 'dtmf_2\.wav'
# Screen review's Ctrl+K says the review cursor's row (13) and column.
# xdotool releases the keys at once, before the editor takes F9: Alt counts
# as it was when F9 went down.
xdotool key ctrl+shift+alt+F9
sleep 0.3
xdotool key ctrl+k
check "Ctrl+Shift+Alt+F9 enters screen review" '_treze'
xdotool key Escape
sleep 0.3
xdotool key dead_acute a
check "a dead key composes" '_225\.wav'

# The line was changed: closing asks whether to save it; no.
xdotool key alt+F4
wait_for "$log" 'MEQUERGV' >/dev/null && xdotool type n
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "quiled did not end"; kill "$pid"; }
wait "$pid"; rc=$?; session_pids=
[ $rc -eq 0 ] || { echo "quiled ended with $rc"; cat "$work/out.txt"; status=1; }
[ $status -eq 0 ] || { echo "--- sound log"; grep -v '^read' "$log" | tail -30; }
exit $status
