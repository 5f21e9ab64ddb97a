"""The 22 catalogue weapons, drawn at the scale the soldier holds them: muzzle to the right, the pivot
at the centre of the firing hand on the grip.  Each root carries data-muzzle, data-ejector, data-mag and
(for two-handed weapons) data-foregrip."""
import re

from svgkit import (OUT, Sprite, box, capsule, circle, darker, ellipse, lighter, mix, move, poly, rot, rrect,
                    smooth, union)

BLK = '#2e3035'      # black metal / polymer
STEEL = '#4a4e56'
SILVER = '#a7acb4'
WOOD = '#8b5a33'
FDE = '#b09a6e'


def file_name(weapon):
    return re.sub(r'[^a-z0-9]', '_', weapon.lower())


class W:
    """Weapon under construction; keeps named points."""

    def __init__(self):
        self.s = Sprite()
        self.pts = {}

    def part(self, g, c, sd=2.5, hd=1.6, sw=2.6):
        self.s.shape(g, c, sd=sd, hd=hd, sw=sw)

    def line(self, pts, c=OUT, w=1.3):
        self.s.line(pts, c, w)

    def done(self, k=1.0):
        if k != 1.0:
            self.s.scaled(k)
            self.pts = {n: (x * k, y * k) for n, (x, y) in self.pts.items()}
        return self


# ---------------------------------------------------------------- shared pieces
def pistol_grip(w, c, x=0.0, angle=14, length=18, top=-6):
    g = rot(rrect(x - 4.2, top - 2, 8.4, length + 2, 2.5), -angle, origin=(x, top))
    w.part(g, c, sd=2)
    # grip texture
    w.line([(x - 2, top + 6), (x + 1.5, top + 6.5)], darker(c, 0.45), 1)
    w.line([(x - 2.8, top + 10), (x + 0.5, top + 10.5)], darker(c, 0.45), 1)


def trigger_guard(w, c, x0=3.5, x1=12, top=-6, depth=7):
    g = rrect(x0, top - 1, x1 - x0, depth + 1, 3).difference(rrect(x0 + 2.2, top - 1.5, x1 - x0 - 4.4, depth - 1.2, 2))
    w.s.fill(g, c, sw=1.6)
    w.line([(x0 + 4, top + 0.5), (x0 + 5, top + 4)], OUT, 1.6)       # trigger


def mag_stanag(w, x, top, c=BLK, length=22, curve=4, width=8.5):
    g = poly([(x, top), (x + width, top), (x + width + curve * 0.8, top + length), (x + curve * 0.8 - 0.5, top + length)])
    g = smooth(list(g.exterior.coords)[:-1], 1)
    w.part(g, c, sd=2)
    w.line([(x + 2, top + 4), (x + 2.5 + curve * 0.5, top + length - 3)], darker(c, 0.4), 1)
    w.pts['mag'] = (x + width / 2, top)


def mag_banana(w, x, top, c, length=26, width=9):
    pts = [(x, top), (x + width, top), (x + width + 5, top + length * 0.55), (x + width + 10, top + length),
           (x + 11, top + length + 2), (x + 5, top + length * 0.6)]
    w.part(smooth(pts, 2), c, sd=2.2)
    for t in (0.3, 0.55, 0.8):
        w.line([(x + 1 + 7 * t, top + length * t), (x + width + 7 * t - 1, top + length * t - 0.5)], darker(c, 0.35), 1)
    w.pts['mag'] = (x + width / 2, top)


def rail(w, x0, x1, y, c=BLK):
    w.part(rrect(x0, y - 2.5, x1 - x0, 3, 0.8), c, sd=0, hd=0, sw=1.8)
    x = x0 + 2
    while x < x1 - 2:
        w.s.flat(box(x, y - 2.4, x + 1.4, y - 0.4), darker(c, 0.5))
        x += 3.2


def optic_red_dot(w, x, y, c=BLK):
    w.part(rrect(x, y - 9, 14, 8, 2.5), c, sd=1.5)
    w.s.flat(ellipse(x + 13.5, y - 5, 1.2, 2.4), '#c94a3a')
    w.part(rrect(x + 2, y - 2, 10, 3, 0.8), STEEL, sd=0, hd=0, sw=1.5)


