#!/usr/bin/env python3
"""Synthesises the game's sounds as 48 kHz mono WAV files: the pieces' pick-up,
drop and turn, the buttons, the star chimes, the undo, the animals' calls and a
soft background loop per difficulty.

Everything is made from sines and filtered noise with a seeded random source, so
each run writes the same files. Attacks and ends are shaped so no sound starts or
stops with a click; the background loops are made circular (their filters run
twice round, their events wrap), so they repeat without a seam.

Usage: sounds.py OUT_DIR
"""

import math
import random
import sys
import wave
from array import array
from pathlib import Path

RATE = 48000
TAU = 2 * math.pi


# ---- building blocks -------------------------------------------------------------

def silence(seconds):
    return [0.0] * round(seconds * RATE)


def envelope(n, attack, decay, hold=0.0):
    """Smooth rise over `attack` s, optional `hold`, then exponential fall with time constant `decay`."""
    a, h = max(1, round(attack * RATE)), round(hold * RATE)
    out = []
    for i in range(n):
        if i < a:
            out.append(0.5 - 0.5 * math.cos(math.pi * i / a))
        elif i < a + h:
            out.append(1.0)
        else:
            out.append(math.exp(-(i - a - h) / (decay * RATE)))
    fade = min(n, round(0.01 * RATE))  # always land on zero
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def sweep(seconds, start_hz, end_hz, partials=((1, 1.0),), vibrato=(0.0, 0.0), curve=1.0):
    """A tone gliding from start to end (the glide bent by `curve`), with harmonics and vibrato."""
    n = round(seconds * RATE)
    depth, rate = vibrato
    phase, out = 0.0, []
    for i in range(n):
        t = i / n
        hz = start_hz + (end_hz - start_hz) * t ** curve
        hz *= 1 + depth * math.sin(TAU * rate * i / RATE)
        phase += TAU * hz / RATE
        out.append(sum(level * math.sin(k * phase) for k, level in partials))
    return out


def bell(seconds, hz, decay, brightness=1.0):
    """A struck bell or chime: slightly inharmonic partials, the high ones dying first."""
    n = round(seconds * RATE)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45 * brightness, 0.6), (3.01, 0.2 * brightness, 0.4),
                (4.17, 0.12 * brightness, 0.25), (5.43, 0.05 * brightness, 0.15)]
    out = [0.0] * n
    for ratio, level, life in partials:
        step = TAU * hz * ratio / RATE
        tau = decay * life * RATE
        for i in range(n):
            out[i] += level * math.sin(step * i) * math.exp(-i / tau)
    attack = round(0.002 * RATE)
    for i in range(attack):
        out[i] *= i / attack
    return shape(out, envelope(n, 0.0005, 1e9))


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(signal, hz, passes=1, circular=False):
    k = 1 - math.exp(-TAU * hz / RATE)
    for _ in range(passes):
        y, out = 0.0, []
        rounds = 2 if circular else 1
        for _ in range(rounds):
            out = []
            for x in signal:
                y += k * (x - y)
                out.append(y)
        signal = out
    return signal


def bandpass(signal, hz, q, circular=False):
    """RBJ band-pass (0 dB peak); with `circular` the filter runs round twice so the
    output joins its own start seamlessly."""
    w = TAU * hz / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for _ in range(2 if circular else 1):
        out = []
        for x in signal:
            y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
    return out


def shape(signal, env):
    return [s * e for s, e in zip(signal, env)]


def mix_into(target, signal, at, gain=1.0, wrap=False):
    start = round(at * RATE)
    for i, s in enumerate(signal):
        j = start + i
        if wrap:
            j %= len(target)
        elif j >= len(target):
            break
        target[j] += gain * s


def concat(*parts):
    return [s for part in parts for s in part]


def scaled_to_peak(signal, peak_db):
    peak = max(abs(s) for s in signal)
    gain = 10 ** (peak_db / 20) / peak
    return [s * gain for s in signal]


