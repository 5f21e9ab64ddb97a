"""The soldier: bare body parts, numbered outfit pieces and the rig soldier.json."""
from svgkit import (OUT, Sprite, band, box, capsule, circle, darker, ellipse, hband, lighter, mix, move, poly,
                    rot, rrect, smooth, union, zigzag)
from rigkit import Rig, bone_dir, two_bone, w

SKIN = '#d09c74'
GLOVE = '#34363c'
BOOT = '#2d2925'
SOLE = '#1f1d1b'

BACK_SHADE = 0.22       # far-side limbs are this much darker


def shade(c, back):
    return darker(c, BACK_SHADE) if back else c


# ---------------------------------------------------------------- outfit colour sets (index = outfit number)
CAMO_WOODLAND = ['#4b4230', '#36432a', '#8a8656']
OUTFITS = [
    # shirt, trousers, helmet, vest, strap/pouch, camo
    dict(shirt='#5b6b3a', pants='#56623a', helmet='#55643a', vest='#b59a62', pouch='#9c8452', camo=None),
    dict(shirt='#b59a62', pants='#a88f5c', helmet='#a58b58', vest='#5b6b3a', pouch='#4d5b31', camo=None),
    dict(shirt='#6b7146', pants='#666c43', helmet='#3f4440', vest='#454b3c', pouch='#3a3f33', camo=CAMO_WOODLAND),
    dict(shirt='#3b3f48', pants='#363a42', helmet='#2c2f35', vest='#2c2f36', pouch='#25272d', camo=None),
]


def camo_marks(g, cols, seed):
    """A few rounded blobs over g in the camo colours."""
    b = g.bounds
    marks = []
    k = seed
    x = b[0] - 4
    row = 0
    while x < b[2] + 4:
        y = b[1] - 4 + (row % 2) * 7
        while y < b[3] + 4:
            k = (k * 37 + 11) % 97
            c = cols[k % len(cols)]
            rx = 4 + (k % 5)
            ry = 3 + (k % 3)
            marks.append((ellipse(x + (k % 7) - 3, y, rx, ry, rot=(k * 13) % 180), c))
            y += 13
        x += 11
        row += 1
    return marks


def cloth(s, g, base, back, camo, seed, sd=5.0):
    base = shade(base, back)
    extra = camo_marks(g, [shade(c, back) for c in camo], seed) if camo else None
    s.shape(g, base, extra=extra, sd=sd)


# ---------------------------------------------------------------- body pieces
def torso_body(n):
    o = OUTFITS[n]
    s = Sprite()
    g = smooth([(-15, 8), (-16, -12), (-17, -32), (-14, -45), (-6, -52), (7, -52), (14, -46), (18, -32),
                (18, -14), (15, 8)], 2)
    cloth(s, g, o['shirt'], False, o['camo'], 3 + n)
    # collar and a seam so the chest reads in profile
    s.shape(smooth([(-5, -54), (7, -54), (10, -48), (-3, -46), (-8, -49)], 1), darker(o['shirt'], 0.15), sd=2, hd=0)
    s.line([(4, -44), (9, -20), (10, 4)], darker(o['shirt'], 0.4), 1.6)
    return s


def torso_arm_upper(n, back=False):
    o = OUTFITS[n]
    s = Sprite()
    g = capsule((0, 0), (0, 30), 7.6, 6.6)
    cloth(s, g, o['shirt'], back, o['camo'], 7 + n)
    # shoulder patch
    s.shape(rrect(-4.5, 5, 8, 9, 1.5), shade(darker(o['shirt'], 0.2), back), sd=1.5, hd=0, sw=2)
    return s


def torso_arm_lower(n, back=False):
    o = OUTFITS[n]
    s = Sprite()
    g = capsule((0, -2), (0, 26), 6.6, 5.4)
    cloth(s, g, o['shirt'], back, o['camo'], 9 + n)
    # cuff
    s.shape(hband(g, 19, 31).buffer(0.3), shade(darker(o['shirt'], 0.25), back), sd=2, hd=0, sw=2.2)
    return s