def scope(w, x0, x1, y, c=BLK, bell=5.0, tube=3.2):
    g = union(rrect(x0, y - tube, x1 - x0, tube * 2, tube),
              poly([(x1 - 9, y - tube), (x1, y - bell), (x1, y + bell), (x1 - 9, y + tube)]),
              poly([(x0 + 7, y - tube), (x0, y - bell + 1), (x0, y + bell - 1), (x0 + 7, y + tube)]))
    w.part(g, c, sd=2, hd=1.4)
    mid = (x0 + x1) / 2
    w.part(rrect(mid - 3.5, y - tube - 3, 7, 3, 1), c, sd=0, hd=0, sw=1.6)            # turret
    w.s.flat(ellipse(x1 - 0.5, y, 1, bell - 1.5), '#5d86a8')
    for mx in (x0 + 8, x1 - 12):
        w.part(rrect(mx, y + tube - 0.5, 4, 4, 0.8), STEEL, sd=0, hd=0, sw=1.5)


def muzzle_device(w, x, y, kind='bird', c=BLK):
    if kind == 'bird':
        w.part(rrect(x, y - 2.6, 7, 5.2, 1), c, sd=1, hd=0, sw=1.8)
        w.line([(x + 2, y - 2), (x + 2, y + 2)], darker(c, 0.6), 0.9)
        w.line([(x + 4.5, y - 2), (x + 4.5, y + 2)], darker(c, 0.6), 0.9)
        return x + 7
    if kind == 'brake':
        w.part(rrect(x, y - 4.2, 13, 8.4, 1.5), c, sd=1.5, hd=1, sw=2)
        for dx in (3, 6.5, 10):
            w.s.flat(rrect(x + dx, y - 3, 1.8, 6, 0.5), darker(c, 0.6))
        return x + 13
    if kind == 'slant':
        w.part(poly([(x, y - 2.5), (x + 6, y - 2.5), (x + 7.5, y + 2.5), (x, y + 2.5)]), c, sd=1, hd=0, sw=1.8)
        return x + 7.5
    return x


def barrel(w, x0, x1, y, r=1.8, c=BLK):
    w.part(rrect(x0, y - r, x1 - x0, 2 * r, r * 0.6), c, sd=1, hd=0.8, sw=2)


def front_sight(w, x, y, c=BLK, h=6):
    w.part(poly([(x - 2, y), (x + 2.5, y), (x + 1.5, y - h), (x - 0.5, y - h)]), c, sd=0, hd=0, sw=1.8)


# ---------------------------------------------------------------- rifles and carbines (stock -40 .. muzzle ~ +80)
def ar_family(furn=BLK, recv=BLK, carry=False, tri_hg=False, long_barrel=False, stock='m4', hg_len=30,
              optic=True, mag_c=BLK, accent=None, bird=True):
    w = W()
    # stock
    if stock == 'm4':
        w.part(smooth([(-40, -14), (-30, -15), (-30, -2), (-36, 4), (-40, 4)], 1), furn, sd=2.5)
        w.part(rrect(-31, -13, 24, 5, 2), recv, sd=1, hd=0, sw=2)                   # buffer tube
        w.part(poly([(-30, -6), (-19, -11), (-19, -7), (-30, -2)]), furn, sd=0, hd=0, sw=1.8)
    else:   # fixed A2
        w.part(smooth([(-42, -15), (-8, -15), (-8, -7), (-28, -3), (-42, 5)], 1), furn, sd=3)
        w.line([(-40, -1), (-30, -5)], darker(furn, 0.4), 1)
    # receiver
    w.part(smooth([(-9, -16), (27, -16), (28, -6), (16, -5), (12, -3), (-9, -5)], 1), recv, sd=3)
    w.s.flat(rrect(4, -13, 10, 3.2, 1), darker(recv, 0.55))                       # ejection port
    w.pts['ejector'] = (9, -12)
    if accent:
        w.s.flat(rrect(-6, -10, 7, 3, 1), accent)
    pistol_grip(w, furn)
    trigger_guard(w, recv)
    mag_stanag(w, 14.5, -5, mag_c)
    # handguard
    hx1 = 28 + hg_len
    if tri_hg:
        w.part(smooth([(27, -15), (hx1, -13), (hx1, -7), (27, -5)], 1), furn, sd=2.5)
        for x in range(31, int(hx1) - 2, 4):
            w.line([(x, -12.5), (x, -7.5)], darker(furn, 0.45), 1)
    else:
        w.part(rrect(27, -16, hg_len + 1, 10.5, 2), furn, sd=2.5)
        for x in range(31, int(hx1) - 3, 5):
            w.s.flat(rrect(x, -12, 2.6, 4, 1), darker(furn, 0.45))
    w.pts['foregrip'] = (27 + hg_len * 0.45, -4)
    bx1 = hx1 + (24 if long_barrel else 14)
    barrel(w, hx1, bx1, -10.5)
    front_sight(w, hx1 + 3, -12)
    end = muzzle_device(w, bx1, -10.5, 'bird' if bird else 'slant')
    w.pts['muzzle'] = (end, -10.5)
    if carry:
        w.part(smooth([(-4, -16), (-2, -23), (16, -23), (18, -16), (14, -16), (13, -20), (1, -20), (0, -16)], 1),
               recv, sd=1.5, hd=1, sw=2)
    elif optic:
        rail(w, -8, 26, -16, recv)
        optic_red_dot(w, 2, -18)
    w.pts['grip'] = (0, 0)
    return w


