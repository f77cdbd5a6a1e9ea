#!/usr/bin/env bash
# Runs one whole-program case: copies the case's starting files into a
# fresh folder, runs quiled there headless with the case's keys, and checks
# the exit code, the files left, the screen log and the sound log.
#
# A case folder holds:
#   keys             the key script
#   args             optional: the program's arguments, one a line
#   ini.append       optional: lines added to the shipped ZELTRA.INI for the run
#   start/           optional: files the run starts with
#   expected/        optional: files that must hold exactly these bytes after
#   absent           optional: names that must not exist after
#   screen.expected  optional: the screen log, exactly
#   sound.expected   optional: texts that must appear, in this order, in the
#                    lines of the sound log
#   sound.absent     optional: texts no line of the sound log may hold
#   exit             optional: the exit code (default 0)
#   user             optional: "UID:GID" the program runs as (needs root and
#                    setpriv; the case is skipped without them)
#   setup            optional: bash run (as root) in the run folder before;
#                    exit 77 skips the case
#   check            optional: bash -e run in the run folder after; the case
#                    fails when it does ($WORK holds stdout and stderr)
set -u
quiled=$1
case_dir=$2
work=$3

rm -rf "$work"
mkdir -p "$work/run" "$work/config" "$work/home"
if [ -d "$case_dir/start" ]; then cp -a "$case_dir/start/." "$work/run/"; fi
args=()
if [ -f "$case_dir/args" ]; then mapfile -t args < "$case_dir/args"; fi
# The case's own settings: the user's ZELTRA.INI, the shipped one with lines added.
if [ -f "$case_dir/ini.append" ]; then
  mkdir -p "$work/config/zeltra"
  cat "$(dirname "$quiled")/../share/zeltra/windows/ZELTRA.INI" "$case_dir/ini.append" \
    > "$work/config/zeltra/ZELTRA.INI"
fi
runner=()
if [ -f "$case_dir/user" ]; then
  if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then echo "SKIP: needs root and setpriv"; exit 77; fi
  ids=$(tr -d ' \n' < "$case_dir/user")
  chown -R "$ids" "$work"
  runner=(setpriv --reuid="${ids%%:*}" --regid="${ids#*:}" --clear-groups)
  # A clone in a folder only root may enter cannot be run as another user.
  if ! "${runner[@]}" test -x "$quiled" -a -r "$case_dir/keys" -a -w "$work/run"; then
    echo "SKIP: $ids cannot reach the program, the case or its folder"; exit 77
  fi
fi
if [ -f "$case_dir/setup" ]; then
  (cd "$work/run" && bash "$case_dir/setup")
  rc=$?
  [ $rc = 77 ] && { echo "SKIP: the setup cannot be made here"; exit 77; }
  [ $rc = 0 ] || { echo "FAIL: setup"; exit 1; }
fi

# A fixed clock and no user configuration: the shipped ZELTRA.INI applies.
(cd "$work/run" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" ZELTRA_CLOCK="2024-03-05 14:30:00" \
  timeout 60 "${runner[@]}" "$quiled" --headless --keys "$case_dir/keys" --sound-log "$work/sound.log" \
  --screen-log "$work/screen.log" "${args[@]}" > "$work/stdout" 2> "$work/stderr")
code=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }

want=0
[ -f "$case_dir/exit" ] && want=$(tr -d ' \n' < "$case_dir/exit")
[ "$code" = "$want" ] || fail "exit code $code, expected $want"

if [ -d "$case_dir/expected" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case_dir/expected/"}
    if [ ! -f "$work/run/$rel" ]; then fail "missing file $rel"
    elif ! cmp -s "$f" "$work/run/$rel"; then
      fail "file $rel differs"; diff <(od -c "$f") <(od -c "$work/run/$rel") | head -20
    fi
  done < <(find "$case_dir/expected" -type f -print0)
fi
if [ -f "$case_dir/absent" ]; then
  while IFS= read -r name; do
    [ -z "$name" ] && continue
    [ -e "$work/run/$name" ] && fail "$name should not exist"
  done < "$case_dir/absent"
fi
if [ -f "$case_dir/screen.expected" ]; then
  diff -u "$case_dir/screen.expected" "$work/screen.log" || fail "screen differs"
fi
if [ -f "$case_dir/sound.expected" ]; then
  # Each expected text must be found on a later line than the one before.
  awk -v logfile="$work/sound.log" '
    BEGIN { n = 0; while ((getline line < logfile) > 0) lines[++n] = line; at = 0 }
    $0 != "" {
      found = 0
      for (i = at + 1; i <= n; ++i) if (index(lines[i], $0)) { at = i; found = 1; break }
      if (!found) { print "FAIL: sound log lacks (in order): " $0; bad = 1; exit 1 }
    }
    END { exit bad }' "$case_dir/sound.expected" || failed=1
fi
if [ -f "$case_dir/sound.absent" ]; then
  while IFS= read -r text; do
    [ -z "$text" ] && continue
    grep -qF -- "$text" "$work/sound.log" && fail "sound log holds $text"
  done < "$case_dir/sound.absent"
fi

if [ -f "$case_dir/check" ]; then
  (cd "$work/run" && WORK="$work" bash -e "$case_dir/check") || fail "check"
fi

if [ "$failed" != 0 ]; then
  echo "--- stderr"; head -20 "$work/stderr"
  echo "--- screen"; cat "$work/screen.log" 2>/dev/null
fi
exit "$failed"
