#!/bin/bash
# Key to ear: the time from a key sent to a window to its sound leaving a
# real sound server, for a reference client and for the editor, on one chain
# in one run. Starts its own Xvfb and its own PulseAudio (a null sink at
# 48 kHz whose monitor is recorded), stops both at the end.
#   bench/key_to_ear.sh [BUILD_DIR] [KEYS] [DRIVER]
# QUILED=PATH measures another build's editor beside this build's tools.
# DRIVER says how both programs reach the server: pulseaudio (SDL's
# PulseAudio driver, the default), alsa (SDL's ALSA driver through ALSA's
# PulseAudio plugin into the same server) or pipewire (SDL's PulseAudio
# driver into PipeWire's PulseAudio service, on a PipeWire server of our
# own, with its session manager on a D-Bus of our own), or pipewire (the
# same server, SDL_AUDIODRIVER unset: each program takes the driver it
# chooses itself). Prints, for each program, key to sound for a letter echo and
# key to silence for a key that stops long speech: minimum, median, maximum;
# then the editor's figures less the reference client's.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
keys=${2:-20}
driver=${3:-pulseaudio}
bin=$build/bin
quiled=${QUILED:-$bin/quiled}
work=$(mktemp -d /tmp/key_to_ear.XXXXXX)
for tool in pulseaudio Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$here/../tests/e2e/xvfb_session.sh"
xvfb_session "$work/x" xdotool
pa_pid=
stop_all() {
  xvfb_cleanup
  for p in $pa_pid; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap stop_all EXIT

# A sound server of our own: its runtime folder, socket and home in $work.
mkdir -p "$work/pa" "$work/home"
export XDG_RUNTIME_DIR=$work/pa HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
server_pids=
if [ "$driver" = pipewire ] || [ "$driver" = pipewire-pulse ]; then
  for tool in pipewire pipewire-pulse wireplumber dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  dbus-daemon --session --fork --address="unix:path=$work/pa/bus" --print-address=3 --print-pid=4 \
    3>"$work/bus.address" 4>"$work/bus.pid"
  export DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus.address")
  server_pids=$(cat "$work/bus.pid")
  pipewire >"$work/pw.log" 2>&1 &
  server_pids="$server_pids $!"
  for _ in $(seq 50); do [ -S "$work/pa/pipewire-0" ] && break; sleep 0.1; done
  # The session manager links streams to the sink.
  wireplumber >>"$work/pw.log" 2>&1 &
  server_pids="$server_pids $!"
  pipewire-pulse >>"$work/pw.log" 2>&1 &
  server_pids="$server_pids $!"
  export PULSE_SERVER=unix:$work/pa/pulse/native
else
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$work/pa.log" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pa/native" &
  server_pids=$!
  export PULSE_SERVER=unix:$work/pa/native
fi
pa_pid=$server_pids
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the sound server did not start"; cat "$work"/p*.log; exit 1; }
pactl load-module module-null-sink sink_name=ear rate=48000 channels=1 >/dev/null
pactl set-default-sink ear
export SDL_AUDIODRIVER=$driver
[ "$driver" = pipewire-pulse ] && export SDL_AUDIODRIVER=pulseaudio
[ "$driver" = pipewire ] && unset SDL_AUDIODRIVER
if [ "$driver" = alsa ]; then
  printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$HOME/.asoundrc"
fi

# The latency the server gives the program's stream, as it reports it.
stream_latency() {
  pactl list sink-inputs | awk -v who="$1" '/Buffer Latency|Sink Latency/ { sub(/^[ \t]+/, ""); printf "%s stream: %s\n", who, $0 }'
}

# start_window NAME COMMAND...: starts a program, focuses its window.
app_pid=
start_window() {
  local name=$1; shift
  "$@" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  session_pids=$app_pid
  local wid
  wid=$(timeout 20 xdotool search --sync --pid "$app_pid" --name "$name" | head -1)
  [ -n "$wid" ] || { echo "no window $name"; cat "$work/app.err"; return 1; }
  xdotool windowfocus --sync "$wid"
  sleep 1
}
stop_window() {
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=; session_pids=
}

server=$(pactl info | sed -n 's/^Server Name: //p')
echo "key to ear, $keys keys each, SDL's ${SDL_AUDIODRIVER:-own choice of} driver, $server (null sink, 48 kHz)"

start_window Referencia "$bin/ear_reference" || exit 1
# A first key that is not measured: the server settles the new stream.
"$bin/key_to_ear" --label reference --mode echo --key q --count 1 --interval 300 >/dev/null
"$bin/key_to_ear" --label reference --mode echo --key q --count "$keys" --interval 300 | tee -a "$work/figures"
"$bin/key_to_ear" --label reference --mode silence --start s --key q --count "$keys" --settle 500 | tee -a "$work/figures"
sed -n 's/^ear_reference: /reference stream: /p' "$work/app.err"
stream_latency reference
stop_window

# The editor on a line long enough to speak for seconds; the echo of keys
# off (F4) for the silencing figure, so that the key that silences says
# nothing of its own.
export ZELTRA_WINDIR=$work/home/windir
mkdir -p "$ZELTRA_WINDIR"
cp "$build/share/zeltra/windows/ZELTRA.INI" "$ZELTRA_WINDIR/"
line="o editor fala cada tecla digitada e le a linha inteira quando se pede"
printf '%s %s %s\n' "$line" "$line" "$line" >"$work/texto.txt"
cd "$work" || exit 1
verbose=
"$quiled" --help 2>&1 | grep -q -- --verbose && verbose=--verbose
start_window Quiled "$quiled" $verbose texto.txt || exit 1
"$bin/key_to_ear" --label quiled --mode echo --key End --count 1 --interval 300 >/dev/null
"$bin/key_to_ear" --label quiled --mode echo --key a --count "$keys" --interval 400 | tee -a "$work/figures"
xdotool key F4; sleep 1.5
"$bin/key_to_ear" --label quiled --mode silence --start ctrl+F1 --key a --count "$keys" --settle 800 | tee -a "$work/figures"
sed -n 's/^sound: /quiled stream: /p' "$work/app.err"
stream_latency quiled
stop_window

# The editor's own share: its figures less the reference client's.
awk '{ for (i = 1; i <= NF; ++i) if ($i == "median") m[$1 " " $4] = $(i + 1); else if ($i == "max") x[$1 " " $4] = $(i + 1) }
  END { for (k in m) if (k ~ /^quiled/) { split(k, p, " "); r = "reference " p[2]
    if (r in m) sub(/:$/, "", p[2]); printf "quiled less reference, key to %s median %+.1f ms, max %+.1f ms\n", p[2], m[k] - m[r], x[k] - x[r] } }' \
  "$work/figures"
