#!/usr/bin/env python3
"""Prints a script that wins level 1 (--level 0) at any screen size.

tests/scripts/level1_win.txt wins it at 1280x720 only, since its touches are
pixels. This plays that script once at 1280x720 to learn which piece each of its
taps turns and on which tile each drag leaves the piece's first cell, then reads
the pieces and tiles at the asked size from the game's own state dumps and
writes the same taps and drags there.

    scripts/level1-win-script.py GAME WxH > win.txt
"""
import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

REFERENCE_SIZE = "1280x720"
SOURCE = Path(__file__).resolve().parent.parent / "tests" / "scripts" / "level1_win.txt"


def dump(game, size, script, frame, folder):
    """The state dump at `frame` of a headless level-1 run with `script` before it."""
    out = folder / f"state-{size}-{frame}.json"
    (folder / "script.txt").write_text(script + f"{frame} state {out}\n")
    subprocess.run([game, "--headless", "--level", "0", "--size", size, "--frames", str(frame + 1),
                    "--script", str(folder / "script.txt"), "--data-dir", str(folder / "data")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return json.loads(out.read_text())


def middle(piece):
    cells = [cell["screen"] for cell in piece["cells"]]
    return sum(c[0] for c in cells) / len(cells), sum(c[1] for c in cells) / len(cells)


def nearest_piece(state, x, y):
    return min(state["pieces"], key=lambda p: math.dist(middle(p), (x, y)))["pieceID"]


def reference_moves(game, folder):
    """[(piece, taps, tile of its first cell)] in the order the source script plays them."""
    lines = [line.split() for line in SOURCE.read_text().splitlines()
             if line.strip() and not line.startswith("#")]
    start = dump(game, REFERENCE_SIZE, "", 35, folder)
    moves, taps = [], {}
    for i, words in enumerate(lines):
        if words[1] != "touch-down":
            continue
        piece = nearest_piece(start, float(words[2]), float(words[3]))
        if lines[i + 1][1] == "touch-up":
            taps[piece] = taps.get(piece, 0) + 1
        else:
            moves.append(piece)
    end = dump(game, REFERENCE_SIZE, SOURCE.read_text(), 150, folder)
    pieces = {p["pieceID"]: p for p in end["pieces"]}
    return [(piece, taps.get(piece, 0), pieces[piece]["cells"][0]["tile"]) for piece in moves]


def win_script(game, size):
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        moves = reference_moves(game, folder)
        start = dump(game, size, "", 35, folder)
        lines, frame = [], 40
        for piece, taps, _ in moves:
            x, y = middle(start["pieces"][piece])
            for _ in range(taps):
                lines += [f"{frame} touch-down {x:.2f} {y:.2f}", f"{frame + 3} touch-up"]
                frame += 6
        turned = dump(game, size, "\n".join(lines) + "\n", frame, folder)
        for piece, _, tile in moves:
            x, y = middle(turned["pieces"][piece])
            cell = turned["pieces"][piece]["cells"][0]["screen"]
            target = turned["tiles"][tile]["screen"]
            to_x, to_y = x + target[0] - cell[0], y + target[1] - cell[1]
            lines += [f"{frame} touch-down {x:.2f} {y:.2f}",
                      f"{frame + 3} touch-move {x + 30:.2f} {y + 30:.2f}",
                      f"{frame + 6} touch-move {to_x:.2f} {to_y:.2f}", f"{frame + 9} touch-up"]
            frame += 12
        return "\n".join(lines) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.stdout.write(win_script(sys.argv[1], sys.argv[2]))
