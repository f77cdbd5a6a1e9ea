#!/bin/bash
# Words a minute of the five built-in voices over bench/texts/voice_rates.txt, a
# running text of 345 words, with the marks not named (PONTUACAO=alguma)
# and named (toda): printed figures, never a verdict.
#   bench/voice_rates.sh [BUILD]
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
text=$here/texts/voice_rates.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words=$(wc -w <"$text")
for level in alguma toda; do
  mkdir -p "$work/$level"
  sed "s/^;PONTUACAO=toda/PONTUACAO=$level/" "$build/share/zeltra/windows/ZELTRA.INI" >"$work/$level/ZELTRA.INI"
  for voice in 1 2 3 4 5; do
    ZELTRA_WINDIR="$work/$level" "$build/bin/zeltra-say" --voice "$voice" -w "$work/v.wav" -f "$text"
    seconds=$(soxi -D "$work/v.wav")
    printf 'PONTUACAO=%-6s voice %d: %6.1f s %4.0f words a minute at %s Hz\n' "$level" "$voice" "$seconds" \
      "$(awk -v w="$words" -v s="$seconds" 'BEGIN { print w * 60 / s }')" "$(soxi -r "$work/v.wav")"
  done
done
