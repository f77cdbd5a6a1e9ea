#!/bin/sh
# The MBROLA front end's instructions as a share of mbrola's own on the same
# text, under callgrind: zeltra-say --engine mbrola --lines (start-up, the
# text normalised, phonemes, stress, prosody, the diphone checks) against
# mbrola turning those lines into sound with the br4 voice.
# Usage: bench/mbrola_share.sh [BUILD_DIR [TEXT_FILE]]   (needs valgrind, mbrola, mbrola-br4)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
text=${2:-$here/texts/texto_1000.txt}
voice=${MBROLA_VOICE:-/usr/share/mbrola/br4/br4}
for tool in valgrind mbrola; do
  command -v "$tool" >/dev/null || { echo "mbrola_share: $tool is missing" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME="$out"
instructions() {  # the total Ir of a callgrind run of "$@"
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$@" >/dev/null 2>"$out/log"
  awk '/^summary:/ { print $2 }' "$out/cg"
}
"$build/bin/zeltra-say" --engine mbrola --lines -f "$text" >"$out/lines.pho"
whole=$(instructions "$build/bin/zeltra-say" --engine mbrola --lines -f "$text")
# The front end alone: its start-up and its work on the text, without the
# tool's printing of the lines.
front=$(callgrind_annotate --inclusive=yes "$out/cg" 2>/dev/null |
  awk '$3 !~ /^=>/ && match($0, /front_end\.cpp:mbrola::(InputLinesFor|LoadFrontEnd)/) {
         name = substr($0, RSTART, RLENGTH)
         if (!seen[name]++) { gsub(",", "", $1); n += $1 } }
       END { print n + 0 }')
theirs=$(instructions mbrola -e "$voice" "$out/lines.pho" "$out/out.wav")
python3 -c "
whole, front, theirs = $whole, $front, $theirs
print(f'mbrola {theirs:,} instructions')
print(f'front end {front:,}: {100 * front / theirs:.1f} % of mbrola\'s')
print(f'zeltra-say --lines, the whole process {whole:,}: {100 * whole / theirs:.1f} %')"