def hand(back=False):
    s = Sprite()
    c = shade(GLOVE, back)
    fist = smooth([(-6, -3), (5, -3), (7, 4), (6, 12), (1, 15), (-5, 13), (-7, 5)], 2)
    s.shape(fist, c, sd=3)
    s.shape(capsule((5, 1), (8, 8), 2.6, 2.3), c, sd=1.5, hd=0, sw=2.2)   # thumb
    s.line([(-4, 9), (3, 10)], darker(c, 0.5), 1.4)
    return s


def boot(back=False):
    s = Sprite()
    g = smooth([(-7, -7), (7, -7), (8, 1), (16, 4), (20, 8), (20, 11), (-9, 11), (-9, 2)], 2)
    s.shape(g, shade(BOOT, back), sd=3)
    s.shape(rrect(-10, 8.5, 31, 3.8, 1.5), shade(SOLE, back), sd=0, hd=0, sw=2)
    s.line([(1, -3), (6, -3)], lighter(shade(BOOT, back), 0.2), 1.3)
    s.line([(1, 1), (7, 1)], lighter(shade(BOOT, back), 0.2), 1.3)
    return s


def trousers_leg_upper(n, back=False):
    o = OUTFITS[n]
    s = Sprite()
    g = capsule((0, 0), (0, 40), 9.6, 8.0)
    cloth(s, g, o['pants'], back, o['camo'], 13 + n)
    # cargo pocket on the thigh
    pk = rrect(-5, 13, 10, 13, 2)
    s.shape(pk, shade(darker(o['pants'], 0.12), back), sd=2, hd=1.5, sw=2)
    s.line([(-5, 16.5), (5, 16.5)], darker(shade(o['pants'], back), 0.45), 1.3)
    return s


def trousers_leg_lower(n, back=False):
    o = OUTFITS[n]
    s = Sprite()
    g = capsule((0, -3), (0, 33), 8.0, 6.6)
    cloth(s, g, o['pants'], back, o['camo'], 17 + n)
    # knee pad over the joint
    s.shape(smooth([(-6, -8), (6, -8), (9, -1), (7, 7), (-6, 7), (-8, -1)], 1), shade('#3b3d38', back), sd=2.5)
    s.line([(-4, -1), (5, -1)], lighter(shade('#3b3d38', back), 0.15), 1.3)
    return s


def trousers_pelvis(n):
    o = OUTFITS[n]
    s = Sprite()
    g = smooth([(-15, -4), (16, -4), (17, 6), (14, 15), (-13, 15), (-16, 6)], 1)
    cloth(s, g, o['pants'], False, o['camo'], 19 + n)
    s.shape(rrect(-16.5, -6, 34, 6.5, 2), '#2f2d27', sd=1.5, hd=1.2, sw=2.4)     # belt
    s.shape(rrect(11, -6.5, 5, 7.5, 1), '#b59a62', sd=1, hd=0, sw=1.8)           # buckle
    return s


