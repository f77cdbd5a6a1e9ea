#!/bin/sh
# Whole processes side by side: zeltra-say -w against espeak-ng -w on the
# same texts, each run's time divided by the seconds of speech it wrote, in
# one hyperfine run; a second build (an older one) runs beside them.
# Usage: bench/compare_espeak.sh [BUILD_DIR [OTHER_BUILD_DIR]]
# (needs hyperfine, sox, espeak-ng)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
other=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for tool in hyperfine soxi espeak-ng; do
  command -v "$tool" >/dev/null || { echo "compare_espeak: $tool is missing" >&2; exit 1; }
done
[ -x "$build/bin/zeltra-say" ] || { echo "compare_espeak: no $build/bin/zeltra-say; build first" >&2; exit 1; }
# The user's own ZELTRA.INI is not asked for: the shipped one speaks.
export XDG_CONFIG_HOME="$out"

# texto_1000 ten times over stands for 10,000 words.
for i in 1 2 3 4 5 6 7 8 9 10; do cat "$here/texts/texto_1000.txt"; done >"$out/texto_10000.txt"
for text in texto_1000 texto_10000; do
  file=$here/texts/$text.txt
  [ -f "$file" ] || file=$out/$text.txt
  runs=20
  [ "$text" = texto_10000 ] && runs=5
  set -- "$build/bin/zeltra-say -w $out/ours.wav -f $file" "espeak-ng -v pt-br -w $out/peer.wav -f $file"
  [ -n "$other" ] && set -- "$@" "$other/bin/zeltra-say -w $out/other.wav -f $file"
  hyperfine -N -w 2 -r "$runs" --export-json "$out/$text.json" "$@" >/dev/null
  for c in "$@"; do $c; done
  other_s=0
  [ -n "$other" ] && other_s=$(soxi -D "$out/other.wav")
  python3 - "$out/$text.json" "$(soxi -D "$out/ours.wav")" "$(soxi -D "$out/peer.wav")" "$other_s" \
    "$text" "$(wc -w <"$file")" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
speech = [float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])]
names = ("zeltra-say", "espeak-ng ", "other     ")
print(f"{sys.argv[5]} ({sys.argv[6].strip()} words)")
per = []
for name, r, s in zip(names, runs, speech):
    ms = r["median"] * 1000
    per.append(ms / s)
    print(f"  {name}  {ms:8.2f} ms (median)  for {s:7.1f} s of speech: {ms / s:.4f} ms per second")
print(f"  zeltra-say is {per[1] / per[0]:.1f} times faster than espeak-ng per second of speech")
if len(per) > 2:
    print(f"  the other build is {per[1] / per[2]:.1f} times faster; this one {per[2] / per[0]:.1f} times the other")
PY
done