def scaled_to_rms(signal, rms_db):
    rms = math.sqrt(sum(s * s for s in signal) / len(signal))
    gain = 10 ** (rms_db / 20) / rms
    return [s * gain for s in signal]


def write(path, signal):
    data = array("h", (max(-32767, min(32767, round(s * 32767))) for s in signal))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def note_hz(midi_note):
    return 440.0 * 2 ** ((midi_note - 69) / 12)


# ---- the pieces and the interface ------------------------------------------------

def pick_up():
    """A soft rising 'bloop', like lifting a wooden piece off a felt board."""
    tone = sweep(0.16, 420, 780, ((1, 1.0), (2, 0.18)), curve=0.6)
    return shape(tone, envelope(len(tone), 0.004, 0.05))


def drop():
    """A small wooden knock: a falling tone with a short, muffled tap."""
    tone = sweep(0.18, 520, 300, ((1, 1.0), (2.7, 0.15)), curve=0.5)
    tone = shape(tone, envelope(len(tone), 0.002, 0.04))
    tap = lowpass(noise(round(0.02 * RATE), random.Random(2)), 1800, passes=2)
    tap = shape(tap, envelope(len(tap), 0.001, 0.004))
    mix_into(tone, tap, 0.0, 2.0)
    return tone


def turn():
    """A quick swish and a light click, a piece spun on the spot."""
    rng = random.Random(3)
    n = round(0.14 * RATE)
    swish = lowpass(bandpass(noise(n, rng), 2400, 1.2), 5000, passes=2)
    swish = shape(swish, [math.sin(math.pi * i / n) ** 2 for i in range(n)])
    click = bell(0.12, 1320, 0.02, brightness=0.5)
    out = [0.6 * s for s in swish]
    mix_into(out, click, 0.07, 0.5)
    return out


def button():
    """A friendly 'pop', short and round."""
    tone = sweep(0.09, 600, 950, ((1, 1.0), (2, 0.1)), curve=0.4)
    return shape(tone, envelope(len(tone), 0.003, 0.03))


def back():
    """The same pop, falling: two quick notes stepping down."""
    high = bell(0.14, note_hz(79), 0.06, brightness=0.3)
    low = bell(0.3, note_hz(72), 0.1, brightness=0.3)
    out = silence(0.42)
    mix_into(out, high, 0.0)
    mix_into(out, low, 0.1)
    return out


def undo():
    """A short backwards glide, 'whoop' down."""
    tone = sweep(0.2, 880, 520, ((1, 1.0), (2, 0.12)), curve=0.7)
    return shape(tone, envelope(len(tone), 0.01, 0.07))


def star(notes):
    """A star's chime: a glockenspiel-like bell on each note, the later ones a little softer."""
    out = silence(1.6 + 0.09 * len(notes))
    for i, note in enumerate(notes):
        mix_into(out, bell(1.5, note_hz(note), 0.45), 0.09 * i, 0.85 ** i)
    return out


# ---- the animals -------------------------------------------------------------------

def skunk():
    """A cheeky 'pfff-hmm': a puff of air, then a low, cartoon hum. More funny than rude."""
    rng = random.Random(7)
    n = round(0.28 * RATE)
    puff = lowpass(noise(n, rng), 900, passes=2)
    puff = shape(puff, envelope(n, 0.02, 0.08))
    hum = sweep(0.3, 200, 150, ((1, 1.0), (2, 0.35), (3, 0.12)), vibrato=(0.03, 9))
    hum = shape(hum, envelope(len(hum), 0.03, 0.12))
    out = silence(0.62)
    mix_into(out, [3.0 * s for s in puff], 0.0)
    mix_into(out, hum, 0.26, 0.6)
    return out


def bunny():
    """Two tiny, high squeaks."""
    out = silence(0.34)
    for at, start, end in ((0.0, 1500, 1900), (0.15, 1600, 2100)):
        chirp = sweep(0.08, start, end, ((1, 1.0), (2, 0.08)), vibrato=(0.02, 35))
        mix_into(out, shape(chirp, envelope(len(chirp), 0.006, 0.025)), at)
    return out


