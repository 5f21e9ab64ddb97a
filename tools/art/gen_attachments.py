"""Weapon attachments (attachments/): drawn at the weapons' scale, each with its pivot at the mount it
fits (optics sit on top of it, grips and bottom-rail parts hang below, muzzle devices run forward,
side-rail parts centre on it); their workshop icons (ui/attachment_*), the empty-slot icon and the
ring of a slot button (ui/slot_ring)."""
from svgkit import OUT, Sprite, box, circle, darker, ellipse, lighter, poly, rrect, union

BLK = '#2e3035'
STEEL = '#4a4e56'
GLASS = '#5d86a8'
RED = '#c94a3a'
TAN = '#b09a6e'
WHITE = '#f2f4f8'
PANEL = '#10141c'
EDGE = '#3a4256'


def red_dot(s):
    s.shape(rrect(-7, -9, 14, 8, 2.5), BLK, sd=1.5, hd=1, sw=1.6)
    s.flat(ellipse(6.2, -5, 1.1, 2.3), RED)
    s.shape(rrect(-5, -2.2, 10, 2.4, 0.8), STEEL, sd=0, hd=0, sw=1.2)


def holographic(s):
    s.shape(union(rrect(-9, -11, 18, 10, 1.5), box(-9, -3, 9, -0.5)), BLK, sd=1.5, hd=1, sw=1.6)
    s.flat(rrect(-6, -9.5, 10, 6, 1), GLASS)
    s.flat(circle(-1, -6.5, 1, 6), RED)


def scope_4x(s):
    g = union(rrect(-14, -10, 28, 6.4, 3.2), poly([(10, -10), (16, -12), (16, -2), (10, -4)]),
              poly([(-10, -10), (-16, -11.5), (-16, -2.5), (-10, -4)]))
    s.shape(g, BLK, sd=1.5, hd=1, sw=1.6)
    s.flat(ellipse(15.5, -7, 0.8, 3.6), GLASS)
    s.shape(rrect(-2.5, -13, 5, 3, 1), BLK, sd=0, hd=0, sw=1.2)
    for x in (-8, 5):
        s.shape(rrect(x, -4, 3.5, 4, 0.8), STEEL, sd=0, hd=0, sw=1.2)


def vertical_grip(s):
    s.shape(union(rrect(-3.5, 0, 7, 3, 1), rrect(-3, 1, 6, 15, 2.5)), BLK, sd=1.5, hd=1, sw=1.6)
    for y in (6, 9, 12):
        s.line([(-2, y), (2, y)], darker(BLK, 0.5), 0.8)


def angled_grip(s):
    s.shape(union(rrect(-8, 0, 16, 3, 1), poly([(-7, 2), (6, 2), (-2, 9), (-7, 9)])), BLK, sd=1.5, hd=1, sw=1.6)


def compensator(s):
    s.shape(rrect(0, -2.8, 8, 5.6, 1), STEEL, sd=1, hd=0.6, sw=1.4)
    for x in (2.5, 5):
        s.flat(rrect(x, -2.2, 1.2, 1.6, 0.3), darker(STEEL, 0.6))


def muzzle_brake(s):
    s.shape(rrect(0, -4, 12, 8, 1.5), BLK, sd=1.2, hd=0.8, sw=1.6)
    for x in (2.5, 5.8, 9):
        s.flat(rrect(x, -3, 1.6, 6, 0.5), darker(BLK, 0.6))


def suppressor(s):
    s.shape(rrect(0, -3.6, 26, 7.2, 3), BLK, sd=1.5, hd=1, sw=1.6)
    s.line([(3, -3.6), (3, 3.6)], darker(BLK, 0.5), 0.9)
    s.line([(23, -3.6), (23, 3.6)], darker(BLK, 0.5), 0.9)


def bipod(s):
    s.shape(rrect(-4, 0, 8, 4, 1), BLK, sd=0.8, hd=0.6, sw=1.4)
    s.line([(-1.5, 3.5), (-7, 16)], OUT, 3.2)
    s.line([(1.5, 3.5), (7, 16)], OUT, 3.2)
    s.line([(-1.5, 3.5), (-7, 16)], STEEL, 1.6)
    s.line([(1.5, 3.5), (7, 16)], STEEL, 1.6)


def hand_stop(s):
    s.shape(poly([(-6, 0), (6, 0), (4, 5), (-2, 5)]), BLK, sd=1, hd=0.6, sw=1.5)


def laser(s):
    s.shape(rrect(-6, -3, 12, 6, 1.4), TAN, sd=1, hd=0.8, sw=1.5)
    s.flat(ellipse(5.6, -0.5, 0.9, 1.4), RED)
    s.flat(rrect(-3.5, -1.5, 3, 1.4, 0.4), darker(TAN, 0.4))


def tactical_light(s):
    s.shape(union(rrect(-7, -3, 11, 6, 2), rrect(3, -4, 4, 8, 1.2)), BLK, sd=1, hd=0.8, sw=1.5)
    s.flat(ellipse(6.6, 0, 0.9, 3), '#fff3b0')


def rail_cover(s):
    s.shape(rrect(-8, -2, 16, 4, 1.5), TAN, sd=0.8, hd=0.6, sw=1.4)
    for x in (-5, -1, 3):
        s.line([(x, -1), (x, 1)], darker(TAN, 0.4), 0.8)


ATTACHMENTS = [('red_dot', red_dot), ('holographic', holographic), ('scope_4x', scope_4x),
               ('vertical_grip', vertical_grip), ('angled_grip', angled_grip), ('compensator', compensator),
               ('muzzle_brake', muzzle_brake), ('suppressor', suppressor), ('bipod', bipod),
               ('hand_stop', hand_stop), ('laser', laser), ('tactical_light', tactical_light),
               ('rail_cover', rail_cover)]


def icon(draw, k):
    """A round tile with the attachment drawn k times larger, centred."""
    probe = Sprite()
    draw(probe)
    probe.scaled(k)
    b = probe.geoms().bounds
    cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    s = Sprite(size=(96, 96))
    s.fill(circle(48, 48, 45, 16), PANEL, stroke=EDGE, sw=3)
    art = Sprite()
    draw(art)
    art.scaled(k)
    for kind, g, a in art.items:
        if kind == 'path':
            from svgkit import move
            s.items.append((kind, move(g, 48 - cx, 48 - cy), a))
        else:
            s.items.append((kind, [(x + 48 - cx, y + 48 - cy) for x, y in g], a))
    return s


def build():
    for name, draw in ATTACHMENTS:
        s = Sprite()
        draw(s)
        s.write('attachments/' + name, pivot=(0, 0))
        probe = Sprite()
        draw(probe)
        b = probe.geoms().bounds
        k = 62.0 / max(b[2] - b[0], b[3] - b[1])
        icon(draw, k).write('ui/attachment_' + name, pivot=(48, 48))
    none = Sprite(size=(96, 96))
    none.fill(circle(48, 48, 45, 16), PANEL, stroke=EDGE, sw=3)
    none.outline(circle(48, 48, 22, 16), sw=5, color='#8a93a6')
    none.line([(33, 63), (63, 33)], '#8a93a6', 5)
    none.write('ui/attachment_none', pivot=(48, 48))
    ring = Sprite(size=(48, 48))
    ring.fill(circle(24, 24, 21, 16), PANEL, stroke='#ffd68a', sw=3.5, opacity=0.85)
    ring.line([(24, 14), (24, 34)], WHITE, 4)
    ring.line([(14, 24), (34, 24)], WHITE, 4)
    ring.write('ui/slot_ring', pivot=(24, 24))


if __name__ == '__main__':
    build()
