#!/usr/bin/env python3
"""Writes the track pieces of Sidetrack under data/track/pieces/, the pickup prefabs under data/track/pickups/
and the "Track" object of the main scene.

Every piece is a tree of scene objects in the game's scene format: a root with a TrackPiece, rows of
alternatives under RandomizerOne nodes, lane shifts through SelectorOffset, district themes through
RandomizerHold, coin lines, coin arcs and moving coins. It writes into a data folder (by default the
repository's data/), reading the main scene from that folder or, when it has none, from the repository:

    python3 tools/make_track_pieces.py [DATA_DIR]

Decisions:
- Obstacles carry the tags, names and layers that the character's contact rules read ("HitTrain",
  "HitBarrier", "HitMovingTrain", "blocker_jump", ...). Until crashes are built, an obstacle must not stop
  the runner, so every blocking volume is a trigger (OBSTACLES_BLOCK = False). Train roofs and ramps are
  walkable surfaces and stay solid: a train is a solid roof slab on top plus a trigger volume for its front
  and sides, both tagged "HitTrain". When crashes arrive, set OBSTACLES_BLOCK = True and run this again.
- Obstacle volumes sit on OBSTACLE_LAYER: layer 17 once they block; while they are triggers, the default
  layer, where the contact rules treat a trigger as a pass detector only, so that nothing trips the runner
  (bushes and water included). Pass detectors ("JumpTrain", "JumpBarrier", "RollBarrier",
  "JumpHighBarrier") are default-layer triggers.
- Big structures (underpasses, sheds, tunnels) are on the high-priority layer 16: they appear first when
  a piece is laid and are never cleared away. Ramps stay on the default layer: the contact rules would
  take a solid on any other layer for an obstacle.
- Lanes are at x -20, 0, 20 in piece space; the piece root is placed at (0, 0, z) when laid.
- Ground, ballast, rails and sleepers are not part of the pieces: the track's ground ring carries them
  (see TrackGround), which keeps each piece to a few dozen objects.
- Pickups never sit inside an obstacle's hierarchy: coins on a train's roof are the train's neighbours under
  a flagged node of their own, which takes them away together with the train when obstacles are cleared.
  A coin under the train's collider would turn the train into that coin for whoever runs into its front.
- Power-ups come from spawn points (SpawnUpgrade), one in every ordinary piece, in a gap between its rows
  where no obstacle stands in any lane (or, beside moving trains, in the lane they leave free); a lane
  selector moves most of them across the three lanes. Each point holds every power-up, a key, a spring
  and a mystery-box slot, each an include of one pickup prefab; the spawner shows at most one of them.
  The pickup prefabs (data/track/pickups/, one per kind) are written here too: the flight pieces and
  states include them by path.
- Every run starts on a start piece: an empty lead-in of START_LEAD units before an ordinary piece's rows,
  so that the first obstacle is at least START_CLEAR units ahead (over two seconds at the starting speed).
  Start pieces are the only ones eligible at z 0; every other piece becomes eligible from z 1.
"""
import argparse
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

OBSTACLES_BLOCK = True
# Triggers on the default layer count only as pass detectors, so they cannot trip the runner either.
OBSTACLE_LAYER = 17 if OBSTACLES_BLOCK else 0
PRIORITY_LAYER = 16
LANES = [-20, 0, 20]
TRAIN_W, TRAIN_H, CAR = 16.0, 28.0, 30.0
RAMP_LEN = 60.0
COIN_Y = 0.0          # coin nodes stand on the ground; the coin model floats above its node
ROOF_Y = TRAIN_H
START_LEAD = 200.0    # the empty stretch a start piece puts before its rows
START_CLEAR = 250.0   # no obstacle of a start piece begins nearer than this to the run's start

TRAIN_COLOURS = ["#c23b22", "#2f6fb5", "#e0a419", "#3f8f4f", "#8a4fb0", "#d8d8d8"]
WINDOW = "#1d2633"

rng = random.Random(20240611)


# ---------------------------------------------------------------- scene helpers

