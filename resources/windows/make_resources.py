#!/usr/bin/env python3
"""Builds the pictures of the Windows programs from the XPM files the Qt
build uses, so that both show the same pixels:

  make_resources.py ICON.ico STRIP.bmp MAINICON-32.xpm MAINICON-16.xpm GLYPH.xpm...

ICON.ico: the icon group MAINICON, 32x32 and 16x16 in 16 colours (4 bits per
pixel) with an AND mask for the transparent pixels.
STRIP.bmp: the glyphs side by side, 16 pixels each, in 16 colours, for a
toolbar image list; transparent pixels have the mask colour magenta, which
no glyph may use.
"""

import struct
import sys

# The 16 colours of Windows' standard palette, in its order.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]
MASK_COLOUR = 0xFF00FF
TRANSPARENT = None


def read_xpm(path):
    """Rows of colours (0xRRGGBB, or TRANSPARENT) of an XPM file."""
    with open(path) as f:
        strings = [line.split('"')[1] for line in f if line.count('"') >= 2]
    width, height, count, chars = (int(v) for v in strings[0].split()[:4])
    if chars != 1:
        sys.exit('%s: one character per pixel expected' % path)
    colours = {}
    for line in strings[1:1 + count]:
        key, kind, value = line[0], line[2:].split()[0], line[2:].split()[1]
        if kind != 'c':
            sys.exit('%s: colour line %r not understood' % (path, line))
        colours[key] = TRANSPARENT if value == 'None' else int(value.lstrip('#'), 16)
    rows = [[colours[ch] for ch in row] for row in strings[1 + count:1 + count + height]]
    if len(rows) != height or any(len(r) != width for r in rows):
        sys.exit('%s: not %dx%d' % (path, width, height))
    return rows


def index_of(colour, path):
    if colour not in PALETTE:
        sys.exit('%s: colour #%06X is not one of the 16 colours' % (path, colour))
    return PALETTE.index(colour)


def palette_bytes():
    return b''.join(struct.pack('<BBBB', c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)


def padded(row):
    return row + b'\0' * (-len(row) % 4)


def nibbles(indices):
    if len(indices) % 2:
        indices = indices + [0]
    return bytes(indices[i] << 4 | indices[i + 1] for i in range(0, len(indices), 2))


def icon_image(rows, path):
    """The DIB of one icon image: header, palette, colour rows, mask rows."""
    size = len(rows)
    colour = b''
    mask = b''
    for row in reversed(rows):  # bottom-up
        colour += padded(nibbles([0 if c is TRANSPARENT else index_of(c, path) for c in row]))
        bits = 0
        for c in row:
            bits = bits << 1 | (c is TRANSPARENT)
        mask += padded(bits.to_bytes(size // 8, 'big'))
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
    return header + palette_bytes() + colour + mask


def write_icon(path, pictures):
    images = [icon_image(rows, source) for source, rows in pictures]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (source, rows), image in zip(pictures, images):
        size = len(rows)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


def write_strip(path, glyphs):
    height = len(glyphs[0][1])
    rows = []
    for y in range(height):
        row = []
        for source, glyph in glyphs:
            if len(glyph) != height:
                sys.exit('%s: not %d rows high' % (source, height))
            for c in glyph[y]:
                if c == MASK_COLOUR:
                    sys.exit('%s: uses the mask colour #%06X' % (source, MASK_COLOUR))
                row.append(index_of(MASK_COLOUR if c is TRANSPARENT else c, source))
        rows.append(row)
    width = len(rows[0])
    pixels = b''.join(padded(nibbles(row)) for row in reversed(rows))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(info) + 64
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(header + info + palette_bytes() + pixels)


def main(args):
    if len(args) < 5:
        sys.exit(__doc__)
    icon_path, strip_path, icon32, icon16 = args[:4]
    write_icon(icon_path, [(icon32, read_xpm(icon32)), (icon16, read_xpm(icon16))])
    write_strip(strip_path, [(g, read_xpm(g)) for g in args[4:]])


if __name__ == '__main__':
    main(sys.argv[1:])
