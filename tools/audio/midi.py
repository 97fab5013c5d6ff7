"""A minimal Standard MIDI File writer: one track, events in beats."""

import struct

TICKS_PER_BEAT = 480


class Track:
    def __init__(self, beat_microseconds, beats_per_bar):
        self.beat_microseconds = beat_microseconds
        self.beats_per_bar = beats_per_bar
        self.events = []  # (tick, order, bytes): order keeps offs before ons at one tick

    def _add(self, beat, order, data):
        self.events.append((round(beat * TICKS_PER_BEAT), order, bytes(data)))

    def program(self, channel, program, volume, pan):
        self._add(0, 0, [0xB0 | channel, 7, volume])
        self._add(0, 0, [0xB0 | channel, 10, pan])
        self._add(0, 0, [0xC0 | channel, program])

    def note(self, channel, beat, length, pitch, velocity):
        self._add(beat, 2, [0x90 | channel, pitch, velocity])
        self._add(beat + length, 1, [0x80 | channel, pitch, 0])

    def hold_until(self, beat):
        """Keeps the file running (and so the render) until `beat`, for the release tail."""
        self._add(beat, 3, [0xB0, 110, 0])

    def write(self, path):
        tempo = self.beat_microseconds
        body = bytearray()
        body += b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
        body += bytes([0, 0xFF, 0x58, 4, self.beats_per_bar, 2, 24, 8])
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += _varlen(tick - last) + data
            last = tick
        body += b"\x00\xff\x2f\x00"
        with open(path, "wb") as out:
            out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT))
            out.write(b"MTrk" + struct.pack(">I", len(body)) + body)


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))
