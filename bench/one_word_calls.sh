#!/bin/sh
# The system calls of a one-word zeltra-say -w run, the dynamic loader's
# included, counted under strace; with a limit, exits 1 when they pass it.
# Usage: bench/one_word_calls.sh BUILD_DIR [LIMIT]   prints the count
set -eu
build=$(cd "$1" && pwd)
command -v strace >/dev/null || { echo "one_word_calls: strace is missing" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The shipped configuration, found as a user without one of their own finds it.
XDG_CONFIG_HOME="$out" strace -f -qq -c -o "$out/calls" "$build/bin/zeltra-say" -w "$out/a.wav" casa
# The totals line: "100.00 SECONDS USECS CALLS [ERRORS] total".
n=$(awk '$NF == "total" { print $4 }' "$out/calls")
echo "$n"
if [ $# -ge 2 ] && [ "$n" -ge "$2" ]; then
  echo "one_word_calls: $n system calls, the limit is under $2" >&2
  sed -n '1,40p' "$out/calls" >&2
  exit 1
fi
