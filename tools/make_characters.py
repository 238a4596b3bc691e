#!/usr/bin/env python3
"""Writes the runners' box-built models (data/Characters/models/<character>.json, one model per outfit) and
the keyframed animation clips of the runner and the guard (data/Characters/clips/*.json).

Every model is the same rig (Body > LegL, LegR, ArmL, ArmR, Head) so that one set of clips moves them all;
what tells the runners apart is their build (height, width, head size), skin, hair style, headwear,
clothes and accessories. Outfit 0 is the character's everyday look; outfits 1 and 2 recolour the clothes
and change the headwear and an accessory, keeping the face and build so the runner stays recognisable.
"""
import argparse
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")


def rgb(text):
    r, g, b = (int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))
    return [round(r, 3), round(g, 3), round(b, 3), 1]


def box(name, size, offset, color, position=(0, 0, 0)):
    return {"name": name, "position": list(position),
            "components": [{"type": "MeshRenderer", "size": [round(v, 3) for v in size],
                            "offset": [round(v, 3) for v in offset], "color": color}]}


# Per character: build (height, width, head), skin, hair colour, hair style, and three outfits of
# (headwear, top, trousers, shoes, accessory, accessory colour).
CHARACTERS = {
    "marlo": dict(h=1.0, w=1.0, head=1.0, skin="f5c6a0", hair="5a3820", style="short", outfits=[
        ("cap", "f2731f", "2e4290", "f2f2f2", "backpack", "33995a"),
        ("capBack", "3478e8", "1e1e28", "e83434", "headphones", "1e1e1e"),
        ("beanie", "fac428", "5a3c28", "2a2a2a", "scarf", "e83434")]),
    "bexa": dict(h=0.94, w=0.92, head=1.05, skin="e8b490", hair="e0302c", style="ponytail", outfits=[
        ("headband", "8c3cd0", "28283c", "f0e040", "none", "000000"),
        ("none", "fac428", "2870c8", "ffffff", "glasses", "202020"),
        ("cap", "5ac85a", "3c3c3c", "5ac85a", "backpack", "e07020")]),
    "kaito": dict(h=1.04, w=0.96, head=0.98, skin="e6c09a", hair="141414", style="spiky", outfits=[
        ("none", "1e1e1e", "7a7a82", "e02828", "headphones", "e02828"),
        ("headband", "5ac85a", "1e3c1e", "f0f0f0", "scarf", "f0f0f0"),
        ("beanie", "aa50dc", "28283c", "fac428", "chain", "e6c040")]),
    "vela": dict(h=1.08, w=0.9, head=0.95, skin="8c5a3c", hair="2a1a10", style="afro", outfits=[
        ("none", "20b4b4", "f0f0f0", "20b4b4", "glasses", "e8d040"),
        ("headband", "aa50dc", "e0e0e0", "aa50dc", "chain", "e6c040"),
        ("bucket", "1e1e1e", "c83232", "f0f0f0", "backpack", "c83232")]),
    "tobin": dict(h=0.86, w=1.12, head=1.12, skin="f0c8a8", hair="c89040", style="short", outfits=[
        ("beanie", "3ca03c", "8a6a40", "503020", "backpack", "f0a020"),
        ("cap", "1e1e1e", "3c3c50", "f0f0f0", "none", "000000"),
        ("bucket", "e84434", "2e4290", "fac428", "scarf", "2e4290")]),
    "oswin": dict(h=1.14, w=1.0, head=0.92, skin="c89068", hair="7a7a7a", style="bald", outfits=[
        ("tophat", "50505a", "2a2a30", "141414", "scarf", "c83232"),
        ("tophat", "e84434", "1e1e1e", "141414", "glasses", "d0d0d0"),
        ("cap", "3478e8", "f0f0f0", "3478e8", "chain", "d0d0d0")]),
    "ravi": dict(h=1.02, w=1.18, head=1.0, skin="a06a48", hair="1a1410", style="mohawk", outfits=[
        ("none", "c82828", "282828", "fac428", "chain", "e6c040"),
        ("headband", "3478e8", "1e1e1e", "3478e8", "headphones", "f0f0f0"),
        ("capBack", "fac428", "5a3c28", "1e1e1e", "backpack", "1e1e1e")]),
    "sorel": dict(h=0.98, w=0.88, head=1.0, skin="f8d8c0", hair="f0e090", style="bun", outfits=[
        ("none", "f08cb4", "f0f0f0", "f08cb4", "scarf", "8cc8f0"),
        ("beanie", "fac428", "3c5a8c", "f0f0f0", "glasses", "e04080"),
        ("headband", "5ac85a", "285028", "f0f0f0", "backpack", "f08cb4")]),
    "gumbo": dict(h=0.9, w=1.3, head=1.18, skin="d8a070", hair="6a4020", style="short", outfits=[
        ("bucket", "f0e040", "3c6ea0", "8a5a30", "backpack", "a05a28"),
        ("cap", "5ac85a", "3c3c3c", "f0f0f0", "headphones", "5ac85a"),
        ("beanie", "aa50dc", "1e1e28", "aa50dc", "scarf", "fac428")]),
    "quill": dict(h=1.1, w=0.86, head=0.96, skin="f0d0b0", hair="3a8ce0", style="long", outfits=[
        ("none", "2a2a2a", "6a2a8a", "2a2a2a", "headphones", "3a8ce0"),
        ("beanie", "1e1e1e", "5a5a5a", "f0f0f0", "glasses", "3a8ce0"),
        ("cap", "e84434", "282828", "e84434", "chain", "d0d0d0")]),
    "wendel": dict(h=1.06, w=1.08, head=1.02, skin="b47850", hair="e8e8e8", style="short", outfits=[
        ("tophat", "3c6e3c", "e0d0a8", "5a3820", "glasses", "c8a040"),
        ("bucket", "1e1e1e", "3c3c50", "1e1e1e", "scarf", "e84434"),
        ("capBack", "e84434", "f0f0f0", "e84434", "backpack", "1e1e1e")]),
    "nuno": dict(h=0.82, w=0.96, head=1.2, skin="f2c8a4", hair="a05a20", style="spiky", outfits=[
        ("helmet", "f07820", "3c3c82", "f0f0f0", "backpack", "3c3c82"),
        ("helmet", "e84434", "1e1e1e", "e84434", "headphones", "f0f0f0"),
        ("cap", "3478e8", "fac428", "3478e8", "scarf", "fac428")]),
    "idris": dict(h=1.12, w=1.06, head=0.94, skin="6a4630", hair="0e0a08", style="ponytail", outfits=[
        ("bucket", "28b4a0", "f0f0f0", "28b4a0", "chain", "e6c040"),
        ("none", "3478e8", "1e1e28", "fac428", "glasses", "1e1e1e"),
        ("headband", "fac428", "7a3c14", "f0f0f0", "headphones", "fac428")]),
}


