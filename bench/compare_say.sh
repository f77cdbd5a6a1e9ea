#!/usr/bin/env bash
# Whole-process comparison, side by side in one go: zeltra-say writing a
# WAV file against espeak-ng doing the same for the same Portuguese texts.
# usage: bench/compare_say.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-20}
say="$build/bin/zeltra-say"
export ZELTRA_ROOT="$build/share/zeltra"
export XDG_CONFIG_HOME=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$out" "$XDG_CONFIG_HOME"' EXIT
texts=("casa" "O editor fala cada tecla que se digita." \
  "Quiled é um editor de linhas falado, para quem não enxerga a tela; lê números como 1234 e datas.")
now() { date +%s%N; }
printf '%-10s %-8s %10s %12s\n' program words "ms/run" "audio s"
for t in "${texts[@]}"; do
  words=$(wc -w <<<"$t")
  for prog in zeltra-say espeak-ng; do
    start=$(now)
    for _ in $(seq "$runs"); do
      if [ "$prog" = zeltra-say ]; then "$say" -w "$out/a.wav" "$t" >/dev/null
      else espeak-ng -v pt-br -w "$out/a.wav" "$t"; fi
    done
    ms=$(( ($(now) - start) / runs / 1000000 ))
    audio=$(soxi -D "$out/a.wav" 2>/dev/null || echo "?")
    printf '%-10s %-8s %10s %12s\n' "$prog" "$words" "$ms" "$audio"
  done
done
