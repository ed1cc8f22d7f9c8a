#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the program and its tests need and this machine lacks.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  portaudio19-dev libasound2-plugins alsa-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  sox xvfb xauth dbus locales
  clang-format clang-tidy lld
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The tests check that numbers stay in the C form under a German locale: make that locale when missing.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
