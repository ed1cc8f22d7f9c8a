#!/usr/bin/env bash
# Checks that every file under src/ includes only from its own folder or from a folder of a
# lower layer. Prints each offending line and exits non-zero when there is one.
# Includes that name no folder of src/ (Qt, the standard library, the decoder library's header)
# are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=(
  [common]=0 [decoderlib]=0
  [chart]=1 [intake]=1
  [core]=2
  [ui]=3
  [channels]=4
  [mainwindow]=5
  [messagewindows]=6
  [summarywindows]=7 [ratewindows]=7 [settings]=7
  [app]=8
)

# Includes waiting for a move that is under way, as "file:included path" (exact), one a line.
allowed_file=scripts/layers-pending.txt
declare -A allowed=()
if [[ -f $allowed_file ]]; then
  while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    allowed[$line]=1
  done <"$allowed_file"
fi

status=0
declare -A used=()
while IFS= read -r -d '' file; do
  rel=${file#src/}
  own=${rel%%/*}
  # The program's entry point is the top layer's own file.
  [[ $rel == main.cpp ]] && own=app
  if [[ -z ${rank[$own]+x} ]]; then
    echo "$file: folder '$own' has no layer (add it to scripts/check-layers.sh)"
    status=1
    continue
  fi
  lineno=0
  while IFS= read -r line; do
    lineno=$((lineno + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    path=${BASH_REMATCH[1]}
    [[ $path == */* ]] || continue
    target=${path%%/*}
    [[ -n ${rank[$target]+x} ]] || continue
    [[ $target == "$own" ]] && continue
    if [[ -n ${allowed["$file:$path"]+x} ]]; then
      used["$file:$path"]=1
      continue
    fi
    if ((rank[$target] >= rank[$own])); then
      echo "$file:$lineno: $line  (layer ${rank[$own]} '$own' may not include layer ${rank[$target]} '$target')"
      status=1
    fi
  done <"$file"
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

for entry in "${!allowed[@]}"; do
  [[ -n ${used[$entry]+x} ]] || echo "check-layers: $allowed_file: '$entry' is no longer needed; remove it"
done

if ((status != 0)); then
  echo "check-layers: a file includes from its own layer or a layer above it"
fi
exit $status
