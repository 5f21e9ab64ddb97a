"""Shot and gore effects (fx/) and the drops dead zombies leave (pickups/)."""
import math

from font import draw_text_centered
from svgkit import (OUT, Sprite, box, capsule, circle, darker, ellipse, lighter, move, poly, rot, rrect, smooth,
                    union)

HOT_CORE = '#fff3b0'
HOT_MID = '#ffd45e'
HOT_OUT = '#ff9a2e'
BLOOD = '#a3161c'
BLOOD_DARK = '#6e0f12'
BRASS = '#c9a14a'


def star(cx, cy, r_out, r_in, n, rot0=0.0, stretch=1.0):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot0 + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r * stretch, cy + math.sin(a) * r))
    return poly(pts)


def flame(length, height, spikes=5):
    """Muzzle flame pointing right from (0, 0)."""
    pts = [(0, -height * 0.35)]
    for i in range(spikes):
        t = (i + 0.5) / spikes
        x = length * (0.3 + 0.7 * t)
        yk = (1 - t) * height * 0.5 + 1
        pts.append((x * 0.85, -yk * (1.25 if i % 2 else 0.7)))
    pts.append((length, 0))
    for i in reversed(range(spikes)):
        t = (i + 0.5) / spikes
        x = length * (0.3 + 0.7 * t)
        yk = (1 - t) * height * 0.5 + 1
        pts.append((x * 0.85, yk * (0.7 if i % 2 else 1.25)))
    pts.append((0, height * 0.35))
    return smooth(pts, 1)


