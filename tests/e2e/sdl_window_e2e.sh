#!/bin/bash
# The SDL window under Xvfb: type into the probe with xdotool, take a
# screenshot, and check the key messages and the pixels.
#   sdl_window_e2e.sh PROBE EXPECTED WORKDIR
set -u
probe=$1 expected=$2 work=$3

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

rm -rf "$work" && mkdir -p "$work" || exit 1
xvfb_pid= probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it on the descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY

wait_for() {  # FILE PATTERN: until a line of FILE matches, at most 15 s
  for _ in $(seq 150); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "timed out waiting for '$2' in $1"; return 1
}

"$probe" "$work" 2>"$work/probe.log" &
probe_pid=$!
wait_for "$work/ready" ready || exit 1
wid=$(xdotool search --sync --pid "$probe_pid" --name 'Sonda' | head -1)
[ -n "$wid" ] || { echo "probe window not found"; exit 1; }

status=0
title=$(xdotool getwindowname "$wid")
if [ "$title" != "Sonda — ação" ]; then echo "title is '$title'"; status=1; fi

xdotool windowfocus --sync "$wid"
wait_for "$work/keys.txt" '^setfocus' || exit 1
xdotool type --delay 60 'aBç'
xdotool key --delay 60 F1 ctrl+a shift+Insert alt+Left ctrl+1 Return ctrl+Return \
  BackSpace ctrl+BackSpace Escape Tab F10 alt+x ctrl+alt+q F12
wait_for "$work/keys.txt" '^keyup 7b' || status=1
sleep 0.3
import -window "$wid" -depth 8 "$work/shot.ppm" || { echo "screenshot failed"; exit 1; }
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
wait "$probe_pid"; rc=$?; probe_pid=
[ $rc -eq 0 ] || { echo "probe ended with $rc"; cat "$work/probe.log"; status=1; }

diff -u "$expected" "$work/keys.txt" || status=1
"$probe" --check "$work" || status=1
exit $status
