#!/usr/bin/env bash
# Installs what is missing, checks the format, that no file includes from a layer above its own
# and that no test uses Qt Test's checks (which return silently inside Google Test), then builds
# with warnings as errors and runs the tests three times: every test in build/ (the screenshot
# tools among them); every test in build-asan/ with AddressSanitizer,
# UndefinedBehaviorSanitizer and the leak check; and the tests of the decoder library and of the
# folders whose code meets threads in build-tsan/ with ThreadSanitizer. Fails when any step fails.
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

step "test macros"
bash scripts/check-test-macros.sh || status=1

step "plain build"
bash scripts/build.sh build -DRIDOD_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs" || status=1

# The sanitizer builds keep line tables only (-g1): enough for the reports, and quicker to build.
sanitizer_build=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
  -DRIDOD_WERROR=ON -DRIDOD_BENCHMARKS=OFF)

step "AddressSanitizer, UndefinedBehaviorSanitizer and the leak check"
bash scripts/build.sh build-asan -DRIDOD_SANITIZE=ON "${sanitizer_build[@]}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" || status=1

# The decoder library and its signal processing, the summary store and digest thread with the
# application core, and every window folder: the windows are fed by the decoder threads and read
# what the digest thread folds. Charts, intake and the simulated SDR program run no threads.
# Qt is not built with ThreadSanitizer: tests/tsan.supp leaves its own memory traffic unchecked.
# Qt starts child processes with vfork, which the tool takes for a fork of the whole program
# (die_after_fork=0 lets the test go on); the tests that decode after starting one are left out.
# So are the runs of the screenshot tools: under Xvfb, Qt's X11 platform and Xlib hand memory and
# locks between their threads in ways the tool cannot see, and the windows' own tests check our
# threads.
step "ThreadSanitizer"
tsan_folders=(ridodlib dsp core ui channels mainwindow messagewindows summarywindows ratewindows settings)
bash scripts/build.sh build-tsan -DRIDOD_TSAN=ON "${sanitizer_build[@]}" -- \
  "${tsan_folders[@]/#/tests_}"
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp die_after_fork=0 halt_on_error=0" \
  ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" \
  -L "^($(IFS='|'; echo "${tsan_folders[*]}"))\$" -LE '^(starts-child|screenshot)$' || status=1

step "done, status $status"
exit $status
