#!/usr/bin/env python3
"""Lays the sprites out as a 1920x1080 screenshot-like mock (night wave and the base at dusk), at the
game's own scale, to judge how the art reads together and on a small screen.

  scene_mock.py OUT_DIR"""
import json
import os
import sys

from assemble import ROOT, compose, load_sprite

RIGS = os.path.join(ROOT, 'assets', 'data', 'rigs')
GROUND_Y = 780          # screen y of the ground surface


def place(rel, x, y, scale=1.0, anchor='pivot', flip=False):
    """Put sprite rel with its pivot (or data-base) at screen (x, y)."""
    s = load_sprite(rel)
    txt = open(os.path.join(ROOT, 'assets', 'sprites', rel)).read()
    px, py = s['pivot']
    if anchor == 'base':
        import re
        m = re.search(r'data-base="([-\d.]+) ([-\d.]+)"', txt)
        if m:
            px, py = float(m.group(1)), float(m.group(2))
    if anchor == 'topleft':
        px, py = 0.0, 0.0
    sx = -scale if flip else scale
    return '<g transform="translate(%.1f %.1f) scale(%.3f %.3f) translate(%.1f %.1f)">%s</g>' % (
        x, y, sx, scale, -px, -py, s['body'])


def character(rig_name, x, pose=None, weapon=None, angles=None, flip=False, aim=0.0):
    with open(os.path.join(RIGS, rig_name + '.json')) as fh:
        rig = json.load(fh)
    a = dict(angles or {})
    p = None
    if pose:
        p = rig['poses'][pose]
        a.update(p['angles'])
    items, _ = compose(rig, a, None, weapon, p, aim)
    gy = GROUND_Y - rig['ground_offset'] * 100.0
    sx = -1 if flip else 1
    return '<g transform="translate(%.1f %.1f) scale(%d 1)">%s</g>' % (x, gy, sx, ''.join(items))


def tile_row(rel, y, width_px, scroll=0.0):
    s = load_sprite(rel)
    out = []
    x = -scroll
    while x < 1920:
        out.append(place(rel, x, y, anchor='topleft'))
        x += s['w']
    return out


WALK = {'upper_leg_r': 22, 'lower_leg_r': -18, 'upper_leg_l': -18, 'lower_leg_l': -30, 'torso': -14,
        'head': -8, 'upper_arm_r': 80, 'lower_arm_r': 12, 'upper_arm_l': 95, 'lower_arm_l': 20}
LUNGE = {'upper_leg_r': 35, 'lower_leg_r': -40, 'upper_leg_l': -25, 'lower_leg_l': -10, 'torso': -24,
         'head': -12, 'upper_arm_r': 110, 'lower_arm_r': 25, 'upper_arm_l': 125, 'lower_arm_l': 30}
SOLDIER_STEP = {'upper_leg_front': 18, 'lower_leg_front': -12, 'upper_leg_back': -14, 'lower_leg_back': -20}


def night():
    g = []
    g += [place('scenery/sky.svg', 0, 0, anchor='topleft')]
    g += [place('scenery/moon.svg', 1500, 170)]
    g += tile_row('scenery/clouds.svg', 60, 1920, 300)
    g += tile_row('scenery/city_far.svg', GROUND_Y - 480 + 40, 1920, 500)
    g += tile_row('scenery/ruins_far.svg', GROUND_Y - 520 + 60, 1920, 200)
    g += tile_row('scenery/ruins_near.svg', GROUND_Y - 600 + 30, 1920, 700)
    g += [place('scenery/street_lamp.svg', 1230, GROUND_Y, anchor='base')]
    g += [place('scenery/burnt_car.svg', 1560, GROUND_Y + 4, anchor='base')]
    g += [place('scenery/rubble.svg', 1820, GROUND_Y + 4, anchor='base')]
    g += tile_row('scenery/ground_tile.svg', GROUND_Y - 11, 1920)
    g += [place('props/sandbags.svg', 470, GROUND_Y + 2, anchor='base')]
    g += [place('props/fence.svg', 130, GROUND_Y, anchor='base'), place('props/fence.svg', 330, GROUND_Y, anchor='base')]
    g += [place('props/floodlight_beam.svg', 90, GROUND_Y - 289), place('props/floodlight.svg', 90, GROUND_Y, anchor='base')]
    g += [place('props/barrel.svg', 980, GROUND_Y + 1, anchor='base'), place('props/crate.svg', 1040, GROUND_Y + 1, anchor='base')]
    g += [character('soldier', 640, 'aim_rifle', 'weapons/scar_l.svg', SOLDIER_STEP)]
    g += [place('fx/muzzle_flash.svg', 640 + 0.0, 0) if False else '']
    g += [character('walker_a', 1120, angles=WALK, flip=True)]
    g += [character('brute', 1380, angles=WALK, flip=True)]
    g += [character('runner', 860, angles=LUNGE, flip=True)]
    g += [character('walker_c', 1660, angles=WALK, flip=True)]
    g += [character('armoured', 1500, angles=LUNGE, flip=True)]
    g += [place('fx/blood_splat_1.svg', 900, GROUND_Y + 6, 0.8)]
    g += [place('pickups/cash.svg', 760, GROUND_Y - 12), place('pickups/sample_primary.svg', 800, GROUND_Y - 18)]
    return g


