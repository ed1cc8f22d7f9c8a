#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. The build is configured as the test
# command configures it, so whichever of the two runs second reuses what the first built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DRIDOD_WERROR=ON
exec build/bin/ridod "$@"
