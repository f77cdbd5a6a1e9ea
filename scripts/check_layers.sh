#!/usr/bin/env bash
# check_layers.sh SRC MODULE...: every module, given from the bottom layer
# up, includes only its own headers and those of the modules before it, so
# that dependencies run one way. Prints each include that reaches up or
# sideways into an unknown folder, and fails if there is one.
set -euo pipefail
src=$1; shift
declare -A rank
i=0
for m in "$@"; do rank[$m]=$i; i=$((i + 1)); done
bad=0
for m in "$@"; do
  while IFS=: read -r file line; do
    dep=${line#*\"}; dep=${dep%%/*}
    [ "$dep" = "$m" ] && continue
    if [ -z "${rank[$dep]+x}" ]; then
      echo "${file#"$src"/}: includes $dep/, which is not a module"; bad=1
    elif [ "${rank[$dep]}" -gt "${rank[$m]}" ]; then
      echo "${file#"$src"/}: $m includes $dep/, a module above it"; bad=1
    fi
  done < <(grep -rHoE '^#include "[a-z_0-9]+/' "$src/$m" || true)
done
exit $bad
