#!/usr/bin/env python3
"""Draws the pictures of the program's drawn controls into
pc_app/resources/images: simple flat shapes, one PNG per name.

    gen_images.py [--out DIR]      write every picture into DIR
    gen_images.py --check DIR      exit 1 when a picture in DIR is missing or
                                   its pixels differ from what is drawn here

A name's state suffix chooses the fill: "_t" normal, "_s" pressed or
selected, "_mo" hover, "_g" disabled. The four fills differ strongly, so a
test can tell from one pixel which state picture a control drew. Adding a
picture is one line in PICTURES.

Only the standard library is used (the PNG writer and reader are below).
"""

import argparse
import os
import struct
import sys
import zlib

# Fills by state suffix (opaque RGB).
STATE_FILL = {
    "_t": (28, 92, 64),     # normal: dark green
    "_s": (62, 36, 128),    # pressed or selected: violet
    "_mo": (150, 84, 18),   # hover: amber
    "_g": (178, 178, 178),  # disabled: light grey
}

# name, width, height, look, fill (None: by the name's state suffix)
PICTURES = [
    ("mesbottan_t", 148, 60, "measure", None),
    ("mesbottan_s", 148, 60, "measure", None),
    ("mesbottan_mo", 148, 60, "measure", None),
    ("mesbottan_g", 148, 60, "measure", None),
    ("mesbottan_bg", 8, 8, "tile", (44, 44, 44)),
    ("bottan_95x52_t", 95, 52, "button", None),
    ("bottan_95x52_s", 95, 52, "button", None),
    ("bottan_95x52_mo", 95, 52, "button", None),
    ("bottan_95x52_g", 95, 52, "button", None),
    ("button_130x54_t", 130, 54, "button", None),
    ("button_130x54_s", 130, 54, "button", None),
    ("button_130x54_mo", 130, 54, "button", None),
    ("button_130x54_g", 130, 54, "button", None),
    ("probebutton_148x56_t", 148, 56, "button", None),
    ("probebutton_148x56_s", 148, 56, "button", None),
    ("probebutton_148x56_mo", 148, 56, "button", None),
    ("icon_probe_20x20", 20, 20, "ring", (236, 196, 40)),
    ("icon_probe_20x20_s", 20, 20, "ring", (60, 220, 236)),
    ("icon_probe_20x20_g", 20, 20, "ring", (120, 120, 120)),
    ("bottan_100x44_t", 100, 44, "button", None),
    ("bottan_100x44_s", 100, 44, "button", None),
    ("bottan_100x44_mo", 100, 44, "button", None),
    ("bottan_100x44_g", 100, 44, "button", None),
    ("button_170x40_t", 170, 40, "button", None),
    ("button_170x40_s", 170, 40, "button", None),
    ("button_170x40_mo", 170, 40, "button", None),
    ("range_button_black", 60, 30, "button", (16, 16, 16)),
    ("range_button_grey", 60, 30, "button", (120, 120, 120)),
    ("range_button_blue", 60, 30, "button", (24, 84, 196)),
    ("bottan_112x42_t", 112, 42, "button", None),
    ("bottan_112x42_s", 112, 42, "button", None),
    ("bottan_112x42_mo", 112, 42, "button", None),
    ("bottan_112x42_g", 112, 42, "button", None),
    ("button_56x42_t", 56, 42, "button", None),
    ("button_56x42_s", 56, 42, "button", None),
    ("button_56x42_mo", 56, 42, "button", None),
    ("button_56x42_g", 56, 42, "button", None),
    ("button_56x32_t", 56, 32, "button", None),
    ("button_56x32_s", 56, 32, "button", None),
    ("button_56x32_mo", 56, 32, "button", None),
    ("button_56x32_g", 56, 32, "button", None),
    ("color_white_up_t", 54, 54, "up", None),
    ("color_white_up_s", 54, 54, "up", None),
    ("color_white_up_mo", 54, 54, "up", None),
    ("color_white_up_g", 54, 54, "up", None),
    ("color_black_down_t", 54, 54, "down", None),
    ("color_black_down_s", 54, 54, "down", None),
    ("color_black_down_mo", 54, 54, "down", None),
    ("color_black_down_g", 54, 54, "down", None),
    ("mes_icon", 24, 24, "disc", (240, 240, 240)),
    ("mes_icon_s", 24, 24, "disc", (60, 220, 236)),
    ("mes_icon_g", 24, 24, "disc", (96, 96, 96)),
    ("toptab130x56_t", 130, 56, "tab", None),
    ("toptab130x56_s", 130, 56, "tab", None),
    ("toptab180x56_t", 180, 56, "tab", None),
    ("toptab180x56_s", 180, 56, "tab", None),
    ("2tab_sline125x5", 125, 5, "bar", (40, 176, 232)),
    ("currentdata_tab_t", 84, 36, "tab", None),
    ("currentdata_tab_s", 84, 36, "tab", None),
    ("listdata_tab_left_t", 124, 46, "tab_left", None),
    ("listdata_tab_middle_t", 124, 46, "tab", (24, 70, 100)),
    ("listdata_tab_right_t", 124, 46, "tab_right", (84, 100, 24)),
    ("listdata_tab_s", 124, 46, "tab", None),
    ("top_icon_help_t", 28, 28, "help", None),
    ("top_icon_help_s", 28, 28, "help", None),
    ("top_icon_about_t", 28, 28, "about", None),
    ("top_icon_about_s", 28, 28, "about", None),
    ("toptab_bg", 8, 8, "tile", (30, 30, 30)),
    ("currentdata_icon_popup_t", 26, 26, "popup", None),
    ("currentdata_icon_popup_s", 26, 26, "popup", None),
    ("info_icon_64x64", 64, 64, "info", (40, 120, 220)),
    ("warning_icon_64x64", 64, 64, "warning", (240, 190, 30)),
    ("caution_icon_64x64", 64, 64, "caution", (210, 40, 40)),
    ("checkbox_on", 20, 20, "check_on", (0, 135, 170)),
    ("checkbox_off", 20, 20, "check_off", (40, 40, 40)),
    ("checkbox_on_disable_20x20", 20, 20, "check_on", (96, 96, 96)),
    ("radiobottan_on", 20, 20, "radio_on", (0, 200, 230)),
    ("radiobottan_off", 20, 20, "radio_off", (150, 150, 150)),
    ("radiobottan_on_gray", 20, 20, "radio_on", (130, 130, 130)),
    ("license_co", 530, 150, "banner", (18, 44, 78)),
    ("icon_save_t", 24, 24, "disc", None),
    ("icon_save_g", 24, 24, "disc", None),
    ("icon_delete_t", 24, 24, "diamond", None),
    ("icon_delete_g", 24, 24, "diamond", None),
]