def vest(n):
    o = OUTFITS[n]
    s = Sprite()
    c, p = o['vest'], o['pouch']
    if n == 0:
        # light chest rig: straps and a row of magazine pouches on the chest
        s.shape(smooth([(-9, -54), (-3, -54), (6, -30), (0, -28)], 1), c, sd=2, hd=0, sw=2.4)
        s.shape(rrect(-18, -27, 38, 9, 3), c, sd=3)
        s.shape(rrect(12, -44, 10, 19, 2.5), c, sd=3)
        for i, y in enumerate((-42, -36)):
            s.shape(rrect(18, y, 6, 5, 1.5), p, sd=1.5, hd=0, sw=2)
    elif n == 1:
        # plate carrier: front and back plates, cummerbund, shoulder strap, pouches
        s.shape(smooth([(-4, -56), (5, -56), (14, -46), (6, -42), (-6, -47)], 1), c, sd=2, hd=0, sw=2.4)
        s.shape(rrect(-22, -48, 9, 40, 3), c, sd=3)
        s.shape(rrect(-18, -26, 38, 16, 3), darker(c, 0.08), sd=3)
        s.shape(rrect(12, -49, 11, 41, 3), c, sd=4)
        for y in (-30, -21):
            s.shape(rrect(20, y, 6, 8, 1.5), p, sd=1.5, hd=0, sw=2)
        s.shape(rrect(13, -45, 7, 6, 1), lighter(c, 0.15), sd=1, hd=0, sw=1.6)       # name tape
    elif n == 2:
        # heavy carrier: big plates, collar, shoulder guard, groin flap
        s.shape(smooth([(-12, -58), (10, -60), (18, -50), (8, -47), (-10, -50)], 1), c, sd=2.5)
        s.shape(rrect(-24, -50, 11, 46, 3.5), c, sd=3)
        s.shape(rrect(-19, -30, 40, 22, 3), darker(c, 0.08), sd=3)
        s.shape(rrect(12, -52, 13, 48, 3.5), c, sd=4)
        s.shape(smooth([(8, -6), (21, -6), (19, 6), (10, 6)], 1), c, sd=2)
        for y in (-36, -26, -16):
            s.shape(rrect(22, y, 7, 8, 1.5), p, sd=1.5, hd=0, sw=2)
    else:
        # black carrier with a skull patch
        s.shape(smooth([(-4, -56), (5, -56), (14, -46), (6, -42), (-6, -47)], 1), c, sd=2, hd=0, sw=2.4)
        s.shape(rrect(-22, -48, 9, 40, 3), c, sd=3)
        s.shape(rrect(-18, -26, 38, 16, 3), darker(c, 0.1), sd=3)
        s.shape(rrect(12, -49, 11, 41, 3), c, sd=4)
        s.shape(rrect(13.5, -44, 8, 9, 1.5), '#d8d4c8', sd=1, hd=0, sw=1.5)
        s.flat(circle(16, -40.5, 1.2), OUT)
        s.flat(circle(19.5, -40.5, 1.2), OUT)
        s.line([(15.5, -37), (20, -37)], OUT, 1)
        for y in (-30, -21):
            s.shape(rrect(20, y, 6, 8, 1.5), p, sd=1.5, hd=0, sw=2)
    return s


def backpack():
    s = Sprite()
    s.shape(rrect(-7, -17, 15, 34, 5), '#4f5c33', sd=4)
    s.shape(rrect(-9, -2, 7, 13, 2.5), '#46522d', sd=2, hd=0, sw=2.2)
    s.shape(rrect(-6, -21, 12, 6, 2.5), '#46522d', sd=1.5, hd=0, sw=2.2)
    s.line([(-1, -10), (-1, 14)], '#2e3420', 1.4)
    return s


def knife():
    s = Sprite()
    s.shape(rrect(-9, -3, 13, 6, 2.5), '#2b2b2e', sd=1.5)
    s.shape(rrect(3, -4.5, 3, 9, 1), '#4c4f56', sd=0, hd=0, sw=2)
    s.shape(poly([(6, -3), (30, -2), (34, 0), (30, 2.5), (6, 3)]), '#b9c0c8', sd=1.5, hd=1.2, sw=2.2)
    s.line([(8, -0.5), (28, -0.5)], '#7d848e', 1)
    return s


# ---------------------------------------------------------------- heads (full head with helmet and night vision)
def face(s, skin, mask=None):
    neck = rrect(-6, -12, 12, 15, 3)
    s.shape(neck, darker(skin, 0.1), sd=3, hd=0)
    g = smooth([(-7, -6), (-13, -16), (-12, -29), (-4, -35), (8, -33), (13, -26), (14, -21), (17, -17), (14, -14),
                (15, -11), (13, -9), (12, -5), (5, -3), (1, -6)], 2)
    if mask:
        s.shape(g, mask, sd=3)
        # skull print: eye socket, nose hole, teeth
        s.shape(smooth([(4, -28), (12, -27), (12, -21), (6, -20)], 1), '#d8d4c8', sd=1, hd=0, sw=1.5)
        s.flat(ellipse(8.5, -23.5, 2.2, 2), OUT)
        s.shape(rrect(7, -12, 7, 4, 1), '#d8d4c8', sd=0, hd=0, sw=1.3)
        s.line([(9.5, -12), (9.5, -8)], OUT, 0.9)
        s.line([(12, -12), (12, -8)], OUT, 0.9)
    else:
        s.shape(g, skin, sd=3.5)
        s.shape(ellipse(-3, -18, 2.6, 3.6), darker(skin, 0.12), sd=0, hd=0, sw=1.6)   # ear
        s.line([(-3.6, -19.5), (-2.8, -16.5)], darker(skin, 0.4), 1.1)
        s.flat(rrect(8, -21.6, 3.4, 3.6, 1.2), '#1e1f25')                           # eye
        s.line([(6.5, -23.4), (12, -23.8)], '#3a2c22', 1.8)                           # brow
        s.line([(9.5, -9.2), (13, -9.6)], darker(skin, 0.45), 1.2)                    # mouth


