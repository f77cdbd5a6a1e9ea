#!/bin/sh
# Whole processes side by side: zeltra-say -w against espeak-ng -w on the
# same texts, each run's time divided by the seconds of speech it wrote.
# Usage: bench/compare_espeak.sh [BUILD_DIR]   (needs hyperfine, sox, espeak-ng)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
say=$build/bin/zeltra-say
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for tool in hyperfine soxi espeak-ng; do
  command -v "$tool" >/dev/null || { echo "compare_espeak: $tool is missing" >&2; exit 1; }
done
[ -x "$say" ] || { echo "compare_espeak: no $say; build first" >&2; exit 1; }

for text in texto_150 texto_1000; do
  file=$here/texts/$text.txt
  ours="$say -w $out/ours.wav -f $file"
  peer="espeak-ng -v pt-br -w $out/peer.wav -f $file"
  hyperfine -N -w 5 -r 40 --export-json "$out/$text.json" "$ours" "$peer" >/dev/null
  $ours && $peer
  python3 - "$out/$text.json" "$(soxi -D "$out/ours.wav")" "$(soxi -D "$out/peer.wav")" "$text" "$(wc -w <"$file")" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
speech = [float(sys.argv[2]), float(sys.argv[3])]
per = []
print(f"{sys.argv[4]} ({sys.argv[5].strip()} words)")
for name, r, s in zip(("zeltra-say", "espeak-ng "), runs, speech):
    ms = r["mean"] * 1000
    per.append(ms / s)
    print(f"  {name}  {ms:7.1f} ms ± {r['stddev'] * 1000:4.1f}  for {s:6.1f} s of speech: {ms / s:.3f} ms per second")
print(f"  zeltra-say is {per[1] / per[0]:.1f} times faster per second of speech")
PY
done
