#!/usr/bin/env python3
"""Writes the game's music as MIDI files, ready for FluidSynth.

Each piece is built from eight-bar sections over fixed chord progressions, with a
melody drawn from a seeded random walk over chord and scale tones, so the same
source always gives the same notes. A piece ends on the dominant, so it leads
back into its first bar. The file plays the piece three times and then holds on
for a few seconds; render.sh keeps the second time through, which is timed
exactly as the others, so its end runs into its own start without a break.

Usage: compose.py OUT_DIR    writes OUT_DIR/<name>.mid and OUT_DIR/loops.txt
                             (each piece's name and loop length in frames)
"""

import math
import random
import sys
from collections import namedtuple
from pathlib import Path

from midi import Track

MAJOR = [0, 2, 4, 5, 7, 9, 11]
TAIL_SECONDS = 6
# The kept middle pass has a real run-in (its start rings with the first pass's
# end) and a real run-on (the limiter's look-ahead at its end sees the third).
PASSES = 3

# Chord roots as scale degrees (0 = I), one per bar.
PROGRESSIONS = {
    "A": [0, 5, 3, 4, 0, 5, 1, 4],  # ends on V: leads into what follows
    "A_home": [0, 5, 3, 4, 0, 3, 4, 0],  # same opening, ends at home
    "B": [3, 4, 2, 5, 1, 4, 0, 4],
    "B_home": [3, 0, 1, 4, 3, 0, 4, 0],
}

# Melody rhythms per bar, in beats, from calm to lively.
RHYTHMS_4 = [
    [[2, 2], [1, 1, 2], [2, 1, 1], [1, 1, 1, 1], [3, 1]],
    [[1, 1, 1, 1], [1.5, 0.5, 2], [1, 1, 2], [2, 1, 1], [1, 0.5, 0.5, 2]],
    [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 1, 1]],
    [[1, 0.5, 0.5, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1, 1, 1, 1]],
    [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 0.5, 0.5, 1, 1], [1.5, 0.5, 0.5, 0.5, 1], [0.5] * 4 + [2]],
]
RHYTHMS_3 = [[2, 1], [1, 1, 1], [1.5, 0.5, 1], [1, 0.5, 0.5, 1]]


# General MIDI programs; `sparkle` (or None) doubles the tune an octave up in the B sections.
Instruments = namedtuple("Instruments", "melody arpeggio pad bass sparkle")


class Piece:
    def __init__(self, name, seed, key, bpm, beats, sections, energy, instruments):
        self.name = name
        self.seed = seed
        self.key = key  # MIDI note of the tonic in the melody's octave
        self.bpm = bpm
        self.beats = beats
        self.sections = sections
        self.energy = energy
        self.instruments = Instruments(*instruments)

    @property
    def bars(self):
        return 8 * len(self.sections)

    @property
    def beat_microseconds(self):
        """The beat's length, nudged so that one time through the piece lasts a whole
        number of FluidSynth's 64-frame blocks and of milliseconds (4 ms = 192
        frames at 48 kHz). The second time through is then timed exactly as the
        first, sample for sample, so it loops back onto itself without a step."""
        grain = 4000 // math.gcd(self.bars * self.beats, 4000)
        return round(60_000_000 / self.bpm / grain) * grain

    @property
    def loop_frames(self):
        return self.bars * self.beats * self.beat_microseconds * 48 // 1000


PIECES = [
    # Menu: a slow, rocking waltz on flute and harp.
    Piece("menu", 11, 65, 104, 3, ["A", "A_home", "B", "B_home", "A_home", "A"], 1, (73, 46, 49, 45, None)),
    # One piece per difficulty, a step livelier each time.
    Piece("game0", 21, 72, 84, 4, ["A", "A_home", "B", "A"], 0, (10, 46, 49, 32, None)),
    Piece("game1", 32, 67, 88, 4, ["A", "A_home", "B", "A"], 1, (12, 24, 49, 32, None)),
    Piece("game2", 43, 74, 96, 4, ["A", "A_home", "B", "A"], 2, (73, 8, 48, 32, None)),
    Piece("game3", 54, 69, 104, 4, ["A", "A_home", "B", "A"], 3, (71, 11, 48, 32, 8)),
    Piece("game4", 65, 70, 112, 4, ["A", "A_home", "B", "B_home", "A"], 4, (74, 12, 48, 32, 9)),
]

