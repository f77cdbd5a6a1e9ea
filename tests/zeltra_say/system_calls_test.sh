#!/bin/sh
# What a run asks of the kernel, counted under strace: a one-word
# zeltra-say -w run stays under 150 system calls, the loader's included, and
# key echoes of letters heard before make none.
# Usage: system_calls_test.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1 build=$2
strace -f -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here" >&2; exit 77; }
"$src/bench/one_word_calls.sh" "$build" 150 >/dev/null
echoes=$("$src/bench/key_echo_calls.sh" "$build" 1000)
if [ "$echoes" != 0 ]; then
  echo "1000 key echoes made $echoes system calls" >&2
  exit 1
fi
