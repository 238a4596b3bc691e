#!/usr/bin/env python3
"""Writes Sidetrack's mission and mystery-box data from the readable tables below:

    data/Text/Task/taskTemplates.json    one template per mission type
    data/Text/Task/storylineTasks.json   the storyline sets, played once in order
    data/Text/Task/repeatableTasks.json  the sets played after the storyline, for ever
    data/Text/Chest.json                 the prize tables of the Normal, Super and Mini boxes
    data/Text/CharacterSymbolWeight.json how often a symbol prize picks each character

The game reads these files in their historical form, JSON inside JSON texts, which nobody should edit by
hand; edit the tables here and run

    python3 tools/make_missions.py [DATA_DIR]

tools/checks/generated-data fails when the committed files differ from what this writes. The output
matches, byte for byte, what the game's own writers (TasksData::SetsToText, ChestTables::PrizeTablesToText,
...) produce for the same data, so a file read and written back by the game does not change.

Decisions:
- Every mission type gets a template, with the texts TASK_DESC_<TYPE>, TASK_DESC_<TYPE>_ONE (goal 1),
  TASK_SHORT_<TYPE> and TASK_SHORT_<TYPE>_ONE; a type ending in SingleRun counts one run's worth. Only the
  types whose action the game reports today appear in sets (REPORTED below).
- A set's three missions have three different actions, so that one coin or jump never counts twice in
  one set.
- Goals are sized for ordinary play: a one-to-three-minute run collects about 150-600 coins and runs
  1000-6000 meters; power-ups come about every 300 meters after the first 250. Score goals grow with the
  multiplier, which is the set's number (the first storyline set plays at 1x, the repeatable sets at 15x
  and more).
- The early sets teach the game in order: coins, jumps and rolls, trains and barriers, then one power-up
  at a time; bought items (Headstart, Score Booster, boards) and streaks come late.
"""
import argparse
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")


def enum_names(header):
    """The member names of an enumeration's name table (or its members) in a header of catalogues/."""
    text = open(os.path.join(ROOT, "catalogues", header)).read()
    if "names = {" in text:
        text = text.split("names = {", 1)[1].split("};", 1)[0]
        return re.findall(r'"(\w+)"', text)
    body = text.split("{", 1)[1].split("Count", 1)[0]
    return re.findall(r"^\s+(\w+),", body, re.M)


TASK_TYPES = enum_names("task_type.h")
TASK_TARGETS = enum_names("task_target.h")
PROP_TYPES = re.findall(r"^\s+(\w+) = \d+,", open(os.path.join(ROOT, "catalogues", "prop_type.h")).read(), re.M)
LANGUAGE_KEYS = set(re.findall(r"LANGUAGE_KEY\((\w+)\)", open(os.path.join(ROOT, "core", "language_keys.def")).read()))

# The actions the game reports to the missions today (the mission content test checks each against the
# code). Sets use nothing else.
REPORTED = {
    "EarnCoin", "Score", "Jump", "Roll", "RollLeft", "RollCenter", "RollRight", "JumpTrain",
    "RollUnderBarriers", "JumpBarriers", "DodgeBarriers", "CrashTrains", "CrashBarriers", "DieToTrain",
    "BumpTrain", "BumpLightSignal", "BumpBush", "BumpBarrier", "Powerups", "PickupKeys",
    "PickUpPowerJumpers", "PickUpPowerJumpersSingleRun", "Letters", "Chestes", "CoinsWithMagnet",
    "CoinsWithJetpack", "CollectCoinsWithPowerJumper", "CollectCoinsLeftLane", "CollectCoinsCenterLane",
    "CollectCoinsRightLane", "EarnCoinWithoutTouchingGround", "StayInOneLane", "LandOnTrainInRow",
    "TimeDeath", "GuardJump", "Helmet", "HelmetExpire", "Headstart", "ScoreBooster", "BeatOwnHighscore",
    "GetExactlyAmountOfCoins", "SpendKeys", "ActivePowerups", "OneOfEachPowerup", "NoCoinsWithoutScore",
    "NoJumpsWithoutScore", "NoRollsWithoutScore", "NoPowerUpsWithoutScore", "ScoreWithScorebooster",
    "ReachTaskSet", "Jetpack", "SuperShoes", "Magnets", "DoubleMultiplier",
}

