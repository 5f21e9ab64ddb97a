"""Zombie variants (eleven limbs each), armour plates, shared stump/severed-end wounds and one rig file per
variant.  l = far side (darker, drawn behind), r = near side."""
from svgkit import (OUT, Sprite, box, capsule, circle, darker, ellipse, hband, lighter, mix, move, poly, rot,
                    rrect, scale, smooth, union, zigzag)
from rigkit import Rig, capsule_collider, box_collider, circle_collider, w

WOUND_DARK = '#6e0f12'
WOUND = '#a3161c'
BONE = '#e3dcc4'
RUST = '#6d5a4a'
FAR = 0.22


def sh(c, far):
    return darker(c, FAR) if far else c


VARIANTS = {
    'walker_a': dict(s=1.0, wf=1.0, lt=1.0, hs=1.0, al=1.0, skin='#8fa37a', shirt='#5e7391', shirt_kind='tshirt',
                     pants='#6b5843', foot='shoe', shoe='#3b332c', hair='tufts', hair_c='#3a3430', eye='#f2e27a',
                     wounds=('chest', 'arm'), seed=1),
    'walker_b': dict(s=0.98, wf=0.96, lt=0.95, hs=1.0, al=1.0, skin='#b3b88a', shirt='#7d6a52', shirt_kind='jacket',
                     pants='#4d6078', foot='bare', shoe=None, hair='long', hair_c='#4a3a2a', eye='#f5ec9a',
                     wounds=('neck', 'leg'), seed=2),
    'walker_c': dict(s=1.02, wf=1.45, lt=1.28, hs=1.04, al=0.98, skin='#9aa882', shirt='#c2bca6', shirt_kind='tank',
                     pants='#5a5d63', foot='shoe', shoe='#2d2a28', hair='bald', hair_c='#3a3430', eye='#f2e27a',
                     wounds=('belly', 'arm'), seed=3, fat=True),
    'runner': dict(s=0.94, wf=0.84, lt=0.82, hs=0.98, al=1.08, skin='#a8b48a', shirt='#8a4b44', shirt_kind='tank',
                   pants='#3e4656', foot='shoe', shoe='#c9c2b2', hair='short', hair_c='#2a2624', eye='#ffb347',
                   wounds=('chest', 'leg'), seed=4, shorts=True),
    'brute': dict(s=1.22, wf=1.4, lt=1.55, hs=1.0, al=1.05, skin='#7d9468', shirt='#4f5a6e', shirt_kind='overalls',
                  pants='#4f5a6e', foot='boot', shoe='#2f2a26', hair='bald', hair_c='#3a3430', eye='#ff6a3a',
                  wounds=('chest', 'arm', 'belly'), seed=5, brute=True),
    'armoured': dict(s=1.04, wf=1.08, lt=1.1, hs=1.0, al=1.0, skin='#8fa37a', shirt='#5d5a4e', shirt_kind='jumpsuit',
                     pants='#5d5a4e', foot='boot', shoe='#2f2a26', hair='tufts', hair_c='#3a3430', eye='#f2e27a',
                     wounds=('arm',), seed=6, plates=True),
    'patrol': dict(s=1.0, wf=1.0, lt=1.0, hs=1.0, al=1.0, skin='#a0ad84', shirt='#3e4a63', shirt_kind='uniform',
                   pants='#2f3545', foot='shoe', shoe='#1f1e1e', hair='short', hair_c='#2e2a26', eye='#f2e27a',
                   wounds=('neck', 'arm'), seed=7),
}


# ---------------------------------------------------------------- small pieces
def wound(s, g, far=False):
    s.fill(g, sh(WOUND_DARK, far), sw=1.6)
    s.flat(g.buffer(-1.6), sh(WOUND, far))


def tear_line(x0, x1, y, amp, n, seed):
    return zigzag(x0, x1, y, amp, n, seed)


def below_edge(x0, x1, y, amp, n, seed, bottom=400):
    pts = tear_line(x0, x1, y, amp, n, seed)
    return poly(pts + [(x1, bottom), (x0, bottom)])


def above_edge(x0, x1, y, amp, n, seed, top=-400):
    pts = tear_line(x0, x1, y, amp, n, seed)
    return poly(pts + [(x1, top), (x0, top)])


