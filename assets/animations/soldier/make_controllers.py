#!/usr/bin/env python3
"""Writes the soldier's animator controllers and clips (run from anywhere; rewrites its own folder).

One set of clips per kind of weapon (rifle, pistol, shotgun, ...), one controller per kind that
derives from base.controller.json, and one small controller per weapon of data/weapons.json at the
resource path the weapon slots ask for (the map is ../controllers.json). A weapon's controller only
sets the speed of its reloads, so each reload animation ends when the weapon's reload does.

Bone paths are those of the soldier template (src/content/soldier): body, body/pelvis/..., and the
aim pivot body/Aim with the arms and the Hand that holds the weapon. Angles are local, in degrees.

The companion (../companion) has the same body and plays the rifle's clips through a controller of
his own, without the soldier's events: nothing on him answers them.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ANIM = os.path.dirname(HERE)
ASSETS = os.path.dirname(ANIM)

BODY = "body"
HAND = "body/Aim/Hand"
KNIFE = HAND + "/Knife"
UAF = "body/Aim/upper_arm_front"
LAF = UAF + "/lower_arm_front"
UAB = "body/Aim/upper_arm_back"
LAB = UAB + "/lower_arm_back"
ULF = "body/pelvis/upper_leg_front"
LLF = ULF + "/lower_leg_front"
ULB = "body/pelvis/upper_leg_back"
LLB = ULB + "/lower_leg_back"

# The aim pivot's level angle: the template lays the arms out in the pivot's frame turned by it.
LEVEL = 81.0
PIVOT = (-0.01, 0.42)


def rotate(v, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (c * v[0] - s * v[1], s * v[0] + c * v[1])


def r3(x):
    return round(x, 4)


def rig_poses():
    with open(os.path.join(ASSETS, "data", "rigs", "soldier.json")) as f:
        return json.load(f)["poses"]


class Pose:
    """Arm angles and the hand's place in the aim pivot's frame, from a pose of the rig."""

    def __init__(self, pose):
        a = pose["angles"]
        self.uaf = a["upper_arm_front"] - LEVEL
        self.laf = a["lower_arm_front"]
        self.uab = a["upper_arm_back"] - LEVEL
        self.lab = a["lower_arm_back"]
        hx, hy = pose["hand"]
        self.hand = rotate((hx - PIVOT[0], hy - PIVOT[1]), -LEVEL)
        self.rot = -LEVEL
        # Down the barrel, in the pivot's frame.
        self.axis = rotate((1.0, 0.0), -LEVEL)

    def at(self, back=0.0, up=0.0):
        """The hand moved `back` along the barrel and `up` across it."""
        ax, ay = self.axis
        nx, ny = -ay, ax
        return [r3(self.hand[0] - back * ax + up * nx), r3(self.hand[1] - back * ay + up * ny)]


def clip(length, curves=(), events=(), wrap="once"):
    out = {"length": length, "wrap": wrap, "curves": list(curves)}
    if events:
        out["events"] = [{"time": r3(t * length), "method": m} for t, m in events]
    return out


def hand_curve(pose, keys, length):
    """keys: (t, back, up, tilt) with t normalised."""
    return {"path": HAND,
            "position": [[r3(t * length), pose.at(b, u)] for t, b, u, _ in keys],
            "rotation": [[r3(t * length), r3(pose.rot + tilt)] for t, _, _, tilt in keys]}


def arm_curves(pose, keys, length):
    """keys: (t, duaf, dlaf, duab, dlab) changes from the pose."""
    return [
        {"path": UAF, "rotation": [[r3(t * length), r3(pose.uaf + a)] for t, a, _, _, _ in keys]},
        {"path": LAF, "rotation": [[r3(t * length), r3(pose.laf + b)] for t, _, b, _, _ in keys]},
        {"path": UAB, "rotation": [[r3(t * length), r3(pose.uab + c)] for t, _, _, c, _ in keys]},
        {"path": LAB, "rotation": [[r3(t * length), r3(pose.lab + d)] for t, _, _, _, d in keys]},
    ]


def hold(pose):
    """The arms and the hand in the pose, as constant curves."""
    return arm_curves(pose, [(0, 0, 0, 0, 0)], 1) + [hand_curve(pose, [(0, 0, 0, 0)], 1)]


# ---- the body: idle, walk, death, kick ----

# The knife rests put away (inactive: it cannot cut) in every pose but a strike.
KNIFE_REST = [-0.12, 0]


def knife_away():
    return {"path": KNIFE, "active": [[0, False]]}


def idle(pose):
    n = 2.0
    return clip(n, [{"path": BODY, "position": [[0, [0, 0]], [1.0, [0, -0.012]], [2.0, [0, 0]]]}, knife_away()]
                + hold(pose), wrap="loop")


def interp(keys, t):
    """The value of (t, angle, knee) keys at t, looping over 0..1."""
    for (t0, a0, k0), (t1, a1, k1) in zip(keys, keys[1:]):
        if t0 <= t <= t1:
            u = (t - t0) / (t1 - t0) if t1 > t0 else 0
            return (a0 + (a1 - a0) * u, k0 + (k1 - k0) * u)
    return keys[-1][1:]


def walk(pose):
    n = 0.56
    # One stride of each leg; the knees bend backwards (negative). The back leg is half a stride on.
    front = [(0, 26, -8), (0.25, -4, -12), (0.45, -22, -30), (0.62, -12, -68), (0.82, 18, -40), (1.0, 26, -8)]
    start = interp(front, 0.5)
    back = [(0.0,) + start] + sorted(((t + 0.5) % 1.0, a, k) for t, a, k in front[:-1] if (t + 0.5) % 1.0 > 0)
    back.append((1.0,) + start)
    curves = [
        {"path": ULF, "rotation": [[r3(t * n), r3(a)] for t, a, _ in front]},
        {"path": LLF, "rotation": [[r3(t * n), r3(k)] for t, _, k in front]},
        {"path": ULB, "rotation": [[r3(t * n), r3(a)] for t, a, _ in back]},
        {"path": LLB, "rotation": [[r3(t * n), r3(k)] for t, _, k in back]},
        {"path": BODY, "position": [[0, [0, -0.01]], [r3(0.25 * n), [0, 0.02]], [r3(0.5 * n), [0, -0.01]],
                                     [r3(0.75 * n), [0, 0.02]], [n, [0, -0.01]]]},
        knife_away(),
    ] + hold(pose)
    # A footfall at each heel strike (the footstep player sounds it).
    return clip(n, curves, [(0.0, "Sound"), (0.5, "Sound")], wrap="loop")


def dead():
    n = 0.7
    return clip(n, [{"path": BODY, "rotation": [[0, 0], [0.5, 84], [n, 88]],
                     "position": [[0, [0, 0]], [0.5, [0, -0.62]], [n, [0, -0.7]]]},
                    {"path": ULF, "rotation": [[0, 0], [0.5, 30]]},
                    {"path": LLF, "rotation": [[0, 0], [0.5, -20]]}, knife_away()], wrap="hold")


def kick():
    return clip(0.2, [{"path": ULF, "rotation": [[0, 82]]}, {"path": LLF, "rotation": [[0, -6]]},
                      {"path": ULB, "rotation": [[0, -8]]}, {"path": BODY, "rotation": [[0, 9]]}], wrap="loop")


# ---- the weapon in the arms ----

def shoot(pose, kick_back, rise, n, rack_after=False):
    keys = [(0, 0, 0, 0), (0.25, kick_back, 0.01, rise), (1.0, 0, 0, 0)]
    events = [] if rack_after else [(1.0, "isNOTShooting")]
    return clip(n, [hand_curve(pose, keys, n)], events)


def rack(pose, pump):
    n = 0.45 if pump else 0.75
    if pump:
        # The support hand pulls the fore-end back and pushes it home.
        arms = [(0, 0, 0, 0, 0), (0.3, 0, 0, 10, -22), (0.6, 0, 0, 0, 0), (1.0, 0, 0, 0, 0)]
        events = [(0.15, "Play_Audio_BoltPull"), (1.0, "isNOTShooting")]
        hand = [(0, 0, 0, 0), (0.3, 0.03, 0, 4), (1.0, 0, 0, 0)]
    else:
        # The firing hand works the bolt: the rifle dips while it does.
        arms = [(0, 0, 0, 0, 0), (0.2, 18, -30, 0, 0), (0.55, 24, -40, 0, 0), (0.85, 0, 0, 0, 0), (1.0, 0, 0, 0, 0)]
        events = [(0.25, "Play_Audio_BoltPull"), (0.6, "Play_Audio_BoltRelease"), (1.0, "isNOTShooting")]
        hand = [(0, 0, 0, 0), (0.25, 0.02, -0.03, -8), (0.75, 0.02, -0.03, -8), (1.0, 0, 0, 0)]
    return clip(n, arm_curves(pose, arms, n) + [hand_curve(pose, hand, n)], events)


def magazine_reload(pose, empty, slide, forced):
    """A magazine change of one second (each weapon plays it at its own speed)."""
    n = 1.0
    hand = [(0, 0, 0, 0), (0.12, 0.04, -0.06, 22), (0.7, 0.04, -0.06, 22), (0.85, 0.01, 0, 4), (1.0, 0, 0, 0)]
    # The support arm drops to the belt for a fresh magazine and brings it up.
    arms = [(0, 0, 0, 0, 0), (0.15, 0, 0, 6, 10), (0.35, 0, 0, -28, 58), (0.5, 0, 0, -10, 30), (0.62, 0, 0, 4, 6),
            (0.85, 0, 0, 0, 0), (1.0, 0, 0, 0, 0)]
    events = [(0.08, "Play_Audio_MagRelease")]
    if empty:
        events.append((0.15, "Magazine_Ejection_Force" if forced else "Magazine_Ejection"))
    events.append((0.58, "Play_Audio_MagIn"))
    if empty:
        events += [(0.8, "Play_Audio_SlideClose")] if slide else [(0.76, "Play_Audio_BoltPull"),
                                                                  (0.84, "Play_Audio_BoltRelease")]
    events.append((0.97, "isNOTShooting"))
    return clip(n, [hand_curve(pose, hand, n)] + arm_curves(pose, arms, n), events)


def shell_insert(pose, full):
    """One round pushed in by the support hand. The full reload's pass also counts the round in and
    takes it from the stock; a single load's round is counted by the weapon itself."""
    n = 0.6 if full else 0.5
    hand = [(0, 0, 0, 0), (0.15, 0.02, -0.04, 28), (0.85, 0.02, -0.04, 28), (1.0, 0, 0, 0)]
    arms = [(0, 0, 0, 0, 0), (0.2, 0, 0, -18, 40), (0.45, 0, 0, 2, 12), (0.7, 0, 0, -6, 20), (1.0, 0, 0, 0, 0)]
    # The round goes in, is taken from the stock, and the loop is told this pass is the last unless
    # the weapon asks again, all at one moment: a pump-action's reload ends as soon as it holds a
    # round, and the layer falls silent with it.
    events = [(0.4, "Play_Audio_MagIn")]
    if full:
        events += [(0.45, "Reload"), (0.45, "DecreaseAmmo")]
    events.append((0.45, "ReloadCheck"))
    return clip(n, [hand_curve(pose, hand, n)] + arm_curves(pose, arms, n), events)


