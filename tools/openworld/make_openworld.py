#!/usr/bin/env python3
"""Writes the open-world village, its quests and its villagers as content files.

The village is described below as data (places, houses, villagers, sheep, crates); this
script turns it into the scene "OpenWorld" of primitives, with the stable's horses, the
rider's reach and kick, the quest giver and the quest assets. It borrows the horse, the
small builders and the shared materials of the level generator. Run it from the
repository's root after changing the village, then `validate-content content`:

    python3 tools/openworld/make_openworld.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
import make_levels as L  # noqa: E402
from content_instances import template_of  # noqa: E402
from make_levels import obj, comp, part, ref, call, rect, label, image, write  # noqa: E402

SOUNDS = ["ButtonClick", "Unlock", "Rewarded", "TowerHit", "Explosion", "Baa"]


def vmat(name):
    return {"asset": "assets/materials/village/%s.json" % name}


VILLAGE_MATERIALS = {
    "Wall": {"color": "#efe2c4"},
    "Roof": {"color": "#a9452f"},
    "RoofDark": {"color": "#7e3324"},
    "Thatch": {"color": "#d9b458"},
    "Door": {"color": "#5a3a20"},
    "Window": {"color": "#7fb8d8", "emissionColor": "#1a2a38"},
    "Wool": {"color": "#f4f1ea"},
    "SheepFace": {"color": "#3a3230"},
    "Apple": {"color": "#d8312a", "emissionColor": "#300806"},
    "Canopy": {"color": "#4f9a3c"},
    "AwningRed": {"color": "#d8453a"},
    "AwningBlue": {"color": "#3a6fd0"},
    "Cloth": {"color": "#f2ead8"},
    "Robe": {"color": "#6a3a9a"},
    "Beard": {"color": "#f0f0f0"},
    "Hay": {"color": "#e8c452"},
    "Crate": {"color": "#b8874a"},
    "CrateBand": {"color": "#6b4522"},
    "Ring": {"color": [1.0, 0.85, 0.2, 0.45], "emissionColor": "#8a6a00"},
    "Sparkle": {"color": [0.9, 0.5, 1.0, 0.6], "emissionColor": "#6a2a9a"},
    "Bucket": {"color": "#8a8f96"},
    "Grass": {"color": "#74b050"},
    "GrassDark": {"color": "#5d9a42"},
    "Square": {"color": "#cdb58a"},
    "ShirtAda": {"color": "#d8643a"},
    "ShirtBram": {"color": "#3a8ad0"},
    "ShirtCora": {"color": "#e0b020"},
    "ShirtDunn": {"color": "#3aa07a"},
    "ShirtEdda": {"color": "#c0407a"},
    "Hair": {"color": "#4a3020"},
}

# Places: (trigger name, x, z, the trigger's settings). Several triggers may share a name.
TRIGGERS = {
    "Well": dict(useTime=1.5, hasDowntime=True, downtime=3),
    "Orchard": dict(useTime=2.0, hasDowntime=True, downtime=6, playAttackAnimation=True),
    "Barn": dict(useTime=2.0, hasDowntime=True, downtime=4, playAttackAnimation=True),
    "Market": dict(useTime=1.5),
}

QUESTS = [
    ("WaterTheOrchard", "Water for the Orchard", ["Fetch Well water", "Water Orchard trees"]),
    ("ApplesToMarket", "Apples to Market", ["Pick Orchard apples", "Sell Market stall"]),
    ("MendTheBarn", "Mend the Barn", ["Buy Market nails", "Fix Barn door"]),
]

VILLAGERS = [
    ("Ada", (-4, -6), "ShirtAda"),
    ("Bram", (5, -9), "ShirtBram"),
    ("Cora", (-7, 3), "ShirtCora"),
    ("Dunn", (7, 1), "ShirtDunn"),
]

ELDER = (0, 17)
WELL = (-9, -1)
BARN = (-21, 14)
ORCHARD = [(15, 13), (20, 17), (15, 21)]
MARKET = [(11, -6), (17, -1)]
START = (0, -24)
NAV_HALF = 34


def write_assets():
    for name, fields in VILLAGE_MATERIALS.items():
        write("assets/materials/village/%s.json" % name, {"type": "Material", "name": name, "fields": fields})
    for key, title, nodes in QUESTS:
        write("assets/quests/%s.json" % key, {"type": "Quest", "name": key, "fields": {
            "title": title,
            "nodes": [{"internalName": n, "message": "Used", "parameter": n.split(" ")[1]} for n in nodes]}})
    write("assets/anim/Villager.json", {"type": "AnimatorController", "name": "Villager", "fields": {
        "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Attack", "type": "Trigger"}],
        "defaultState": "Idle",
        "anyStateTransitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]}],
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.3}]}]},
            {"name": "Walk", "clip": "Walk", "transitions": [
                {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.2}]}]},
            {"name": "Attack", "clip": "Attack", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]},
        ]}})
    write("templates/sounds/Baa.json", {"object": {"name": "Baa", "components": [
        {"type": "AudioSource", "fields": {"outputMixer": {"asset": "assets/audio/GameMixer.json"}, "outputGroup": "SFX",
                                           "volume": 0.8, "loop": False}},
        {"type": "SimpleFXSynth", "fields": {"fxName": "baa", "duration": 0.55, "playOnStart": False, "layers": [
            {"oscType": "Saw", "oscillatorFrequency": 310,
             "volumeEnvelope": {"linear": [[0, 0], [0.08, 0.35], [0.6, 0.25], [1, 0]]},
             "filterType": "Lowpass", "cutoffEnvelope": {"linear": [[0, 1400], [0.5, 2200], [1, 900]]},
             "resonanceEnvelope": 2.0},
            {"oscType": "Sin", "oscillatorFrequency": 6,
             "volumeEnvelope": {"linear": [[0, 0.05], [1, 0]]}}]}}]}})


# --------------------------------------------------------------------------------------
# Small pieces

def nav(area="Walkable"):
    return comp("NavMeshSource", {"area": area, "includeChildren": True})


def box(size, center=(0, 0, 0), trigger=False):
    return L.box_shape(size, center, trigger)


def vpart(name, shape, material, pos, scale, rot=None, extra=None):
    cs = [comp("MeshRenderer", {"mesh": shape, "materials": [vmat(material)]})]
    if extra:
        cs += extra
    return obj(name, pos=pos, rot=rot, scale=scale, components=cs)


def sounds_call(name):
    return call(ref("Level/Sounds", "SoundSet"), "Play", name)


def ring(name, radius, y=0.05):
    # The glow under a targeted thing; shown while the rider's reach or kick holds it.
    return obj(name, active=False, children=[vpart("Glow", "Cylinder", "Ring", (0, y, 0), (radius * 2, 0.04, radius * 2))])


def clip(name, length, channels, wrap="Once", events=None):
    c = {"name": name, "length": length, "wrapMode": wrap, "channels": [
        {"path": p, "property": prop[:-1].lower() + "." + prop[-1].lower(), "curve": {"linear": keys}}
        for p, prop, keys in channels]}
    if events:
        c["events"] = events
    return c


# --------------------------------------------------------------------------------------
# Buildings and places

def house(name, x, z, yaw, w=6, d=5, h=3, roof="Roof"):
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=[nav("NotWalkable"), box((w, h + 1.5, d), (0, (h + 1.5) / 2, 0))],
               children=[
                   vpart("Walls", "Box", "Wall", (0, h / 2, 0), (w, h, d)),
                   vpart("RoofLeft", "Box", roof, (-w / 4 - 0.05, h + 0.75, 0), (w / 2 + 0.8, 0.25, d + 0.6), rot=(0, 0, 28)),
                   vpart("RoofRight", "Box", roof, (w / 4 + 0.05, h + 0.75, 0), (w / 2 + 0.8, 0.25, d + 0.6), rot=(0, 0, -28)),
                   vpart("Gable", "Box", "Wall", (0, h + 0.45, 0), (w * 0.7, 0.9, d - 0.1)),
                   vpart("Door", "Box", "Door", (0, 0.95, -d / 2 - 0.03), (1.1, 1.9, 0.08)),
                   vpart("WindowL", "Box", "Window", (-w / 3, 1.8, -d / 2 - 0.03), (0.9, 0.8, 0.06)),
                   vpart("WindowR", "Box", "Window", (w / 3, 1.8, -d / 2 - 0.03), (0.9, 0.8, 0.06)),
                   L.part("Chimney", "Box", "Stone", (w / 4, h + 1.6, d / 4), (0.6, 1.4, 0.6)),
               ])


def trigger_fields(name, extra=None):
    f = dict(TRIGGERS[name])
    f.update({"message": "Used", "parameter": name})
    if extra:
        f.update(extra)
    return f


def well():
    # The well stays; the bucket on its rim is the trigger and is away while it refills.
    x, z = WELL
    return obj("WellSite", pos=(x, 0, z), children=[
        obj("Stones", components=[nav("NotWalkable"), box((2.6, 1.2, 2.6), (0, 0.6, 0))], children=[
            L.part("Ring", "Cylinder", "Stone", (0, 0.45, 0), (2.6, 0.45, 2.6)),
            L.part("Water", "Cylinder", "Water", (0, 0.88, 0), (2.0, 0.03, 2.0)),
            L.part("PostL", "Box", "Wood", (-1.15, 1.5, 0), (0.2, 2.1, 0.2)),
            L.part("PostR", "Box", "Wood", (1.15, 1.5, 0), (0.2, 2.1, 0.2)),
            L.part("Beam", "Cylinder", "Wood", (0, 2.45, 0), (0.18, 1.3, 0.18), rot=(0, 0, 90)),
            vpart("RoofL", "Box", "Roof", (-0.7, 2.9, 0), (1.7, 0.12, 1.9), rot=(0, 0, 30)),
            vpart("RoofR", "Box", "Roof", (0.7, 2.9, 0), (1.7, 0.12, 1.9), rot=(0, 0, -30)),
        ]),
        obj("Well", pos=(0, 0, -1.6), components=[comp("ActionTrigger", trigger_fields("Well")),
                                                  box((3.4, 2.2, 3.4), (0, 1.1, 0.6), trigger=True)],
            children=[vpart("Bucket", "Cylinder", "Bucket", (0.9, 1.0, 0.2), (0.45, 0.22, 0.45)),
                      L.part("Handle", "Box", "Wood", (0.9, 1.3, 0.2), (0.5, 0.05, 0.05))]),
    ])


def barn():
    x, z = BARN
    w, d, h = 9, 7, 4.2
    return obj("BarnSite", pos=(x, 0, z), rot=(0, 90, 0), children=[
        obj("Building", components=[nav("NotWalkable"), box((w, h + 2, d), (0, (h + 2) / 2, 0))], children=[
            vpart("Walls", "Box", "AwningRed", (0, h / 2, 0), (w, h, d)),
            vpart("RoofL", "Box", "RoofDark", (-w / 4 - 0.1, h + 1.0, 0), (w / 2 + 1.2, 0.3, d + 0.8), rot=(0, 0, 32)),
            vpart("RoofR", "Box", "RoofDark", (w / 4 + 0.1, h + 1.0, 0), (w / 2 + 1.2, 0.3, d + 0.8), rot=(0, 0, -32)),
            vpart("Gable", "Box", "AwningRed", (0, h + 0.6, 0), (w * 0.7, 1.2, d - 0.1)),
            vpart("DoorL", "Box", "Cloth", (-1.0, 1.6, -d / 2 - 0.04), (1.9, 3.2, 0.08)),
            vpart("DoorR", "Box", "Cloth", (1.0, 1.6, -d / 2 - 0.04), (1.9, 3.2, 0.08)),
            vpart("CrossL", "Box", "Door", (-1.0, 1.6, -d / 2 - 0.09), (0.18, 3.4, 0.05), rot=(0, 0, 30)),
            vpart("CrossR", "Box", "Door", (1.0, 1.6, -d / 2 - 0.09), (0.18, 3.4, 0.05), rot=(0, 0, -30)),
        ]),
        # The hay bale at the door is the trigger: forked away, it is back after a while.
        obj("Barn", pos=(0, 0, -d / 2 - 1.8), components=[comp("ActionTrigger", trigger_fields("Barn")),
                                                          box((3.6, 2.2, 3.0), (0, 1.1, 0), trigger=True)],
            children=[vpart("Bale", "Box", "Hay", (2.3, 0.45, 0.2), (1.4, 0.9, 0.9)),
                      vpart("BaleTop", "Box", "Hay", (2.3, 1.1, 0.2), (1.0, 0.45, 0.8))]),
    ])


RISE = 0.6  # the orchard's low rise above the green


def orchard_rise():
    # Rolling ground the villagers walk: the orchard stands on a low rise with gentle ramps
    # (about 5 degrees) from the green and from the south.
    cx, cz, half = 18, 17, 8
    slope = math.degrees(math.atan2(RISE, 7))
    ramp = lambda name, pos, rot, size: L.part(name, "Box", "Hill", pos, size, rot=rot, extra=[box((1, 1, 1))])
    return obj("OrchardRise", components=[nav()], children=[
        L.part("Top", "Box", "Hill", (cx, RISE / 2 - 0.25, cz), (half * 2, RISE + 0.5, half * 2), extra=[box((1, 1, 1))]),
        ramp("RampWest", (cx - half - 3.4, RISE / 2 - 0.2, cz), (0, 0, slope), (7.2, 0.4, half * 2)),
        ramp("RampSouth", (cx, RISE / 2 - 0.2, cz - half - 3.4), (-slope, 0, 0), (half * 2, 0.4, 7.2)),
    ])


def orchard():
    trees = []
    for i, (x, z) in enumerate(ORCHARD):
        # The tree stays; its apples are the trigger and grow back after the picking.
        trees.append(obj("AppleTree%d" % i, pos=(x, RISE, z), children=[
            obj("Trunk", components=[nav("NotWalkable"), box((0.7, 3, 0.7), (0, 1.5, 0))], children=[
                L.part("Bark", "Cylinder", "Bark", (0, 1.1, 0), (0.5, 1.1, 0.5)),
                vpart("Crown", "Sphere", "Canopy", (0, 3.0, 0), (3.2, 2.6, 3.2)),
            ]),
            obj("Orchard", components=[comp("ActionTrigger", trigger_fields("Orchard")),
                                       box((3.4, 2.2, 3.4), (0, 1.1, 0), trigger=True)],
                children=[vpart("Apple%d" % k, "Sphere", "Apple",
                                (1.35 * math.sin(k * 1.7), 2.5 + 0.5 * math.cos(k * 2.3), 1.35 * math.cos(k * 1.7)), 0.32)
                          for k in range(6)]),
        ]))
    return obj("OrchardSite", children=[orchard_rise()] + trees)


def market():
    stalls = []
    for i, (x, z) in enumerate(MARKET):
        awning = "AwningRed" if i == 0 else "AwningBlue"
        stalls.append(obj("Stall%d" % i, pos=(x, 0, z), rot=(0, -60 if i == 0 else -100, 0), children=[
            obj("Counter", components=[nav("NotWalkable"), box((3.2, 1.1, 1.2), (0, 0.55, 0.8))], children=[
                L.part("Table", "Box", "Plank", (0, 0.9, 0.8), (3.2, 0.15, 1.2)),
                L.part("Front", "Box", "Wood", (0, 0.45, 0.25), (3.2, 0.9, 0.1)),
                L.part("PoleL", "Box", "Wood", (-1.5, 1.3, 1.3), (0.12, 2.6, 0.12)),
                L.part("PoleR", "Box", "Wood", (1.5, 1.3, 1.3), (0.12, 2.6, 0.12)),
                vpart("Awning", "Box", awning, (0, 2.55, 0.7), (3.6, 0.12, 1.9), rot=(-12, 0, 0)),
                vpart("Goods0", "Sphere", "Apple", (-0.9, 1.1, 0.8), 0.3),
                vpart("Goods1", "Box", "Hay", (0.1, 1.1, 0.8), (0.6, 0.3, 0.5)),
                vpart("Goods2", "Cylinder", "Bucket", (0.9, 1.1, 0.8), (0.4, 0.2, 0.4)),
            ]),
            obj("Market", pos=(0, 0, -1.0), components=[comp("ActionTrigger", trigger_fields("Market")),
                                                         box((3.4, 2.2, 2.6), (0, 1.1, 0), trigger=True)]),
        ]))
    return obj("MarketSite", children=stalls)


def elder():
    x, z = ELDER
    model = obj("Model", children=[
        vpart("Robe", "Cylinder", "Robe", (0, 0.8, 0), (0.8, 0.8, 0.8)),
        vpart("Shoulders", "Sphere", "Robe", (0, 1.55, 0), (0.85, 0.5, 0.7)),
        L.part("Head", "Sphere", "Skin", (0, 1.95, 0), 0.42),
        vpart("Beard", "Box", "Beard", (0, 1.72, -0.2), (0.3, 0.35, 0.12), rot=(-10, 0, 0)),
        vpart("Hat", "Cylinder", "Robe", (0, 2.25, 0), (0.5, 0.12, 0.5)),
        L.part("Staff", "Cylinder", "Wood", (0.55, 1.1, -0.1), (0.08, 1.1, 0.08)),
        vpart("Gem", "Sphere", "Sparkle", (0.55, 2.25, -0.1), 0.2),
    ])
    return obj("Elder", pos=(x, 0, z), rot=(0, 180, 0), components=[
        comp("QuestGiver", {"quests": [{"asset": "assets/quests/%s.json" % k} for k, _, _ in QUESTS],
                            "questGiven": [sounds_call("unlock")]}),
        comp("QuestGiverTrigger", {"useTime": 1.5}),
        box((3.6, 2.4, 3.6), (0, 1.2, 0), trigger=True),
    ], children=[model, obj("Oak", pos=(0, 0, 4.5), components=[nav("NotWalkable"), box((1, 4, 1), (0, 2, 0))], children=[
        L.part("Trunk", "Cylinder", "Bark", (0, 1.8, 0), (0.9, 1.8, 0.9)),
        L.part("Crown", "Sphere", "Leaf", (0, 5.0, 0), (6.0, 4.6, 6.0)),
        L.part("Top", "Sphere", "LeafLight", (0.8, 6.6, 0.4), (3.4, 2.8, 3.4)),
    ])])


# --------------------------------------------------------------------------------------
# Villagers

def villager_clips():
    return [
        clip("Idle", 2.0, [("Body/ArmL", "RotationX", [[0, 2], [1, -3], [2, 2]]),
                           ("Body/ArmR", "RotationX", [[0, -2], [1, 3], [2, -2]]),
                           ("Body", "PositionY", [[0, 0], [1, 0.03], [2, 0]])], wrap="Loop"),
        clip("Walk", 0.8, [("Body/ArmL", "RotationX", [[0, 30], [0.4, -30], [0.8, 30]]),
                           ("Body/ArmR", "RotationX", [[0, -30], [0.4, 30], [0.8, -30]]),
                           ("Body/LegL", "RotationX", [[0, -28], [0.4, 28], [0.8, -28]]),
                           ("Body/LegR", "RotationX", [[0, 28], [0.4, -28], [0.8, 28]]),
                           ("Body", "PositionY", [[0, 0], [0.2, 0.07], [0.4, 0], [0.6, 0.07], [0.8, 0]])], wrap="Loop"),
        clip("Attack", 0.7, [("Body/ArmR", "RotationX", [[0, 0], [0.25, -150], [0.45, 20], [0.7, 0]]),
                             ("Body/ArmL", "RotationX", [[0, 0], [0.25, -120], [0.45, 10], [0.7, 0]]),
                             ("Body", "RotationX", [[0, 0], [0.3, -6], [0.45, 14], [0.7, 0]])]),
    ]


def villager(name, x, z, shirt):
    body = obj("Body", children=[
        vpart("Torso", "Capsule", shirt, (0, 1.05, 0), (0.55, 0.45, 0.4)),
        L.part("Head", "Sphere", "Skin", (0, 1.65, 0), 0.36),
        vpart("Hair", "Sphere", "Hair", (0, 1.74, 0.05), (0.38, 0.26, 0.38)),
        L.part("EyeL", "Sphere", "Eye", (-0.08, 1.68, -0.16), 0.06),
        L.part("EyeR", "Sphere", "Eye", (0.08, 1.68, -0.16), 0.06),
        obj("ArmL", pos=(-0.34, 1.3, 0), children=[vpart("Sleeve", "Box", shirt, (0, -0.28, 0), (0.14, 0.56, 0.14))]),
        obj("ArmR", pos=(0.34, 1.3, 0), children=[vpart("Sleeve", "Box", shirt, (0, -0.28, 0), (0.14, 0.56, 0.14))]),
        obj("LegL", pos=(-0.13, 0.7, 0), children=[L.part("Leg", "Box", "Trousers", (0, -0.35, 0), (0.17, 0.7, 0.17))]),
        obj("LegR", pos=(0.13, 0.7, 0), children=[L.part("Leg", "Box", "Trousers", (0, -0.35, 0), (0.17, 0.7, 0.17))]),
    ])
    # The model faces -z like the buildings' fronts; the agent turns the object to its path,
    # so the body is turned round to walk face first.
    return obj(name, pos=(x, 0, z), components=[
        comp("BlobShadow", {"radius": 0.55}),
        comp("PhysicsBody", {"isKinematic": True, "useGravity": False}),
        comp("CapsuleShape", {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}),
        comp("PathAgent", {"speed": 2.4, "acceleration": 8, "angularSpeed": 540, "radius": 0.4, "height": 1.8,
                           "stoppingDistance": 0.3, "areaMask": 1}),
        comp("QuestJournal"),
        comp("AnimationPlayer", {"clips": villager_clips(), "defaultClip": "Idle", "playAutomatically": False}),
        comp("Animator", {"controller": {"asset": "assets/anim/Villager.json"}}),
        comp("WalkAnimation"),
        comp("GoalAI"),
    ], children=[dict(body, transform={"rotation": [0, 180, 0]})])


# --------------------------------------------------------------------------------------
# Sheep and crates: the rider's quest targets

def sheep(i, x, z, yaw, path=None):
    p = path or "Meadow/Sheep%d" % i
    return obj(p.split("/")[-1], pos=(x, 0, z), rot=(0, yaw, 0), components=[
        comp("SphereShape", {"center": [0, 0.7, 0], "radius": 0.7}),
        comp("AnimationPlayer", {"playAutomatically": False, "clips": [
            clip("Hop", 0.5, [("Body", "PositionY", [[0, 0], [0.2, 0.5], [0.5, 0]])]),
            clip("Spin", 1.0, [("Body", "RotationY", [[0, 0], [1, 360]]), ("Body", "PositionY", [[0, 0], [0.5, 0.8], [1, 0]])]),
        ]}),
        comp("QuestTarget", {
            "targeted": [call(ref(p + "/Highlight"), "SetActive", True)],
            "untargeted": [call(ref(p + "/Highlight"), "SetActive", False)],
            "interacted": [call(ref(p, "AnimationPlayer"), "Play", "Hop"), sounds_call("baa")],
            "messages": [{"message": "Use", "parameter": "Wand", "received": [
                call(ref(p + "/Body/Sparkle"), "SetActive", True), call(ref(p, "AnimationPlayer"), "Play", "Spin"),
                sounds_call("rewarded")]}]}),
    ], children=[
        obj("Body", children=[
            vpart("Fleece", "Sphere", "Wool", (0, 0.8, 0), (1.1, 0.8, 1.4)),
            vpart("Head", "Sphere", "SheepFace", (0, 0.95, 0.75), (0.42, 0.42, 0.5)),
            vpart("EarL", "Box", "SheepFace", (-0.24, 1.08, 0.7), (0.2, 0.07, 0.1)),
            vpart("EarR", "Box", "SheepFace", (0.24, 1.08, 0.7), (0.2, 0.07, 0.1)),
            vpart("LegFL", "Box", "SheepFace", (-0.3, 0.25, 0.4), (0.12, 0.5, 0.12)),
            vpart("LegFR", "Box", "SheepFace", (0.3, 0.25, 0.4), (0.12, 0.5, 0.12)),
            vpart("LegHL", "Box", "SheepFace", (-0.3, 0.25, -0.4), (0.12, 0.5, 0.12)),
            vpart("LegHR", "Box", "SheepFace", (0.3, 0.25, -0.4), (0.12, 0.5, 0.12)),
            obj("Sparkle", active=False, children=[
                vpart("Star%d" % k, "Sphere", "Sparkle", (0.6 * math.sin(k * 2.1), 1.5 + 0.2 * k, 0.6 * math.cos(k * 2.1)), 0.22)
                for k in range(4)]),
        ]),
        ring("Highlight", 1.0),
    ])


def crate(i, x, z, yaw, stack=1, path=None):
    p = path or "Yard/Crate%d" % i
    h = 0.9 * stack
    return obj(p.split("/")[-1], pos=(x, 0, z), rot=(0, yaw, 0), components=[
        box((1.0, h, 1.0), (0, h / 2, 0)),
        comp("AnimationPlayer", {"playAutomatically": False, "clips": [
            clip("Shake", 0.35, [("Boxes", "RotationY", [[0, 0], [0.08, 9], [0.18, -7], [0.28, 4], [0.35, 0]]),
                                 ("Boxes", "PositionY", [[0, 0], [0.1, 0.12], [0.35, 0]])])]}),
        comp("Breakable", {"hitPoints": 3,
                           "hit": [call(ref(p, "AnimationPlayer"), "Play", "Shake"), sounds_call("towerHit")],
                           "broken": [call(ref(p + "/Boxes"), "SetActive", False), call(ref(p + "/Planks"), "SetActive", True),
                                      call(ref(p + "/Highlight"), "SetActive", False), sounds_call("explosion")]}),
        comp("QuestTarget", {
            "targeted": [call(ref(p + "/Highlight"), "SetActive", True)],
            "untargeted": [call(ref(p + "/Highlight"), "SetActive", False)],
            "attacked": [call(ref(p, "Breakable"), "Hit")],
            "interacted": [call(ref(p, "AnimationPlayer"), "Play", "Shake")]}),
    ], children=[
        obj("Boxes", children=sum([[vpart("Box%d" % k, "Box", "Crate", (0, 0.45 + 0.9 * k, 0), (0.9, 0.86, 0.9)),
                                    vpart("Band%d" % k, "Box", "CrateBand", (0, 0.45 + 0.9 * k, 0), (0.94, 0.14, 0.94))]
                                   for k in range(stack)], [])),
        obj("Planks", active=False, children=[
            vpart("Plank%d" % k, "Box", "Crate", (0.5 * math.sin(k * 2.4), 0.06, 0.5 * math.cos(k * 2.4)), (0.9, 0.08, 0.2),
                  rot=(0, k * 47, 0)) for k in range(5)]),
        ring("Highlight", 0.9),
    ])


# --------------------------------------------------------------------------------------
# The rider's reach and kick, on every horse of the stable

KICK_CLIP = clip("Kick", 0.5, [("Model", "RotationX", [[0, 0], [0.15, -10], [0.3, 6], [0.5, 0]]),
                               ("Model/Rider", "RotationX", [[0, 0], [0.15, 12], [0.5, 0]])])

KICK_CONTROLLER = {"type": "AnimatorController", "name": "HorseKick", "fields": {
    "parameters": [{"name": "Kick", "type": "Trigger"}],
    "states": [{"name": "Ride", "length": 1},
               {"name": "Kick", "clip": "Kick", "transitions": [{"to": "Ride", "hasExitTime": True, "exitTime": 1}]}],
    "anyStateTransitions": [{"to": "Kick", "conditions": [{"parameter": "Kick"}]}]}}


def rider_horse(index):
    h = L.horse(index, "Horses/Horse%d" % index, False)
    me = "Horses/Horse%d" % index
    h["components"] += [
        comp("AnimationPlayer", {"clips": [KICK_CLIP], "playAutomatically": False}),
        comp("Animator", {"controller": {"asset": "assets/anim/HorseKick.json"}}),
        comp("RiderKick", {"animator": ref(me, "Animator"),
                           "kicked": [call(ref(me + "/Hooves", "QuestAttacker"), "Damage")]}),
    ]
    h["children"] += [
        obj("Reach", components=[comp("SphereShape", {"center": [0, 1.0, 1.6], "radius": 3.0, "isTrigger": True}),
                                 comp("QuestInteractor", {"interactButton": "Fire2"})]),
        obj("Hooves", components=[box((2.6, 1.8, 2.6), (0, 0.9, 2.0), trigger=True), comp("QuestAttacker")]),
    ]
    return h


# --------------------------------------------------------------------------------------
# Interface

def outlined(text_label, width):
    text_label["fields"].update({"outlineWidth": width, "outlineColor": [0.1, 0.07, 0.03, 0.85]})
    return text_label


def touch_controls():
    # The courses' stick and jump button; the jump moves left of the village's action
    # buttons, which stand where the courses have it.
    touch = L.touch_controls()
    jump = next(c for c in touch["children"] if c["name"] == "Jump")
    jump["components"][0]["fields"].update({"anchoredPosition": [-300, 95], "sizeOffset": [140, 140]})
    return touch


def hud():
    journals = [ref("Villagers/%s" % n, "QuestJournal") for n, _, _ in VILLAGERS]
    action = lambda name, text, pos, colour, extra: obj(name, components=[
        rect((1, 0), pos=pos, size=(170, 84)), image("Button", colour, pointer=True)] + extra, children=[
        obj("Label", components=[rect((0, 0), (1, 1), size=(0, 0)), label(text, 28, "#3b1f08")])])
    # The horse's stamina and pace, as on the courses.
    stamina = [c for c in L.hud(race=True)["children"] if c["name"].startswith("Stamina") or c["name"] == "Gait"]
    return obj("Hud", components=[comp("Canvas", {"sortOrder": 1}), comp("RiderHud", {
        "staminaBar": ref("Hud/StaminaBar", "Image"), "gaitText": ref("Hud/Gait", "TextLabel")})], children=[
        obj("QuestPanel", components=[rect((0, 1), pivot=(0, 1), pos=(20, -20), size=(560, 196)),
                                      image("Panel", [0.1, 0.08, 0.05, 0.6])]),
        obj("QuestTitle", components=[rect((0, 1), pivot=(0, 1), pos=(40, -30), size=(520, 40)),
                                      label("Village quests", 26, "#ffe9b0", "MiddleLeft")]),
        obj("QuestLog", components=[rect((0, 1), pivot=(0, 1), pos=(40, -72), size=(530, 136)),
                                    label("", 21, "#ffffff", "UpperLeft"),
                                    comp("QuestLogHud", {"journals": journals, "text": ref("Hud/QuestLog", "TextLabel")})]),
        ] + stamina + [
        action("Interact", "Interact", (-110, 160), "#7cc46a", [comp("TouchButton", {"buttonName": "Fire2"})]),
        action("Kick", "Kick", (-110, 60), "#e8a33c", [comp("TouchButton", {"buttonName": "Fire1"})]),
        obj("Wand", components=[rect((1, 0), pos=(-110, 260), size=(170, 84)), image("Button", "#b98ae8", pointer=True),
                                comp("Button", {"onClick": [sounds_call("button"),
                                                            call(ref("Player", "ItemInventory"), "ToggleItem", 0)]})],
            children=[obj("Away", components=[rect((0, 0), (1, 1), size=(0, 0)), label("Take wand", 26, "#2a1040")]),
                      obj("InHand", active=False, components=[rect((0, 0), (1, 1), size=(0, 0)),
                                                              label("Wand in hand", 24, "#2a1040")])]),
        # Under the pause button, clear of the quest panel down to a 4:3 window; the rim
        # keeps it readable over sky and walls alike.
        obj("Help", components=[rect((1, 1), pivot=(1, 1), pos=(-20, -104), size=(330, 96)),
                                outlined(label("W A S D: ride    Space: jump\nCtrl / left click: kick\n"
                                               "Alt / right click: interact\nEsc: pause", 18, [1, 1, 1, 0.95],
                                               "UpperRight"), 1)]),
    ])


# --------------------------------------------------------------------------------------
# The world

# The village green: a sandy oval 20 m by 18 m round (-2, 0), the paths' meeting place. Its
# ground is a round-ended strip as wide as the oval is deep, a close fit to the oval.
GREEN_SIZE = (20, 0.01, 18)
GREEN_GROUND = {"from": [-3, 0], "to": [-1, 0], "width": 18, "ground": "Dust", "round": True}


def ground(rng):
    # Paths from the green to the places.
    paths = [((-2, 0), goal, 2.6) for goal in [ELDER, BARN, ORCHARD[0], MARKET[0], MARKET[1], START]]
    world = [
        # The walked village: navigation geometry.
        obj("Village", components=[nav(), box((NAV_HALF * 2, 1, NAV_HALF * 2), (0, -0.5, 0)),
                                   L.ground_map(paths, more=[GREEN_GROUND])],
            children=[vpart("Grass", "Box", "Grass", (0, -0.05, 0), (NAV_HALF * 2, 0.1, NAV_HALF * 2))]),
        L.part("Meadow", "Plane", "MeadowDark", (0, -0.02, 0), (26, 1, 26), extra=[box((10, 1, 10), (0, -0.5, 0))]),
        vpart("Green", "Cylinder", "Square", (-2, 0.005, 0), GREEN_SIZE),
    ]
    for i in range(18):
        x, z = rng.uniform(-NAV_HALF, NAV_HALF), rng.uniform(-NAV_HALF, NAV_HALF)
        if math.hypot(x + 2, z) < 12:
            continue
        world.append(vpart("Patch%d" % i, "Box", "GrassDark", (x, 0.004, z), (rng.uniform(5, 12), 0.01, rng.uniform(5, 12)),
                           rot=(0, rng.uniform(0, 90), 0)))
    for i, (a, b, width) in enumerate(paths):
        world.append(L.path_strip("Path%d" % i, a, b, width))
    # Rolling ground round the village: low caps of great spheres.
    hills = [(-70, 40, 60, 5), (60, 55, 70, 6), (75, -30, 55, 4.5), (-60, -55, 50, 4), (0, 85, 80, 7), (-90, -5, 60, 5)]
    for i, (x, z, r, hh) in enumerate(hills):
        world.append(L.hill("Hill%d" % i, x, z, r, hh))
    for i in range(40):
        ang = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(NAV_HALF + 6, 110)
        world.append(L.tree(i, d * math.sin(ang), d * math.cos(ang), rng))
    return world


def houses():
    return obj("Houses", children=[
        house("Cottage0", -22, -8, 70), house("Cottage1", 25, 6, -80, roof="RoofDark"),
        house("Cottage2", -8, 26, 180, w=7), house("Cottage3", 9, 28, 170, roof="RoofDark"),
        house("Cottage4", -25, -22, 40, w=5, d=4, roof="Thatch"), house("Cottage5", 26, -18, -50, w=5, d=4, roof="Thatch"),
    ])


def fences():
    # The sheep's meadow, open towards the green.
    return obj("Fences", children=[
        L.fence("PenWest", (-30, -4), (-30, -16), solid=True), L.fence("PenSouth", (-30, -16), (-18, -16), solid=True),
        L.fence("MarketRail", (20, -10), (24, -4), solid=True),
    ])


def scene():
    rng = random.Random(17)
    objects = [
        obj("GameManager", components=[comp("GameManager", {
            "gameMixer": {"asset": "assets/audio/GameMixer.json"}, "masterVolumeParameter": "MasterVolume",
            "sfxVolumeParameter": "SFXVolume", "musicVolumeParameter": "MusicVolume",
            "levelList": {"asset": "assets/levels.json"}, "playerList": {"asset": "assets/players.json"}})]),
        obj("Level", components=[
            comp("NavMeshSettings", {"cellSize": 0.35, "cellHeight": 0.2, "agentRadius": 0.4, "agentHeight": 1.8,
                                     "agentMaxClimb": 0.4, "tileSize": 48, "maxAgents": 128}),
            comp("SetUpgradeValues", {"Horses": [{"StaminaVar": {"asset": "assets/horses/Horse%dStamina.json" % i},
                                                  "HealthVar": {"asset": "assets/horses/Horse%dHealth.json" % i}}
                                                 for i in range(len(L.COATS))]}),
            comp("ObjectEnabler", {"key": "Horse", "ObjectsToEnable": [ref("Horses/Horse%d" % i) for i in range(len(L.COATS))]}),
        ], children=[obj("Sounds", components=[comp("SoundSet", {"sounds": [
            {"template": "templates/sounds/%s.json" % s} for s in SOUNDS]})])]),
        obj("Player", components=[
            comp("PlayerInput"),
            comp("ItemInventory", {"items": ["Wand"], "itemUsed": [call(ref("Hud/Wand/Away"), "SetActive", False),
                                                                   call(ref("Hud/Wand/InHand"), "SetActive", True)],
                                   "itemPutAway": [call(ref("Hud/Wand/Away"), "SetActive", True),
                                                   call(ref("Hud/Wand/InHand"), "SetActive", False)]}),
        ]),
    ]
    objects += L.camera_and_light("#9fd0f0", ground="MeadowDark")
    objects += [
        obj("World", children=ground(rng) + [houses(), fences()]),
        obj("Places", children=[well(), barn(), orchard(), market(), elder()]),
        obj("Villagers", children=[villager(n, x, z, s) for n, (x, z), s in VILLAGERS]),
        obj("Meadow", children=[sheep(i, x, z, yaw) for i, (x, z, yaw) in enumerate(
            [(-25, -10, 30), (-22, -13, 200), (-27, -6, 120), (-20, -8, 290)])]),
        obj("Yard", children=[crate(i, x, z, yaw, stack) for i, (x, z, yaw, stack) in enumerate(
            [(6, -14, 10, 1), (7.3, -14.4, 35, 2), (6.5, -12.7, 70, 1), (-12, 9, 20, 1), (-13.2, 9.6, 55, 2)])]),
        obj("Horses", pos=(START[0], 0, START[1]), rot=(0, 0, 0), children=[rider_horse(i) for i in range(len(L.COATS))]),
        hud(), touch_controls(), L.pause_menu(),
    ]
    write("scenes/OpenWorld.json", {"objects": objects})


def write_templates():
    # The village's repeated pieces, written as instances of these by tools/instance_content.py.
    write("templates/village/Cottage.json", template_of(house("Cottage", 0, 0, 0)))
    write("templates/village/Villager.json", template_of(villager("Villager", 0, 0, VILLAGERS[0][2])))
    write("templates/village/Sheep.json", template_of(sheep(0, 0, 0, 0, path="Sheep")))
    write("templates/village/Crate.json", template_of(crate(0, 0, 0, 0, path="Crate")))
    write("templates/village/CrateStack.json", template_of(crate(0, 0, 0, 0, stack=2, path="CrateStack")))


def main():
    write_assets()
    write_templates()
    write("assets/anim/HorseKick.json", KICK_CONTROLLER)
    scene()


if __name__ == "__main__":
    main()
