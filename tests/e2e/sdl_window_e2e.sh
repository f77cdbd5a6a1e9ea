#!/bin/bash
# The SDL window under Xvfb: type into the probe with xdotool, take a
# screenshot, and check the key messages and the pixels.
#   sdl_window_e2e.sh PROBE EXPECTED WORKDIR
set -u
probe=$1 expected=$2 work=$3

. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool import
xvfb_bind_letters "ccedilla Ccedilla" || exit 1

"$probe" "$work" 2>"$work/probe.log" &
probe_pid=$!
session_pids=$probe_pid
wait_for "$work/ready" ready || exit 1
wid=$(xdotool search --sync --pid "$probe_pid" --name 'Sonda' | head -1)
[ -n "$wid" ] || { echo "probe window not found"; exit 1; }

status=0
title=$(xdotool getwindowname "$wid")
if [ "$title" != "Sonda — ação" ]; then echo "title is '$title'"; status=1; fi

xdotool windowfocus --sync "$wid"
wait_for "$work/keys.txt" '^setfocus' || exit 1
xdotool type --delay 60 'aB'
type_arrived 'ç' "$work/keys.txt" '^char e7' || status=1
xdotool key --delay 60 F1 ctrl+a shift+Insert alt+Left ctrl+1 Return ctrl+Return \
  BackSpace ctrl+BackSpace Escape Tab F10 alt+x ctrl+alt+q F12
wait_for "$work/keys.txt" '^keyup 7b' || status=1
sleep 0.3
import -window "$wid" -depth 8 "$work/shot.ppm" || { echo "screenshot failed"; exit 1; }
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
wait "$probe_pid"; rc=$?; session_pids=
[ $rc -eq 0 ] || { echo "probe ended with $rc"; cat "$work/probe.log"; status=1; }

diff -u "$expected" "$work/keys.txt" || status=1
"$probe" --check "$work" || status=1
exit $status
