#!/usr/bin/env bash
# Configures and builds one build folder.
# usage: build.sh [FOLDER] [extra cmake arguments] [-- targets to build instead of everything]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
[ $# -gt 0 ] && shift
cmake -S . -B "$dir" -G Ninja "${configure[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$dir" --parallel "$(nproc)" --target "$@"
else
  cmake --build "$dir" --parallel "$(nproc)"
fi
