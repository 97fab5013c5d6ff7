#!/usr/bin/env bash
# Takes the interface screenshots in docs/screenshots from the release build under a
# virtual display: the logo screen, the title screen in English and in French, a
# loading picture, the red time-out banner and the puzzle's interface. Run it after a
# change that shows.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/brackenfold
out=docs/screenshots
work=$(mktemp -d "${TMPDIR:-/tmp}/brackenfold-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

shot() {  # NAME LANG FRAMES [SCRIPT-LINES] [FLAGS...]
  local name=$1 lang=$2 frames=$3 script=$4
  shift 4
  local data="$work/data-$name"
  mkdir -p "$data"
  printf '%s\n' "$script" >"$work/$name.txt"
  LANG=$lang LC_ALL=$lang xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$data" --frames "$frames" --script "$work/$name.txt" \
    --screenshot "$out/$name.png" "$@" >/dev/null
}

shot logo-screen C.UTF-8 30 ""
shot title-english C.UTF-8 150 ""
shot title-french fr_FR.UTF-8 150 ""
shot loading-picture C.UTF-8 160 "130 press Titlescreen/Menu/Play"
# The puzzle's skunk arrives 20 s late, so the 10 s load time-out fires.
shot timeout-banner C.UTF-8 480 "130 press Titlescreen/Menu/Play" --dev-delay-asset Puzzle/Skunk=20
# The puzzle under its interface, its settings popup, and a first win in German
# (the language of a new save is the device's).
shot puzzle-interface C.UTF-8 120 "" --level 3
shot puzzle-settings-popup C.UTF-8 80 "60 press GameUI/Top/Pause" --level 0
shot puzzle-win-popup-de de_DE.UTF-8 200 "$(cat tests/scripts/level1_win.txt)" --level 0 --slot 0