# ---------------------------------------------------------------- parts
def torso(v):
    s, wf = v['s'], v['wf']
    S = Sprite()
    X = lambda pts: [(x * wf * s, y * s) for x, y in pts]
    if v.get('brute'):
        base = [(-16, 6), (-18, -14), (-22, -34), (-20, -48), (-8, -56), (8, -56), (18, -50), (23, -36), (21, -16),
                (17, 6)]
    elif v.get('fat'):
        base = [(-13, 6), (-15, -14), (-16, -34), (-13, -46), (-5, -52), (6, -52), (12, -46), (16, -36), (21, -24),
                (23, -10), (18, 4), (12, 8)]
    else:
        base = [(-14, 6), (-15, -14), (-17, -34), (-14, -46), (-6, -52), (6, -52), (13, -47), (17, -34), (16, -16),
                (14, 6)]
    body = smooth(X(base), 2)
    b = body.bounds
    skin, cloth_c = v['skin'], v['shirt']
    S.shape(body, skin, sd=6)
    kind = v['shirt_kind']
    seed = v['seed']
    hem_y = (-4 if kind != 'tank' else -8) * s
    if v.get('fat'):
        hem_y = -14 * s
    cover = body.intersection(above_edge(b[0] - 2, b[2] + 2, hem_y, 4 * s, 9, seed))
    if kind == 'overalls':
        # bib and a strap over the bare chest
        bib = body.intersection(box(b[0] - 2, -30 * s, b[2] + 2, 20))
        bib = bib.difference(box(b[0] - 2, -30 * s, b[0] + (b[2] - b[0]) * 0.45, -18 * s))
        S.shape(bib, cloth_c, sd=5)
        S.shape(rrect(b[2] - 12 * s, -28 * s, 7 * s, 9 * s, 1.5), darker(cloth_c, 0.15), sd=1.5, hd=0, sw=2)   # pocket
        S.shape(poly([(b[0] + 5, -50 * s), (b[0] + 11, -52 * s), (b[2] - 6, -28 * s), (b[2] - 12, -27 * s)]),
                cloth_c, sd=1.5, hd=0, sw=2.2)
        S.fill(circle(b[2] - 9 * s, -27 * s, 2), '#b59a62', sw=1.4)
        cover = None
    elif kind == 'tank':
        cover = cover.difference(ellipse(b[2] - 6 * s, -50 * s, 10 * s * wf, 9 * s))
    elif kind == 'jumpsuit':
        cover = body
    if cover is not None:
        holes = []
        if 'chest' in v['wounds'] and kind not in ('jumpsuit',):
            holes.append(smooth([(b[2] - 19 * wf * s, -38 * s), (b[2] - 3, -42 * s), (b[2] + 1, -24 * s),
                                 (b[2] - 8 * wf * s, -20 * s), (b[2] - 16 * wf * s, -26 * s)], 1))
        if kind == 'jacket':
            holes.append(smooth([(b[0] + 4, -20 * s), (b[0] + 12, -24 * s), (b[0] + 14, -12 * s), (b[0] + 6, -8 * s)], 1))
        for h in holes:
            cover = cover.difference(h)
        S.shape(cover, cloth_c, sd=5)
        for i, h in enumerate(holes):
            inner = h.buffer(-2).intersection(body)
            if i == 0 and 'chest' in v['wounds'] and kind not in ('jumpsuit',):
                wound(S, inner)
                bx0, by0, bx1, by1 = inner.bounds
                for k in range(3):
                    y = by0 + (by1 - by0) * (0.25 + 0.25 * k)
                    S.line([(bx0 + 2.5, y - 1.5), (bx1 - 3, y + 2.5)], '#d8cfb2', 1.5)
            else:
                S.flat(inner.buffer(-1.5), darker(v['skin'], 0.25))
        if kind == 'jacket':
            S.line([(b[2] - 3, -48 * s), (b[2] - 5, -24 * s), (b[2] - 4, -6 * s)], darker(cloth_c, 0.45), 1.6)
            S.shape(smooth([(b[2] - 14, -54 * s), (b[2] - 2, -50 * s), (b[2] - 5, -42 * s), (b[2] - 12, -46 * s)], 1),
                    darker(cloth_c, 0.12), sd=1, hd=0, sw=2)
        if kind == 'uniform':
            S.shape(rrect(b[2] - 11, -42 * s, 7, 8, 1.5), darker(cloth_c, 0.15), sd=1, hd=0, sw=1.8)
            S.fill(circle(b[2] - 7.5, -30 * s, 2.4), '#c9a94a', sw=1.4)            # badge
            S.line([(b[2] - 2, -48 * s), (b[2] - 3, -4 * s)], darker(cloth_c, 0.45), 1.4)
        if kind == 'jumpsuit':
            S.line([(b[2] - 4, -50 * s), (b[2] - 5, 4)], darker(cloth_c, 0.45), 1.5)
    if 'belly' in v['wounds']:
        wound(S, smooth([(b[2] - 14, -6 * s), (b[2] - 5, -10 * s), (b[2] - 3, -2 * s), (b[2] - 11, 1 * s)], 1))
    # stain on the cloth
    if kind in ('tshirt', 'jacket', 'uniform', 'tank', 'jumpsuit'):
        S.flat(ellipse(b[0] + (b[2] - b[0]) * 0.4, -14 * s, 4 * s, 6 * s).intersection(body.buffer(-2.5)), '#5a2a26',
               opacity=0.55)
    return S


