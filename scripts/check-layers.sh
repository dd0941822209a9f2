#!/usr/bin/env bash
# Checks the layers of src/ over its '#include "folder/..."' lines: a folder includes
# only folders on its own layer or below, and no folders include each other in a circle.
set -euo pipefail
cd "$(dirname "$0")/../src"

# The layers from the ground up; the folders on one line share a layer.
layers=(
  "platform"
  "foundation"
  "controls"
  "phrases link pupilrecord ratingform browser headgrades settings"
  "app"
)

declare -A layer
for i in "${!layers[@]}"; do
  for folder in ${layers[i]}; do layer[$folder]=$i; done
done

failed=0
edges=$(grep -rHoE '^#include "[A-Za-z0-9_]+/' --include='*.h' --include='*.cpp' . \
  | sed -E 's#^\./([^/:]+)/[^:]*:\#include "([^/]+)/#\1 \2#' | sort -u)
while read -r from to; do
  if [[ -z ${layer[$from]+set} || -z ${layer[$to]+set} ]]; then
    echo "check-layers: folder '$from' or '$to' is missing from the layers in $0" >&2
    failed=1
  elif ((layer[$to] > layer[$from])); then
    echo "check-layers: $from includes the higher $to:" >&2
    grep -rn "^#include \"$to/" "$from" >&2
    failed=1
  fi
done <<<"$edges"
# tsort names the folders of a circle.
awk '$1 != $2' <<<"$edges" | tsort >/dev/null || failed=1
exit "$failed"