def near(pose):
    # Close quarters: the weapon pulled in and up, ready to shove.
    return clip(0.2, [hand_curve(pose, [(0, 0.1, 0.04, 18)], 0.2)], wrap="loop")


def strike(pose):
    n = 0.36
    hand = [(0, 0, 0, 0), (0.3, -0.14, 0.02, -6), (0.55, -0.18, 0.0, -10), (1.0, 0, 0, 0)]
    arms = [(0, 0, 0, 0, 0), (0.3, 22, -50, 0, 0), (0.55, 26, -62, 0, 0), (1.0, 0, 0, 0, 0)]
    # The knife comes out of the hand for the thrust and goes away again as the arm comes back.
    knife = {"path": KNIFE,
             "active": [[0, False], [r3(0.12 * n), True], [r3(0.8 * n), False]],
             "position": [[0, KNIFE_REST], [r3(0.3 * n), [0.04, 0]], [r3(0.55 * n), [0.06, 0]],
                          [r3(0.8 * n), [0.02, 0]], [n, KNIFE_REST]]}
    return clip(n, [hand_curve(pose, hand, n)] + arm_curves(pose, arms, n) + [knife])


def slash(pose):
    n = 0.34
    hand = [(0, 0, 0, 0), (0.2, 0.05, 0.08, 70), (0.55, -0.12, -0.05, -70), (1.0, 0, 0, 0)]
    arms = [(0, 0, 0, 0, 0), (0.2, 40, -20, 30, -10), (0.55, -30, -40, -20, -20), (1.0, 0, 0, 0, 0)]
    return clip(n, [hand_curve(pose, hand, n)] + arm_curves(pose, arms, n), [(1.0, "isNOTShooting")])