def pelvis(v):
    s, wf = v['s'], v['wf']
    S = Sprite()
    g = smooth([(x * wf * s, y * s) for x, y in [(-15, -10), (15, -10), (17, 2), (14, 13), (-13, 13), (-16, 2)]], 1)
    S.shape(g, v['pants'], sd=4)
    if v['shirt_kind'] not in ('jumpsuit', 'overalls'):
        S.shape(rrect(-16 * wf * s, -11 * s, 33 * wf * s, 5.5 * s, 2), '#3a2f26', sd=1, hd=1, sw=2.2)   # belt
    S.flat(ellipse(4 * s, 6 * s, 4 * s, 3 * s).intersection(g.buffer(-2)), darker(v['pants'], 0.3), opacity=0.7)
    return S


def upper_arm(v, far):
    s, lt = v['s'], v['lt']
    S = Sprite()
    L = 33 * s * v['al']
    g = capsule((0, 0), (0, L), 7.2 * lt * s, 6.0 * lt * s)
    S.shape(g, sh(v['skin'], far), sd=4)
    kind = v['shirt_kind']
    if kind in ('tshirt', 'uniform', 'jacket', 'jumpsuit'):
        cut = {'tshirt': 0.45, 'uniform': 0.55, 'jacket': 1.3, 'jumpsuit': 1.3}[kind]
        sleeve = g.intersection(above_edge(-20, 20, L * cut, 3 * s, 5, v['seed'] + far))
        S.shape(sleeve.buffer(0.6), sh(v['shirt'], far), sd=4)
    if 'arm' in v['wounds'] and not far:
        wound(S, ellipse(1.5, L * 0.72, 3.2 * lt, 2.4))
    return S


def lower_arm(v, far):
    s, lt = v['s'], v['lt']
    S = Sprite()
    L = 31 * s * v['al']
    skin = sh(v['skin'], far)
    arm = capsule((0, -2), (0, L), 6.0 * lt * s, 4.8 * lt * s)
    kind = v['shirt_kind']
    # hand with clawed fingers, drawn first so the wrist overlaps it
    hx, hy = 0, L
    hw = 5.5 * lt * s
    palm = smooth([(-hw, hy - 2), (hw, hy - 2), (hw + 1, hy + 7 * s), (hw - 1, hy + 10 * s), (-hw + 1, hy + 9 * s),
                   (-hw - 1, hy + 4)], 1)
    for i, (fx, ln) in enumerate(((-hw + 1.6, 9), (-0.2, 11), (hw - 1.8, 10))):
        f = capsule((fx, hy + 7 * s), (fx + 2.0, hy + (7 + ln) * s), 1.9 * lt * s, 1.5 * lt * s)
        S.shape(f, skin, sd=1.2, hd=0, sw=2.2)
        S.line([(fx + 2.0, hy + (7 + ln) * s), (fx + 3.4, hy + (9 + ln) * s)], '#2a2620', 1.6)     # claw
    S.shape(palm, skin, sd=2)
    S.shape(capsule((hw - 1, hy + 1), (hw + 3, hy + 7 * s), 2.0 * lt * s, 1.6 * lt * s), skin, sd=1, hd=0, sw=2.2)
    S.shape(arm, skin, sd=3.5)
    if kind in ('jacket', 'jumpsuit'):
        sleeve = arm.intersection(above_edge(-20, 20, L * 0.55, 3 * s, 5, v['seed'] + 3 + far))
        S.shape(sleeve.buffer(0.6), sh(v['shirt'], far), sd=3.5)
    S.line([(-2, L * 0.35), (1, L * 0.5)], darker(skin, 0.35), 1.2)       # vein
    return S


