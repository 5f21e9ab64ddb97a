"""Rig bookkeeping: parts are laid out in one 'global' design frame (px, y down, ground at y = 0,
facing right); the rig file stores each joint in its parent's pivot space in world units (+y up)."""
import json
import math
import os

from svgkit import ROOT

RIGS = os.path.join(ROOT, 'assets', 'data', 'rigs')


def w(v):
    return round(v / 100.0, 4)


class Rig:
    def __init__(self, name, kind):
        self.name = name
        self.kind = kind
        self.parts = []
        self.pos = {}          # part name -> global design position of its pivot
        self.extra = {}

    def part(self, name, sprite, parent, at, order, limits=None, collider=None, pivot_px=None, size_px=None,
             **more):
        """at: global design position (px) of this part's pivot at the rest pose."""
        self.pos[name] = at
        if parent is None:
            joint = [0.0, 0.0]
        else:
            p = self.pos[parent]
            joint = [w(at[0] - p[0]), w(-(at[1] - p[1]))]
        d = {'name': name, 'sprite': sprite + '.svg', 'parent': parent, 'joint': joint, 'order': order}
        if limits is not None:
            d['limits'] = list(limits)
        if pivot_px is not None:
            d['pivot'] = [round(pivot_px[0], 1), round(pivot_px[1], 1)]
        if size_px is not None:
            d['size'] = [size_px[0], size_px[1]]
        if collider is not None:
            d['collider'] = collider
        d.update(more)
        self.parts.append(d)
        return d

    def body_space(self, name, p):
        """A global design point in the pivot space of part `name`, in world units (+y up)."""
        o = self.pos[name]
        return [w(p[0] - o[0]), w(-(p[1] - o[1]))]

    def write(self, **top):
        os.makedirs(RIGS, exist_ok=True)
        doc = {'name': self.name, 'kind': self.kind, 'units': 'world (1 = 100 px), +y up, angles in degrees, '
               'counter-clockwise positive, 0 = rest pose'}
        doc.update(top)
        doc['parts'] = self.parts
        doc.update(self.extra)
        with open(os.path.join(RIGS, self.name + '.json'), 'w') as fh:
            json.dump(doc, fh, indent=1)
            fh.write('\n')


def capsule_collider(a, b, r):
    """Capsule in the part's own pivot space: a and b are design px (y down) relative to the pivot."""
    return {'type': 'capsule', 'a': [w(a[0]), w(-a[1])], 'b': [w(b[0]), w(-b[1])], 'radius': w(r)}


def box_collider(cx, cy, hw, hh):
    return {'type': 'box', 'center': [w(cx), w(-cy)], 'half': [w(hw), w(hh)]}


def circle_collider(cx, cy, r):
    return {'type': 'circle', 'center': [w(cx), w(-cy)], 'radius': w(r)}


# ---------------------------------------------------------------- two-bone reach for the aim poses
def bone_dir(theta):
    """Direction (world, +y up) of a bone at absolute angle theta (deg) from hanging straight down."""
    t = math.radians(theta)
    return (math.sin(t), -math.cos(t))


def angle_of(v):
    return math.degrees(math.atan2(v[0], -v[1]))


def two_bone(shoulder, target, l1, l2, hand_len, elbow_down=True):
    """Angles (absolute, deg) of upper arm, lower arm so that the fist centre (hand_len beyond the
    wrist along the forearm) lands on target.  World coordinates."""
    th2 = angle_of((target[0] - shoulder[0], target[1] - shoulder[1]))
    th1 = th2
    for _ in range(8):
        d2 = bone_dir(th2)
        wt = (target[0] - d2[0] * hand_len, target[1] - d2[1] * hand_len)
        v = (wt[0] - shoulder[0], wt[1] - shoulder[1])
        d = min(math.hypot(*v), l1 + l2 - 0.01)
        cos_a = max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))
        a = math.degrees(math.acos(cos_a))
        tv = angle_of(v)
        th1 = tv - a if elbow_down else tv + a
        e = (shoulder[0] + bone_dir(th1)[0] * l1, shoulder[1] + bone_dir(th1)[1] * l1)
        th2 = angle_of((wt[0] - e[0], wt[1] - e[1]))
    return th1, th2
