#!/usr/bin/env python3
"""Draws the program's icon, toolbar images and cursor as XPM files (run from this folder).

The pictures are ours: a lifetime spectrum on the icon, a run arrow, a new page and a page
with margins on the toolbar, a four-way arrow for dragging the graph.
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
    for i in range(4):
        c[1 + i][12 - i] = '.' if i < 3 else 'k'
    for i in range(4):
        c[0][12 - i] = '.'
        c[3][9 + i] = 'k'
    c[0][9] = 'k'
    for y in range(0, 4):
        c[y][9] = 'k'
    for x in range(9, 13):
        c[3][x] = 'k'
    for y in range(1, 3):
        for x in range(10, 10 + y):
            c[y][x] = '.'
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
                       ('page_setup.xpm', page_setup), ('drag.xpm', drag_cursor)):
        write_xpm(name, *make())
