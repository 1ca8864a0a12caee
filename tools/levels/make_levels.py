#!/usr/bin/env python3
"""Writes the checkpoint levels, the horse race and the tunnel run as content files.

The courses are described below as data (checkpoints, stars, trees, fences, rivers,
hills); this script turns each into a scene of primitives with the same horse, camera,
HUD, pause overlay and end screen, so that every level plays and reads alike. Run it from
the repository's root after changing a course, then `validate-content content`:

    python3 tools/levels/make_levels.py
"""
import json
import math
import os
import random
import re
import shutil
import sys

# The content builders shared with the front end's generator.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from menu_content import call, comp, ref, sky_fields  # noqa: E402
from content_instances import template_of  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

CHECKPOINTS = {"asset": "assets/levels/Checkpoints.json"}
STARS = {"asset": "assets/levels/Stars.json"}
HORSE_LAYER = 8
MIXER = {"asset": "assets/audio/GameMixer.json"}


# --------------------------------------------------------------------------------------
# Small builders

def mat(name):
    return {"asset": "assets/materials/world/%s.json" % name}


def sprite(name):
    return {"asset": "assets/ui/hud/%s.json" % name}


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, layer=None, tag=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    t = {}
    if pos is not None:
        t["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        t["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        t["scale"] = [round(v, 3) for v in scale] if isinstance(scale, (list, tuple)) else [scale] * 3
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o



def mesh(shape, material):
    return comp("MeshRenderer", {"mesh": shape, "materials": [mat(material)]})


def box_shape(size=(1, 1, 1), center=(0, 0, 0), trigger=False):
    f = {"size": list(size), "center": list(center)}
    if trigger:
        f["isTrigger"] = True
    return comp("BoxShape", f)


def part(name, shape, material, pos, scale, rot=None, extra=None):
    cs = [mesh(shape, material)]
    if extra:
        cs += extra
    return obj(name, pos=pos, rot=rot, scale=scale, components=cs)




def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1)
    # Short lists of numbers (positions, colours) and small records on one line each.
    text = re.sub(r"\[\s*([-0-9.e, \n]+?)\s*\]", lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    text = re.sub(r'\{\s*("(?:ref|asset|template)": "[^"]*"(?:,\s*"(?:component|id)": "[^"]*")?)\s*\}',
                  lambda m: "{" + re.sub(r",\s*", ", ", m.group(1)) + "}", text)
    with open(path, "w") as f:
        f.write(text + "\n")


# --------------------------------------------------------------------------------------
# Shared assets

MATERIALS = {
    "Meadow": {"color": "#5c9a48"},
    "MeadowDark": {"color": "#4c8239"},
    "Dirt": {"color": "#b8925c"},
    "Water": {"color": "#3f87c9"},
    "Wood": {"color": "#8a5a2e"},
    "Plank": {"color": "#b07a45"},
    "Stone": {"color": "#8f8f8a"},
    "Bark": {"color": "#5e3c22"},
    "Leaf": {"color": "#3f7d33"},
    "LeafLight": {"color": "#78b04a"},
    "Pine": {"color": "#2f5e3a"},
    "Hill": {"color": "#9cb85a"},
    "GatePost": {"color": "#f4f0e6"},
    "Banner": {"color": "#e8622c"},
    "Beacon": {"color": [1.0, 0.55, 0.15, 0.55], "emissionColor": "#c85a10"},
    "StarGold": {"color": "#ffd633", "emissionColor": "#8a6a00"},
    "StarGlow": {"color": [1.0, 0.9, 0.4, 0.3], "emissionColor": "#5a4a00"},
    "Leather": {"color": "#4a2a16"},
    "Hoof": {"color": "#2a2420"},
    "Shirt": {"color": "#2f6db5"},
    "Trousers": {"color": "#efe6d2"},
    "Skin": {"color": "#e0b38c"},
    "Helmet": {"color": "#1d1d24"},
    "Eye": {"color": "#101010"},
    "Silver": {"color": "#c8ccd2", "emissionColor": "#202228"},
    "Gold": {"color": "#f2c14e", "emissionColor": "#3a2a00"},
    "Ribbon": {"color": "#c8324a"},
    "TunnelWall": {"color": "#6d5a8c"},
    "TunnelFloor": {"color": "#3b3350"},
    "TunnelRoof": {"color": [0.55, 0.45, 0.75, 0.35]},
    "Stripe": {"color": "#f2e35a", "emissionColor": "#4a4200"},
    "Obstacle": {"color": "#d9453a", "emissionColor": "#3a0a08"},
    "ObstacleDark": {"color": "#7a2230"},
    "CoinGold": {"color": "#ffcc33", "emissionColor": "#6a4a00"},
    "Flag": {"color": "#ffffff"},
    "Finish": {"color": "#202020"},
}

COATS = [  # the stable's horses in order (their coats are the stable's), and a blanket colour
    ("Bramble", "#c8324a"),
    ("Juniper", "#3a78c8"),
    ("Thistle", "#3f9a4a"),
    ("Midnight", "#e8b43a"),
]

SPRITES = {
    "StarEmpty": {"shape": "Star", "color": "#4a4038", "points": 5, "innerRatio": 0.45,
                  "outlineWidth": 2, "outlineColor": "#1e1812"},
    "StarFull": {"shape": "Star", "color": "#ffd633", "points": 5, "innerRatio": 0.45,
                 "outlineWidth": 2, "outlineColor": "#8a5a00"},
    "Panel": {"shape": "RoundedBox", "cornerRadius": 0.18},
    "Button": {"shape": "RoundedBox", "cornerRadius": 0.3, "outlineWidth": 3, "outlineColor": "#5a3210"},
    "Coin": {"shape": "Coin", "color": "#ffcc33", "outlineWidth": 2, "outlineColor": "#8a5a00"},
    "Heart": {"shape": "Heart", "color": "#e8434a", "outlineWidth": 2, "outlineColor": "#6a1010"},
    "Flag": {"shape": "Diamond", "color": "#e8622c", "outlineWidth": 2, "outlineColor": "#6a2a08"},
    "Bar": {"shape": "RoundedBox", "cornerRadius": 0.5},
    "Knob": {"shape": "Circle", "color": [1, 1, 1, 0.75]},
    "Ring": {"shape": "Circle", "color": [1, 1, 1, 0.25], "outlineWidth": 3, "outlineColor": [1, 1, 1, 0.6]},
    "Pause": {"shape": "RoundedBox", "cornerRadius": 0.25, "outlineWidth": 2, "outlineColor": "#3a2a1a"},
}


def write_assets():
    for name, fields in MATERIALS.items():
        write("assets/materials/world/%s.json" % name, {"type": "Material", "name": name, "fields": fields})
    for name, blanket in COATS:
        write("assets/materials/world/Blanket%s.json" % name, {"type": "Material", "name": "Blanket" + name, "fields": {"color": blanket}})
    for name, fields in SPRITES.items():
        write("assets/ui/hud/%s.json" % name, {"type": "Sprite", "name": name, "fields": fields})
    write("assets/levels/Checkpoints.json", {"type": "ThingRuntimeSet", "name": "Checkpoints"})
    write("assets/levels/Stars.json", {"type": "StarsRuntimeSet", "name": "Stars"})


# --------------------------------------------------------------------------------------
# The horse

def leg(name, x, z):
    return obj(name, pos=(x, 1.0, z), children=[
        part("Leg", "Box", "COAT", (0, -0.45, 0), (0.16, 0.9, 0.18)),
        part("Hoof", "Box", "Hoof", (0, -0.93, 0.01), (0.2, 0.12, 0.24)),
    ])


def horse(index, path, active, auto_run=False):
    coat_name = COATS[index][0]
    looks = {"COAT": "assets/materials/Coat%s.json" % coat_name, "MANE": "assets/materials/Mane%s.json" % coat_name,
             "BLANKET": "assets/materials/world/Blanket%s.json" % coat_name}

    def recolour(node):
        for c in node.get("components", []):
            if c["type"] == "MeshRenderer":
                m = c["fields"]["materials"][0]["asset"]
                for key, asset in looks.items():
                    if "/%s.json" % key in m:
                        m = asset
                c["fields"]["materials"][0]["asset"] = m
        for ch in node.get("children", []):
            recolour(ch)

    neck = obj("NeckPivot", pos=(0, 1.45, 0.62), children=[
        part("Neck", "Box", "COAT", (0, 0.32, 0.2), (0.32, 0.9, 0.38), rot=(35, 0, 0)),
        part("Mane", "Box", "MANE", (0, 0.4, 0.04), (0.08, 0.85, 0.18), rot=(35, 0, 0)),
        part("Head", "Box", "COAT", (0, 0.72, 0.58), (0.3, 0.32, 0.72), rot=(25, 0, 0)),
        part("Muzzle", "Box", "MANE", (0, 0.56, 0.9), (0.26, 0.2, 0.14), rot=(25, 0, 0)),
        part("EarL", "Box", "COAT", (-0.09, 0.95, 0.36), (0.06, 0.18, 0.06)),
        part("EarR", "Box", "COAT", (0.09, 0.95, 0.36), (0.06, 0.18, 0.06)),
        part("EyeL", "Sphere", "Eye", (-0.155, 0.8, 0.62), 0.06),
        part("EyeR", "Sphere", "Eye", (0.155, 0.8, 0.62), 0.06),
        obj("Reins", active=False, children=[
            part("Bit", "Box", "Leather", (0, 0.6, 0.82), (0.34, 0.05, 0.05)),
            part("Strap", "Box", "Leather", (0, 0.45, 0.35), (0.36, 0.04, 0.9), rot=(-20, 0, 0)),
        ]),
        obj("HornLeft", active=False, children=[
            part("Spike", "Capsule", "Gold", (-0.1, 1.02, 0.5), (0.07, 0.2, 0.07), rot=(-25, 0, -12)),
        ]),
        obj("HornRight", active=False, children=[
            part("Spike", "Capsule", "Gold", (0.1, 1.02, 0.5), (0.07, 0.2, 0.07), rot=(-25, 0, 12)),
        ]),
        obj("FancyMane", active=False, children=[
            part("Braid", "Box", "Ribbon", (0, 0.45, 0.0), (0.1, 0.8, 0.08), rot=(35, 0, 0)),
        ]),
    ])
    tail = obj("TailPivot", pos=(0, 1.42, -0.86), children=[
        part("Tail", "Box", "MANE", (0, -0.35, -0.12), (0.13, 0.78, 0.13), rot=(-20, 0, 0)),
    ])
    rider = obj("Rider", children=[
        part("Torso", "Box", "Shirt", (0, 2.02, -0.08), (0.42, 0.58, 0.26), rot=(8, 0, 0)),
        part("Head", "Sphere", "Skin", (0, 2.5, -0.02), 0.3),
        part("Helmet", "Sphere", "Helmet", (0, 2.58, -0.03), (0.33, 0.2, 0.33)),
        part("ThighL", "Box", "Trousers", (-0.3, 1.72, 0.08), (0.14, 0.16, 0.42)),
        part("ThighR", "Box", "Trousers", (0.3, 1.72, 0.08), (0.14, 0.16, 0.42)),
        part("ShinL", "Box", "Helmet", (-0.38, 1.45, 0.22), (0.12, 0.48, 0.14)),
        part("ShinR", "Box", "Helmet", (0.38, 1.45, 0.22), (0.12, 0.48, 0.14)),
        part("ArmL", "Box", "Shirt", (-0.25, 1.95, 0.12), (0.11, 0.45, 0.11), rot=(-55, 0, 0)),
        part("ArmR", "Box", "Shirt", (0.25, 1.95, 0.12), (0.11, 0.45, 0.11), rot=(-55, 0, 0)),
    ])
    model = obj("Model", children=[
        part("Body", "Capsule", "COAT", (0, 1.3, 0), (0.7, 0.85, 0.7), rot=(90, 0, 0)),
        part("Blanket", "Box", "BLANKET", (0, 1.6, -0.05), (0.76, 0.08, 0.78)),
        part("Saddle", "Box", "Leather", (0, 1.66, -0.05), (0.5, 0.1, 0.55)),
        obj("SaddleCloth", active=False, children=[
            part("Cloth", "Box", "Gold", (0, 1.58, -0.05), (0.8, 0.06, 0.95)),
        ]),
        obj("Armour", active=False, children=[
            part("Plate", "Box", "Silver", (0, 1.28, 0.84), (0.62, 0.5, 0.08)),
        ]),
        obj("Carriage", active=False, children=[
            part("Cart", "Box", "Wood", (0, 1.1, -2.5), (1.3, 0.5, 1.1)),
            part("WheelL", "Cylinder", "Stone", (-0.72, 0.5, -2.5), (0.9, 0.06, 0.9), rot=(0, 0, 90)),
            part("WheelR", "Cylinder", "Stone", (0.72, 0.5, -2.5), (0.9, 0.06, 0.9), rot=(0, 0, 90)),
            part("ShaftL", "Box", "Wood", (-0.42, 1.0, -1.4), (0.06, 0.06, 1.4)),
            part("ShaftR", "Box", "Wood", (0.42, 1.0, -1.4), (0.06, 0.06, 1.4)),
        ]),
        neck, tail,
        leg("FrontLeft", -0.2, 0.58), leg("FrontRight", 0.2, 0.58),
        leg("HindLeft", -0.2, -0.6), leg("HindRight", 0.2, -0.6),
        rider,
    ])
    recolour(model)
    me = "%s" % path
    rider_fields = {
        "staminaVariable": {"asset": "assets/horses/Horse%dStamina.json" % index},
        "healthVariable": {"asset": "assets/horses/Horse%dHealth.json" % index},
        "hurt": [call(ref("Level/Sounds", "SoundSet"), "PlayOneShot", "towerHit")],
    }
    if auto_run:
        rider_fields.update({"autoRun": True, "autoRunSpeed": 10, "autoRunSideSpeed": 7,
                             "healthDepleted": [call(ref("Level", "LevelManagerNew"), "Lose")]})
    m = me + "/Model"
    components = [
        comp("BlobShadow", {"radius": 1.3}),
        comp("PhysicsBody", {"mass": 450, "maxAngularVelocity": 0}),
        comp("CapsuleShape", {"center": [0, 0.62, 0], "radius": 0.6, "height": 2.4, "axis": "Z"}),
        comp("HorseRider", rider_fields),
        comp("HorseGaitAnimator", {
            "frontLeft": ref(m + "/FrontLeft"), "frontRight": ref(m + "/FrontRight"),
            "hindLeft": ref(m + "/HindLeft"), "hindRight": ref(m + "/HindRight"),
            "neck": ref(m + "/NeckPivot"), "tail": ref(m + "/TailPivot"), "body": ref(m)}),
        comp("WornDecorations", {"horseIndex": index, "items": {
            "Saddle": ref(m + "/SaddleCloth"), "Armour": ref(m + "/Armour"), "Mane": ref(m + "/NeckPivot/FancyMane"),
            "Carriage": ref(m + "/Carriage"), "Reins": ref(m + "/NeckPivot/Reins"),
            "Horns": [ref(m + "/NeckPivot/HornLeft"), ref(m + "/NeckPivot/HornRight")]}}),
        comp("SessionPlayer"),
        # A world source: the hooves, the jump and the breath come from the horse, each hoof
        # from its leg. Placed, at full level within the follow camera's distance and
        # fading for horses further off.
        comp("AudioSource", {"outputMixer": MIXER, "outputGroup": "SFX", "volume": 0.8, "spatial": 1.0,
                             "nearDistance": 10, "farDistance": 80}),
        comp("HoofBeats", {s: sound_template(n) for s, n in HOOF_SOUNDS}),
    ]
    name = path.split("/")[-1]
    return obj(name, active=active, layer=HORSE_LAYER, components=components, children=[model])


HOOF_SOUNDS = [("grass", "HoofGrass"), ("dust", "HoofDust"), ("wood", "HoofWood"), ("stone", "HoofStone"),
               ("jump", "HorseJump"), ("land", "HorseLand"), ("breath", "HorseBreath")]


def sound_template(name):
    return {"template": "templates/sounds/%s.json" % name, "component": "SimpleFXSynth"}


def music(theme):
    # The scene's theme, and the ones the end screen turns to once its jingle is over.
    return obj("Music", components=[comp("SceneMusic", {
        "themes": [sound_template(t) for t in (theme, "VictoryTheme", "DefeatTheme")]})])


def horses(start, yaw, auto_run=False):
    # Every horse of the stable stands ready; the one chosen there is switched on.
    group = obj("Horses", pos=start, rot=(0, yaw, 0),
                children=[horse(i, "Horses/Horse%d" % i, False, auto_run) for i in range(len(COATS))])
    return group


# --------------------------------------------------------------------------------------
# The world

def gate(index, pos, yaw):
    # A checkpoint: two white posts, an orange banner and a tall glowing beacon seen from
    # anywhere on the course; the volume between the posts takes it.
    return obj("Checkpoint%d" % index, pos=pos, rot=(0, yaw, 0), components=[
        comp("Thing", {"RuntimeSet": CHECKPOINTS}),
        comp("Pickup", {"sound": "unlock", "sounds": ref("Level/Sounds", "SoundSet")}),
        box_shape((6.4, 4.5, 2.0), (0, 2.25, 0), trigger=True),
    ], children=[
        part("PostL", "Cylinder", "GatePost", (-3.4, 2.2, 0), (0.32, 2.2, 0.32)),
        part("PostR", "Cylinder", "GatePost", (3.4, 2.2, 0), (0.32, 2.2, 0.32)),
        part("Banner", "Box", "Banner", (0, 4.1, 0), (6.8, 0.7, 0.14)),
        part("Beacon", "Cylinder", "Beacon", (0, 16.5, 0), (1.0, 12.0, 1.0)),
        part("FlagL", "Box", "Banner", (-3.4, 4.7, 0.3), (0.05, 0.45, 0.6)),
        part("FlagR", "Box", "Banner", (3.4, 4.7, 0.3), (0.05, 0.45, 0.6)),
    ])


def star(index, pos):
    arms = [part("Arm%d" % k, "Box", "StarGold",
                 (0.27 * math.sin(math.radians(72 * k)), 0.27 * math.cos(math.radians(72 * k)), 0),
                 (0.2, 0.56, 0.12), rot=(0, 0, -72 * k)) for k in range(5)]
    return obj("Star%d" % index, pos=(pos[0], 1.7, pos[2]), components=[
        comp("Star", {"RuntimeSet": STARS}),
        comp("Pickup", {"sound": "rewarded", "sounds": ref("Level/Sounds", "SoundSet"), "spin": 120}),
        comp("SphereShape", {"radius": 1.3, "isTrigger": True}),
    ], children=arms + [part("Glow", "Sphere", "StarGlow", (0, 0, 0), 1.1)])


def tree(i, x, z, rng):
    if rng.random() < 0.5:
        h = rng.uniform(2.6, 3.6)
        return obj("Tree%d" % i, pos=(x, 0, z), rot=(0, rng.uniform(0, 360), 0), components=[
            comp("CapsuleShape", {"center": [0, h / 2, 0], "radius": 0.35, "height": h}),
        ], children=[
            part("Trunk", "Cylinder", "Bark", (0, h / 2, 0), (0.45, h / 2, 0.45)),
            part("Crown", "Sphere", "Leaf", (0, h + 1.0, 0), (3.2, 2.6, 3.2)),
            part("Top", "Sphere", "LeafLight", (0.4, h + 2.0, 0.3), (1.8, 1.5, 1.8)),
        ])
    h = rng.uniform(1.2, 1.8)
    return obj("Pine%d" % i, pos=(x, 0, z), components=[
        comp("CapsuleShape", {"center": [0, 1.5, 0], "radius": 0.35, "height": 3}),
    ], children=[
        part("Trunk", "Cylinder", "Bark", (0, h / 2, 0), (0.4, h / 2, 0.4)),
        part("Low", "Sphere", "Pine", (0, h + 1.2, 0), (3.0, 2.6, 3.0)),
        part("Mid", "Sphere", "Pine", (0, h + 2.8, 0), (2.1, 2.2, 2.1)),
        part("High", "Sphere", "Pine", (0, h + 4.1, 0), (1.1, 1.6, 1.1)),
    ])


def fence(name, a, b, height=1.0, solid=True):
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    mid = ((ax + bx) / 2, 0, (az + bz) / 2)
    posts = max(2, int(length / 3) + 1)
    children = []
    for k in range(posts):
        t = k / (posts - 1) - 0.5
        children.append(fence_post("Post%d" % k, height, t * length))
    children.append(part("RailTop", "Box", "Plank", (0, height, 0), (0.08, 0.12, length)))
    children.append(part("RailLow", "Box", "Plank", (0, height * 0.55, 0), (0.08, 0.12, length)))
    cs = [box_shape((0.3, height + 0.1, length), (0, (height + 0.1) / 2, 0))] if solid else None
    return obj(name, pos=mid, rot=(0, yaw, 0), components=cs, children=children)


def fence_post(name, height, z):
    return part(name, "Box", "Wood", (0, height / 2 + 0.1, z), (0.16, height + 0.2, 0.16))


class _Typical:
    """Stands in for a course's random numbers where a template takes the middle of each range."""

    def __init__(self, draw):
        self.draw = draw

    def random(self):
        return self.draw

    def uniform(self, a, b):
        return (a + b) / 2


BOUNDARY_SIDE = "templates/course/fences/Side%g.json"


def write_templates():
    # The pieces every course repeats; tools/instance_content.py writes each piece of a scene
    # as an instance of these, with what differs (placement, sizes, the scene's sound set)
    # as overrides.
    def named(o, name):
        o["name"] = name
        return o
    for index, (coat, _) in enumerate(COATS):
        write("templates/riding/%s.json" % coat, template_of(horse(index, coat, True)))
    write("templates/course/Checkpoint.json", template_of(named(gate(0, (0, 0, 0), 0), "Checkpoint")))
    write("templates/course/Star.json", template_of(named(star(0, (0, 0, 0)), "Star")))
    write("templates/course/Tree.json", template_of(named(tree(0, 0, 0, _Typical(0.0)), "Tree")))
    write("templates/course/Pine.json", template_of(named(tree(0, 0, 0, _Typical(0.9)), "Pine")))
    write("templates/course/FencePost.json", template_of(fence_post("Post", 1.0, 0)))
    write("templates/course/Rail.json", template_of(fence("Rail", (0, -2.5), (0, 2.5), height=1.1)))
    write("templates/course/RailLong.json", template_of(fence("RailLong", (0, -3.75), (0, 3.75), height=1.1)))
    # The courses write the sides of their boundaries as they are built.
    shutil.rmtree(os.path.join(ROOT, os.path.dirname(BOUNDARY_SIDE)), ignore_errors=True)


# A path's strip runs this share of its width past each of its ends, so that the strips of a
# bending path overlap at the bend.
PATH_OVERHANG = 0.3


def path_strip(name, a, b, width=3.2):
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    return part(name, "Box", "Dirt", ((ax + bx) / 2, 0.015, (az + bz) / 2),
                (width, 0.03, length + 2 * PATH_OVERHANG * width), rot=(0, yaw, 0))


def ground_map(paths, scale=1.0, ground="Dust", more=()):
    """The floor's `GroundMap` for the path strips laid on it, `paths` as path_strip was given
    them ((a, b, width) in metres); the strips are drawn without colliders, so the floor is
    what the hooves hit and this is where they read the path. `scale` is the floor's own
    (x and z alike): the map is written in the floor's space. `more`: strips of other
    shapes, as the map holds them, listed first."""
    strips = list(more)
    for (ax, az), (bx, bz), width in paths:
        length = math.hypot(bx - ax, bz - az)
        ux, uz = (bx - ax) / length, (bz - az) / length
        over = PATH_OVERHANG * width
        strips.append({"from": [round((ax - ux * over) / scale, 4), round((az - uz * over) / scale, 4)],
                       "to": [round((bx + ux * over) / scale, 4), round((bz + uz * over) / scale, 4)],
                       "width": round(width / scale, 4), "ground": ground})
    return comp("GroundMap", {"strips": strips})


def river(name, a, b, width, bridges):
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    children = [part("Water", "Box", "Water", (0, 0.025, 0), (width, 0.05, length))]
    for k, t in enumerate(bridges):
        z = (t - 0.5) * length
        children.append(obj("Bridge%d" % k, pos=(0, 0, z), components=[comp("GroundSurface", {"ground": "Wood"})], children=[
            part("Deck", "Box", "Plank", (0, 0.35, 0), (width + 2.5, 0.18, 4.2), extra=[box_shape()]),
            part("RampA", "Box", "Plank", (-(width + 2.5) / 2 - 1.3, 0.16, 0), (2.8, 0.16, 4.2), rot=(0, 0, 7), extra=[box_shape()]),
            part("RampB", "Box", "Plank", ((width + 2.5) / 2 + 1.3, 0.16, 0), (2.8, 0.16, 4.2), rot=(0, 0, -7), extra=[box_shape()]),
            part("RailA", "Box", "Wood", (0, 1.05, 2.05), (width + 2.5, 0.12, 0.12), extra=[box_shape()]),
            part("RailB", "Box", "Wood", (0, 1.05, -2.05), (width + 2.5, 0.12, 0.12), extra=[box_shape()]),
            part("PostA", "Box", "Wood", ((width + 2.5) / 2, 0.7, 2.05), (0.18, 0.8, 0.18)),
            part("PostB", "Box", "Wood", (-(width + 2.5) / 2, 0.7, 2.05), (0.18, 0.8, 0.18)),
            part("PostC", "Box", "Wood", ((width + 2.5) / 2, 0.7, -2.05), (0.18, 0.8, 0.18)),
            part("PostD", "Box", "Wood", (-(width + 2.5) / 2, 0.7, -2.05), (0.18, 0.8, 0.18)),
        ]))
    # The river runs along the object's z; bridges cross it along x.
    return obj(name, pos=((ax + bx) / 2, 0, (az + bz) / 2), rot=(0, yaw, 0), children=children)


def hill(name, x, z, radius, height):
    # A cap of a large sphere: `height` above the ground, about sqrt(2 r h) across.
    return obj(name, pos=(x, height - radius, z), components=[
        mesh("Sphere", "Hill"), comp("SphereShape", {"radius": 0.5})], scale=radius * 2)


def rock(name, x, z, size, rng):
    return part(name, "Sphere", "Stone", (x, size * 0.25, z), (size, size * 0.7, size * 0.85),
                rot=(0, rng.uniform(0, 360), 0), extra=[comp("SphereShape", {"radius": 0.45})])


def boundary(half):
    # A rail fence round the field keeps the horse on the map. Its four sides are alike: a
    # template for a side of this length is written beside the other pieces.
    h = half
    write(BOUNDARY_SIDE % (2 * h), template_of(fence("Side", (0, -h), (0, h))))
    return obj("Boundary", children=[
        fence("North", (-h, h), (h, h)), fence("South", (-h, -h), (h, -h)),
        fence("East", (h, -h), (h, h)), fence("West", (-h, -h), (-h, h)),
    ])


# --------------------------------------------------------------------------------------
# Interface

def rect(anchor_min, anchor_max=None, pivot=None, pos=(0, 0), size=(100, 100)):
    f = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "anchoredPosition": list(pos), "sizeOffset": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return comp("UiRect", f)


def label(text, size, color="#ffffff", align="MiddleCenter"):
    return comp("TextLabel", {"text": text, "fontSize": size, "color": color, "alignment": align})


def image(sprite_name=None, color=None, pointer=False, fields=None):
    f = {"pointerTarget": pointer}
    if sprite_name:
        f["sprite"] = sprite(sprite_name)
    if color:
        f["color"] = color
    if fields:
        f.update(fields)
    return comp("Image", f)


def button(name, text, pos, size, colour, on_click, anchor=(0.5, 0.5), extra=None, font=32):
    cs = [rect(anchor, pos=pos, size=size), image("Button", colour, pointer=True),
          comp("Button", {"onClick": [call(ref("Level/Sounds", "SoundSet"), "Play", "button")] + on_click})]
    if extra:
        cs += extra
    return obj(name, components=cs, children=[
        obj("Label", components=[rect((0, 0), (1, 1), size=(0, 0)), label(text, font, "#3b1f08")])])


def hud(race=False, tunnel=False):
    top_left = [
        obj("Panel", components=[rect((0, 1), pivot=(0, 1), pos=(20, -20), size=(300, 76 if race else 128)),
                                 image("Panel", [0.1, 0.08, 0.05, 0.55])]),
    ]
    rows = []
    if not tunnel:
        rows.append(obj("CheckpointsIcon", components=[rect((0, 1), pos=(64, -56), size=(40, 40)), image("Flag")]))
        rows.append(obj("Checkpoints", components=[rect((0, 1), pivot=(0, 0.5), pos=(96, -56), size=(200, 48)),
                                                   label("0", 36, "#ffffff", "MiddleLeft")]))
        rows.append(obj("CheckpointsCaption", components=[rect((0, 1), pivot=(0, 0.5), pos=(150, -56), size=(160, 48)),
                                                          label("gates left", 20, "#f0e0c0", "MiddleLeft")]))
    if not race and not tunnel:
        rows.append(obj("StarsIcon", components=[rect((0, 1), pos=(64, -108), size=(42, 42)), image("StarFull")]))
        rows.append(obj("Stars", components=[rect((0, 1), pivot=(0, 0.5), pos=(96, -108), size=(200, 48)),
                                             label("0", 36, "#ffffff", "MiddleLeft")]))
        rows.append(obj("StarsCaption", components=[rect((0, 1), pivot=(0, 0.5), pos=(150, -108), size=(160, 48)),
                                                    label("stars to find", 20, "#f0e0c0", "MiddleLeft")]))
    if tunnel:
        rows.append(obj("CoinsIcon", components=[rect((0, 1), pos=(64, -56), size=(40, 40)), image("Coin")]))
        rows.append(obj("Coins", components=[rect((0, 1), pivot=(0, 0.5), pos=(96, -56), size=(200, 48)),
                                             label("0", 36, "#ffffff", "MiddleLeft")]))
        rows.append(obj("HealthIcon", components=[rect((0, 1), pos=(64, -108), size=(38, 38)), image("Heart")]))
        rows.append(obj("HealthBack", components=[rect((0, 1), pivot=(0, 0.5), pos=(96, -108), size=(190, 22)),
                                                  image("Bar", [0, 0, 0, 0.5])]))
        rows.append(obj("Health", components=[rect((0, 1), pivot=(0, 0.5), pos=(96, -108), size=(190, 22)),
                                              image("Bar", "#e8434a", fields={"fillMethod": "Horizontal"})]))
    children = top_left + rows
    if not race and not tunnel:
        children += [
            obj("ClockPanel", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(230, 70)),
                                          image("Panel", [0.1, 0.08, 0.05, 0.55])]),
            obj("Time", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(230, 66)),
                                    label("", 40, "#ffe9b0")]),
        ]
    if race:
        # The lap clock: the stars depend on it, so it shows while riding.
        children += [
            obj("LapPanel", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(300, 80)),
                                        image("Panel", [0.1, 0.08, 0.05, 0.55])]),
            obj("LapTime", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(300, 48)),
                                       label("Lap 0m 0s ", 36, "#ffe9b0")]),
            obj("LapStars", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -68), size=(300, 28)),
                                        label("3 stars by %ds, 2 by %ds" % RACE_STAR_SECONDS, 20, "#f0e0c0")]),
        ]
    if not tunnel:
        children += [
            obj("Pointer", components=[rect((0.5, 1), pos=(0, -140), size=(76, 76)),
                                       comp("CheckpointPointer", {"Set": CHECKPOINTS, "color": "#ffb347",
                                                                  "distanceText": ref("Hud/Distance", "TextLabel"),
                                                                  "pointerTarget": False})]),
            obj("Distance", components=[rect((0.5, 1), pos=(0, -196), size=(200, 30)), label("", 22, "#ffffff")]),
            # The gap to the ghost of the best ride, for a moment at each checkpoint.
            obj("GhostGap", components=[rect((0.5, 1), pos=(0, -240), size=(320, 50)),
                                        comp("TextLabel", {"text": "", "fontSize": 40, "color": "#ffffff",
                                                           "alignment": "MiddleCenter", "outlineWidth": 2})]),
        ]
    # The horse: stamina, pace.
    children += [
        obj("StaminaPanel", components=[rect((0, 0), pivot=(0, 0), pos=(20, 20), size=(300, 76)),
                                        image("Panel", [0.1, 0.08, 0.05, 0.55])]),
        obj("StaminaCaption", components=[rect((0, 0), pivot=(0, 0), pos=(36, 58), size=(150, 30)),
                                          label("Stamina", 20, "#f0e0c0", "MiddleLeft")]),
        obj("Gait", components=[rect((0, 0), pivot=(1, 0), pos=(304, 58), size=(150, 30)),
                                label("Stand", 22, "#ffffff", "MiddleRight")]),
        obj("StaminaBack", components=[rect((0, 0), pivot=(0, 0), pos=(36, 32), size=(268, 20)),
                                       image("Bar", [0, 0, 0, 0.5])]),
        obj("StaminaBar", components=[rect((0, 0), pivot=(0, 0), pos=(36, 32), size=(268, 20)),
                                      image("Bar", "#fac733", fields={"fillMethod": "Horizontal"})]),
        # Why the horse dropped to a walk: shown by the RiderHud while it is winded.
        obj("WindedNotice", active=False, components=[rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(640, 56)),
                                                      image("Panel", [0.45, 0.14, 0.08, 0.85])], children=[
            obj("Text", components=[rect((0, 0), (1, 1), size=(0, 0)),
                                    label("Winded! Your horse walks until it gets its breath back", 24, "#fff4dd")]),
        ]),
        obj("Help", components=[rect((0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(900, 30)),
                                label("W / Up: ride on    A D / arrows: turn    Space: jump    Esc: pause"
                                      if not tunnel else "A D / arrows: dodge    Space: jump    Esc: pause",
                                      18, [1, 1, 1, 0.75])]),
    ]
    hud_fields = {"staminaBar": ref("Hud/StaminaBar", "Image"), "gaitText": ref("Hud/Gait", "TextLabel"),
                  "windedNotice": ref("Hud/WindedNotice")}
    if tunnel:
        hud_fields.update({"healthBar": ref("Hud/Health", "Image"), "coinsText": ref("Hud/Coins", "TextLabel")})
    return obj("Hud", components=[comp("Canvas", {"sortOrder": 1}), comp("RiderHud", hud_fields)], children=children)