def head_parts(c, headwear, hat_color, s):
    """The head bone's parts: face, eyes, hair in the character's style and the outfit's headwear."""
    hair = rgb(c["hair"])
    hat = rgb(hat_color)
    parts = [box("Face", (2.6 * s, 2.6 * s, 2.6 * s), (0, 1.3 * s, 0), rgb(c["skin"])),
             box("EyeL", (0.4 * s, 0.45 * s, 0.1), (-0.6 * s, 1.5 * s, 1.32 * s), rgb("141414")),
             box("EyeR", (0.4 * s, 0.45 * s, 0.1), (0.6 * s, 1.5 * s, 1.32 * s), rgb("141414"))]
    style = c["style"]
    if style == "short":
        parts.append(box("Hair", (2.8 * s, 0.7 * s, 2.8 * s), (0, 2.75 * s, -0.05), hair))
    elif style == "long":
        parts.append(box("Hair", (2.8 * s, 0.7 * s, 2.8 * s), (0, 2.75 * s, -0.05), hair))
        parts.append(box("HairBack", (2.9 * s, 3.6 * s, 0.7 * s), (0, 1.3 * s, -1.5 * s), hair))
    elif style == "spiky":
        for i, x in enumerate((-0.9, 0, 0.9)):
            parts.append(box(f"Spike{i}", (0.8 * s, 1.3 * s, 0.8 * s), (x * s, 3.1 * s, -0.2 * s), hair))
        parts.append(box("Hair", (2.8 * s, 0.5 * s, 2.8 * s), (0, 2.7 * s, -0.05), hair))
    elif style == "mohawk":
        parts.append(box("Mohawk", (0.7 * s, 1.4 * s, 2.9 * s), (0, 3.2 * s, -0.1), hair))
    elif style == "bun":
        parts.append(box("Hair", (2.8 * s, 0.6 * s, 2.8 * s), (0, 2.7 * s, -0.05), hair))
        parts.append(box("Bun", (1.3 * s, 1.3 * s, 1.3 * s), (0, 3.3 * s, -0.6 * s), hair))
    elif style == "ponytail":
        parts.append(box("Hair", (2.8 * s, 0.6 * s, 2.8 * s), (0, 2.7 * s, -0.05), hair))
        parts.append(box("Ponytail", (0.9 * s, 2.6 * s, 0.9 * s), (0, 1.6 * s, -1.8 * s), hair))
    elif style == "afro":
        parts.append(box("Afro", (4.0 * s, 2.4 * s, 3.8 * s), (0, 3.0 * s, -0.3 * s), hair))
    # bald: nothing on top but the headwear
    if headwear == "cap":
        parts.append(box("Cap", (2.9 * s, 0.8 * s, 3.0 * s), (0, 2.95 * s, 0), hat))
        parts.append(box("Visor", (2.6 * s, 0.3 * s, 1.4 * s), (0, 2.65 * s, 1.9 * s), hat))
    elif headwear == "capBack":
        parts.append(box("Cap", (2.9 * s, 0.8 * s, 3.0 * s), (0, 2.95 * s, 0), hat))
        parts.append(box("Visor", (2.6 * s, 0.3 * s, 1.4 * s), (0, 2.65 * s, -1.9 * s), hat))
    elif headwear == "beanie":
        parts.append(box("Beanie", (3.0 * s, 1.5 * s, 3.0 * s), (0, 3.0 * s, 0), hat))
        parts.append(box("Pompom", (0.9 * s, 0.9 * s, 0.9 * s), (0, 4.1 * s, 0), rgb("f0f0f0")))
    elif headwear == "tophat":
        parts.append(box("Brim", (3.8 * s, 0.3 * s, 3.8 * s), (0, 2.75 * s, 0), hat))
        parts.append(box("Crown", (2.6 * s, 2.6 * s, 2.6 * s), (0, 4.2 * s, 0), hat))
    elif headwear == "headband":
        parts.append(box("Headband", (2.75 * s, 0.5 * s, 2.75 * s), (0, 2.3 * s, 0), hat))
    elif headwear == "bucket":
        parts.append(box("Brim", (3.9 * s, 0.3 * s, 3.9 * s), (0, 2.7 * s, 0), hat))
        parts.append(box("Crown", (2.9 * s, 1.1 * s, 2.9 * s), (0, 3.3 * s, 0), hat))
    elif headwear == "helmet":
        parts.append(box("Shell", (3.1 * s, 1.6 * s, 3.2 * s), (0, 2.7 * s, -0.1), hat))
        parts.append(box("Stripe", (0.6 * s, 1.7 * s, 3.3 * s), (0, 2.75 * s, -0.1), rgb("f0f0f0")))
    return parts