TRANSPARENT = (0, 0, 0, 0)


def state_fill(name):
    for suffix in ("_mo", "_t", "_s", "_g"):
        if name.endswith(suffix):
            return STATE_FILL[suffix]
    raise ValueError(f"{name}: no state suffix and no fill given")


def lighter(rgb, amount=48):
    return tuple(min(255, c + amount) for c in rgb)


def darker(rgb, amount=40):
    return tuple(max(0, c - amount) for c in rgb)


def rounded(w, h, fill, radius=4, top=True, bottom=True, left=True, right=True):
    """A filled rectangle with a 1-pixel lighter border and transparent,
    hard-edged round corners."""
    border = lighter(fill)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            corner = None
            if x < radius and y < radius and top and left:
                corner = (radius - 1, radius - 1)
            elif x >= w - radius and y < radius and top and right:
                corner = (w - radius, radius - 1)
            elif x < radius and y >= h - radius and bottom and left:
                corner = (radius - 1, h - radius)
            elif x >= w - radius and y >= h - radius and bottom and right:
                corner = (w - radius, h - radius)
            if corner is not None:
                dx, dy = x - corner[0], y - corner[1]
                d2 = dx * dx + dy * dy
                if d2 > radius * radius:
                    row.append(TRANSPARENT)
                    continue
                if d2 > (radius - 1) * (radius - 1):
                    row.append(border + (255,))
                    continue
            edge = x == 0 or y == 0 or x == w - 1 or y == h - 1
            row.append((border if edge else fill) + (255,))
        rows.append(row)
    return rows


