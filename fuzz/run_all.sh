#!/usr/bin/env bash
# Runs every fuzzer of a build for SECONDS each, from its seed corpus in
# fuzz/corpus/<name>/. New inputs go to a scratch copy, not to the repository.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for fuzzer in "$build"/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  name=${name#fuzz_}
  mkdir -p "$scratch/$name"
  if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$scratch/$name/"; fi
  echo "== $name: ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$PWD/crash-$name-" "$scratch/$name" >"$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log" >&2
    echo "!! $name found a fault (artifact in $PWD/crash-$name-*)" >&2
    status=1
  else
    grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$scratch/$name.log" | tail -n 1 || true
  fi
done
exit $status
