#!/usr/bin/env python3
"""Checks the loudness meter against the BS.1770 reference points: a 1 kHz sine
in both channels reads its peak level in LUFS (0 dBFS gives 0 LUFS), one channel
alone 3 dB less, and silence between the sound leaves the integrated figure alone
(the gates). Played as the mixer plays it, a mono file reads as on both sides
and a gain moves the figure by as much. Exit 77 when sox is missing."""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from loudness import Clip


def tone(folder, name, *effects, channels=2, played_db=None):
    path = Path(folder) / f"{name}.wav"
    subprocess.run(["sox", "-V1", "-n", "-r", "48000", "-c", str(channels), "-e", "floating-point",
                    str(path), *effects], check=True)
    return Clip(path, played_db)


def main():
    if shutil.which("sox") is None:
        print("loudness_test: sox is missing, nothing checked (apt-get install sox)")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as folder:
        cases = [
            ("both channels at -20 dBFS", tone(folder, "both", "synth", "5", "sine", "1000", "gain", "-20"),
             -20.0, 0.1, -20.0),
            ("left channel only at -20 dBFS",
             tone(folder, "left", "synth", "5", "sine", "1000", "gain", "-20", "remix", "1", "0"),
             -23.01, 0.1, -20.0),
            # Ungated, the silence would halve the energy (-23 LUFS); the blocks
            # across the tone's end, partly silent, pull the figure down a little.
            ("a tone with as much silence after it",
             tone(folder, "gated", "synth", "5", "sine", "1000", "gain", "-20", "pad", "0", "5"),
             -20.0, 0.25, -20.0),
            # The mixer plays a mono file on both sides: 3 LU over the file alone.
            ("a mono tone as the mixer plays it at 0 dB",
             tone(folder, "mono", "synth", "5", "sine", "1000", "gain", "-20", channels=1, played_db=0.0),
             -20.0, 0.1, -20.0),
            ("a stereo tone as the mixer plays it at -6.02 dB",
             tone(folder, "half", "synth", "5", "sine", "1000", "gain", "-20", played_db=-6.02),
             -26.02, 0.1, -26.02),
        ]
        failures = []
        for name, clip, lufs, tolerance, peak in cases:
            measured = (clip.integrated_lufs(), clip.peak_db())
            print(f"{name}: {measured[0]:.2f} LUFS (expected {lufs}), peak {measured[1]:.2f} dBFS")
            if abs(measured[0] - lufs) > tolerance or abs(measured[1] - peak) > 0.05:
                failures.append(name)
    for name in failures:
        print("FAIL", name)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