def model(c, outfit):
    headwear, top, trousers, shoes, accessory, accessory_color = outfit
    h, w, s = c["h"], c["w"], c["head"]
    top, trousers, shoes, skin = rgb(top), rgb(trousers), rgb(shoes), rgb(c["skin"])
    extra = rgb(accessory_color)
    leg = 4.2 * h
    torso_h, torso_w, torso_d = 3.8 * h, 4.6 * w, 2.4 * (0.8 + 0.2 * w)
    arm = 3.6 * h
    shoulder_y = leg + torso_h - 0.3
    arm_x = torso_w / 2 + 0.7
    leg_x = 1.2 * w

    def limb_leg(name, x):
        return {"name": name, "position": [round(x, 3), round(leg, 3), 0], "children": [
            box("Leg", (1.8 * w, leg, 1.8), (0, -leg / 2, 0), trousers),
            box("Shoe", (2.0 * w, 0.8, 2.8), (0, -leg + 0.4, 0.5), shoes)]}

    def limb_arm(name, x):
        return {"name": name, "position": [round(x, 3), round(shoulder_y, 3), 0], "children": [
            box("Arm", (1.3, arm, 1.3), (0, -arm / 2, 0), top),
            box("Hand", (1.2, 1.0, 1.2), (0, -arm - 0.4, 0), skin)]}

    body = [limb_leg("LegL", -leg_x), limb_leg("LegR", leg_x),
            box("Torso", (torso_w, torso_h, torso_d), (0, leg + torso_h / 2, 0), top),
            limb_arm("ArmL", -arm_x), limb_arm("ArmR", arm_x)]
    head = {"name": "Head", "position": [0, round(leg + torso_h, 3), 0],
            "children": head_parts(c, headwear, outfit[1] if headwear != "helmet" else outfit[1], s)}
    if accessory == "backpack":
        body.append(box("Backpack", (3.2 * w, 3.0 * h, 1.2), (0, leg + torso_h / 2 + 0.2, -torso_d / 2 - 0.6),
                        extra))
    elif accessory == "scarf":
        head["children"].append(box("Scarf", (3.0 * s, 0.8, 3.0 * s), (0, 0.1, 0), extra))
        head["children"].append(box("ScarfTail", (0.9, 2.2, 0.4), (0.8, -0.9, -1.5 * s), extra))
    elif accessory == "headphones":
        head["children"].append(box("PhoneL", (0.5, 1.1 * s, 1.1 * s), (-1.45 * s, 1.4 * s, 0), extra))
        head["children"].append(box("PhoneR", (0.5, 1.1 * s, 1.1 * s), (1.45 * s, 1.4 * s, 0), extra))
        head["children"].append(box("PhoneBand", (3.1 * s, 0.3, 0.5), (0, 2.85 * s, 0), extra))
    elif accessory == "glasses":
        head["children"].append(box("Glasses", (2.5 * s, 0.6 * s, 0.2), (0, 1.5 * s, 1.4 * s), extra))
    elif accessory == "chain":
        body.append(box("Chain", (2.4 * w, 0.35, 0.2), (0, shoulder_y - 1.2, torso_d / 2 + 0.1), extra))
        body.append(box("Pendant", (0.7, 0.7, 0.2), (0, shoulder_y - 1.7, torso_d / 2 + 0.15), extra))
    body.append(head)
    return {"name": "Body", "children": body}