def touch_controls():
    return obj("Touch", components=[comp("Canvas", {"sortOrder": 2}), comp("TouchControls", {"canvas": ref("Touch", "Canvas")})],
               children=[
                   obj("Stick", components=[rect((0, 0), pos=(200, 230), size=(220, 220)), image("Ring", pointer=True),
                                            comp("TouchStick", {"knob": ref("Touch/Stick/Knob", "UiRect"), "radius": 90})],
                       children=[obj("Knob", components=[rect((0.5, 0.5), size=(96, 96)), image("Knob")])]),
                   obj("Jump", components=[rect((1, 0), pos=(-170, 230), size=(150, 150)), image("Ring", pointer=True),
                                           comp("TouchJumpButton")],
                       children=[obj("Label", components=[rect((0, 0), (1, 1), size=(0, 0)), label("Jump", 30)])]),
               ])


def pause_menu():
    return obj("PauseMenu", components=[comp("TemplateCopies", {"templates": [{"template": "templates/ui/PauseMenu.json"}]})])


def end_screen(stars=True):
    p = "EndScreen/Panel"
    children = [
        obj("Shade", components=[rect((0, 0), (1, 1), size=(0, 0)), image(color=[0, 0, 0, 0.35], pointer=True)]),
        obj("Panel", components=[rect((0.5, 0.5), size=(760, 560)), image("Panel", [0.18, 0.55, 0.25, 0.97])], children=[
            obj("Headline", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(720, 80)), label("", 50, "#fff6d8")]),
            obj("Score", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(420, 130))] +
                ([comp("ScorePanel", {"starImages": [ref(p + "/Score/Star%d" % k, "Image") for k in range(3)],
                                      "achievedStarSprite": sprite("StarFull")})] if stars else []),
                children=[obj("Star%d" % k, components=[rect((0.5, 0.5), pos=((k - 1) * 135, -8 if k == 1 else -24),
                                                              size=(128, 128) if k == 1 else (104, 104)),
                                                         image("StarEmpty")]) for k in range(3)] if stars else []),
            obj("RewardIcon", components=[rect((0.5, 0.5), pos=(-70, -45), size=(52, 52)), image("Coin")]),
            obj("Reward", components=[rect((0.5, 0.5), pivot=(0, 0.5), pos=(-34, -45), size=(240, 60)),
                                      label("0", 44, "#ffe9b0", "MiddleLeft"), image(color=[0, 0, 0, 0], pointer=True),
                                      comp("Button", {"onClick": [call(ref("Level/Sounds", "SoundSet"), "Play", "button"),
                                                                      call(ref("EndScreen", "MyEndGameScreen"), "CalculateDirectly")]})]),
            button("Next", "Next Level", (0, -140), (300, 72), "#7cc46a",
                   [call(ref("EndScreen", "MyEndGameScreen"), "GoToNextLevel")], extra=[comp("Canvas")]),
            button("Retry", "Retry", (-200, -225), (240, 66), "#e8a33c", [call(ref("EndScreen", "MyEndGameScreen"), "RestartLevel")]),
            button("Menu", "Main Menu", (200, -225), (240, 66), "#e8a33c", [call(ref("EndScreen", "MyEndGameScreen"), "GoToMainMenu")]),
        ]),
    ]
    return obj("EndScreen", components=[
        comp("Canvas", {"sortOrder": 4}, id_="canvas", enabled=False),
        comp("MyEndGameScreen", {
            "StarSet": STARS, "victorySound": "victory", "defeatSound": "defeat",
            "audioSource": ref("Level/Sounds", "SoundSet"),
            "endMusic": {"music": ref("Music", "SceneMusic"), "victory": "victoryTheme", "defeat": "defeatTheme"},
            "endGameCanvas": ref("EndScreen", id_="canvas"),
            "endGameMessageText": ref(p + "/Headline", "TextLabel"),
            "scorePanel": ref(p + "/Score", "ScorePanel") if stars else None,
            "background": ref(p, "Image"),
            "winBackgroundColor": [0.18, 0.55, 0.25, 0.97], "loseBackgroundColor": [0.62, 0.2, 0.16, 0.97],
            "nextLevelButton": ref(p + "/Next", "Canvas"),
            "RewardedCoins": ref(p + "/Reward", "TextLabel")}),
    ], children=children)