MELODY, ARP, PAD, BASS, SPARKLE, DRUMS = 0, 1, 2, 3, 4, 9


def pitch(key, step):
    return key + 12 * (step // 7) + MAJOR[step % 7]


def chord_steps(root):
    return {root % 7, (root + 2) % 7, (root + 4) % 7}


def nearest_chord_tone(previous, root, rng, low, high):
    tones = [s for s in range(low, high + 1) if s % 7 in chord_steps(root)]
    tones.sort(key=lambda s: (abs(s - previous), rng.random()))
    return tones[0] if rng.random() < 0.6 else tones[min(1, len(tones) - 1)]


def melody_bar(rng, piece, root, previous, cadence):
    """One bar of (beat offset, length, scale step); `cadence` asks for a resting end."""
    if piece.beats == 3:
        rhythm = [3] if cadence else rng.choice(RHYTHMS_3)
    else:
        rhythm = [2, 2] if cadence and piece.energy < 2 else ([3, 1] if cadence else None)
        rhythm = rhythm or rng.choice(RHYTHMS_4[piece.energy])
    low, high = 0, 9
    notes, beat, step = [], 0.0, previous
    for length in rhythm:
        strong = beat == int(beat) and int(beat) % 2 == 0
        if strong:
            step = nearest_chord_tone(step, root, rng, low, high)
        else:
            move = rng.choice([-1, 1, 1, -1, 0, 2, -2])
            if step + move < low or step + move > high:
                move = -move
            step += move
        notes.append((beat, length, step))
        beat += length
    return notes


def cadence_step(root, previous):
    """Where a phrase comes to rest: the chord tone of `root` closest to the melody."""
    tones = [s for s in range(0, 10) if s % 7 == root % 7 or s % 7 == (root + 2) % 7]
    return min(tones, key=lambda s: abs(s - previous))


def section_melody(rng, piece, progression, previous):
    bars = []
    for index, root in enumerate(progression):
        cadence = index in (3, 7)
        notes = melody_bar(rng, piece, root, previous, cadence)
        if cadence:
            beat, length, step = notes[-1]
            notes[-1] = (beat, length, cadence_step(root, step))
        bars.append(notes)
        previous = notes[-1][2]
    return bars


def compose_melody(piece):
    """Bars of melody; sections of one theme share their tune, so the piece has themes.

    A home-going variant ("A_home") keeps its theme's first phrase and ends anew.
    """
    rng = random.Random(piece.seed)
    tunes, bars, previous = {}, [], 4
    for name in piece.sections:
        theme = name.split("_")[0]
        if theme not in tunes:
            tunes[theme] = section_melody(rng, piece, PROGRESSIONS[theme], previous)
        if name not in tunes:
            opening = tunes[theme][:4]
            ending = section_melody(rng, piece, PROGRESSIONS[name][4:], opening[-1][-1][2])
            tunes[name] = opening + ending
        bars.extend(tunes[name])
        previous = tunes[name][-1][-1][2]
    return bars


def progression_of(piece):
    return [root for name in piece.sections for root in PROGRESSIONS[name]]


def write_piece(piece, path):
    track = Track(piece.beat_microseconds, piece.beats)
    instruments = piece.instruments
    track.program(MELODY, instruments.melody, 100, 64)
    track.program(ARP, instruments.arpeggio, 70, 44)
    track.program(PAD, instruments.pad, 84, 84)
    track.program(BASS, instruments.bass, 88, 64)
    if instruments.sparkle is not None:
        track.program(SPARKLE, instruments.sparkle, 48, 96)
    track.program(DRUMS, 0, 60, 64)
    melody = compose_melody(piece)
    for repeat in range(PASSES):
        write_pass(track, piece, melody, repeat * piece.bars * piece.beats)
    track.hold_until(PASSES * piece.bars * piece.beats + TAIL_SECONDS * piece.bpm / 60)
    track.write(path)


def write_pass(track, piece, melody, offset):
    """One time through the piece, starting at beat `offset`."""
    sparkle_program = piece.instruments.sparkle
    rng = random.Random(piece.seed * 7 + 1)
    key = piece.key
    bar_beats = piece.beats
    for bar, root in enumerate(progression_of(piece)):
        start = offset + bar * bar_beats
        section = piece.sections[bar // 8]
        for beat, length, step in melody[bar]:
            velocity = 68 + (6 if beat == 0 else 0) + rng.randint(-4, 4)
            track.note(MELODY, start + beat, length * 0.92, pitch(key, step), velocity)
            if sparkle_program is not None and section.startswith("B") and beat == int(beat):
                track.note(SPARKLE, start + beat, length * 0.8, pitch(key, step) + 12, 52)
        chord = [pitch(key - 12, root + interval) for interval in (0, 2, 4)]
        pad_chord = [p if p >= key - 12 else p + 12 for p in chord]
        for p in pad_chord:
            track.note(PAD, start, bar_beats - 0.05, p, 62)
        arp_notes = [chord[0], chord[2], chord[1] + 12, chord[2]]
        step_length = 1.0 if piece.energy == 0 else 0.5
        for i in range(int(bar_beats / step_length)):
            velocity = 50 + (8 if i == 0 else 0) + rng.randint(-3, 3)
            track.note(ARP, start + i * step_length, step_length * 0.9, arp_notes[i % 4], velocity)
        bass_root = pitch(key - 36, root)
        if bass_root < 36:
            bass_root += 12
        write_bass(track, start, bar_beats, bass_root, piece.energy)
        write_drums(track, start, bar_beats, piece.energy, rng)


def write_bass(track, start, bar_beats, root, energy):
    fifth = root + 7
    if bar_beats == 3:
        pattern = [(0, 2.8, root)]
    elif energy == 0:
        pattern = [(0, 3.8, root)]
    elif energy < 3:
        pattern = [(0, 1.9, root), (2, 1.9, fifth)]
    else:
        pattern = [(0, 0.9, root), (1, 0.9, fifth), (2, 0.9, root + 12), (3, 0.9, fifth)]
    for beat, length, note in pattern:
        track.note(BASS, start + beat, length, note, 72)


def write_drums(track, start, bar_beats, energy, rng):
    if energy < 3:
        return
    for i in range(bar_beats * 2):
        track.note(DRUMS, start + i * 0.5, 0.2, 70, 34 + (8 if i % 2 == 0 else 0) + rng.randint(-3, 3))
    track.note(DRUMS, start, 0.3, 36, 50)
    track.note(DRUMS, start + 2, 0.3, 36, 42)
    if energy >= 4:
        track.note(DRUMS, start + 1, 0.2, 54, 34)
        track.note(DRUMS, start + 3, 0.2, 54, 34)


def write_victory(path):
    """A short rising fanfare: harp and glockenspiel up the chord, then strings hold it."""
    track = Track(60_000_000 // 132, 4)
    track.program(0, 9, 96, 64)
    track.program(1, 46, 90, 50)
    track.program(2, 48, 70, 78)
    for i, note in enumerate([67, 72, 76, 79]):
        track.note(0, i * 0.5, 0.45, note + 12, 84)
        track.note(1, i * 0.5, 0.9, note, 80)
    for note in (72, 76, 79, 84):
        track.note(1, 2, 3, note, 80)
        track.note(2, 2, 3.5, note - 12, 70)
    track.note(0, 2, 2.5, 96, 80)
    track.hold_until(9)
    track.write(path)


def write_lose(path):
    """A kind 'oh well': two soft falling notes on the vibraphone, never a buzzer."""
    track = Track(60_000_000 // 96, 4)
    track.program(0, 11, 100, 64)
    track.note(0, 0, 0.9, 76, 70)
    track.note(0, 1, 2, 72, 64)
    track.note(0, 1, 2, 67, 54)
    track.hold_until(6)
    track.write(path)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    lines = []
    for piece in PIECES:
        write_piece(piece, out / f"{piece.name}.mid")
        lines.append(f"{piece.name} {piece.loop_frames}")
    write_victory(out / "victory.mid")
    write_lose(out / "lose.mid")
    (out / "loops.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