def hedgehog():
    """A busy little snuffle: three short sniffs of breathy noise."""
    rng = random.Random(11)
    out = silence(0.5)
    for i, hz in enumerate((2600, 3000, 2400)):
        n = round(0.07 * RATE)
        sniff = lowpass(bandpass(noise(n, rng), hz, 2.5), 6000, passes=2)
        sniff = shape(sniff, envelope(n, 0.008, 0.02))
        mix_into(out, sniff, 0.12 * i, 2.5)
    grunt = sweep(0.08, 330, 300, ((1, 1.0), (2, 0.3)))
    mix_into(out, shape(grunt, envelope(len(grunt), 0.01, 0.03)), 0.38, 0.35)
    return out


def owl():
    """'Hoo-hooo': a soft, breathy, round tone, the second call longer."""
    rng = random.Random(13)
    out = silence(1.0)
    for at, length, start, end in ((0.0, 0.2, 400, 380), (0.32, 0.5, 420, 360)):
        hoo = sweep(length, start, end, ((1, 1.0), (2, 0.06)), vibrato=(0.01, 5), curve=1.5)
        n = len(hoo)
        breath = lowpass(noise(n, rng), 1200, passes=2)
        voiced = [h + 0.8 * b for h, b in zip(hoo, breath)]
        mix_into(out, shape(voiced, envelope(n, 0.05, length / 3, hold=length / 3)), at)
    return out


def duck():
    """A small, friendly 'quack-quack': a nasal buzz through a vowel-like resonance."""
    out = silence(0.5)
    for at in (0.0, 0.22):
        buzz = sweep(0.15, 330, 250, [(k, 1.0 / k) for k in range(1, 12)], curve=0.8)
        vowel = [a + 0.6 * b for a, b in zip(bandpass(buzz, 1100, 3.0), bandpass(buzz, 2300, 4.0))]
        mix_into(out, shape(vowel, envelope(len(vowel), 0.008, 0.05, hold=0.03)), at)
    return out


def frog():
    """'Rib-bit': two croaks, each a quick train of low, rounded pulses."""
    out = silence(0.5)
    for at, pulses, hz in ((0.0, 5, 300), (0.18, 7, 260)):
        for p in range(pulses):
            pulse = bell(0.03, hz, 0.006, brightness=0.6)
            mix_into(out, pulse, at + p * 0.016, 1.0 - 0.05 * p)
    return lowpass(out, 2500)


# ---- the background loops ------------------------------------------------------------

LOOP_SECONDS = 24.0


def circular_lfo(n, cycles, depth, phase=0.0):
    """A slow swell that repeats a whole number of times per loop."""
    return [1 + depth * math.sin(TAU * cycles * i / n + phase) for i in range(n)]


def wind(n, rng, hz, cycles=(2, 5)):
    air = lowpass(noise(n, rng), hz, passes=2, circular=True)
    swell = [a * b for a, b in zip(circular_lfo(n, cycles[0], 0.4), circular_lfo(n, cycles[1], 0.2, 1.0))]
    return shape(air, swell)


def bird_call(rng):
    notes = []
    base = rng.uniform(2400, 3400)
    for _ in range(rng.randint(2, 4)):
        length = rng.uniform(0.05, 0.1)
        glide = base * rng.uniform(1.1, 1.3)
        chirp = sweep(length, base, glide, ((1, 1.0),), vibrato=(0.01, 30))
        notes.append(shape(chirp, envelope(len(chirp), 0.006, length / 3)))
        notes.append(silence(rng.uniform(0.04, 0.08)))
    return concat(*notes)


def scatter(target, rng, count, make, gain):
    """Places `count` events at random times round the loop (wrapping past its end)."""
    for _ in range(count):
        mix_into(target, make(rng), rng.uniform(0, LOOP_SECONDS), gain * rng.uniform(0.6, 1.0), wrap=True)


