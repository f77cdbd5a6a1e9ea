#!/bin/sh
# Our front end's instructions as a share of mbrola's own, for the 150-word
# text: zeltra-say --engine mbrola -w under callgrind, following the mbrola
# processes it starts. The front end's share is the inclusive count of
# MbrolaLinesFor (text to MBROLA input lines) against the mbrola run that
# synthesised the text.
# Usage: bench/mbrola_instructions.sh [BUILD_DIR]   (needs valgrind, mbrola, br4)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$out/cg.%p" \
  "$build/bin/zeltra-say" --engine mbrola -w "$out/o.wav" -f "$here/texts/texto_150.txt" 2>/dev/null
say=$(grep -l '^cmd: .*zeltra-say' "$out"/cg.*)
front=$(callgrind_annotate --inclusive=yes "$say" 2>/dev/null | grep -m1 'MbrolaLinesFor' | awk '{gsub(",", "", $1); print $1}')
whole=$(grep -m1 '^summary:' "$say" | awk '{print $2}')
# The run that spoke the text is the largest of the mbrola runs (the others
# are the voice's check at start and the one started ahead for a next text).
synth=0
for f in $(grep -l '^cmd: .*mbrola .* - -.raw' "$out"/cg.*); do
  n=$(grep -m1 '^summary:' "$f" | awk '{print $2}')
  n=${n:-0}
  [ "$n" -gt "$synth" ] && synth=$n
done
echo "front end (MbrolaLinesFor): $front instructions"
echo "mbrola, the text's run:     $synth instructions"
echo "zeltra-say, whole process:  $whole instructions"
python3 -c "print(f'front end / mbrola: {100 * $front / $synth:.1f} %; whole zeltra-say / mbrola: {100 * $whole / $synth:.1f} %')"
