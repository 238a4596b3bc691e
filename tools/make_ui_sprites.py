#!/usr/bin/env python3
"""Draws the UI sprites of Sidetrack into data/ui/sprites/ and writes their manifest sprites.json.

Every sprite is drawn from geometric shapes given as signed distance functions (pixels, negative
inside) and anti-aliased analytically: a pixel's coverage is clamp(0.5 - d, 0, 1). PNGs are written
with zlib and struct alone, RGBA 8-bit with straight alpha. Run it from anywhere:

    python3 tools/make_ui_sprites.py                  # regenerates data/ui/sprites/
    python3 tools/make_ui_sprites.py /tmp/data        # writes /tmp/data/ui/sprites/ instead
    python3 tools/make_ui_sprites.py --sheet X.png    # also reads them back and lays out a contact sheet

Decisions:
- Tintable sprites are white or grey: the UI multiplies them by a colour, so shading lives in their
  brightness (button faces 1.0 at the top to 0.85, the lip 0.55).
- Nine-slice sprites keep their shading constant along the stretched middle rows and columns, so
  stretching never smears a highlight or a corner; the one exception is the vertical gradient of
  "button", which stays linear through its middle rows and so stretches without a seam.
- Fully transparent pixels take the colour of their nearest drawn neighbours, so bilinear filtering of
  straight alpha never pulls a dark fringe into an edge.
- Output is deterministic: the same bytes on every run (fixed drawing order, fixed PNG filters).
"""
import argparse
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")


# ---------------------------------------------------------------- signed distance shapes

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def circle(cx, cy, r):
    def d(x, y):
        return math.hypot(x - cx, y - cy) - r
    return d


def box(x0, y0, x1, y1, r=0.0, r_bottom=None):
    """Rounded rectangle from (x0, y0) to (x1, y1); r_bottom gives the lower corners their own radius."""
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5, (y1 - y0) * 0.5
    rb = r if r_bottom is None else r_bottom

    def d(x, y):
        rr = r if y < cy else rb
        qx = abs(x - cx) - hx + rr
        qy = abs(y - cy) - hy + rr
        if qx > 0.0 and qy > 0.0:
            return math.hypot(qx, qy) - rr
        return (qx if qx > qy else qy) - rr
    return d


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy or 1.0

    def d(x, y):
        px, py = x - ax, y - ay
        h = clamp((px * dx + py * dy) / l2)
        return math.hypot(px - dx * h, py - dy * h) - r
    return d


def uneven_capsule(ax, ay, ra, bx, by, rb):
    """Two discs of different radii joined by their common tangents (a teardrop when one is small)."""
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    k = (ra - rb) / length
    s = math.sqrt(max(0.0, 1.0 - k * k))

    def d(x, y):
        px, py = x - ax, y - ay
        along = px * ux + py * uy
        across = abs(-px * uy + py * ux)
        m = -across * k + along * s
        if m < 0.0:
            return math.hypot(across, along) - ra
        if m > s * length:
            return math.hypot(across, along - length) - rb
        return across * s + along * k - ra
    return d


def polygon(points):
    pts = list(points)
    n = len(pts)

    def d(x, y):
        best = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        inside = False
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            h = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
            bx, by = wx - ex * h, wy - ey * h
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                inside = not inside
            j = i
        dist = math.sqrt(best)
        return -dist if inside else dist
    return d


def polyline(points, r):
    return union(*[capsule(a[0], a[1], b[0], b[1], r) for a, b in zip(points, points[1:])])


def ring(cx, cy, radius, width):
    def d(x, y):
        return abs(math.hypot(x - cx, y - cy) - radius) - width * 0.5
    return d


def arc(cx, cy, radius, mid_deg, half_deg, width):
    """A stroke along a circle, centred on the direction mid_deg (0 = right, 90 = down), with round caps."""
    ca, sa = math.cos(math.radians(mid_deg)), math.sin(math.radians(mid_deg))
    sh, ch = math.sin(math.radians(half_deg)), math.cos(math.radians(half_deg))
    half_w = width * 0.5

    def d(x, y):
        px, py = x - cx, y - cy
        v = px * ca + py * sa
        u = abs(-px * sa + py * ca)
        if ch * u > sh * v:
            dist = math.hypot(u - sh * radius, v - ch * radius)
        else:
            dist = abs(math.hypot(u, v) - radius)
        return dist - half_w
    return d


def star_points(cx, cy, outer, inner, n=5, rot_deg=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot_deg + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, outer, inner, rounding=0.0, n=5):
    """A star whose points and dents are rounded by `rounding` while keeping its outer radius."""
    shrink = rounding / math.sin(math.pi / n) if rounding else 0.0
    return offset(polygon(star_points(cx, cy, outer - shrink, inner - rounding * 0.5, n)), rounding)


def union(*shapes):
    def d(x, y):
        return min(s(x, y) for s in shapes)
    return d


def intersect(*shapes):
    def d(x, y):
        return max(s(x, y) for s in shapes)
    return d


def subtract(shape, *holes):
    def d(x, y):
        a = shape(x, y)
        for h in holes:
            b = -h(x, y)
            if b > a:
                a = b
        return a
    return d


def offset(shape, r):
    def d(x, y):
        return shape(x, y) - r
    return d


def outline(shape, width):
    """The band of `width` pixels just inside the edge of `shape`."""
    half = width * 0.5

    def d(x, y):
        return abs(shape(x, y) + half) - half
    return d


def moved(shape, dx, dy):
    def d(x, y):
        return shape(x - dx, y - dy)
    return d


def rotated(shape, cx, cy, deg):
    """`shape` turned by deg (clockwise on screen) about (cx, cy)."""
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))

    def d(x, y):
        px, py = x - cx, y - cy
        return shape(cx + px * c + py * s, cy - px * s + py * c)
    return d


def above(y0):
    """Half plane y < y0."""
    return lambda x, y: y - y0


def below(y0):
    return lambda x, y: y0 - y


def polar_repeat(shape, cx, cy, count):
    """`shape`, drawn pointing up from (cx, cy), repeated `count` times around the centre."""
    step = 2.0 * math.pi / count

    def d(x, y):
        px, py = x - cx, y - cy
        a = math.atan2(px, -py)
        a -= step * round(a / step)
        r = math.hypot(px, py)
        return shape(cx + r * math.sin(a), cy - r * math.cos(a))
    return d


# ---------------------------------------------------------------- colours and paints

def rgb(hex_text, a=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, a)