def scar(col, heavy):
    w = W()
    k = 1.12 if heavy else 1.0
    w.part(smooth([(-40, -16), (-28, -16), (-24, -9), (-24, -4), (-34, 3), (-40, 4)], 1), col, sd=2.5)
    w.part(rrect(-26, -12, 18, 6, 2), BLK, sd=1, hd=0, sw=2)
    w.part(smooth([(-10, -18), (44, -18), (46, -7), (18, -6), (14, -3), (-10, -5)], 1), col, sd=3)
    w.part(rrect(16, -17, 28, 3, 1), BLK, sd=0, hd=0, sw=1.6)
    w.s.flat(rrect(3, -13, 11, 3, 1), darker(col, 0.55))
    w.pts['ejector'] = (8, -12)
    w.part(rrect(-2, -17, 6, 3, 1), BLK, sd=0, hd=0, sw=1.5)                        # charging handle
    pistol_grip(w, BLK)
    trigger_guard(w, BLK)
    if heavy:
        mag_stanag(w, 14, -5, BLK, length=20, curve=0.5, width=10)
    else:
        mag_stanag(w, 14.5, -5, col if col != BLK else BLK, length=22, curve=3.5)
    rail(w, -8, 44, -18, BLK)
    optic_red_dot(w, 2, -20)
    bx1 = 66 if heavy else 58
    barrel(w, 45, bx1, -11)
    front_sight(w, 43, -18, BLK, 3)
    end = muzzle_device(w, bx1, -11, 'brake' if heavy else 'bird')
    w.pts['muzzle'] = (end, -11)
    w.pts['foregrip'] = (32, -5)
    return w


def akm():
    w = W()
    wood, bak = WOOD, '#7a3b22'
    w.part(smooth([(-42, -13), (-12, -12), (-8, -7), (-26, -2), (-42, 6)], 1), wood, sd=3)
    w.line([(-38, 2), (-28, -3)], darker(wood, 0.4), 1)
    w.part(smooth([(-10, -15), (26, -15), (27, -6), (-9, -5)], 1), '#3c3e44', sd=3)
    w.part(rrect(-4, -18, 26, 4, 2), '#3c3e44', sd=1, hd=0, sw=1.8)                 # dust cover hump
    w.s.flat(rrect(6, -12, 10, 3, 1), '#1f2024')
    w.pts['ejector'] = (10, -11)
    pistol_grip(w, wood, angle=18)
    trigger_guard(w, '#3c3e44', 4, 12)
    mag_banana(w, 14, -5, bak)
    w.part(smooth([(26, -14), (46, -13), (46, -5), (26, -5)], 1), wood, sd=2.5)      # lower handguard
    w.part(rrect(26, -18, 16, 4.5, 2), wood, sd=1, hd=1, sw=1.8)                     # gas tube cover
    barrel(w, 46, 66, -9.5)
    w.part(rrect(42, -16.5, 8, 4, 1), '#3c3e44', sd=0, hd=0, sw=1.6)                 # gas block
    front_sight(w, 62, -11.5, '#3c3e44', 5)
    end = muzzle_device(w, 66, -9.5, 'slant', '#3c3e44')
    w.pts['muzzle'] = (end, -9.5)
    w.pts['foregrip'] = (36, -4)
    return w