def cricket_chirp(rng):
    hz = rng.uniform(4200, 4700)
    out = []
    for _ in range(3):
        pulse = sweep(0.018, hz, hz)
        out += shape(pulse, envelope(len(pulse), 0.004, 0.006)) + silence(0.015)
    return out


def droplet(rng):
    tone = sweep(0.06, rng.uniform(500, 700), rng.uniform(1200, 1600), curve=2.0)
    return shape(tone, envelope(len(tone), 0.003, 0.02))


def twinkle(rng):
    note = rng.choice([84, 86, 88, 91, 93, 96])  # a pentatonic sparkle, never a clash
    return bell(2.0, note_hz(note), 0.6, brightness=0.4)


def distant_frog(rng):
    return lowpass(frog(), 900)


def background(difficulty):
    rng = random.Random(100 + difficulty)
    n = round(LOOP_SECONDS * RATE)
    out = [0.0] * n
    if difficulty == 0:  # a sunny meadow: a light breeze and songbirds
        mix_into(out, wind(n, rng, 350), 0)
        scatter(out, rng, 7, bird_call, 0.05)
    elif difficulty == 1:  # a garden hedge: rustling leaves and a few more birds
        mix_into(out, wind(n, rng, 250), 0)
        leaves = bandpass(noise(n, rng), 2500, 1.5, circular=True)
        leaves = lowpass(leaves, 3500, passes=2, circular=True)
        mix_into(out, shape(leaves, circular_lfo(n, 7, 0.8)), 0, 0.1)
        scatter(out, rng, 9, bird_call, 0.045)
    elif difficulty == 2:  # an evening wood: crickets and a soft wind
        mix_into(out, wind(n, rng, 200), 0)
        scatter(out, rng, 26, cricket_chirp, 0.03)
    elif difficulty == 3:  # the pond: lapping water and droplets
        water = lowpass(bandpass(noise(n, rng), 500, 0.7, circular=True), 1200, passes=2, circular=True)
        ripple = lowpass(noise(n, rng), 3, passes=2, circular=True)
        ripple = scaled_to_peak(ripple, 0)
        mix_into(out, shape(water, [0.6 + 0.4 * r for r in ripple]), 0)
        scatter(out, rng, 12, droplet, 0.25)
    else:  # a magic marsh: a low breeze, far-off frogs and twinkles
        mix_into(out, wind(n, rng, 200), 0)
        scatter(out, rng, 6, distant_frog, 0.2)
        scatter(out, rng, 10, twinkle, 0.025)
    return out


# ---- the files -----------------------------------------------------------------------

# name: (make, peak in dBFS). Short sounds are heard as louder than their 400 ms
# loudness says, so their peaks sit higher than the long chimes'.
ONE_SHOTS = {
    "PickUp": (pick_up, -6),
    "Drop": (drop, -6),
    "Turn": (turn, -7),
    "Button": (button, -7),
    "Back": (back, -7),
    "Undo": (undo, -7),
    "Star1": (lambda: star([84]), -7),
    "Star2": (lambda: star([84, 88]), -7),
    "Star3": (lambda: star([84, 88, 91, 96]), -7),
    "Animal/Skunk": (skunk, -7),
    "Animal/Bunny": (bunny, -8),
    "Animal/Hedgehog": (hedgehog, -7),
    "Animal/Owl": (owl, -8),
    "Animal/Duck": (duck, -7),
    "Animal/Frog": (frog, -7),
}
BACKGROUND_RMS_DB = -32


def main():
    out = Path(sys.argv[1])
    (out / "Animal").mkdir(parents=True, exist_ok=True)
    for name, (make, peak_db) in ONE_SHOTS.items():
        write(out / f"{name}.wav", scaled_to_peak(make(), peak_db))
    for difficulty in range(5):
        loop = scaled_to_rms(background(difficulty), BACKGROUND_RMS_DB)
        write(out / f"Background{difficulty}.wav", loop)


if __name__ == "__main__":
    main()
