#!/usr/bin/env bash
# The layer check catches an include against game/'s rooms: in a copy of the tree
# it plants one, and expects the check to fail naming the file and its line.
# Usage: tests/scripts/check_layers_test.sh [source root]
set -euo pipefail
source_root=$(realpath "${1:-$(dirname "$0")/../..}")
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/scripts"
cp "$source_root/scripts/check-layers.sh" "$copy/scripts/"
cp -r "$source_root/engine" "$source_root/game" "$copy/"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Appends the include to the file in the copy and expects the check to name the
# file, the include's line and the reason; the file is put back afterwards.
expect_caught() {
  local file=$1 include=$2 reason=$3
  cp "$copy/$file" "$copy/$file.kept"
  echo "$include" >>"$copy/$file"
  local line output status=0
  line=$(wc -l <"$copy/$file")
  output=$("$copy/scripts/check-layers.sh" "$copy" 2>&1) || status=$?
  mv "$copy/$file.kept" "$copy/$file"
  local header=${include#*[\"<]}
  header=${header%[\">]*}
  if [ "$status" -ne 1 ]; then
    fail "$file: '$include' passed the check (status $status)"
  elif ! grep -qF "$file:$line: includes $header: $reason" <<<"$output"; then
    fail "$file: '$include' not reported at line $line as '$reason'; the check said:"
    echo "$output"
  fi
}

if ! output=$("$copy/scripts/check-layers.sh" "$copy" 2>&1); then
  fail "the unchanged tree does not pass:"
  echo "$output"
fi

# The bottom room reaching the top one.
expect_caught game/state/translations.h '#include "game/scenes/scene_catalog.h"' \
  'game/state may include only the rooms below it (none), not game/scenes'
# One room up, through a path relative to the including file.
expect_caught game/puzzle/grid_tile.cpp '#include "../input/player_input.h"' \
  'game/puzzle may include only the rooms below it (state audio widgets flow), not game/input'
# A folder that is not a room of the chain.
mkdir -p "$copy/game/extras"
echo '#pragma once' >"$copy/game/extras/extra.h"
expect_caught game/extras/extra.h '#include "game/state/game_manager.h"' \
  "game/extras is not one of game/'s rooms"

if [ "$failures" -gt 0 ]; then
  echo "check_layers_test: $failures case(s) failed"
  exit 1
fi
echo "check_layers_test: the check names every include planted against game/'s rooms"