# Actions the game reports from one and the same event (a barrier passed is dodged and jumped or rolled
# under; points scored count for every score streak): two of them in one set would count one moment twice.
SAME_EVENT = [
    {"DodgeBarriers", "RollUnderBarriers", "JumpBarriers"},
    {"Score", "NoCoinsWithoutScore", "NoJumpsWithoutScore", "NoRollsWithoutScore", "NoPowerUpsWithoutScore",
     "ScoreWithScorebooster"},
    {"CrashTrains", "DieToTrain"},
    {"PickUpPowerJumpers", "PickUpPowerJumpersSingleRun"},
]

# Mission types whose counted action is not the type's own name less "SingleRun".
TARGET_OF = {
    "TaskSetSingleRun": "TaskSetSingleRun",
    "PickUpPowerJumpersSingleRun": "PickUpPowerJumpersSingleRun",
}
# Counted within one run although the name does not say so: the action only exists inside a run (how long
# it lasted, how long in one lane) or is a streak that a new run should not inherit.
SINGLE_RUN = {
    "TimeDeath", "StayInOneLane", "NoCoinsWithoutScore", "NoJumpsWithoutScore", "NoRollsWithoutScore",
    "NoPowerUpsWithoutScore",
}
# Done only when the count equals the goal.
COMPLETE_IF_EQUAL = {"GetExactlyAmountOfCoins"}
COMPLETE_IF_LESS = set()