def fx():
    out = {}
    # tracer: stretched along x by the renderer; pivot at the muzzle end
    s = Sprite(size=(128, 8))
    s.flat(rrect(0, 1, 128, 6, 3), HOT_OUT, opacity=0.45)
    s.flat(rrect(24, 2.5, 104, 3, 1.5), HOT_CORE)
    s.flat(rrect(0, 3, 30, 2, 1), HOT_MID, opacity=0.8)
    out['fx/tracer'] = (s, (0, 4), {})
    # muzzle flashes (no outline: the only bright, warm things at night)
    for name, L, H in (('muzzle_flash', 38, 22), ('muzzle_flash_large', 62, 34)):
        s = Sprite()
        s.flat(flame(L, H), HOT_OUT, opacity=0.9)
        s.flat(flame(L * 0.72, H * 0.68, 4), HOT_MID)
        s.flat(flame(L * 0.42, H * 0.4, 3), HOT_CORE)
        s.flat(star(L * 0.08, 0, H * 0.55, H * 0.18, 4, 45), HOT_MID, opacity=0.8)
        out['fx/' + name] = (s, (0, 0), {})
    s = Sprite()
    s.flat(poly([(-7, 0), (0, -1.8), (7, 0), (0, 1.8)]), HOT_OUT)
    s.flat(poly([(-4.5, 0), (0, -0.9), (5, 0), (0, 0.9)]), HOT_CORE)
    out['fx/spark'] = (s, (0, 0), {})
    s = Sprite()
    drop = smooth([(0, -6), (2.2, -1.5), (3.4, 2), (2, 4.6), (-2, 4.6), (-3.4, 2), (-2.2, -1.5)], 2)
    s.fill(drop, BLOOD, stroke=BLOOD_DARK, sw=1.5)
    s.flat(ellipse(-1, 1, 0.9, 1.3), '#d9474c')
    out['fx/blood_drop'] = (s, (0, 0), {})
    # casings (outline kept thin: they are tiny)
    for name, L, r in (('casing_small', 6, 1.6), ('casing_medium', 9, 1.9), ('casing_large', 13, 2.4)):
        s = Sprite()
        g = union(rrect(-L / 2, -r, L * 0.8, r * 2, 0.6),
                  poly([(L * 0.3, -r), (L / 2, -r * 0.55), (L / 2, r * 0.55), (L * 0.3, r)]))
        s.shape(g, BRASS, sd=1, hd=0.8, sw=1.2)
        s.line([(-L / 2 + 1.2, -r + 0.4), (-L / 2 + 1.2, r - 0.4)], darker(BRASS, 0.35), 0.8)
        out['fx/' + name] = (s, (0, 0), {})
    s = Sprite()
    s.shape(rrect(-6, -2.6, 9, 5.2, 1), '#b23a2e', sd=1, hd=0.8, sw=1.2)
    s.shape(rrect(3, -2.8, 3.6, 5.6, 0.8), BRASS, sd=0.6, hd=0, sw=1.2)
    out['fx/casing_shell'] = (s, (0, 0), {})
    # wound marks left on a limb
    for name, r in (('wound_small', 2.6), ('wound_medium', 3.8), ('wound_large', 5.6)):
        s = Sprite()
        splat = star(0, 0, r * 1.5, r * 0.95, 7, 10).buffer(0.6)
        s.flat(splat, BLOOD, opacity=0.9)
        s.fill(circle(0, 0, r), BLOOD_DARK, stroke='#3a0a0c', sw=1.2)
        s.flat(circle(-r * 0.25, -r * 0.25, r * 0.45), '#2a0607')
        out['fx/' + name] = (s, (0, 0), {})
    # blade slice: a pale arc with a red edge
    s = Sprite()
    outer = ellipse(0, 8, 34, 22).difference(ellipse(0, 14, 30, 20)).intersection(box(-40, -20, 40, 6))
    s.flat(outer, '#f2f6ff', opacity=0.85)
    s.flat(ellipse(0, 8, 34, 22).difference(ellipse(0, 10, 33, 21.5)).intersection(box(-40, -20, 40, 6)), BLOOD,
           opacity=0.9)
    out['fx/slice'] = (s, (0, 0), {})
    # hit marker: four ticks around the aim point
    s = Sprite(size=(40, 40))
    for a in (45, 135, 225, 315):
        c, sn = math.cos(math.radians(a)), math.sin(math.radians(a))
        p0, p1 = (20 + c * 7, 20 + sn * 7), (20 + c * 16, 20 + sn * 16)
        s.line([p0, p1], OUT, 7, cap='round')
        s.line([p0, p1], '#ffffff', 3.2, cap='round')
    out['fx/hit_marker'] = (s, (20, 20), {})
    # dropped magazines: pivot at the feed end (where it meets the weapon's data-mag point)
    for name, L, wd, curve, col in (('magazine', 20, 8.5, 3.5, '#2e3035'), ('magazine_pistol', 13, 6, 0.5, '#2e3035'),
                                    ('magazine_large', 20, 10, 0.6, '#35373c'), ('magazine_curved', 24, 9, 8, '#7a3b22')):
        s = Sprite()
        g = smooth([(-wd / 2, 0), (wd / 2, 0), (wd / 2 + curve, L), (-wd / 2 + curve - 0.5, L)], 1)
        s.shape(g, col, sd=2, hd=1.4, sw=2.2)
        s.shape(rrect(-wd / 2 + curve - 1.5, L - 2.5, wd + 2, 4, 1), darker(col, 0.2), sd=0, hd=0, sw=1.8)
        if name != 'magazine_pistol':
            s.flat(rrect(-wd / 2 + 1.5, -2, 3, 2.5, 0.5), BRASS)
        out['fx/' + name] = (s, (0, 0), {})
    # grenade and its parts
    s = Sprite()
    s.shape(ellipse(0, 2, 7.5, 9), '#4f5c33', sd=3)
    for y in (-2, 3, 8):
        s.line([(-6.5, y), (6.5, y)], darker('#4f5c33', 0.4), 1.1)
    s.shape(rrect(-3.5, -10, 7, 4, 1), '#5d6168', sd=0, hd=0, sw=1.8)
    out['fx/grenade'] = (s, (0, 0), {})
    s = Sprite()
    s.shape(poly([(-2, -1.5), (10, -1.5), (12, 2), (10, 9), (7, 9), (9, 2), (-2, 1.5)]), '#6f747c', sd=0.8, hd=0, sw=1.6)
    out['fx/grenade_lever'] = (s, (0, 0), {})
    s = Sprite()
    s.outline(circle(3, 0, 3.2).difference(circle(3, 0, 1.8)), sw=1.4)
    s.flat(circle(3, 0, 3.2).difference(circle(3, 0, 1.8)), '#b8bcc4')
    s.line([(-4, 0), (0, 0)], '#b8bcc4', 1.4)
    out['fx/grenade_pin'] = (s, (0, 0), {})
    # explosion, smoke, dust
    s = Sprite()
    s.flat(star(0, 0, 78, 50, 11, 8), '#ff6a2a', opacity=0.9)
    s.flat(star(0, 0, 58, 36, 9, 20).buffer(4), HOT_OUT)
    s.flat(star(0, 0, 38, 22, 7, 3).buffer(4), HOT_MID)
    s.flat(circle(0, 0, 18), HOT_CORE)
    out['fx/explosion'] = (s, (0, 0), {})
    for name, col, op in (('smoke', '#5a5f6b', 0.75), ('dust', '#8a7c66', 0.7)):
        s = Sprite()
        blob = union(circle(-10, 4, 13), circle(6, -4, 15), circle(14, 8, 11), circle(-2, 12, 10))
        s.fill(blob, col, stroke=darker(col, 0.3), sw=2, opacity=op)
        s.flat(union(circle(-12, 0, 6), circle(4, -9, 7)), lighter(col, 0.2), opacity=op)
        out['fx/' + name] = (s, (0, 0), {})
    # blood splats on walls and the ground
    for i, (n, r) in enumerate(((9, 16), (7, 22), (11, 13))):
        s = Sprite()
        core = star(0, 0, r, r * 0.62, n, i * 17).buffer(2.5)
        s.flat(core, BLOOD, opacity=0.92)
        s.flat(core.buffer(-r * 0.3), BLOOD_DARK, opacity=0.7)
        for k in range(5):
            a = math.radians(k * 72 + i * 23)
            s.flat(circle(math.cos(a) * r * 1.45, math.sin(a) * r * 1.35, 1.6 + (k % 3)), BLOOD, opacity=0.92)
        out['fx/blood_splat_%d' % i] = (s, (0, 0), {})
    s = Sprite()
    for k in range(9):
        a = math.radians(-30 + k * 7)
        s.flat(circle(math.cos(a) * (8 + k * 3), math.sin(a) * (8 + k * 3), 2.6 - k * 0.2), BLOOD, opacity=0.9)
    out['fx/blood_spray'] = (s, (0, 0), {})
    # prop debris
    s = Sprite()
    s.shape(poly([(-6, -2), (5, -3), (7, 1), (-4, 3)]), '#8b5a33', sd=1, hd=0, sw=1.6)
    out['fx/debris_wood'] = (s, (0, 0), {})
    s = Sprite()
    s.shape(poly([(-4, -3), (4, -2), (3, 3), (-3, 2)]), '#6b6f76', sd=1, hd=0, sw=1.6)
    out['fx/debris_metal'] = (s, (0, 0), {})
    # laser sight
    s = Sprite(size=(128, 4))
    s.flat(rrect(0, 1, 128, 2, 1), '#ff3b3b', opacity=0.7)
    out['fx/laser_beam'] = (s, (0, 2), {})
    s = Sprite()
    s.flat(circle(0, 0, 5), '#ff3b3b', opacity=0.45)
    s.flat(circle(0, 0, 2.2), '#ffd0d0')
    out['fx/laser_dot'] = (s, (0, 0), {})
    # soft glow of the muzzle light, laid additively under the flash
    s = Sprite()
    for r, op in ((40, 0.07), (33, 0.07), (26, 0.08), (19, 0.09), (12, 0.1)):
        s.flat(circle(0, 0, r), HOT_MID, opacity=op)
    out['fx/muzzle_glow'] = (s, (0, 0), {})
    return out


