"""Props of the base (props/) and the night backdrop (scenery/).  Parallax layers tile horizontally:
anything crossing the right edge is drawn again one width to the left, so tiles meet without a seam.
Standing pieces carry data-base, the point that rests on the ground."""
import math
import random

from font import draw_text_centered, text_width
from svgkit import (OUT, Sprite, box, capsule, circle, darker, ellipse, hatch, lighter, mix, move, poly, rot, rrect,
                    smooth, union, zigzag)

OLIVE = '#5b6b3a'
SAND = '#b59a62'
WARM = '#ffd68a'
WOOD = '#8b6a42'
METAL = '#5d6168'
RUSTC = '#6d5a4a'


class Tile:
    """Drawing helper that repeats every shape one tile width left and right."""

    def __init__(self, s, width):
        self.s, self.W = s, width

    def _wrap(self, g):
        return union(g, move(g, -self.W, 0), move(g, self.W, 0))

    def shape(self, g, c, **kw):
        self.s.shape(self._wrap(g), c, **kw)

    def fill(self, g, c, **kw):
        self.s.fill(self._wrap(g), c, **kw)

    def flat(self, g, c, **kw):
        self.s.flat(self._wrap(g), c, **kw)

    def line(self, pts, c=OUT, w=2.0, **kw):
        for dx in (-self.W, 0, self.W):
            self.s.line([(x + dx, y) for x, y in pts], c, w, **kw)


# ---------------------------------------------------------------- props
def planks(s, g, col, n, vertical=False):
    b = g.bounds
    s.shape(g, col, sd=4)
    for i in range(1, n):
        if vertical:
            x = b[0] + (b[2] - b[0]) * i / n
            s.line([(x, b[1] + 3), (x, b[3] - 3)], darker(col, 0.45), 1.6)
        else:
            y = b[1] + (b[3] - b[1]) * i / n
            s.line([(b[0] + 3, y), (b[2] - 3, y)], darker(col, 0.45), 1.6)


def crate(size, col=WOOD):
    s = Sprite()
    h = size / 2
    s.shape(rrect(-h, -h, size, size, 3), col, sd=5)
    for i in (1, 2):
        y = -h + size * i / 3
        s.line([(-h + 8, y), (h - 8, y)], darker(col, 0.45), 1.6)
    s.shape(poly([(-h + 7, h - 12), (h - 12, -h + 7), (h - 7, -h + 12), (-h + 12, h - 7)]), lighter(col, 0.05), sd=2,
            hd=1.2, sw=2.4)
    for x0, y0, w0, h0 in ((-h, -h, 8, size), (h - 8, -h, 8, size), (-h, -h, size, 8), (-h, h - 8, size, 8)):
        s.shape(rrect(x0, y0, w0, h0, 1.5), darker(col, 0.1), sd=1.5, hd=1, sw=2.4)
    for x, y in ((-h + 4, -h + 4), (h - 4, -h + 4), (-h + 4, h - 4), (h - 4, h - 4)):
        s.fill(circle(x, y, 1.6), '#9aa0a8', sw=1)
    return s, (0, h + 1.5)


def barrel(col='#8a3a2e'):
    s = Sprite()
    g = rrect(-21, -31, 42, 62, 5)
    s.shape(g, col, sd=6, hd=3)
    for y in (-14, 14):
        s.shape(rrect(-22, y - 2.5, 44, 5, 2), darker(col, 0.2), sd=1, hd=1, sw=2.2)
    s.shape(rrect(-19, -34, 38, 5, 2), darker(col, 0.25), sd=0, hd=1, sw=2.2)
    s.flat(ellipse(-6, 2, 5, 7), '#3b2a22', opacity=0.5)               # rust patch
    s.line([(8, -28), (10, -16)], '#3b2a22', 2, opacity=0.6)
    return s, (0, 31.5)


def jerrycan():
    s = Sprite()
    s.shape(smooth([(-13, -16), (8, -16), (13, -10), (13, 19), (-13, 19)], 1), '#5b6b3a', sd=4)
    s.shape(rrect(-10, -22, 12, 7, 2.5).difference(rrect(-7, -20, 6, 3, 1)), '#4f5c33', sd=0, hd=0, sw=2)
    s.shape(rrect(6, -21, 5, 6, 1), METAL, sd=0, hd=0, sw=1.8)
    s.line([(-9, -6), (9, 12)], darker('#5b6b3a', 0.4), 2)
    s.line([(9, -6), (-9, 12)], darker('#5b6b3a', 0.4), 2)
    return s, (0, 19.5)