def keys(*pairs):
    return [[round(t, 4), round(v, 3)] for t, v in pairs]


def cycle(length, amplitude, phase=0.0, base=0.0, steps=4):
    """A looping swing: keys at the quarter points, the same value at both ends."""
    out = []
    for i in range(steps + 1):
        t = length * i / steps
        # +a, 0, -a, 0, +a shifted by phase quarters
        q = (i + int(phase * steps)) % steps
        v = base + amplitude * (1, 0, -1, 0)[q]
        out.append((t, v))
    return keys(*out)


def run_cycle(length, stride=42.0, arms=45.0, bob=0.35, pitch=10.0):
    half = length / 2
    return {
        "Body": {"py": keys((0, bob), (length / 4, 0), (half, bob), (3 * length / 4, 0), (length, bob)),
                 "rx": keys((0, pitch), (length, pitch))},
        "LegL": {"rx": cycle(length, stride)},
        "LegR": {"rx": cycle(length, stride, 0.5)},
        "ArmL": {"rx": cycle(length, arms, 0.5)},
        "ArmR": {"rx": cycle(length, arms)},
        "Head": {"rx": keys((0, -pitch * 0.6), (length, -pitch * 0.6))},
    }


def pose(length, **bones):
    """Holds one pose for the whole clip: bones={bone: {channel: value}}."""
    return {b: {ch: keys((0, v), (length, v)) for ch, v in chans.items()} for b, chans in bones.items()}


