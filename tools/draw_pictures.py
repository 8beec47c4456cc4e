#!/usr/bin/env python3
"""Draws the bundles' toolbar, tree and program pictures as PNG files.

Run it when a picture changes; the PNG files are kept in orca/res/,
lynx/res/ (the Lynx bundle takes the ladder pictures from orca/res/) and
kiv/res/, the launcher's start picture in kiv/data/.
Only the standard library is used (zlib for the PNG data).
"""
import os
import struct
import zlib

FONT = {  # 5 x 7 glyphs, one string per row
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'Q': ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    '?': ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'a': ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    'b': ["10000", "10000", "10110", "11001", "10001", "10001", "11110"],
    'e': ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    'i': ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    'l': ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    'n': ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    'p': ["00000", "00000", "11110", "10001", "11110", "10000", "10000"],
    'r': ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    's': ["00000", "00000", "01110", "10000", "01110", "00001", "11110"],
    't': ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    'u': ["00000", "00000", "10001", "10001", "10001", "10011", "01101"],
    'v': ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '3': ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    '5': ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    '6': ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    '7': ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    '8': ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    '9': ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    '+': ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    '=': ["00000", "00000", "11111", "00000", "11111", "00000", "00000"],
    ' ': ["00000"] * 7,
    'c': ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    'd': ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    'f': ["00110", "01001", "01000", "11100", "01000", "01000", "01000"],
    'h': ["10000", "10000", "10110", "11001", "10001", "10001", "10001"],
    'j': ["00010", "00000", "00110", "00010", "00010", "10010", "01100"],
    'k': ["10000", "10000", "10010", "10100", "11000", "10100", "10010"],
    'm': ["00000", "00000", "11010", "10101", "10101", "10001", "10001"],
    'o': ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    'w': ["00000", "00000", "10001", "10001", "10101", "10101", "01010"],
    'x': ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    'y': ["00000", "00000", "10001", "10001", "01111", "00001", "01110"],
    '.': ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    ':': ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    '-': ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
}

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
BLUE = (0, 64, 192, 255)
GREEN = (0, 140, 0, 255)
RED = (200, 0, 0, 255)
YELLOW = (240, 200, 60, 255)
ORANGE = (230, 120, 0, 255)
NAVY = (0, 0, 128, 255)
CLEAR = (0, 0, 0, 0)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def rect(self, x, y, w, h, outline, fill=None):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                edge = xx in (x, x + w - 1) or yy in (y, y + h - 1)
                if edge:
                    self.put(xx, yy, outline)
                elif fill:
                    self.put(xx, yy, fill)

    def text(self, x, y, letters, colour, scale=1):
        for ch in letters:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        for dy in range(scale):
                            for dx in range(scale):
                                self.put(x + col * scale + dx, y + row * scale + dy, colour)
            x += 6 * scale

    def centred_text(self, y, letters, colour, scale=1, x0=0, width=None):
        width = self.width if width is None else width
        self.text(x0 + (width - (6 * len(letters) - 1) * scale) // 2, y, letters, colour, scale)

    def paste(self, other, x0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y, other.pixels[y][x])

    def save(self, path):
        raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
                    + chunk(b'IEND', b''))


    def save_bmp(self, path, background=WHITE):
        """An uncompressed 24-bit BMP, rows bottom up, each padded to 4 bytes."""
        pad = (4 - self.width * 3 % 4) % 4
        rows = []
        for row in reversed(self.pixels):
            line = b''.join(bytes((p if p[3] else background)[2::-1]) for p in row)
            rows.append(line + b'\x00' * pad)
        data = b''.join(rows)
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + data)


def strip(pictures, width, height):
    canvas = Canvas(width * len(pictures), height)
    for i, draw in enumerate(pictures):
        one = Canvas(width, height)
        draw(one)
        canvas.paste(one, i * width)
    return canvas


# Main toolbar, 16 x 15 per button.
def new(c):
    c.rect(3, 1, 10, 13, BLACK, WHITE)
    c.line(9, 1, 12, 4, BLACK)


def open_(c):
    c.rect(1, 4, 13, 9, BLACK, YELLOW)
    c.rect(1, 2, 6, 3, BLACK, YELLOW)


def save(c):
    c.rect(1, 1, 14, 13, BLACK, BLUE)
    c.rect(4, 1, 8, 5, BLACK, WHITE)
    c.rect(4, 9, 8, 5, BLACK, LIGHT)


def connect(c):
    c.rect(1, 5, 5, 5, BLACK, GREY)
    c.rect(10, 5, 5, 5, BLACK, GREY)
    c.line(6, 7, 9, 7, BLACK)