def type20():
    w = ar_family(furn='#4a4f47', recv='#3d423b', hg_len=32, stock='m4', optic=True, mag_c='#35392f',
                  accent='#5d6656')
    return w


def hk416():
    return ar_family(furn='#8f7d55', recv='#34363b', hg_len=30, stock='m4', optic=True, mag_c='#8f7d55')


def mdr():
    """Bullpup: magazine behind the grip, short overall."""
    w = W()
    c, k = '#a38f66', BLK
    w.part(smooth([(-40, -17), (30, -18), (32, -6), (14, -4), (-12, -4), (-26, 4), (-40, 5)], 2), c, sd=3.5)
    w.part(rrect(-40, -4, 6, 9, 2), k, sd=0, hd=0, sw=2)                               # butt pad
    w.s.flat(rrect(-22, -14, 10, 3, 1), darker(c, 0.55))
    w.pts['ejector'] = (-17, -13)
    pistol_grip(w, k, angle=10)
    trigger_guard(w, k)
    mag_stanag(w, -24, -4, k, length=20, curve=3)
    rail(w, -12, 30, -18, k)
    optic_red_dot(w, 0, -20)
    w.part(rrect(14, -14, 18, 8, 2), k, sd=1.5)
    barrel(w, 32, 48, -10.5)
    end = muzzle_device(w, 48, -10.5, 'brake')
    w.pts['muzzle'] = (end, -10.5)
    w.pts['foregrip'] = (24, -4)
    return w


def fal():
    w = W()
    furn, recv = '#6b4a2e', '#35373c'
    w.part(smooth([(-44, -14), (-10, -13), (-8, -6), (-28, -2), (-44, 6)], 1), furn, sd=3)
    w.part(smooth([(-10, -17), (30, -17), (30, -6), (-9, -5)], 1), recv, sd=3)
    w.s.flat(rrect(5, -13, 11, 3.2, 1), '#1d1e22')
    w.pts['ejector'] = (10, -12)
    w.part(rrect(-6, -20, 28, 3.5, 1), recv, sd=0, hd=0, sw=1.6)
    pistol_grip(w, furn, angle=16)
    trigger_guard(w, recv)
    mag_stanag(w, 14, -5, recv, length=21, curve=0.6, width=10.5)
    w.part(smooth([(30, -16), (56, -15), (56, -6), (30, -6)], 1), furn, sd=2.5)
    for x in (36, 42, 48):
        w.line([(x, -13), (x, -8)], darker(furn, 0.45), 1)
    barrel(w, 56, 76, -11)
    front_sight(w, 70, -13, recv, 5)
    end = muzzle_device(w, 76, -11, 'bird', recv)
    w.pts['muzzle'] = (end, -11)
    w.pts['foregrip'] = (40, -5)
    return w


def garand():
    w = W()
    wood = '#8e5b32'
    # one-piece wood stock
    w.part(smooth([(-46, -12), (-14, -10), (0, -6), (56, -7), (56, -1), (14, -1), (6, 2), (-4, 1), (-20, 2),
                   (-46, 8)], 2), wood, sd=3.5)
    w.line([(-42, 4), (-26, -1)], darker(wood, 0.4), 1)
    w.part(smooth([(-10, -15), (26, -15), (27, -8), (-10, -8)], 1), '#42454b', sd=2.5)
    w.s.flat(rrect(4, -14, 12, 3, 1), '#1d1e22')
    w.pts['ejector'] = (10, -13)
    w.part(rrect(26, -14, 26, 5, 2), wood, sd=1, hd=1, sw=1.8)                         # upper handguard
    trigger_guard(w, '#42454b', 2, 11, -3, 6)
    barrel(w, 52, 82, -10.5, 2)
    w.part(rrect(70, -13, 6, 4, 1), '#42454b', sd=0, hd=0, sw=1.6)                   # gas cylinder
    front_sight(w, 78, -12.5, '#42454b', 4)
    w.part(rrect(-8, -20, 6, 5, 1), '#42454b', sd=0, hd=0, sw=1.5)                   # rear sight
    w.pts['muzzle'] = (82, -10.5)
    w.pts['mag'] = (10, -15)          # en-bloc clip goes in from the top
    w.pts['foregrip'] = (36, -3)
    return w


