"""Interface art (ui/): sticks, round action buttons with icons, panels, rarity frames, currency icons,
bars, loading ring, night-vision tube overlays, vignettes and the title logo."""
import math

from font import draw_text, draw_text_centered, text_width
from svgkit import (OUT, Sprite, box, capsule, circle, darker, ellipse, lighter, mix, move, poly, rot, rrect,
                    smooth, union)

PANEL = '#10141c'
WHITE = '#f2f4f8'
EDGE = '#3a4256'
GOLD = '#ffeb04'
RARITY = {1: '#ffffff', 2: '#00ff00', 3: '#00ffff', 4: '#ff00ff', 5: '#ffeb04'}


def arc(cx, cy, r0, r1, a0, a1, steps=48):
    """Ring sector between radii r0..r1 and angles a0..a1 (degrees, clockwise from 12 o'clock)."""
    pts = []
    n = max(4, int(steps * abs(a1 - a0) / 360))
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + math.sin(a) * r1, cy - math.cos(a) * r1))
    for i in range(n, -1, -1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + math.sin(a) * r0, cy - math.cos(a) * r0))
    return poly(pts)


def ico(s, g, col=WHITE, sw=3.0):
    s.fill(g, col, sw=sw)


def stroke(s, pts, col=WHITE, w=7.0):
    s.line(pts, OUT, w + 6)
    s.line(pts, col, w)


# ---------------------------------------------------------------- icons (drawn around 0, 0, about 70 px across)
def i_fire(s):
    stroke(s, [(-30, 0), (-12, 0)])
    stroke(s, [(12, 0), (30, 0)])
    stroke(s, [(0, -30), (0, -12)])
    stroke(s, [(0, 12), (0, 30)])
    s.outline(circle(0, 0, 21), sw=12)
    s.outline(circle(0, 0, 21), sw=5, color='#ff7a3a')
    ico(s, circle(0, 0, 4.5), '#ff7a3a')


def i_reload(s):
    ring = arc(0, 0, 18, 27, 40, 300)
    ico(s, ring)
    a = math.radians(40)
    tip = (math.sin(a) * 22.5, -math.cos(a) * 22.5)
    ico(s, poly([(tip[0] - 13, tip[1] - 6), (tip[0] + 7, tip[1] - 14), (tip[0] + 5, tip[1] + 8)]))
    ico(s, rrect(-6, -10, 12, 22, 2.5), '#c9a14a', sw=2.5)


def i_interact(s):
    palm = smooth([(-16, -2), (-16, 18), (-8, 28), (10, 28), (18, 16), (18, -4), (-16, -4)], 1)
    fingers = [capsule((x, -2), (x, y), 4.4) for x, y in ((-12, -18), (-3, -26), (6, -24), (14, -16))]
    ico(s, union(palm, *fingers))
    ico(s, capsule((-16, 10), (-26, 0), 4.4))


def i_grenade(s):
    ico(s, ellipse(0, 6, 17, 21), '#8fa36a')
    for y in (-4, 6, 16):
        s.line([(-14, y), (14, y)], OUT, 2.4)
    ico(s, rrect(-8, -22, 16, 9, 2))
    ico(s, poly([(6, -20), (22, -16), (20, 8), (15, 8), (15, -12), (6, -14)]))
    s.outline(circle(-13, -22, 6), sw=8)
    s.outline(circle(-13, -22, 6), sw=3, color=WHITE)


def i_kick(s):
    g = smooth([(-14, -30), (4, -30), (4, 2), (26, 8), (30, 22), (-16, 22)], 1)
    ico(s, g)
    ico(s, rrect(-18, 18, 50, 8, 3), '#9aa0aa')
    for k in range(3):
        stroke(s, [(32 + k * 2, -14 + k * 10), (44 + k * 2, -18 + k * 10)], '#ffd68a', 4)


def i_swap(s):
    stroke(s, [(-24, -10), (20, -10)])
    ico(s, poly([(16, -22), (32, -10), (16, 2)]))
    stroke(s, [(24, 12), (-20, 12)])
    ico(s, poly([(-16, 0), (-32, 12), (-16, 24)]))


