#!/usr/bin/env python3
"""Draws the seven 16x16 toolbar glyphs and the application icon (32x32 and
16x16, 16 colours) as XPM files, and saves the icon as PNG files too.

Run from anywhere: python3 resources/draw_pictures.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16 colours of the classic VGA palette; ' ' is transparent.
PALETTE = {
    '.': '#000000', 'm': '#800000', 'G': '#008000', 'o': '#808000',
    'b': '#000080', 'p': '#800080', 't': '#008080', 'g': '#808080',
    's': '#C0C0C0', 'r': '#FF0000', 'l': '#00FF00', 'y': '#FFFF00',
    'B': '#0000FF', 'f': '#FF00FF', 'c': '#00FFFF', 'w': '#FFFFFF',
}


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[' '] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, edge if (edge and border) else fill)

    def polygon(self, points, fill, edge=None):
        def inside(px, py):
            hit = False
            n = len(points)
            for i in range(n):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                if (y0 > py) != (y1 > py):
                    if px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                        hit = not hit
            return hit
        for y in range(self.size):
            for x in range(self.size):
                if inside(x + 0.5, y + 0.5):
                    self.set(x, y, fill)
        if edge:
            for y in range(self.size):
                for x in range(self.size):
                    if self.px[y][x] == fill and inside(x + 0.5, y + 0.5) and any(
                            not (0 <= x + dx < self.size and 0 <= y + dy < self.size)
                            or not inside(x + dx + 0.5, y + dy + 0.5)
                            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                        self.px[y][x] = edge

    def rows(self):
        return [''.join(r) for r in self.px]


def triangle(c, tip_x, base_x, cy, half, colour):
    c.polygon([(tip_x, cy), (base_x, cy - half), (base_x, cy + half)], colour, '.')


def glyph_open():
    c = Canvas(16)
    c.rect(0, 3, 5, 4, 'o', '.')             # tab of the folder
    c.rect(0, 4, 12, 13, 'o', '.')           # back of the folder
    c.polygon([(1, 7.5), (15.5, 7.5), (12.5, 14), (0, 14)], 'y', '.')  # open front
    return c


def glyph_save():
    c = Canvas(16)
    c.rect(0, 4, 11, 15, 'b', '.')           # the disk
    c.rect(2, 5, 9, 9, 'w')                  # label
    c.rect(3, 11, 8, 15, 's', '.')           # shutter
    c.rect(6, 12, 7, 14, 'b')
    c.rect(12, 0, 14, 4, 'r', '.')           # arrow down into the disk
    c.polygon([(10.5, 4), (16, 4), (13.25, 8)], 'r', '.')
    return c


def glyph_back5():
    c = Canvas(16)
    triangle(c, 0.5, 8, 8, 6, 'G')
    triangle(c, 7.5, 15, 8, 6, 'G')
    return c


def glyph_prev():
    c = Canvas(16)
    triangle(c, 3.5, 12.5, 8, 6.5, 'G')
    return c


def glyph_next():
    c = Canvas(16)
    triangle(c, 12.5, 3.5, 8, 6.5, 'G')
    return c


def glyph_forward5():
    c = Canvas(16)
    triangle(c, 8, 0.5, 8, 6, 'G')
    triangle(c, 15.5, 8, 8, 6, 'G')
    return c


def glyph_notice():
    c = Canvas(16)
    c.polygon([(7.5, 0.5), (13, 0.5), (8.5, 11), (5.5, 11)], 'r', '.')  # slanted bar
    c.polygon([(4.5, 12), (8, 12), (7, 15.5), (3.5, 15.5)], 'r', '.')   # slanted dot
    return c


def icon(size):
    """A framed picture: sky, sun and hills, the viewer's subject."""
    c = Canvas(size)
    k = size / 32
    s = lambda v: int(round(v * k))
    c.rect(0, s(2), size - 1, size - s(3), 's', '.')                 # frame
    c.rect(s(3), s(5), size - 1 - s(3), size - s(6), 'c', 'g')       # sky
    c.polygon([(s(3), size - s(7)), (s(13), s(14)), (s(22), size - s(7))], 'G')
    c.polygon([(s(12), size - s(7)), (s(22), s(17)), (size - s(3), size - s(7))], 'l')
    r = max(1, s(3))
    cx, cy = size - s(9), s(10)
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                c.set(x, y, 'r')
    c.rect(s(3), size - s(6), size - 1 - s(3), size - s(6), 'g')
    return c


def write_xpm(path, name, canvas):
    rows = canvas.rows()
    used = sorted({ch for row in rows for ch in row})
    lines = ['/* XPM */', 'static const char* %s[] = {' % name,
             '"%d %d %d 1",' % (canvas.size, canvas.size, len(used))]
    for ch in used:
        lines.append('"%s c %s",' % (ch, 'None' if ch == ' ' else PALETTE[ch]))
    lines += ['"%s",' % row for row in rows]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_png(path, canvas):
    raw = b''
    for row in canvas.rows():
        raw += b'\0'
        for ch in row:
            if ch == ' ':
                raw += b'\0\0\0\0'
            else:
                raw += bytes.fromhex(PALETTE[ch][1:]) + b'\xff'

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    header = struct.pack('>IIBBBBB', canvas.size, canvas.size, 8, 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


GLYPHS = [('open', glyph_open), ('save', glyph_save), ('back5', glyph_back5), ('prev', glyph_prev),
          ('next', glyph_next), ('forward5', glyph_forward5), ('notice', glyph_notice)]

if __name__ == '__main__':
    for name, draw in GLYPHS:
        write_xpm(os.path.join(HERE, 'glyphs', name + '.xpm'), name + '_xpm', draw())
    for size in (32, 16):
        picture = icon(size)
        write_xpm(os.path.join(HERE, 'icons', 'mainicon-%d.xpm' % size), 'mainicon_%d_xpm' % size, picture)
        write_png(os.path.join(HERE, 'icons', 'kuvro-%d.png' % size), picture)
