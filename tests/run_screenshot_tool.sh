#!/usr/bin/env bash
# Runs one screenshot tool as the README shows it, under Xvfb, into a folder of its own, and fails when the
# tool does not end by itself within the bound, ends with an error, or leaves one of its pictures
# unwritten or not a PNG. The folder is removed afterwards.
# usage: run_screenshot_tool.sh SECONDS TOOL PICTURE...
set -euo pipefail
bound=$1
tool=$2
shift 2
out=$(mktemp -d "${TMPDIR:-/tmp}/ridod-screenshot-XXXXXX")
trap 'rm -rf "$out"' EXIT
pictures=()
for name in "$@"; do pictures+=("$out/$name"); done

# Under Xvfb, as the README shows it: on the offscreen platform the program shows no message box,
# and a box that waits for a click is just what would keep a tool from ending.
if ! command -v xvfb-run >/dev/null; then
  echo "run_screenshot_tool: xvfb-run is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
status=0
env -u QT_QPA_PLATFORM xvfb-run -a timeout --kill-after=10 "$bound" "$tool" "${pictures[@]}" || status=$?
if ((status == 124 || status == 137)); then
  echo "run_screenshot_tool: $(basename "$tool") did not end within $bound s" >&2
  exit 1
fi
if ((status != 0)); then
  echo "run_screenshot_tool: $(basename "$tool") ended with status $status" >&2
  exit 1
fi
for picture in "${pictures[@]}"; do
  if [[ $(head -c 8 "$picture" 2>/dev/null | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
    echo "run_screenshot_tool: $(basename "$tool") wrote no picture $(basename "$picture")" >&2
    exit 1
  fi
done
echo "run_screenshot_tool: $(basename "$tool") wrote $# picture(s)"