def upper_leg(v, far):
    s, lt = v['s'], v['lt']
    S = Sprite()
    L = 41 * s
    g = capsule((0, 0), (0, L), 9.4 * lt * s, 7.8 * lt * s)
    pants = sh(v['pants'], far)
    if v.get('shorts'):
        S.shape(g, sh(v['skin'], far), sd=4)
        S.shape(g.intersection(above_edge(-30, 30, L * 0.5, 2.5, 5, v['seed'])).buffer(0.6), pants, sd=4)
    else:
        S.shape(g, pants, sd=4)
        if 'leg' in v['wounds'] and not far:
            hole = smooth([(-4, L * 0.45), (5, L * 0.4), (6, L * 0.62), (-3, L * 0.66)], 1).intersection(g.buffer(-2))
            S.shape(hole, sh(v['skin'], far), sd=0, hd=0, sw=1.8)
            wound(S, hole.buffer(-1.8))
        S.line([(3, L * 0.15), (4, L * 0.85)], darker(pants, 0.4), 1.2)          # seam
    return S


def lower_leg(v, far):
    s, lt = v['s'], v['lt']
    S = Sprite()
    L = 47 * s          # knee to sole
    skin, pants = sh(v['skin'], far), sh(v['pants'], far)
    shin = capsule((0, -3), (0, L - 9 * s), 7.8 * lt * s, 5.6 * lt * s)
    ank = L - 8 * s
    foot = v['foot']
    fw = 5.6 * lt * s
    if foot == 'bare':
        ft = smooth([(-fw - 1, ank - 4), (fw, ank - 4), (fw + 9 * s, ank + 1), (fw + 14 * s, ank + 5 * s),
                     (fw + 14 * s, ank + 8 * s), (-fw - 1, ank + 8 * s)], 1)
        S.shape(ft, skin, sd=2)
        for k in range(3):
            S.line([(fw + (8 + k * 2.5) * s, ank + 8 * s), (fw + (9 + k * 2.5) * s, ank + 5.5 * s)], darker(skin, 0.5), 1)
    else:
        c = sh(v['shoe'], far)
        top = ank - (9 if foot == 'boot' else 3) * s
        ft = smooth([(-fw - 1.5, top), (fw + 1, top), (fw + 3, ank + 1), (fw + 13 * s, ank + 3 * s),
                     (fw + 15 * s, ank + 8 * s), (-fw - 2, ank + 8 * s)], 1)
        S.shape(ft, c, sd=2.5)
        S.shape(rrect(-fw - 2.5, ank + 6 * s, fw * 2 + 18 * s, 2.6 * s, 1), darker(c, 0.35) if foot != 'shoe' or
                v['shoe'] != '#c9c2b2' else '#e8e2d4', sd=0, hd=0, sw=1.8)
    S.shape(shin, skin, sd=3.5)
    if not v.get('shorts'):
        cuff = ank - (7 if foot == 'boot' else 10) * s
        S.shape(shin.intersection(above_edge(-30, 30, cuff, 3 * s, 5, v['seed'] + 5 + far)).buffer(0.8), pants, sd=3.5)
    return S