def lean(side, length, tilt=18.0, shift=0.8, pitch=10.0):
    sign = -1 if side == "left" else 1
    mid = length * 0.4
    return {
        "Body": {"rz": keys((0, 0), (mid, -tilt * sign), (length, 0)),
                 "px": keys((0, 0), (mid, shift * sign), (length, 0)),
                 "rx": keys((0, pitch), (length, pitch))},
        "LegL": {"rx": keys((0, 20), (mid, -25), (length, 20)), "rz": keys((0, 0), (mid, 12 * sign), (length, 0))},
        "LegR": {"rx": keys((0, -20), (mid, 25), (length, -20)), "rz": keys((0, 0), (mid, 12 * sign), (length, 0))},
        "ArmL": {"rz": keys((0, 0), (mid, -35 if side == "left" else -10), (length, 0))},
        "ArmR": {"rz": keys((0, 0), (mid, 10 if side == "left" else 35), (length, 0))},
        "Head": {"rz": keys((0, 0), (mid, tilt * 0.5 * sign), (length, 0))},
    }


def jump(length, flip=False, tuck=False):
    clip = {
        "Body": {"rx": keys((0, 5), (length * 0.5, -8 if not flip else -180), (length, -10 if not flip else -360))},
        "LegL": {"rx": keys((0, -10), (length * 0.3, 50 if tuck else 35), (length, 20))},
        "LegR": {"rx": keys((0, -30), (length * 0.3, 50 if tuck else -20), (length, -10))},
        "ArmL": {"rx": keys((0, 20), (length * 0.3, -150), (length, -120)),
                 "rz": keys((0, 0), (length * 0.3, -20), (length, -30))},
        "ArmR": {"rx": keys((0, 20), (length * 0.3, -150), (length, -120)),
                 "rz": keys((0, 0), (length * 0.3, 20), (length, 30))},
    }
    return clip


def roll(length):
    return {
        "Body": {"rx": keys((0, 20), (length * 0.5, 200), (length, 360)),
                 "py": keys((0, 0.5), (length * 0.5, 2.0), (length, 0.5)),
                 "sy": keys((0, 0.75), (length * 0.5, 0.55), (length, 0.75))},
        "LegL": {"rx": keys((0, 90), (length, 90))},
        "LegR": {"rx": keys((0, 90), (length, 90))},
        "ArmL": {"rx": keys((0, -70), (length, -70))},
        "ArmR": {"rx": keys((0, -70), (length, -70))},
        "Head": {"rx": keys((0, 30), (length, 30))},
    }


def duck(length):
    """A roll kept low and upright: squashed down with the knees up, for a figure that must not tip forward."""
    return {
        "Body": {"py": keys((0, 0), (length * 0.5, -1.5), (length, 0)),
                 "sy": keys((0, 1), (length * 0.5, 0.6), (length, 1))},
        "LegL": {"rx": keys((0, 0), (length * 0.5, 70), (length, 0))},
        "LegR": {"rx": keys((0, 0), (length * 0.5, 70), (length, 0))},
        "ArmL": {"rx": keys((0, 0), (length * 0.5, -60), (length, 0))},
        "ArmR": {"rx": keys((0, 0), (length * 0.5, -60), (length, 0))},
    }


def stumble(length, side=0):
    return {
        "Body": {"rx": keys((0, 10), (length * 0.3, 35), (length, 10)),
                 "rz": keys((0, 0), (length * 0.3, 20 * side), (length, 0))},
        "ArmL": {"rx": keys((0, 0), (length * 0.3, -120), (length, 0)),
                 "rz": keys((0, 0), (length * 0.3, -50), (length, 0))},
        "ArmR": {"rx": keys((0, 0), (length * 0.3, -120), (length, 0)),
                 "rz": keys((0, 0), (length * 0.3, 50), (length, 0))},
        "Head": {"rx": keys((0, 0), (length * 0.3, -25), (length, 0))},
    }


