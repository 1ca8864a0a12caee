#!/usr/bin/env python3
"""Writes the wilds east of the village: painted ground with dusty paths, a ring of fence
posts and a ring of standing stones over the hills, a paddock of nine parts with a gate
that a lever opens, and a wolf that patrols, sees the rider, bites and falls as a ragdoll.

The wilds go into "OpenWorld" as one root object "Wilds" (replaced on every run), and the
horses of that scene get hit points with hearts, footstep dust on their hooves and the
player-character part; its camera gets per-layer draw distances. The same wilds, with a
wolf that is already beaten, make the small scene "Wilds" the window checks look at.
Run it from the repository's root after `tools/openworld/make_openworld.py`:

    python3 tools/world/dress_world.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
import make_levels as L  # noqa: E402
from make_levels import obj, comp, ref, call, write  # noqa: E402
from content_instances import template_of  # noqa: E402

PROPS_LAYER = 12          # fence posts, stones, paddock: drawn nearer than the rest
ORIGIN = (48, 0, 4)       # the wilds' centre in OpenWorld
SIZE = 30

MATERIALS = {
    "Ground": {"color": "#ffffff"},
    "Post": {"color": "#7a5230"},
    "Rail": {"color": "#a8743f"},
    "Stone": {"color": "#9a9a94"},
    "StoneDark": {"color": "#76766f"},
    "Hay": {"color": "#e2c25a"},
    "Fur": {"color": "#6f6a66"},
    "FurDark": {"color": "#4a4643"},
    "FurLight": {"color": "#b9b2aa"},
    "Jaws": {"color": "#f2ece2", "emissionColor": "#5a1010"},
    "Plank": {"color": "#c08a50"},
    "Lever": {"color": "#5a5f66"},
    "Knob": {"color": "#d8453a", "emissionColor": "#3a0a08"},
}

HILLS = [((-9, 4), 8, 2.2), ((8, -7), 7, 1.6), ((9, 9), 5, 0.9), ((-9, -9), 6, 1.2)]
PATHS = [([(-15, -2), (-6, -1), (2, -3), (8, 1), (15, 2)], 3.2),
         ([(2, -3), (1.5, -9), (-2, -15)], 3.0),
         ([(-6, -1), (-7, 6), (-5, 15)], 2.4)]


def wmat(name):
    return {"asset": "assets/materials/wilds/%s.json" % name}


def mesh(shape, material):
    return comp("MeshRenderer", {"mesh": shape, "materials": [wmat(material)]})


def piece(name, shape, material, pos, scale, rot=None, extra=None, layer=None):
    return obj(name, pos=pos, rot=rot, scale=scale, components=[mesh(shape, material)] + (extra or []), layer=layer)


def clip(name, length, channels, wrap="Once"):
    return {"name": name, "length": length, "wrapMode": wrap, "channels": [
        {"path": p, "property": prop, "curve": {"linear": keys}} for p, prop, keys in channels]}


def height(x, z):
    import math
    h = 0
    for (cx, cz), r, top in HILLS:
        d = math.hypot(x - cx, z - cz)
        if d < r:
            h += top * 0.5 * (1 + math.cos(math.pi * d / r))
    return h


# --------------------------------------------------------------------------------------
# Assets

def write_assets():
    for name, fields in MATERIALS.items():
        write("assets/materials/wilds/%s.json" % name, {"type": "Material", "name": name, "fields": fields})
    wolf_states = [
        {"name": "Trot", "clip": "Trot", "transitions": [{"to": "Bite", "conditions": [{"parameter": "Attack"}]}]},
        {"name": "Bite", "clip": "Bite",
         "behaviours": [{"type": "EffectStateMachineBehavior", "fields": {"events": [
             {"eventName": "Snap", "eventType": "ENTER"},
             {"eventName": "Snap", "invert": True, "eventType": "EXIT"}]}}],
         "transitions": [{"to": "Trot", "hasExitTime": True, "exitTime": 1}]},
        {"name": "Dead", "clip": "Fall", "behaviours": [{"type": "ReplaceWithRagdollSMB"}],
         "transitions": [{"to": "Gone", "hasExitTime": True, "exitTime": 1}]},
        {"name": "Gone"},
    ]
    for asset, default in (("Wolf", "Trot"), ("WolfBeaten", "Dead")):
        write("assets/anim/%s.json" % asset, {"type": "AnimatorController", "name": asset, "fields": {
            "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Dead", "type": "Trigger"}],
            "defaultState": default,
            "anyStateTransitions": [{"to": "Dead", "conditions": [{"parameter": "Dead"}]}],
            "states": wolf_states}})
    write("assets/anim/Heart.json", {"type": "AnimatorController", "name": "Heart", "fields": {
        "parameters": [{"name": "Active", "type": "Bool", "defaultBool": True}],
        "defaultState": "Active",
        "states": [
            {"name": "Active", "clip": "Fill",
             "transitions": [{"to": "Inactive", "conditions": [{"parameter": "Active", "mode": "False"}]}]},
            {"name": "Inactive", "clip": "Empty",
             "transitions": [{"to": "Active", "conditions": [{"parameter": "Active", "mode": "True"}]}]}]}})
    colour = lambda keys: [("", "colour." + c, [[t, v[i]] for t, v in keys]) for i, c in enumerate("rgba")]
    # The row starts at the left edge under the village's quest panel: HealthUI steps the
    # anchors by a fraction of the width, so the panel's fixed size is kept clear by height.
    write("templates/world/Heart.json", {"object": {"name": "Heart", "components": [
        L.rect((0.02, 0.6), (0.052, 0.66)),
        comp("Image", {"pointerTarget": False, "sprite": {"asset": "assets/ui/hud/Heart.json"}}),
        comp("AnimationPlayer", {"playAutomatically": False, "clips": [
            clip("Fill", 0.25, colour([(0, (0.35, 0.3, 0.3, 0.6)), (0.25, (1, 1, 1, 1))])),
            clip("Empty", 0.25, colour([(0, (1, 1, 1, 1)), (0.25, (0.3, 0.26, 0.26, 0.55))]))]}),
        comp("Animator", {"controller": {"asset": "assets/anim/Heart.json"}})]}})
    write("templates/world/WolfRagdoll.json", {"object": wolf_ragdoll()})


# --------------------------------------------------------------------------------------
# The wolf, and its ragdoll of the same bones (same names, same order)

LEGS = [("LegFL", (-0.18, 0.62, 0.48)), ("LegFR", (0.18, 0.62, 0.48)),
        ("LegBL", (-0.18, 0.62, -0.5)), ("LegBR", (0.18, 0.62, -0.5))]


def wolf_bones(ragdoll):
    def bone(name, pos, rot, children, limb=None):
        cs = []
        if ragdoll and limb:
            size, center, joint = limb
            cs = [comp("PhysicsBody", {"mass": 3}), comp("BoxShape", {"size": size, "center": center}), joint]
        return obj(name, pos=pos, rot=rot, components=cs, children=children)

    def joined(kind, fields):
        f = {"connectedBody": ref("WolfRagdoll" if ragdoll else "Wolf", "PhysicsBody")}
        f.update(fields)
        return comp(kind, f)

    head = bone("Head", (0, 0.98, 0.72), None, [
        piece("Skull", "Box", "Fur", (0, 0.04, 0.12), (0.42, 0.38, 0.44)),
        piece("Snout", "Box", "FurLight", (0, -0.04, 0.44), (0.22, 0.18, 0.32)),
        piece("EarL", "Box", "FurDark", (-0.13, 0.28, 0.04), (0.09, 0.18, 0.07)),
        piece("EarR", "Box", "FurDark", (0.13, 0.28, 0.04), (0.09, 0.18, 0.07))]
        + ([] if ragdoll else [obj("Jaws", active=False, children=[
            piece("Teeth", "Box", "Jaws", (0, -0.12, 0.5), (0.26, 0.08, 0.3))])]),
        ((0.42, 0.42, 0.8), (0, 0, 0.24), joined("BallJoint", {"axis": [0, 0, 1], "swingLimit": 35, "twistLimit": 15})))
    legs = [bone(name, pos, None, [piece("Shin", "Box", "FurDark", (0, -0.3, 0), (0.13, 0.62, 0.13))],
                 ((0.13, 0.62, 0.13), (0, -0.3, 0),
                  joined("HingeJoint", {"axis": [1, 0, 0], "lowerLimit": -60, "upperLimit": 60})))
            for name, pos in LEGS]
    tail = bone("Tail", (0, 0.9, -0.66), (-30, 0, 0), [piece("Brush", "Box", "FurLight", (0, 0, -0.28), (0.13, 0.13, 0.56))],
                ((0.13, 0.13, 0.56), (0, 0, -0.28), joined("BallJoint", {"axis": [0, 0, -1], "swingLimit": 50, "twistLimit": 20})))
    body = piece("Body", "Box", "Fur", (0, 0.78, 0), (0.56, 0.5, 1.34))
    return [body, head] + legs + [tail]


def wolf_ragdoll():
    return obj("WolfRagdoll", components=[
        comp("PhysicsBody", {"mass": 25}),
        # A round torso: on its loose legs the beaten wolf rolls over onto its side.
        comp("CapsuleShape", {"center": [0, 0.78, 0], "radius": 0.27, "height": 1.34, "axis": "Z"})],
        children=wolf_bones(True))


def wolf(name, path, pos, patrol, controller="Wolf"):
    legs_swing = []
    for i, (leg, _) in enumerate(LEGS):
        s = 28 if i in (0, 3) else -28
        legs_swing.append((leg, "rotation.x", [[0, s], [0.25, -s], [0.5, s]]))
    return obj(name, pos=pos, components=[
        comp("BlobShadow", {"radius": 0.9}),
        comp("BoxShape", {"size": [0.7, 1.1, 1.7], "center": [0, 0.7, 0.1]}),
        comp("QuestTarget", {"attacked": [call(ref(path, "CharacterDamageable"), "TakeHit")]}),
        comp("CharacterDamageable", {"maxHitPoints": 3, "currentHitPoints": 3, "invulnerabilityTime": 0.4,
                            "damaged": [call(ref("Level/Sounds", "SoundSet"), "PlayOneShot", "towerHit")]}),
        comp("EnemyController", {"speed": 3.4, "turnSpeed": 300}),
        comp("EnemyBehaviour", {
            "playerScanner": {"heightOffset": 0.9, "detectionRadius": 9, "detectionAngle": 270,
                              "maxHeightDifference": 2, "viewBlockerLayerMask": 1 << PROPS_LAYER},
            "patrolPoints": [list(p) for p in patrol], "attackDistance": 2.2, "attackInterval": 1.4}),
        comp("AnimationPlayer", {"playAutomatically": False, "clips": [
            clip("Trot", 0.5, legs_swing + [("Tail", "rotation.y", [[0, -12], [0.25, 12], [0.5, -12]])], "Loop"),
            clip("Bite", 0.4, [("Head", "position.z", [[0, 0.72], [0.15, 1.0], [0.4, 0.72]]),
                               ("Head", "rotation.x", [[0, 0], [0.15, 18], [0.4, 0]])]),
            clip("Fall", 0.5, [("LegFL", "rotation.x", [[0, 0], [0.5, 55]]), ("LegFR", "rotation.x", [[0, 0], [0.5, 40]]),
                               ("LegBL", "rotation.x", [[0, 0], [0.5, -45]]), ("LegBR", "rotation.x", [[0, 0], [0.5, -60]]),
                               ("Head", "rotation.x", [[0, 0], [0.5, 28]]), ("Tail", "rotation.x", [[0, -30], [0.5, 10]])])]}),
        comp("Animator", {"controller": {"asset": "assets/anim/%s.json" % controller}}),
        comp("EffectEvents", {"events": [{"eventName": "Snap", "targets": [
            {"targetObject": ref(path + "/Head/Jaws"), "state": True}]}]}),
        comp("ReplaceWithRagdoll", {"ragdollTemplate": {"template": "templates/world/WolfRagdoll.json"}}),
    ], children=wolf_bones(False))


# --------------------------------------------------------------------------------------
# Ground, rings, paddock

def ground():
    return obj("Ground", components=[
        comp("VertexColorMeshRenderer", {"materials": [wmat("Ground")]}),
        comp("MeshShape"),
        comp("PaintedGround", {
            "size": [SIZE, SIZE], "cells": 36,
            "hills": [{"center": list(c), "radius": r, "height": h} for c, r, h in HILLS],
            "paths": [{"points": [list(p) for p in pts], "width": w} for pts, w in PATHS],
            "grassColor": [0.45, 0.7, 0.31, 1], "grassShade": [0.39, 0.63, 0.27, 1],
            "dustColor": [0.83, 0.7, 0.48, 0]})])


def ring_post(name, radius, count):
    return obj(name, layer=PROPS_LAYER, components=[comp("BoxShape", {"size": [0.3, 1.4, 0.3], "center": [0, 0.7, 0]})],
               children=[piece("Wood", "Box", "Post", (0, 0.7, 0), (0.24, 1.4, 0.24), layer=PROPS_LAYER),
                         piece("Rail", "Box", "Rail", (0.0, 0.95, 0), (radius * 6.283 / count, 0.12, 0.08), layer=PROPS_LAYER),
                         piece("LowRail", "Box", "Rail", (0.0, 0.5, 0), (radius * 6.283 / count, 0.12, 0.08), layer=PROPS_LAYER)])


def fence_ring(center, radius, count):
    # The posts are alike; tools/instance_content.py writes them as instances of this template.
    write("templates/world/RingPost.json", template_of(ring_post("RingPost", radius, count)))
    posts = [ring_post("Post%d" % i, radius, count) for i in range(count)]
    # Each post faces out of the ring, so its rails (along its own x) run round it.
    return obj("FenceRing", pos=(center[0], 0, center[1]), components=[
        comp("SmartObject", {"distance": radius})], children=posts)


def stone_ring(center, radius, count):
    stones = []
    for i in range(count):
        h = 1.4 + 0.5 * ((i * 7) % 3)
        stones.append(obj("Stone%d" % i, layer=PROPS_LAYER,
                          components=[comp("BoxShape", {"size": [0.9, h, 0.6], "center": [0, h / 2, 0]})],
                          children=[piece("Rock", "Box", "Stone" if i % 2 else "StoneDark", (0, h / 2, 0), (0.8, h, 0.55),
                                          layer=PROPS_LAYER)]))
    return obj("StoneRing", pos=(center[0], 0, center[1]), rot=(0, 15, 0), components=[
        comp("SmartObject", {"distance": radius})], children=stones)


def paddock(base, center):
    """Nine parts of a 12 x 12 metre pen; the gate swings in the bottom side when the lever
    beside it is ridden into."""
    c = 6
    def rails(name, pos, rot, length):
        return obj(name, pos=pos, rot=rot, layer=PROPS_LAYER,
                   components=[comp("BoxShape", {"size": [length, 1.2, 0.25], "center": [0, 0.6, 0]})],
                   children=[piece("Top", "Box", "Rail", (0, 1.0, 0), (length, 0.14, 0.1), layer=PROPS_LAYER),
                             piece("Mid", "Box", "Rail", (0, 0.55, 0), (length, 0.14, 0.1), layer=PROPS_LAYER)])
    def corner(name, pos):
        return obj(name, pos=pos, layer=PROPS_LAYER, children=[
            piece("Post", "Box", "Post", (0, 0.7, 0), (0.3, 1.4, 0.3), layer=PROPS_LAYER)])
    path = base + "/Paddock"
    gate = obj("B", pos=(0, 0, -c), layer=PROPS_LAYER, components=[
        comp("GameCommandReceiver"),
        comp("SwingOnCommand", {"interactionType": "Open", "hinge": ref(path + "/B/Hinge"), "angle": -100, "duration": 1.4,
                                "swung": [call(ref("Level/Sounds", "SoundSet"), "PlayOneShot", "unlock")]})],
        children=[rails("RailL", (-4, 0, 0), None, 4), rails("RailR", (4, 0, 0), None, 4),
                  obj("Hinge", pos=(-2, 0, 0), children=[
                      obj("Leaf", pos=(2, 0, 0), layer=PROPS_LAYER,
                          components=[comp("BoxShape", {"size": [4, 1.2, 0.2], "center": [0, 0.6, 0]})],
                          children=[piece("Top", "Box", "Plank", (0, 1.0, 0), (4, 0.16, 0.12), layer=PROPS_LAYER),
                                    piece("Bottom", "Box", "Plank", (0, 0.35, 0), (4, 0.16, 0.12), layer=PROPS_LAYER),
                                    piece("Brace", "Box", "Plank", (0, 0.67, 0), (4.2, 0.14, 0.1), (0, 0, 9), layer=PROPS_LAYER)])])])
    parts = [corner("TL", (-c, 0, c)), rails("T", (0, 0, c), None, 12), corner("TR", (c, 0, c)),
             rails("L", (-c, 0, 0), (0, 90, 0), 12),
             obj("C", layer=PROPS_LAYER, children=[piece("Hay", "Box", "Hay", (0, 0.02, 0), (10.5, 0.06, 10.5), layer=PROPS_LAYER),
                                                   piece("Bale", "Box", "Hay", (2, 0.45, 2.5), (1.4, 0.9, 0.9), layer=PROPS_LAYER)]),
             rails("R", (c, 0, 0), (0, 90, 0), 12),
             corner("BL", (-c, 0, -c)), gate, corner("BR", (c, 0, -c))]
    lever = obj("Lever", pos=(center[0] + 4, 0, center[1] - c - 2.5), layer=PROPS_LAYER, components=[
        comp("BoxShape", {"size": [2.4, 2, 2.4], "center": [0, 1, 0], "isTrigger": True}),
        comp("GameCommandReceiver"),
        comp("SwingOnCommand", {"interactionType": "Activate", "hinge": ref(base + "/Lever/Handle"), "axis": "Right",
                                "angle": 70, "duration": 0.3}),
        comp("SendOnTriggerEnter", {"interactiveObject": ref(path + "/B", "GameCommandReceiver"),
                                    "interactionType": "Open", "oneShot": True}),
        comp("SendOnTriggerEnter", {"interactiveObject": ref(base + "/Lever", "GameCommandReceiver"),
                                    "interactionType": "Activate", "oneShot": True}),
    ], children=[piece("Base", "Box", "Lever", (0, 0.15, 0), (0.6, 0.3, 0.4), layer=PROPS_LAYER),
                 obj("Handle", pos=(0, 0.3, 0), rot=(-35, 0, 0), children=[
                     piece("Stick", "Box", "Lever", (0, 0.45, 0), (0.08, 0.9, 0.08), layer=PROPS_LAYER),
                     piece("Knob", "Sphere", "Knob", (0, 0.92, 0), (0.2, 0.2, 0.2), layer=PROPS_LAYER)])])
    pen = obj("Paddock", pos=(center[0], 0, center[1]), components=[comp("MegaSmartObject")],
              children=parts + [obj("Generated")])
    return [pen, lever]


def wilds(base, origin, beaten_wolf):
    ox, oy, oz = origin
    patrol = [(ox + x, oy, oz + z) for x, z in [(-8, -2), (2, -3), (10, 3), (2, 8), (-6, 10)]]
    children = [ground(), fence_ring((-9, 4), 6, 16), stone_ring((8, -7), 4.5, 9)]
    children += paddock(base, (6, 8))
    children.append(wolf("Wolf", base + "/Wolf", (-2, 0, -2), patrol))
    if beaten_wolf:
        children.append(wolf("BeatenWolf", base + "/BeatenWolf", (-1.5, 0, 1.6), [], "WolfBeaten"))
        children[-1]["transform"]["rotation"] = [0, 150, 0]
    return obj(base.split("/")[-1], pos=origin, children=children)


# --------------------------------------------------------------------------------------
# The horses' additions: hit points and hearts, dust from the hooves, the player part

HOOVES = ["FrontLeft", "FrontRight", "HindLeft", "HindRight"]


def dust(horse_path, leg, path=None):
    p = path or "%s/Model/%s/Dust" % (horse_path, leg)
    return obj("Dust", pos=(0, -0.97, 0), components=[
        comp("FootStepEffect", {"rayStart": ref(p), "particleOffset": ref(p + "/Puff"), "PS": ref(p + "/Puff", "ParticleSystem")})],
        children=[obj("Puff", components=[comp("ParticleSystem", {
            "duration": 1, "loop": True, "playOnEnable": True, "startLifetime": 0.7, "startSpeed": 0.9,
            "startSize": 0.16, "endSize": 0.55, "startColour": [0.86, 0.76, 0.56, 0.7], "endColour": [0.86, 0.76, 0.56, 0],
            "emissionRate": 14, "maxParticles": 40, "gravity": -0.03, "shapeRadius": 0.08, "coneAngle": 70,
            "emissionEnabled": False})])])


def write_templates():
    # The hooves' dust is alike on every horse; tools/instance_content.py writes it as instances.
    write("templates/world/HoofDust.json", template_of(dust(None, None, path="Dust")))


def dress_horse(horse, path):
    comps = horse.setdefault("components", [])
    comps[:] = [c for c in comps if c["type"] not in ("PlayerCharacter", "CharacterDamageable")]
    comps += [comp("CharacterDamageable", {"maxHitPoints": 5, "currentHitPoints": 5, "invulnerabilityTime": 0.8,
                                  "damaged": [call(ref("Level/Sounds", "SoundSet"), "PlayOneShot", "towerHit")]}),
              comp("PlayerCharacter", {"respawnDelay": 2})]
    horse["children"] = [c for c in horse.get("children", []) if c["name"] != "Hearts"]
    horse["children"].append(obj("Hearts", components=[
        comp("Canvas", {"sortOrder": 2}),
        comp("HealthUI", {"representedDamageable": ref(path, "CharacterDamageable"),
                          "healthIconTemplate": {"template": "templates/world/Heart.json"}})]))
    model = next(c for c in horse["children"] if c["name"] == "Model")
    for leg in model["children"]:
        if leg["name"] in HOOVES:
            leg["children"] = [c for c in leg.get("children", []) if c["name"] != "Dust"] + [dust(path, leg["name"])]


def cull_distances():
    def setting(minimum, far, props):
        distances = [0.0] * 32
        distances[PROPS_LAYER] = props
        return {"minimumQualitySetting": minimum, "nearPlane": 0.3, "farPlane": far, "distances": distances}
    return comp("LayerCullDistances", {"settings": [setting(0, 320, 70), setting(1, 460, 110), setting(2, 600, 170)]})


def dress_openworld():
    path = os.path.join(L.ROOT, "scenes", "OpenWorld.json")
    with open(path) as f:
        scene = json.load(f)
    objects = [o for o in scene["objects"] if o["name"] != "Wilds"]
    for o in objects:
        if o["name"] == "Camera":
            o["components"] = [c for c in o["components"] if c["type"] != "LayerCullDistances"] + [cull_distances()]
        if o["name"] == "Horses":
            for horse in o["children"]:
                dress_horse(horse, "Horses/" + horse["name"])
    hud = next((i for i, o in enumerate(objects) if o["name"] == "Hud"), len(objects))
    objects.insert(hud, wilds("Wilds", ORIGIN, False))
    scene["objects"] = objects
    write("scenes/OpenWorld.json", scene)


def write_showcase():
    write("scenes/Wilds.json", {"objects": [
        obj("Level", children=[obj("Sounds", components=[comp("SoundSet", {"sounds": [
            {"template": "templates/sounds/%s.json" % s} for s in ("TowerHit", "Unlock")]})])]),
        obj("Camera", tag="MainCamera", pos=(1.5, 4.2, -7.5), rot=(20, -28, 0), components=[
            comp("Camera", {"fieldOfView": 55, "farPlane": 300, **L.sky_fields("#9fd0f0", 0.3, L.MATERIALS["Meadow"]["color"])}), cull_distances()]),
        obj("Sun", rot=(50, -30, 0), components=[comp("Light", {"type": "Directional", "color": "#fff4dd", "intensity": 1.15})]),
        obj("Sky", components=[comp("AmbientLight", {"color": "#8a96a8", "intensity": 0.9})]),
        wilds("Wilds", (0, 0, 0), True)]})
    with open(os.path.join(L.ROOT, "scenes.json")) as f:
        listing = json.load(f)
    if "Wilds" not in listing["scenes"]:
        listing["scenes"].append("Wilds")
    write("scenes.json", listing)


if __name__ == "__main__":
    write_assets()
    write_templates()
    dress_openworld()
    write_showcase()