def grey(v, a=1.0):
    return (v, v, v, a)


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def smoothstep(e0, e1, v):
    t = clamp((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def linear(x0, y0, c0, x1, y1, c1):
    """Colour graded from c0 at (x0, y0) to c1 at (x1, y1), constant beyond the ends."""
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy

    def paint(x, y):
        return mix(c0, c1, clamp(((x - x0) * dx + (y - y0) * dy) / l2))
    return paint


def radial(cx, cy, r, c0, c1):
    def paint(x, y):
        return mix(c0, c1, clamp(math.hypot(x - cx, y - cy) / r))
    return paint


# ---------------------------------------------------------------- canvas

CELL = 8


class Canvas:
    """A premultiplied RGBA float image that shapes are composited onto, front to back in call order."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def _blend(self, idx, c, cov):
        a = c[3] * cov
        if a <= 0.0:
            return
        p = self.px[idx]
        k = 1.0 - a
        p[0] = c[0] * a + p[0] * k
        p[1] = c[1] * a + p[1] * k
        p[2] = c[2] * a + p[2] * k
        p[3] = a + p[3] * k

    def fill(self, shape, paint, opacity=1.0):
        """Composites `shape` with a colour or a paint(x, y) -> colour over what is drawn already.

        8x8 cells whose centre lies farther from the edge than half their diagonal are skipped or filled
        whole; that holds because unions, intersections and offsets never overstate a distance."""
        const = None if callable(paint) else paint
        w, h = self.w, self.h
        for cy0 in range(0, h, CELL):
            cy1 = min(cy0 + CELL, h)
            for cx0 in range(0, w, CELL):
                cx1 = min(cx0 + CELL, w)
                half = math.hypot(cx1 - cx0, cy1 - cy0) * 0.5 + 0.5
                dc = shape((cx0 + cx1) * 0.5, (cy0 + cy1) * 0.5)
                if dc > half:
                    continue
                whole = dc < -half
                for j in range(cy0, cy1):
                    y = j + 0.5
                    row = j * w
                    for i in range(cx0, cx1):
                        x = i + 0.5
                        if whole:
                            cov = 1.0
                        else:
                            d = shape(x, y)
                            if d >= 0.5:
                                continue
                            cov = 1.0 if d <= -0.5 else 0.5 - d
                        c = const if const is not None else paint(x, y)
                        self._blend(row + i, c, cov * opacity)

    def field(self, func):
        """Sets every pixel to func(x, y) -> straight colour, for smooth fields with no hard edge."""
        for j in range(self.h):
            for i in range(self.w):
                c = func(i + 0.5, j + 0.5)
                a = c[3]
                self.px[j * self.w + i] = [c[0] * a, c[1] * a, c[2] * a, a]

    def to_rgba8(self):
        """Straight-alpha bytes; transparent pixels borrow their drawn neighbours' colour."""
        w, h = self.w, self.h
        out = bytearray(w * h * 4)
        colour = [None] * (w * h)
        for idx, (r, g, b, a) in enumerate(self.px):
            if a > 0.5 / 255.0:
                colour[idx] = (r / a, g / a, b / a)
        for _ in range(4):
            grown = list(colour)
            for j in range(h):
                for i in range(w):
                    idx = j * w + i
                    if colour[idx] is not None:
                        continue
                    acc = [0.0, 0.0, 0.0]
                    n = 0
                    for dj in (-1, 0, 1):
                        for di in (-1, 0, 1):
                            ii, jj = i + di, j + dj
                            if 0 <= ii < w and 0 <= jj < h:
                                c = colour[jj * w + ii]
                                if c is not None:
                                    acc[0] += c[0]
                                    acc[1] += c[1]
                                    acc[2] += c[2]
                                    n += 1
                    if n:
                        grown[idx] = (acc[0] / n, acc[1] / n, acc[2] / n)
            colour = grown
        drawn = [c for c in colour if c is not None]
        rest = tuple(sum(c[k] for c in drawn) / len(drawn) for k in range(3)) if drawn else (1.0, 1.0, 1.0)
        for idx in range(w * h):
            c = colour[idx] or rest
            a = self.px[idx][3]
            o = idx * 4
            out[o] = int(clamp(c[0]) * 255.0 + 0.5)
            out[o + 1] = int(clamp(c[1]) * 255.0 + 0.5)
            out[o + 2] = int(clamp(c[2]) * 255.0 + 0.5)
            out[o + 3] = int(clamp(a) * 255.0 + 0.5)
        return bytes(out)


# ---------------------------------------------------------------- PNG

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(ftype, row, prev):
    if ftype == 0:
        return row
    out = bytearray(len(row))
    for i in range(len(row)):
        a = row[i - 4] if i >= 4 else 0
        b = prev[i]
        if ftype == 1:
            p = a
        elif ftype == 2:
            p = b
        elif ftype == 3:
            p = (a + b) >> 1
        else:
            p = _paeth(a, b, prev[i - 4] if i >= 4 else 0)
        out[i] = (row[i] - p) & 255
    return bytes(out)


def encode_png(w, h, rgba):
    """A PNG of 8-bit RGBA; each row takes the filter with the smallest sum of signed residuals."""
    stride = w * 4
    raw = bytearray()
    prev = bytes(stride)
    for j in range(h):
        row = rgba[j * stride:(j + 1) * stride]
        best = None
        for ftype in range(5):
            f = _filter_row(ftype, row, prev)
            score = sum(v if v < 128 else 256 - v for v in f)
            if best is None or score < best[0]:
                best = (score, ftype, f)
        raw.append(best[1])
        raw += best[2]
        prev = row
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def decode_png(data):
    """Reads back an 8-bit RGBA PNG as written above, checking the signature and every chunk's CRC."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w, h = 8, bytearray(), 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in %r" % kind)
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype != 6:
                raise ValueError("not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(bytes(idat))
    stride = w * 4
    out = bytearray()
    prev = bytearray(stride)
    for j in range(h):
        ftype = raw[j * (stride + 1)]
        line = bytearray(raw[j * (stride + 1) + 1:(j + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            p = (0, a, b, (a + b) >> 1, _paeth(a, b, c))[ftype]
            line[i] = (line[i] + p) & 255
        out += line
        prev = line
    return w, h, bytes(out)


# ---------------------------------------------------------------- tintable panels

def game_button(w, h, radius, lip=8.0):
    """A white button: a face graded 1.0 to 0.85 over a grey lip, with a light line inside its top."""
    c = Canvas(w, h)
    outer = box(0, 0, w, h, radius)
    face = intersect(outer, moved(outer, 0, -lip))
    c.fill(outer, linear(0, h - lip - 4, grey(0.58), 0, h, grey(0.5)))
    face_bottom = h - lip
    c.fill(face, linear(0, 0, grey(1.0), 0, face_bottom, grey(0.85)))
    # The soft shade just above the lip gives the face a rounded, pressed-out edge.
    c.fill(intersect(face, below(face_bottom - 5)),
           linear(0, face_bottom - 5, grey(0.85, 0.0), 0, face_bottom, grey(0.74, 1.0)))
    # Highlight: a 2.5 px white line following the top contour 3.5 px inside, fading out down the sides.
    # The face is white there too, so a slightly darker rim above it and a soft band below let it read.
    def fade(v, alpha):
        return lambda x, y: (v, v, v, alpha * (1.0 - smoothstep(radius * 0.2, radius * 0.95, y)))
    top = above(radius * 0.95)
    c.fill(intersect(outline(outer, 3.5), face, top), fade(0.9, 0.8))
    c.fill(intersect(outline(offset(outer, -6.0), 4.0), top), fade(0.86, 0.6))
    c.fill(intersect(outline(offset(outer, -3.5), 2.5), top), fade(1.0, 1.0))
    return c


def draw_rounded():
    c = Canvas(64, 64)
    c.fill(box(0, 0, 64, 64, 20), grey(1.0))
    return c


def draw_frame():
    c = Canvas(64, 64)
    c.fill(outline(box(0, 0, 64, 64, 20), 4.0), grey(1.0))
    return c


def draw_shadow():
    # The core rectangle is opaque; alpha falls smoothly to 0 at the sprite's edge over 20 px.
    core = box(20, 20, 44, 44, 6)
    spread = 20.0

    def f(x, y):
        t = clamp((core(x, y) + 2.0) / (spread + 2.0))
        return (0.0, 0.0, 0.0, (1.0 - t * t * (3.0 - 2.0 * t)) ** 1.5)
    c = Canvas(64, 64)
    c.field(f)
    return c


def draw_circle():
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 63), grey(1.0))
    return c


def draw_ring():
    c = Canvas(128, 128)
    c.fill(ring(64, 64, 58, 10), grey(1.0))
    return c


def draw_glow():
    def f(x, y):
        t = clamp(math.hypot(x - 64, y - 64) / 64.0)
        e = math.exp(-4.0 * t * t)
        return (1.0, 1.0, 1.0, clamp((e - math.exp(-4.0)) / (1.0 - math.exp(-4.0))))
    c = Canvas(128, 128)
    c.field(f)
    return c


def draw_vgradient():
    c = Canvas(8, 64)
    c.field(lambda x, y: (1.0, 1.0, 1.0, 1.0 - (y - 0.5) / 63.0))
    return c


def draw_vgradient_up():
    c = Canvas(8, 64)
    c.field(lambda x, y: (1.0, 1.0, 1.0, (y - 0.5) / 63.0))
    return c


# ---------------------------------------------------------------- tintable icons (white, 128x128)

def icon(shape):
    c = Canvas(128, 128)
    c.fill(shape, grey(1.0))
    return c


def person(cx, head_y, head_r, body_w, body_top, body_bottom):
    head = circle(cx, head_y, head_r)
    body = box(cx - body_w / 2, body_top, cx + body_w / 2, body_bottom + 40, body_w * 0.42)
    body = intersect(body, above(body_bottom))
    return head, body


def shape_pause():
    return union(box(25, 18, 55, 110, 8), box(73, 18, 103, 110, 8))


def shape_play():
    return offset(polygon([(40, 28), (40, 100), (100, 64)]), 10)


def shape_back():
    return union(capsule(32, 64, 104, 64, 9), capsule(30, 64, 64, 30, 10), capsule(30, 64, 64, 98, 10))


def shape_close():
    return union(capsule(32, 32, 96, 96, 11), capsule(96, 32, 32, 96, 11))


def shape_gear():
    tooth = offset(polygon([(64 - 8, 12), (64 + 8, 12), (64 + 13, 40), (64 - 13, 40)]), 4)
    teeth = polar_repeat(tooth, 64, 64, 8)
    body = union(circle(64, 64, 40), teeth)
    return subtract(body, circle(64, 64, 17))


def shape_trophy():
    bowl = intersect(union(box(32, 18, 96, 44), circle(64, 44, 32)), below(18))
    handles = union(arc(32, 42, 15, 180, 80, 8), arc(96, 42, 15, 0, 80, 8))
    stem = box(57, 70, 71, 96)
    base = union(box(44, 90, 84, 100, 3), box(34, 98, 94, 112, 4))
    return union(bowl, handles, stem, base)


def shape_character():
    head, body = person(64, 42, 24, 86, 76, 116)
    return union(head, subtract(body, circle(64, 42, 30)))


def shape_upgrade():
    arrow = union(capsule(64, 30, 64, 84, 10), capsule(64, 20, 34, 50, 10), capsule(64, 20, 94, 50, 10))
    return union(arrow, box(26, 96, 102, 112, 7))


def tick(x, y, s, r):
    return polyline([(x, y), (x + s * 0.4, y + s * 0.4), (x + s * 1.2, y - s * 0.5)], r)


def shape_missions():
    board = box(22, 22, 106, 118, 12)
    clip = box(44, 10, 84, 32, 7)
    marks = []
    for row_y in (54, 76, 98):
        marks.append(tick(34, row_y, 14, 3.5))
        marks.append(capsule(60, row_y, 92, row_y, 4))
    board = subtract(board, offset(clip, 4), *marks)
    return union(board, subtract(clip, box(56, 15, 72, 22, 3)))


def shape_shop():
    body = offset(polygon([(32, 52), (96, 52), (103, 112), (25, 112)]), 6)
    handle = arc(64, 50, 22, 270, 90, 9)
    holes = union(circle(42, 64, 5), circle(86, 64, 5))
    return moved(union(subtract(body, holes), intersect(handle, above(50))), 0, -4)


def shape_star():
    return star(64, 67, 58, 26, 5)


def shape_clock():
    face = ring(64, 64, 48, 12)
    hands = union(capsule(64, 64, 64, 34, 6), capsule(64, 64, 86, 74, 6))
    return union(face, hands)


def shape_check():
    return polyline([(24, 66), (52, 94), (104, 38)], 12)


def shape_lock():
    body = box(24, 56, 104, 118, 12)
    shackle = union(arc(64, 48, 26, 270, 90, 13), capsule(38, 48, 38, 60, 6.5), capsule(90, 48, 90, 60, 6.5))
    keyhole = union(circle(64, 80, 9), polygon([(59, 82), (69, 82), (72, 102), (56, 102)]))
    return union(subtract(body, keyhole), shackle)


def shape_sound():
    speaker = offset(polygon([(14, 50), (34, 50), (58, 28), (58, 100), (34, 78), (14, 78)]), 4)
    waves = union(arc(58, 64, 22, 0, 45, 10), arc(58, 64, 44, 0, 45, 10))
    return moved(union(speaker, waves), 6, 0)


def note_head(x, y):
    return rotated(offset(capsule(x - 6, y, x + 6, y, 0), 11), x, y, -25)


def shape_music():
    heads = union(note_head(40, 96), note_head(90, 86))
    stems = union(box(44, 30, 54, 96), box(94, 20, 104, 86))
    beam = offset(polygon([(44, 28), (104, 14), (104, 32), (44, 46)]), 1)
    return union(heads, stems, beam)


def shape_gift():
    lid = box(18, 42, 110, 62, 5)
    boxy = box(26, 66, 102, 116, 6)
    ribbon_gaps = union(box(51, 40, 55, 118), box(73, 40, 77, 118))
    bow = union(arc(50, 30, 12, 180, 180, 8), arc(78, 30, 12, 0, 180, 8))
    bow = subtract(bow, offset(lid, 1.0))
    return union(subtract(union(lid, boxy), ribbon_gaps), bow, circle(64, 36, 6))


def shape_calendar():
    page = box(16, 24, 112, 116, 12)
    cells = []
    for row in range(3):
        for col in range(3):
            x = 29 + col * 25
            y = 56 + row * 19
            cells.append(box(x, y, x + 20, y + 13, 3))
    rings = union(capsule(42, 14, 42, 34, 7), capsule(86, 14, 86, 34, 7))
    page = subtract(page, offset(rings, 4), *cells)
    return union(page, rings)


def shape_helmet():
    dome = intersect(circle(64, 78, 52), above(78))
    dome = offset(intersect(offset(dome, -8), above(70)), 8)
    vents = union(capsule(64, 34, 64, 60, 5), capsule(42, 42, 36, 64, 4.5), capsule(86, 42, 92, 64, 4.5))
    rim = box(10, 80, 118, 96, 8)
    strap = intersect(ring(64, 86, 28, 7), below(94))
    return moved(union(subtract(dome, vents), rim, strap), 0, -6)


def shape_ranking():
    bars = union(box(48, 52, 80, 114, 5, 0), box(14, 72, 44, 114, 5, 0), box(84, 86, 114, 114, 5, 0))
    return union(bars, star(64, 30, 20, 9, 2))


def shape_friends():
    head_b, body_b = person(88, 40, 17, 58, 66, 104)
    head_f, body_f = person(52, 50, 21, 76, 82, 118)
    front = union(head_f, subtract(body_f, circle(52, 50, 27)))
    back = union(head_b, subtract(body_b, circle(88, 40, 22)))
    return moved(union(subtract(back, offset(front, 5)), front), 0, -4)


def shape_heart():
    s = 52.0
    half_diag = s / math.sqrt(2.0)
    cx, cy = 64, 69
    square = rotated(box(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, 4), cx, cy, 45)
    left = circle(cx - half_diag / 2, cy - half_diag / 2, s / 2)
    right = circle(cx + half_diag / 2, cy - half_diag / 2, s / 2)
    return union(square, left, right)


def shape_sound_off():
    # The same speaker, its waves gone and a bar struck through it: muted reads at a glance.
    speaker = offset(polygon([(14, 50), (34, 50), (58, 28), (58, 100), (34, 78), (14, 78)]), 4)
    speaker = union(speaker, arc(58, 64, 22, 0, 45, 10), arc(58, 64, 44, 0, 45, 10))
    slash = capsule(18, 16, 110, 112, 8)
    return moved(union(subtract(speaker, offset(slash, 7)), slash), 6, 0)


def shape_bell():
    dome = union(intersect(circle(64, 58, 34), above(58)), box(30, 56, 98, 92))
    flare = offset(polygon([(30, 86), (98, 86), (110, 98), (18, 98)]), 3)
    clapper = intersect(circle(64, 102, 13), below(100))
    return union(dome, flare, clapper, circle(64, 20, 8))


def shape_message():
    envelope = box(14, 30, 114, 100, 10)
    flap = polyline([(24, 40), (64, 72), (104, 40)], 6)
    return subtract(envelope, flap)


ICONS = [
    ("icon_pause", shape_pause), ("icon_play", shape_play), ("icon_back", shape_back),
    ("icon_close", shape_close), ("icon_gear", shape_gear), ("icon_trophy", shape_trophy),
    ("icon_character", shape_character), ("icon_upgrade", shape_upgrade), ("icon_missions", shape_missions),
    ("icon_shop", shape_shop), ("icon_star", shape_star), ("icon_clock", shape_clock),
    ("icon_check", shape_check), ("icon_lock", shape_lock), ("icon_sound", shape_sound),
    ("icon_music", shape_music), ("icon_gift", shape_gift), ("icon_calendar", shape_calendar),
    ("icon_helmet", shape_helmet), ("icon_ranking", shape_ranking), ("icon_friends", shape_friends),
    ("icon_heart", shape_heart),
    ("icon_sound_off", shape_sound_off), ("icon_bell", shape_bell), ("icon_message", shape_message),
]


# ---------------------------------------------------------------- full-colour sprites

def embossed(c, shape, paint, light, dark, depth=1.5):
    """A raised shape: a dark copy offset down-right and a light one up-left peek out around it."""
    c.fill(moved(shape, depth, depth), dark)
    c.fill(moved(shape, -depth, -depth), light)
    c.fill(shape, paint)


def badge(c, base_hex, rim_hex):
    """The round coloured badge behind every power-up icon."""
    base, rim = rgb(base_hex), rgb(rim_hex)
    c.fill(circle(64, 64, 62), mix(rim, (0, 0, 0, 1), 0.25))
    c.fill(circle(64, 64, 59), linear(0, 10, mix(rim, (1, 1, 1, 1), 0.15), 0, 118, rim))
    c.fill(circle(64, 64, 53), radial(50, 42, 70, mix(base, (1, 1, 1, 1), 0.3), mix(base, (0, 0, 0, 1), 0.1)))
    # Sheen across the top of the badge.
    c.fill(intersect(circle(64, 64, 49), circle(64, 150, 108)), (1, 1, 1, 0.12))


def draw_coin():
    c = Canvas(128, 128)
    dark = rgb("#8a5a00")
    c.fill(circle(64, 64, 62), dark)
    c.fill(circle(64, 64, 59), linear(20, 16, rgb("#f2b01e"), 108, 112, rgb("#c9830a")))
    c.fill(circle(64, 64, 49), rgb("#b37505"))
    c.fill(circle(64, 64, 47.5), linear(24, 20, rgb("#ffe27a"), 104, 108, rgb("#f2b320")))
    light, shade = rgb("#fff3b8"), rgb("#c98a0e")
    embossed(c, ring(64, 64, 40, 3.5), rgb("#f7c43c"), light, shade)
    embossed(c, star(64, 66, 27, 12.5, 2.5), linear(40, 40, rgb("#fff0a8"), 88, 92, rgb("#f0a818")),
             light, rgb("#a86a00"), 2.0)
    c.fill(arc(64, 64, 54, 222, 30, 5), (1, 1, 1, 0.85))
    c.fill(circle(31, 47, 2.8), (1, 1, 1, 0.85))
    return c


def draw_key():
    c = Canvas(128, 128)
    cx, cy = 64, 64

    def diag(shape):
        return moved(rotated(shape, cx, cy, -45), 1, -5)
    # Drawn pointing right along the x axis, then turned so the bow sits top-left.
    bow = subtract(circle(30, 64, 24), circle(30, 64, 10))
    shaft = box(48, 56, 112, 72, 4)
    teeth = union(box(86, 70, 96, 88, 3), box(100, 70, 110, 84, 3))
    key = diag(union(bow, shaft, teeth))
    outline_c = rgb("#0b3a7a")
    c.fill(offset(key, 4), outline_c)
    c.fill(key, linear(30, 20, rgb("#7fe6ff"), 100, 110, rgb("#1a8fe0")))
    c.fill(diag(intersect(ring(30, 64, 17, 4), above(62))), (1, 1, 1, 0.75))
    c.fill(diag(capsule(54, 60, 104, 60, 1.6)), (1, 1, 1, 0.75))
    return c


def draw_powerup_magnet():
    c = Canvas(128, 128)
    badge(c, "#3f8ee8", "#1d4f9c")
    cx, cy = 64, 62
    legs = union(box(cx - 33, cy - 30, cx - 11, cy), box(cx + 11, cy - 30, cx + 33, cy))
    u = union(arc(cx, cy, 22, 90, 90, 22), legs)
    mag = rotated(u, 64, 64, -35)
    c.fill(offset(mag, 4), rgb("#4a0d0d"))
    c.fill(mag, linear(30, 30, rgb("#ff5a4a"), 100, 100, rgb("#c0181c")))
    tips = rotated(intersect(u, above(cy - 16)), 64, 64, -35)
    c.fill(tips, linear(30, 20, rgb("#ffffff"), 90, 60, rgb("#9aa6b2")))
    seams = intersect(legs, below(cy - 17.5), above(cy - 15.5))
    c.fill(rotated(seams, 64, 64, -35), rgb("#4a0d0d"))
    c.fill(rotated(arc(cx, cy, 27, 90, 60, 3.5), 64, 64, -35), (1, 1, 1, 0.45))
    return c


def flame(c, x, top, bottom, width):
    outer = uneven_capsule(x, top + width, width, x, bottom, 1.5)
    inner = uneven_capsule(x, top + width * 0.9, width * 0.55, x, bottom - (bottom - top) * 0.35, 1.0)
    c.fill(outer, linear(0, top, rgb("#ff7a1a"), 0, bottom, rgb("#ff3d1a", 0.9)))
    c.fill(inner, linear(0, top, rgb("#fff6b0"), 0, bottom, rgb("#ffd23a")))


def draw_powerup_jetpack():
    c = Canvas(128, 128)
    badge(c, "#ff9a3c", "#b5521a")
    dark = rgb("#2a2f3a")
    for x in (46, 82):
        flame(c, x, 82, 122, 13)
    for x in (46, 82):
        c.fill(offset(polygon([(x - 8, 78), (x + 8, 78), (x + 11, 90), (x - 11, 90)]), 2), dark)
        c.fill(polygon([(x - 7, 80), (x + 7, 80), (x + 9, 88), (x - 9, 88)]), rgb("#6b7384"))
    tanks = union(capsule(46, 34, 46, 70, 15), capsule(82, 34, 82, 70, 15))
    strap = box(44, 46, 84, 58, 3)
    c.fill(offset(union(tanks, strap), 3.5), dark)
    c.fill(strap, rgb("#3d4452"))
    for x in (46, 82):
        c.fill(capsule(x, 34, x, 70, 15), linear(x - 15, 0, rgb("#f4f7fb"), x + 15, 0, rgb("#8e99a8")))
        c.fill(box(x - 15, 42, x + 15, 48), rgb("#e8412c"))
        c.fill(capsule(x - 7, 30, x - 7, 66, 2.5), (1, 1, 1, 0.8))
    return c


def draw_powerup_sneakers():
    c = Canvas(128, 128)
    badge(c, "#4cc06a", "#1f7a3a")
    dark = rgb("#2b1420")
    # Wing behind the heel: three feathers fanning back.
    feathers = union(capsule(40, 52, 14, 38, 7), capsule(40, 60, 12, 54, 7), capsule(40, 68, 16, 70, 6))
    c.fill(offset(feathers, 3), rgb("#3a4a5a"))
    c.fill(feathers, linear(10, 40, rgb("#ffffff"), 40, 70, rgb("#c8d6e2")))
    upper = union(box(36, 40, 72, 90, 14), box(36, 62, 110, 90, 20, 6))
    sole = box(32, 84, 112, 98, 7)
    shoe = union(upper, sole)
    c.fill(offset(shoe, 3.5), dark)
    c.fill(upper, linear(0, 40, rgb("#ff5470"), 0, 90, rgb("#c81e4a")))
    c.fill(sole, linear(0, 84, rgb("#ffffff"), 0, 98, rgb("#c9cfd8")))
    c.fill(box(32, 88, 112, 90), rgb("#8f98a6"))
    c.fill(intersect(capsule(40, 70, 100, 84, 3), upper), (1, 1, 1, 0.9))
    for i in range(3):
        x = 60 + i * 9
        c.fill(capsule(x, 58 + i * 2, x + 6, 64 + i * 2, 2.3), rgb("#ffffff"))
    c.fill(capsule(42, 46, 42, 60, 2.5), (1, 1, 1, 0.5))
    return c


def draw_powerup_multiplier():
    c = Canvas(128, 128)
    badge(c, "#9a5ae0", "#55258f")
    s = star(64, 68, 50, 24, 5)
    c.fill(offset(s, 4), rgb("#7a3a00"))
    c.fill(s, radial(54, 50, 60, rgb("#fff08a"), rgb("#f5a815")))
    # Bevel: the star's inner half catches light on its upper-left faces.
    inner = star(64, 68, 38, 18, 4)
    c.fill(subtract(s, offset(inner, 1.0)), (0.75, 0.35, 0.0, 0.25))
    c.fill(inner, radial(54, 52, 48, rgb("#fff6b0"), rgb("#f8b828")))
    c.fill(intersect(outline(s, 3.0), moved(offset(s, -3.0), -3.0, -3.0)), (1, 1, 1, 0.45))
    return c


def draw_powerup_headstart():
    c = Canvas(128, 128)
    badge(c, "#2fb8c6", "#17707e")
    ang = 45
    # The rocket is drawn upright about (64, 64) and turned to point up-right.
    def turn(shape):
        return rotated(shape, 64, 64, ang)
    r_big, d = 60.4, 43.4
    body = intersect(circle(64 - d, 60, r_big), circle(64 + d, 60, r_big), above(88))
    fins = union(polygon([(48, 70), (36, 96), (52, 90)]), polygon([(80, 70), (92, 96), (76, 90)]))
    flame_shape = uneven_capsule(64, 92, 9, 64, 122, 1.5)
    dark = rgb("#2a1a36")
    c.fill(turn(flame_shape), rgb("#ff8a1a"))
    c.fill(turn(uneven_capsule(64, 91, 5, 64, 110, 1)), rgb("#fff3a0"))
    c.fill(turn(offset(union(body, fins), 3.5)), dark)
    c.fill(turn(fins), rgb("#e23b3b"))
    c.fill(turn(body), lambda x, y: mix(rgb("#ffffff"), rgb("#b9c2cf"), clamp((x - y + 40) / 90)))
    c.fill(turn(intersect(body, above(38))), rgb("#e23b3b"))
    c.fill(turn(box(56, 84, 72, 90, 2)), rgb("#6b7384"))
    c.fill(turn(circle(64, 56, 10)), dark)
    c.fill(turn(circle(64, 56, 7)), linear(58, 50, rgb("#bff3ff"), 70, 62, rgb("#2c8fd6")))
    c.fill(turn(circle(61.5, 53.5, 2)), (1, 1, 1, 0.9))
    return c


def draw_powerup_scorebooster():
    c = Canvas(128, 128)
    badge(c, "#ef4d5a", "#98202d")
    bolt = offset(polygon([(76, 14), (36, 70), (60, 70), (48, 114), (94, 52), (68, 52), (84, 14)]), 2)
    c.fill(offset(bolt, 4), rgb("#5a1a00"))
    c.fill(bolt, linear(40, 20, rgb("#fff59a"), 80, 110, rgb("#ffb21a")))
    c.fill(intersect(bolt, offset(polygon([(76, 14), (36, 70), (46, 70), (80, 22)]), 0)), (1, 1, 1, 0.55))
    return c


def draw_powerup_mysterybox():
    c = Canvas(128, 128)
    badge(c, "#f2c230", "#a8720e")
    dark = rgb("#2a0f3a")
    lid = box(28, 46, 100, 62, 5)
    body = box(34, 58, 94, 106, 5)
    bow = union(rotated(offset(capsule(50, 34, 58, 38, 0), 9), 54, 36, 20),
                rotated(offset(capsule(70, 38, 78, 34, 0), 9), 74, 36, -20))
    c.fill(offset(union(lid, body, bow), 3.5), dark)
    c.fill(body, linear(0, 58, rgb("#b04ae8"), 0, 106, rgb("#6a1fa8")))
    c.fill(lid, linear(0, 46, rgb("#cf7bff"), 0, 62, rgb("#9a3fd6")))
    c.fill(box(34, 61, 94, 64), (0, 0, 0, 0.25))
    gold = linear(0, 30, rgb("#fff2a0"), 0, 106, rgb("#f0a81a"))
    c.fill(box(58, 46, 70, 106), gold)
    c.fill(bow, gold)
    c.fill(union(circle(50, 35, 3.5), circle(78, 35, 3.5)), rgb("#c7800e"))
    c.fill(box(58, 40, 70, 48, 4), gold)
    c.fill(capsule(34, 50, 54, 50, 1.6), (1, 1, 1, 0.6))
    return c


def draw_powerup_helmet():
    c = Canvas(128, 128)
    badge(c, "#5a6cf0", "#2a3598")
    dark = rgb("#141a3a")
    shell = intersect(circle(64, 68, 44), above(96))
    shell = offset(intersect(offset(shell, -6), above(90)), 6)
    c.fill(offset(shell, 3.5), dark)
    c.fill(shell, radial(50, 42, 70, rgb("#ffd65a"), rgb("#f08a12")))
    c.fill(intersect(shell, box(58, 20, 70, 60)), rgb("#ffffff"))
    visor = box(34, 58, 94, 84, 12)
    c.fill(offset(visor, 2.5), dark)
    c.fill(visor, linear(0, 58, rgb("#5fd0ff"), 0, 84, rgb("#1a4fa0")))
    c.fill(capsule(42, 65, 60, 65, 2.2), (1, 1, 1, 0.8))
    c.fill(arc(64, 68, 38, 235, 18, 4), (1, 1, 1, 0.55))
    return c


def draw_medal():
    c = Canvas(128, 128)
    dark = rgb("#5a2a08")
    left = polygon([(26, 4), (52, 4), (78, 70), (56, 78)])
    right = polygon([(102, 4), (76, 4), (50, 70), (72, 78)])
    c.fill(offset(right, 3), rgb("#0f2a5a"))
    c.fill(right, linear(0, 0, rgb("#3b7be0"), 0, 76, rgb("#1f4fa8")))
    c.fill(intersect(right, polygon([(91, 4), (87, 4), (61, 72), (65, 74)])), rgb("#ffffff"))
    c.fill(offset(left, 3), rgb("#4a0d12"))
    c.fill(left, linear(0, 0, rgb("#ff5a5a"), 0, 76, rgb("#c01e2c")))
    c.fill(intersect(left, polygon([(37, 4), (41, 4), (67, 72), (63, 74)])), rgb("#ffffff"))
    cx, cy = 64, 86
    c.fill(circle(cx, cy, 38), dark)
    c.fill(circle(cx, cy, 35), linear(30, 50, rgb("#f2b01e"), 98, 122, rgb("#c9830a")))
    c.fill(circle(cx, cy, 28), rgb("#b37505"))
    c.fill(circle(cx, cy, 27), linear(40, 62, rgb("#ffe27a"), 88, 112, rgb("#f2b320")))
    embossed(c, star(cx, cy + 1, 21, 9.5, 2), linear(50, 70, rgb("#fff0a8"), 78, 100, rgb("#f0a818")),
             rgb("#fff3b8"), rgb("#a86a00"), 1.6)
    c.fill(arc(cx, cy, 31.5, 222, 28, 3.5), (1, 1, 1, 0.85))
    return c


# The ranking's medals, one per band of ranks: the player's medal drawn in gold, silver or bronze, on a
# ribbon of the band's own colour so the three tell apart even where the metal tints look alike.
RANK_MEDALS = (
    ("icon_gold", ("#ffe27a", "#f2b320", "#b37505", "#5a2a08", "#fff0a8", "#c01e2c")),
    ("icon_silver", ("#f4f7fb", "#b9c3cf", "#7d8794", "#3a4049", "#ffffff", "#1f4fa8")),
    ("icon_bronze", ("#f1b27a", "#c8732f", "#8a4a1a", "#4a2408", "#ffd2a8", "#2e8b4a")),
)


def draw_rank_medal(colours):
    light, mid, deep, edge, shine, ribbon = (rgb(h) for h in colours)
    c = Canvas(96, 96)
    left = polygon([(20, 2), (40, 2), (58, 50), (42, 56)])
    right = polygon([(76, 2), (56, 2), (38, 50), (54, 56)])
    for band in (right, left):
        c.fill(offset(band, 2.5), mix(ribbon, (0, 0, 0, 1), 0.55))
        c.fill(band, linear(0, 0, mix(ribbon, (1, 1, 1, 1), 0.2), 0, 56, ribbon))
    cx, cy = 48, 62
    c.fill(circle(cx, cy, 31), edge)
    c.fill(circle(cx, cy, 28.5), linear(24, 40, mid, 74, 92, deep))
    c.fill(circle(cx, cy, 22), deep)
    c.fill(circle(cx, cy, 21), linear(30, 46, light, 68, 86, mid))
    embossed(c, star(cx, cy + 1, 15, 7, 1.5), linear(38, 52, shine, 58, 74, mid), shine, deep, 1.2)
    c.fill(arc(cx, cy, 25, 222, 28, 2.8), (1, 1, 1, 0.8))
    return c


# ---------------------------------------------------------------- the sprite list

SPRITES = [
    # name, draw, nine-slice border (left, top, right, bottom) or None
    ("rounded", draw_rounded, [24, 24, 24, 24]),
    ("button", lambda: game_button(96, 96, 26), [32, 32, 32, 32]),
    ("pill", lambda: game_button(128, 64, 32), [32, 32, 32, 32]),
    ("frame", draw_frame, [24, 24, 24, 24]),
    ("shadow", draw_shadow, [28, 28, 28, 28]),
    ("circle", draw_circle, None),
    ("ring", draw_ring, None),
    ("glow", draw_glow, None),
    ("vgradient", draw_vgradient, None),
    ("vgradient_up", draw_vgradient_up, None),
] + [(name, (lambda s=s: icon(s())), None) for name, s in ICONS] + [
    ("coin", draw_coin, None),
    ("key", draw_key, None),
    ("powerup_magnet", draw_powerup_magnet, None),
    ("powerup_jetpack", draw_powerup_jetpack, None),
    ("powerup_sneakers", draw_powerup_sneakers, None),
    ("powerup_multiplier", draw_powerup_multiplier, None),
    ("powerup_headstart", draw_powerup_headstart, None),
    ("powerup_scorebooster", draw_powerup_scorebooster, None),
    ("powerup_mysterybox", draw_powerup_mysterybox, None),
    ("powerup_helmet", draw_powerup_helmet, None),
    ("medal", draw_medal, None),
] + [(name, (lambda p=p: draw_rank_medal(p)), None) for name, p in RANK_MEDALS]


# ---------------------------------------------------------------- coin shop packs
# The coin shop's pack icons: stacks of coins ("jinbi" ... "jinbi3") and bunches of keys ("diamond1" ...
# "diamond4"), bigger the bigger the pack, so the rows read at a glance. Drawn in full colour.

def scaled_shape(shape, cx, cy, k):
    """`shape` drawn about (64, 64) on the 128 canvas, shrunk by k and centred on (cx, cy)."""
    def d(x, y):
        return shape(64 + (x - cx) / k, 64 + (y - cy) / k) * k
    return d


def shop_coin(c, cx, cy, r):
    """A coin seen face on, the shop icons' small version of the coin sprite."""
    c.fill(circle(cx, cy, r), rgb("#8a5a00"))
    c.fill(circle(cx, cy, r * 0.94), linear(cx - r, cy - r, rgb("#f2b01e"), cx + r, cy + r, rgb("#c9830a")))
    c.fill(circle(cx, cy, r * 0.76), rgb("#b37505"))
    c.fill(circle(cx, cy, r * 0.72), linear(cx - r, cy - r, rgb("#ffe27a"), cx + r, cy + r, rgb("#f2b320")))
    c.fill(star(cx, cy + r * 0.03, r * 0.44, r * 0.2, r * 0.04), rgb("#fff0a8"))
    c.fill(arc(cx, cy, r * 0.84, 222, 30, max(1.5, r * 0.08)), (1, 1, 1, 0.85))


def shop_key(c, cx, cy, k, turn):
    """The key sprite's key, shrunk by k, centred on (cx, cy) and turned by `turn` degrees."""
    bow = subtract(circle(30, 64, 24), circle(30, 64, 10))
    shaft = box(48, 56, 112, 72, 4)
    teeth = union(box(86, 70, 96, 88, 3), box(100, 70, 110, 84, 3))
    key = scaled_shape(rotated(union(bow, shaft, teeth), 64, 64, -45 + turn), cx, cy, k)
    c.fill(offset(key, 4 * k), rgb("#0b3a7a"))
    c.fill(key, linear(cx - 40 * k, cy - 40 * k, rgb("#7fe6ff"), cx + 40 * k, cy + 40 * k, rgb("#1a8fe0")))


# Coins (x, y, radius) from the back of the pile to the front.
SHOP_COIN_PILES = {
    "jinbi": [(50, 56, 30), (80, 74, 30)],
    "jinbi1": [(40, 50, 26), (88, 50, 26), (64, 82, 30)],
    "jinbi2": [(34, 46, 22), (64, 38, 22), (94, 46, 22), (46, 80, 26), (84, 80, 26)],
    "jinbi3": [(28, 40, 19), (64, 30, 19), (100, 40, 19), (34, 72, 22), (94, 72, 22), (50, 98, 24),
               (82, 98, 24), (64, 64, 26)],
}
# Keys (x, y, scale, turn) from the back of the bunch to the front.
SHOP_KEY_BUNCHES = {
    "diamond1": [(64, 64, 0.9, 0)],
    "diamond2": [(52, 60, 0.72, -20), (76, 68, 0.72, 20)],
    "diamond3": [(42, 58, 0.6, -30), (86, 58, 0.6, 30), (64, 72, 0.66, 0)],
    "diamond4": [(36, 50, 0.52, -40), (92, 50, 0.52, 40), (40, 84, 0.52, -10), (88, 84, 0.52, 10),
                 (64, 66, 0.6, 0)],
}


def draw_coin_pile(name):
    def draw():
        c = Canvas(128, 128)
        for x, y, r in SHOP_COIN_PILES[name]:
            shop_coin(c, x, y, r)
        return c
    return draw


def draw_key_bunch(name):
    def draw():
        c = Canvas(128, 128)
        for x, y, k, turn in SHOP_KEY_BUNCHES[name]:
            shop_key(c, x, y, k, turn)
        return c
    return draw


SPRITES += [(name, draw_coin_pile(name), None) for name in SHOP_COIN_PILES]
SPRITES += [(name, draw_key_bunch(name), None) for name in SHOP_KEY_BUNCHES]


def render(index):
    name, draw, border = SPRITES[index]
    canvas = draw()
    return name, canvas.w, canvas.h, canvas.to_rgba8(), border


# ---------------------------------------------------------------- contact sheet

def contact_sheet(path, images):
    """Every sprite on mid-grey and on dark grey, tinted ones in a sample colour, plus 40 px icons and
    stretched nine-slices, so the look can be judged at the sizes the UI uses."""
    tint = (0.35, 0.75, 1.0)
    cols, cell = 8, 136
    rows = (len(images) + cols - 1) // cols
    panel_h = rows * cell
    extra_h = 260
    w, h = cols * cell * 2, panel_h + extra_h
    sheet = [[0.5, 0.5, 0.5] if x < w // 2 else [0.13, 0.14, 0.16] for _ in range(h) for x in range(w)]

    def blit(img, iw, ih, ox, oy, tinted):
        for j in range(ih):
            for i in range(iw):
                px = img[(j * iw + i) * 4:(j * iw + i) * 4 + 4]
                a = px[3] / 255.0
                if a <= 0.0 or not (0 <= ox + i < w and 0 <= oy + j < h):
                    continue
                d = sheet[(oy + j) * w + ox + i]
                for k in range(3):
                    s = px[k] / 255.0 * (tint[k] if tinted else 1.0)
                    d[k] = s * a + d[k] * (1.0 - a)

    def scaled(img, iw, ih, tw, th, border=None):
        """Box-filtered resize, or nine-slice stretch (nearest inside each slice) when border is given."""
        out = bytearray(tw * th * 4)
        for j in range(th):
            for i in range(tw):
                if border:
                    l, t, r, b = border
                    sx = i if i < l else iw - (tw - i) if i >= tw - r else \
                        l + (i - l) * (iw - l - r) // (tw - l - r)
                    sy = j if j < t else ih - (th - j) if j >= th - b else \
                        t + (j - t) * (ih - t - b) // (th - t - b)
                    o = (sy * iw + sx) * 4
                    out[(j * tw + i) * 4:(j * tw + i) * 4 + 4] = img[o:o + 4]
                    continue
                x0, x1 = i * iw // tw, max(i * iw // tw + 1, (i + 1) * iw // tw)
                y0, y1 = j * ih // th, max(j * ih // th + 1, (j + 1) * ih // th)
                acc = [0.0] * 4
                for yy in range(y0, y1):
                    for xx in range(x0, x1):
                        p = img[(yy * iw + xx) * 4:(yy * iw + xx) * 4 + 4]
                        a = p[3]
                        acc[0] += p[0] * a
                        acc[1] += p[1] * a
                        acc[2] += p[2] * a
                        acc[3] += a
                n = (x1 - x0) * (y1 - y0)
                a = acc[3]
                px = [acc[k] / a if a else 255 for k in range(3)] + [a / n]
                out[(j * tw + i) * 4:(j * tw + i) * 4 + 4] = bytes(int(v + 0.5) for v in px)
        return bytes(out)

    for half in (0, 1):
        for n, (name, iw, ih, img, border) in enumerate(images):
            ox = half * (w // 2) + (n % cols) * cell + (cell - iw) // 2
            oy = (n // cols) * cell + (cell - ih) // 2
            tinted = not (name in ("coin", "key", "medal") or name.startswith("powerup_")
                          or name in dict(RANK_MEDALS))
            blit(img, iw, ih, ox, oy, tinted and name != "shadow")
        x = half * (w // 2) + 8
        by_name = {e[0]: e for e in images}
        stretched = (("button", 300, 90), ("pill", 240, 64), ("rounded", 200, 120), ("frame", 160, 90))
        for name, tw, th in stretched:
            _, iw, ih, img, border = by_name[name]
            blit(scaled(img, iw, ih, tw, th, border), tw, th, x, panel_h + 10, True)
            x += tw + 12
        small = [e for e in images
                 if e[0].startswith(("icon_", "powerup_")) or e[0] in ("coin", "key", "medal")]
        for n, (name, iw, ih, img, border) in enumerate(small):
            x = half * (w // 2) + 8 + (n % 22) * 48
            y = panel_h + 150 + (n // 22) * 52
            blit(scaled(img, iw, ih, 40, 40), 40, 40, x, y, name.startswith("icon_"))
    data = bytearray()
    for px in sheet:
        data += bytes(int(clamp(v) * 255 + 0.5) for v in px) + b"\xff"
    with open(path, "wb") as f:
        f.write(encode_png(w, h, bytes(data)))


# ---------------------------------------------------------------- main

def main(argv):
    parser = argparse.ArgumentParser(description="Draws the UI sprites and writes their manifest.")
    parser.add_argument("data_dir", nargs="?", default=DATA,
                        help="data folder to write ui/sprites/ into (default: %(default)s)")
    parser.add_argument("--sheet", metavar="PNG", help="also read the sprites back and lay out a contact sheet")
    args = parser.parse_args(argv)
    sheet_path = args.sheet
    out = os.path.join(args.data_dir, "ui", "sprites")
    os.makedirs(out, exist_ok=True)
    # A sprite dropped from the list must not linger in the folder.
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    try:
        from multiprocessing import Pool
        with Pool() as pool:
            results = pool.map(render, range(len(SPRITES)))
    except (ImportError, OSError):
        results = [render(i) for i in range(len(SPRITES))]
    manifest = []
    for name, w, h, rgba, border in results:
        assert w <= 256 and h <= 256, name
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(encode_png(w, h, rgba))
        entry = {"name": name, "file": name + ".png"}
        if border:
            entry["border"] = border
        manifest.append(entry)
    area = sum((w + 2) * (h + 2) for _, w, h, _, _ in results)
    assert area < 1024 * 1024, area
    with open(os.path.join(out, "sprites.json"), "w") as f:
        f.write("{\n  \"sprites\": [\n")
        f.write(",\n".join("    " + json.dumps(e) for e in manifest))
        f.write("\n  ]\n}\n")
    if sheet_path:
        images = []
        for name, w, h, rgba, border in results:
            with open(os.path.join(out, name + ".png"), "rb") as f:
                dw, dh, back = decode_png(f.read())
            if (dw, dh, back) != (w, h, rgba):
                raise SystemExit("%s.png does not read back as written" % name)
            images.append((name, w, h, back, border))
        contact_sheet(sheet_path, images)


if __name__ == "__main__":
    main(sys.argv[1:])
