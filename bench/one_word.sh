#!/bin/sh
# A one-word zeltra-say -w run against espeak-ng -w for the same word, in
# one hyperfine run (a second build beside them), and the system calls of
# each zeltra-say (bench/one_word_calls.sh).
# Usage: bench/one_word.sh [BUILD_DIR [OTHER_BUILD_DIR]]   (needs hyperfine, espeak-ng, strace)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
other=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME="$out"
set -- "$build/bin/zeltra-say -w $out/ours.wav casa" "espeak-ng -v pt-br -w $out/peer.wav casa"
[ -n "$other" ] && set -- "$@" "$other/bin/zeltra-say -w $out/other.wav casa"
hyperfine -N -w 20 -r 200 --export-json "$out/one.json" "$@" >/dev/null
python3 - "$out/one.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
names = ("zeltra-say", "espeak-ng ", "other     ")
for name, r in zip(names, runs):
    print(f"  {name}  {r['median'] * 1000:6.2f} ms (median of {len(r['times'])})")
print(f"  zeltra-say takes {runs[0]['median'] / runs[1]['median']:.2f} of espeak-ng's time")
if len(runs) > 2:
    print(f"  the other build takes {runs[2]['median'] / runs[1]['median']:.2f} of it")
PY
echo "  system calls: zeltra-say $("$here/one_word_calls.sh" "$build")"
[ -n "$other" ] && echo "  system calls: other $("$here/one_word_calls.sh" "$other")"
exit 0
