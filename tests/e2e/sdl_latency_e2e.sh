#!/bin/bash
# Key to sound on the SDL backends under Xvfb. Without a sound server,
# SDL's disk driver stands in: it takes the stream at a device's pace.
#   sdl_latency_e2e.sh PROGRAM WORKDIR
set -u
program=$1 work=$2
. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool

if [ -z "${SDL_AUDIODRIVER:-}" ] && ! { [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
fi
"$program" "$work" 20 >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
session_pids=$pid
wait_for "$work/ready" ready || { cat "$work/out.txt" "$work/err.txt"; wait "$pid"; exit $?; }
wid=$(xdotool search --sync --pid "$pid" --name 'Latencia' | head -1)
xdotool windowfocus --sync "$wid"
for _ in $(seq 20); do xdotool key q; sleep 0.15; done
wait "$pid"; rc=$?; session_pids=
cat "$work/out.txt"
exit $rc
