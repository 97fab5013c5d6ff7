#!/usr/bin/env bash
# Remakes every shipped music and sound file from the sources in this folder:
# compose.py writes the music (and the victory and lose jingles) as MIDI, which
# FluidSynth plays through Debian's General MIDI soundfont; sounds.py synthesises
# the other sounds. The game's build needs none of these tools, only the Ogg files.
#
# Needs: python3, fluidsynth, timgm6mb-soundfont, sox, vorbis-tools
# (apt-get install fluidsynth timgm6mb-soundfont sox vorbis-tools).
# Usage: tools/audio/render.sh          writes assets/audio/{music,sounds}/*.ogg
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # no caches left in the source tree

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
music_out=$root/assets/audio/music
sounds_out=$root/assets/audio/sounds
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
rate=48000
music_lufs=-14

for tool in python3 fluidsynth sox oggenc; do
  command -v "$tool" >/dev/null || { echo "render: $tool is missing" >&2; exit 1; }
done
[ -f "$soundfont" ] || { echo "render: $soundfont is missing (timgm6mb-soundfont)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$music_out" "$sounds_out"

# Failures only, and the same dither noise on every run, so that a render of
# unchanged sources gives the same files (the Ogg streams' serial numbers are fixed
# for the same reason).
sox() { command sox -V1 -R "$@"; }

# MIDI file -> float WAV. FluidSynth's own reverb and chorus are off: both sweep
# their delays with free-running oscillators, so the second time through a piece
# would not be the first one again; sox's reverb, added after, is time-invariant.
synth() {
  fluidsynth -q -ni -R 0 -C 0 -g 0.4 -r "$rate" -O float -T wav -F "$2" "$soundfont" "$1" >/dev/null
}
room=(gain -n -8 reverb 40 50 70 100 12 -3)

encode() {  # WAV, gain in dB, quality, Ogg file
  sox "$1" -t wav -b 16 - gain "$2" | oggenc -Q -s 1 -q "$3" -o "$4" -
}

python3 "$here/compose.py" "$work"

# The music loops. Each piece is rendered three times through and the middle one
# is kept: its start already holds what rang on from before (notes, reverb), so
# the last bar runs into the first without a break. A look-ahead limiter trims
# the plucked attacks so the pieces reach their loudness with headroom (sox keeps
# its output in time with the input).
limiter=(compand 0.001,0.1 3:-12,-12,0,-8 0 -90 0.003)
render_music() {
  local name=$1 frames=$2 out=$3
  synth "$work/$name.mid" "$work/$name.raw.wav"
  sox "$work/$name.raw.wav" -e floating-point "$work/$name.loop.wav" \
    "${room[@]}" norm -1 "${limiter[@]}" trim "${frames}s" "${frames}s"
  local gain
  gain=$(python3 "$here/loudness.py" gain-to "$music_lufs" "$work/$name.loop.wav")
  encode "$work/$name.loop.wav" "$gain" 3 "$music_out/$out.ogg"
}

# Runs jobs side by side; `finish` fails if any of them failed.
jobs=()
finish() {
  for job in "${jobs[@]}"; do wait "$job"; done
  jobs=()
}

declare -A music_names=([menu]=Menu [game0]=Game0 [game1]=Game1 [game2]=Game2 [game3]=Game3 [game4]=Game4)
while read -r name frames; do
  render_music "$name" "$frames" "${music_names[$name]}" &
  jobs+=($!)
done <"$work/loops.txt"

# The jingles end where their ring has died away, with a short fade.
render_jingle() {
  local name=$1 out=$2 peak=$3
  synth "$work/$name.mid" "$work/$name.raw.wav"
  sox "$work/$name.raw.wav" -c 1 "$work/$name.trim.wav" "${room[@]}" reverse silence 1 0.01 -60d reverse
  sox "$work/$name.trim.wav" "$work/$name.wav" fade 0 -0 0.3 norm "$peak"
  encode "$work/$name.wav" 0 4 "$sounds_out/$out.ogg"
}
render_jingle victory Victory -4.5 &
jobs+=($!)
render_jingle lose Lose -7 &
jobs+=($!)

python3 "$here/sounds.py" "$work/sounds"
mkdir -p "$sounds_out/Animal"
while read -r wav; do
  relative=${wav#"$work/sounds/"}
  encode "$wav" 0 4 "$sounds_out/${relative%.wav}.ogg" &
  jobs+=($!)
done < <(find "$work/sounds" -name '*.wav' | sort)
finish

python3 "$here/measure.py"
