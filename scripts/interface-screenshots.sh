#!/usr/bin/env bash
# Takes the interface screenshots in docs/screenshots from the release build under a
# virtual display: the logo screen, the title screen in English and in French, the
# story of each difficulty (one in German) and the red time-out banner. Run it after a change that shows.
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
# The stories, each at a moment of its tale: it starts at frame 2 and plays from
# about frame 47; the friends meet, the cloud drifts over the friend, all are glad.
shot story-starter C.UTF-8 182 "" --story 0
shot story-junior C.UTF-8 332 "" --story 1
shot story-expert C.UTF-8 497 "" --story 2
shot story-master C.UTF-8 332 "" --story 3
shot story-wizard C.UTF-8 497 "" --story 4
shot story-master-german de_DE.UTF-8 497 "" --story 3
# Two taps once skipping is allowed (about frame 77) bring up the skip button.
shot story-skip C.UTF-8 100 $'80 press TransitionGame/Skip/Catcher\n90 press TransitionGame/Skip/Catcher' --story 0
# The puzzle's skunk arrives 20 s late, so the 10 s load time-out fires.
# Play's story is skipped by two taps and the skip button; the level's scene is in
# by frame 275 and its time-out fires ten seconds on.
skip_story=$'130 press Titlescreen/Menu/Play\n215 press TransitionGame/Skip/Catcher\n225 press TransitionGame/Skip/Catcher\n240 press TransitionGame/Skip/Button'
shot timeout-banner C.UTF-8 600 "$skip_story" --dev-delay-asset Puzzle/Skunk=20
