#!/bin/bash
# The terminal is given back as it was, whatever ends the program: SIGTERM,
# a crash (SIGSEGV), SIGKILL (the guardian process puts it back), and a stop
# from outside (SIGTSTP, then SIGCONT draws the editor again). In tmux, with
# no display: the alternate screen is left, the cursor shown, autowrap on,
# the mouse the terminal's again, and `stty -a` says what it said before.
#   tty_restore_e2e.sh QUILED SHIPPED_INI WORKDIR
set -u
program=$1 shipped=$2 work=$3
. "$(dirname "$0")/tmux_session.sh"

modes() { t display -p 'alternate=#{alternate_on} cursor=#{cursor_flag} wrap=#{wrap_flag} mouse=#{mouse_standard_flag}#{mouse_sgr_flag}'; }
# Until the modes are as given (the caret shows once the line is spoken).
wait_modes() {
  for _ in $(seq 100); do [ "$(modes)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
editing='alternate=1 cursor=1 wrap=0 mouse=11' restored='alternate=0 cursor=1 wrap=1 mouse=00'
status=0
for sig in TERM SEGV KILL TSTP; do
  dir=$work/$sig
  rm -rf "$dir" && mkdir -p "$dir/win" || exit 1
  cp "$shipped" "$dir/win/ZELTRA.INI"
  printf 'linha um\n' >"$dir/nota.txt"
  # The pane's shell notes the terminal's settings, runs the editor in the
  # background (its keys come from /dev/tty all the same) and, once told,
  # notes them again.
  tmux_session "cd '$dir' && stty -a >before && { ZELTRA_WINDIR='$dir/win' '$program' nota.txt 2>err.txt & \
echo \$! >pid; wait \$!; echo \$? >rc; }; while [ ! -e go ]; do sleep 0.1; done; stty -a >after; sleep 600"
  wait_for_screen 'linha um' || { status=1; tmux_cleanup; continue; }
  wait_for_file "$dir/pid" || exit 1
  wait_modes "$editing" || { echo "$sig: in the editor: $(modes)"; status=1; }
  pid=$(cat "$dir/pid")
  if [ $sig = TSTP ]; then
    kill -TSTP "$pid"
    wait_modes "$restored" || { echo "TSTP: stopped: $(modes)"; status=1; }
    kill -CONT "$pid"
    wait_for_screen 'linha um' || status=1
    wait_modes "$editing" || { echo "CONT: $(modes)"; status=1; }
    kill -TERM "$pid"
  else
    kill -"$sig" "$pid"
  fi
  wait_for_file "$dir/rc" || exit 1
  # The guardian restores a killed editor a moment after its end.
  wait_modes "$restored"
  touch "$dir/go"
  wait_for_file "$dir/after" || exit 1
  [ "$(modes)" = "$restored" ] || { echo "$sig: after the end: $(modes)"; status=1; }
  cmp -s "$dir/before" "$dir/after" || { echo "$sig: stty before and after:"; diff "$dir/before" "$dir/after"; status=1; }
  echo "$sig: ended with $(cat "$dir/rc"), $(modes)"
  tmux_cleanup
done
exit $status
