#!/bin/bash
# The editor's talking keys in its SDL window under Xvfb: the punctuation
# level, the word echo, undo and redo of a removed line, the position, the
# search back, and reading on, stopped by a key part of the way down.
#   talking_keys_window_e2e.sh QUILED SHIPPED_INI WORKDIR
set -u
program=$1 shipped=$2 work=$3

. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool

if [ -z "${SDL_AUDIODRIVER:-}" ] && ! { [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
  export SDL_AUDIODRIVER=dummy
fi

mkdir -p "$work/win"
cp "$shipped" "$work/win/ZELTRA.INI"
for i in $(seq 1 40); do echo "linha número $i do texto que é lido até o fim"; done >"$work/texto.txt"
cp "$work/texto.txt" "$work/original.txt"
log=$work/sound.log
ZELTRA_WINDIR="$work/win" "$program" --sound-log "$log" --screen-log "$work/screen.log" "$work/texto.txt" >"$work/out.txt" 2>&1 &
pid=$!
session_pids=$pid
wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
[ -n "$wid" ] || { echo "window not found"; cat "$work/out.txt"; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5

status=0
step() {  # KEYS PATTERN: presses the keys and waits for what they say
  xdotool key --delay 80 $1
  wait_for "$log" "$2" || status=1
}
count() { grep -c -- "$1" "$log"; }

step F11 '_PONT0\.wav'
step F11 '_PONT1\.wav'
step shift+F4 '_PALLIG\.wav'
step shift+F4 '_PALDLG\.wav'
step "Down F7" 'MELINREM\.wav'
step ctrl+z 'MEDESFEI\.wav'
step ctrl+shift+z 'MEREFEI\.wav'
xdotool key ctrl+z
for _ in $(seq 150); do [ "$(count 'MEDESFEI\.wav')" -ge 2 ] && break; sleep 0.1; done
[ "$(count 'MEDESFEI\.wav')" -ge 2 ] || { echo "the second undo was not said"; status=1; }
step F3 'MECOLUNA\.wav'
# Shift+F5 typed ahead, while F3 still speaks: Shift counts as it was
# when the key was pressed, not when the editor reads it.
xdotool key ctrl+Next shift+F5
wait_for "$log" 'METXTBUS\.wav' || status=1
xdotool type --delay 60 'número 3 '
step Return 'MEOK\.wav'

# Reading on from line 3, stopped by a key well before line 40.
step "ctrl+Prior" 'MEOK\.wav'
before=$(wc -l <"$log")
xdotool key ctrl+F3
sleep 1.5
xdotool key Right
sleep 0.5
said=$(count 'MECOLUNA\.wav')
xdotool key F3
for _ in $(seq 150); do [ "$(count 'MECOLUNA\.wav')" -gt "$said" ] && break; sleep 0.1; done
[ "$(count 'MECOLUNA\.wav')" -gt "$said" ] || { echo "F3 after the stopped reading was not said"; status=1; }
if tail -n +"$before" "$log" | grep -q 'MEFIMDOC'; then
  echo "a key did not stop the reading"; status=1
fi

xdotool key F2
wait_for "$log" 'MEARQGRV\.wav' || status=1
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; rc=$?; session_pids=
[ $rc -eq 0 ] || { echo "quiled ended with $rc"; cat "$work/out.txt"; status=1; }
# The undone removal leaves the file as it was.
cmp -s "$work/original.txt" "$work/texto.txt" || { echo "the file changed"; diff "$work/original.txt" "$work/texto.txt" | head; status=1; }
[ $status -eq 0 ] || { echo "--- sound log"; grep -v "^read" "$log" | tail -40; cat "$work/screen.log"; }
exit $status
