#!/bin/bash
# zeltra-say -w when the WAV file cannot be made or written whole: a
# missing folder, a folder, a full file system, more than a WAV file holds.
# Each says why on standard error and exits non-zero, and no WAV file is
# left whose header claims more than it holds.
#   wave_errors_e2e.sh ZELTRA_SAY TEXT_FILE WORKDIR
set -u
say=$1 text=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
fail() { echo "FAIL: $*"; status=1; }

# expect_error NAME PATTERN ARGS...: non-zero exit, PATTERN on standard error.
expect_error() {
  local name=$1 pattern=$2; shift 2
  "$say" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local rc=$?
  [ $rc -ne 0 ] || fail "$name: exit code 0"
  grep -q -- "$pattern" "$work/$name.err" || { fail "$name: no '$pattern' on standard error"; cat "$work/$name.err"; }
}

# le32 FILE OFFSET: the little-endian 32-bit value there.
le32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }

expect_error missing_folder "No such file or directory" -w "$work/nao/existe.wav" "casa"
[ -e "$work/nao" ] && fail "missing_folder: something was made"
mkdir -p "$work/pasta"
expect_error folder "Is a directory" -w "$work/pasta" "casa"

# Past the 4 GiB a WAV file can hold: pauses are cheap to make, and the
# null device takes them without filling a disk.
python3 -c "import sys; sys.stdout.write('.\n' * 700000)" >"$work/pontos.txt"
expect_error four_gib "4 GiB" -w /dev/null -f "$work/pontos.txt"
[ -c /dev/null ] || fail "four_gib: /dev/null is gone"

# A file system that fills up in the middle of the file.
mkdir -p "$work/small"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  trap 'umount "$work/small"' EXIT
  expect_error full "No space left on device" -w "$work/small/frase.wav" -f "$text"
  f="$work/small/frase.wav"
  if [ -e "$f" ]; then
    size=$(stat -c %s "$f")
    data=$(le32 "$f" 40) riff=$(le32 "$f" 4)
    [ $((data + 44)) -le "$size" ] || fail "full: the header claims $data data bytes in a file of $size"
    [ $((riff + 8)) -le "$size" ] || fail "full: the RIFF size $riff does not fit a file of $size"
    [ "$size" -gt 44 ] || fail "full: nothing of the sound was kept"
  fi
else
  echo "note: no tmpfs here (not root, or no right to mount); the full disk is not tried"
fi
exit $status