def type99():
    """Bolt-action with a sniper scope."""
    w = W()
    wood = '#7f4f2b'
    w.part(smooth([(-46, -11), (-16, -9), (-2, -6), (62, -7), (62, -1), (10, -1), (4, 3), (-6, 1), (-22, 2),
                   (-46, 8)], 2), wood, sd=3.5)
    w.part(smooth([(-10, -14), (24, -14), (25, -7), (-10, -7)], 1), '#3f4247', sd=2.5)
    w.pts['ejector'] = (8, -12)
    w.part(capsule((-2, -9), (-6, 0), 1.6), SILVER, sd=0, hd=0, sw=1.6)              # bolt handle
    w.s.fill(circle(-6, 0.5, 2.4), SILVER, sw=1.6)
    w.part(rrect(24, -13, 36, 4.5, 2), wood, sd=1, hd=1, sw=1.8)
    trigger_guard(w, '#3f4247', 2, 11, -3, 6)
    barrel(w, 60, 90, -10, 1.8)
    front_sight(w, 86, -11.5, '#3f4247', 3.5)
    scope(w, -8, 30, -20, '#2b2d31', bell=4.5, tube=2.6)
    w.pts['muzzle'] = (90, -10)
    w.pts['mag'] = (8, -14)
    w.pts['foregrip'] = (40, -3)
    return w


def m82():
    w = W()
    c = '#2c2e33'
    w.part(smooth([(-46, -16), (-30, -16), (-28, -4), (-36, 6), (-46, 6)], 1), c, sd=2.5)
    w.part(rrect(-47, -6, 4, 12, 1.5), '#1e1f23', sd=0, hd=0, sw=1.8)                # recoil pad
    w.part(smooth([(-30, -19), (40, -19), (44, -10), (42, -4), (-28, -4)], 1), c, sd=3.5)
    w.part(rrect(-28, -12, 66, 2, 1), darker(c, 0.4), sd=0, hd=0, sw=0)
    w.s.flat(rrect(-6, -15, 12, 3.5, 1), '#16171a')
    w.pts['ejector'] = (0, -14)
    pistol_grip(w, c, angle=12, length=19)
    trigger_guard(w, c, 3.5, 13)
    w.part(rrect(15, -5, 13, 17, 1.5), c, sd=2)                                       # box magazine
    w.pts['mag'] = (21.5, -5)
    w.part(rrect(40, -17, 34, 11, 2), c, sd=2.5)                                     # barrel shroud
    for x in (45, 52, 59, 66):
        w.s.flat(rrect(x, -14, 4, 5, 1), '#16171a')
    barrel(w, 74, 96, -11.5, 2.6, c)
    end = muzzle_device(w, 96, -11.5, 'brake', c)
    scope(w, -14, 30, -26, '#26282c', bell=6, tube=3.6)
    # folded bipod
    w.part(capsule((56, -5), (80, -3), 1.6), STEEL, sd=0, hd=0, sw=1.6)
    w.pts['muzzle'] = (end, -11.5)
    w.pts['foregrip'] = (-22, 2)         # support hand under the stock, like a rear monopod grip
    return w


