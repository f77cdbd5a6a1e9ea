#!/usr/bin/env bash
# Sets Quiled up on Debian: installs the packages that are missing, builds,
# then runs the editor ("run"), every test ("test") or nothing ("build").
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-run}
shift || true
build=${QUILED_BUILD_DIR:-build}

packages=(build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
  libespeak-ng-dev espeak-ng libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool x11-utils x11-xserver-utils imagemagick sox
  mbrola mbrola-br4
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
  brltty libbrlapi-dev tmux pulseaudio pulseaudio-utils
  wbrazilian acl strace hyperfine valgrind
  libpulse-dev libxtst-dev libasound2-plugins pipewire pipewire-pulse wireplumber dbus)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # MBROLA and its Brazilian voice live in contrib and non-free.
  if ! grep -rqs "non-free" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # Same mirrors, suites and keys as the machine's own Debian entries.
    for form in sources list; do
      entries=$(bash scripts/apt_contrib.sh "$form")
      if [ -n "$entries" ]; then
        printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/quiled-contrib.$form" >/dev/null
      fi
    done
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QUILED_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

case "$what" in
  run) exec "$build/bin/quiled" "$@" ;;
  test) cd "$build" && exec ctest --output-on-failure -j "$(nproc)" "$@" ;;
  build) ;;
  *) echo "usage: $0 run|test|build [arguments]" >&2; exit 2 ;;
esac