def crash(length, fall=80.0):
    return {
        "Body": {"rx": keys((0, 0), (length * 0.4, -fall), (length, -fall)),
                 "py": keys((0, 0), (length * 0.4, 1.0), (length, 1.0))},
        "LegL": {"rx": keys((0, 0), (length * 0.4, -30), (length, -20))},
        "LegR": {"rx": keys((0, 0), (length * 0.4, 20), (length, 10))},
        "ArmL": {"rz": keys((0, 0), (length * 0.4, -110), (length, -100))},
        "ArmR": {"rz": keys((0, 0), (length * 0.4, 110), (length, 100))},
        "Head": {"rx": keys((0, 0), (length * 0.4, -30), (length, -20))},
    }


def idle(length):
    return {
        # Turned round to face the menu's camera behind; the run's first clip turns the runner back.
        "Body": {"py": keys((0, 0), (length / 2, 0.15), (length, 0)),
                 "ry": keys((0, 172), (length / 2, 188), (length, 172))},
        "ArmL": {"rz": keys((0, -6), (length / 2, -10), (length, -6))},
        "ArmR": {"rz": keys((0, 6), (length / 2, 10), (length, 6))},
        "Head": {"ry": keys((0, 10), (length / 2, -10), (length, 10)),
                 "rx": keys((0, 0), (length / 4, -6), (length / 2, 0), (3 * length / 4, -6), (length, 0))},
    }


def menu_pose(length):
    # Hands on hips, one foot out, a look towards the camera.
    return {
        "Body": {"ry": keys((0, 160), (length, 160)), "py": keys((0, 0), (length / 2, 0.1), (length, 0))},
        "ArmL": {"rz": keys((0, -40), (length, -40)), "rx": keys((0, -20), (length, -20))},
        "ArmR": {"rz": keys((0, 40), (length, 40)), "rx": keys((0, -20), (length, -20))},
        "LegR": {"rz": keys((0, 12), (length, 12))},
        "Head": {"ry": keys((0, -25), (length, -25)), "rz": keys((0, 0), (length / 2, 6), (length, 0))},
    }


def fly(length):
    return {
        "Body": {"rx": keys((0, 35), (length, 35)), "py": keys((0, 0), (length / 2, 0.4), (length, 0))},
        "LegL": {"rx": keys((0, 15), (length / 2, 25), (length, 15))},
        "LegR": {"rx": keys((0, 25), (length / 2, 15), (length, 25))},
        "ArmL": {"rx": keys((0, -30), (length, -30)), "rz": keys((0, -25), (length, -25))},
        "ArmR": {"rx": keys((0, -30), (length, -30)), "rz": keys((0, 25), (length, 25))},
        "Head": {"rx": keys((0, -30), (length, -30))},
    }


def fly_lean(side, length):
    clip = fly(length)
    sign = -1 if side == "left" else 1
    clip["Body"]["rz"] = keys((0, 0), (length * 0.4, -30 * sign), (length, 0))
    return clip


def board_run(length):
    # Crouched and sideways on the board, arms out for balance.
    return {
        "Body": {"ry": keys((0, -35), (length, -35)), "py": keys((0, -0.6), (length / 2, -0.4), (length, -0.6))},
        "LegL": {"rx": keys((0, 25), (length, 25)), "rz": keys((0, -12), (length, -12))},
        "LegR": {"rx": keys((0, -15), (length, -15)), "rz": keys((0, 12), (length, 12))},
        "ArmL": {"rz": keys((0, -55), (length / 2, -60), (length, -55))},
        "ArmR": {"rz": keys((0, 55), (length / 2, 50), (length, 55))},
        "Head": {"ry": keys((0, 35), (length, 35))},
    }


def board_trick(length, spin):
    clip = board_run(length)
    clip["Body"]["ry"] = keys((0, -35), (length, -35 + spin))
    clip["Body"]["py"] = keys((0, -0.6), (length / 2, 0.6), (length, -0.6))
    clip["ArmL"]["rx"] = keys((0, 0), (length / 2, 60), (length, 0))
    return clip


def spring(length):
    return {
        "Body": {"rx": keys((0, -10), (length, -10))},
        "LegL": {"rx": keys((0, -10), (length, -10))},
        "LegR": {"rx": keys((0, -10), (length, -10))},
        "ArmL": {"rx": keys((0, -170), (length, -170))},
        "ArmR": {"rx": keys((0, -170), (length, -170))},
        "Head": {"rx": keys((0, -20), (length, -20))},
    }


