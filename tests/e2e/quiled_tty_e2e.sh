#!/bin/bash
# The editor in a terminal (tmux, no display): text, accented letters,
# F-keys, Ctrl and Shift combinations and the clipboard reach the text;
# what the pane shows is the grid the program holds; F2 saves.
#   quiled_tty_e2e.sh QUILED SHIPPED_INI WORKDIR
set -u
program=$1 shipped=$2 work=$3
. "$(dirname "$0")/tmux_session.sh"

rm -rf "$work" && mkdir -p "$work/win" || exit 1
cp "$shipped" "$work/win/ZELTRA.INI"
printf 'primeira linha\n' >"$work/texto.txt"
tmux_session "cd '$work' && ZELTRA_WINDIR='$work/win' '$program' --screen-log screen.log \
--sound-log sound.log texto.txt 2>err.txt; echo \$? >rc; sleep 600"
sound=$work/sound.log
status=0
wait_for_screen 'primeira linha' || exit 1
# A terminal smaller than the grid says so; made large enough again, it
# shows the grid.
t resize-window -x 70 -y 20
wait_for_screen 'São necessárias 80 colunas e 25 linhas;' || status=1
wait_for_screen 'este terminal tem 70 colunas e 20 linhas.' || status=1
t resize-window -x 90 -y 30
wait_for_screen 'primeira linha' || status=1

# Each group of keys is heard before the next: the editor drops keys
# typed ahead when it beeps, and these tests must not depend on that.
t send-keys End && t send-keys -l ' olá'
wait_for_sound "$sound" '_225\.wav' 1 || status=1
t send-keys Enter && t send-keys -l 'ação'
wait_for_sound "$sound" '_111\.wav' 2 || status=1
# Shift+Left selects the word, Ctrl+C copies it, Ctrl+V pastes it after a blank.
t send-keys S-Left S-Left S-Left S-Left C-c End Space C-v
wait_for_screen 'ação ação' || status=1
t send-keys Enter && t send-keys -l 'apagar'
wait_for_sound "$sound" '_114\.wav' 1 || status=1
# Ctrl+Y empties the line; F3 says its number; Ctrl+F1 says the line.
t send-keys C-y && t send-keys -l 'fim'
wait_for_sound "$sound" '_109\.wav' 1 || status=1
# The chord keyboard needs key releases, which tmux does not send: asking
# for it is answered in words, not by the tones that switch it on.
t send-keys C-M-F11
wait_quiet "$sound"
! grep -q '^tone 800' "$sound" || { echo "the Braille keyboard came on without key releases"; status=1; }
# The right button, the magnifier's in the window, says that the
# terminal's zoom is the magnifier here.
before=$(wc -l <"$sound")
t send-keys -l $'\e[<2;20;5M\e[<2;20;5m'
for _ in $(seq 50); do [ "$(wc -l <"$sound")" -gt "$before" ] && break; sleep 0.1; done
[ "$(wc -l <"$sound")" -gt "$before" ] || { echo "the right button said nothing"; status=1; }
wait_quiet "$sound"
before=$(wc -l <"$sound")
t send-keys F3
for _ in $(seq 50); do [ "$(wc -l <"$sound")" -gt "$before" ] && break; sleep 0.1; done
t send-keys F2
for _ in $(seq 50); do grep -q fim "$work/texto.txt" && break; sleep 0.1; done
t send-keys Escape
wait_for_screen 'Confirma fim' || status=1
sleep 0.3
t capture-pane -p >"$work/pane.txt"
cursor_row=$(t display -p '#{cursor_y}')
# Everything is saved: the editor ends without asking.
t send-keys s
wait_for_file "$work/rc" || exit 1
[ "$(cat "$work/rc")" = 0 ] || { echo "quiled ended with $(cat "$work/rc")"; cat "$work/err.txt"; status=1; }

expected=$'primeira linha olá\nação ação\nfim\n'
[ "$(tr -d '\r' <"$work/texto.txt"; echo .)" = "$expected." ] || {
  echo "saved text:"; od -c "$work/texto.txt"; status=1; }
# The pane is the grid: row by row as the screen log has it, the row of the
# cursor up to the last key's echo.
row=0
while [ $row -lt 25 ]; do
  shown=$(sed -n "$((row + 1))p" "$work/pane.txt" | sed 's/ *$//')
  held=$(sed -n "$((row + 1))p" "$work/screen.log")
  if [ $row -eq "$cursor_row" ]; then
    case "$held" in "$shown"*) ;; *) echo "row $((row + 1)): pane '$shown', grid '$held'"; status=1 ;; esac
  elif [ "$shown" != "$held" ]; then
    echo "row $((row + 1)): pane '$shown', grid '$held'"; status=1
  fi
  row=$((row + 1))
done
# Below and beside the grid the pane is blank.
[ -z "$(sed -n '26,$p' "$work/pane.txt" | tr -d ' \n')" ] || { echo "the pane shows more than the grid"; status=1; }
[ $status -eq 0 ] || { echo "pane:"; cat "$work/pane.txt"; echo "screen log:"; cat "$work/screen.log"; }
tmux_cleanup

# A key script drives the terminal backend as it drives the window; at its
# end the window is closed, as a user would.
printf 'um\n' >"$work/script.txt"
printf '<End> dois<F2>' >"$work/keys.txt"
rm -f "$work/rc"
tmux_session "cd '$work' && ZELTRA_WINDIR='$work/win' '$program' --tty --keys keys.txt --screen-log script.log \
script.txt 2>err.txt; echo \$? >rc; sleep 600"
wait_for_file "$work/rc" 30 || exit 1
[ "$(cat "$work/rc")" = 0 ] || { echo "scripted run ended with $(cat "$work/rc")"; cat "$work/err.txt"; status=1; }
[ "$(tr -d '\r' <"$work/script.txt")" = 'um dois' ] || { echo "scripted run saved:"; od -c "$work/script.txt"; status=1; }
grep -q '^um dois$' "$work/script.log" || { echo "scripted run's screen:"; cat "$work/script.log"; status=1; }
exit $status