def segment_distance(x, y, a, b):
    """Distance of pixel (x, y) from the segment a-b."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx - x, ay + t * dy - y
    return (px * px + py * py) ** 0.5


def paint(rows, test, rgb):
    for y, row in enumerate(rows):
        for x in range(len(row)):
            if test(x, y):
                row[x] = rgb + (255,)


def draw(name, w, h, look, fill):
    fill = fill if fill is not None else state_fill(name)
    if look == "button":
        return rounded(w, h, fill)
    if look == "measure":
        # The measure symbol sits in the left part; the label is drawn to its
        # right by the button.
        rows = rounded(w, h, fill)
        cx, cy, r = 26, h // 2, 11
        paint(rows, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, lighter(fill, 110))
        paint(rows, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= (r - 4) ** 2, fill)
        return rows
    if look in ("tab", "tab_left", "tab_right"):
        rows = rounded(w, h, fill, radius=6, bottom=False, left=look != "tab_right", right=look != "tab_left")
        paint(rows, lambda x, y: y >= h - 3 and 0 < x < w - 1, darker(fill))
        return rows
    if look in ("up", "down"):
        rows = rounded(w, h, fill)
        mid, half = w // 2, w // 5
        top, bottom = h // 3, h - h // 3
        span = bottom - top

        def triangle(x, y):
            if not top <= y <= bottom:
                return False
            t = (y - top) / span if look == "up" else (bottom - y) / span
            return abs(x - mid) <= t * half

        paint(rows, triangle, (250, 250, 250) if look == "up" else (8, 8, 8))
        return rows
    if look == "popup":
        rows = rounded(w, h, fill, radius=3)
        paint(rows, lambda x, y: 7 <= x <= w - 8 and 7 <= y <= h - 8 and (x == 7 or y == 7 or x == w - 8 or y == h - 8),
              lighter(fill, 120))
        return rows
    if look in ("disc", "ring", "diamond"):
        rows = [[TRANSPARENT] * w for _ in range(h)]
        c, r = (w - 1) / 2, w / 2 - 0.5
        if look == "diamond":
            paint(rows, lambda x, y: abs(x - c) + abs(y - c) <= r, fill)
        else:
            paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= r * r, fill)
            if look == "ring":
                paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (r - 4) ** 2, darker(fill, 120))
        return rows
    if look in ("help", "about"):
        # The tab bar's help and About icons: a disc with a "?" and a
        # diamond with an "i", both light on the state's fill, each mark
        # through the middle of its shape.
        rows = [[TRANSPARENT] * w for _ in range(h)]
        c, r = (w - 1) / 2, w / 2 - 0.5
        mark = (250, 250, 250)
        if look == "help":
            paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= r * r, fill)
            # The hook: a polyline from the left of the bowl over the top,
            # down the right and in to the stem, then the dot below it.
            hook = [(9.0, 10.0), (10.0, 7.5), (12.0, 6.0), (15.0, 6.0), (17.0, 7.5), (18.0, 10.0), (17.0, 12.5),
                    (13.5, 15.0), (13.5, 17.0)]
            segments = list(zip(hook, hook[1:]))
            paint(rows, lambda x, y: any(segment_distance(x, y, a, b) <= 1.4 for a, b in segments), mark)
            paint(rows, lambda x, y: (x - c) ** 2 + (y - 22.0) ** 2 <= 1.8 ** 2, mark)
        else:
            paint(rows, lambda x, y: abs(x - c) + abs(y - c) <= r, fill)
            paint(rows, lambda x, y: abs(x - c) <= 1.6 and (y - 7.5) ** 2 <= 2.0 ** 2, mark)
            paint(rows, lambda x, y: abs(x - c) <= 1.6 and 11 <= y <= 20, mark)
        return rows
    if look in ("info", "warning", "caution"):
        # Message-box icons: a blue disc with an "i", an amber triangle with
        # a dark "!", a red disc with a white "!". The mark keeps to the
        # middle columns, so the three differ everywhere else in the shape.
        rows = [[TRANSPARENT] * w for _ in range(h)]
        c = (w - 1) / 2
        if look == "warning":
            top, bottom, half = 4, h - 4, (w - 8) / 2

            def inside(x, y):
                return top <= y <= bottom and abs(x - c) <= (y - top) / (bottom - top) * half

            paint(rows, inside, fill)
            mark = (24, 24, 24)
        else:
            r = w / 2 - 0.5
            paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= r * r, fill)
            mark = (250, 250, 250)
        left, right = w // 2 - 4, w // 2 + 3
        if look == "info":
            paint(rows, lambda x, y: left <= x <= right and 14 <= y <= 21, mark)
            paint(rows, lambda x, y: left <= x <= right and 27 <= y <= 50, mark)
        else:
            paint(rows, lambda x, y: left <= x <= right and 18 <= y <= 41, mark)
            paint(rows, lambda x, y: left <= x <= right and 46 <= y <= 53, mark)
        return rows
    if look in ("check_on", "check_off"):
        # A box; the ticked one carries a light tick through its centre.
        rows = rounded(w, h, fill, radius=3)
        if look == "check_on":
            ticks = [((w * 0.2, h * 0.5), (w * 0.4, h * 0.7)), ((w * 0.4, h * 0.7), (w * 0.75, h * 0.25))]
            paint(rows, lambda x, y: any(segment_distance(x, y, a, b) <= 1.5 for a, b in ticks), lighter(fill, 110))
        return rows
    if look in ("radio_on", "radio_off"):
        # A ring around a dark well; the selected one has a dot of the fill
        # in the well, the other a ring of the fill.
        rows = [[TRANSPARENT] * w for _ in range(h)]
        c, r = (w - 1) / 2, w / 2 - 0.5
        ring = lighter(fill, 60) if look == "radio_on" else fill
        paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= r * r, ring)
        paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (r - 2) ** 2, (24, 24, 24))
        if look == "radio_on":
            paint(rows, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (r / 2) ** 2, fill)
        return rows
    if look == "banner":
        # The About window's picture: a dark field with a light band across
        # and a ring mark at the left.
        rows = rounded(w, h, fill, radius=8)
        paint(rows, lambda x, y: 0 < x < w - 1 and abs(y - h * 0.62 + (x - w / 2) * 0.08) <= 6, lighter(fill, 90))
        cx, cy, r = h // 2, h // 2, h // 3
        paint(rows, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (40, 176, 232))
        paint(rows, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= (r - 9) ** 2, fill)
        return rows
    if look == "tile":
        other = lighter(fill, 14)
        return [[(fill if ((x // 4) + (y // 4)) % 2 == 0 else other) + (255,) for x in range(w)] for y in range(h)]
    if look == "bar":
        return [[fill + (255,)] * w for _ in range(h)]
    raise ValueError(f"{name}: unknown look {look}")


def png_bytes(rows):
    h, w = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(
        b"IEND", b"")


def read_png(path):
    """Pixels of an 8-bit RGBA or RGB PNG without interlacing, as rows of
    RGBA tuples; None when the file is not such a PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, header = 8, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if header is None:
        return None
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        return None
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        px = [tuple(line[x * bpp:(x + 1) * bpp]) for x in range(w)]
        rows.append([p if bpp == 4 else p + (255,) for p in px])
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "images"))
    parser.add_argument("--check", metavar="DIR")
    args = parser.parse_args()

    names = [p[0] for p in PICTURES]
    if len(set(names)) != len(names):
        sys.exit("a picture name is listed twice")

    if args.check:
        stale = []
        for name, w, h, look, fill in PICTURES:
            path = os.path.join(args.check, name + ".png")
            if not os.path.exists(path) or read_png(path) != draw(name, w, h, look, fill):
                stale.append(name)
        if stale:
            print("pictures missing or not what gen_images.py draws: " + ", ".join(stale))
            print("run pc_app/gen/gen_images.py and commit the pictures")
            return 1
        print(f"{len(PICTURES)} pictures current")
        return 0

    os.makedirs(args.out, exist_ok=True)
    for name, w, h, look, fill in PICTURES:
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(png_bytes(draw(name, w, h, look, fill)))
    print(f"{len(PICTURES)} pictures written to {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