def arrow(colour, down):
    def draw(c):
        c.rect(2, 11, 12, 3, BLACK, LIGHT)
        top, tip = (1, 9) if down else (9, 1)
        c.line(8, top, 8, tip, colour)
        c.line(7, top, 7, tip, colour)
        step = 1 if down else -1
        for i in range(4):
            c.line(7 - i, tip - step * i, 8 + i, tip - step * i, colour)
    return draw


def compare(c):
    c.rect(1, 2, 6, 10, BLACK, WHITE)
    c.rect(9, 2, 6, 10, BLACK, WHITE)
    c.line(3, 5, 4, 5, BLACK)
    c.line(11, 5, 12, 5, BLACK)
    c.line(3, 8, 4, 8, BLACK)
    c.line(11, 8, 12, 8, RED)


def letter_box(letter, colour):
    def draw(c):
        c.rect(1, 1, 14, 13, BLACK, colour)
        c.text(5, 4, letter, WHITE)
    return draw


def keypad(c):
    c.rect(2, 1, 12, 13, BLACK, LIGHT)
    for y in (4, 7, 10):
        for x in (4, 7, 10):
            c.rect(x, y, 2, 2, BLACK)


def graph(c):
    c.line(1, 1, 1, 13, BLACK)
    c.line(1, 13, 14, 13, BLACK)
    c.line(2, 10, 5, 6, RED)
    c.line(5, 6, 8, 9, RED)
    c.line(8, 9, 13, 2, RED)


def ladder(c):
    c.line(2, 1, 2, 13, NAVY)
    c.line(13, 1, 13, 13, NAVY)
    for y in (4, 7, 10):
        c.line(2, y, 13, y, NAVY)


def parameters(c):
    c.rect(2, 1, 12, 13, BLACK, WHITE)
    for y in (4, 7, 10):
        c.line(4, y, 11, y, BLUE)


def print_(c):
    c.rect(4, 1, 8, 5, BLACK, WHITE)
    c.rect(1, 6, 14, 6, BLACK, GREY)
    c.rect(4, 10, 8, 5, BLACK, WHITE)


def preview(c):
    c.rect(2, 1, 9, 13, BLACK, WHITE)
    c.rect(7, 6, 6, 6, NAVY)
    c.line(12, 11, 15, 14, NAVY)


def turn(back):
    def draw(c):
        tip = 3 if back else 12
        c.line(3, 9, 12, 9, NAVY)
        c.line(3 if back else 12, 9, 3 if back else 12, 4, NAVY)
        for i in range(3):
            c.line(tip - i, 4 + i, tip + i, 4 + i, NAVY)
    return draw


def help_(c):
    c.rect(1, 1, 14, 13, NAVY, YELLOW)
    c.text(5, 4, '?', NAVY)


# The Lynx ladder commands: symbols, monitor, simulator, run, stop, quit.
def symbol(c):
    c.rect(1, 3, 14, 9, BLACK, YELLOW)
    c.line(3, 6, 12, 6, BLACK)
    c.line(3, 9, 9, 9, BLACK)


def screen(content):
    def draw(c):
        c.rect(1, 1, 14, 10, BLACK, WHITE)
        content(c)
        c.line(7, 11, 7, 13, BLACK)
        c.line(4, 14, 11, 14, BLACK)
    return draw


def monitor_wave(c):
    c.line(2, 7, 5, 4, GREEN)
    c.line(5, 4, 8, 8, GREEN)
    c.line(8, 8, 13, 3, GREEN)


def rails(c):
    c.line(3, 3, 3, 8, NAVY)
    c.line(12, 3, 12, 8, NAVY)
    c.line(3, 5, 12, 5, NAVY)


def run(c):
    for i in range(6):
        c.line(4 + i, 2 + i, 4 + i, 12 - i, GREEN)


def stop(c):
    c.rect(3, 3, 9, 9, BLACK, RED)


def quit_(c):
    c.rect(2, 1, 7, 13, BLACK, LIGHT)
    c.line(8, 7, 14, 7, RED)
    c.line(12, 5, 14, 7, RED)
    c.line(12, 9, 14, 7, RED)