def obj(name, pos=(0, 0, 0), comps=None, children=None, tag=None, layer=None, active=None, rotation=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["position"] = [round(float(v), 3) for v in pos]
    if rotation:
        o["rotation"] = list(rotation)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def box(size, center, trigger=False):
    return {"type": "BoxCollider", "size": list(size), "center": list(center), "isTrigger": trigger}


def render(size, offset, color, shape="Box", unlit=False):
    r = {"type": "MeshRenderer", "shape": shape, "size": [round(v, 3) for v in size],
         "offset": [round(v, 3) for v in offset], "color": color}
    if unlit:
        r["unlit"] = True
    return r


def blocking(size, center):
    return box(size, center, trigger=not OBSTACLES_BLOCK)


def detector(tag, size, center):
    return obj("pass_" + tag, comps=[box(size, center, trigger=True)], tag=tag, layer=0)


# ---------------------------------------------------------------- obstacle vocabulary

def train_cars(cars, colour):
    """Renderers of a train running along +z from its node: body, window band and the driver's window.
    A handful of boxes per train keeps the scene's component count (and so every frame's cost) low."""
    length = cars * CAR - 1.0
    return [render((TRAIN_W, TRAIN_H, length), (0, TRAIN_H / 2, length / 2), colour),
            render((TRAIN_W + 0.2, 4.5, length - 6), (0, 18, length / 2), WINDOW),
            render((TRAIN_W - 3, 7, 0.6), (0, 16, -0.2), WINDOW)]


def train(lane, z, cars, roof_coins=False, colour=None):
    colour = colour or rng.choice(TRAIN_COLOURS)
    length = cars * CAR - 1.0
    kids = [
        # The roof is ground to run on (default layer, like the ramps): only the body is an obstacle.
        obj("roof", comps=[box((TRAIN_W, 1.0, length), (0, TRAIN_H - 0.5, length / 2))], tag="HitTrain",
            layer=0),
        detector("JumpTrain", (TRAIN_W - 2, 12, length), (0, TRAIN_H + 6, length / 2)),
    ]
    comps = [blocking((TRAIN_W, TRAIN_H - 1, length), (0, (TRAIN_H - 1) / 2, length / 2)),
             {"type": "FlagObject"}] + train_cars(cars, colour)
    body = obj("train", (0, 0, 0), comps, kids, tag="HitTrain", layer=OBSTACLE_LAYER)
    if not roof_coins:
        body["position"] = [round(float(v), 3) for v in (LANES[lane], 0, z)]
        return body
    # The roof's coins beside the train, not under it; one flagged node holds both, so that clearing the
    # obstacles takes the coins away with their train.
    return obj("trainWithRoofCoins", (LANES[lane], 0, z), [{"type": "FlagObject"}],
               [body, coin_line(0, ROOF_Y, 10, length - 20)])


def ramp(lane, z_end):
    return obj("ramp", (LANES[lane], 0, z_end - RAMP_LEN),
               [{"type": "RampCollider", "size": [TRAIN_W, TRAIN_H, RAMP_LEN], "center": [0, TRAIN_H / 2, RAMP_LEN / 2]},
                render((TRAIN_W, TRAIN_H, RAMP_LEN), (0, TRAIN_H / 2, RAMP_LEN / 2), "#7b6a58", "Wedge"),
                render((TRAIN_W + 1, 1.5, 2), (0, 0.75, 0.5), "#ffcc00")],
               tag="Ground", layer=0)


def moving_train(lane, z, cars):
    length = cars * CAR - 1.0
    model = obj("model", comps=train_cars(cars, "#444c56") + [render((TRAIN_W + 0.4, 2, 1), (0, 8, -0.5), "#ff3b30")])
    return obj("movingTrain", (LANES[lane], 0, z),
               [{"type": "TrackObject"}, blocking((TRAIN_W, 30.4, length), (0, 15.2, length / 2)),
                {"type": "MovingTrain", "speed": 1.0, "trainCount": cars}, {"type": "FlagObject"}],
               [model], tag="HitMovingTrain", layer=OBSTACLE_LAYER)


def barrier_jump(lane, z):
    comps = [blocking((18, 8, 2), (0, 4, 0)), {"type": "FlagObject"},
             render((18, 4.5, 1.2), (0, 5.5, 0), "#e8e8e8"), render((6, 4.6, 1.3), (0, 5.5, 0), "#d62d20"),
             render((17, 3.5, 0.8), (0, 1.75, 0), "#55585e")]
    return obj("blocker_jump", (LANES[lane], 0, z), comps,
               [detector("JumpBarrier", (16, 20, 6), (0, 10, 0))], tag="HitBarrier", layer=OBSTACLE_LAYER)


def barrier_roll(lane, z):
    # The bar's volume starts at 9: a rolling runner's trigger (a ball of radius 4 around y 4) passes under
    # it, a standing one (up to 12) does not.
    comps = [blocking((18, 18, 2), (0, 18, 0)), {"type": "FlagObject"},
             render((1.2, 27, 1.2), (-8.5, 13.5, 0), "#55585e"), render((1.2, 27, 1.2), (8.5, 13.5, 0), "#55585e"),
             render((17, 12, 0.8), (0, 21, 0), "#f2c200"), render((17, 3, 1.0), (0, 9, 0), "#1a1a1a")]
    return obj("blocker_roll", (LANES[lane], 0, z), comps,
               [detector("RollBarrier", (16, 6, 6), (0, 3, 0))], tag="HitBarrier", layer=OBSTACLE_LAYER)


def barrier_high(lane, z):
    comps = [blocking((18, 26, 3), (0, 13, 0)), {"type": "FlagObject"},
             render((18, 26, 2.5), (0, 13, 0), "#e8e8e8"), render((18.2, 5, 2.7), (0, 20, 0), "#d62d20"),
             render((18.2, 5, 2.7), (0, 8, 0), "#d62d20")]
    return obj("blocker_standard", (LANES[lane], 0, z), comps,
               [detector("JumpHighBarrier", (16, 10, 6), (0, 31, 0))], tag="HitBarrier", layer=OBSTACLE_LAYER)


def bush(lane, z):
    comps = [box((14, 7, 8), (0, 3.5, 0), trigger=True), {"type": "FlagObject"},
             render((14, 7, 8), (0, 3.5, 0), "#2e8b3a", "Sphere"), render((8, 5, 6), (-2, 6, 1), "#3fa34d", "Sphere")]
    return obj("bush", (LANES[lane], 0, z), comps, tag="Untagged", layer=OBSTACLE_LAYER)


def water(lane, z, depth=30):
    return obj("water", (LANES[lane], 0, z),
               [box((18, 2, depth), (0, 0.5, depth / 2), trigger=True), {"type": "FlagObject"},
                render((18, 0.4, depth), (0, 0.35, depth / 2), "#2a7fd4")],
               tag="FallIntoWater", layer=OBSTACLE_LAYER)


def light_signal(side, z):
    x = -34 if side < 0 else 34
    return obj("lightSignal", (x, 0, z),
               [box((2, 20, 2), (0, 10, 0), trigger=True), render((1, 18, 1), (0, 9, 0), "#3c3f44"),
                render((3, 6, 2), (0, 19, 0), "#1c1c1c"), render((1.6, 1.6, 0.5), (0, 20, -1), "#e53935", "Sphere")],
               tag="Untagged", layer=OBSTACLE_LAYER)


def powerbox(side, z):
    x = -33 if side < 0 else 33
    return obj("powerbox", (x, 0, z),
               [box((5, 7, 5), (0, 3.5, 0), trigger=True), render((5, 7, 5), (0, 3.5, 0), "#6d7f8c")],
               tag="Untagged", layer=OBSTACLE_LAYER)


def underpass(z, depth=40):
    return obj("underpass", (0, 0, z),
               [box((60, 30, depth), (0, 15, depth / 2), trigger=True),
                render((70, 6, depth), (0, 33, depth / 2), "#8a8f96"),
                render((4, 30, depth), (-33, 15, depth / 2), "#777c83"), render((4, 30, depth), (33, 15, depth / 2), "#777c83"),
                render((70, 1.5, 2), (0, 36.5, 0), "#d62d20")],
               tag="Underpass", layer=PRIORITY_LAYER)


def shed(lane, z, depth=60):
    return obj("shed", (LANES[lane], 0, z),
               [box((18, 34, depth), (0, 17, depth / 2), trigger=True),
                render((20, 2, depth), (0, 35, depth / 2), "#a0522d"),
                render((1.5, 34, depth), (-9.5, 17, depth / 2), "#8b4a2b"), render((1.5, 34, depth), (9.5, 17, depth / 2), "#8b4a2b")],
               tag="Shed", layer=PRIORITY_LAYER)


def tunnel(z, depth):
    return obj("tunnel", (0, 0, z),
               [render((80, 10, depth), (0, 45, depth / 2), "#5b5f66"), render((8, 45, depth), (-38, 22.5, depth / 2), "#4d5157"),
                render((8, 45, depth), (38, 22.5, depth / 2), "#4d5157"), render((84, 50, 4), (0, 25, -1), "#6b7078")],
               layer=PRIORITY_LAYER)


def stairs(side, z, steps=6):
    x = -40 if side < 0 else 40
    comps = [render((12, 2 + 3 * i, 6), (0, 1 + 1.5 * i, i * 6), "#9e9e9e") for i in range(steps)]
    return obj("staircase", (x, 0, z), comps, tag="Station", layer=0)


def station(side, z, length):
    x = -38 if side < 0 else 38
    return obj("station", (x, 0, z),
               [box((10, 8, length), (0, 4, length / 2)), render((10, 8, length), (0, 4, length / 2), "#b8ad9c"),
                render((10.4, 0.6, length), (0, 8.3, length / 2), "#f2c200"),
                render((10, 1.5, length * 0.6), (0, 22, length / 2), "#5d6b78")],
               tag="Station", layer=0)


# ---------------------------------------------------------------- coins

def coin_line(lane_x, y, z, length, spacing=15):
    return obj("coinLine", (lane_x, y, z), [{"type": "TrackObject"}, {"type": "CoinLine", "length": length, "coinSpacing": spacing}])


def lane_coins(lane, z, length, y=COIN_Y):
    return coin_line(LANES[lane], y, z, length)


def coin_arc(lane, z, super_shoes=False):
    """Coins over the jump that clears an obstacle at z (the arc is centred on z)."""
    return obj("coinArc", (LANES[lane], 0, z), [{"type": "TrackObject"},
               {"type": "CoinJumpCurve", "curveOffset": 0.5, "coinSpacing": 12, "beginRatio": 0.0, "endRatio": 1.0,
                "superShoes": super_shoes}])


def moving_coin(lane, z):
    return obj("movingCoin", (LANES[lane], 0, z), [{"type": "TrackObject"}, {"type": "MovingCoin", "speed": 0.5}],
               [coin_template("coin")])


def coin_template(name="Coin"):
    return obj(name, comps=[box((7, 8, 5), (0, 4, 0), trigger=True), {"type": "TrackObject"}, {"type": "Coin"},
                            {"type": "PickupRotate", "target": "Pivot", "speed": 180, "rotatePhase": 0.9}],
               # Unlit, so that a coin reads bright gold whichever way it has turned to the light; the
               # raised middle in a deeper gold gives it its face.
               children=[obj("Pivot", (0, 4, 0), [render((5, 0.9, 5), (0, 0, 0), "#ffd83a", "Cylinder", unlit=True)],
                             rotation=(90, 0, 0),
                             children=[obj("Face", (0, 0, 0), [render((3.3, 1.15, 3.3), (0, 0, 0), "#eea300",
                                                                     "Cylinder", unlit=True)])])],
               tag="Coin", layer="Pickup")


# ---------------------------------------------------------------- pickups

PICKUP_Y = 6.5   # the model's centre: a running runner's chest height


def rgba(hex_colour, alpha):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


def part(name, size, pos, colour, shape="Box", rotation=None, unlit=False):
    """One box-built piece of a pickup model, placed in the model's space."""
    return obj(name, pos, [render(size, (0, 0, 0), colour, shape, unlit=unlit)], rotation=rotation)


def pickup_prefab(name, component, glow_colour, parts, fields=None):
    """A pickup: its trigger, hooks and behaviour on the root, the model (spun by PickupRotate) and a
    breathing halo beside it. The root's name, its components and the prefab's path stay stable: flights
    include these files by path and the spring jump's end group draws its pickups by the root's name. No
    root name starts with "coin": whoever looks for coins by name would take a pickup for one."""
    behaviour = {"type": component}
    behaviour.update(fields or {})
    root = obj(name, comps=[box((12, 14, 8), (0, 7, 0), trigger=True), {"type": "TrackObject"}, behaviour,
                            {"type": "PickupRotate", "target": "Model", "speed": 120, "rotatePhase": 0.9}],
               children=[obj("Model", (0, PICKUP_Y, 0), children=parts),
                         obj("Glow", (0, PICKUP_Y, 0),
                             [render((13, 13, 13), (0, 0, 0), rgba(glow_colour, 0.28), "Sphere", unlit=True),
                              {"type": "Glow", "pulseSpeed": 4.0, "pulseAmount": 0.12}])],
               layer="Pickup")
    return {"name": name, "objects": [root]}


def pickup_prefabs():
    """Every pickup, distinct at a glance by shape and colour."""
    red, silver, white = "#e53935", "#d9dde2", "#f4f4f4"
    magnet = [part("armL", (2.4, 6, 2.4), (-2.6, 0.6, 0), red), part("armR", (2.4, 6, 2.4), (2.6, 0.6, 0), red),
              part("bend", (7.6, 2.4, 2.4), (0, -2.4, 0), red),
              part("tipL", (2.5, 1.8, 2.5), (-2.6, 4.4, 0), silver, unlit=True),
              part("tipR", (2.5, 1.8, 2.5), (2.6, 4.4, 0), silver, unlit=True)]
    # A purple badge with a white cross on both faces: "times two" from whichever side it has turned to.
    doubler = [part("badge", (8.5, 1.6, 8.5), (0, 0, 0), "#8e44ff", "Cylinder", rotation=(90, 0, 0), unlit=True),
               part("crossA", (1.3, 6, 2.2), (0, 0, 0), white, rotation=(0, 0, 45), unlit=True),
               part("crossB", (1.3, 6, 2.2), (0, 0, 0), white, rotation=(0, 0, -45), unlit=True)]
    shoes = [part("sole", (4, 1.2, 9), (0, -2.6, 0), white),
             part("body", (4, 3.6, 6), (0, -0.4, -1.4), "#4fd13a"),
             part("toe", (4, 2.2, 3), (0, -1.1, 3.0), "#4fd13a"),
             part("stripe", (4.2, 1.0, 4), (0, 0.2, -0.6), white, unlit=True),
             part("wingL", (0.6, 2.6, 4), (-2.4, 0.6, -2.2), "#ffd83a", unlit=True),
             part("wingR", (0.6, 2.6, 4), (2.4, 0.6, -2.2), "#ffd83a", unlit=True)]
    jetpack = [part("tankL", (3, 7, 3), (-1.8, 0.4, 0), silver, "Cylinder"),
               part("tankR", (3, 7, 3), (1.8, 0.4, 0), silver, "Cylinder"),
               part("capL", (3.1, 1.2, 3.1), (-1.8, 4.2, 0), "#d62d20", "Cylinder"),
               part("capR", (3.1, 1.2, 3.1), (1.8, 4.2, 0), "#d62d20", "Cylinder"),
               part("strap", (7, 1.4, 3.4), (0, 1.5, 0), "#3c3f44"),
               part("flameL", (2.2, 3, 2.2), (-1.8, -4.3, 0), "#ff8a00", "Sphere", unlit=True),
               part("flameR", (2.2, 3, 2.2), (1.8, -4.3, 0), "#ff8a00", "Sphere", unlit=True)]
    spring = [part("base", (6, 1, 6), (0, -3.6, 0), silver, "Cylinder")]
    spring += [part(f"coil{i}", (5, 0.9, 5), (0, -2.4 + 1.5 * i, 0), "#ff4fa3", "Cylinder") for i in range(4)]
    spring += [part("pad", (6.4, 1.2, 6.4), (0, 3.6, 0), silver, "Cylinder", unlit=True)]
    chest = [part("box", (7, 7, 7), (0, 0, 0), "#2f6fb5"),
             part("ribbonV", (1.6, 7.2, 7.2), (0, 0, 0), "#ffd83a", unlit=True),
             part("ribbonH", (7.2, 7.2, 1.6), (0, 0, 0), "#ffd83a", unlit=True),
             part("mark", (2, 2, 7.6), (0, 1.8, 0), white, unlit=True)]
    super_chest = [part("box", (8.5, 8.5, 8.5), (0, 0, 0), "#f2b705"),
                   part("ribbonV", (1.8, 8.7, 8.7), (0, 0, 0), "#d62d20", unlit=True),
                   part("ribbonH", (8.7, 8.7, 1.8), (0, 0, 0), "#d62d20", unlit=True),
                   part("bowL", (2.4, 2, 2.4), (-1.4, 5.2, 0), "#d62d20", "Sphere"),
                   part("bowR", (2.4, 2, 2.4), (1.4, 5.2, 0), "#d62d20", "Sphere")]
    cyan = "#37c8ff"
    key = [part("ring", (6, 1.6, 6), (0, 3.4, 0), cyan, "Cylinder", rotation=(90, 0, 0), unlit=True),
           part("hole", (2.6, 1.8, 2.6), (0, 3.4, 0), "#17506b", "Cylinder", rotation=(90, 0, 0), unlit=True),
           part("shaft", (1.8, 7.5, 1.6), (0, -1.8, 0), cyan, unlit=True),
           part("toothA", (2.8, 1.4, 1.6), (1.9, -4.6, 0), cyan, unlit=True),
           part("toothB", (2.0, 1.2, 1.6), (1.5, -2.6, 0), cyan, unlit=True)]
    return [
        ("daily_letter", daily_letter_prefab()),
        ("coin_magnet", pickup_prefab("magnetBooster", "CoinMagnetPickup", red, magnet)),
        ("double_score", pickup_prefab("doubleScoreMultiplier", "DoubleScoreMultiplierPickup", "#8e44ff", doubler)),
        ("super_shoes", pickup_prefab("superShoes", "SuperShoesPickup", "#4fd13a", shoes)),
        ("flypack", pickup_prefab("flypackPickup", "FlypackPickup", "#ff8a00", jetpack)),
        # The first jump of a chain lands in front of a pickup too, as the chain's later jumps do.
        ("spring_jump", pickup_prefab("springJump", "SpringJumpPickup", "#ff4fa3", spring,
                                      {"willShowPickup": True})),
        ("chest", pickup_prefab("mysteryBox", "ChestPickup", "#6fb6ff", chest)),
        ("super_chest", pickup_prefab("superMysteryBox", "PickupSuperChest", "#ffe27a", super_chest)),
        ("gem", pickup_prefab("gem", "GemPickup", cyan, key)),
    ]


def daily_letter_prefab():
    """The daily word's letter: a 5 x 7 grid of bright cells on a dark tile, facing the runner; the game
    switches on the cells of the letter it shows. It does not spin: a letter edge-on cannot be read."""
    cell, pitch = 1.5, 1.7
    cells = []
    for r in range(7):
        for c in range(5):
            x = (c - 2) * pitch
            y = (3 - r) * pitch
            cells.append(part(f"r{r}c{c}", (cell, cell, 1.2), (x, y, -0.6), "#fff3b0", unlit=True))
    tile = [part("tile", (10.5, 13.6, 1.0), (0, 0, 0.4), "#d4462a", unlit=True),
            part("edge", (11.5, 14.6, 0.8), (0, 0, 0.8), "#fff3b0", unlit=True)]
    model = tile + [obj("Letter", (0, 0, 0), children=cells)]
    root = obj("dailyLetter", comps=[box((12, 16, 8), (0, 8, 0), trigger=True), {"type": "TrackObject"},
                                     {"type": "DailyLetterPickup"}],
               children=[obj("Model", (0, PICKUP_Y + 1.5, 0), children=model),
                         obj("Glow", (0, PICKUP_Y + 1.5, 0),
                             [render((15, 15, 15), (0, 0, 0), rgba("#ffb347", 0.25), "Sphere", unlit=True),
                              {"type": "Glow", "pulseSpeed": 4.0, "pulseAmount": 0.12}])],
               layer="Pickup")
    return {"name": "dailyLetter", "objects": [root]}


def include(name, path, pos=(0, 0, 0)):
    return {"name": name, "include": path, "position": [round(float(v), 3) for v in pos]}


def spawn_point(z, lane=None):
    """A power-up spawn point at z; in the given lane, or in any lane (a lane selector moves it)."""
    slots = [include("doubleScoreMultiplier", "track/pickups/double_score"),
             include("flypackPickup", "track/pickups/flypack"),
             include("superShoes", "track/pickups/super_shoes"),
             include("magnetBooster", "track/pickups/coin_magnet"),
             include("gem", "track/pickups/gem"),
             include("springJump", "track/pickups/spring_jump"),
             include("dailyLetter", "track/pickups/daily_letter"),
             obj("mysteryBox", children=[include("chest", "track/pickups/chest"),
                                         include("superChest", "track/pickups/super_chest")])]
    point = obj("powerups", (0, 0, 0), [{"type": "SpawnUpgrade", "mysteryBoxChance": 0.05, "superChestChance": 0.2}],
                slots)
    if lane is not None:
        point["position"] = [float(LANES[lane]), 0.0, round(float(z), 3)]
        return point
    return offset_lanes("spawnShift", point, z=z)


# ---------------------------------------------------------------- selectors

def one(name, variants, pos=(0, 0, 0)):
    return obj(name, pos, [{"type": "RandomizerOne"}], variants)


def group(name, children, pos=(0, 0, 0), mirrored=False):
    """A set of objects; a mirrored set swaps its left and right lanes on about half of the layings."""
    return obj(name, pos, [{"type": "TrackObject"}, {"type": "Mirror"}] if mirrored else None, children)


def offset_lanes(name, child, left=True, mid=True, right=True, z=0):
    return obj(name, (0, 0, z), [{"type": "SelectorOffset", "randomOffsets": {"left": left, "mid": mid, "right": right}}],
               [child])


def district(z, length):
    """Props along the edges that hold for a 3000-unit stretch: every hold node of a stretch agrees."""
    # The hold table names six choices; the two without a theme here leave the edges bare.
    themes = [
        group("signals", [light_signal(-1, z + length * 0.3), light_signal(1, z + length * 0.7)]),
        group("powerboxes", [powerbox(-1, z + length * 0.2), powerbox(1, z + length * 0.6)]),
        group("station", [station(-1, z + 10, length - 20)]),
        group("platforms", [station(1, z + 10, length - 20)]),
    ]
    return obj("district", comps=[{"type": "RandomizerHold"}], children=themes)


# ---------------------------------------------------------------- rows (one alternative set at one z)

def row_variants(z, level):
    """The alternatives of a row of obstacles starting at z. Each keeps a way through; lanes vary by shifting
    one set of objects rather than authoring a copy per lane."""
    v = []
    v.append(group("jumpOne", [offset_lanes("shift", group("b", [barrier_jump(1, z), coin_arc(1, z)]))]))
    v.append(group("rollOne", [offset_lanes("shift", group("b", [barrier_roll(1, z), lane_coins(1, z - 30, 60)]))]))
    if level == 0:
        v.append(group("jumpWall", [barrier_jump(0, z), barrier_jump(1, z), barrier_jump(2, z), coin_arc(1, z)]))
    if level >= 1:
        v.append(group("mixedWall", [barrier_roll(0, z), barrier_jump(1, z), barrier_high(2, z)], mirrored=True))
        v.append(group("highPair", [barrier_high(0, z), barrier_high(2, z), lane_coins(1, z - 40, 80)]))
    if level >= 2:
        v.append(group("rollWall", [barrier_roll(0, z), barrier_roll(1, z), barrier_roll(2, z)]))
    return v


def train_variants(z, level, length):
    cars = max(2, min(5, int(length // CAR)))
    v = []
    a, b = rng.sample(range(3), 2)
    v.append(group("trainOne", [train(a, z, cars, roof_coins=False), lane_coins(b, z, cars * CAR)]))
    v.append(group("trainRamp", [ramp(a, z), train(a, z, cars, roof_coins=True), lane_coins(a, z - RAMP_LEN - 60, 60)]))
    if level >= 1:
        c = 3 - a - b
        v.append(group("trainTwo", [train(a, z, cars), train(b, z, cars), lane_coins(c, z, cars * CAR)], mirrored=True))
        v.append(group("trainTwoRamp", [ramp(a, z), train(a, z, cars, roof_coins=True), train(b, z + 20, cars - 1)],
                       mirrored=True))
    if level >= 2:
        v.append(group("trainThreeRamp", [ramp(b, z), train(0, z, cars, roof_coins=(b == 0)),
                                          train(1, z, cars, roof_coins=(b == 1)), train(2, z, cars, roof_coins=(b == 2))]))
    return v


# ---------------------------------------------------------------- pieces

def piece(name, z_size, comps_extra, children, z_min=0, z_max=None, probability=1, turbo=0, tutorial=False,
          checkpoints=None):
    tp = {"type": "TrackPiece", "zSize": z_size, "probability": probability, "zMinimum": z_min,
          "zMaximumActive": z_max is not None, "zMaximum": z_max if z_max is not None else 0,
          "isTutorial": tutorial, "TurboHeadstart": turbo}
    if checkpoints:
        tp["CheckPoints"] = [{"TrackNumber": 1, "Z": z} for z in checkpoints]
    return obj(name, (0, -1000, 0), [tp] + comps_extra, children, active=False)


def normal_piece(index, level, z_min, z_max=None, probability=1):
    kind = index % 6
    z_size = [280, 320, 360, 300, 400, 340][kind]
    kids = [district(0, z_size)] if kind % 2 == 0 else []
    name = f"piece_{index:02d}_l{level}"
    if kind == 0:     # barrier rows
        kids.append(one("row1", row_variants(60, level)))
        kids.append(one("row2", row_variants(200, level)))
        kids.append(spawn_point(130))
    elif kind == 1:   # trains then a barrier row
        kids.append(one("trains", train_variants(80, level, 120)))
        kids.append(one("row", row_variants(270, level)))
        kids.append(spawn_point(225))
    elif kind == 2:   # long trains with roof running
        kids.append(one("trains", train_variants(70, level, 150)))
        kids.append(one("after", [group("coins", [lane_coins(rng.randrange(3), 250, 90)]),
                                  group("jump", [offset_lanes("shift", group("b", [barrier_jump(1, 300), coin_arc(1, 300)]))])]))
        kids.append(spawn_point(235))
    elif kind == 3:   # moving trains (harder) or a bush slalom
        if level >= 1:
            lane = rng.randrange(3)
            free = (lane + rng.choice([1, 2])) % 3
            kids.append(one("approach", [
                group("oneMoving", [moving_train(lane, 200, 3), lane_coins(free, 40, 200)]),
                group("movingAndStanding", [moving_train(lane, 220, 2), train((lane + 1) % 3 if (lane + 1) % 3 != free else (lane + 2) % 3, 120, 3),
                                            moving_coin(free, 150)]),
            ]))
            # Moving trains come down their lane towards the runner: the point keeps to the free one.
            kids.append(spawn_point(20, lane=free))
        else:
            kids.append(one("slalom", [
                group("bushL", [bush(0, 80), bush(2, 180), lane_coins(1, 40, 200)]),
                group("bushR", [bush(2, 80), bush(0, 180), lane_coins(1, 40, 200), moving_coin(0, 260)]),
            ]))
            kids.append(spawn_point(20, lane=1))
    elif kind == 4:   # under a bridge, trains and water
        kids.append(underpass(20))
        kids.append(one("trains", train_variants(100, level, 120)))
        wet = rng.randrange(3)
        # The coins run beside the water, never into it.
        kids.append(one("end", [group("water", [water(wet, 300), lane_coins(1 if wet != 1 else 0, 260, 100)]),
                                one("row", row_variants(320, level))]))
        kids.append(spawn_point(250))
    else:             # sheds and tunnels
        if level >= 1:
            kids.append(tunnel(40, 200))
        kids.append(shed(rng.randrange(3), 60))
        kids.append(one("row", row_variants(180, level)))
        kids.append(lane_coins(rng.randrange(3), 260, 60))
        kids.append(spawn_point(240))
    return piece(name, z_size, [], kids, z_min=z_min, z_max=z_max, probability=probability)


def start_piece(index, kind):
    """An ordinary level-0 piece of the given kind behind an empty lead-in: the first piece of every run."""
    inner = normal_piece(kind, 0, 0)
    # No spawn point: a start piece lies wholly inside the run's first 250 meters, where nothing spawns.
    rows = [c for c in inner.get("children", []) if c.get("name") not in ("spawnShift", "powerups")]
    kids = [group("rows", rows, pos=(0, 0, START_LEAD)),
            lane_coins(1, 40, START_LEAD - 40)]
    z_size = inner["components"][0]["zSize"] + START_LEAD
    return piece(f"start_{index:02d}", z_size, [], kids, z_min=0, z_max=1)


def flight_piece(name, z_max):
    kids = [coin_line(LANES[i], 90, 20 + 60 * i, 300, 15) for i in range(3)]
    return piece(name, 400, [], kids, z_min=1000000 + len(name), z_max=z_max)


def landing_piece(name, turbo=3):
    kids = [lane_coins(1, 40, 200), lane_coins(0, 120, 120), lane_coins(2, 120, 120)]
    return piece(name, 300, [], kids, z_min=900000, z_max=0, turbo=turbo)


def headstart_piece(name, version):
    kids = [coin_line(LANES[1], 90, 0, 380, 20)]
    return piece(name, 400, [], kids, z_min=0, turbo=version)


def tutorial_piece():
    zones = []

    def zone(z, text, end=False, arrow=None):
        # arrow: the swipe to show, in degrees counter-clockwise from up (90 left, 180 down, 270 right)
        tutorial = {"type": "Tutorial", "displayText": True, "text": text, "endTutorial": end}
        if arrow is not None:
            tutorial.update({"displayMesh": True, "meshDir": arrow, "time": 1.2})
        return obj("zone", (0, 0, z), [box((60, 30, 10), (0, 15, 0), trigger=True), tutorial])
    # A first-time player gets a calm lead-in and more than a second and a half between the first prompt
    # and the first barrier: the tutorial is the very first run a new player sees.
    kids = [
        zone(80, "Swipe left or right to change lanes", arrow=90),
        barrier_high(1, 260), lane_coins(0, 230, 80), lane_coins(2, 230, 80),
        zone(370, "Swipe up to jump", arrow=0),
        barrier_jump(0, 490), barrier_jump(1, 490), barrier_jump(2, 490), coin_arc(1, 490),
        zone(590, "Swipe down to roll", arrow=180),
        barrier_roll(0, 710), barrier_roll(1, 710), barrier_roll(2, 710), lane_coins(1, 670, 80),
        zone(830, "Run up the ramp onto the trains"),
        ramp(1, 950), train(1, 950, 4, roof_coins=True), train(0, 950, 3), train(2, 950, 3),
        zone(1210, "Well done!", end=True),
    ]
    return piece("tutorial", 1310, [], kids, z_min=900000, z_max=0, turbo=3, tutorial=True,
                 checkpoints=[0, 350, 570, 810])


def build():
    pieces = []
    # Level 0: eligible from the start; four of them only early on.
    # From z 1: only start pieces are eligible for the first piece of a run.
    for i in range(16):
        pieces.append(normal_piece(i, 0, 1, z_max=6000 if i in (3, 9, 10, 15) else None, probability=2 if i < 4 else 1))
    for i in range(16, 22):
        pieces.append(normal_piece(i, 1, 1500))
    for i in range(22, 28):
        pieces.append(normal_piece(i, 1, 3000))
    for i in range(28, 32):
        pieces.append(normal_piece(i, 2, 6000))
    for i in range(32, 35):
        pieces.append(normal_piece(i, 2, 10000, probability=2))
    flights = [flight_piece("flight_a", 0), flight_piece("flight_b", 0), flight_piece("flight_pickups", -1)]
    specials = [landing_piece("jetpack_landing"), landing_piece("headstart_landing_1"), landing_piece("headstart_landing_2"),
                headstart_piece("headstart1_a", 1), headstart_piece("headstart1_b", 1), headstart_piece("headstart1_c", 1),
                headstart_piece("headstart2_a", 2), headstart_piece("headstart2_b", 2), headstart_piece("headstart2_c", 2),
                headstart_piece("headstart2_d", 2), tutorial_piece()]
    # Drawn last, so that the pieces above keep their random choices.
    # Barrier rows, trains, a shed and a row; no bushes: a stumble while the run's starting stumble lasts
    # ends the run.
    starts = [start_piece(i, kind) for i, kind in enumerate([0, 1, 5, 0, 2, 5])]
    return pieces + flights + specials + starts


ENVIRONMENT_SETS = ["City", "Industrial", "Waterside", "Tunnel"]
# Ground-segment space: the lanes are at x 0, 20 and 40, the slab spans x -50 to 90 and z 0 to SEGMENT.
SEGMENT = 400.0
CONTAINER_COLOURS = ["#a8432f", "#2d5d8c", "#3d7a4a", "#d07a1c", "#7d8288", "#8c2f4f"]


def decorate_buildings(city):
    """Rows of windows on the faces of the city's buildings that look onto the tracks, and a lit sign on
    every other roof (laid again on every run, so hand edits to the buildings carry over)."""
    centre_x = 20  # the middle lane, in the ground's own coordinates
    kids = [c for c in city.get("children", []) if not c.get("name", "").startswith(("Windows", "Sign"))]
    out = []
    for c in kids:
        out.append(c)
        name = c.get("name", "")
        if not name.startswith("Building"):
            continue
        mesh = next((m for m in c.get("components", []) if m.get("type") == "MeshRenderer"), None)
        if not mesh:
            continue
        (bx, by, bz), (sx, sy, sz) = c["position"], mesh["size"]
        facing = 1 if bx < centre_x else -1  # the face towards the tracks
        face_x = bx + facing * (sx / 2 + 0.2)
        ground_y = by - sy / 2
        floors = int((sy - 7) // 9)
        windows = []
        for i in range(floors):
            y = ground_y + 7 + 9 * i + 2.5
            # Alternate floors are lit a little warmer, as if some offices were working late.
            colour = "#2c3a52" if (i + int(bz)) % 3 else "#3c4d66"
            windows.append(render((0.6, 4.2, max(sz - 8, 4)), (face_x - bx, y - by, 0), colour))
        if windows:
            out.append(obj("Windows" + name[len("Building"):], tuple(c["position"]), windows))
        if int(bz) % 2 == 0 and sz > 30:
            # A billboard on the roof edge facing the tracks: a frame and a bright face.
            top = by + sy / 2
            sign_x = face_x - facing * 3
            colour = ["#e04f3a", "#f0b429", "#3aa0e0", "#8e5bd0"][int(bz) % 4]
            out.append(obj("Sign" + name[len("Building"):], (sign_x, top + 7, bz),
                           [render((0.8, 12, min(sz - 10, 26)), (0, 0, 0), "#2a2d33"),
                            render((0.6, 9, min(sz - 14, 22)), (facing * 0.5, 0, 0), colour, unlit=True)]))
    city["children"] = out


def industrial(r):
    """A goods yard: warehouses on the left, stacked containers under a gantry crane on the right, a
    chimney behind, floodlights along the fence."""
    kids = [obj("FenceL", (-34, 2.5, SEGMENT / 2), [render((0.6, 5, SEGMENT), (0, 0, 0), "#7c8791")]),
            obj("FenceR", (74, 2.5, SEGMENT / 2), [render((0.6, 5, SEGMENT), (0, 0, 0), "#7c8791")])]
    z = 0.0
    i = 0
    while z < SEGMENT - 40:
        length = r.uniform(80, 130)
        length = min(length, SEGMENT - z - 4)
        h = r.uniform(16, 26)
        cz = z + length / 2
        colour = r.choice(["#8a9a8e", "#9c6b4e", "#7b8794", "#a39880"])
        kids.append(obj(f"Warehouse{i}", (-64, h / 2, cz),
                        [render((40, h, length), (0, 0, 0), colour),
                         render((42, 1.6, length + 2), (0, h / 2 + 0.8, 0), "#4a4e55"),
                         # Roller doors on the face towards the tracks.
                         render((0.6, h * 0.55, min(16, length * 0.3)), (20.3, -h * 0.22, -length * 0.2), "#3b3f45"),
                         render((0.6, h * 0.55, min(16, length * 0.3)), (20.3, -h * 0.22, length * 0.22), "#3b3f45"),
                         render((0.6, 1.5, length - 6), (20.3, h * 0.32, 0), "#d8c24a")]))
        z += length + r.uniform(6, 14)
        i += 1
    # Containers: three rows beside the tracks, stacked one to three high.
    for row, x in enumerate((88, 102, 116)):
        z = r.uniform(0, 10)
        n = 0
        while z < SEGMENT - 32:
            stack = r.choice([1, 1, 2, 2, 3]) if row else r.choice([1, 2])
            comps = [render((12, 12.5, 30), (0, 6.3 + 13 * k, 0), r.choice(CONTAINER_COLOURS)) for k in range(stack)]
            kids.append(obj(f"Containers{row}_{n}", (x, 0, z + 15), comps))
            z += 30 + r.choice([2, 2, 8, 30])
            n += 1
    crane_z = r.uniform(80, 320)
    kids.append(obj("Crane", (102, 0, crane_z),
                    [render((3, 60, 3), (-22, 30, -8), "#e3b21c"), render((3, 60, 3), (22, 30, -8), "#e3b21c"),
                     render((3, 60, 3), (-22, 30, 8), "#e3b21c"), render((3, 60, 3), (22, 30, 8), "#e3b21c"),
                     render((50, 4, 4), (0, 61, -8), "#e3b21c"), render((50, 4, 4), (0, 61, 8), "#e3b21c"),
                     render((8, 6, 12), (r.uniform(-14, 14), 56, 0), "#2f3338"),
                     render((0.6, 14, 0.6), (4, 46, 0), "#1e1e1e")]))
    chimney_z = r.uniform(60, 340)
    kids.append(obj("Chimney", (-100, 0, chimney_z),
                    [render((9, 80, 9), (0, 40, 0), "#8d5a44", "Cylinder"),
                     render((9.4, 5, 9.4), (0, 70, 0), "#e8e8e8", "Cylinder"),
                     render((9.4, 5, 9.4), (0, 60, 0), "#c0392b", "Cylinder")]))
    for k in range(4):
        lz = 50 + k * 100
        kids.append(obj(f"Floodlight{k}", (-38, 0, lz),
                        [render((1, 30, 1), (0, 15, 0), "#50555c"), render((5, 2, 2), (0, 30, 0), "#fff1b8", unlit=True)]))
    return kids


def waterside(r):
    """Along a harbour: brick sheds on the left, the quay, piers, boats and buoys on the water on the right."""
    kids = [obj("FenceL", (-34, 2, SEGMENT / 2), [render((1.0, 4, SEGMENT), (0, 0, 0), "#8c6e5a")]),
            obj("Railing", (76, 3, SEGMENT / 2), [render((0.5, 0.5, SEGMENT), (0, 0, 0), "#d8d8d8"),
                                                  render((0.5, 0.5, SEGMENT), (0, -1.5, 0), "#d8d8d8")]),
            obj("Water", (250, -2.5, SEGMENT / 2), [render((320, 1, SEGMENT), (0, 0, 0), "#2d6f9c")]),
            obj("QuayEdge", (89, -1, SEGMENT / 2), [render((2.2, 4, SEGMENT), (0, 0, 0), "#9a968c")])]
    # Light ripples: a few long, flat, lighter strokes on the water.
    for k in range(6):
        kids.append(obj(f"Ripple{k}", (r.uniform(110, 300), -1.9, r.uniform(20, SEGMENT - 20)),
                        [render((r.uniform(10, 24), 0.1, r.uniform(1.2, 2.5)), (0, 0, 0), "#5b9cc8", unlit=True)]))
    z = 0.0
    i = 0
    while z < SEGMENT - 30:
        length = min(r.uniform(40, 70), SEGMENT - z - 2)
        h = r.uniform(12, 22)
        colour = r.choice(["#9b4f3c", "#b0703f", "#8a5a4a", "#c4a074"])
        kids.append(obj(f"Shed{i}", (-58, h / 2, z + length / 2),
                        [render((28, h, length), (0, 0, 0), colour),
                         render((30, 1.4, length + 2), (0, h / 2 + 0.7, 0), "#3e3a38"),
                         render((0.5, h * 0.3, length * 0.6), (14.2, h * 0.15, 0), "#2c3440")]))
        z += length + r.uniform(3, 10)
        i += 1
    for k in range(2):
        pz = r.uniform(40 + k * 200, 160 + k * 200)
        kids.append(obj(f"Pier{k}", (120, -0.6, pz),
                        [render((60, 1.2, 9), (0, 0, 0), "#8b6a4a"),
                         render((1.4, 6, 1.4), (28, -2, -4), "#5d4634"), render((1.4, 6, 1.4), (28, -2, 4), "#5d4634"),
                         render((1.4, 6, 1.4), (8, -2, -4), "#5d4634"), render((1.4, 6, 1.4), (8, -2, 4), "#5d4634")]))
        # A boat moored at the pier's end.
        hull = r.choice(["#c0392b", "#f2f2f2", "#2d4f7c", "#e0a419"])
        kids.append(obj(f"Boat{k}", (160, -1.5, pz + r.uniform(-6, 6)),
                        [render((12, 5, 32), (0, 1.5, 0), hull),
                         render((12.4, 1, 32.4), (0, 4, 0), "#2a2a2a"),
                         render((8, 6, 10), (0, 7.5, -4), "#f5f5f0"),
                         render((7.6, 1.6, 0.4), (0, 9, 1.1), "#2c3a52"),
                         render((0.6, 14, 0.6), (0, 13, -4), "#cfcfcf")]))
    for k in range(3):
        kids.append(obj(f"Buoy{k}", (r.uniform(100, 220), -1, r.uniform(10, SEGMENT - 10)),
                        [render((2.4, 3, 2.4), (0, 0, 0), "#e5502e", "Sphere")]))
    for k in range(5):
        kids.append(obj(f"Bollard{k}", (84, 1, 40 + k * 80), [render((1.6, 2, 1.6), (0, 0, 0), "#3b3b3b", "Cylinder")]))
    return kids


def tunnel_section(r):
    """A covered cutting: high walls with lamps and cable trays, a vaulted roof of panels and ribs (with
    gaps, and high enough that flights pass over it)."""
    wall = "#4c4944"
    kids = [obj("WallL", (-39, 30, SEGMENT / 2), [render((6, 60, SEGMENT), (0, 0, 0), wall),
                                                  render((1.2, 1.2, SEGMENT), (3.6, 34, 0), "#2b2b2b"),
                                                  render((1.2, 1.2, SEGMENT), (3.6, 37, 0), "#6b4a2b")]),
            obj("WallR", (79, 30, SEGMENT / 2), [render((6, 60, SEGMENT), (0, 0, 0), wall),
                                                 render((1.2, 1.2, SEGMENT), (-3.6, 34, 0), "#2b2b2b")]),
            # A darker band at the walls' foot, where the soot settles.
            obj("Soot", (20, 3, SEGMENT / 2), [render((0.4, 6, SEGMENT), (-55.8, 0, 0), "#2e2c2a"),
                                               render((0.4, 6, SEGMENT), (55.8, 0, 0), "#2e2c2a")])]
    vault = []
    for k in range(8):
        z = k * 50
        kids.append(obj(f"Rib{k}", (20, 0, z + 4),
                        [render((5, 60, 8), (-59.5, 30, 0), "#5a5650"), render((5, 60, 8), (59.5, 30, 0), "#5a5650")]))
        kids.append(obj(f"Lamps{k}", (20, 0, z + 25),
                        [render((0.6, 2.2, 6), (-55.5, 20, 0), "#ffd98a", unlit=True),
                         render((0.6, 2.2, 6), (55.5, 20, 0), "#ffd98a", unlit=True)]))
        vault.append(obj(f"Arch{k}", (20, 62, z + 4), [render((124, 5, 8), (0, 0, 0), "#5a5650")]))
        vault.append(obj(f"Roof{k}", (20, 65, z + 25), [render((124, 2, 34), (0, 0, 0), "#3e3b37"),
                                                        render((10, 0.6, 2), (0, -3.5, 0), "#fff4d0", unlit=True)]))
    # The roof: the ground takes it away while the camera is above it (a flight), where it would hide the
    # tracks and the runner.
    kids.append(obj("Vault", children=vault))
    # Signal cabinets now and then at the wall's foot.
    for k in range(2):
        kids.append(obj(f"Cabinet{k}", (-33, 3, r.uniform(20 + k * 200, 180 + k * 200)),
                        [render((4, 6, 3), (0, 0, 0), "#6d7f8c"), render((0.3, 1, 1), (2.1, 1.5, 0), "#3ddc84", unlit=True)]))
    return kids


def dress_ground(ground):
    """Gives every ground segment one dressing group per environment set; the ground shows the one of the
    stretch a segment is laid in. The city is the hand-edited one (kept, with its windows and signs laid
    again); the others are written here."""
    for index, segment in enumerate(ground.get("children", [])):
        kids = segment.get("children", [])
        base = [c for c in kids if c.get("name") in ("Slab", "Rails")]
        city = next((c for c in kids if c.get("name") == "City"), None)
        if city is None:
            # The first dressing: everything beside the slab and the rails was the city.
            city = obj("City", children=[c for c in kids if c.get("name") not in ("Slab", "Rails") + tuple(ENVIRONMENT_SETS)])
        decorate_buildings(city)
        r = random.Random(7001 + index)
        groups = [city,
                  obj("Industrial", active=False, children=industrial(r)),
                  obj("Waterside", active=False, children=waterside(r)),
                  obj("Tunnel", active=False, children=tunnel_section(r))]
        segment["children"] = base + groups


def main():
    parser = argparse.ArgumentParser(description="Writes the track pieces and the main scene's Track object.")
    parser.add_argument("data_dir", nargs="?", default=DATA,
                        help="data folder to write track/pieces/, track/pickups/ and scenes/Merge.json into (default: %(default)s)")
    args = parser.parse_args()
    out = os.path.join(args.data_dir, "track", "pieces")
    merge_out = os.path.join(args.data_dir, "scenes", "Merge.json")
    merge_in = merge_out if os.path.exists(merge_out) else os.path.join(DATA, "scenes", "Merge.json")
    os.makedirs(out, exist_ok=True)
    os.makedirs(os.path.dirname(merge_out), exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".json"):
            os.remove(os.path.join(out, f))
    pickups_out = os.path.join(args.data_dir, "track", "pickups")
    os.makedirs(pickups_out, exist_ok=True)
    for f in os.listdir(pickups_out):
        if f.endswith(".json"):
            os.remove(os.path.join(pickups_out, f))
    for file_name, prefab in pickup_prefabs():
        with open(os.path.join(pickups_out, file_name + ".json"), "w") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")
    includes = []
    for p in build():
        with open(os.path.join(out, p["name"] + ".json"), "w") as f:
            json.dump({"name": p["name"], "objects": [p]}, f, indent=1)
            f.write("\n")
        includes.append({"name": p["name"] + "_slot", "include": "track/pieces/" + p["name"]})

    with open(merge_in) as f:
        scene = json.load(f)
    tracks = [o for o in scene["objects"] if o.get("name") == "Track"]
    old = tracks[0]
    kept = {c["name"]: c for c in old.get("children", []) if "name" in c}
    ground = kept["Ground"]
    ground["components"] = [{"type": "TrackGround", "segmentLength": 400, "keepBehind": 200}]
    dress_ground(ground)
    track = {
        "name": "Track",
        "components": [{"type": "Track", "numberOfTracks": 3, "cleanUpDistance": 2000, "aheadDistance": 700,
                        "jetpackLandingPiece": "jetpack_landing", "tutorialTrackPiece": "tutorial",
                        "TurboHeadstartLandingPiece": ["headstart_landing_1", "headstart_landing_2"]}],
        "children": [
            {"name": "TrackLeft", "position": [-20, 0, 0]},
            {"name": "TrackRight", "position": [20, 0, 0]},
            kept["TopMenu"],
            ground,
            {"name": "CoinPool", "position": [0, -1000, 0],
             "components": [{"type": "CoinPool", "prewarmCount": 600, "numDeletedPerCleanup": 4,
                             "cleanupIntervalInSeconds": 5, "coinTemplate": coin_template()}]},
            {"name": "CoinLineManager", "components": [{"type": "CoinLineManager"}]},
            {"name": "Pieces", "children": includes},
            # The sky, light and fog of the runner's place in the run.
            {"name": "Atmosphere", "components": [{"type": "WorldAtmosphere"}]},
        ],
    }
    scene["objects"][scene["objects"].index(old)] = track
    with open(merge_out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print(f"wrote {len(includes)} pieces")


if __name__ == "__main__":
    main()
