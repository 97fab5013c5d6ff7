#!/usr/bin/env bash
# Takes the level creator's screenshots in docs/screenshots from the release build
# under a virtual display: the creator as it opens, with its designer panel, and a
# full 6 x 6 board with every animal laid out and the kitten on test-play. Run it
# after a change to the creator that shows.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$PWD/build/release/app/brackenfold
out=$PWD/docs/screenshots
work=$(mktemp -d "${TMPDIR:-/tmp}/brackenfold-creator-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

shot() {  # NAME SCRIPT-LINES
  printf '%s\n' "$2" >"$work/$1.txt"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --dev --creator --data-dir "$work/data" \
    --size 1600x900 --script "$work/$1.txt" --frames 12 --screenshot "$out/$1.png" >/dev/null
}

shot creator-panel ""
shot creator-board "1 creator-set rows 6
1 creator-set columns 6
1 creator-set blockedTiles 8 14 27
1 creator-set winTiles 35 5
1 creator-set winTilesRot 0 3
1 creator-set kittenData 0,0,1
1 creator-set animalData 0,2,2 1,7,1 2,13,0 3,20,3 4,25,2 5,31,2 6,10,1 7,22,0 8,33,2 9,18,3 10,29,1
1 creator-set fenceData 1,0 9,1 15,0 21,3 28,1 28,0
2 creator TestPlay
4 key-down upArrow
5 key-up upArrow"