SOUNDS = ["MenuMusic", "ButtonClick", "BackClick", "Coin", "Rewarded", "Unlock", "ClockTick", "Victory", "Defeat", "TowerHit"]


def best_ride(result):
    # Records the ride for the level's best ride, and shows the ghost of the stored one.
    return [comp("RideRecorder", {"checkpoints": CHECKPOINTS, **result}),
            comp("RideGhost", {"checkpoints": CHECKPOINTS, "gapText": ref("Hud/GhostGap", "TextLabel")})]


def managers(level_fields, monitor=None, race=None):
    level_components = [
        comp("LevelManagerNew", level_fields),
        comp("LevelPause", {"monitor": ref("Level", "ThingMonitor") if monitor else None}),
        # The stable's values first, then the chosen horse: it reads them when it starts.
        comp("SetUpgradeValues", {"Horses": [{"StaminaVar": {"asset": "assets/horses/Horse%dStamina.json" % i},
                                              "HealthVar": {"asset": "assets/horses/Horse%dHealth.json" % i}}
                                             for i in range(len(COATS))]}),
        comp("ObjectEnabler", {"key": "Horse", "ObjectsToEnable": [ref("Horses/Horse%d" % i) for i in range(len(COATS))]}),
    ]
    if monitor:
        level_components.append(comp("ThingMonitor", monitor))
        level_components += best_ride({"stars": STARS})
    if race:
        level_components += race + best_ride({"race": ref("Level", "RaceFinish")})
    return [
        obj("GameManager", components=[comp("GameManager", {
            "gameMixer": {"asset": "assets/audio/GameMixer.json"}, "masterVolumeParameter": "MasterVolume",
            "sfxVolumeParameter": "SFXVolume", "musicVolumeParameter": "MusicVolume",
            "levelList": {"asset": "assets/levels.json"}, "playerList": {"asset": "assets/players.json"}})]),
        obj("PlaySession", components=[comp("PlaySessionManager", {"targetFrameRate": 60, "coinFrequency": 0.12})]),
        # The rider's controls are gathered in one place that cutscenes and the pause can block.
        obj("Player", components=[comp("PlayerInput")]),
        obj("Level", components=level_components, children=[
            obj("Sounds", components=[comp("SoundSet", {"sounds": [{"template": "templates/sounds/%s.json" % s} for s in SOUNDS]})]),
        ]),
    ]