# Ladder toolbars: a contact "-| |-" and a coil "-( )-" with their letters.
def contact(c, x0, letters, width=20):
    c.text(x0 + (width - 6 * len(letters) + 1) // 2, 1, letters, NAVY)
    c.line(x0 + 1, 13, x0 + 7, 13, BLACK)
    c.line(x0 + 7, 10, x0 + 7, 16, BLACK)
    c.line(x0 + 12, 10, x0 + 12, 16, BLACK)
    c.line(x0 + 12, 13, x0 + 18, 13, BLACK)


def coil(c, x0, letters, width=20):
    c.text(x0 + (width - 6 * len(letters) + 1) // 2, 1, letters, NAVY)
    c.line(x0 + 1, 13, x0 + 6, 13, BLACK)
    c.line(x0 + 7, 11, x0 + 7, 15, BLACK)
    c.line(x0 + 8, 10, x0 + 8, 10, BLACK)
    c.line(x0 + 8, 16, x0 + 8, 16, BLACK)
    c.line(x0 + 12, 11, x0 + 12, 15, BLACK)
    c.line(x0 + 11, 10, x0 + 11, 10, BLACK)
    c.line(x0 + 11, 16, x0 + 11, 16, BLACK)
    c.line(x0 + 13, 13, x0 + 18, 13, BLACK)


def contact_and_coil(letter):
    def draw(c):
        contact(c, 0, letter)
        coil(c, 20, letter)
    return draw


def horizontal(c):
    c.text(7, 1, 'A', NAVY)
    c.line(1, 13, 18, 13, BLACK)


def vertical(c):
    c.text(7, 1, 'L', NAVY)
    c.line(10, 9, 10, 19, BLACK)


def delete(c):
    c.line(4, 5, 15, 16, RED)
    c.line(5, 5, 16, 16, RED)
    c.line(15, 5, 4, 16, RED)
    c.line(16, 5, 5, 16, RED)


def insert(c):
    c.line(3, 10, 15, 10, GREEN)
    c.line(3, 11, 15, 11, GREEN)
    for i in range(5):
        c.line(15 - i, 6 + i, 15 - i, 15 - i, GREEN)


def comment(c):
    c.text(7, 1, 'W', NAVY)
    for y in (11, 14, 17):
        c.line(3, y, 16, y, GREY)


# Workspace tree: project, ladder, parameters, group.
def folder(c):
    c.rect(1, 4, 14, 10, BLACK, YELLOW)
    c.rect(1, 2, 6, 3, BLACK, YELLOW)


def group(c):
    c.rect(3, 3, 10, 10, BLACK, LIGHT)
    c.line(5, 6, 10, 6, BLUE)
    c.line(5, 9, 10, 9, BLUE)


def program_icon(letter):
    def draw(c):
        c.rect(1, 1, 30, 30, NAVY, (230, 238, 255, 255))
        c.line(6, 5, 6, 26, NAVY)
        c.line(25, 5, 25, 26, NAVY)
        for y in (10, 16, 22):
            c.line(6, y, 25, y, NAVY)
        c.text(14, 3, letter, RED)
    return draw


# Parameter page write buttons, 20 x 16: a value going down into the drive,
# and the greyed picture of a row the drive does not offer.
def write_button(c):
    c.rect(3, 10, 14, 5, BLACK, LIGHT)
    c.rect(5, 12, 2, 1, GREEN)
    for x in (9, 10):
        c.line(x, 1, x, 8, BLUE)
    for i in range(4):
        c.line(9 - i, 8 - i, 10 + i, 8 - i, BLUE)


def unavailable_button(c):
    c.rect(3, 10, 14, 5, GREY, LIGHT)
    for d in (0, 1):
        c.line(5 + d, 1, 14 + d, 9, GREY)
        c.line(14 + d, 1, 5 + d, 9, GREY)


# Element page pictures: the open and the closed contact of the Edit Contact
# dialog, and the function pictures of the timer, counter and comparator
# pages, timing diagrams on a dotted grid (302 x 115).
def contact_symbol(closed):
    def draw(c):
        c.rect(0, 0, 40, 20, WHITE, WHITE)
        c.line(0, 10, 14, 10, BLACK)
        c.line(25, 10, 39, 10, BLACK)
        for x in (14, 15, 24, 25):
            c.line(x, 3, x, 17, BLACK)
        if closed:
            c.line(27, 2, 12, 18, BLACK)
    return draw


DIAGRAM_W, DIAGRAM_H = 302, 115
SIGNAL_X = 52  # signals start right of their labels


def dotted_grid(c):
    c.rect(0, 0, DIAGRAM_W, DIAGRAM_H, WHITE, WHITE)
    for x in range(SIGNAL_X, DIAGRAM_W, 20):
        for y in range(2, DIAGRAM_H - 2, 3):
            c.put(x, y, LIGHT)
    for y in range(5, DIAGRAM_H, 20):
        for x in range(SIGNAL_X, DIAGRAM_W - 2, 3):
            c.put(x, y, LIGHT)


def wave(c, top, label, edges, height=12):
    """A signal low at top + height, toggling at each x of edges."""
    c.text(2, top + (height - 7) // 2 + 1, label, BLACK)
    level, x = False, SIGNAL_X
    for edge in list(edges) + [DIAGRAM_W - 4]:
        y = top if level else top + height
        c.line(x, y, edge, y, BLACK)
        if edge != DIAGRAM_W - 4:
            c.line(edge, top, edge, top + height, BLACK)
            level = not level
        x = edge


def time_mark(c, x0, x1, y, text):
    """A red span from x0 to x1 at y with its name above."""
    c.line(x0, y, x1, y, RED)
    c.line(x0, y - 2, x0, y + 2, RED)
    c.line(x1, y - 2, x1, y + 2, RED)
    c.text((x0 + x1 - 6 * len(text) + 1) // 2, y - 9, text, RED)


def timer_picture(mode):
    def draw(c):
        dotted_grid(c)
        with_reset = mode in (2, 3, 4, 6)
        rows = [12, 50, 88] if with_reset else [25, 80]
        enable_y, output_y = rows[0], rows[-1]
        reset_y = rows[1] if with_reset else None
        if mode == 1:
            wave(c, enable_y, 'Enable', [80, 230])
            wave(c, output_y, 'Output', [150, 230])
            time_mark(c, 80, 150, output_y - 5, 't')
        elif mode == 2:
            wave(c, enable_y, 'Enable', [70, 120, 160, 250])
            wave(c, reset_y, 'Reset', [265, 280])
            wave(c, output_y, 'Output', [220, 265])
            time_mark(c, 70, 120, enable_y - 3, 't1')
            time_mark(c, 160, 220, enable_y - 3, 't2')
            c.text(178, output_y - 10, 't1+t2=t', RED)
        elif mode in (3, 4):
            wave(c, enable_y, 'Enable', [80, 160])
            wave(c, reset_y, 'Reset', [])
            wave(c, output_y, 'Output', [80, 230])
            time_mark(c, 160, 230, output_y - 5, 't')
        elif mode == 5:
            wave(c, enable_y, 'Enable', [70, 270])
            wave(c, output_y, 'Output', [70, 110, 150, 190, 230, 270])
            time_mark(c, 70, 110, output_y - 5, 't')
            time_mark(c, 110, 150, output_y - 5, 't')
        elif mode == 6:
            wave(c, enable_y, 'Enable', [70, 84])
            wave(c, reset_y, 'Reset', [250, 264])
            wave(c, output_y, 'Output', [70, 110, 150, 190, 230, 250])
            time_mark(c, 70, 110, output_y - 5, 't')
            time_mark(c, 110, 150, output_y - 5, 't')
        else:
            wave(c, enable_y, 'Enable', [70, 280])
            wave(c, output_y, 'Output', [70, 130, 160, 220, 250])
            time_mark(c, 70, 130, output_y - 5, 't1')
            time_mark(c, 130, 160, output_y - 5, 't2')
    return draw


def counter_picture(locked):
    def draw(c):
        dotted_grid(c)
        c.text(2, 2, 'Pre val=20', BLACK)
        pulses = [80, 120, 160, 200, 240]
        values = ['17', '18', '19', '20'] + (['20', '20'] if locked else ['21', '22'])
        c.text(2, 16, 'Cur val', BLACK)
        bounds = [SIGNAL_X] + pulses + [266]
        for value, x0, x1 in zip(values, bounds, bounds[1:]):
            c.text((x0 + x1 - 11) // 2, 16, value, BLUE)
            c.line(x1, 14, x1, 24, GREY)
        c.text(272, 16, '0', BLUE)
        cnt = []
        for x in pulses:
            cnt += [x, x + 8]
        wave(c, 30, 'Cnt', cnt, height=8)
        wave(c, 50, 'Dir', [], height=8)
        wave(c, 70, 'Reset', [266, 276], height=8)
        wave(c, 92, 'Output', [160, 266], height=10)
    return draw


# The launcher: its toolbar (open, the three tools, link, identify, about)
# and the start picture that fills its window below the toolbar.
def link_settings(c):
    connect(c)
    for x in (2, 5, 8, 11):
        c.put(x, 13, BLACK)


def start_picture(c):
    for y in range(c.height):
        shade = (0, 40 + 60 * y // c.height, 110 + 80 * y // c.height, 255)
        c.line(0, y, c.width - 1, y, shade)
    c.centred_text(14, 'Kiv', WHITE, 7)
    c.centred_text(72, 'Paramate launcher', YELLOW, 2)
    cards = [('Orca', '.ocp'), ('Lynx', '.lxp'), ('Wren', '.wnp')]
    width, gap = 115, 15
    x = (c.width - 3 * width - 2 * gap) // 2
    for name, extension in cards:
        c.rect(x, 105, width, 92, NAVY, (230, 238, 255, 255))
        c.centred_text(121, name, NAVY, 4, x, width)
        c.centred_text(168, extension, RED, 2, x, width)
        x += width + gap
    c.centred_text(222, 'Link: the drive', WHITE, 2)
    c.centred_text(242, 'starts its tool', WHITE, 2)
    c.centred_text(268, 'Open: a project in its tool', LIGHT, 2)


# The Input Status tool's button faces, 12 x 12: a lamp that is lit or dark.
def lamp(on):
    def draw(c):
        for y in range(12):
            for x in range(12):
                d = (x - 5.5) ** 2 + (y - 5.5) ** 2
                if d <= 30:
                    c.put(x, y, BLACK)
                if d <= 20:
                    c.put(x, y, RED if on else LIGHT)
        c.put(4, 3, WHITE)
        c.put(3, 4, WHITE)
    return draw


def main():
    res = os.path.join(os.path.dirname(__file__), '..', 'orca', 'res')
    strip([new, open_, save, connect, arrow(GREEN, True), arrow(RED, False), compare,
           letter_box('S', BLUE), letter_box('C', ORANGE), keypad, graph, ladder, parameters, help_],
          16, 15).save(os.path.join(res, 'toolbar128.png'))
    strip([lambda c: contact(c, 0, 'I')], 20, 20).save(os.path.join(res, 'toolbar130.png'))
    strip([contact_and_coil(l) for l in 'QMTCGF'], 40, 20).save(os.path.join(res, 'toolbar154.png'))
    strip([lambda c: contact(c, 0, 'D'), lambda c: coil(c, 0, 'AS'), lambda c: coil(c, 0, 'MD'),
           horizontal, vertical, delete, insert, comment], 20, 20).save(os.path.join(res, 'toolbar156.png'))
    strip([folder, ladder, parameters, group], 16, 16).save(os.path.join(res, 'tree.png'))
    strip([program_icon('I')], 32, 32).save(os.path.join(res, 'icon128.png'))
    strip([write_button], 20, 16).save(os.path.join(res, 'bitmap131.png'))
    strip([unavailable_button], 20, 16).save(os.path.join(res, 'bitmap193.png'))
    strip([contact_symbol(False)], 40, 20).save(os.path.join(res, 'bitmap161.png'))
    strip([contact_symbol(True)], 40, 20).save(os.path.join(res, 'bitmap162.png'))
    for mode in range(1, 8):
        strip([timer_picture(mode)], DIAGRAM_W, DIAGRAM_H).save(os.path.join(res, 'bitmap%d.png' % (946 + mode)))
    for mode in range(1, 5):
        strip([counter_picture(mode in (1, 3))], DIAGRAM_W, DIAGRAM_H).save(
            os.path.join(res, 'bitmap%d.png' % (953 + mode)))
    strip([dotted_grid], DIAGRAM_W, DIAGRAM_H).save(os.path.join(res, 'bitmap967.png'))
    strip([lamp(True)], 12, 12).save(os.path.join(res, 'bitmap938.png'))
    strip([lamp(False)], 12, 12).save(os.path.join(res, 'bitmap939.png'))

    res = os.path.join(os.path.dirname(__file__), '..', 'lynx', 'res')
    strip([new, open_, save, print_, preview, turn(True), turn(False), ladder, parameters, symbol,
           screen(monitor_wave), screen(rails), run, stop, quit_, arrow(GREEN, True), arrow(RED, False), help_],
          16, 15).save(os.path.join(res, 'toolbar128.png'))
    strip([graph, keypad, letter_box('C', ORANGE), letter_box('S', BLUE)], 16, 15).save(
        os.path.join(res, 'toolbar289.png'))
    strip([program_icon('L')], 32, 32).save(os.path.join(res, 'icon128.png'))

    res = os.path.join(os.path.dirname(__file__), '..', 'kiv', 'res')
    strip([open_, letter_box('O', BLUE), letter_box('L', GREEN), letter_box('W', ORANGE), link_settings, connect,
           help_], 16, 15).save(os.path.join(res, 'toolbar128.png'))
    strip([program_icon('K')], 32, 32).save(os.path.join(res, 'icon128.png'))
    strip([start_picture], 405, 295).save_bmp(
        os.path.join(os.path.dirname(__file__), '..', 'kiv', 'data', 'Start.bmp'))


if __name__ == '__main__':
    main()
