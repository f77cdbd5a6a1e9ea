#!/bin/bash
# The editor and a Braille display: a private BRLTTY with its virtual
# driver ("vr"), whose display end is vr_display, shows what the editor
# sends through BrlAPI; the test reads the cells and presses the display's
# keys, and types into the editor's window under Xvfb.
#   braille_e2e.sh QUILED VR_DISPLAY SHIPPED_INI WORKDIR
set -u
export LC_ALL=C.UTF-8  # the texts below are cut by characters
program=$1 display=$2 shipped=$3 work=$4

# BRLTTY 6.5 now and then aborts in its own heap ("malloc(): unaligned
# tcache chunk detected"), which says nothing of the editor: a run that
# BRLTTY ended that way (code 75) is run once more, from the start.
if [ -z "${BRAILLE_E2E_RUN:-}" ]; then
  BRAILLE_E2E_RUN=1 bash "$0" "$@"; rc=$?
  if [ "$rc" = 75 ]; then
    echo "BRLTTY aborted in its own heap; the run is made once more"
    BRAILLE_E2E_RUN=2 bash "$0" "$@"; rc=$?
  fi
  exit "$rc"
fi
# brltty_ended WHAT: says BRLTTY ended, and how.
brltty_ended() {
  echo "$1: BRLTTY ended"; tail -5 "$work/brltty.log"
  grep -q "malloc\|tcache\|double free\|corrupted" "$work/brltty.log" && exit 75
  exit 1
}

command -v brltty >/dev/null || { echo "SKIP: brltty is not installed"; exit 77; }
[ -e /lib/brltty/libbrlttybvr.so ] || [ -n "$(find /usr/lib /lib -name 'libbrlttybvr.so' 2>/dev/null | head -1)" ] ||
  { echo "SKIP: BRLTTY's virtual driver is not installed"; exit 77; }
. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool
if [ -z "${SDL_AUDIODRIVER:-}" ] && ! { [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
  export SDL_AUDIODRIVER=dummy
fi
cells=20
log=$work/display.log

# The display end, then BRLTTY with its own BrlAPI port and key and none
# of the system's settings, in a folder of its own. Started by root, BRLTTY
# would load kernel modules before giving its privileges up: it runs as
# nobody instead, which also keeps it out of the build tree.
priv=$(mktemp -d) || exit 1
trap 'xvfb_cleanup; rm -rf "$priv"' EXIT
as_server=()
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$priv" || exit 1
  as_server=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkfifo "$work/keys"
"$display" "$priv/vr.sock" "$cells" "$log" <"$work/keys" &
session_pids=$!
exec 7>"$work/keys"
for _ in $(seq 50); do [ -S "$priv/vr.sock" ] && break; sleep 0.1; done
[ "$(id -u)" = 0 ] && chown 65534:65534 "$priv/vr.sock"
(umask 077; head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$priv/brlapi.key")
[ "$(id -u)" = 0 ] && chown 65534:65534 "$priv/brlapi.key"
# start_brltty [N]: BrlAPI on 127.0.0.1 port 4101 + N (a free one when N
# is not given); sets port and brltty_pid.
start_brltty() {
  local n try
  port=
  for try in 1 2 3 4 5; do
    n=${1:-$((200 + (RANDOM % 700)))}
    "${as_server[@]}" brltty -n -e -l "${BRLTTY_LOG:-warning}" -b vr -d "client:$priv/vr.sock" -x no -s no -t pt -o alert-tunes=no \
      -f /dev/null -F /dev/null -W "$priv" -U "$priv" -P "$priv/brltty.pid" \
      -A "host=127.0.0.1:$n,auth=keyfile:$priv/brlapi.key" 2>>"$work/brltty.log" &
    brltty_pid=$!
    session_pids="$session_pids $brltty_pid"
    # Up once BrlAPI takes connections and the display shows BRLTTY's
    # first cells. Now and then BRLTTY 6.5 ends while it starts, in its
    # own heap ("malloc(): unaligned tcache chunk detected"), with no
    # client yet: it is started again.
    local shown
    shown=$(grep -a -c '^Braille ' "$log" 2>/dev/null)
    for _ in $(seq 100); do
      kill -0 "$brltty_pid" 2>/dev/null || break
      if (exec 9<>"/dev/tcp/127.0.0.1/$((4101 + n))") 2>/dev/null &&
        [ "$(grep -a -c '^Braille ' "$log" 2>/dev/null)" -gt "$shown" ]; then
        port=$n
        return 0
      fi
      sleep 0.1
    done
    kill "$brltty_pid" 2>/dev/null; wait "$brltty_pid" 2>/dev/null
  done
  echo "BRLTTY did not start"; cat "$work/brltty.log"; exit 1
}
stop_brltty() {
  kill "$brltty_pid"
  for _ in $(seq 50); do kill -0 "$brltty_pid" 2>/dev/null || break; sleep 0.1; done
}
start_brltty
export BRLAPI_HOST=127.0.0.1:$port BRLAPI_AUTH=keyfile:$priv/brlapi.key

# What the display shows last: its text, and the cell (1-based) with the
# dots 7 and 8 of the cursor, 0 for none.
shown() { grep -a '^Visual ' "$log" | tail -1 | sed 's/^Visual "\(.*\)"\r\?$/\1/'; }
cursor_cell() {
  grep -a '^Braille ' "$log" | tail -1 | sed 's/^Braille "\(.*\)"\r\?$/\1/' |
    awk -F'|' '{ for (i = 1; i <= NF; i++) if ($i ~ /7/ && $i ~ /8/) { print i; exit } print 0 }'
}
# expect TEXT CELL WHAT: waits until the display shows TEXT (padded to its
# width) with the cursor on CELL.
status=0
expect() {
  local want=$1
  while [ ${#want} -lt $cells ]; do want+=' '; done
  for _ in $(seq 150); do
    [ "$(shown)" = "$want" ] && [ "$(cursor_cell)" = "$2" ] && return 0
    kill -0 "$brltty_pid" 2>/dev/null || brltty_ended "$3"
    kill -0 "$pid" 2>/dev/null || { echo "$3: the editor ended"; cat "$work/out.txt"; exit 1; }
    sleep 0.1
  done
  echo "$3: the display shows \"$(shown)\" with the cursor on cell $(cursor_cell);"
  echo "  expected \"$want\" with the cursor on cell $2"
  status=1
  return 1
}
# close_editor OUT: Alt+F4, and the editor must end with 0 (else it is
# stopped, and the test fails).
close_editor() {
  xdotool key alt+F4
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the editor did not end on Alt+F4"; kill "$pid"; wait "$pid"; status=1; return
  fi
  wait "$pid" || { echo "quiled ended with $?"; cat "$1"; status=1; }
}
# One key of the display at a time: the driver reads a second key sent
# with the first only when more comes.
press() { echo "$1" >&7; }

long='linha dois com um texto bem mais longo que a seção'
mkdir -p "$work/win"
cp "$shipped" "$work/win/ZELTRA.INI"
printf 'primeira linha\n%s\n' "$long" >"$work/texto.txt"
ZELTRA_WINDIR="$work/win" "$program" --sound-log "$work/sound.log" "$work/texto.txt" >"$work/out.txt" 2>&1 &
pid=$!
session_pids="$pid $session_pids"
wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
[ -n "$wid" ] || { echo "window not found"; cat "$work/out.txt"; exit 1; }
xdotool windowfocus --sync "$wid"

# The line being edited, the cursor under its cell.
expect 'primeira linha' 1 "the line at start"
xdotool type --delay 80 'xy'
expect 'xyprimeira linha' 3 "typed letters"
# Routing keys: the driver hands the number on as BRLTTY's cell, counted
# from 0; the cursor goes there and typing goes on from there.
press 'Route 9'
expect 'xyprimeira linha' 10 "after routing to the tenth cell"
xdotool type --delay 80 'Z'
expect 'xyprimeirZa linha' 11 "typed after routing"
# Line down and up are the editor's Down and Up.
press 'LnDn'
expect "${long:0:20}" 1 "line down"
# A long line: the window follows the cursor to the end, and panning moves
# it over the line and back.
xdotool key End
expect "${long:40:20}" $(( ${#long} - 40 + 1 )) "the end of a long line"
press 'FwinLt'
expect "${long:20:20}" 0 "panned left"
press 'FwinLt'
expect "${long:0:20}" 0 "panned left again"
press 'FwinRt'
expect "${long:20:20}" 0 "panned right"
press 'FwinRt'
expect "${long:40:20}" $(( ${#long} - 40 + 1 )) "panned right again"
press 'LnUp'
expect 'xyprimeirZa linha' 1 "line up"
# A spoken message stays until the next key.
xdotool key Return
expect 'Nova linha' 0 "the message of a new line"
xdotool type --delay 80 'q'
expect 'q' 2 "the new line after the message"
# A question and its answer.
xdotool key F5
xdotool type --delay 80 'dois'
question='Informe o texto buscado dois'
expect "${question:20:20}" 9 "the question and its answer"
xdotool key Return
expect "${long:0:20}" 1 "the line found"
# Screen review shows the row under the review cursor; routing moves it.
# The editor looks at Alt when it takes the key: Alt stays down until the
# review's opening beep is heard.
beeps=$(grep -c '^image 512 ' "$work/sound.log")
xdotool keydown ctrl shift alt
xdotool key F9
for _ in $(seq 100); do [ "$(grep -c '^image 512 ' "$work/sound.log")" -gt "$beeps" ] && break; sleep 0.1; done
xdotool keyup alt shift ctrl
xdotool key Up
expect 'q' 1 "screen review, a row up"
xdotool key Down
expect "${long:0:20}" 1 "screen review, back down"
press 'Route 5'
expect "${long:0:20}" 6 "screen review, routed"
xdotool key Escape
# Back in the line, the cursor where it was.
expect "${long:0:20}" 1 "back from screen review"

# BRLTTY going away ends nothing; once it is back, so is the line.
stop_brltty
xdotool key Home
start_brltty "$port"
expect "${long:0:20}" 1 "after BRLTTY came back"

xdotool key F2
for _ in $(seq 100); do grep -q 'xyprimeirZa' "$work/texto.txt" && break; sleep 0.1; done
close_editor "$work/out.txt"
expected=$(printf 'xyprimeirZa linha\nq\n%s\n.' "$long")
# (Line ends are the saving's business, not this test's.)
[ "$(tr -d '\r' <"$work/texto.txt"; echo .)" = "$expected" ] || { echo "saved text:"; cat "$work/texto.txt"; status=1; }

# Without a file name: the question and its answer, then the list of files
# with the name under the cursor.
mkdir -p "$work/pasta"
printf 'linha de alfa\n' >"$work/pasta/alfa.txt"
printf 'linha de beta\n' >"$work/pasta/beta.txt"
(cd "$work/pasta" && ZELTRA_WINDIR="$work/win" exec "$program" --sound-log "$work/sound3.log") >"$work/out3.txt" 2>&1 &
pid=$!
session_pids="$pid $session_pids"
wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
[ -n "$wid" ] || { echo "window not found"; cat "$work/out3.txt"; exit 1; }
xdotool windowfocus --sync "$wid"
# (This question has its answer on the row below it.)
expect 'Informe o nome do ar' 0 "the question for the name"
xdotool type --delay 80 '*.txt'
expect '*.txt' 6 "the name typed after the question"
xdotool key Return
expect 'alfa.txt' 0 "the first name of the list"
xdotool key Down
expect 'beta.txt' 0 "the next name"
xdotool key Return
expect 'linha de beta' 1 "the file chosen"
close_editor "$work/out3.txt"

# In a terminal (tmux, no display), the same display and keys. The pane's
# shell gets BRLTTY's address and key; the editor's own exit code is kept.
if command -v tmux >/dev/null; then
  . "$(dirname "$0")/tmux_session.sh"
  printf 'linha do terminal\n' >"$work/term.txt"
  tmux_session "cd '$work' && BRLAPI_HOST='$BRLAPI_HOST' BRLAPI_AUTH='$BRLAPI_AUTH' \
ZELTRA_WINDIR='$work/win' '$program' --sound-log sound4.log term.txt 2>out4.txt; echo \$? >rc4; sleep 600"
  trap 'tmux_cleanup; xvfb_cleanup; rm -rf "$priv"' EXIT
  pid=$tmux_server_pid
  expect 'linha do terminal' 1 "in a terminal, the line"
  t send-keys -l 'xy'
  expect 'xylinha do terminal' 3 "in a terminal, typed letters"
  press 'Route 9'
  expect 'xylinha do terminal' 10 "in a terminal, routed"
  t send-keys -l 'Z'
  expect 'xylinha dZo terminal' 11 "in a terminal, typed after routing"
  # Esc, yes to the end, no to saving.
  t send-keys Escape
  wait_for_sound "$work/sound4.log" 'MECNFFIM' 1 || status=1
  t send-keys -l 's'
  wait_for_sound "$work/sound4.log" 'MEQUERGV' 1 || status=1
  t send-keys -l 'n'
  wait_for_file "$work/rc4" || status=1
  [ "$(cat "$work/rc4" 2>/dev/null)" = 0 ] || { echo "in a terminal, quiled ended with $(cat "$work/rc4")"; cat "$work/out4.txt"; status=1; }
  tmux_cleanup
fi

# Switched off in ZELTRA.INI, the editor leaves the display to BRLTTY.
printf '\r\n[BRAILLE]\r\nMOSTRADOR=0\r\n' >>"$work/win/ZELTRA.INI"
before=$(grep -a -c '^Visual ' "$log")
ZELTRA_WINDIR="$work/win" "$program" --sound-log "$work/sound2.log" "$work/texto.txt" >"$work/out2.txt" 2>&1 &
pid=$!
session_pids="$pid $session_pids"
wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
[ -n "$wid" ] || { echo "window not found"; cat "$work/out2.txt"; exit 1; }
xdotool windowfocus --sync "$wid"
# F3 says the line's number and changes nothing, so the window closes
# without a question.
xdotool key F3
for _ in $(seq 150); do grep -q 'MELINHA' "$work/sound2.log" 2>/dev/null && break; sleep 0.1; done
close_editor "$work/out2.txt"
if grep -a '^Visual ' "$log" | tail -n +$((before + 1)) | grep -q 'prim\|Quiled'; then
  echo "switched off, the editor still wrote to the display:"; grep -a '^Visual ' "$log" | tail -n +$((before + 1))
  status=1
fi
exit $status