def pickup():
    n = 0.5
    return clip(n, [{"path": BODY, "rotation": [[0, 0], [0.2, -18], [0.35, -18], [n, 0]]},
                    {"path": ULF, "rotation": [[0, 0], [0.2, 24], [0.35, 24], [n, 0]]},
                    {"path": LLF, "rotation": [[0, 0], [0.2, -40], [0.35, -40], [n, 0]]}])


def throw(pose):
    n = 0.6
    arms = [(0, 0, 0, 0, 0), (0.3, 0, 0, -150, 20), (0.55, 0, 0, 30, 0), (1.0, 0, 0, 0, 0)]
    return clip(n, arm_curves(pose, arms, n)[2:])


# ---- the state machines ----

PARAMETERS = {
    "Speed": "float", "crouch": "float", "kick": "float", "Pinned": "float", "Recoil": "float",
    "Near_Check": "float", "ReloadCheck": "bool", "Dead": "bool",
    "Shoot": "trigger", "Reload": "trigger", "Reload_Tactical": "trigger", "Load": "trigger",
    "Melee": "trigger", "Grenade": "trigger", "Pickup": "trigger", "Damaged": "trigger",
    "NVG_on": "trigger", "NVG_off": "trigger",
}


def base_layer():
    return {"name": "Base", "default": "Idle",
            "states": [{"name": "Idle", "clip": "idle"},
                       {"name": "Walk", "clip": "walk", "speedParameter": "Speed"},
                       {"name": "Dead", "clip": "dead"}],
            "transitions": [
                {"from": "*", "to": "Dead", "when": "Dead", "duration": 0.15},
                {"from": "Idle", "to": "Walk", "when": "Speed > 0.05", "duration": 0.12},
                {"from": "Idle", "to": "Walk", "when": "Speed < -0.05", "duration": 0.12},
                {"from": "Walk", "to": "Idle", "when": ["Speed < 0.05", "Speed > -0.05"], "duration": 0.15}]}


