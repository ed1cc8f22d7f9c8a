#!/usr/bin/env bash
# Installs what is missing, checks the format and that no file includes from a layer above its
# own, then builds with warnings as errors and runs every test twice: in build/, and in
# build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer. Fails when any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
status=0
step() { echo "== $* ($(date -u +%T))"; }

step "format"
bash scripts/check-format.sh || status=1

step "layers"
bash scripts/check-layers.sh || status=1

step "plain build"
bash scripts/build.sh build -DRIDOD_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs" || status=1

step "AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh build-asan -DRIDOD_SANITIZE=ON -DRIDOD_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" || status=1

step "done, status $status"
exit $status