def m249():
    w = W()
    c = '#2f3136'
    w.part(smooth([(-44, -15), (-12, -14), (-10, -6), (-26, -3), (-44, 5)], 1), c, sd=3)
    w.part(smooth([(-10, -19), (30, -19), (32, -6), (-9, -5)], 1), c, sd=3.5)
    w.part(rrect(-8, -23, 34, 5, 2), '#3a3d43', sd=1, hd=0, sw=2)                    # feed cover
    w.s.flat(rrect(4, -10, 11, 3, 1), '#16171a')
    w.pts['ejector'] = (9, -8)
    pistol_grip(w, c, angle=14)
    trigger_guard(w, c)
    # box magazine with a bit of belt
    w.part(rrect(12, -6, 20, 20, 2.5), '#4f5a3a', sd=3)
    w.line([(14, -1), (30, -1)], darker('#4f5a3a', 0.4), 1.2)
    w.part(rrect(13, -9, 6, 4, 1), '#b08a3c', sd=0, hd=0, sw=1.4)
    w.pts['mag'] = (22, -6)
    w.part(smooth([(30, -16), (52, -15), (52, -6), (30, -6)], 1), '#3a3d43', sd=2.5)  # handguard
    w.part(rrect(52, -15, 22, 6, 1.5), '#3a3d43', sd=1.5)                            # heat shield
    for x in (55, 61, 67):
        w.s.flat(rrect(x, -13.5, 3, 3, 0.8), '#16171a')
    barrel(w, 52, 84, -9, 2)
    end = muzzle_device(w, 84, -9, 'bird', c)
    w.part(smooth([(2, -23), (4, -30), (22, -30), (24, -23)], 1).difference(rrect(6, -28, 14, 4, 1)), c,
           sd=0, hd=0, sw=1.8)                                                        # carry handle
    w.part(capsule((58, -6), (82, -2), 1.6), STEEL, sd=0, hd=0, sw=1.6)               # bipod, folded
    front_sight(w, 80, -11, c, 4)
    w.pts['muzzle'] = (end, -9)
    w.pts['foregrip'] = (40, -5)
    return w


def m870():
    w = W()
    c, pump = '#2e3035', '#7b5030'
    w.part(smooth([(-44, -13), (-10, -13), (-8, -6), (-26, -2), (-44, 6)], 1), '#34363b', sd=3)
    w.part(smooth([(-10, -16), (24, -16), (26, -5), (-9, -5)], 1), c, sd=3)
    w.s.flat(rrect(4, -13, 12, 4, 1), '#16171a')
    w.pts['ejector'] = (10, -11)
    trigger_guard(w, c, 2, 11, -5, 6)
    w.part(rrect(24, -8, 40, 5, 2.4), '#3d4046', sd=1.2, hd=1, sw=2)                  # magazine tube
    barrel(w, 24, 78, -12.5, 2.8, c)
    w.part(rrect(34, -10, 22, 9, 3), pump, sd=2.5)                                    # pump
    for x in (38, 42, 46, 50):
        w.line([(x, -8), (x, -3)], darker(pump, 0.45), 1)
    w.s.fill(circle(75, -15.5, 1.4), SILVER, sw=1.2)                                  # bead sight
    w.pts['muzzle'] = (78, -12.5)
    w.pts['mag'] = (12, -3)          # loaded through the port underneath
    w.pts['foregrip'] = (45, -1)
    return w


# ---------------------------------------------------------------- SMGs
def mp5():
    w = W()
    c = '#2c2e32'
    w.part(rrect(-30, -13, 24, 3.5, 1.5), c, sd=0, hd=0, sw=1.8)                     # retracted stock rails
    w.part(rrect(-32, -14, 5, 18, 2), c, sd=1.5, hd=0, sw=2)                         # butt plate
    w.part(smooth([(-8, -16), (30, -16), (31, -6), (-8, -5)], 1), '#34363c', sd=3)
    w.s.flat(rrect(4, -13, 9, 3, 1), '#16171a')
    w.pts['ejector'] = (8, -12)
    w.part(rrect(-4, -19, 26, 3.5, 1.5), '#34363c', sd=0, hd=0, sw=1.6)
    w.part(circle(23, -19, 3.4), '#34363c', sd=0, hd=0, sw=1.6)                       # drum front sight
    pistol_grip(w, c, angle=16, length=16)
    trigger_guard(w, c, 3.5, 11)
    pts = [(13, -5), (20, -5), (23, 6), (28, 16), (22, 18), (17, 8)]
    w.part(smooth(pts, 2), c, sd=2)
    w.pts['mag'] = (16.5, -5)
    w.part(smooth([(30, -15), (44, -14), (44, -5), (30, -5)], 1), c, sd=2.5)          # handguard
    barrel(w, 44, 50, -11, 1.8, c)
    w.pts['muzzle'] = (50, -11)
    w.pts['foregrip'] = (37, -4)
    return w