def i_pause(s):
    ico(s, rrect(-16, -22, 11, 44, 3))
    ico(s, rrect(5, -22, 11, 44, 3))


def i_settings(s):
    teeth = [rot(rrect(-5, -30, 10, 14, 2), a) for a in range(0, 360, 45)]
    ico(s, union(circle(0, 0, 21), *teeth).difference(circle(0, 0, 9)))


def i_nvg(s):
    ico(s, rrect(-30, -8, 60, 20, 8), '#9aa0aa')
    for x in (-16, 16):
        ico(s, circle(x, 2, 11), '#2b2f3a')
        s.flat(circle(x, 2, 6.5), '#6ff29a')
    ico(s, rrect(-6, -22, 12, 14, 3))


def i_flashlight(s):
    ico(s, poly([(-28, -6), (2, -6), (14, -16), (14, 16), (2, 6), (-28, 6)]), '#9aa0aa')
    s.flat(poly([(14, -14), (38, -24), (38, 24), (14, 14)]), '#ffd68a', opacity=0.7)
    ico(s, rrect(-18, -3, 8, 6, 1), '#ffd68a', sw=2)


def i_safety(s):
    g = smooth([(0, -30), (24, -20), (22, 6), (0, 28), (-22, 6), (-24, -20)], 1)
    ico(s, g)
    stroke(s, [(-10, 0), (-2, 9), (12, -10)], '#4ec27a', 5)


def i_melee(s):
    ico(s, rot(union(rrect(-4, 6, 8, 24, 3), rrect(-9, 2, 18, 5, 1.5)), -40), '#7d6040')
    ico(s, rot(poly([(-4, 2), (-5, -22), (0, -32), (5, -22), (4, 2)]), -40))


def i_sell(s):
    ico(s, rrect(-26, -16, 14, 30, 6), '#cfe6ea')
    s.flat(rrect(-23.5, -2, 9, 13, 4), '#7cf06a')
    stroke(s, [(-6, 0), (6, 0)], WHITE, 5)
    ico(s, poly([(4, -8), (13, 0), (4, 8)]))
    ico(s, circle(24, 0, 13), '#79b86a')
    draw_text_centered(s, '$', 24, -8.5, 17, WHITE, outline=1.5)


BUTTONS = {
    'fire': (i_fire, '#ff7a3a'), 'reload': (i_reload, WHITE), 'interact': (i_interact, '#7cd8ff'),
    'grenade': (i_grenade, '#9fd46a'), 'kick': (i_kick, '#ffd68a'), 'swap': (i_swap, WHITE),
    'pause': (i_pause, WHITE), 'settings': (i_settings, WHITE), 'nvg': (i_nvg, '#6ff29a'),
    'flashlight': (i_flashlight, '#ffd68a'), 'safety': (i_safety, '#4ec27a'), 'melee': (i_melee, WHITE),
    'sell': (i_sell, '#7cf06a'),
}


def button(name):
    draw, ring = BUTTONS[name]
    small = name in ('pause', 'settings')
    R = 44 if small else 64
    s = Sprite(size=(2 * R + 8, 2 * R + 8))
    c = R + 4
    body = circle(c, c, R, 16)
    s.fill(body, PANEL, stroke=None, opacity=0.8)
    s.outline(circle(c, c, R - 2, 16), sw=5, color=ring)
    s.outline(circle(c, c, R + 1.5, 16), sw=2, color=OUT)
    s.flat(arc(c, c, R - 12, R - 6, -60, 60), WHITE, opacity=0.12)          # gloss
    icon = Sprite()
    draw(icon)
    if small:
        icon.scaled(0.7)
    for kind, g, a in icon.items:
        if kind == 'path':
            s.items.append((kind, move(g, c, c), a))
        else:
            s.items.append((kind, [(x + c, y + c) for x, y in g], a))
    return s, (c, c)