def camera_and_light(sky, ground="Meadow"):
    return [
        obj("Camera", tag="MainCamera", pos=(0, 4, -8), components=[
            comp("Camera", {"fieldOfView": 58, "farPlane": 600, **sky_fields(sky, 0.15, MATERIALS[ground]["color"])}),
            comp("FollowCamera", {"distance": 7.5, "height": 3.4, "lookHeight": 1.9})]),
        obj("Sun", rot=(48, -35, 0), components=[comp("Light", {"type": "Directional", "color": "#fff4dd", "intensity": 1.15})]),
        obj("Sky", components=[comp("AmbientLight", {"color": "#8a96a8", "intensity": 0.9})]),
    ]


# --------------------------------------------------------------------------------------
# Courses

def dist_to_segment(p, a, b):
    ax, az = a
    bx, bz = b
    px, pz = p
    dx, dz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / max(dx * dx + dz * dz, 1e-6)))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


def yaw_towards(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def scaled(c):
    # Courses are drawn small and stretched by their `scale`: distance grows level by level.
    k = c.get("scale", 1.0)
    pt = lambda p: (p[0] * k, p[1] * k)
    c = dict(c)
    c["half"] = c["half"] * k
    c["start"] = pt(c["start"])
    c["checkpoints"] = [pt(p) for p in c["checkpoints"]]
    c["stars"] = [pt(p) for p in c["stars"]]
    c["rivers"] = [(n, pt(a), pt(b), w, br) for n, a, b, w, br in c.get("rivers", [])]
    c["hills"] = [(x * k, z * k, r * k, h) for x, z, r, h in c.get("hills", [])]
    c["fences"] = [(pt(a), pt(b)) for a, b in c.get("fences", [])]
    c["trees"] = int(c["trees"] * k * k)
    return c


def checkpoint_level(c):
    c = scaled(c)
    rng = random.Random(c["seed"])
    route = [c["start"]] + c["checkpoints"]
    paths = [(route[i], route[i + 1], 3.2) for i in range(len(route) - 1)]
    world = [part("Ground", "Plane", "Meadow", (0, 0, 0), (c["half"] / 4.5, 1, c["half"] / 4.5),
                  extra=[box_shape((10, 1, 10), (0, -0.5, 0)), ground_map(paths, c["half"] / 4.5)])]
    # Darker patches of grass break the field up.
    for i in range(14):
        x, z = rng.uniform(-c["half"], c["half"]), rng.uniform(-c["half"], c["half"])
        world.append(part("Patch%d" % i, "Box", "MeadowDark", (x, 0.008, z), (rng.uniform(8, 20), 0.01, rng.uniform(8, 20)),
                          rot=(0, rng.uniform(0, 90), 0)))
    for i, (a, b, width) in enumerate(paths):
        world.append(path_strip("Path%d" % i, a, b, width))
    for i, (name, a, b, width, bridges) in enumerate(c.get("rivers", [])):
        world.append(river(name, a, b, width, bridges))
    for i, (x, z, radius, height) in enumerate(c.get("hills", [])):
        world.append(hill("Hill%d" % i, x, z, radius, height))
    for i, (a, b) in enumerate(c.get("fences", [])):
        world.append(fence("Jump%d" % i, a, b, height=0.8))
    placed = 0
    attempts = 0
    keep_clear = [p for p in c["stars"]] + route
    while placed < c["trees"] and attempts < 4000:
        attempts += 1
        x, z = rng.uniform(-c["half"] + 4, c["half"] - 4), rng.uniform(-c["half"] + 4, c["half"] - 4)
        near_path = min(dist_to_segment((x, z), route[i], route[i + 1]) for i in range(len(route) - 1))
        if near_path < 7 or min(math.hypot(x - p[0], z - p[1]) for p in keep_clear) < 6:
            continue
        if any(dist_to_segment((x, z), r[1], r[2]) < r[3] / 2 + 2 for r in c.get("rivers", [])):
            continue
        world.append(tree(placed, x, z, rng))
        placed += 1
    for i in range(c.get("rocks", 6)):
        x, z = rng.uniform(-c["half"] + 4, c["half"] - 4), rng.uniform(-c["half"] + 4, c["half"] - 4)
        if min(dist_to_segment((x, z), route[j], route[j + 1]) for j in range(len(route) - 1)) > 6:
            world.append(rock("Rock%d" % i, x, z, rng.uniform(1.0, 2.2), rng))
    world.append(boundary(c["half"]))

    course = []
    for i, p in enumerate(c["checkpoints"]):
        prev = route[i]
        course.append(gate(i + 1, (p[0], 0, p[1]), yaw_towards(prev, p)))
    for i, p in enumerate(c["stars"]):
        course.append(star(i + 1, (p[0], 0, p[1])))

    start_yaw = yaw_towards(c["start"], c["checkpoints"][0])
    monitor = {"Set": CHECKPOINTS, "StarSet": STARS, "levelTime": c["time"],
               "AllDead": [call(ref("Level", "LevelManagerNew"), "Win")],
               "timeCompleted": [call(ref("Level", "LevelManagerNew"), "Lose")],
               "CheckpointsText": ref("Hud/Checkpoints", "TextLabel"),
               "StarsText": ref("Hud/Stars", "TextLabel"), "TimeText": ref("Hud/Time", "TextLabel")}
    objects = managers({"startingCurrency": 0}, monitor=monitor) + camera_and_light(c["sky"]) + [
        obj("World", children=world),
        obj("Course", children=course),
        horses((c["start"][0], 0, c["start"][1]), start_yaw),
        hud(), touch_controls(), pause_menu(), end_screen(), music("LevelTheme"),
    ]
    # Fill in the time label before the first tick, so the clock never reads blank.
    objects_hud = [o for o in objects if o["name"] == "Hud"][0]
    for ch in objects_hud["children"]:
        if ch["name"] == "Time":
            for cc in ch["components"]:
                if cc["type"] == "TextLabel":
                    cc["fields"]["text"] = "%dm %ds " % (c["time"] // 60, c["time"] % 60)
    write("scenes/%s.json" % c["scene"], {"objects": objects})


LEVELS = [
    dict(scene="Level01", title="Morning Meadow", seed=11, scale=1.4, time=60, half=70, sky="#8ec9ec", trees=26,
         start=(0, -55),
         checkpoints=[(0, -25), (24, 4), (14, 38), (-20, 44), (-32, 8)],
         stars=[(10, -12), (24, 24), (-30, 28)]),
    dict(scene="Level02", title="River Bend", seed=22, scale=1.5, time=70, half=80, sky="#86c0e8", trees=30,
         start=(-50, -60),
         checkpoints=[(-40, -30), (-10, -12), (22, -24), (46, 6), (30, 40), (-4, 52)],
         stars=[(-28, -16), (38, -10), (14, 50)],
         rivers=[("River", (-80, 10), (80, -40), 7, [0.395, 0.67])]),
    dict(scene="Level03", title="Pinewood Trail", seed=33, scale=1.55, time=78, half=85, sky="#9cc6e0", trees=70,
         start=(0, -70),
         checkpoints=[(-12, -44), (14, -20), (-6, 4), (22, 24), (0, 48), (-34, 40), (-46, 6)],
         stars=[(-22, -30), (30, 6), (-18, 58)],
         fences=[((-2, -34), (4, -31)), ((14, 12), (19, 16))]),
    dict(scene="Level04", title="High Ridge", seed=44, scale=1.5, time=85, half=95, sky="#7fb6e6", trees=34,
         start=(-60, -70),
         checkpoints=[(-40, -42), (-10, -46), (16, -22), (40, -40), (62, -8), (40, 28), (6, 40), (-30, 20)],
         stars=[(-25, -56), (52, -26), (22, 46)],
         hills=[(-24, -34, 46, 3.0), (30, -28, 52, 3.5), (50, 12, 44, 3.0), (20, 36, 40, 2.5)],
         fences=[((-1, -46), (-5, -41))]),
    dict(scene="Level05", title="Golden Valley", seed=55, scale=1.6, time=95, half=100, sky="#f0c890", trees=44,
         start=(0, -80),
         checkpoints=[(-20, -56), (12, -40), (44, -52), (66, -20), (48, 14), (16, 4), (-18, 22), (-50, 8), (-64, 42)],
         stars=[(28, -58), (60, 2), (-40, 30)],
         rivers=[("River", (-100, -30), (100, -10), 7, [0.6])],
         hills=[(-40, -10, 48, 3.0), (30, 30, 46, 3.0)],
         fences=[((30, -48), (26, -44)), ((-34, 14), (-35, 19))]),
]


# --------------------------------------------------------------------------------------
# The horse race: one lap of gates round an oval track; finishing pays through the
# level-completion hook, with stars for the time taken.

# Lap times (seconds) for three and two stars.
RACE_STAR_SECONDS = (38, 48)


def horse_race():
    rng = random.Random(77)
    rx, rz = 38, 62
    n = 10
    points = [(rx * math.sin(2 * math.pi * k / n), -rz * math.cos(2 * math.pi * k / n)) for k in range(1, n + 1)]
    # The start is just past the finish gate: the lap ends where it began.
    a0 = 2 * math.pi * 0.02
    start = (rx * math.sin(a0), -rz * math.cos(a0))
    segs = 48
    oval = [(rx * math.sin(2 * math.pi * k / segs), -rz * math.cos(2 * math.pi * k / segs)) for k in range(segs + 1)]
    paths = [(oval[k], oval[k + 1], 9) for k in range(segs)]
    world = [part("Ground", "Plane", "Meadow", (0, 0, 0), (24, 1, 24),
                  extra=[box_shape((10, 1, 10), (0, -0.5, 0)), ground_map(paths, 24)])]
    track = []
    for k, (a, b, width) in enumerate(paths):
        track.append(path_strip("Track%d" % k, a, b, width))
        # Inner and outer rails of the track.
        for side, scale in (("In", 0.8), ("Out", 1.2)):
            ai = (a[0] * (rx - 6 if side == "In" else rx + 6) / rx, a[1] * (rz - 6 if side == "In" else rz + 6) / rz)
            bi = (b[0] * (rx - 6 if side == "In" else rx + 6) / rx, b[1] * (rz - 6 if side == "In" else rz + 6) / rz)
            track.append(fence("Rail%s%d" % (side, k), ai, bi, height=1.1))
    world.append(obj("Track", children=track))
    for i in range(40):
        ang = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(1.35, 1.9)
        world.append(tree(i, rx * r * math.sin(ang), rz * r * math.cos(ang), rng))
    world.append(obj("Stand", pos=(-rx - 20, 0, 0), children=[
        part("Seats", "Box", "Plank", (0, 1.5, 0), (6, 3, 30), extra=[box_shape()]),
        part("Roof", "Box", "Banner", (1, 5.2, 0), (8, 0.3, 32)),
        part("PoleA", "Box", "Wood", (3.8, 2.6, 14), (0.3, 5.2, 0.3)),
        part("PoleB", "Box", "Wood", (3.8, 2.6, -14), (0.3, 5.2, 0.3)),
    ]))
    world.append(boundary(115))
    course = []
    for i, p in enumerate(points):
        prev = points[i - 1] if i > 0 else start
        course.append(gate(i + 1, (p[0], 0, p[1]), yaw_towards(prev, p)))
    race = [comp("ThingMonitorForRace", {"Set": CHECKPOINTS, "CheckpointsText": ref("Hud/Checkpoints", "TextLabel"),
                                         "AllDead": [call(ref("Level", "RaceFinish"), "Finish")]}),
            comp("Complet_Level"),
            comp("RaceFinish", {"completion": ref("Level", "Complet_Level"), "threeStarSeconds": RACE_STAR_SECONDS[0],
                                "twoStarSeconds": RACE_STAR_SECONDS[1], "resultText": ref("Finish/Panel/Result", "TextLabel"),
                                "lapTimeText": ref("Hud/LapTime", "TextLabel"),
                                "finishCanvas": ref("Finish", "Canvas"),
                                "finished": [call(ref("Level/Sounds", "SoundSet"), "Play", "victory"),
                                             call(ref("Music", "SceneMusic"), "PlayLater", "victoryTheme")]})]
    finish = obj("Finish", components=[comp("Canvas", {"sortOrder": 4}, enabled=False)], children=[
        obj("Shade", components=[rect((0, 0), (1, 1), size=(0, 0)), image(color=[0, 0, 0, 0.35], pointer=True)]),
        obj("Panel", components=[rect((0.5, 0.5), size=(700, 420)), image("Panel", [0.18, 0.55, 0.25, 0.94])], children=[
            obj("Headline", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(660, 80)), label("RACE COMPLETE!", 50, "#fff6d8")]),
            obj("Result", components=[rect((0.5, 0.5), pos=(0, 30), size=(660, 120)), label("", 34, "#ffe9b0")]),
            button("Retry", "Race Again", (-170, -140), (280, 70), "#e8a33c", [call(ref("EndScreen", "MyEndGameScreen"), "RestartLevel")]),
            button("Menu", "Main Menu", (170, -140), (280, 70), "#e8a33c", [call(ref("EndScreen", "MyEndGameScreen"), "GoToMainMenu")]),
        ]),
    ])
    objects = managers({"startingCurrency": 0}, race=race) + camera_and_light("#8ec9ec") + [
        obj("World", children=world), obj("Course", children=course),
        horses((start[0], 0, start[1]), yaw_towards(start, points[0])), hud(race=True), touch_controls(), pause_menu(),
        end_screen(stars=False), finish, music("RaceTheme"),
    ]
    write("scenes/HorseRace.json", {"objects": objects})


