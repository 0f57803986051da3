#!/usr/bin/env python3
"""Draws the editor's generated images into resources/ (or the folder given).

poti.png: the gain knob's film strip, 31 sub-images of 24 x 24 pixels stacked vertically
(24 x 744). Sub-image k shows a dark disc with a light rim and a pointer at
135 + 270 * k / 30 degrees (y down, clockwise): k 0 at the lower left, 15 at the top, 30 at
the lower right. Only the Python standard library is used; 4 x 4 supersampling smooths the
edges.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 24
FRAMES = 31
SUPER = 4


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def knob_sample(x, y, angle):
    """RGBA of one sample point of a knob whose centre is (12, 12)."""
    cx = cy = SIZE / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r > 11:
        return (0, 0, 0, 0)
    # The pointer: a band 1.2 pixels wide from radius 3 to 10 along the angle.
    ux, uy = math.cos(angle), math.sin(angle)
    along = dx * ux + dy * uy
    across = abs(-dx * uy + dy * ux)
    if 3 <= along <= 10 and across <= 1.2:
        return (240, 240, 240, 255)
    if r > 9.5:
        return (150, 150, 155, 255)
    shade = int(70 - 25 * (dy / 11))
    return (shade, shade, shade + 5, 255)


def knob_strip():
    rows = []
    for frame in range(FRAMES):
        angle = math.radians(135 + 270 * frame / (FRAMES - 1))
        for py in range(SIZE):
            row = []
            for px in range(SIZE):
                acc = [0, 0, 0, 0]
                for sy in range(SUPER):
                    for sx in range(SUPER):
                        c = knob_sample(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER, angle)
                        a = c[3]
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
                n = SUPER * SUPER
                alpha = acc[3] / n
                if alpha == 0:
                    row += [0, 0, 0, 0]
                else:
                    row += [round(acc[i] / acc[3]) for i in range(3)] + [round(alpha)]
            rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    write_png(os.path.join(out, "poti.png"), SIZE, SIZE * FRAMES, knob_strip())


if __name__ == "__main__":
    main()