# ---------------------------------------------------------------- sticks and HUD
def stick_base():
    s = Sprite(size=(248, 248))
    c = 124
    s.fill(circle(c, c, 116, 16), PANEL, stroke=None, opacity=0.55)
    s.outline(circle(c, c, 114, 16), sw=4, color='#e8ecf4')
    s.outline(circle(c, c, 117.5, 16), sw=2, color=OUT)
    s.outline(circle(c, c, 80, 16), sw=2, color='#e8ecf4')
    for a in (0, 90, 180, 270):
        g = rot(poly([(c - 9, c - 96), (c + 9, c - 96), (c, c - 107)]), a, origin=(c, c))
        s.fill(g, '#e8ecf4', sw=2, opacity=0.85)
    return s, (c, c)


def stick_knob():
    s = Sprite(size=(112, 112))
    c = 56
    s.fill(circle(c, c, 50, 16), '#c9d0dc', sw=3.5)
    s.flat(circle(c, c + 4, 42, 16), '#9aa4b6')
    s.flat(circle(c, c - 2, 40, 16), '#dfe5ee')
    s.flat(ellipse(c - 12, c - 18, 16, 9, rot=-20), '#ffffff', opacity=0.6)
    s.outline(circle(c, c, 30, 16), sw=2, color='#8a94a6')
    return s, (c, c)


def trigger_marker():
    s = Sprite(size=(180, 180))
    c = 90
    for a in range(0, 360, 30):
        s.fill(arc(c, c, 78, 86, a + 4, a + 22), '#ff7a3a', sw=1.5, opacity=0.85)
    return s, (c, c)


def icon_magazine():
    s = Sprite(size=(30, 48))
    g = smooth([(5, 4), (21, 4), (25, 42), (9, 42)], 1)
    s.shape(g, '#d8dce2', sd=3, hd=1.5)
    s.flat(rrect(7, 1, 9, 5, 1.5), '#c9a14a')
    s.line([(10, 12), (13, 36)], darker('#d8dce2', 0.4), 1.5)
    return s, (15, 24)


def icon_magazine_empty():
    s = Sprite(size=(30, 48))
    g = smooth([(5, 4), (21, 4), (25, 42), (9, 42)], 1)
    s.fill(g, PANEL, sw=3, opacity=0.6)
    s.outline(g, sw=2, color='#6a7288')
    return s, (15, 24)


def icon_dollar():
    s = Sprite(size=(52, 52))
    s.fill(circle(26, 26, 22, 12), '#e0b12a', sw=3)
    s.flat(circle(26, 28, 17, 12), '#b8870f')
    s.flat(circle(26, 25, 17, 12), '#f5c93e')
    draw_text_centered(s, '$', 26, 14, 24, '#fff5cc', outline=2)
    return s, (26, 26)


def icon_sample():
    s = Sprite(size=(52, 52))
    s.fill(rrect(17, 8, 18, 38, 8), '#cfe6ea', sw=3)
    s.flat(rrect(20, 24, 12, 19, 5.5), '#7cf06a')
    s.flat(rrect(22, 26, 3, 13, 1.5), '#d8ffd0')
    s.fill(rrect(14, 4, 24, 8, 2), '#5d6168', sw=2.5)
    return s, (26, 26)


