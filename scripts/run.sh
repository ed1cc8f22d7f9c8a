#!/usr/bin/env bash
# Installs what is missing, builds the program, its decoder library and tools (not the tests and
# benchmarks), and starts the program. The build is configured as the test command configures it,
# so the test command builds the rest in the same folder and reuses what this built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DRIDOD_WERROR=ON -- ridod_program
exec build/bin/ridod "$@"
