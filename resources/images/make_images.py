#!/usr/bin/env python3
"""Draws the program's icon, toolbar images and cursor as XPM files (run from this folder).

The pictures are ours: a lifetime spectrum on the icon; on the toolbar a new page, two pages
(add a dataset), a red cross (remove it), a folder, a diskette, a run arrow, a page with margins
and a printer; a four-way arrow for dragging the graph.
"""
import math


def write_xpm(name, pixels, palette):
    h = len(pixels)
    w = len(pixels[0])
    lines = [f'"{w} {h} {len(palette)} 1",']
    lines += [f'"{ch} c {colour}",' for ch, colour in palette.items()]
    lines += [f'"{row}",' for row in pixels]
    lines[-1] = lines[-1].rstrip(',')
    with open(name, 'w') as f:
        f.write('/* XPM */\nstatic const char* const image[] = {\n' + '\n'.join(lines) + '\n};\n')


def canvas(w, h, ch='.'):
    return [[ch] * w for _ in range(h)]


def rows(c):
    return [''.join(r) for r in c]


def icon():
    n = 32
    c = canvas(n, n, ' ')
    for y in range(n):
        for x in range(n):
            # A rounded square.
            dx = max(0, max(3 - x, x - (n - 4)))
            dy = max(0, max(3 - y, y - (n - 4)))
            if dx * dx + dy * dy <= 9:
                c[y][x] = 'b'
    for y in range(5, 27):
        c[y][5] = 'w'
    for x in range(5, 28):
        c[26][x] = 'w'
    # A spectrum on a logarithmic axis: a sharp rise, a straight decay, a flat background.
    prev = None
    for x in range(7, 27):
        t = x - 9
        if t < 0:
            y = 24 - (x - 7) * 9
        else:
            y = 7 + t * 0.9
        y = int(round(min(24, max(6, y))))
        if prev is not None:
            for yy in range(min(prev, y), max(prev, y) + 1):
                c[yy][x] = 'r'
        c[y][x] = 'r'
        prev = y
    return rows(c), {' ': 'None', 'b': '#1f3f7f', 'w': '#ffffff', 'r': '#ff5040'}


def simulate():
    c = canvas(16, 15)
    for y in range(2, 13):
        half = 5 - abs(y - 7)
        for x in range(4, 5 + 2 * half):
            c[y][x] = 'g'
        c[y][4] = 'd'
    return rows(c), {'.': 'None', 'g': '#20a020', 'd': '#106010'}


def page(c):
    for y in range(1, 14):
        for x in range(3, 12):
            c[y][x] = 'w'
    for y in range(1, 14):
        c[y][2] = 'k'
        c[y][12] = 'k'
    for x in range(2, 13):
        c[0][x] = 'k'
        c[14][x] = 'k'


def new_page():
    c = canvas(16, 15)
    page(c)
    # The top right corner folded down.
    for y in range(0, 4):
        for x in range(9 + y, 13):
            c[y][x] = '.'
        c[y][9 + y] = 'k'
        c[y][9] = 'k'
    for x in range(9, 13):
        c[3][x] = 'k'
    # A small star: something new.
    for d in range(-2, 3):
        c[9][7 + d] = 'y'
        c[9 + d][7] = 'y'
    return rows(c), {'.': 'None', 'w': '#ffffff', 'k': '#404040', 'y': '#e0a000'}


def page_setup():
    c = canvas(16, 15)
    page(c)
    # Margins and three lines of text.
    for y in range(3, 12, 3):
        for x in range(5, 10):
            c[y][x] = 'b'
    for y in range(2, 13):
        c[y][4] = 'm'
        c[y][10] = 'm'
    return rows(c), {'.': 'None', 'w': '#ffffff', 'k': '#404040', 'b': '#2050c0', 'm': '#c0c0c0'}


def copy_pages():
    """Two pages, one behind the other: a copy of the dataset shown is added."""
    c = canvas(16, 15)

    def sheet(left, top, right, bottom):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                edge = y in (top, bottom) or x in (left, right)
                c[y][x] = 'k' if edge else 'w'
        for y in range(top + 2, bottom - 1, 2):
            for x in range(left + 2, right - 1):
                c[y][x] = 'b'

    sheet(1, 0, 9, 10)
    sheet(6, 4, 14, 14)
    return rows(c), {'.': 'None', 'w': '#ffffff', 'k': '#404040', 'b': '#6080c0'}


def delete_cross():
    """A red cross with a dark edge: the dataset shown is removed."""
    c = canvas(16, 15)
    for i in range(2, 13):
        for d in (-1, 0, 1):
            for x in (i + 1 + d, 14 - i + d):
                if 0 <= x < 16:
                    c[i][x] = 'r'
    edge = [row[:] for row in c]
    for y in range(15):
        for x in range(16):
            if c[y][x] == '.' and any(0 <= y + dy < 15 and 0 <= x + dx < 16 and c[y + dy][x + dx] == 'r'
                                      for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1))):
                edge[y][x] = 'd'
    return rows(edge), {'.': 'None', 'r': '#e02020', 'd': '#801010'}


