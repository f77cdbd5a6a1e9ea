#!/bin/bash
# The editor's ways out, in its SDL window under Xvfb. The close button
# asks to save. Those nobody answers (SIGTERM in the middle of a line,
# SIGHUP while the save question waits, the display going away) leave the
# edits in NAME.quiled-salvo and the file as it was. A file that another
# program changed on disk is not written over without the user's word.
#   quiled_way_out_e2e.sh QUILED WORKDIR [WINDOW_CLOSE]
set -u
program=$1 work=$2 window_close=${3:-}

. "$(dirname "$0")/xvfb_session.sh"
xvfb_session "$work" xdotool
export SDL_AUDIODRIVER=dummy

status=0
fail() { echo "FAIL: $*"; status=1; }
pid=

# start NAME [KEYS]: quiled on run/NAME, with a key script when given.
start() {
  local name=$1 keys=${2:-}
  rm -f "$work/sound.log"
  local script=()
  if [ -n "$keys" ]; then printf '%s' "$keys" >"$work/keys"; script=(--keys "$work/keys"); fi
  (cd "$work/run" && ZELTRA_CLOCK="2024-03-05 14:30:00" XDG_CONFIG_HOME="$work/config" \
    exec "$program" "${script[@]}" --sound-log "$work/sound.log" "$name" >"$work/out.txt" 2>"$work/err.txt") &
  pid=$!
  session_pids=$pid
  wid=$(timeout 15 xdotool search --sync --pid "$pid" --name 'Quiled' | head -1)
  [ -n "$wid" ] || { echo "window not found"; cat "$work/err.txt"; exit 1; }
  xdotool windowfocus --sync "$wid"
}
finish() {  # waits for the program; its exit code in rc
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { fail "quiled did not end"; kill -KILL "$pid"; }
  wait "$pid"; rc=$?; session_pids=
}
same() {  # FILE TEXT: the file holds exactly TEXT (printf form)
  [ "$(od -c "$1" 2>/dev/null)" = "$(printf "$2" | od -c)" ] || { fail "$1 holds:"; od -c "$1" 2>&1 | head -5; }
}

mkdir -p "$work/run" "$work/config"

# The close button with an edit in the line: the save question, answered.
if [ -n "$window_close" ]; then
  printf 'um\r\n' >"$work/run/e.txt"
  start e.txt
  xdotool type --delay 80 'ola '
  wait_for "$work/sound.log" '_32\.wav' || status=1
  "$window_close" "$wid" || fail "the close message was not sent"
  wait_for "$work/sound.log" 'MEQUERGV' || status=1
  xdotool type s
  finish
  [ "$rc" = 0 ] || fail "e.txt: quiled ended with $rc"
  same "$work/run/e.txt" 'ola um\r\n'
  [ -e "$work/run/e.txt.quiled-salvo" ] && fail "e.txt: an emergency copy after a save"
else
  echo "note: no X11 development files; the close button is not tried"
fi

# SIGTERM while a line is being edited: the line as typed is kept.
printf 'um\r\ndois\r\n' >"$work/run/a.txt"
start a.txt
xdotool key --delay 80 Down
xdotool type --delay 80 'novo '
wait_for "$work/sound.log" '_32\.wav' || status=1
kill -TERM "$pid"
finish
same "$work/run/a.txt" 'um\r\ndois\r\n'
same "$work/run/a.txt.quiled-salvo" 'um\r\nnovo dois\r\n'
grep -q 'a.txt.quiled-salvo' "$work/err.txt" || fail "SIGTERM: the emergency copy was not named"

# SIGHUP while the save question waits for an answer (the key script ended
# and closed the window, as a user would).
printf 'um\r\n' >"$work/run/b.txt"
start b.txt 'abc<Enter>def'
wait_for "$work/sound.log" 'MEQUERGV' || status=1
kill -HUP "$pid"
finish
same "$work/run/b.txt" 'um\r\n'
same "$work/run/b.txt.quiled-salvo" 'abcum\r\ndef\r\n'

# The next start says there is an emergency copy.
start b.txt '<Esc>s'
finish
grep -q 'MESALVO' "$work/sound.log" || fail "the emergency copy was not said at start"

# Another program writes the file while it is open: the save asks first.
printf 'um\r\n' >"$work/run/c.txt"
start c.txt 'X'
wait_for "$work/sound.log" 'MEQUERGV' || status=1
printf 'de outro programa\r\n' >"$work/run/c.txt"
xdotool type s
wait_for "$work/sound.log" 'MEARQALT' || status=1
xdotool type n
wait_for "$work/sound.log" 'MECANC' || status=1
sleep 0.5
same "$work/run/c.txt" 'de outro programa\r\n'
# Leaving again: asked again, and this time the user's text wins.
xdotool key alt+F4
sleep 0.5
xdotool type s
for _ in $(seq 50); do [ "$(grep -c MEARQALT "$work/sound.log")" -ge 2 ] && break; sleep 0.1; done
xdotool type s
finish
[ "$rc" = 0 ] || fail "c.txt: quiled ended with $rc"
same "$work/run/c.txt" 'Xum\r\n'
[ -e "$work/run/c.txt.quiled-salvo" ] && fail "c.txt: an emergency copy after a save"

# The display goes away with edits unsaved (the end of the session).
printf 'um\r\n' >"$work/run/d.txt"
start d.txt
xdotool type --delay 80 'fim '
wait_for "$work/sound.log" '_32\.wav' || status=1
kill "$xvfb_pid"
finish
xvfb_pid=
same "$work/run/d.txt" 'um\r\n'
same "$work/run/d.txt.quiled-salvo" 'fim um\r\n'

[ $status = 0 ] || { echo "--- last stderr"; cat "$work/err.txt"; }
exit $status
