#!/usr/bin/env python3
"""Checks every sprite against the rules the renderer relies on:
root width/height equal to a `0 0 w h` viewBox, a data-pivot inside the canvas, weapons with data-muzzle,
data-ejector and data-mag, only basic elements (path, rect, circle, ellipse, polygon, polyline, line, g)
and no text, images, filters, masks, clip paths, <use>, CSS classes or style sheets.  Also checks that the
rig files name existing sprites and parents.  Exit status 1 on any problem.  Standard library only."""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')
RIGS = os.path.join(ROOT, 'assets', 'data', 'rigs')
ALLOWED = {'svg', 'path', 'rect', 'circle', 'ellipse', 'polygon', 'polyline', 'line', 'g'}
NAME = re.compile(r'^[a-z0-9_]+\.svg$')


def point(v):
    x, y = v.split()
    return float(x), float(y)


def check_svg(path, problems):
    rel = os.path.relpath(path, SPRITES)
    if not NAME.match(os.path.basename(path)):
        problems.append('%s: file name must be lower case with underscores' % rel)
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append('%s: not well-formed: %s' % (rel, e))
        return
    w, h = float(root.get('width', 0)), float(root.get('height', 0))
    vb = root.get('viewBox', '')
    if vb.split() != ['0', '0', root.get('width'), root.get('height')]:
        problems.append('%s: viewBox %r differs from 0 0 width height' % (rel, vb))
    piv = root.get('data-pivot')
    if not piv:
        problems.append('%s: no data-pivot' % rel)
    else:
        x, y = point(piv)
        if not (-0.5 <= x <= w + 0.5 and -0.5 <= y <= h + 0.5):
            problems.append('%s: data-pivot %s lies outside the canvas' % (rel, piv))
    if rel.startswith('weapons' + os.sep) and os.sep not in rel[len('weapons') + 1:]:
        for k in ('data-muzzle', 'data-ejector', 'data-mag'):
            if not root.get(k):
                problems.append('%s: weapon without %s' % (rel, k))
    for el in root.iter():
        tag = el.tag.split('}')[-1]
        if tag not in ALLOWED:
            problems.append('%s: element <%s> is not allowed' % (rel, tag))
        if el.get('class') or el.get('style'):
            problems.append('%s: class/style attributes are not allowed' % rel)


def check_rig(path, problems):
    rel = os.path.relpath(path, RIGS)
    with open(path) as fh:
        rig = json.load(fh)
    seen = set()
    for p in rig['parts']:
        if p['parent'] is not None and p['parent'] not in seen:
            problems.append('%s: part %s listed before its parent %s' % (rel, p['name'], p['parent']))
        seen.add(p['name'])
        if not os.path.exists(os.path.join(SPRITES, p['sprite'])):
            problems.append('%s: part %s names a missing sprite %s' % (rel, p['name'], p['sprite']))
    for limb, wd in rig.get('wounds', {}).items():
        for k in ('stump', 'end'):
            if not os.path.exists(os.path.join(SPRITES, wd[k])):
                problems.append('%s: wound sprite %s missing' % (rel, wd[k]))
    if rig['kind'] == 'zombie':
        need = {'head', 'torso', 'pelvis', 'upper_arm_l', 'lower_arm_l', 'upper_arm_r', 'lower_arm_r',
                'upper_leg_l', 'lower_leg_l', 'upper_leg_r', 'lower_leg_r'}
        if need - seen:
            problems.append('%s: missing limbs %s' % (rel, sorted(need - seen)))


def main():
    problems = []
    n = 0
    for d, _, files in os.walk(SPRITES):
        for f in sorted(files):
            if f.endswith('.svg'):
                n += 1
                check_svg(os.path.join(d, f), problems)
    rigs = sorted(f for f in os.listdir(RIGS) if f.endswith('.json'))
    for f in rigs:
        check_rig(os.path.join(RIGS, f), problems)
    for p in problems:
        print('lint:', p)
    print('lint: %d sprites, %d rigs, %d problems' % (n, len(rigs), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