def head(v):
    hs = v['hs'] * v['s'] ** 0.5 * HEAD_K
    S = Sprite()
    skin = v['skin']
    S.shape(rrect(-6, -12, 12, 15, 3), darker(skin, 0.12), sd=2.5, hd=0)          # neck
    if 'neck' in v['wounds']:
        wound(S, ellipse(2, -6, 3.5, 2.5))
    # mouth cavity behind the jaws
    S.fill(poly([(4, -14), (16, -14.5), (15, -6), (5, -5)]), '#3a0d10', sw=2)
    cran = smooth([(-8, -6), (-14, -16), (-13, -28), (-5, -35), (7, -34), (13, -28), (14, -22), (17, -18), (15, -15),
                   (9, -13), (2, -9)], 2)
    if v['hair'] == 'long':
        S.shape(smooth([(-6, -34), (-14, -28), (-17, -14), (-16, 2), (-10, 4), (-8, -10), (-4, -26)], 1),
                v['hair_c'], sd=2.5)
    S.shape(cran, skin, sd=4)
    # teeth on the upper jaw
    for x in (9, 11.6, 14.2):
        S.fill(poly([(x - 1.1, -13.6), (x + 1.1, -13.8), (x, -10.8)]), '#e6dfc2', sw=1)
    jaw = smooth([(1, -7), (8, -8.5), (15, -7.5), (14.5, -3), (6, -0.5), (1, -2)], 1)
    S.shape(jaw, darker(skin, 0.06), sd=2, hd=0)
    for x in (8.5, 11, 13.4):
        S.fill(poly([(x - 1, -7.6), (x + 1, -7.8), (x, -10.2)]), '#d6cfae', sw=1)
    # eye: sunken socket and a pale glow
    S.flat(ellipse(9, -22, 4.2, 3.4), darker(skin, 0.4))
    S.fill(ellipse(9.6, -22, 2.3, 1.9), v['eye'], sw=1.2)
    S.flat(circle(10.2, -22.2, 0.8), '#ffffff')
    S.line([(4.5, -26), (13.5, -25.4)], darker(skin, 0.55), 2.2)                   # brow ridge
    S.line([(14.5, -20), (16, -17.2)], darker(skin, 0.45), 1.2)                    # nostril
    S.fill(ellipse(-3, -19, 2.4, 3.2), darker(skin, 0.18), sw=1.3)                 # ear
    S.line([(-3.5, -20.5), (-2.6, -17.5)], darker(skin, 0.5), 1)
    hair = v['hair']
    top = cran.buffer(1.2).difference(cran.buffer(-3.5))
    if hair == 'tufts':
        for cx, cy in ((-9, -30), (-2, -35), (-13, -22)):
            S.flat(ellipse(cx, cy, 4, 2.6, rot=-30).intersection(top.union(cran)), v['hair_c'])
    elif hair == 'short':
        S.flat(cran.intersection(box(-20, -40, 9, -28)).difference(box(4, -40, 20, -32)).union(
            cran.intersection(box(-20, -40, -9, -16))), v['hair_c'])
        S.outline(cran, sw=3)
    elif hair == 'long':
        S.flat(cran.intersection(box(-20, -40, 12, -29)), v['hair_c'])
        S.outline(cran, sw=3)
    # scalp wound
    wound(S, ellipse(1, -31, 4, 2.6, rot=-10))
    return S.scaled(hs)


HEAD_K = 1.1        # heads a touch large so faces read on a phone


def plate_head():
    S = Sprite()
    g = smooth([(-16, 2), (-16, -10), (-10, -18), (4, -19), (14, -12), (16, -2), (16, 4), (12, 4), (12, 0), (-12, 4)], 1)
    S.shape(g, RUST, sd=4, hd=2.4)
    S.flat(rrect(4, -6, 12, 3, 1), '#1b1d24')                                      # eye slit
    for x, y in ((-11, -8), (-4, -14), (6, -14), (-12, 0)):
        S.fill(circle(x, y, 1.5), lighter(RUST, 0.3), sw=1)
    S.line([(-2, -16), (-1, -4)], '#8a5a3a', 2, opacity=0.8)
    S.line([(9, -12), (11, -3)], '#8a5a3a', 1.6, opacity=0.8)
    return S