def icon_simple(name):
    s = Sprite(size=(56, 56))
    c = 28
    if name == 'health':
        s.fill(union(box(c - 8, c - 22, c + 8, c + 22), box(c - 22, c - 8, c + 22, c + 8)).buffer(2), '#e23a3a', sw=3)
    elif name == 'grenade':
        g = Sprite()
        i_grenade(g)
        g.scaled(0.62)
        for kind, gg, a in g.items:
            s.items.append((kind, move(gg, c, c + 2) if kind == 'path' else [(x + c, y + c + 2) for x, y in gg], a))
    elif name == 'zombie':
        head = smooth([(c - 14, c + 18), (c - 18, c - 2), (c - 12, c - 18), (c + 6, c - 20), (c + 18, c - 8),
                       (c + 17, c + 6), (c + 10, c + 18)], 2)
        s.fill(head, '#8fa37a', sw=3)
        s.fill(ellipse(c + 6, c - 3, 4.5, 3.6), '#f2e27a', sw=1.6)
        s.fill(ellipse(c - 6, c - 3, 4.5, 3.6), '#f2e27a', sw=1.6)
        s.line([(c - 8, c + 10), (c - 2, c + 7), (c + 4, c + 10), (c + 9, c + 7)], OUT, 2.4)
    elif name == 'lock':
        s.outline(rrect(c - 11, c - 22, 22, 26, 10), sw=9)
        s.outline(rrect(c - 11, c - 22, 22, 26, 10), sw=4, color='#c9d0dc')
        s.fill(rrect(c - 17, c - 6, 34, 28, 4), '#c9d0dc', sw=3)
        s.flat(circle(c, c + 6, 4), OUT)
    elif name == 'star':
        pts = []
        for i in range(10):
            a = math.radians(i * 36)
            r = 24 if i % 2 == 0 else 10
            pts.append((c + math.sin(a) * r, c - math.cos(a) * r))
        s.fill(poly(pts), GOLD, sw=3)
    elif name == 'wave':
        s.fill(union(ellipse(c, c - 4, 18, 17), rrect(c - 10, c + 6, 20, 14, 3)), '#e8e2d0', sw=3)
        s.flat(circle(c - 7, c - 4, 5), OUT)
        s.flat(circle(c + 7, c - 4, 5), OUT)
        for x in (c - 5, c, c + 5):
            s.line([(x, c + 12), (x, c + 19)], OUT, 1.8)
    return s, (c, c)


def bar(kind):
    if kind == 'frame':
        s = Sprite(size=(320, 40))
        s.fill(rrect(3, 3, 314, 34, 12), PANEL, stroke=None, opacity=0.8)
        s.outline(rrect(3, 3, 314, 34, 12), sw=3, color=EDGE)
        return s, (0, 20)
    col = {'health': '#e23a3a', 'xp': '#3ab0ff', 'gold': GOLD}[kind]
    s = Sprite(size=(308, 28))
    s.fill(rrect(2, 2, 304, 24, 9), col, stroke=None)
    s.flat(rrect(6, 4, 296, 7, 3.5), lighter(col, 0.35), opacity=0.8)
    s.flat(rrect(2, 18, 304, 8, 4).intersection(rrect(2, 2, 304, 24, 9)), darker(col, 0.25))
    return s, (0, 14)


def panel(w, h, r=18, header=False):
    s = Sprite(size=(w, h))
    s.fill(rrect(2, 2, w - 4, h - 4, r), PANEL, stroke=None, opacity=0.8)
    if header:
        s.flat(rrect(2, 2, w - 4, 64, r).union(box(2, 40, w - 2, 66)), '#1c2332', opacity=0.9)
        s.line([(14, 66), (w - 14, 66)], EDGE, 2)
    s.outline(rrect(2, 2, w - 4, h - 4, r), sw=3, color=EDGE)
    return s, (w / 2, h / 2)


def rarity_frame(level):
    col = RARITY.get(level, '#ffffff')
    s = Sprite(size=(128, 128))
    s.fill(rrect(4, 4, 120, 120, 14), PANEL, stroke=None, opacity=0.8)
    s.flat(rrect(8, 70, 112, 50, 10), col, opacity=0.14)
    s.outline(rrect(4, 4, 120, 120, 14), sw=5, color=col)
    s.outline(rrect(1.5, 1.5, 125, 125, 16), sw=2, color=OUT)
    for k in range(min(level, 5) if level in RARITY else 0):
        s.fill(circle(20 + k * 12, 112, 3.6), col, sw=1.5)
    return s, (64, 64)


def slot_frame():
    s = Sprite(size=(220, 110))
    s.fill(rrect(3, 3, 214, 104, 16), PANEL, stroke=None, opacity=0.8)
    s.outline(rrect(3, 3, 214, 104, 16), sw=3, color=EDGE)
    s.flat(rrect(10, 86, 200, 14, 6), '#ffffff', opacity=0.08)
    return s, (110, 55)