def uzi():
    w = W()
    c = '#34363b'
    w.part(smooth([(-12, -17), (24, -17), (25, -6), (-12, -6)], 1), c, sd=3)
    w.s.flat(rrect(0, -14, 9, 3, 1), '#16171a')
    w.pts['ejector'] = (4, -13)
    w.part(rrect(-22, -11, 11, 2.4, 1), STEEL, sd=0, hd=0, sw=1.5)                    # folded wire stock
    w.part(rrect(-24, -12, 3, 10, 1), STEEL, sd=0, hd=0, sw=1.5)
    g = rrect(-4, -8, 8.5, 20, 2.5)
    w.part(g, '#26282c', sd=2)
    w.part(rrect(-3.5, 12, 7.5, 8, 1.5), '#2b2d31', sd=1.5)                           # magazine in the grip
    w.pts['mag'] = (0, 12)
    trigger_guard(w, c, 4.5, 11, -6, 6)
    barrel(w, 25, 31, -12, 1.6, c)
    w.pts['muzzle'] = (31, -12)
    return w


def p90():
    w = W()
    c = '#2f3a33'
    w.part(smooth([(-30, -14), (26, -16), (34, -10), (34, -4), (16, -3), (10, 2), (4, 8), (-4, 8), (-6, -3),
                   (-24, 4), (-30, 3)], 2), c, sd=3.5)
    # thumb-hole grip opening
    w.s.fill(smooth([(-4, -3), (2, -3), (1, 3), (-3, 3)], 1), '#1b1d24', sw=0)
    w.part(rrect(-20, -22, 44, 6, 2.8), '#c9a04a', sd=1.5, hd=1.2, sw=2)              # clear top magazine
    w.line([(-16, -19), (18, -19)], '#8a6a2a', 1)
    w.pts['mag'] = (2, -19)
    w.part(rrect(-2, -27, 14, 5, 1.5), '#26282c', sd=0, hd=0, sw=1.6)                 # sight
    w.s.flat(rrect(-24, -8, 8, 3, 1), '#16171a')
    w.pts['ejector'] = (-20, -4)          # ejects downwards behind the grip
    barrel(w, 34, 40, -9, 1.6, c)
    w.pts['muzzle'] = (40, -9)
    w.pts['foregrip'] = (18, -2)
    return w


# ---------------------------------------------------------------- pistols (grip pivot, slide forward)
def pistol(slide, frame, length=26, height=8, grip_c=None, silver_barrel=False, boxy=False, big=False):
    w = W()
    top = -6 - height
    g = rrect(-7, top, length + 7, height, 1.2 if boxy else 2.4)
    if big:
        g = union(g, poly([(length - 2, top), (length, top), (length, top + height), (length - 2, top + height)]))
    pistol_grip(w, grip_c or frame, x=-1, angle=12, length=16)
    w.part(rrect(-6, -7, length - 2, 4, 1.2), frame, sd=1, hd=0, sw=2)                 # frame under the slide
    w.part(g, slide, sd=2.2, hd=1.6)
    if silver_barrel:
        w.part(rrect(length * 0.45, top + 2, length * 0.5, 3.2, 1.2), SILVER, sd=0, hd=0.8, sw=1.5)
    for x in range(-5, 0, 2):
        w.line([(x, top + 1.5), (x, top + height - 1.5)], darker(slide, 0.45), 0.9)
    w.s.flat(rrect(4, top + 1.5, 6, 2.6, 0.8), darker(slide, 0.6))
    trigger_guard(w, frame, 3, 10, -6, 6)
    w.part(rrect(length - 3, top - 2.4, 2.2, 2.6, 0.5), slide, sd=0, hd=0, sw=1.3)
    w.pts['muzzle'] = (length, top + height * 0.45)
    w.pts['ejector'] = (7, top + 2.5)
    w.pts['mag'] = (-4, 11)
    return w


def m9():
    return pistol('#2d2f34', '#34363b', 26, 8, grip_c='#5a4030', silver_barrel=True)


def deagle():
    return pistol('#a9adb3', '#8d9198', 31, 10.5, grip_c='#2b2d31', big=True)