# ---------------------------------------------------------------- pickups
def bullet(s, x, y, L, r, tip='#c9a14a', case=BRASS):
    s.shape(rrect(x, y - r, L * 0.62, 2 * r, 0.6), case, sd=1, hd=0.8, sw=1.6)
    s.shape(smooth([(x + L * 0.6, y - r), (x + L * 0.8, y - r * 0.9), (x + L, y), (x + L * 0.8, y + r * 0.9),
                    (x + L * 0.6, y + r)], 1), tip, sd=1, hd=0.6, sw=1.6)


def pickups():
    out = {}
    # ammunition for primary weapons: olive can with rifle rounds on the lid
    s = Sprite()
    s.shape(rrect(-18, -10, 36, 22, 3), '#5b6b3a', sd=4)
    s.shape(rrect(-19, -13, 38, 6, 2), '#4f5c33', sd=1.5)
    s.shape(rrect(-5, -17, 10, 5, 2), '#3a3f2e', sd=0, hd=0, sw=2)
    for i in range(3):
        bullet(s, -12, -1 + i * 4.5, 22, 1.7, tip='#a86a36')
    out['pickups/ammo_primary'] = (s, (0, 0), {})
    # secondary: tan pistol-round box
    s = Sprite()
    s.shape(rrect(-15, -9, 30, 19, 3), '#b59a62', sd=3.5)
    s.shape(rrect(-15, -9, 30, 5, 2), '#9c8452', sd=1)
    for i in range(4):
        s.shape(rrect(-11 + i * 6, -1, 4, 8, 1.2), BRASS, sd=1, hd=0.6, sw=1.4)
        s.shape(smooth([(-11 + i * 6, -1), (-9 + i * 6, -5), (-7 + i * 6, -1)], 1), '#a86a36', sd=0.5, hd=0, sw=1.4)
    out['pickups/ammo_secondary'] = (s, (0, 0), {})
    # loose rounds: a bundle of shotgun shells
    s = Sprite()
    for i, (x, y) in enumerate(((-12, 4), (-4, 2), (4, 4), (-8, -4), (0, -5))):
        s.shape(rrect(x - 3.5, y - 7, 7, 11, 1.5), '#b23a2e', sd=1.5, hd=1, sw=1.8)
        s.shape(rrect(x - 4, y + 2, 8, 4, 1), BRASS, sd=0.8, hd=0, sw=1.6)
    out['pickups/ammo_rounds'] = (s, (0, 0), {})
    # health: medkit
    s = Sprite()
    s.shape(rrect(-17, -11, 34, 24, 4), '#e8e6df', sd=4)
    s.shape(rrect(-6, -16, 12, 6, 2), '#5d6168', sd=0, hd=0, sw=2)
    s.fill(union(box(-3.5, -7, 3.5, 9), box(-9, -2.5, 9, 4.5)), '#d12a2a', sw=2)
    out['pickups/health'] = (s, (0, 0), {})
    # cash: banknote stack with a dollar mark
    s = Sprite()
    for i, dy in enumerate((5, 1, -3)):
        s.shape(rrect(-17, dy - 7, 34, 14, 2), '#5f9e54' if i < 2 else '#79b86a', sd=2, hd=1.2, sw=2)
    s.fill(ellipse(0, -3, 5.5, 5), '#9fd48e', sw=1.5)
    draw_text_centered(s, '$', 0, -7.4, 8.6, '#2f5a2a', weight=1.6, outline=0.01)
    s.shape(rrect(-13, -10, 4, 14, 0.8), '#c9a14a', sd=0, hd=0, sw=1.2)
    out['pickups/cash'] = (s, (0, 0), {})
    # samples: glowing vials (primary and secondary looks), and a sealed canister (tertiary)
    for name, liquid in (('sample_primary', '#7cf06a'), ('sample_secondary', '#6ad8f0')):
        s = Sprite()
        s.flat(circle(0, 2, 15), liquid, opacity=0.18)
        s.shape(rrect(-6, -12, 12, 26, 5.5), '#cfe6ea', sd=2, hd=1.5, sw=2.4)
        s.flat(rrect(-4.3, -1, 8.6, 13.4, 4), liquid)
        s.flat(rrect(-2.6, 0.5, 2.2, 9, 1), lighter(liquid, 0.5))
        s.shape(rrect(-7, -16, 14, 6, 1.5), '#5d6168', sd=1, hd=0, sw=2.2)
        s.fill(circle(2, 5, 1.4), lighter(liquid, 0.6), sw=0)
        out['pickups/' + name] = (s, (0, 0), {})
    s = Sprite()
    s.flat(circle(0, 0, 17), '#c86af0', opacity=0.16)
    s.shape(rrect(-9, -13, 18, 26, 3), '#6d737c', sd=3)
    s.flat(rrect(-5.5, -7, 11, 14, 2), '#c86af0')
    s.shape(rrect(-10, -15, 20, 4, 1.5), '#4f545c', sd=0, hd=0, sw=2)
    s.shape(rrect(-10, 11, 20, 4, 1.5), '#4f545c', sd=0, hd=0, sw=2)
    out['pickups/sample_tertiary'] = (s, (0, 0), {})
    s = Sprite()
    s.shape(ellipse(0, 2, 7.5, 9), '#4f5c33', sd=3)
    s.shape(rrect(-3.5, -10, 7, 4, 1), '#5d6168', sd=0, hd=0, sw=1.8)
    s.shape(poly([(3, -8), (9, -7), (10, 4), (8, 4), (7, -5), (3, -6)]), '#6f747c', sd=0, hd=0, sw=1.6)
    out['pickups/grenade'] = (s, (0, 0), {})
    return out


def build():
    for rel, (s, piv, pts) in list(fx().items()) + list(pickups().items()):
        s.write(rel, pivot=piv, points=pts)


if __name__ == '__main__':
    build()