def cone():
    s = Sprite()
    s.shape(poly([(-5, -18), (5, -18), (11, 14), (-11, 14)]), '#e0702a', sd=3)
    s.flat(poly([(-7.4, -4), (7.4, -4), (8.6, 2), (-8.6, 2)]), '#f0ece0')
    s.shape(rrect(-15, 13, 30, 5, 1.5), '#b8551f', sd=0, hd=0, sw=2.2)
    return s, (0, 18.5)


def tyres():
    s = Sprite()
    for y in (10, -4, -18):
        g = rrect(-24, y - 7, 48, 14, 6)
        s.shape(g, '#2a2a2e', sd=2.5, hd=1.6)
        s.flat(rrect(-16, y - 2, 32, 4, 2), '#1b1b1e')
    return s, (0, 17.5)


def sandbag(s, cx, cy, w=38, h=17, col=SAND):
    g = smooth([(cx - w / 2, cy - h / 2 + 3), (cx - w / 2 + 5, cy - h / 2), (cx + w / 2 - 5, cy - h / 2),
                (cx + w / 2, cy - h / 2 + 4), (cx + w / 2, cy + h / 2 - 3), (cx + w / 2 - 5, cy + h / 2),
                (cx - w / 2 + 5, cy + h / 2), (cx - w / 2, cy + h / 2 - 3)], 2)
    s.shape(g, col, sd=4, hd=2.2)
    s.line([(cx - w / 2 + 6, cy - 1), (cx - w / 2 + 9, cy + 2)], darker(col, 0.35), 1.3)
    s.line([(cx + w / 2 - 6, cy - 2), (cx + w / 2 - 9, cy + 1)], darker(col, 0.35), 1.3)


def sandbags():
    s = Sprite()
    cols = [SAND, '#a88e58', '#bca56e']
    rows = [(4, 0), (3, 19), (2, 38)]
    k = 0
    for n, dy in rows:
        for i in range(n):
            x = (i - (n - 1) / 2) * 36
            sandbag(s, x, 30 - dy, col=cols[k % 3])
            k += 1
    return s, (0, 39)