def g17():
    return pistol('#2b2d31', '#34363b', 24, 8, boxy=True)


def fiveseven():
    return pistol('#2b2d31', '#7a7358', 26, 7.5, boxy=True)


# ---------------------------------------------------------------- blade
def katana():
    w = W()
    w.part(rrect(-14, -3.2, 30, 6.4, 3), '#3a2a2a', sd=1.5)                           # wrapped grip
    for x in range(-11, 14, 5):
        w.line([(x, -2.5), (x + 3, 2.5)], '#c9b27a', 1.4)
        w.line([(x + 3, -2.5), (x, 2.5)], '#c9b27a', 1.4)
    w.part(rrect(-17, -3.6, 4, 7.2, 1.5), '#b59a62', sd=0, hd=0, sw=1.8)              # pommel cap
    w.part(ellipse(18, 0, 2.4, 7), '#5a4a2a', sd=1, hd=0, sw=2)                       # guard
    w.part(rrect(20, -2.6, 4, 5.2, 1), '#b59a62', sd=0, hd=0, sw=1.6)                 # collar
    blade = smooth([(24, -2.6), (70, -4.5), (104, -8.5), (112, -11), (104, -4.5), (70, 1.8), (24, 2.6)], 1)
    w.part(blade, '#c3cad2', sd=1.6, hd=1.2, sw=2.2)
    w.line([(26, 1), (70, -0.5), (102, -6)], '#eef3f7', 1.1)                          # temper line
    w.pts['muzzle'] = (111, -10.5)
    w.pts['ejector'] = (0, 0)
    w.pts['mag'] = (0, 0)
    w.pts['foregrip'] = (-8, 0)
    return w


# ---------------------------------------------------------------- catalogue
RIFLE_K = 0.92
CATALOGUE = [
    ('SCAR-L', 'rifle', lambda: scar(FDE, False), RIFLE_K),
    ('AKM', 'rifle', akm, RIFLE_K),
    ('M16A4', 'rifle', lambda: ar_family(stock='a2', long_barrel=True, hg_len=32), RIFLE_K),
    ('M82', 'heavy_sniper', m82, 1.0),
    ('M9_Berretta', 'pistol', m9, 1.0),
    ('Da-Eagle', 'pistol', deagle, 1.0),
    ('M870', 'shotgun', m870, RIFLE_K),
    ('MP5', 'smg', mp5, 0.95),
    ('M249', 'lmg', m249, RIFLE_K),
    ('mini-UZI', 'smg', uzi, 0.95),
    ('FAL', 'battle_rifle', fal, RIFLE_K),
    ('SCAR-H', 'battle_rifle', lambda: scar('#2f3134', True), RIFLE_K),
    ('G17', 'pistol', g17, 1.0),
    ('Katana', 'blade', katana, 1.0),
    ('HK416', 'rifle', hk416, RIFLE_K),
    ('P90', 'smg', p90, 0.95),
    ('M16A1', 'rifle', lambda: ar_family(stock='a2', carry=True, tri_hg=True, long_barrel=True, hg_len=30,
                                         optic=False, bird=False), RIFLE_K),
    ('M1-GARAND', 'battle_rifle', garand, RIFLE_K),
    ('TYPE-99', 'bolt_sniper', type99, RIFLE_K),
    ('Type-20', 'rifle', type20, RIFLE_K),
    ('57', 'pistol', fiveseven, 1.0),
    ('MDR', 'rifle', mdr, RIFLE_K),
]


def build():
    info = {}
    for name, cls, fn, k in CATALOGUE:
        w = fn().done(k)
        pts = dict(w.pts)
        pts.pop('grip', None)
        for key in ('muzzle', 'ejector', 'mag'):
            pts.setdefault(key, (0, 0))
        order = ['muzzle', 'ejector', 'mag', 'foregrip']
        pts = {k2: pts[k2] for k2 in order if k2 in pts}
        rel = 'weapons/' + file_name(name)
        info[name] = (rel, cls, w.s.write(rel, pivot=(0, 0), points=pts,
                                            attrs={'data-class': cls, 'data-name': name}))
    return info


if __name__ == '__main__':
    for name, (rel, cls, dims) in build().items():
        print(name, rel, cls, dims)