def weapon_layer(kind):
    states = [{"name": "Ready", "clip": "ready"}]
    tr = []
    if kind["blade"]:
        # The blade strikes on the close-quarters layer; this one only holds it.
        return {"name": "Weapon", "weight": 0, "default": "Ready", "states": states, "transitions": tr}
    states += [{"name": "Shoot", "clip": "shoot"}, {"name": "Reload", "clip": "reload"}]
    tr += [{"from": "*", "to": "Shoot", "when": "Shoot", "canTransitionToSelf": True, "duration": 0.02},
           {"from": "*", "to": "Reload", "when": "Reload", "duration": 0.08}]
    if kind["loose"]:
        states += [{"name": "Load", "clip": "load"}, {"name": "Rack", "clip": "rack"}]
        tr += [{"from": "*", "to": "Load", "when": "Load", "canTransitionToSelf": True, "duration": 0.05},
               {"from": "Shoot", "to": "Rack", "exitTime": 1, "duration": 0.03},
               # The round-by-round reload goes on while "ReloadCheck" holds.
               {"from": "Reload", "to": "Reload", "when": "ReloadCheck", "exitTime": 1},
               {"from": "Reload", "to": "Rack", "when": "!ReloadCheck", "exitTime": 1, "duration": 0.05},
               {"from": "Load", "to": "Load", "when": "ReloadCheck", "exitTime": 1},
               {"from": "Load", "to": "Ready", "when": "!ReloadCheck", "exitTime": 1, "duration": 0.08},
               {"from": "Rack", "to": "Ready", "exitTime": 1, "duration": 0.08}]
    else:
        states += [{"name": "Reload_Tactical", "clip": "reload_tactical"}]
        tr += [{"from": "*", "to": "Reload_Tactical", "when": "Reload_Tactical", "duration": 0.08},
               {"from": "Shoot", "to": "Ready", "exitTime": 1, "duration": 0.05},
               {"from": "Reload", "to": "Ready", "exitTime": 1, "duration": 0.08},
               {"from": "Reload_Tactical", "to": "Ready", "exitTime": 1, "duration": 0.08}]
    return {"name": "Weapon", "weight": 0, "default": "Ready", "states": states, "transitions": tr}