def button_wide(accent=False):
    s = Sprite(size=(340, 96))
    col = '#c99a1c' if accent else '#2a3346'
    s.fill(rrect(4, 4, 332, 88, 22), col, sw=3)
    s.flat(rrect(12, 10, 316, 28, 14), lighter(col, 0.25), opacity=0.5)
    s.flat(rrect(4, 62, 332, 30, 16).intersection(rrect(4, 4, 332, 88, 22)), darker(col, 0.25))
    s.outline(rrect(4, 4, 332, 88, 22), sw=3)
    return s, (170, 48)


def close_button():
    s = Sprite(size=(84, 84))
    s.fill(circle(42, 42, 36, 12), '#b23a2e', sw=3)
    stroke(s, [(28, 28), (56, 56)], WHITE, 6)
    stroke(s, [(56, 28), (28, 56)], WHITE, 6)
    return s, (42, 42)


def slider(kind):
    if kind == 'track':
        s = Sprite(size=(420, 28))
        s.fill(rrect(3, 6, 414, 16, 8), PANEL, stroke=EDGE, sw=3, opacity=0.9)
        return s, (0, 14)
    s = Sprite(size=(52, 52))
    s.fill(circle(26, 26, 21, 12), '#dfe5ee', sw=3)
    s.flat(ellipse(20, 19, 8, 5), '#ffffff', opacity=0.7)
    return s, (26, 26)


def loading_ring():
    s = Sprite(size=(132, 132))
    s.fill(arc(66, 66, 44, 58, 0, 359.9, 96), PANEL, stroke=None, opacity=0.7)
    s.fill(arc(66, 66, 46, 56, 0, 270, 96), GOLD, sw=2)
    s.flat(circle(66 + math.sin(math.radians(270)) * 51, 66 - math.cos(math.radians(270)) * 51, 5), GOLD)
    return s, (66, 66)


def pointer_arrow():
    s = Sprite(size=(72, 72))
    s.fill(poly([(66, 36), (18, 12), (28, 36), (18, 60)]), '#ffd68a', sw=3.5)
    return s, (36, 36)


def pointer_cross():
    s = Sprite(size=(72, 72))
    stroke(s, [(20, 20), (52, 52)], '#ffd68a', 7)
    stroke(s, [(52, 20), (20, 52)], '#ffd68a', 7)
    return s, (36, 36)


def nvg_overlay(tubes):
    W, H = 1920, 1080
    s = Sprite(size=(W, H))
    if tubes == 1:
        holes = circle(W / 2, H / 2, 500, 32)
    elif tubes == 2:
        holes = union(circle(W / 2 - 300, H / 2, 450, 32), circle(W / 2 + 300, H / 2, 450, 32))
    else:
        holes = union(circle(W / 2 - 250, H / 2, 380, 32), circle(W / 2 + 250, H / 2, 380, 32),
                      ellipse(W / 2 - 700, H / 2 + 20, 260, 340, rot=12), ellipse(W / 2 + 700, H / 2 + 20, 260, 340, rot=-12))
    frame = box(-4, -4, W + 4, H + 4)
    s.flat(frame.difference(holes), '#020403')
    for d, op in ((10, 0.45), (24, 0.3), (44, 0.18)):
        s.flat(holes.difference(holes.buffer(-d)), '#020403', opacity=op)
    # faint scan lines so the view reads as an image intensifier
    lines = union(*[box(0, y, W, y + 2) for y in range(0, H, 8)]).intersection(holes)
    s.flat(lines, '#000000', opacity=0.12)
    return s, (W / 2, H / 2)


def vignette(col, strength):
    W, H = 1920, 1080
    s = Sprite(size=(W, H))
    frame = box(-4, -4, W + 4, H + 4)
    for k, op in enumerate((0.16, 0.14, 0.12, 0.1, 0.08)):
        inner = ellipse(W / 2, H / 2, W * (0.62 - 0.04 * (4 - k)), H * (0.66 - 0.05 * (4 - k)))
        s.flat(frame.difference(inner), col, opacity=round(op * strength, 3))
    return s, (W / 2, H / 2)


