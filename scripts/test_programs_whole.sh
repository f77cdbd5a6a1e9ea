#!/usr/bin/env bash
# Runs every GoogleTest program of a build once whole, all its tests in one
# process. ctest runs each test in a process of its own, which would hide a
# module state that one test leaves to the next. Prints the programs that
# failed or ran over their time, with the end of their output, and exits 1
# when there is any.
#   scripts/test_programs_whole.sh BUILD_DIR [SECONDS_PER_PROGRAM]
set -uo pipefail

build=${1:?usage: $0 BUILD_DIR [SECONDS_PER_PROGRAM]}
limit=${2:-180}
cd "$build" || exit 1

# The programs ctest knows, from the commands of their tests.
mapfile -t programs < <(ctest -N -V | sed -n 's/^[0-9]*: Test command: \(.*\) "--gtest_filter=.*/\1/p' | sort -u)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no test programs found in $build" >&2
  exit 1
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export ZELTRA_HEADLESS_TEST=1
printf '%s\0' "${programs[@]}" | xargs -0 -P "$(nproc)" -I{} bash -c '
  name=$(basename "$1")
  timeout --kill-after=10 "$2" "$1" >"$3/$name.log" 2>&1 </dev/null || echo "$name $?" >>"$3/failed"
' _ {} "$limit" "$logs"

if [ -s "$logs/failed" ]; then
  while read -r name code; do
    if [ "$code" = 124 ] || [ "$code" = 137 ]; then why="over ${limit} s"; else why="exit $code"; fi
    echo "--- $name ($why), the end of its output:"
    tail -n 40 "$logs/$name.log"
  done < <(sort "$logs/failed")
  echo "Test programs that fail run whole: $(cut -d' ' -f1 "$logs/failed" | sort | tr '\n' ' ')" >&2
  exit 1
fi
echo "All ${#programs[@]} test programs pass run whole."