def plate_torso():
    S = Sprite()
    front = smooth([(10, -24), (20, -22), (23, -6), (21, 16), (11, 18)], 1)
    back = smooth([(-23, -22), (-13, -24), (-12, 16), (-21, 16), (-24, 0)], 1)
    S.shape(back, darker(RUST, 0.15), sd=3)
    S.shape(rrect(-16, -6, 30, 6, 1.5), '#3a3028', sd=1, hd=0, sw=2)               # strap
    S.shape(front, RUST, sd=4, hd=2.4)
    for x, y in ((14, -18), (18, 10), (-19, -16), (-17, 10)):
        S.fill(circle(x, y, 1.5), lighter(RUST, 0.3), sw=1)
    S.line([(16, -12), (17, 8)], '#8a5a3a', 2, opacity=0.8)
    S.line([(-18, -8), (-19, 6)], '#7a4e34', 1.6, opacity=0.8)
    return S


# ---------------------------------------------------------------- shared wounds
def stump(width, bone_r, cut_up):
    """A cut seen from the side: a flat red cap.  cut_up = the flesh bulges upwards (severed end on the
    falling limb); else downwards (stump left on the body)."""
    S = Sprite()
    k = -1 if cut_up else 1
    g = smooth([(-width / 2, -2.5 * k), (width / 2, -2.5 * k), (width / 2 - 0.5, 3.5 * k), (width / 4, 7 * k),
                (-width / 5, 7.5 * k), (-width / 2 + 0.5, 4 * k)], 1)
    S.fill(g, WOUND_DARK, sw=2.2)
    S.flat(g.buffer(-1.8), WOUND)
    S.fill(ellipse(width * 0.05, 1.6 * k, bone_r * 1.25, bone_r * 0.8), BONE, sw=1.4)
    for dx in (-width * 0.3, width * 0.32):
        S.line([(dx, 3 * k), (dx + 0.5, 7.5 * k)], WOUND_DARK, 1.8)                  # drip
    return S


# ---------------------------------------------------------------- layout and rigs
def layout(v):
    s = v['s']
    al = v['al']
    L = dict(
        pelvis=(0, -92 * s), waist=(0, -100 * s), neck=(4 * s, -150 * s),
        hip_r=(1 * s, -88 * s), hip_l=(-4 * s, -88 * s),
        sh_r=(0, -142 * s), sh_l=(-5 * s * v['wf'], -141 * s),
    )
    L['knee_r'] = (L['hip_r'][0], L['hip_r'][1] + 41 * s)
    L['knee_l'] = (L['hip_l'][0], L['hip_l'][1] + 41 * s)
    L['el_r'] = (L['sh_r'][0], L['sh_r'][1] + 33 * s * al)
    L['el_l'] = (L['sh_l'][0], L['sh_l'][1] + 33 * s * al)
    return L


LIMITS = {
    'torso': [-45, 25], 'head': [-40, 35],
    'upper_arm_l': [-70, 170], 'upper_arm_r': [-70, 170],
    'lower_arm_l': [-5, 145], 'lower_arm_r': [-5, 145],
    'upper_leg_l': [-45, 110], 'upper_leg_r': [-45, 110],
    'lower_leg_l': [-140, 5], 'lower_leg_r': [-140, 5],
}
ORDER = {'lower_arm_l': 10, 'upper_arm_l': 11, 'lower_leg_l': 20, 'upper_leg_l': 21, 'pelvis': 30, 'torso': 40,
         'plate_torso': 45, 'head': 50, 'plate_head': 55, 'lower_leg_r': 60, 'upper_leg_r': 61, 'lower_arm_r': 70,
         'upper_arm_r': 71}


