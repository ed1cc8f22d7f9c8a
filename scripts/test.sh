#!/usr/bin/env bash
# Installs what is missing, checks that no file includes from a layer above its own, builds, and
# runs every test twice: in build/, and in build-asan/
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/check-layers.sh
jobs=$(nproc)
status=0
bash scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "$jobs" || status=1
bash scripts/build.sh build-asan -DRIDOD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" || status=1
exit $status