def key_base(type_name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", type_name).upper()


def template(type_name):
    base = key_base(type_name)
    target = TARGET_OF.get(type_name)
    single = type_name.endswith("SingleRun") or type_name in SINGLE_RUN
    if target is None:
        target = type_name[: -len("SingleRun")] if type_name.endswith("SingleRun") else type_name
    assert target in TASK_TARGETS, f"{type_name}: {target} is not a TaskTarget"
    keys = {
        "description": f"TASK_DESC_{base}",
        "descriptionSingle": f"TASK_DESC_{base}_ONE",
        "ultraShortDescription": f"TASK_SHORT_{base}",
        "ultraShortDescriptionSingle": f"TASK_SHORT_{base}_ONE",
    }
    for k in keys.values():
        assert k in LANGUAGE_KEYS, f"{type_name}: no text key {k}"
    return {
        **keys,
        "taskTarget": target,
        "singleRun": single,
        "completeIfLess": type_name in COMPLETE_IF_LESS,
        "completeIfEqual": type_name in COMPLETE_IF_EQUAL,
    }


# The storyline: set 1 plays at multiplier 1, set n at n.
STORYLINE = [
    [("EarnCoin", 50), ("Jump", 10), ("Roll", 10)],
    [("EarnCoinSingleRun", 100), ("JumpTrain", 3), ("DodgeBarriers", 5)],
    [("ScoreSingleRun", 1500), ("Powerups", 2), ("RollUnderBarriers", 5)],
    [("Magnets", 2), ("CoinsWithMagnet", 50), ("JumpSingleRun", 20)],
    [("JumpBarriers", 8), ("SuperShoes", 2), ("EarnCoin", 500)],
    [("Jetpack", 2), ("CoinsWithJetpack", 60), ("RollSingleRun", 15)],
    [("ScoreSingleRun", 6000), ("DoubleMultiplierSingleRun", 1), ("CollectCoinsLeftLane", 80)],
    [("PickUpPowerJumpers", 2), ("JumpTrainSingleRun", 5), ("Chestes", 1)],
    [("LandOnTrainInRow", 3), ("RollCenter", 10), ("EarnCoinSingleRun", 300)],
    [("PickupKeys", 1), ("StayInOneLane", 10), ("Score", 30000)],
    [("TimeDeath", 60), ("DodgeBarriersSingleRun", 15), ("CollectCoinsRightLane", 150)],
    [("NoCoinsWithoutScore", 3000), ("MagnetsSingleRun", 2), ("EarnCoinWithoutTouchingGround", 20)],
    [("ActivePowerups", 2), ("SuperShoesSingleRun", 2), ("ScoreSingleRun", 15000)],
    [("CollectCoinsWithPowerJumper", 40), ("RollLeft", 10), ("EarnCoin", 2000)],
]

# After the storyline, in this order for ever; multiplier 15 and more.
REPEATABLE = [
    [("EarnCoinSingleRun", 400), ("JumpTrainSingleRun", 8), ("Magnets", 3)],
    [("ScoreSingleRun", 25000), ("RollUnderBarriers", 15), ("CoinsWithMagnet", 150)],
    [("Jetpack", 3), ("JumpSingleRun", 40), ("CollectCoinsCenterLane", 200)],
    [("DodgeBarriersSingleRun", 25), ("SuperShoes", 3), ("EarnCoin", 1500)],
    [("LandOnTrainInRow", 5), ("CoinsWithJetpack", 150), ("RollSingleRun", 30)],
    [("NoCoinsWithoutScore", 8000), ("PickUpPowerJumpersSingleRun", 2), ("CollectCoinsLeftLane", 200)],
    [("TimeDeath", 120), ("DoubleMultiplierSingleRun", 2), ("JumpBarriers", 20)],
    [("StayInOneLane", 20), ("Chestes", 2), ("Score", 100000)],
    [("ActivePowerups", 3), ("EarnCoinWithoutTouchingGround", 40), ("RollRight", 15)],
    [("OneOfEachPowerup", 1), ("JumpTrain", 10), ("EarnCoinSingleRun", 500)],
    [("GetExactlyAmountOfCoins", 100), ("Powerups", 8), ("RollCenter", 20)],
    [("NoJumpsWithoutScore", 6000), ("MagnetsSingleRun", 2), ("CollectCoinsRightLane", 250)],
    [("PickupKeys", 2), ("BumpBarrier", 3), ("ScoreSingleRun", 40000)],
    [("NoRollsWithoutScore", 6000), ("CollectCoinsWithPowerJumper", 80), ("JetpackSingleRun", 2)],
    [("BeatOwnHighscore", 1), ("SuperShoesSingleRun", 2), ("DodgeBarriers", 40)],
    [("Helmet", 2), ("CoinsWithMagnet", 300), ("JumpSingleRun", 60)],
    [("NoPowerUpsWithoutScore", 10000), ("BumpTrain", 3), ("EarnCoin", 3000)],
    [("GuardJump", 3), ("LandOnTrainInRow", 6), ("PickUpPowerJumpers", 3)],
    [("ScoreBooster", 1), ("ScoreWithScorebooster", 20000), ("RollUnderBarriers", 25)],
    [("Headstart", 1), ("TimeDeath", 150), ("CollectCoinsCenterLane", 300)],
    [("SpendKeys", 2), ("EarnCoinSingleRun", 600), ("DoubleMultiplierSingleRun", 2)],
    [("HelmetExpire", 1), ("BumpBush", 3), ("Jetpack", 4)],
    [("StayInOneLane", 30), ("CoinsWithJetpack", 250), ("ScoreSingleRun", 60000)],
    [("GetExactlyAmountOfCoins", 200), ("OneOfEachPowerup", 2), ("JumpBarriers", 40)],
]

# Prize rows: (itemType, weight text, min, max, power-up). The amount is drawn from min up to max, max
# left out; min == max pays exactly min. Weights are texts as the file keeps them, written in their
# shortest form. A coin prize from 5000 counts as a box's grand prize; from 100000 (300000 for a super
# box) the celebration shows it as a jackpot.
NORMAL_BOX = [
    ("coins", "40", 250, 500, "_notset"),
    ("coins", "22", 500, 1000, "_notset"),
    ("coins", "6", 1000, 2500, "_notset"),
    ("coins", "1", 5000, 5001, "_notset"),
    ("coins", "0.05", 100000, 100001, "_notset"),
    ("keys", "8", 1, 1, "_notset"),
    ("keys", "2", 2, 4, "_notset"),
    ("powerup", "8", 1, 1, "helmet"),
    ("powerup", "4", 1, 1, "headstart2000"),
    ("powerup", "6", 1, 1, "scorebooster"),
    ("symbol", "10", 1, 1, "_notset"),
]
SUPER_BOX = [
    ("coins", "30", 1000, 2000, "_notset"),
    ("coins", "20", 2000, 4000, "_notset"),
    ("coins", "5", 5000, 10000, "_notset"),
    ("coins", "0.02", 300000, 300001, "_notset"),
    ("keys", "10", 2, 5, "_notset"),
    ("keys", "2", 5, 9, "_notset"),
    ("powerup", "8", 3, 6, "helmet"),
    ("powerup", "6", 2, 4, "headstart2000"),
    ("powerup", "6", 2, 5, "scorebooster"),
    ("symbol", "12", 2, 5, "_notset"),
]
MINI_BOX = [
    ("coins", "50", 50, 150, "_notset"),
    ("coins", "20", 150, 300, "_notset"),
    ("keys", "5", 1, 1, "_notset"),
    ("powerup", "6", 1, 1, "helmet"),
    ("powerup", "5", 1, 1, "scorebooster"),
    ("symbol", "8", 1, 1, "_notset"),
]
PRIZE_TABLES = [NORMAL_BOX, SUPER_BOX, MINI_BOX]  # in box order: Normal, Super, Mini

# Characters unlocked by symbols; the cheaper ones come up more often, so that a first unlock comes
# early and the dearest characters stay a long chase.
SYMBOL_WEIGHTS = {"bexa": 10, "kaito": 8, "tobin": 8, "oswin": 6, "gumbo": 5, "quill": 4, "idris": 3}

REWARD_TYPES = ["_notset", "coins", "powerup", "symbol", "trophy", "medal", "keys", "specialHelm",
                "character", "highscore", "topRun"]


def dumps(value, indent=None):
    # As the game's writer: members in order, "," and ": " between them when indented, "," and ":" not.
    if indent is None:
        return json.dumps(value, separators=(",", ":"), ensure_ascii=False)
    return json.dumps(value, indent=indent, ensure_ascii=False)


def check_sets(name, sets):
    for i, s in enumerate(sets):
        assert len(s) == 3, f"{name} set {i + 1} needs three missions"
        types = [t for t, _ in s]
        targets = [template(t)["taskTarget"] for t in types]
        assert len(set(targets)) == 3, f"{name} set {i + 1} counts one action twice: {targets}"
        for group in SAME_EVENT:
            assert len(group & set(targets)) <= 1, f"{name} set {i + 1} counts one event twice: {targets}"
        for t, goal in s:
            assert t in TASK_TYPES, f"{name} set {i + 1}: {t} is not a mission type"
            assert template(t)["taskTarget"] in REPORTED, f"{name} set {i + 1}: nothing reports {t}"
            assert isinstance(goal, int) and goal > 0, f"{name} set {i + 1}: goal {goal}"


def sets_text(sets):
    return dumps([dumps([dumps({"type": t, "goal": g}) for t, g in s]) for s in sets], 2) + "\n"


def templates_text():
    return dumps({t: dumps(template(t)) for t in TASK_TYPES if t != "none"}, 2) + "\n"


def prize_text():
    tables = []
    for rows in PRIZE_TABLES:
        out = []
        for item, weight, lo, hi, prop in rows:
            assert item in REWARD_TYPES and prop in PROP_TYPES, (item, prop)
            assert lo <= hi and float(weight) >= 0, (item, weight, lo, hi)
            out.append(dumps({"itemType": item, "weight": weight, "min": lo, "max": hi, "powerupType": prop}))
        assert any(r[0] != "symbol" and float(r[1]) > 0 for r in rows), "a box must pay more than symbols"
        tables.append(dumps(out))
    return dumps(tables, 2) + "\n"


def symbol_text(data_dir):
    chars = json.load(open(os.path.join(data_dir, "Characters", "data.json")))
    by_symbols = [name for name, rec in chars.items() if json.loads(rec).get("unlockType") == "symbols"]
    assert sorted(by_symbols) == sorted(SYMBOL_WEIGHTS), (
        f"symbol weights must name exactly the characters unlocked by symbols: {by_symbols}")
    # In the character catalogue's order, as the game's repair would leave them.
    return dumps({name: SYMBOL_WEIGHTS[name] for name in by_symbols}, 2) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("data_dir", nargs="?", default=DATA)
    args = parser.parse_args()
    check_sets("storyline", STORYLINE)
    check_sets("repeatable", REPEATABLE)
    characters_dir = args.data_dir if os.path.exists(os.path.join(args.data_dir, "Characters")) else DATA
    task_dir = os.path.join(args.data_dir, "Text", "Task")
    write(os.path.join(task_dir, "taskTemplates.json"), templates_text())
    write(os.path.join(task_dir, "storylineTasks.json"), sets_text(STORYLINE))
    write(os.path.join(task_dir, "repeatableTasks.json"), sets_text(REPEATABLE))
    write(os.path.join(args.data_dir, "Text", "Chest.json"), prize_text())
    write(os.path.join(args.data_dir, "Text", "CharacterSymbolWeight.json"), symbol_text(characters_dir))


if __name__ == "__main__":
    main()