def build_variant(name, v):
    d = 'zombie/%s/' % name
    info = {}
    sprites = {
        'torso': torso(v), 'pelvis': pelvis(v), 'head': head(v),
        'upper_arm_l': upper_arm(v, True), 'upper_arm_r': upper_arm(v, False),
        'lower_arm_l': lower_arm(v, True), 'lower_arm_r': lower_arm(v, False),
        'upper_leg_l': upper_leg(v, True), 'upper_leg_r': upper_leg(v, False),
        'lower_leg_l': lower_leg(v, True), 'lower_leg_r': lower_leg(v, False),
    }
    if v.get('plates'):
        sprites['plate_head'] = plate_head().scaled(v['hs'] * v['s'] ** 0.5 * HEAD_K)
        sprites['plate_torso'] = plate_torso().scaled(v['s'])
    for part, spr in sprites.items():
        info[part] = spr.write(d + part, pivot=(0, 0))

    s, lt, wf = v['s'], v['lt'], v['wf']
    L = layout(v)
    r = Rig(name, 'zombie')

    def P(part, parent, at, collider, **kw):
        wd, ht, piv = info[part]
        return r.part(part, d + part, parent, at, ORDER[part], limits=LIMITS.get(part), collider=collider,
                      pivot_px=piv, size_px=[wd, ht], **kw)

    P('pelvis', None, L['pelvis'], box_collider(0, 1 * s, 15 * wf * s, 11 * s))
    P('torso', 'pelvis', L['waist'], capsule_collider((0, -8 * s), (0, -40 * s), 15 * wf * s))
    hs = v['hs'] * s ** 0.5 * HEAD_K
    P('head', 'torso', L['neck'], circle_collider(1 * hs, -20 * hs, 14 * hs))
    if v.get('plates'):
        P('plate_head', 'head', (L['neck'][0], L['neck'][1] - 17.5 * hs), box_collider(0, -4 * hs, 16 * hs, 11 * hs),
          armor=True)
        P('plate_torso', 'torso', (L['waist'][0], L['waist'][1] - 26 * s), box_collider(0, -3 * s, 22 * s, 20 * s),
          armor=True)
    for side in ('l', 'r'):
        P('upper_arm_' + side, 'torso', L['sh_' + side],
          capsule_collider((0, 2), (0, 31 * s * v['al']), 6.6 * lt * s))
        P('lower_arm_' + side, 'upper_arm_' + side, L['el_' + side],
          capsule_collider((0, 2), (0, (31 + 12) * s * v['al']), 5.4 * lt * s))
        P('upper_leg_' + side, 'pelvis', L['hip_' + side], capsule_collider((0, 3), (0, 38 * s), 8.6 * lt * s))
        P('lower_leg_' + side, 'upper_leg_' + side, L['knee_' + side],
          capsule_collider((0, 3), (0, 40 * s), 6.6 * lt * s))
    # which wound sprite covers which cut; the stump sits on the parent at the joint, the end on the limb
    # which wound sprite covers which cut: the stump sits on the parent at the joint, the end on the cut-off
    # limb at its pivot; scale = this body's limb thickness against the common sprites; order = draw above
    # both the parent and the limb
    wounds = {}
    for part, kind, k in (('head', 'neck', hs), ('upper_arm_l', 'arm', lt * s), ('upper_arm_r', 'arm', lt * s),
                          ('lower_arm_l', 'arm', lt * s * 0.85), ('lower_arm_r', 'arm', lt * s * 0.85),
                          ('upper_leg_l', 'leg', lt * s), ('upper_leg_r', 'leg', lt * s),
                          ('lower_leg_l', 'leg', lt * s * 0.85), ('lower_leg_r', 'leg', lt * s * 0.85)):
        parent = next(p['parent'] for p in r.parts if p['name'] == part)
        wounds[part] = {'stump': 'zombie/common/stump_%s.svg' % kind, 'end': 'zombie/common/end_%s.svg' % kind,
                        'scale': round(k, 3), 'order': max(ORDER[part], ORDER[parent]) + 1}
    r.extra['wounds'] = wounds
    height = (-min(L['neck'][1] - 36 * hs, -1)) / 100.0
    r.write(height=round(height, 3), ground_offset=w(-L['pelvis'][1]), root='pelvis')


def build():
    for name, v in VARIANTS.items():
        build_variant(name, v)
    stump(16, 3.2, False).write('zombie/common/stump_arm', pivot=(0, 0))
    stump(16, 3.2, True).write('zombie/common/end_arm', pivot=(0, 0))
    stump(21, 4.2, False).write('zombie/common/stump_leg', pivot=(0, 0))
    stump(21, 4.2, True).write('zombie/common/end_leg', pivot=(0, 0))
    stump(16, 3.6, True).write('zombie/common/stump_neck', pivot=(0, 0))      # the neck's cut faces up
    stump(16, 3.6, False).write('zombie/common/end_neck', pivot=(0, 0))


if __name__ == '__main__':
    build()