# --------------------------------------------------------------------------------------
# The tunnel run

def tunnel_templates():
    w, h = 8, 6
    piece = obj("RoadPiece", components=[comp("PartOfRoadManager", {
        "left": ref("RoadPiece/Left"), "right": ref("RoadPiece/Right"), "top": ref("RoadPiece/Top"), "bot": ref("RoadPiece/Bot")})],
        children=[
            obj("Plane", pos=(0, -h / 2, 0), components=[comp("PlaneController", {
                "coinTemplate": {"template": "templates/tunnel/Coin.json"},
                "obstacleTemplates": [{"template": "templates/tunnel/%s.json" % n} for n in ("Block", "Hurdle", "Spinner", "Pillar")]})]),
            obj("Left", children=[part("Wall", "Box", "TunnelWall", (-0.25, 0, 0), (0.5, h, 10), extra=[box_shape()]),
                                  part("Stripe", "Box", "Stripe", (0.02, -h / 2 + 0.6, 0), (0.06, 0.25, 10))]),
            obj("Right", children=[part("Wall", "Box", "TunnelWall", (0.25, 0, 0), (0.5, h, 10), extra=[box_shape()]),
                                   part("Stripe", "Box", "Stripe", (-0.02, -h / 2 + 0.6, 0), (0.06, 0.25, 10))]),
            obj("Top", components=[comp("Light", {"type": "Point", "color": "#ffd9a8", "intensity": 1.2, "range": 16})],
                children=[part("Roof", "Box", "TunnelRoof", (0, 0.25, 0), (w, 0.5, 10)),
                                 part("Rib", "Box", "TunnelWall", (0, 0.1, 4.6), (w, 0.4, 0.6))]),
            obj("Bot", components=[comp("GroundSurface", {"ground": "Stone"})], children=[part("Floor", "Box", "TunnelFloor", (0, -0.25, 0), (w, 0.5, 10), extra=[box_shape()]),
                                 part("LaneA", "Box", "Stripe", (-1.3, 0.01, 0), (0.12, 0.02, 4)),
                                 part("LaneB", "Box", "Stripe", (1.3, 0.01, 0), (0.12, 0.02, 4))]),
        ])
    write("templates/tunnel/RoadPiece.json", {"object": piece})
    write("templates/tunnel/Coin.json", {"object": obj("Coin", pos=(0, 1.3, 0), components=[
        comp("Pickup", {"sound": "coin", "coins": 1, "spin": 180}), comp("SphereShape", {"radius": 0.9, "isTrigger": True})],
        children=[part("Disc", "Cylinder", "CoinGold", (0, 0, 0), (0.9, 0.06, 0.9), rot=(90, 0, 0))])})
    hazard = comp("RiderHazard", {"damage": 25})
    write("templates/tunnel/Block.json", {"object": obj("Block", pos=(0, 0.9, 0), components=[
        hazard, comp("ObstacleContrller", {"scaleFrequency": 0.4, "minScale": [1, 1, 1], "maxScale": [1.3, 1.4, 1]}),
        box_shape((1.0, 1.0, 1.0))], scale=(2.0, 1.8, 1.2), children=[
        part("Crate", "Box", "Obstacle", (0, 0, 0), (1, 1, 1)),
        part("Band", "Box", "ObstacleDark", (0, 0, 0), (1.02, 0.2, 1.02))])})
    write("templates/tunnel/Hurdle.json", {"object": obj("Hurdle", tag="Wide", pos=(0, 0, 0), components=[
        hazard, comp("ObstacleContrller"), box_shape((7.6, 0.7, 0.4), (0, 0.45, 0))], children=[
        part("Bar", "Box", "Obstacle", (0, 0.6, 0), (7.6, 0.22, 0.3)),
        part("LegA", "Box", "ObstacleDark", (-3.4, 0.3, 0), (0.2, 0.6, 0.2)),
        part("LegB", "Box", "ObstacleDark", (3.4, 0.3, 0), (0.2, 0.6, 0.2))])})
    write("templates/tunnel/Spinner.json", {"object": obj("Spinner", tag="Wide", pos=(0, 3, 0), components=[
        hazard, comp("ObstacleContrller", {"isCenter": True, "rotationFrequency": 1, "dirRotation": [0, 0, 1],
                                           "minSpeedRotation": 50, "maxSpeedRotaion": 90}),
        box_shape((5.2, 0.45, 0.45))], children=[part("Arm", "Box", "Obstacle", (0, 0, 0), (5.2, 0.45, 0.45)),
                                                  part("Hub", "Cylinder", "ObstacleDark", (0, 0, 0), (0.8, 0.3, 0.8), rot=(90, 0, 0))])})
    write("templates/tunnel/Pillar.json", {"object": obj("Pillar", pos=(0, 1.5, 0), components=[
        hazard, comp("ObstacleContrller", {"randomRotationAtStart": True, "maxRotation": [0, 90, 0],
                                           "rotationFrequency": 0.5, "dirRotation": [0, 1, 0]}),
        box_shape((1.2, 3.0, 1.2))], children=[part("Column", "Box", "ObstacleDark", (0, 0, 0), (1.2, 3.0, 1.2)),
                                                part("Cap", "Box", "Obstacle", (0, 1.3, 0), (1.4, 0.3, 1.4))])})


