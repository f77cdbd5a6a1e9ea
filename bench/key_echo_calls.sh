#!/bin/sh
# The system calls of key echoes whose letters were heard before, counted
# under strace between the two marks the program leaves (getppid).
# Usage: bench/key_echo_calls.sh BUILD_DIR [ECHOES]   prints the count
set -eu
build=$(cd "$1" && pwd)
echoes=${2:-100}
command -v strace >/dev/null || { echo "key_echo_calls: strace is missing" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ZELTRA_ROOT="$build/share/zeltra" ZELTRA_WINDIR="$build/share/zeltra/windows" \
  strace -f -qq -o "$log" "$build/bin/zeltra_key_echo_calls" "$echoes" >/dev/null
# Lines after the first mark up to the second, the marks themselves left out.
awk '/getppid\(/ { marks++; next } marks == 1 { n++ } END { print n + 0 }' "$log"