def clip(name, length, bones, wrap="Once", layer=0):
    out = {"name": name, "length": length, "bones": bones}
    if wrap != "Once":
        out["wrap"] = wrap
    if layer:
        out["layer"] = layer
    return out


def runner_clips():
    run_len = 0.6
    return {
        "clips": [
            clip("menuIdle", 2.0, idle(2.0), "Loop"),
            clip("menuPose", 2.4, menu_pose(2.4)),
            clip("introRun", 1.0, run_cycle(0.5, stride=30, arms=35)),
            clip("run", run_len, run_cycle(run_len), "Loop"),
            clip("landing", 0.2, pose(0.2, Body={"rx": 25, "py": -0.8}, LegL={"rx": -40}, LegR={"rx": 30})),
            clip("jump", 0.9, jump(0.9)),
            clip("jump2", 0.9, jump(0.9, tuck=True)),
            clip("jump_salto", 0.9, jump(0.9, flip=True, tuck=True)),
            clip("hangtime", 0.6, pose(0.6, Body={"rx": -5}, LegL={"rx": 30}, LegR={"rx": -15},
                                           ArmL={"rx": -120, "rz": -30}, ArmR={"rx": -120, "rz": 30}), "Loop"),
            clip("dodgeLeft", 0.3, lean("left", 0.3)),
            clip("dodgeRight", 0.3, lean("right", 0.3)),
            clip("roll", 0.6, roll(0.6)),
            clip("stumble", 0.5, stumble(0.5), layer=2),
            clip("stumbleLeftSide", 0.5, stumble(0.5, -1)),
            clip("stumbleRightSide", 0.5, stumble(0.5, 1)),
            clip("stumbleLeftCorner", 0.5, stumble(0.5, -1.5)),
            clip("stumbleRightCorner", 0.5, stumble(0.5, 1.5)),
            clip("death", 1.0, crash(1.0), "ClampForever"),
            clip("hitMid", 1.0, crash(1.0), "ClampForever"),
            clip("hitUpper", 1.0, crash(1.0, 100.0), "ClampForever"),
            clip("hitLower", 1.0, crash(1.0, -60.0), "ClampForever"),
            clip("hitMoving", 1.0, crash(1.0, 120.0), "ClampForever"),
            clip("intoWater", 1.0, crash(1.0, -90.0), "ClampForever"),
            clip("caught1", 1.0, pose(1.0, ArmL={"rx": -160}, ArmR={"rx": -160}, Body={"rx": -10}), "ClampForever",
                 layer=4),
            clip("jetpackRun", 0.8, fly(0.8), "Loop"),
            clip("jetpackLeft", 0.4, fly_lean("left", 0.4)),
            clip("jetpackRight", 0.4, fly_lean("right", 0.4)),
            clip("headstart1", 1.0, fly(1.0)),
            clip("headstart2", 1.2, fly(1.2)),
            clip("superRun", 0.5, run_cycle(0.5, stride=55, arms=55, bob=0.6, pitch=16), "Loop"),
            clip("springRun", 0.8, spring(0.8), "Loop"),
            clip("springHangtime", 0.8, spring(0.8), "Loop"),
            clip("boardRun", 0.8, board_run(0.8), "Loop"),
            clip("boardGetOn", 0.3, board_trick(0.3, 0)),
            clip("boardJump", 0.7, board_trick(0.7, 360)),
            clip("boardJump2", 0.7, board_trick(0.7, -360)),
            clip("boardHangtime", 0.6, board_run(0.6), "Loop"),
            clip("boardHangtime2", 0.6, board_trick(0.6, 180), "Loop"),
            clip("boardRun_land", 0.25, pose(0.25, Body={"ry": -35, "py": -1.0}, LegL={"rx": 40}, LegR={"rx": -30})),
            clip("hold_magnet", 1.0, pose(1.0, ArmR={"rx": -150, "rz": 25}), "Loop", layer=3),
        ],
        "sets": {
            "defaultAnimations": {
                "topMenu": ["menuIdle", "menuPose"], "run": ["run"], "jump": ["jump", "jump2", "jump_salto"],
                "hangtime": ["hangtime"], "doubleJump": ["jump_salto"], "doubleHangtime": ["hangtime"],
                "landing": ["landing"], "dodgeLeft": ["dodgeLeft"], "dodgeRight": ["dodgeRight"],
                "roll": ["roll"], "hitMid": ["hitMid"], "hitUpper": ["hitUpper"], "hitLower": ["hitLower"],
                "hitMoving": ["hitMoving"], "fallWater": ["intoWater"], "stumble": ["stumble"],
                "stumbleMix": ["stumble"], "stumbleDeath": ["death"], "stumbleLeftSide": ["stumbleLeftSide"],
                "stumbleRightSide": ["stumbleRightSide"], "stumbleLeftCorner": ["stumbleLeftCorner"],
                "stumbleRightCorner": ["stumbleRightCorner"]},
            "jetpackAnimations": {"run": ["jetpackRun"], "dodgeLeft": ["jetpackLeft"],
                                  "dodgeRight": ["jetpackRight"], "turboHeadstart1": ["headstart1"],
                                  "turboHeadstart2": ["headstart2"]},
            "SuperShoesAnimations": {"run": ["superRun"]},
            "powerJumperClips": {"run": ["springRun"], "hangtime": ["springHangtime"],
                                 "dodgeLeft": ["dodgeLeft"], "dodgeRight": ["dodgeRight"]},
            "helmetAnimations": {"run": ["boardRun"], "getOnBoard": ["boardGetOn"],
                                 "jump": ["boardJump", "boardJump2"], "hangtime": ["boardHangtime", "boardHangtime2"],
                                 "grind": ["boardRun"]},
        },
    }