def melee_layer(kind):
    states = [{"name": "Near", "clip": "near"}, {"name": "Strike", "clip": "strike"}]
    tr = [{"from": "*", "to": "Strike", "when": "Melee", "duration": 0.03},
          {"from": "Strike", "to": "Near", "exitTime": 1, "duration": 0.08}]
    if kind["blade"]:
        states.append({"name": "Slash", "clip": "slash"})
        tr += [{"from": "*", "to": "Slash", "when": "Shoot", "duration": 0.03},
               {"from": "Slash", "to": "Near", "exitTime": 1, "duration": 0.08}]
    return {"name": "Melee", "weight": 0, "default": "Near", "states": states, "transitions": tr}


def gesture_layer():
    return {"name": "Gestures", "default": "Empty",
            "states": [{"name": "Empty"}, {"name": "Pickup", "clip": "pickup"}, {"name": "Throw", "clip": "throw"}],
            "transitions": [{"from": "*", "to": "Pickup", "when": "Pickup", "duration": 0.05},
                            {"from": "*", "to": "Throw", "when": "Grenade", "duration": 0.05},
                            {"from": "Pickup", "to": "Empty", "exitTime": 1},
                            {"from": "Throw", "to": "Empty", "exitTime": 1}]}


def kick_layer():
    return {"name": "Kick", "weight": 0, "default": "Kick", "states": [{"name": "Kick", "clip": "kick"}],
            "transitions": []}


# Kinds of weapon: the pose they are held in and how they shoot and reload.
KINDS = {
    "unarmed": dict(pose="aim_blade", blade=False, loose=False, kick=0.04, rise=4, shot=0.12, slide=True, forced=False),
    "pistol": dict(pose="aim_pistol", blade=False, loose=False, kick=0.05, rise=12, shot=0.14, slide=True, forced=False),
    "smg": dict(pose="aim_rifle", blade=False, loose=False, kick=0.03, rise=3, shot=0.09, slide=False, forced=False),
    "rifle": dict(pose="aim_rifle", blade=False, loose=False, kick=0.04, rise=4, shot=0.11, slide=False, forced=False),
    "battle_rifle": dict(pose="aim_rifle", blade=False, loose=False, kick=0.055, rise=6, shot=0.13, slide=False,
                         forced=False),
    "lmg": dict(pose="aim_rifle", blade=False, loose=False, kick=0.045, rise=3, shot=0.1, slide=False, forced=True),
    "heavy_sniper": dict(pose="aim_rifle", blade=False, loose=False, kick=0.1, rise=10, shot=0.3, slide=False,
                         forced=True),
    "shotgun": dict(pose="aim_rifle", blade=False, loose=True, pump=True, kick=0.09, rise=9, shot=0.22, slide=False,
                    forced=False),
    "bolt_sniper": dict(pose="aim_rifle", blade=False, loose=True, pump=False, kick=0.08, rise=8, shot=0.2,
                        slide=False, forced=False),
    "blade": dict(pose="aim_blade", blade=True, loose=False, kick=0, rise=0, shot=0.1, slide=False, forced=False),
}


