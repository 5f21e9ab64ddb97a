#!/usr/bin/env python3
"""Writes the walk and limp clips of ragdoll.controller.json from a foot path.

The legs are solved by inverse kinematics so the stance foot keeps one height while it moves back
(the stride pushes the body forward) and the swing foot clears the ground. Usage, from this folder:
    python3 gait.py STRIDE HIP_TO_FOOT LIFT STATE_SPEED [A0 A1 B0 B1]   (now: 0.45 -0.84 0.26 1.1)
It also writes the crawl of a body that has lost both legs (its arm stroke: A0 A1 B0 B1).
"""
import json, sys
import math
L1, L2 = 0.41, 0.46
def ik(x, y):
    D = math.hypot(x, y); D = min(D, L1 + L2 - 1e-4)
    cb = (L1*L1 + L2*L2 - D*D) / (2*L1*L2); cb = max(-1, min(1, cb))
    beta = math.acos(cb)              # interior knee angle
    t2 = -(math.pi - beta)            # knee bends back (clockwise)
    # angle of the foot vector measured from straight down, CCW positive
    phi = math.atan2(x, -y)
    # angle between thigh and foot vector
    ca = (L1*L1 + D*D - L2*L2) / (2*L1*D); ca = max(-1, min(1, ca))
    alpha = math.acos(ca)
    t1 = phi + alpha                  # thigh ahead of the foot line when the knee bends back
    return math.degrees(t1), math.degrees(t2)
def fk(t1, t2):
    a, b = math.radians(t1), math.radians(t1 + t2)
    return (L1*math.sin(a) + L2*math.sin(b), -(L1*math.cos(a) + L2*math.cos(b)))
def foot(f, S, H, lift, stance=0.6):
    # f in [0,1): stance from +S/2 to -S/2, then swing back with a lift
    if f < stance:
        u = f / stance
        return (S/2 - S*u, H)
    u = (f - stance) / (1 - stance)
    x = -S/2 + S*(0.5 - 0.5*math.cos(math.pi*u))
    y = H + lift*math.sin(math.pi*u)
    return (x, y)
def leg_keys(L, S, H, lift, phase, n=12, stance=0.6):
    up, lo = [], []
    for i in range(n + 1):
        t = L * i / n
        f = ((i / n) + phase) % 1.0
        a, b = ik(*foot(f, S, H, lift, stance))
        up.append((round(t, 3), round(a, 1))); lo.append((round(t, 3), round(b, 1)))
    return up, lo

P = {
 'pelvis':'pelvis','torso':'pelvis/torso','head':'pelvis/torso/head',
 'upper_arm_l':'pelvis/torso/upper_arm_l','lower_arm_l':'pelvis/torso/upper_arm_l/lower_arm_l',
 'upper_arm_r':'pelvis/torso/upper_arm_r','lower_arm_r':'pelvis/torso/upper_arm_r/lower_arm_r',
 'upper_leg_l':'pelvis/upper_leg_l','lower_leg_l':'pelvis/upper_leg_l/lower_leg_l',
 'upper_leg_r':'pelvis/upper_leg_r','lower_leg_r':'pelvis/upper_leg_r/lower_leg_r'}
def clip(name, length, keys, loop=False, wrap=None):
    c = {'name': name, 'length': length, 'curves': []}
    if wrap: c['wrap'] = wrap
    else: c['loop'] = loop
    for bone, ks in keys.items():
        c['curves'].append({'path': P[bone], 'rotation': [[round(t,3), v] for t, v in ks]})
    return c
S, H, LIFT = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
W = 1.2
ur, lr = leg_keys(W, S, H, LIFT, 0.0)
ul, ll = leg_keys(W, S, H, LIFT, 0.5)
walk = clip('Walk', W, {
  'pelvis': [(0, 0), (W*0.25, -2), (W*0.5, 0), (W*0.75, -2), (W, 0)],
  'torso': [(0, -12), (W*0.25, -16), (W*0.5, -12), (W*0.75, -16), (W, -12)],
  'head': [(0, 16), (W*0.5, 8), (W, 16)],
  'upper_arm_r': [(0, 80), (W*0.5, 94), (W, 80)], 'lower_arm_r': [(0, 12), (W*0.5, 24), (W, 12)],
  'upper_arm_l': [(0, 94), (W*0.5, 80), (W, 94)], 'lower_arm_l': [(0, 24), (W*0.5, 12), (W, 24)],
  'upper_leg_r': ur, 'lower_leg_r': lr, 'upper_leg_l': ul, 'lower_leg_l': ll}, loop=True)
