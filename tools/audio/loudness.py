"""Peak, RMS and ITU-R BS.1770 loudness of an audio file, decoded by sox.

sox decodes and applies the two K-weighting filters (the 48 kHz coefficients of
BS.1770); the gating and the block sums are done here. Every clip of the game is
48 kHz, so the coefficients need no resampling.

Usage: loudness.py gain-to TARGET_LUFS FILE   prints the gain in dB that brings
       the file's integrated loudness to the target, or less where that would
       lift its peak above MAX_PEAK_DB
"""

import math
import operator
import subprocess
import sys
from array import array

RATE = 48000
MAX_PEAK_DB = -1.0
BLOCK = RATE * 4 // 10  # 400 ms
HOP = RATE // 10  # 100 ms: the blocks overlap by 75 %
# Headroom for the high shelf, which lifts the top by 4 dB: sox works in fixed
# point and would clip a loud K-weighted signal.
FILTER_HEADROOM_DB = 12.0
K_WEIGHTING = [
    "gain", f"-{FILTER_HEADROOM_DB}",
    "biquad", "1.53512485958697", "-2.69169618940638", "1.19839281085285",
    "1.0", "-1.69065929318241", "0.73248077421585",
    "biquad", "1.0", "-2.0", "1.0", "1.0", "-1.99004745483398", "0.99007225036621",
]


class Clip:
    """A file as it is, or with played_db as the game's mixer plays it: in stereo
    (a mono file on both sides at full level, more channels cut to the first two)
    at that gain in dB."""

    def __init__(self, path, played_db=None):
        self.path = path
        self.channels = int(_run(["sox", "--i", "-c", str(path)]).decode().strip())
        rate = int(_run(["sox", "--i", "-r", str(path)]).decode().strip())
        if rate != RATE:
            raise ValueError(f"{path}: {rate} Hz, expected {RATE} Hz")
        playback = []
        if played_db is not None:
            playback = ["remix", "1", "1" if self.channels == 1 else "2", "vol", f"{played_db}", "dB"]
            self.channels = 2
        self.samples = _decode(path, playback)
        self.weighted = _decode(path, playback + K_WEIGHTING)
        self.frames = len(self.samples) // self.channels

    @property
    def seconds(self):
        return self.frames / RATE

    def peak_db(self):
        return _db(max(max(self.samples), -min(self.samples)))

    def rms_db(self):
        return 10 * math.log10(max(_energy(self.samples) / len(self.samples), 1e-20))

    def block_loudness(self):
        """Loudness of each 400 ms block; a clip shorter than a block counts as padded with silence."""
        hops = [_energy(self.weighted[i:i + HOP * self.channels])
                for i in range(0, len(self.weighted), HOP * self.channels)]
        per_block = BLOCK // HOP
        hops += [0.0] * max(0, per_block - len(hops))
        gain = 10 ** (FILTER_HEADROOM_DB / 10)
        return [_lufs(sum(hops[i:i + per_block]) * gain / BLOCK)
                for i in range(len(hops) - per_block + 1)]

    def integrated_lufs(self):
        blocks = [b for b in self.block_loudness() if b > -70.0]
        if not blocks:
            return -70.0
        relative_gate = _mean_lufs(blocks) - 10.0
        return _mean_lufs([b for b in blocks if b > relative_gate])

    def momentary_max_lufs(self):
        return max(self.block_loudness())

    def seam_ratio(self):
        """The step across the loop point (last frame to first) over the steps around it.

        A click shows as a step many times larger than its neighbours; a seamless
        loop gives a ratio near 1 or below.
        """
        window = RATE // 50  # 20 ms either side
        worst = 0.0
        for c in range(self.channels):
            channel = self.samples[c::self.channels]
            around = list(channel[-window:]) + list(channel[:window])
            steps = [abs(b - a) for a, b in zip(around, around[1:])]
            seam = steps[window - 1]
            others = steps[:window - 1] + steps[window:]
            typical = math.sqrt(sum(s * s for s in others) / len(others))
            worst = max(worst, seam / max(typical, 1e-9))
        return worst


def _run(command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def _decode(path, effects):
    data = array("f")
    data.frombytes(_run(["sox", str(path), "-t", "f32", "-"] + effects))
    return data


def _energy(samples):
    return math.fsum(map(operator.mul, samples, samples))


def _db(amplitude):
    return 20 * math.log10(max(amplitude, 1e-10))


def _lufs(mean_square):
    return -0.691 + 10 * math.log10(max(mean_square, 1e-20))


def _mean_lufs(blocks):
    return _lufs(sum(10 ** ((b + 0.691) / 10) for b in blocks) / len(blocks))


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "gain-to":
        sys.exit(__doc__)
    target = float(sys.argv[2])
    clip = Clip(sys.argv[3])
    gain = min(target - clip.integrated_lufs(), MAX_PEAK_DB - clip.peak_db())
    print(f"{gain:.2f}")


if __name__ == "__main__":
    main()
