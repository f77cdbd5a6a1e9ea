# Sourced by the terminal tests: a tmux server of the test's own (a private
# socket, no configuration), a pane of 90 x 30 with no display, and the
# server stopped by its process id on exit.
#   tmux_session COMMAND           starts the pane running COMMAND (sh -c)
#   t ARGS...                      tmux on the test's socket
#   wait_for_screen TEXT [SECONDS] waits until the pane shows TEXT
#   wait_for_file FILE [SECONDS]
tmux_socket= tmux_server_pid=
t() { tmux -L "$tmux_socket" "$@"; }
tmux_cleanup() {
  [ -n "$tmux_server_pid" ] || return 0
  kill "$tmux_server_pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$tmux_server_pid" 2>/dev/null || break; sleep 0.1; done
}
tmux_session() {
  local command=$1
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  tmux_socket="zeltra-tty-$$"
  trap tmux_cleanup EXIT
  # The terminal backend is chosen because there is no display; sound goes
  # to SDL's dummy driver, so no sound card is needed.
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    tmux -L "$tmux_socket" -f /dev/null new-session -d -x 90 -y 30 "$command" || exit 1
  tmux_server_pid=$(t display -p '#{pid}')
}
wait_for_screen() {
  local i
  for i in $(seq $((${2:-15} * 10))); do
    t capture-pane -p | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the pane never showed: $1"; t capture-pane -p; return 1
}
wait_for_file() {
  local i
  for i in $(seq $((${2:-15} * 10))); do [ -s "$1" ] && return 0; sleep 0.1; done
  echo "never written: $1"; return 1
}
# wait_for_sound FILE PATTERN COUNT: until COUNT lines of the sound log match.
wait_for_sound() {
  local i
  for i in $(seq 150); do
    [ "$(grep -c -- "$2" "$1" 2>/dev/null)" -ge "$3" ] && return 0
    sleep 0.1
  done
  echo "never heard $3 x $2"; return 1
}
# wait_quiet FILE: until FILE has not grown for half a second (what was
# being said is over).
wait_quiet() {
  local last=-1 now i
  for i in $(seq 100); do
    now=$(wc -l <"$1" 2>/dev/null || echo 0)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.5
  done
}