def helmet(s, col, style):
    dome = union(circle(0, -28, 15.5).intersection(box(-20, -50, 20, -24)), rrect(-16, -27.5, 32.5, 4.5, 2))
    if style == 'fast':
        dome = union(circle(0, -27, 15).intersection(box(-20, -50, 20, -26)), rrect(-15, -28, 29, 6, 2.5))
        dome = dome.difference(box(-4, -24, 20, -10))
    s.shape(dome, col, sd=4.5, hd=2.6)
    if style == 'cover':
        s.shape(rrect(-13, -33, 26, 4, 1.5), darker(col, 0.3), sd=0, hd=0, sw=2)    # helmet band
    if style == 'fast':
        s.shape(rrect(-10, -28, 14, 4, 1), darker(col, 0.25), sd=0, hd=0, sw=1.8)   # side rail
        for x in (-7, -2, 3):
            s.flat(rrect(x, -27.2, 2, 2.2, 0.5), darker(col, 0.5))


def nvg(s, tubes, down):
    body = '#2a2d31'
    # mount on the helmet's front
    s.shape(rrect(9, -36, 7, 7, 1.5), body, sd=1.5, hd=0, sw=2.2)
    if not down:
        # flipped up above the brow
        if tubes >= 2:
            s.shape(capsule((11, -39), (16, -47), 3.8), darker(body, 0.2), sd=1.5, hd=0, sw=2.2)
        s.shape(capsule((14, -37), (19, -45), 4.4), body, sd=2, hd=1.2, sw=2.2)
        if tubes == 4:
            s.shape(capsule((17, -35), (23, -41), 3.2), body, sd=1.5, hd=0, sw=2.2)
        s.flat(circle(19, -45, 2.4), '#2f6d4a')
    else:
        if tubes >= 2:
            s.shape(capsule((12, -26), (24, -28), 3.8), darker(body, 0.2), sd=1.5, hd=0, sw=2.2)
        s.shape(rrect(12, -34, 4, 8, 1), body, sd=0, hd=0, sw=2)
        s.shape(capsule((11, -22.5), (25, -22.5), 4.4), body, sd=2, hd=1.2, sw=2.4)
        if tubes == 4:
            s.shape(capsule((13, -17), (24, -16), 3.2), body, sd=1.5, hd=0, sw=2.2)
        s.flat(circle(25.5, -22.5, 2.6), '#6ff29a')
        s.flat(circle(25.8, -23.2, 1), '#dfffe6')


HEADS = [
    dict(style='mich', tubes=1, mask=None),
    dict(style='cover', tubes=2, mask=None),
    dict(style='fast', tubes=4, mask=None),
    dict(style='fast', tubes=4, mask='#25272c'),
]


def head(n, down):
    h = HEADS[n]
    s = Sprite()
    face(s, SKIN, h['mask'])
    helmet(s, OUTFITS[n]['helmet'], h['style'])
    nvg(s, h['tubes'], down)
    return s.scaled(1.12)


# ---------------------------------------------------------------- layout and rig
G = dict(
    waist=(0, -96), shoulder=(-1, -138), shoulder_b=(-5, -137), neck=(3, -146),
    hip=(-1, -88), hip_b=(-5, -88), backpack=(-21, -121),
)
UPPER_ARM, LOWER_ARM, UPPER_LEG, LOWER_LEG = 31, 28, 40, 37
FIST = 6.0          # fist centre below the wrist


