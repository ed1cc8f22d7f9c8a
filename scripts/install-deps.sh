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
# Right after a boot the automatic updates hold apt's locks for minutes, and apt-get then fails at
# once. Its DPkg::Lock::Timeout covers the dpkg locks only, not the lists lock of update nor the
# downloads' lock of install, so apt-get runs again until the lock is free, waiting at most ten
# minutes. Its messages are matched, hence LC_ALL=C; any other failure ends the script at once.
apt_get() {
  local limit=${RIDOD_APT_LOCK_WAIT:-600} lock_re='Could not get lock ([^ ]*[^ .])'
  local holder_re='held by (process [0-9]+( \([^)]*\))?)'
  local start=$SECONDS told=0 last='' quiet=-q err status lock
  while :; do
    status=0
    { err=$(LC_ALL=C apt-get "$quiet" "$@" 2>&1 >&3); } 3>&1 || status=$?
    if [ "$status" -eq 0 ] || ! [[ $err =~ $lock_re ]]; then
      [ -z "$err" ] || printf '%s\n' "$err" >&2
      return "$status"
    fi
    lock=${BASH_REMATCH[1]}
    if [[ $err =~ $holder_re ]]; then lock+=", held by ${BASH_REMATCH[1]}"; fi
    if (( SECONDS - start >= limit )); then
      echo "apt-get $1 gave up after $(( SECONDS - start )) s waiting for $lock" >&2
      return 1
    fi
    if [ "$lock" != "$last" ] || (( SECONDS - told >= 60 )); then
      echo "apt-get $1 waits for $lock ($(( SECONDS - start )) s so far, at most $limit s)"
      last=$lock told=$SECONDS
    fi
    # The stopped run printed its first lines already: the next ones need not repeat them.
    quiet=-qq
    sleep 5
  done
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi
# The tests check that numbers stay in the C form under a German locale: make that locale when missing.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