def title_logo():
    s = Sprite(size=(1000, 260))
    text = 'NIGHTFALL'
    size, gap, weight = 104, 2.3, 18
    tw = text_width(text, size, gap)
    x0 = (1000 - tw) / 2
    k = size / 6.0
    # the moon rising behind the A
    ax = x0 + (4 + 0 + 4 + 4 + 4 + 4 + gap * 6) * k + 2 * k
    s.flat(circle(ax, 92, 84, 16), '#e4e8f0', opacity=0.12)
    s.fill(circle(ax, 92, 70, 16), '#dfe4ee', stroke='#9aa4b8', sw=3)
    s.flat(circle(ax, 92, 70, 16).difference(circle(ax + 24, 80, 66, 16)), '#b8c1d2', opacity=0.7)
    top = 40
    draw_text(s, text, x0 + 5, top + 6, size, '#0b0f1a', weight=weight, outline=4, gap=gap)      # drop shadow
    draw_text(s, text, x0, top, size, '#ece7da', weight=weight, outline=4, gap=gap)
    # blood dripping from the feet of a few letters
    bottom = top + size
    for x, ln in ((x0 + 2, 30), (x0 + (8 + 2 * gap) * k + 0, 22), (x0 + (20 + 5 * gap) * k + 4 * k, 40),
                  (x0 + (28 + 8 * gap) * k - 2, 26)):
        d = union(capsule((x, bottom - 2), (x, bottom + ln), 6, 3.8), circle(x, bottom + ln + 2, 6.5))
        s.fill(d, '#a3161c', sw=2.5)
    draw_text_centered(s, 'SURVIVE THE NIGHT', 500, 210, 28, '#ffd68a', outline=2.5, gap=1.8)
    return s, (500, 130)


def build():
    items = {}
    for name in BUTTONS:
        items['ui/button_' + name] = button(name)
    items.update({
        'ui/stick_base': stick_base(), 'ui/stick_knob': stick_knob(), 'ui/trigger_marker': trigger_marker(),
        'ui/icon_magazine': icon_magazine(), 'ui/icon_magazine_empty': icon_magazine_empty(),
        'ui/icon_dollar': icon_dollar(), 'ui/icon_sample': icon_sample(),
        'ui/icon_health': icon_simple('health'), 'ui/icon_grenade': icon_simple('grenade'),
        'ui/icon_zombie': icon_simple('zombie'), 'ui/icon_lock': icon_simple('lock'),
        'ui/icon_star': icon_simple('star'), 'ui/icon_wave': icon_simple('wave'),
        'ui/health_bar_frame': bar('frame'), 'ui/health_bar_fill': bar('health'), 'ui/xp_bar_fill': bar('xp'),
        'ui/progress_bar_fill': bar('gold'),
        'ui/panel': panel(600, 400), 'ui/panel_small': panel(320, 160, 14), 'ui/panel_header': panel(800, 560, 22, True),
        'ui/slot_frame': slot_frame(), 'ui/button_wide': button_wide(), 'ui/button_wide_accent': button_wide(True),
        'ui/button_close': close_button(), 'ui/slider_track': slider('track'), 'ui/slider_knob': slider('knob'),
        'ui/loading_ring': loading_ring(), 'ui/pointer_arrow': pointer_arrow(), 'ui/pointer_cross': pointer_cross(),
        'ui/nvg_single': nvg_overlay(1), 'ui/nvg_double': nvg_overlay(2), 'ui/nvg_quad': nvg_overlay(4),
        'ui/vignette_dark': vignette('#000000', 1.0), 'ui/vignette_red': vignette('#6e0f12', 1.3),
        'ui/title_logo': title_logo(),
    })
    items['ui/rarity_frame'] = rarity_frame(0)
    for k in range(1, 6):
        items['ui/rarity_frame_%d' % k] = rarity_frame(k)
    for rel, (s, piv) in items.items():
        s.write(rel, pivot=piv)


if __name__ == '__main__':
    build()
