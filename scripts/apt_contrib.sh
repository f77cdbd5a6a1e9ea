#!/usr/bin/env bash
# Usage: apt_contrib.sh sources|list
# Prints apt source entries for Debian's contrib and non-free components,
# derived from the machine's own Debian entries (same mirrors, suites and
# keys), for the entries that do not list those components yet. Prints
# nothing when every Debian entry already has them.
set -euo pipefail

derive_deb822() {
  # One stanza per paragraph; a stanza of Debian's main archive is copied
  # with its Components replaced.
  awk '
    function flush() {
      if (n > 0 && comps != "" && comps !~ /non-free/ && uris != "" && suites != "" && types ~ /deb/) {
        print "Types: deb"
        print "URIs: " uris
        print "Suites: " suites
        print "Components: contrib non-free"
        if (signed != "") print "Signed-By: " signed
        print ""
      }
      n = 0; comps = ""; uris = ""; suites = ""; signed = ""; types = ""
    }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ { next }
    { n++ }
    /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
    /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
    /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
    /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
    /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
    /^Enabled:[[:space:]]*no/ { comps = "" ; n = 0 }
    END { flush() }
  ' "$1"
}

derive_list() {
  # One-line entries: "deb [options] URI suite components..."
  awk '$1 == "deb" && $0 !~ /non-free/ {
    i = 2; opts = ""
    if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts $i " "; i++ } opts = opts $i " "; i++ }
    print "deb " opts $i " " $(i + 1) " contrib non-free"
  }' "$1"
}

form=${1:-sources}
shopt -s nullglob
if [ "$form" = sources ]; then
for f in /etc/apt/sources.list.d/*.sources; do
  case "$f" in */quiled-contrib.sources) continue ;; esac
  grep -qs "debian" "$f" && derive_deb822 "$f"
done
else
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  case "$f" in */quiled-contrib.list) continue ;; esac
  grep -qs "debian" "$f" && derive_list "$f"
done
fi
exit 0
