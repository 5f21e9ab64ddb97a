#!/usr/bin/env python3
"""Composes a character from its rig file into one SVG, the way the renderer places the parts:
each sprite's data-pivot lands on the part's joint, parts sorted by order.

  assemble.py RIG.json OUT.svg [--pose NAME] [--angles part=deg,...] [--weapon weapons/akm.svg]
                               [--aim DEG] [--outfit N]

Used by preview.sh; standard library only."""
import argparse
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')


def load_sprite(rel):
    with open(os.path.join(SPRITES, rel)) as fh:
        txt = fh.read()
    m = re.search(r'<svg\b([^>]*)>(.*)</svg>', txt, re.S)
    attrs, body = m.group(1), m.group(2)

    def pt(name):
        a = re.search(r'data-%s="([-\d.]+) ([-\d.]+)"' % name, attrs)
        return (float(a.group(1)), float(a.group(2))) if a else None

    return {'body': body, 'pivot': pt('pivot'), 'foregrip': pt('foregrip'),
            'w': float(re.search(r'width="([\d.]+)"', attrs).group(1)),
            'h': float(re.search(r'height="([\d.]+)"', attrs).group(1))}


def rotate(v, deg):
    t = math.radians(deg)
    return (v[0] * math.cos(t) - v[1] * math.sin(t), v[0] * math.sin(t) + v[1] * math.cos(t))


def compose(rig, angles, outfit=None, weapon=None, pose=None, aim=0.0, severed=()):
    """severed: part names cut off at their joint; they are left out (with everything below them) and
    the rig's stump wound is drawn on the parent at the joint."""
    parts = {p['name']: p for p in rig['parts']}
    gone = set()
    for p in rig['parts']:
        if p['name'] in severed or p['parent'] in gone:
            gone.add(p['name'])
    world = {}

    def place(name):
        if name in world:
            return world[name]
        p = parts[name]
        a = angles.get(name, 0.0)
        if p['parent'] is None:
            res = ((0.0, 0.0), a)
        else:
            ppos, pa = place(p['parent'])
            j = rotate(p['joint'], pa)
            res = ((ppos[0] + j[0], ppos[1] + j[1]), pa + a)
        world[name] = res
        return res

    items = []
    for name in severed:
        w = rig.get('wounds', {}).get(name)
        if not w:
            continue
        place(name)
        (x, y), ang = world[name]
        pa = world[parts[name]['parent']][1] if parts[name]['parent'] else 0.0
        st = load_sprite(w['stump'])
        k = w.get('scale', 1.0)
        st['body'] = '<g transform="translate(%.2f %.2f) scale(%.3f) translate(%.2f %.2f)">%s</g>' % (
            st['pivot'][0], st['pivot'][1], k, -st['pivot'][0], -st['pivot'][1], st['body'])
        items.append((w.get('order', parts[name]['order'] + 0.5), x, y, pa, st))
    for p in rig['parts']:
        if p['name'] in gone:
            continue
        (x, y), a = place(p['name'])
        sprite = p['sprite']
        if outfit is not None and p.get('outfit'):
            sprite = re.sub(r'_(\d+)(_|\.svg)', lambda m: '_%d%s' % (outfit, m.group(2)), sprite, count=1)
        s = load_sprite(sprite)
        items.append((p['order'], x, y, a, s))
    if weapon and pose:
        s = load_sprite(weapon)
        hx, hy = pose['hand']
        items.append((rig.get('weapon_order', 35), hx, hy, aim, s))
    items.sort(key=lambda t: t[0])
    out = []
    xs, ys = [], []
    for order, x, y, a, s in items:
        px, py = s['pivot']
        X, Y = x * 100.0, -y * 100.0
        out.append('<g transform="translate(%.2f %.2f) rotate(%.2f) translate(%.2f %.2f)">%s</g>' % (
            X, Y, -a, -px, -py, s['body']))
        r = math.hypot(s['w'], s['h'])
        xs += [X - r, X + r]
        ys += [Y - r, Y + r]
    return out, (min(xs), min(ys), max(xs), max(ys))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('rig')
    ap.add_argument('out')
    ap.add_argument('--pose')
    ap.add_argument('--angles', default='')
    ap.add_argument('--weapon')
    ap.add_argument('--aim', type=float, default=0.0)
    ap.add_argument('--outfit', type=int)
    ap.add_argument('--ground', action='store_true', help='draw a ground line at the feet')
    ap.add_argument('--sever', default='', help='comma-separated parts to cut off (shows the stump wounds)')
    a = ap.parse_args()
    with open(a.rig) as fh:
        rig = json.load(fh)
    angles = {}
    pose = None
    if a.pose:
        pose = rig['poses'][a.pose]
        angles.update(pose['angles'])
        if a.aim:
            for k in ('upper_arm_front', 'upper_arm_back'):
                angles[k] = angles.get(k, 0.0) + a.aim
            piv = rig['anchors']['aim_pivot']
            pose = dict(pose)
            v = rotate((pose['hand'][0] - piv[0], pose['hand'][1] - piv[1]), a.aim)
            pose['hand'] = (piv[0] + v[0], piv[1] + v[1])
    for kv in filter(None, a.angles.split(',')):
        k, v = kv.split('=')
        angles[k] = angles.get(k, 0.0) + float(v)
    out, (x0, y0, x1, y1) = compose(rig, angles, a.outfit, a.weapon, pose, a.aim,
                                    [s for s in a.sever.split(',') if s])
    if a.ground:
        gy = rig.get('ground_offset', 0) * 100.0
        out.insert(0, '<rect x="%.1f" y="%.1f" width="%.1f" height="4" fill="#33302b"/>' % (x0, gy, x1 - x0))
    w, h = x1 - x0, y1 - y0
    with open(a.out, 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%.1f %.1f %.1f %.1f">\n'
                 % (w, h, x0, y0, w, h))
        fh.write('\n'.join(out))
        fh.write('\n</svg>\n')


if __name__ == '__main__':
    main()