def build():
    out = {}
    for n in range(len(OUTFITS)):
        out['soldier/outfit/torso_%d_body' % n] = (torso_body(n), (0, 0))
        out['soldier/outfit/torso_%d_arm_upper' % n] = (torso_arm_upper(n), (0, 0))
        out['soldier/outfit/torso_%d_arm_lower' % n] = (torso_arm_lower(n), (0, 0))
        out['soldier/outfit/torso_%d_arm_upper_back' % n] = (torso_arm_upper(n, True), (0, 0))
        out['soldier/outfit/torso_%d_arm_lower_back' % n] = (torso_arm_lower(n, True), (0, 0))
        out['soldier/outfit/trousers_%d_pelvis' % n] = (trousers_pelvis(n), (0, 0))
        out['soldier/outfit/trousers_%d_leg_upper' % n] = (trousers_leg_upper(n), (0, 0))
        out['soldier/outfit/trousers_%d_leg_lower' % n] = (trousers_leg_lower(n), (0, 0))
        out['soldier/outfit/trousers_%d_leg_upper_back' % n] = (trousers_leg_upper(n, True), (0, 0))
        out['soldier/outfit/trousers_%d_leg_lower_back' % n] = (trousers_leg_lower(n, True), (0, 0))
        out['soldier/outfit/vest_%d' % n] = (vest(n), (0, 0))
        out['soldier/outfit/head_%d' % n] = (head(n, False), (0, 0))
        out['soldier/outfit/head_%d_down' % n] = (head(n, True), (0, 0))
    out['soldier/hand'] = (hand(), (0, 0))
    out['soldier/hand_back'] = (hand(True), (0, 0))
    out['soldier/boot'] = (boot(), (0, 0))
    out['soldier/boot_back'] = (boot(True), (0, 0))
    out['soldier/backpack'] = (backpack(), (0, 0))
    out['soldier/knife'] = (knife(), (0, 0))
    info = {}
    for rel, (s, piv) in out.items():
        info[rel] = s.write(rel, pivot=piv)
    write_rig(info)
    return info