LW = 1.6
# The good leg strides; the hurt one drags along the ground with a short, stiff swing.
gr, glo = leg_keys(LW, S*0.9, H, LIFT, 0.0, n=16, stance=0.55)
br, blo = leg_keys(LW, S*0.5, H + 0.01, 0.03, 0.5, n=16, stance=0.7)
limp = clip('Limp', LW, {
  'pelvis': [(0, -4), (LW*0.5, 2), (LW, -4)],
  'torso': [(0, -20), (LW*0.3, -28), (LW*0.6, -18), (LW, -20)],
  'head': [(0, 22), (LW*0.5, 12), (LW, 22)],
  'upper_arm_r': [(0, 62), (LW*0.5, 76), (LW, 62)], 'lower_arm_r': [(0, 8), (LW*0.5, 18), (LW, 8)],
  'upper_arm_l': [(0, 50), (LW*0.5, 38), (LW, 50)], 'lower_arm_l': [(0, 6), (LW*0.5, 14), (LW, 6)],
  'upper_leg_r': gr, 'lower_leg_r': glo, 'upper_leg_l': br, 'lower_leg_l': blo}, loop=True)
# Both legs gone: it lies on its belly, head up, and drags itself along hand over hand. Each hand
# reaches ahead to the street and pulls back under the chest, then lifts and reaches again; the
# near and the far arm half a cycle apart. Upper arm A0 -> A1 and forearm B0 -> B1 over the pull.
CW = 1.4
A0, A1, B0, B1 = [float(v) for v in (sys.argv[5:9] if len(sys.argv) > 8 else (150, 60, 0, 60))]
def arm(phase):
    up, lo = [], []
    for i in range(9):
        t = CW * i / 8
        f = ((i / 8) + phase) % 1.0
        if f < 0.6:   # hand on the street, pulling back
            u = f / 0.6
            a, b = A0 - (A0 - A1)*u, B0 + (B1 - B0)*u
        else:         # lifted and swung forward again
            u = (f - 0.6) / 0.4
            a, b = A1 + (A0 - A1)*u, B1 + 40*math.sin(math.pi*u) - (B1 - B0)*u
        up.append((round(t, 3), round(a, 1))); lo.append((round(t, 3), round(b, 1)))
    return up, lo
car, calo = arm(0.0)
cal, callo = arm(0.5)
crawl = clip('Crawl', CW, {
  'pelvis': [(0, -80), (CW*0.25, -83), (CW*0.5, -80), (CW*0.75, -83), (CW, -80)],
  'torso': [(0, -8), (CW*0.5, -4), (CW, -8)],
  'head': [(0, 34), (CW*0.5, 26), (CW, 34)],
  'upper_arm_r': car, 'lower_arm_r': calo, 'upper_arm_l': cal, 'lower_arm_l': callo,
  'upper_leg_r': [(0, 4), (CW, 4)], 'lower_leg_r': [(0, -6), (CW, -6)],
  'upper_leg_l': [(0, -2), (CW, -2)], 'lower_leg_l': [(0, -10), (CW, -10)]}, loop=True)
c = json.load(open('ragdoll.controller.json'))
c['clips']['walk'] = walk
c['clips']['limp'] = limp
c['clips']['crawl'] = crawl
WS = float(sys.argv[4]) if len(sys.argv) > 4 else 1.0
for l in c['layers']:
    for st in l['states']:
        if st['name'] in ('Walk', 'Limp', 'Crawl'): st['speed'] = WS
json.dump(c, open('ragdoll.controller.json', 'w'), indent=1)
