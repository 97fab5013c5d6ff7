#!/usr/bin/env python3
"""Prints the length, peak, RMS and loudness of every shipped music and sound clip,
and with --check holds them to the game's levels:

- music: 60 to 120 s, integrated loudness within 1 LU of -14 LUFS, no clipping;
- sounds: peak below -3 dBFS;
- as the game plays them, no sound's loudest moment is more than 6 LU above the
  quietest piece of music;
- background loops stay soft;
- loops (music and background) join without a click: the step across the loop
  point is no bigger than the steps around it.

"As the game plays them" is through the mixer: in stereo (a mono file sounds on
both sides, 3 LU louder than it reads alone), at the group's gain
(game/audio/audio_manager.h: music at half gain, sounds at full) and, for a
one-shot sound, at its playback gain (game/audio/playback_gains.h).

Loudness is BS.1770 (K-weighted, gated) as loudness.py measures it: integrated for
music and loops, the loudest 400 ms ("momentary") for one-shot sounds.

Usage: measure.py [--check] [ASSETS_DIR]     (exit 77 when sox is missing)
"""

import json
import re
import shutil
import sys
from multiprocessing import Pool
from pathlib import Path

from loudness import Clip

SOURCE = Path(__file__).resolve().parents[2]
MUSIC_LUFS, MUSIC_LUFS_TOLERANCE = -14.0, 1.0
MUSIC_SECONDS = (60.0, 120.0)
MUSIC_MAX_PEAK_DB = -0.3
SOUND_OVER_MUSIC_LU = 6.0
SOUND_MAX_PEAK_DB = -3.0
BACKGROUND_MAX_LUFS = -24.0
SEAM_MAX_RATIO = 3.0
SKIP = 77


def group_gains():
    """The music and sound groups' gains in dB, as the audio manager sets them."""
    text = (SOURCE / "game/audio/audio_manager.h").read_text()
    found = dict(re.findall(r"k(Music|Sound)OnDecibels = (-?[\d.]+)f", text))
    if set(found) != {"Music", "Sound"}:
        sys.exit("measure: audio_manager.h no longer names kMusicOnDecibels and kSoundOnDecibels")
    return float(found["Music"]), float(found["Sound"])


def playback_gains():
    """Each one-shot sound's playback gain in dB by catalog key."""
    text = (SOURCE / "game/audio/playback_gains.h").read_text()
    return {key: float(db) for key, db in re.findall(r'PlaybackGain\{"([^"]+)", (-?[\d.]+)f\}', text)}


def catalog_keys(assets):
    """The catalog key of each audio file, by its path under the assets folder."""
    entries = json.loads((assets / "catalog.json").read_text())["assets"]
    return {entry["path"]: key for key, entry in entries.items() if "path" in entry}


class Measured:
    def __init__(self, path, root, played_db):
        clip = Clip(path)
        self.name = path.relative_to(root).as_posix()
        self.kind = ("music" if path.parent.name == "music"
                     else "loop" if path.stem.startswith("Background") else "one-shot")
        self.seconds = clip.seconds
        self.channels = clip.channels
        self.peak = clip.peak_db()
        self.rms = clip.rms_db()
        self.loudness = self.loudness_of(clip)
        self.played = self.loudness_of(Clip(path, played_db))
        self.seam = clip.seam_ratio() if self.kind != "one-shot" else None
        self.size = path.stat().st_size

    def loudness_of(self, clip):
        return clip.momentary_max_lufs() if self.kind == "one-shot" else clip.integrated_lufs()


def measure(args):
    return Measured(*args)


def problems(clips):
    music = [c for c in clips if c.kind == "music"]
    found = []
    if not music:
        return ["no music found"]
    quietest_music = min(c.played for c in music)
    for c in clips:
        if c.seam is not None and c.seam > SEAM_MAX_RATIO:
            found.append(f"{c.name}: the loop point steps {c.seam:.1f}x its surroundings (a click)")
        if c.kind == "music":
            if not MUSIC_SECONDS[0] <= c.seconds <= MUSIC_SECONDS[1]:
                found.append(f"{c.name}: {c.seconds:.1f} s, not {MUSIC_SECONDS[0]:.0f} to {MUSIC_SECONDS[1]:.0f} s")
            if abs(c.loudness - MUSIC_LUFS) > MUSIC_LUFS_TOLERANCE:
                found.append(f"{c.name}: {c.loudness:.1f} LUFS, not {MUSIC_LUFS:.0f} LUFS")
            if c.peak > MUSIC_MAX_PEAK_DB:
                found.append(f"{c.name}: peak {c.peak:.2f} dBFS, over {MUSIC_MAX_PEAK_DB} dBFS")
            continue
        if c.peak >= SOUND_MAX_PEAK_DB:
            found.append(f"{c.name}: peak {c.peak:.2f} dBFS, not below {SOUND_MAX_PEAK_DB:.0f} dBFS")
        if c.played - quietest_music > SOUND_OVER_MUSIC_LU:
            found.append(f"{c.name}: {c.played:.1f} LUFS as played, {c.played - quietest_music:.1f} LU over "
                         f"the music as played (at most {SOUND_OVER_MUSIC_LU:.0f})")
        if c.kind == "loop" and c.loudness > BACKGROUND_MAX_LUFS:
            found.append(f"{c.name}: {c.loudness:.1f} LUFS, louder than a background's {BACKGROUND_MAX_LUFS:.0f}")
    return found


def played_db(path, assets, keys, gains, groups):
    """The gain the game plays the file at: its group's, and a one-shot sound's own."""
    music_db, sound_db = groups
    if path.parent.name == "music":
        return music_db
    if path.stem.startswith("Background"):
        return sound_db
    return sound_db + gains.get(keys.get(path.relative_to(assets).as_posix()), 0.0)


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    if shutil.which("sox") is None:
        print("measure: sox is missing, nothing measured (apt-get install sox)")
        sys.exit(SKIP)
    assets = Path(args[0]) if args else Path(__file__).resolve().parents[2] / "assets"
    root = assets / "audio"
    files = sorted(root.glob("music/*.ogg")) + sorted(root.glob("sounds/**/*.ogg"))
    keys, gains, groups = catalog_keys(assets), playback_gains(), group_gains()
    with Pool() as pool:
        clips = pool.map(measure, [(f, root, played_db(f, assets, keys, gains, groups)) for f in files])
    print(f"{'clip':32} {'kind':8} {'s':>6} {'ch':>2} {'peak dBFS':>9} {'RMS dBFS':>9} "
          f"{'LUFS':>6} {'played':>6} {'seam':>5} {'KiB':>5}")
    for c in clips:
        seam = f"{c.seam:5.2f}" if c.seam is not None else "    -"
        print(f"{c.name:32} {c.kind:8} {c.seconds:6.2f} {c.channels:2} {c.peak:9.2f} {c.rms:9.2f} "
              f"{c.loudness:6.1f} {c.played:6.1f} {seam} {c.size // 1024:5}")
    print(f"total {sum(c.size for c in clips) / 1048576:.2f} MiB in {len(clips)} clips "
          "(LUFS: integrated for music and loops, loudest 400 ms for one-shots; "
          "played: through the mixer as the game plays it)")
    unknown = sorted(set(gains) - set(keys.values()))
    if check:
        found = problems(clips) + [f"{key}: a playback gain for no sound in the catalog" for key in unknown]
        for line in found:
            print("FAIL", line)
        sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