def tunnel():
    tunnel_templates()
    objects = managers({"startingCurrency": 0}) + camera_and_light("#1d1830") + [
        obj("Road", pos=(0, 3, 0), components=[comp("RoadManager", {
            "tunnelWidth": 8, "tunnelHeight": 6, "posBegin": [0, 3, -10],
            "roadPieceTemplate": {"template": "templates/tunnel/RoadPiece.json"}, "initialPieces": 14, "emptyPieces": 3})]),
        obj("Lamp", pos=(0, 5, 0), components=[comp("Light", {"type": "Point", "color": "#ffd9a8", "intensity": 1.5, "range": 30})]),
        horses((0, 0, 0), 0, auto_run=True), hud(tunnel=True), touch_controls(), pause_menu(),
        end_screen(stars=False), music("TunnelTheme"),
    ]
    for o in objects:
        if o["name"] == "EndScreen":
            o["components"].append(comp("CoinsPayout", {"label": ref("EndScreen/Panel/Reward", "TextLabel")}))
            o["components"].append(comp("RunDistance", {"label": ref("EndScreen/Panel/Distance", "TextLabel")}))
            panel = [c for c in o["children"] if c["name"] == "Panel"][0]
            panel["children"].insert(1, obj("Distance", components=[
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -130), size=(660, 70)), label("", 40, "#fff6d8")]))
            panel["children"].insert(2, obj("Banked", components=[
                rect((0.5, 0.5), pos=(0, 20), size=(500, 40)), label("coins banked", 24, "#f0e0c0")]))
    for o in objects:
        if o["name"] == "Camera":
            for c in o["components"]:
                if c["type"] == "FollowCamera":
                    c["fields"].update({"distance": 6.0, "height": 2.9, "lookHeight": 1.8, "yawSmoothTime": 0.1})
    write("scenes/Tunnel.json", {"objects": objects})


def main():
    write_assets()
    write_templates()
    for level in LEVELS:
        checkpoint_level(level)
    horse_race()
    tunnel()


if __name__ == "__main__":
    main()