def fence():
    """Chain-link panel between two posts with barbed wire on top; tiles horizontally (200 px)."""
    W, H = 200, 150
    s = Sprite(size=(W, H))
    t = Tile(s, W)
    mesh = box(0, 26, W, H - 6)
    s.flat(hatch(mesh, 9, 45, 1.3).union(hatch(mesh, 9, -45, 1.3)), '#7b8088', opacity=0.75)
    t.shape(rrect(-1, 24, W + 2, 5, 2), '#6d727a', sd=0, hd=0, sw=2)
    t.shape(rrect(-1, H - 9, W + 2, 4, 2), '#6d727a', sd=0, hd=0, sw=2)
    t.shape(rrect(-6, 14, 12, H - 14, 3), '#4a4f56', sd=3)                    # post at the seam
    t.shape(rrect(-3, 10, 6, 6, 1), '#3a3e44', sd=0, hd=0, sw=1.8)
    # barbed wire: a loose zigzag with little barbs
    pts = [(x, 14 + (5 if (x // 10) % 2 else 0)) for x in range(-10, W + 11, 10)]
    s.line(pts, '#3a3e44', 3.4)
    s.line(pts, '#9aa0a8', 1.4)
    for x, y in pts[1:-1:2]:
        s.line([(x - 2.5, y - 3), (x + 2.5, y + 3)], '#9aa0a8', 1.2)
    return s, (100, 75), {'base': (100, H)}


def barbed_wire():
    s = Sprite()
    for i in range(7):
        cx = -48 + i * 16
        g = ellipse(cx, 0, 14, 16).difference(ellipse(cx, 0, 11.5, 13.5))
        s.fill(g, '#8d939b', sw=1.6)
    for i in range(14):
        x = -54 + i * 8
        s.line([(x, -15 + (i % 3) * 9), (x + 3, -12 + (i % 3) * 9)], '#c3c8ce', 1.2)
    return s, (0, 16.5)


def container(col='#4f6a4a', label=None):
    s = Sprite()
    W, H = 520, 240
    g = rrect(-W / 2, -H / 2, W, H, 4)
    s.shape(g, col, sd=7, hd=3)
    for i in range(1, 26):
        x = -W / 2 + i * W / 26
        s.line([(x, -H / 2 + 14), (x, H / 2 - 14)], darker(col, 0.3), 2.4)
        s.line([(x + 3, -H / 2 + 14), (x + 3, H / 2 - 14)], lighter(col, 0.12), 1.2)
    s.shape(rrect(-W / 2, -H / 2, W, 14, 2), darker(col, 0.15), sd=0, hd=1.5, sw=2.4)
    s.shape(rrect(-W / 2, H / 2 - 14, W, 14, 2), darker(col, 0.15), sd=0, hd=1.5, sw=2.4)
    for x in (-W / 2, W / 2 - 16):
        s.shape(rrect(x, -H / 2, 16, H, 2), darker(col, 0.2), sd=2, hd=1.5, sw=2.4)
    for x, y in ((-W / 2 + 8, -H / 2 + 7), (W / 2 - 8, -H / 2 + 7), (-W / 2 + 8, H / 2 - 7), (W / 2 - 8, H / 2 - 7)):
        s.fill(rrect(x - 5, y - 4, 10, 8, 1.5), '#2d3036', sw=1.6)
    for x, y, ln in ((-180, -100, 90), (40, -100, 130), (150, -100, 70)):
        s.line([(x, y), (x + 4, y + ln)], '#6e4a32', 5, opacity=0.55)          # rust streaks
    if label:
        draw_text_centered(s, label, 0, -30, 56, lighter(col, 0.45), outline=2.5)
    return s, (0, H / 2 + 1.5)


def floodlight():
    s = Sprite()
    s.shape(poly([(-14, 150), (14, 150), (6, 140), (-6, 140)]), '#3a3e44', sd=2)
    s.shape(rrect(-4, -120, 8, 262, 2), '#4a4f56', sd=3)
    for y in range(-100, 140, 34):
        s.line([(-4, y), (4, y + 17)], '#3a3e44', 1.6)
    s.shape(rrect(-34, -126, 68, 8, 2), '#4a4f56', sd=1.5)
    for cx in (-20, 20):
        s.shape(rrect(cx - 15, -150, 30, 24, 4), '#3a3e44', sd=3)
        s.fill(rrect(cx - 11, -146, 22, 14, 3), WARM, sw=2)
        s.flat(rrect(cx - 8, -144, 8, 5, 2), '#fff6dc')
    s.shape(rrect(-10, 60, 20, 26, 2), '#5b6b3a', sd=2)            # junction box
    return s, (0, 0), {'base': (0, 150), 'light': (0, -139)}


def floodlight_beam():
    s = Sprite()
    s.flat(poly([(-12, 0), (12, 0), (170, 300), (-170, 300)]), WARM, opacity=0.1)
    s.flat(poly([(-8, 0), (8, 0), (100, 300), (-100, 300)]), WARM, opacity=0.1)
    return s, (0, 0), {}


def counter_base(s, col, W=220, H=90, top=0):
    s.shape(rrect(-W / 2, top, W, H, 4), col, sd=6)
    s.shape(rrect(-W / 2 - 8, top - 10, W + 16, 12, 3), darker(col, 0.25), sd=1.5, hd=1.5)
    for i in range(1, 5):
        x = -W / 2 + W * i / 5
        s.line([(x, top + 8), (x, top + H - 8)], darker(col, 0.35), 1.6)


def sign(s, text, y, col='#2b2f3a', fg=WARM, size=30, icon=None):
    tw = text_width(text, size)
    W = tw + 44 + (40 if icon else 0)
    s.shape(rrect(-W / 2, y, W, size + 26, 6), col, sd=3)
    x0 = -W / 2 + 22 + (40 if icon else 0)
    from font import draw_text
    draw_text(s, text, x0, y + 13, size, fg, outline=2.5)
    if icon:
        icon(s, -W / 2 + 36, y + 13 + size / 2)
    return W


def icon_dollar(s, cx, cy):
    s.fill(circle(cx, cy, 15), '#79b86a', sw=2.5)
    draw_text_centered(s, '$', cx, cy - 10, 20, '#f4f4e8', outline=2)


def icon_rifle(s, cx, cy):
    g = union(rrect(cx - 18, cy - 5, 36, 6, 1.5), poly([(cx - 18, cy - 5), (cx - 10, cy - 2), (cx - 12, cy + 7),
                                                       (cx - 19, cy + 7)]),
              poly([(cx + 1, cy), (cx + 5, cy), (cx + 7, cy + 9), (cx + 3, cy + 9)]), rrect(cx + 18, cy - 4, 6, 3, 1))
    s.fill(g, '#d8dce2', sw=2)


def icon_bullets(s, cx, cy):
    for i in (-8, 0, 8):
        g = union(rrect(cx + i - 3, cy - 4, 6, 14, 1), ellipse(cx + i, cy - 5, 3, 6).intersection(box(cx - 20, cy - 14, cx + 20, cy - 4)))
        s.fill(g, '#e0b656', sw=2)


def icon_vial(s, cx, cy):
    s.fill(rrect(cx - 6, cy - 13, 12, 26, 5), '#cfe6ea', sw=2.2)
    s.flat(rrect(cx - 4, cy - 1, 8, 12, 4), '#7cf06a')
    s.fill(rrect(cx - 7.5, cy - 16, 15, 5, 1.5), METAL, sw=2)


def counter_shop():
    s = Sprite()
    # awning posts and striped awning
    for x in (-108, 100):
        s.shape(rrect(x, -150, 8, 150, 2), '#4a4f56', sd=2)
    stripes = []
    for i in range(8):
        x = -120 + i * 30
        g = poly([(x, -168), (x + 30, -168), (x + 30, -144), (x + 15, -136), (x, -144)])
        s.shape(g, '#b23a2e' if i % 2 == 0 else '#e8e2d0', sd=2, hd=1.2, sw=2.4)
    counter_base(s, '#6b5a44')
    # goods on the counter: ammo can and boxed weapon
    s.shape(rrect(-80, -24, 40, 22, 2), OLIVE, sd=2)
    s.shape(rrect(-20, -12, 70, 10, 2), '#3a3e44', sd=1.5)
    s.shape(rrect(60, -30, 24, 28, 3), '#b59a62', sd=2)
    sign(s, 'SHOP', -218, icon=icon_dollar)
    return s, (0, 90 + 1.5)


def counter_gun_locker():
    s = Sprite()
    W, H = 200, 220
    s.shape(rrect(-W / 2, -H, W, H, 5), '#4f5a4a', sd=7)
    for x in (-W / 2 + 12, 6):
        s.shape(rrect(x, -H + 14, 82, H - 28, 3), '#455040', sd=3)
        s.fill(rrect(x + 8, -H + 26, 66, 120, 2), '#1f232a', sw=2)
        for k in range(3):
            gx = x + 18 + k * 22
            s.fill(union(rrect(gx - 3, -H + 34, 6, 96, 2), rrect(gx - 5, -H + 104, 10, 22, 2)), '#5a5e66', sw=1.6)
        for k in range(4):
            s.line([(x + 10, -H + 160 + k * 6), (x + 72, -H + 160 + k * 6)], '#2d3330', 2)
    s.fill(rrect(-6, -H + 100, 4, 22, 1.5), '#c9c2a8', sw=1.4)
    s.fill(rrect(2, -H + 100, 4, 22, 1.5), '#c9c2a8', sw=1.4)
    sign(s, 'LOCKER', -H - 50, icon=icon_rifle)
    return s, (0, 1.5)


def counter_ammo():
    s = Sprite()
    W, H = 220, 110
    s.shape(rrect(-W / 2, -H, W, H, 4), WOOD, sd=6)
    for i in range(1, 4):
        y = -H + H * i / 4
        s.line([(-W / 2 + 6, y), (W / 2 - 6, y)], darker(WOOD, 0.45), 1.6)
    for x0 in (-W / 2, W / 2 - 12):
        s.shape(rrect(x0, -H, 12, H, 2), darker(WOOD, 0.12), sd=1.5, hd=1, sw=2.4)
    s.shape(rrect(-70, -H + 30, 140, 36, 3), '#d7c8a0', sd=2)
    draw_text_centered(s, 'AMMO', 0, -H + 36, 24, '#2b2f3a', outline=0.01, weight=4.5)
    # ammo cans stacked on the lid
    for x, y in ((-80, -H - 26), (-36, -H - 26), (10, -H - 26), (-58, -H - 52)):
        s.shape(rrect(x, y, 40, 26, 3), OLIVE, sd=3)
        s.shape(rrect(x + 14, y - 5, 12, 5, 1.5), '#3a3f2e', sd=0, hd=0, sw=1.8)
    s.shape(rrect(58, -H - 34, 34, 34, 3), '#8a3a2e', sd=3)
    sign(s, 'AMMO', -H - 104, icon=icon_bullets)
    return s, (0, 1.5)


def counter_samples():
    s = Sprite()
    W, H = 150, 250
    s.shape(rrect(-W / 2, -H, W, H, 8), '#5d6670', sd=7)
    s.shape(rrect(-W / 2 + 14, -H + 20, 70, 150, 6), '#2b3a40', sd=3)
    s.fill(rrect(-W / 2 + 26, -H + 34, 46, 122, 18), '#cfe6ea', sw=2.5, opacity=0.9)
    s.flat(rrect(-W / 2 + 31, -H + 80, 36, 70, 14), '#7cf06a')
    s.flat(rrect(-W / 2 + 36, -H + 86, 8, 56, 4), '#c8ffbf')
    for k in range(4):
        s.flat(circle(-W / 2 + 46 + (k % 2) * 10, -H + 100 + k * 13, 2.5), '#e4ffe0')
    s.flat(circle(-W / 2 + 49, -H + 110, 62), '#7cf06a', opacity=0.08)
    # slot, buttons, output tray
    s.shape(rrect(22, -H + 40, 36, 14, 3), '#2b2f3a', sd=1)
    for k, c in enumerate(('#7cf06a', '#f0c84a', '#d24a3a')):
        s.fill(circle(40, -H + 80 + k * 22, 7), c, sw=2)
    s.shape(rrect(-W / 2 + 20, -H + 190, 110, 34, 4), '#2b2f3a', sd=2)
    s.flat(rrect(-W / 2 + 28, -H + 196, 94, 8, 3), '#141820')
    sign(s, 'SAMPLES', -H - 46, icon=icon_vial, size=26)
    return s, (0, 1.5)


def hanging_sign():
    s = Sprite()
    s.shape(rrect(-45, -22, 90, 44, 4), '#7d6a4a', sd=4)
    s.line([(-36, -10), (36, -10)], darker('#7d6a4a', 0.4), 1.4)
    s.line([(-36, 8), (36, 8)], darker('#7d6a4a', 0.4), 1.4)
    # painted skull warning
    s.fill(union(ellipse(0, -3, 11, 10), rrect(-6, 3, 12, 8, 2)), '#e8e2d0', sw=2)
    s.flat(circle(-4, -3, 3), OUT)
    s.flat(circle(4, -3, 3), OUT)
    for x in (-3, 0, 3):
        s.line([(x, 6), (x, 10)], OUT, 1)
    s.line([(-30, -14), (-18, 14)], '#b23a2e', 3)
    s.line([(30, -14), (18, 14)], '#b23a2e', 3)
    for x in (-36, 36):
        s.fill(circle(x, -17, 2.6), METAL, sw=1.4)
    return s, (0, 0), {'anchor_l': (-36, -17), 'anchor_r': (36, -17)}


def generator():
    s = Sprite()
    s.shape(rrect(-50, -40, 100, 60, 5), '#b08a3c', sd=5)
    s.shape(rrect(-50, 20, 100, 10, 2), '#3a3e44', sd=1, hd=1)
    s.fill(rrect(-40, -30, 40, 40, 3), '#2b2f3a', sw=2)
    s.flat(hatch(rrect(-38, -28, 36, 36, 2), 5, 0, 1.6), '#4a4f56')
    s.fill(rrect(12, -30, 28, 14, 2), '#2b2f3a', sw=2)
    s.fill(circle(20, -23, 3), '#7cf06a', sw=1.2)
    s.fill(circle(31, -23, 3), '#d24a3a', sw=1.2)
    s.line([(48, -20), (64, -30), (70, -52)], '#3a3e44', 3)
    return s, (0, 31.5)


def barrier():
    s = Sprite()
    g = poly([(-80, 35), (80, 35), (64, 0), (52, -35), (-52, -35), (-64, 0)])
    s.shape(g, '#8a8780', sd=6)
    for x in (-40, 0, 40):
        s.flat(poly([(x - 12, -28), (x + 2, -28), (x + 12, 28), (x - 2, 28)]), '#d8a23a', opacity=0.85)
    s.outline(g)
    return s, (0, 36.5)


# ---------------------------------------------------------------- scenery
def bands(s, W, H, top, bottom, n):
    for i in range(n):
        c = mix(top, bottom, i / (n - 1))
        s.flat(box(-2, H * i / n - 1, W + 2, H * (i + 1) / n + 1), c)


def sky(dusk=False):
    W, H = 1920, 1080
    s = Sprite(size=(W, H))
    if dusk:
        stops = [(0.0, '#1e2a48'), (0.22, '#2c3860'), (0.36, '#4a4670'), (0.46, '#7a546c'), (0.54, '#b4685e'),
                 (0.62, '#dc935e'), (1.0, '#eeb06a')]
        n = 24
        for i in range(n):
            t = (i + 0.5) / n
            k = max(j for j in range(len(stops) - 1) if stops[j][0] <= t)
            (t0, c0), (t1, c1) = stops[k], stops[k + 1]
            s.flat(box(-2, H * i / n - 1, W + 2, H * (i + 1) / n + 1), mix(c0, c1, (t - t0) / (t1 - t0)))
        s.flat(circle(1300, 540, 170), '#f6c27a', opacity=0.18)
        s.flat(circle(1300, 540, 120), '#f6c27a', opacity=0.25)
        s.flat(circle(1300, 540, 80), '#fbd89a', opacity=0.9)
    else:
        bands(s, W, H, '#0f1626', '#243352', 16)
    rnd = random.Random(7)
    for _ in range(120 if not dusk else 40):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(10, H * (0.7 if not dusk else 0.35))
        r = rnd.choice((1.2, 1.5, 1.8, 2.4))
        s.flat(circle(x, y, r, 3), '#e8ecf8', opacity=round(rnd.uniform(0.35, 0.9), 2))
    return s, (W / 2, H / 2)


def moon():
    s = Sprite()
    s.flat(circle(0, 0, 80), '#dfe6f2', opacity=0.08)
    s.flat(circle(0, 0, 66), '#dfe6f2', opacity=0.1)
    s.fill(circle(0, 0, 52), '#e4e8f0', stroke='#9aa4b8', sw=2)
    for x, y, r in ((-16, -12, 9), (14, 8, 12), (-6, 24, 6), (22, -20, 5)):
        s.flat(circle(x, y, r), '#c5cddc')
    s.flat(circle(0, 0, 52).difference(circle(-12, -10, 52)), '#b8c1d2', opacity=0.6)
    return s, (0, 0)


def clouds():
    W, H = 1920, 320
    s = Sprite(size=(W, H))
    t = Tile(s, W)
    rnd = random.Random(3)
    for i in range(7):
        cx, cy = rnd.uniform(0, W), rnd.uniform(80, 240)
        g = union(*[ellipse(cx + rnd.uniform(-160, 160), cy + rnd.uniform(-20, 20), rnd.uniform(80, 160),
                            rnd.uniform(22, 40)) for _ in range(5)])
        t.flat(g, '#2d3a58', opacity=0.55)
        t.flat(move(g, 0, -10).intersection(g), '#3a4868', opacity=0.35)
    return s, (W / 2, H / 2)


def skyline(W, H, col, rnd, hmin, hmax, wmin, wmax, windows, jag=False, outline=2.0, detail=None):
    s = Sprite(size=(W, H))
    t = Tile(s, W)
    x = 0
    shapes = []
    while x < W:
        bw = rnd.uniform(wmin, wmax)
        bh = rnd.uniform(hmin, hmax)
        top = H - bh
        if jag:
            pts = [(x, H + 10), (x, top + rnd.uniform(0, 30))]
            n = rnd.randint(2, 4)
            for k in range(1, n + 1):
                pts.append((x + bw * k / (n + 1), top + rnd.uniform(-10, 60)))
            pts += [(x + bw, top + rnd.uniform(0, 40)), (x + bw, H + 10)]
            g = poly(pts)
        else:
            g = box(x, top, x + bw, H + 10)
            if rnd.random() < 0.35:
                g = union(g, box(x + bw * 0.4, top - rnd.uniform(20, 50), x + bw * 0.44, top))        # antenna
            if rnd.random() < 0.3:
                g = union(g, box(x + bw * 0.15, top - 18, x + bw * 0.6, top))
        shapes.append((g, top, bw, x))
        x += bw + rnd.uniform(-8, 14)
    for g, top, bw, x0 in shapes:
        t.fill(g, col, stroke=OUT, sw=outline)
        t.flat(box(x0 + 3, top + 2, x0 + 10, H + 10).intersection(g.buffer(-outline / 2)), lighter(col, 0.06))
        if windows:
            for wy in range(int(top) + 18, H - 20, 26):
                for wx in range(int(x0) + 12, int(x0 + bw) - 12, 20):
                    r = rnd.random()
                    if r < windows:
                        t.flat(box(wx, wy, wx + 7, wy + 10), WARM, opacity=round(rnd.uniform(0.35, 0.8), 2))
                    elif r < windows + 0.25:
                        t.flat(box(wx, wy, wx + 7, wy + 10), darker(col, 0.35))
    if detail:
        detail(s, t, shapes, rnd)
    return s


def city_far():
    s = skyline(1920, 480, '#1e2a40', random.Random(11), 140, 400, 60, 150, 0.07, outline=2.0)
    return s, (960, 240)


def ruins_far():
    def holes(s, t, shapes, rnd):
        for g, top, bw, x0 in shapes:
            for k in range(rnd.randint(1, 3)):
                hx = x0 + rnd.uniform(10, max(12, bw - 30))
                hy = top + rnd.uniform(40, 160)
                t.flat(poly([(hx, hy), (hx + 18, hy - 4), (hx + 22, hy + 16), (hx + 4, hy + 20)]).intersection(
                    g.buffer(-4)), '#1a2233')
    s = skyline(1920, 520, '#252b3a', random.Random(21), 120, 330, 90, 200, 0.0, jag=True, outline=2.4, detail=holes)
    return s, (960, 260)


def ruins_near():
    W, H = 1920, 600
    s = Sprite(size=(W, H))
    t = Tile(s, W)
    rnd = random.Random(5)
    col = '#2b2f3a'
    x = 40
    while x < W:
        bw = rnd.uniform(180, 340)
        bh = rnd.uniform(220, 480)
        top = H - bh
        pts = [(x, H + 10), (x, top + rnd.uniform(0, 40))]
        for k in range(1, 5):
            pts.append((x + bw * k / 5, top + rnd.uniform(-20, 90)))
        pts += [(x + bw, top + rnd.uniform(20, 120)), (x + bw, H + 10)]
        wall = poly(pts)
        # window holes
        for wy in range(int(top) + 60, H - 80, 90):
            for wx in range(int(x) + 24, int(x + bw) - 50, 70):
                if rnd.random() < 0.75:
                    wall = wall.difference(box(wx, wy, wx + 34, wy + 46))
        t.shape(wall, col, sd=8, hd=3)
        # rebar sticking out of the broken top
        for k in range(rnd.randint(2, 4)):
            rx = x + rnd.uniform(20, bw - 20)
            ry = top + rnd.uniform(10, 60)
            t.line([(rx, ry + 30), (rx + rnd.uniform(-14, 14), ry - rnd.uniform(20, 40))], '#4a3a32', 3)
        x += bw + rnd.uniform(60, 180)
    return s, (W / 2, H / 2)


def ground_tile(base='#33302b', top='#4a443b', seed=1, name='ground'):
    W, H = 400, 300
    s = Sprite(size=(W, H))
    t = Tile(s, W)
    s.flat(box(-10, 10, W + 10, H + 10), base)
    s.flat(box(-10, 12, W + 10, 26), top)
    s.flat(box(-10, 26, W + 10, 34), darker(base, 0.15))
    s.line([(-10, 11), (W + 10, 11)], OUT, 3, cap='butt')
    rnd = random.Random(seed)
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(44, H - 10)
        t.fill(ellipse(x, y, rnd.uniform(3, 8), rnd.uniform(2, 4.5)), lighter(base, 0.1), sw=1.4)
    for _ in range(5):
        x = rnd.uniform(0, W)
        y = rnd.uniform(60, H - 40)
        t.line([(x, y), (x + 20, y + 6), (x + 34, y + 2)], darker(base, 0.35), 2)
    return s, (W / 2, H / 2), {'surface': (W / 2, 11.5)}


def platform():
    s = Sprite()
    W, H = 300, 40
    s.shape(rrect(-W / 2, -H / 2, W, 14, 2), '#5a5f68', sd=3, hd=2)
    s.shape(rrect(-W / 2 + 6, -H / 2 + 14, W - 12, 22, 2), '#3f444c', sd=3)
    for i in range(9):
        x = -W / 2 + 14 + i * (W - 28) / 8
        s.line([(x, -H / 2 + 16), (x + (W - 28) / 16, H / 2 - 6)], '#2d3138', 2.4)
        s.line([(x + (W - 28) / 16, H / 2 - 6), (x + (W - 28) / 8, -H / 2 + 16)], '#2d3138', 2.4)
    for i in range(12):
        s.fill(circle(-W / 2 + 12 + i * 25, -H / 2 + 7, 1.6), '#8a9099', sw=1)
    return s, (0, 0), {'surface': (0, -H / 2)}


def platform_wood():
    s = Sprite()
    W = 240
    s.shape(rrect(-W / 2, -10, W, 14, 2), '#7a5a3a', sd=3)
    for i in range(1, 8):
        x = -W / 2 + i * W / 8
        s.line([(x, -8), (x, 2)], darker('#7a5a3a', 0.45), 1.4)
    for x in (-W / 2 + 14, W / 2 - 22):
        s.shape(rrect(x, 4, 8, 18, 1.5), '#5e4630', sd=1)
    return s, (0, 0), {'surface': (0, -10)}


def street_lamp(broken=False):
    s = Sprite()
    s.shape(poly([(-12, 200), (12, 200), (7, 180), (-7, 180)]), '#2f333a', sd=2)
    s.shape(rrect(-4, -190, 8, 380, 3), '#3b4048', sd=3)
    arm = [(0, -186), (20, -205), (62, -208)] if not broken else [(0, -186), (22, -200), (40, -176)]
    s.line(arm, OUT, 8)
    s.line(arm, '#3b4048', 4)
    hx, hy = arm[-1]
    if broken:
        s.shape(rot(rrect(hx - 16, hy - 4, 30, 10, 3), 50, origin=(hx, hy)), '#2f333a', sd=2)
    else:
        s.shape(smooth([(hx - 20, hy - 2), (hx + 16, hy - 2), (hx + 12, hy + 8), (hx - 16, hy + 8)], 1), '#2f333a', sd=2)
        s.fill(rrect(hx - 13, hy + 7, 22, 5, 2), WARM, sw=2)
        s.flat(poly([(hx - 13, hy + 12), (hx + 9, hy + 12), (hx + 60, hy + 300), (hx - 64, hy + 300)]), WARM,
               opacity=0.08)
    return s, (0, 0), {'base': (0, 200), 'light': (hx - 2, hy + 10)}


def burnt_car():
    s = Sprite()
    body = smooth([(-200, 30), (-202, -6), (-170, -18), (-110, -24), (-70, -66), (40, -68), (96, -26), (180, -18),
                   (204, 0), (204, 30)], 1)
    s.shape(body, '#3a302b', sd=8, hd=3, extra=[(ellipse(-60, -10, 70, 20), '#5a3a2a'),
                                                  (ellipse(110, 4, 50, 16), '#4e3628'),
                                                  (ellipse(10, -50, 40, 12), '#2a2422')])
    # empty window frames
    for g in (poly([(-60, -58), (-10, -60), (-10, -28), (-92, -26)]), poly([(2, -60), (34, -60), (80, -28), (2, -28)])):
        s.fill(g, '#15181e', sw=2.5)
    s.line([(-6, -62), (-4, -24)], '#3a302b', 5)
    for cx in (-120, 122):
        s.fill(circle(cx, 30, 32), '#1b1d22', sw=3)
        s.fill(circle(cx, 30, 16), '#4a3a30', sw=2)
        s.flat(circle(cx, 30, 6), '#2a2420')
    s.line([(-40, 6), (60, 8)], '#261f1c', 2)
    s.flat(ellipse(150, -30, 10, 4), '#5a3a2a')
    return s, (0, 0), {'base': (0, 62)}


def rubble():
    s = Sprite()
    rnd = random.Random(9)
    s.shape(smooth([(-100, 30), (-80, 4), (-40, -10), (0, -26), (40, -12), (90, 6), (104, 30)], 1), '#3a3a3f', sd=5)
    for _ in range(9):
        x, y = rnd.uniform(-80, 80), rnd.uniform(-6, 22)
        w0, h0 = rnd.uniform(12, 28), rnd.uniform(8, 16)
        s.shape(rot(rrect(x - w0 / 2, y - h0 / 2, w0, h0, 2), rnd.uniform(-30, 30), origin=(x, y)),
                rnd.choice(['#55555c', '#4a4a50', '#6b5a4a']), sd=2.5, hd=1.4)
    s.line([(-30, -10), (-40, -40)], '#4a3a32', 3)
    s.line([(20, -14), (36, -44)], '#4a3a32', 3)
    return s, (0, 0), {'base': (0, 31.5)}


def build():
    items = {
        'props/crate': crate(60), 'props/crate_small': crate(40, '#7d6040'), 'props/barrel': barrel(),
        'props/barrel_blue': barrel('#3a5a7a'), 'props/jerrycan': jerrycan(), 'props/traffic_cone': cone(),
        'props/tyre_stack': tyres(), 'props/sandbags': sandbags(), 'props/fence': fence(),
        'props/barbed_wire': barbed_wire(), 'props/container': container(),
        'props/container_red': container('#7a3a2e'), 'props/floodlight': floodlight(),
        'props/floodlight_beam': floodlight_beam(), 'props/counter_shop': counter_shop(),
        'props/counter_gun_locker': counter_gun_locker(), 'props/counter_ammo': counter_ammo(),
        'props/counter_samples': counter_samples(), 'props/hanging_sign': hanging_sign(),
        'props/generator': generator(), 'props/concrete_barrier': barrier(),
        'scenery/sky': sky(), 'scenery/sky_dusk': sky(True), 'scenery/moon': moon(), 'scenery/clouds': clouds(),
        'scenery/city_far': city_far(), 'scenery/ruins_far': ruins_far(), 'scenery/ruins_near': ruins_near(),
        'scenery/ground_tile': ground_tile(), 'scenery/ground_base': ground_tile('#4a4740', '#6a665c', 2),
        'scenery/platform': platform(), 'scenery/platform_wood': platform_wood(),
        'scenery/street_lamp': street_lamp(), 'scenery/street_lamp_broken': street_lamp(True),
        'scenery/burnt_car': burnt_car(), 'scenery/rubble': rubble(),
    }
    for rel, spec in items.items():
        s, piv = spec[0], spec[1]
        pts = {}
        if len(spec) > 2 and isinstance(spec[2], dict):
            pts = dict(spec[2])
        elif len(spec) == 2 and rel.startswith('props/'):
            pass
        if rel.startswith('props/') and len(spec) == 2:
            # standing props: the drawing's pivot is the centre; the returned point is the ground contact
            base = piv
            b = s.geoms().bounds
            centre = ((b[0] + b[2]) / 2.0, (b[1] + b[3]) / 2.0)
            pts = {'base': base}
            piv = centre
        s.write(rel, pivot=piv, points=pts)


if __name__ == '__main__':
    build()