SHARED = {}


def shared_clip(kind, key, data):
    """Writes a clip once: a kind whose clip is the same as another's plays that one."""
    text = json.dumps(data, sort_keys=True)
    if text not in SHARED:
        rel = "clips/%s_%s.clip.json" % (kind, key)
        write(rel, data)
        SHARED[text] = "soldier/" + rel
    return SHARED[text]


def write(rel, data):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def kind_clips(name, kind, pose):
    c = {"idle": idle(pose), "walk": walk(pose), "dead": dead(), "kick": kick(),
         "ready": clip(0.2, hold(pose), wrap="loop"), "near": near(pose), "strike": strike(pose),
         "pickup": pickup(), "throw": throw(pose)}
    if kind["blade"]:
        c["slash"] = slash(pose)
        return c
    if name == "unarmed":
        return c
    loose = kind["loose"]
    c["shoot"] = shoot(pose, kind["kick"], kind["rise"], kind["shot"], rack_after=loose)
    if loose:
        c["reload"] = shell_insert(pose, True)
        c["load"] = shell_insert(pose, False)
        c["rack"] = rack(pose, kind.get("pump", False))
    else:
        c["reload"] = magazine_reload(pose, True, kind["slide"], kind["forced"])
        c["reload_tactical"] = magazine_reload(pose, False, kind["slide"], kind["forced"])
    return c


# ---- the companion ----

COMPANION = os.path.join(ANIM, "companion")


def companion(rifle, base_clips):
    """His controller: walk and idle on the base layer, the rifle's shot and reload over them. A
    clip that raises no event is the soldier's own file; the others are copies without events."""
    os.makedirs(os.path.join(COMPANION, "clips"), exist_ok=True)
    for f in os.listdir(os.path.join(COMPANION, "clips")):
        os.remove(os.path.join(COMPANION, "clips", f))
    clips = kind_clips("rifle", KINDS["rifle"], rifle)
    refs = {}
    for key in ("idle", "walk", "ready", "shoot", "reload"):
        if "events" in clips[key]:
            c = dict(clips[key])
            del c["events"]
            rel = "clips/%s.clip.json" % key
            with open(os.path.join(COMPANION, rel), "w") as f:
                json.dump(c, f, indent=1)
                f.write("\n")
            refs[key] = "companion/" + rel
        else:
            refs[key] = base_clips[key]
    base = base_layer()
    base["states"] = [st for st in base["states"] if st["name"] != "Dead"]
    base["transitions"] = [t for t in base["transitions"] if t["to"] != "Dead"]
    # His rifle is always up: the layer plays at full weight.
    weapon = {"name": "Weapon", "default": "Ready",
              "states": [{"name": "Ready", "clip": "ready"}, {"name": "Shoot", "clip": "shoot"},
                         {"name": "Reload", "clip": "reload"}],
              "transitions": [
                  {"from": "*", "to": "Shoot", "when": "Shoot", "canTransitionToSelf": True, "duration": 0.02},
                  {"from": "*", "to": "Reload", "when": "Reload", "duration": 0.08},
                  {"from": "Shoot", "to": "Ready", "exitTime": 1, "duration": 0.05},
                  {"from": "Reload", "to": "Ready", "exitTime": 1, "duration": 0.08}]}
    ctl = {"parameters": {"Speed": "float", "vSpeed": "float", "Ground": {"type": "bool", "default": True},
                          "Shoot": "trigger", "Reload": "trigger"},
           "clips": refs, "writeDefaults": False, "layers": [base, weapon]}
    with open(os.path.join(COMPANION, "companion.controller.json"), "w") as f:
        json.dump(ctl, f, indent=1)
        f.write("\n")