def write_rig(info, outfit=0):
    r = Rig('soldier', 'soldier')
    X = lambda p, dx=0, dy=0: (p[0] + dx, p[1] + dy)

    def P(name, sprite, parent, at, order, **kw):
        wd, ht, piv = info[sprite]
        return r.part(name, sprite, parent, at, order, pivot_px=piv, size_px=[wd, ht], **kw)

    o = outfit
    P('body', 'soldier/outfit/torso_%d_body' % o, None, G['waist'], 20, outfit='torso')
    P('pelvis', 'soldier/outfit/trousers_%d_pelvis' % o, 'body', G['waist'], 22, outfit='trousers')
    P('vest', 'soldier/outfit/vest_%d' % o, 'body', G['waist'], 24, outfit='vest')
    P('head', 'soldier/outfit/head_%d' % o, 'body', G['neck'], 26, outfit='head')
    P('backpack', 'soldier/backpack', 'body', G['backpack'], 15)
    for side, hip, ob, sfx in (('back', G['hip_b'], 10, '_back'), ('front', G['hip'], 30, '')):
        knee = X(hip, 0, UPPER_LEG)
        ankle = X(knee, 0, LOWER_LEG)
        P('upper_leg_' + side, 'soldier/outfit/trousers_%d_leg_upper%s' % (o, sfx), 'pelvis', hip, ob + 1,
          outfit='trousers')
        P('lower_leg_' + side, 'soldier/outfit/trousers_%d_leg_lower%s' % (o, sfx), 'upper_leg_' + side, knee,
          ob + 2, outfit='trousers')
        P('boot_' + side, 'soldier/boot' + sfx, 'lower_leg_' + side, ankle, ob + 3)
    for side, sh, ob, sfx in (('back', G['shoulder_b'], 5, '_back'), ('front', G['shoulder'], 40, '')):
        el = X(sh, 0, UPPER_ARM)
        wr = X(el, 0, LOWER_ARM)
        P('upper_arm_' + side, 'soldier/outfit/torso_%d_arm_upper%s' % (o, sfx), 'body', sh, ob + 2, outfit='torso')
        P('lower_arm_' + side, 'soldier/outfit/torso_%d_arm_lower%s' % (o, sfx), 'upper_arm_' + side, el, ob + 1,
          outfit='torso')
        P('hand_' + side, 'soldier/hand' + sfx, 'lower_arm_' + side, wr, ob + 3 if side == 'front' else ob)

    # aim poses: the front hand holds the grip, the back hand the foregrip; angles relative to the parent
    body = G['waist']
    bs = lambda p: r.body_space('body', p)
    sh_f, sh_b = bs(G['shoulder']), bs(G['shoulder_b'])

    def pose(grip, support):
        res = {}
        for side, sh, tgt in (('front', sh_f, grip), ('back', sh_b, support)):
            a1, a2 = two_bone(sh, tgt, w(UPPER_ARM), w(LOWER_ARM), w(FIST))
            res['upper_arm_' + side] = round(a1, 1)
            res['lower_arm_' + side] = round(a2 - a1, 1)
            res['hand_' + side] = 0.0
        return res

    grip_r = [round(sh_f[0] + 0.34, 3), round(sh_f[1] - 0.04, 3)]
    supp_r = [round(grip_r[0] + 0.26, 3), round(grip_r[1] + 0.03, 3)]
    grip_p = [round(sh_f[0] + 0.56, 3), round(sh_f[1] + 0.0, 3)]
    supp_p = [round(grip_p[0] - 0.01, 3), round(grip_p[1] - 0.02, 3)]
    grip_m = [round(sh_f[0] + 0.30, 3), round(sh_f[1] - 0.16, 3)]
    supp_m = [round(grip_m[0] + 0.06, 3), round(grip_m[1] + 0.08, 3)]
    poses = {
        'aim_rifle': dict(hand=grip_r, support_hand=supp_r, angles=pose(grip_r, supp_r)),
        'aim_pistol': dict(hand=grip_p, support_hand=supp_p, angles=pose(grip_p, supp_p)),
        'aim_blade': dict(hand=grip_m, support_hand=supp_m, angles=pose(grip_m, supp_m)),
    }
    anchors = {
        'aim_pivot': sh_f,
        'hand': grip_r,
        'support_hand': supp_r,
        'drop_point': bs((42, -70)),
        'weapon_show_position': bs((58, -128)),
        'knife': bs((46, -122)),
        'magazine_ejector': [round(grip_r[0] + 0.10, 3), round(grip_r[1] - 0.04, 3)],
        'casing_ejector': [round(grip_r[0] + 0.12, 3), round(grip_r[1] + 0.07, 3)],
        'head_center': bs((9, -166)),
        'feet': bs((0, 0)),
    }
    r.extra['anchors'] = anchors
    r.extra['arm_lengths'] = {'upper_arm': w(UPPER_ARM), 'lower_arm': w(LOWER_ARM), 'fist': w(FIST)}
    # one capsule for the whole soldier, in body space: from just above the soles to the helmet
    r.extra['collider'] = {'type': 'capsule', 'a': bs((0, -20)), 'b': bs((2, -166)), 'radius': 0.19}
    r.extra['poses'] = poses
    r.extra['outfits'] = {
        'count': len(OUTFITS),
        'head': 'soldier/outfit/head_{n}.svg', 'head_down': 'soldier/outfit/head_{n}_down.svg',
        'torso': {'body': 'soldier/outfit/torso_{n}_body.svg', 'upper_arm_front': 'soldier/outfit/torso_{n}_arm_upper.svg',
                  'lower_arm_front': 'soldier/outfit/torso_{n}_arm_lower.svg',
                  'upper_arm_back': 'soldier/outfit/torso_{n}_arm_upper_back.svg',
                  'lower_arm_back': 'soldier/outfit/torso_{n}_arm_lower_back.svg'},
        'vest': 'soldier/outfit/vest_{n}.svg',
        'trousers': {'pelvis': 'soldier/outfit/trousers_{n}_pelvis.svg',
                     'upper_leg_front': 'soldier/outfit/trousers_{n}_leg_upper.svg',
                     'lower_leg_front': 'soldier/outfit/trousers_{n}_leg_lower.svg',
                     'upper_leg_back': 'soldier/outfit/trousers_{n}_leg_upper_back.svg',
                     'lower_leg_back': 'soldier/outfit/trousers_{n}_leg_lower_back.svg'},
    }
    r.write(height=1.86, ground_offset=w(-G['waist'][1]), weapon_order=35, root='body')


if __name__ == '__main__':
    build()