def guard_clips():
    return {
        "clips": [
            # The guard runs upright and low: leaning in or bobbing up, its head would stand between the camera
            # and the runner.
            clip("Guard_Run", 0.6, run_cycle(0.6, stride=38, arms=40, bob=0.1, pitch=0), "Loop"),
            clip("Guard_Jump", 0.8, jump(0.8)),
            clip("Guard_DodgeLeft", 0.4, lean("left", 0.4, tilt=4.0, shift=0.0, pitch=0.0)),
            clip("Guard_DodgeRight", 0.4, lean("right", 0.4, tilt=4.0, shift=0.0, pitch=0.0)),
            clip("Guard_Roll", 0.5, duck(0.5)),
            clip("Guard_CatchUp", 0.5, run_cycle(0.5, stride=50, arms=55, bob=0.1, pitch=0)),
            clip("Guard_Intro", 1.0, run_cycle(0.5, stride=30, arms=35, bob=0.1, pitch=0)),
            clip("Guard_Catch", 1.0, pose(1.0, Body={"rx": 20}, ArmL={"rx": -100}, ArmR={"rx": -100}),
                 "ClampForever"),
            clip("Guard_death_moving", 1.0, crash(1.0), "ClampForever"),
            clip("FallIntoWater", 1.0, crash(1.0, -90.0), "ClampForever"),
        ],
    }


def main():
    parser = argparse.ArgumentParser(description="Writes the runners' models and the runner's and guard's clips.")
    parser.add_argument("data_dir", nargs="?", default=DATA,
                        help="data folder to write Characters/models/ and Characters/clips/ into (default: %(default)s)")
    args = parser.parse_args()
    models = os.path.join(args.data_dir, "Characters", "models")
    clips = os.path.join(args.data_dir, "Characters", "clips")
    os.makedirs(models, exist_ok=True)
    os.makedirs(clips, exist_ok=True)
    for name, c in CHARACTERS.items():
        with open(os.path.join(models, name + ".json"), "w") as f:
            json.dump({"outfits": [model(c, o) for o in c["outfits"]]}, f, indent=1)
            f.write("\n")
    for name, data in (("runner", runner_clips()), ("guard", guard_clips())):
        with open(os.path.join(clips, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
    print(f"wrote {len(CHARACTERS)} character models and 2 clip libraries")


if __name__ == "__main__":
    main()