def open_folder():
    """A yellow folder with its front flap open."""
    c = canvas(16, 15)
    # The back of the folder with its tab.
    for x in range(1, 6):
        c[2][x] = 'k'
    c[3][0] = c[3][6] = 'k'
    for x in range(6, 13):
        c[3][x] = 'k'
    for y in range(3, 13):
        c[y][0] = 'k'
    for y in range(4, 13):
        for x in range(1, 13):
            c[y][x] = 'y'
    for y in range(3, 7):
        c[y][13] = 'k'
    # The front flap, tilted open.
    for y in range(6, 13):
        shift = (12 - y) // 2
        for x in range(2 + shift, 15 - (6 - (12 - y)) // 3 + 0):
            c[y][x] = 'f'
    for x in range(5, 16):
        c[6][x] = 'k'
    for y in range(6, 13):
        c[y][15 - (y - 6) // 3] = 'k'
        c[y][4 - (y - 6) // 2] = 'k'
    for x in range(1, 14):
        c[13][x] = 'k'
    return rows(c), {'.': 'None', 'k': '#604000', 'y': '#e0b040', 'f': '#f8d870'}


def floppy():
    """A diskette: the shutter above, the label below."""
    c = canvas(16, 15)
    for y in range(0, 15):
        for x in range(1, 15):
            c[y][x] = 'b'
    for x in range(1, 15):
        c[0][x] = c[14][x] = 'k'
    for y in range(0, 15):
        c[y][1] = c[y][14] = 'k'
    c[0][14] = '.'
    c[1][14] = 'k'
    # The metal shutter with its window.
    for y in range(1, 6):
        for x in range(4, 12):
            c[y][x] = 's'
    for y in range(2, 5):
        c[y][9] = c[y][10] = 'b'
    # The label.
    for y in range(8, 14):
        for x in range(3, 13):
            c[y][x] = 'w'
    for y in (10, 12):
        for x in range(4, 12):
            c[y][x] = 'm'
    return rows(c), {'.': 'None', 'k': '#102040', 'b': '#3060b0', 's': '#c8c8d0', 'w': '#ffffff',
                     'm': '#a0a0a0'}


def printer():
    """A printer: the sheet going in at the back, the body, a printed sheet coming out."""
    c = canvas(16, 15)
    # The sheet behind.
    for y in range(0, 6):
        for x in range(4, 12):
            c[y][x] = 'w'
        c[y][3] = c[y][12] = 'k'
    for x in range(3, 13):
        c[0][x] = 'k'
    # The body.
    for y in range(5, 12):
        for x in range(0, 16):
            c[y][x] = 'g'
    for x in range(0, 16):
        c[5][x] = c[11][x] = 'k'
    for y in range(5, 12):
        c[y][0] = c[y][15] = 'k'
    c[7][12] = c[7][13] = 'l'   # the power light
    # The printed sheet in front, with lines of print.
    for y in range(9, 15):
        for x in range(3, 13):
            c[y][x] = 'w'
        c[y][2] = c[y][13] = 'k'
    for x in range(2, 14):
        c[14][x] = 'k'
    for x in range(4, 12):
        c[12][x] = 'p'
    for x in range(4, 9):
        c[10][x] = 'p'
    return rows(c), {'.': 'None', 'k': '#303030', 'w': '#ffffff', 'g': '#a8a8a8', 'l': '#20c020',
                     'p': '#2050c0'}


def drag_cursor():
    n = 32
    c = canvas(n, n, ' ')
    mid = 15
    for i in range(4, 27):
        c[mid][i] = 'k'
        c[i][mid] = 'k'
    for d in range(1, 4):
        for end, step in ((4, 1), (26, -1)):
            c[mid - d][end + d * step] = 'k'
            c[mid + d][end + d * step] = 'k'
            c[end + d * step][mid - d] = 'k'
            c[end + d * step][mid + d] = 'k'
    # A white edge so the cursor shows on dark ground.
    edge = [row[:] for row in c]
    for y in range(n):
        for x in range(n):
            if c[y][x] == ' ' and any(0 <= y + dy < n and 0 <= x + dx < n and c[y + dy][x + dx] == 'k'
                                      for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                edge[y][x] = 'w'
    return rows(edge), {' ': 'None', 'k': '#000000', 'w': '#ffffff'}


if __name__ == '__main__':
    for name, make in (('icon.xpm', icon), ('simulate.xpm', simulate), ('new.xpm', new_page),
                       ('page_setup.xpm', page_setup), ('drag.xpm', drag_cursor), ('copy.xpm', copy_pages),
                       ('delete.xpm', delete_cross), ('open.xpm', open_folder), ('save.xpm', floppy),
                       ('print.xpm', printer)):
        write_xpm(name, *make())