def main():
    poses = rig_poses()
    rifle = Pose(poses["aim_rifle"])
    for d in ("clips", "kinds", "weapons"):
        for f in os.listdir(os.path.join(HERE, d)) if os.path.isdir(os.path.join(HERE, d)) else []:
            os.remove(os.path.join(HERE, d, f))
    # Every kind derives from the base; the base plays the rifle's clips.
    base_clips = {key: shared_clip("rifle", key, c) for key, c in kind_clips("rifle", KINDS["rifle"], rifle).items()}
    write("base.controller.json", {
        "parameters": PARAMETERS, "clips": base_clips, "writeDefaults": False,
        "layers": [base_layer(), weapon_layer(KINDS["rifle"]), melee_layer(KINDS["rifle"]), gesture_layer(),
                   kick_layer()]})
    for name, kind in KINDS.items():
        pose = Pose(poses[kind["pose"]])
        refs = {}
        if name != "rifle":
            for key, c in kind_clips(name, kind, pose).items():
                path = shared_clip(name, key, c)
                if base_clips.get(key) != path:
                    refs[key] = path
        ctl = {"base": "soldier/base.controller.json"}
        if refs:
            ctl["clips"] = refs
        if name != "rifle" and (kind["blade"] or kind["loose"] or name == "unarmed"):
            ctl["layers"] = [weapon_layer(kind), melee_layer(kind)]
        write("kinds/%s.controller.json" % name, ctl)

    with open(os.path.join(ASSETS, "data", "weapons.json")) as f:
        weapons = json.load(f)["weapons"]
    # The resource paths the weapon slots ask for are the index's own keys: a weapon keeps its path,
    # a new one gets "Animations/<name>/Player_<name>".
    paths = {}
    index_file = os.path.join(ANIM, "controllers.json")
    if os.path.exists(index_file):
        with open(index_file) as f:
            for path, rel in json.load(f).items():
                m = re.fullmatch(r"soldier/weapons/(.+)\.controller\.json", rel)
                if m:
                    paths[m.group(1)] = path
    companion(rifle, base_clips)
    index = {"Animations/Player_UNARMED": "soldier/kinds/unarmed.controller.json",
             "Animations/Companion/Companion": "companion/companion.controller.json"}
    for w in weapons:
        svg = os.path.join(ASSETS, "sprites", w["sprite"] + ".svg")
        with open(svg) as f:
            kind = re.search(r'data-class="([^"]+)"', f.read()).group(1)
        v = w["PlayerShoot"]
        states = {}
        if KINDS[kind]["loose"]:
            states["Weapon/Reload"] = {"speed": r3(0.6 / max(v["reloadTime"], 0.05))}
            states["Weapon/Load"] = {"speed": r3(0.5 / max(v["loadTime"], 0.05))}
        elif not KINDS[kind]["blade"]:
            states["Weapon/Reload"] = {"speed": r3(1.0 / max(v["reloadTime"], 0.05))}
            states["Weapon/Reload_Tactical"] = {"speed": r3(1.0 / max(v["reloadTime_Tactical"], 0.05))}
        ctl = {"base": "soldier/kinds/%s.controller.json" % kind}
        if states:
            ctl["states"] = states
        write("weapons/%s.controller.json" % w["name"], ctl)
        index[paths.get(w["name"], "Animations/%s/Player_%s" % (w["name"], w["name"]))] = \
            "soldier/weapons/%s.controller.json" % w["name"]
    with open(os.path.join(ANIM, "controllers.json"), "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