def base():
    g = []
    g += [place('scenery/sky_dusk.svg', 0, 0, anchor='topleft')]
    g += tile_row('scenery/city_far.svg', GROUND_Y - 480 + 40, 1920, 100)
    g += tile_row('scenery/ruins_far.svg', GROUND_Y - 520 + 60, 1920, 900)
    g += [place('props/container.svg', 300, GROUND_Y, anchor='base'), place('props/container_red.svg', 1700, GROUND_Y, anchor='base')]
    g += tile_row('scenery/ground_base.svg', GROUND_Y - 11, 1920)
    g += [place('props/counter_shop.svg', 560, GROUND_Y, anchor='base')]
    g += [place('props/counter_gun_locker.svg', 860, GROUND_Y, anchor='base')]
    g += [place('props/counter_ammo.svg', 1130, GROUND_Y, anchor='base')]
    g += [place('props/counter_samples.svg', 1400, GROUND_Y, anchor='base')]
    g += [place('props/sandbags.svg', 1580, GROUND_Y + 2, anchor='base'), place('props/generator.svg', 130, GROUND_Y + 1, anchor='base')]
    g += [character('soldier', 980, None, None, {'upper_arm_front': 10, 'upper_arm_back': -8})]
    return g


def hud():
    g = []
    g += [place('ui/stick_base.svg', 220, 860), place('ui/stick_knob.svg', 250, 850)]
    g += [place('ui/stick_base.svg', 1700, 860), place('ui/stick_knob.svg', 1700, 860),
          place('ui/trigger_marker.svg', 1700, 860)]
    for rel, x, y in (('ui/button_reload.svg', 1480, 900), ('ui/button_grenade.svg', 1500, 740),
                      ('ui/button_kick.svg', 1620, 640), ('ui/button_interact.svg', 1790, 610),
                      ('ui/button_fire.svg', 1380, 790), ('ui/button_swap.svg', 1860, 420)):
        g.append(place(rel, x, y))
    g += [place('ui/button_pause.svg', 1850, 90)]
    g += [place('ui/slot_frame.svg', 760, 90), place('weapons/scar_l.svg', 760, 95, 0.8)]
    g += [place('ui/slot_frame.svg', 1000, 90), place('weapons/g17.svg', 1000, 95, 1.2)]
    g += [place('ui/icon_dollar.svg', 100, 90), place('ui/icon_sample.svg', 100, 160)]
    g += [place('ui/health_bar_frame.svg', 400, 90), place('ui/health_bar_fill.svg', 400, 90)]
    g += [place('ui/icon_magazine.svg', 1380, 90)]
    return g


def write(path, body):
    with open(path, 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">\n')
        fh.write('\n'.join(x for x in body if x))
        fh.write('\n</svg>\n')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-art', 'preview')
    os.makedirs(out, exist_ok=True)
    have_ui = os.path.exists(os.path.join(ROOT, 'assets', 'sprites', 'ui', 'stick_base.svg'))
    write(os.path.join(out, 'scene_night.svg'), night() + (hud() if have_ui else []))
    write(os.path.join(out, 'scene_base.svg'), base())


if __name__ == '__main__':
    main()
