#!/usr/bin/env bash
# Takes the interface screenshots in docs/screenshots from the release build under a
# virtual display. Every screen a child and a parent see (title, save slots,
# settings, parental gate, level select, story, loading picture, puzzle, its
# settings popup and the win popup) in German at 1280x720 (german-1280x720-*.png)
# and in English upright at 768x1024 (english-768x1024-*.png); then the logo
# screen, the title screen in English and in French, the story of each difficulty
# (one in German), the red time-out banner, the title screen's panels with a save
# in play (one complete gold slot) in English and in Spanish, and the gate's wait
# in German. The pictures are quantised with pngquant. Run it after a change that
# shows.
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
  [ -n "${save:-}" ] && cp "$save" "$data/Brackenfold.gz"
  printf '%s\n' "$script" >"$work/$name.txt"
  LANG=$lang LC_ALL=$lang xvfb-run -a -s "-screen 0 2600x2400x24" \
    "$game" --data-dir "$data" --frames "$frames" --script "$work/$name.txt" \
    --screenshot "$out/$name.png" "$@" >/dev/null
  shots+=("$out/$name.png")
}
shots=()

# Every screen in one language at one size: a fresh start in the device's language.
screens() {  # PREFIX LANG SIZE
  local prefix=$1 lang=$2 size=$3
  local win
  win=$(scripts/level1-win-script.py "$game" "$size")
  shot "$prefix-title" "$lang" 140 "" --size "$size"
  shot "$prefix-slots" "$lang" 150 "130 press Titlescreen/Menu/Play" --size "$size"
  shot "$prefix-settings" "$lang" 150 "130 press Titlescreen/Menu/Settings" --size "$size"
  shot "$prefix-gate" "$lang" 160 "130 press Titlescreen/Menu/Settings
140 press Titlescreen/Settings/Privacy" --size "$size"
  shot "$prefix-levelselect" "$lang" 165 "130 press Titlescreen/Menu/Play
140 press Titlescreen/Saveslots/Slot1" --size "$size"
  shot "$prefix-story" "$lang" 182 "" --story 0 --size "$size"
  # Restart leads through the loading screen, whose picture is in by frame 72.
  shot "$prefix-loading" "$lang" 72 "45 press GameUI/Top/Restart" --level 0 --size "$size"
  shot "$prefix-puzzle" "$lang" 60 "" --level 0 --size "$size"
  shot "$prefix-ingame-settings" "$lang" 80 "60 press GameUI/Top/Pause" --level 0 --size "$size"
  shot "$prefix-win-popup" "$lang" 200 "$win" --level 0 --slot 0 --size "$size"
}
screens german-1280x720 de_DE.UTF-8 1280x720
screens english-768x1024 en_GB.UTF-8 768x1024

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
# Starter level 1's story is skipped by two taps and the skip button; the level's
# scene is in by frame 280 and its time-out fires ten seconds on.
skip_story=$'130 press Titlescreen/Menu/Play\n132 press Titlescreen/Saveslots/Slot1\n134 press Titlescreen/Levelselect/Scroll/Content/Grid/Level1\n219 press TransitionGame/Skip/Catcher\n229 press TransitionGame/Skip/Catcher\n244 press TransitionGame/Skip/Button'
shot timeout-banner C.UTF-8 604 "$skip_story" --dev-delay-asset Puzzle/Skunk=20

# The puzzle under its interface, its settings popup, and a first win in German
# (the language of a new save is the device's).
shot puzzle-interface C.UTF-8 120 "" --level 3
shot puzzle-settings-popup C.UTF-8 80 "60 press GameUI/Top/Pause" --level 0
shot puzzle-win-popup-de de_DE.UTF-8 200 "$(cat tests/scripts/level1_win.txt)" --level 0 --slot 0

# Two wrong answers at the gate bring its calm countdown; German is the longest,
# and the upright tablet the narrowest.
gate_misses="130 press Titlescreen/Menu/Settings
134 press Titlescreen/Settings/Privacy
136 press Titlescreen/Gate/Card/Pad/5
138 press Titlescreen/Gate/Card/Pad/OK
140 press Titlescreen/Settings/Privacy
142 press Titlescreen/Gate/Card/Pad/5
144 press Titlescreen/Gate/Card/Pad/OK"
shot title-gate-wait-german de_DE.UTF-8 200 "$gate_misses"
shot title-gate-wait-german-upright de_DE.UTF-8 200 "$gate_misses" --size 768x1024

# The panels start from a save with three slots in play: slot 1 complete (every
# level at three stars), slot 2 part of the way, slot 3 empty, slot 2 current.
save="$work/panels.gz"
python3 - "$save" <<'PY'
import gzip, json, sys
def slot(stars, times, played, empty=False):
    return {"isEmpty": empty, "lastLevelPlayed": 13 if not empty else 0, "levelsPlayed": played,
            "starsCollected": stars, "timePlayed": times, "movesMade": [0] * 60}
new = [0 if i % 12 == 0 else -1 for i in range(60)]
part = list(new)
part[0:5] = [3, 2, 3, 1, 0]
part[12:15] = [2, 1, 0]
state = {"slots": [slot([3] * 60, [62] * 60, 75), slot(part, [40, 55, 38, 71] + [0] * 56, 9),
                   slot(new, [0] * 60, 0, True)],
         "currentSaveSlot": 1, "soundVolume": 1.0, "musicVolume": 1.0, "language": 10}
with gzip.open(sys.argv[1], "wb") as f:
    f.write(json.dumps(state, separators=(",", ":")).encode())
PY
panels() {  # SUFFIX LANG
  local suffix=$1 lang=$2
  shot "title-menu-$suffix" "$lang" 140 ""
  shot "title-saveslots-$suffix" "$lang" 140 "130 press Titlescreen/Menu/LoadGame"
  shot "title-levelselect-junior-$suffix" "$lang" 150 "130 press Titlescreen/Menu/Play"
  shot "title-levelselect-starter-$suffix" "$lang" 160 "130 press Titlescreen/Menu/Play
140 press Titlescreen/Levelselect/Tabs/Starter"
  shot "title-settings-$suffix" "$lang" 140 "130 press Titlescreen/Menu/Settings"
  shot "title-gate-$suffix" "$lang" 150 "130 press Titlescreen/Menu/Settings
134 press Titlescreen/Settings/Privacy"
}
panels english C.UTF-8
# Junior level 2 comes through the loading screen with Junior's picture.
shot loading-picture C.UTF-8 165 "130 press Titlescreen/Menu/Play
136 press Titlescreen/Levelselect/Scroll/Content/Grid/Level2"
save_english=$save
# The same save in Spanish.
python3 - "$save_english" "$work/panels-es.gz" <<'PY'
import gzip, json, sys
state = json.loads(gzip.open(sys.argv[1]).read())
state["language"] = 34
with gzip.open(sys.argv[2], "wb") as f:
    f.write(json.dumps(state, separators=(",", ":")).encode())
PY
save="$work/panels-es.gz"
panels spanish es_ES.UTF-8

pngquant --force --strip --ext .png -- "${shots[@]}"
