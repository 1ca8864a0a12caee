#!/usr/bin/env python3
"""The battle HUD's content: the placement ghost and the range circle, the ghost named by
every tower level, and the HUD objects (interaction controller, gestures, camera rig,
pause menu) on both battle scenes. Run after make_towers.py and place_towers.py; running
it again changes nothing."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from battle_content import ROOT, material, write  # noqa: E402

PLACEMENT_LAYER = 9


def read(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


valid = material("GhostValid", "#7fe07f99")
invalid = material("GhostInvalid", "#e0605099")
circle = material("RangeCircle", "#ffffff55")

write('templates/battle/ui/TowerGhost.json', {"object": {"name": "TowerGhost", "components": [
    {"type": "TowerPlacementGhost", "fields": {"material": valid, "invalidPositionMaterial": invalid,
                                               "ghostCollider": {"ref": "TowerGhost", "component": "BoxShape"}}},
    {"type": "BoxShape", "fields": {"isTrigger": True, "size": [1.8, 3, 1.8], "center": [0, 1.5, 0]}}],
    "children": [
        {"name": "Base", "transform": {"position": [0, 0.4, 0], "scale": [1.8, 0.8, 1.8]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [valid]}}]},
        {"name": "Body", "transform": {"position": [0, 1.6, 0], "scale": [1.0, 1.6, 1.0]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": [valid]}}]}]}})

# The circle's root is scaled to the range (2 x radius on every axis); the disc below stays flat.
write('templates/battle/ui/RangeCircle.json', {"object": {"name": "RangeCircle", "children": [
    {"name": "Disc", "transform": {"scale": [1, 0.005, 1]},
     "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": [circle]}}]}]}})


def label(name, anchor, position, size, text, font=30, colour="#ffffff", **text_fields):
    return {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": anchor,
                                      "anchoredPosition": position, "sizeOffset": size}},
        {"type": "TextLabel", "fields": {"text": text, "fontSize": font, "color": colour, **text_fields}}]}


def icon(sprite, size, anchor=(0, 0.5), pivot=(1, 0.5), position=(-10, 0), name="Icon"):
    return {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                      "anchoredPosition": list(position), "sizeOffset": [size, size]}},
        {"type": "Image", "fields": {"color": "#ffffff", "sprite": {"asset": f"assets/ui/hud/{sprite}.json"}}}]}


# One build-menu button: the tower's icon above its price. A template cannot name the
# scene's sounds, so each button carries its own click.
write('templates/battle/ui/TowerButton.json', {"object": {"name": "TowerButton", "components": [
    {"type": "UiRect", "fields": {"sizeOffset": [112, 112]}},
    {"type": "Image", "fields": {"color": "#fff4dd", "sprite": {"asset": "assets/ui/ButtonShape.json"}}},
    {"type": "SoundSet", "fields": {"sounds": [{"template": "templates/sounds/ButtonClick.json"}]}},
    {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "TowerButton", "component": "SoundSet"}, "method": "Play", "argument": "button"}]}},
    {"type": "TowerSpawnButton", "fields": {
        "buttonText": {"ref": "TowerButton/Cost", "component": "TextLabel"},
        "towerIcon": {"ref": "TowerButton/Icon", "component": "Image"},
        "buyButton": {"ref": "TowerButton", "component": "Button"},
        "energyIcon": {"ref": "TowerButton/Coin", "component": "Image"},
        "energyDefaultColor": "#ffffff", "energyInvalidColor": "#7a7a7a"}}],
    "children": [
        {"name": "Icon", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                          "anchoredPosition": [0, -10], "sizeOffset": [64, 64]}},
            {"type": "Image", "fields": {"color": "#ffffff"}}]},
        {"name": "Coin", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [14, 10], "sizeOffset": [24, 24]}},
            {"type": "Image", "fields": {"color": "#ffffff", "sprite": {"asset": "assets/ui/hud/Coin.json"}}}]},
        {"name": "Cost", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [44, 6], "sizeOffset": [60, 32]}},
            {"type": "TextLabel", "fields": {"text": "0", "fontSize": 26, "color": "#3a2a1a",
                                             "alignment": "MiddleLeft"}}]}]}})

BUILD_MENU = {"name": "BuildMenu", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                  "anchoredPosition": [24, 24], "sizeOffset": [840, 136]}},
    {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 0, "right": 0, "top": 12, "bottom": 12},
                                                 "spacing": 14, "childAlignment": "MiddleLeft"}},
    {"type": "BuildSidebar", "fields": {
        "towerSpawnButton": {"template": "templates/battle/ui/TowerButton.json", "component": "TowerSpawnButton"}}}]}

# Counters in the top-right corner, left of the pause button, each behind its icon: a coin
# for the money, a flag for the wave (with the wave's progress as a bar below it), a heart
# for the home bases.
COUNTERS = [
    label("Money", [1, 1], [-120, -24], [160, 40], "0", 30, "#ffe9b0", alignment="MiddleLeft"),
    label("Wave", [1, 1], [-120, -68], [160, 36], "", 26, alignment="MiddleLeft"),
    label("BaseHealth", [1, 1], [-120, -116], [160, 36], "", 26, "#c9f5c0", alignment="MiddleLeft"),
]
for counter, kind, sprite in zip(COUNTERS, ("CurrencyUI", "WaveUI", "PlayerBaseHealth"), ("Coin", "Flag", "Heart")):
    counter["components"].append(
        {"type": kind, "fields": {"display": {"ref": f"BattleCanvas/{counter['name']}", "component": "TextLabel"}}})
    counter["children"] = [icon(sprite, 32)]
WAVE_BAR = {"name": "Progress", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 1],
                                  "anchoredPosition": [0, 0], "sizeOffset": [120, 8]}},
    {"type": "Image", "fields": {"color": "#00000066", "sprite": {"asset": "assets/ui/hud/Bar.json"}}}],
    "children": [{"name": "Fill", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, 0]}},
        {"type": "Image", "fields": {"color": "#e8622c", "fillMethod": "Horizontal", "fillAmount": 0,
                                     "sprite": {"asset": "assets/ui/hud/Bar.json"}}}]}]}
COUNTERS[1]["children"].append(WAVE_BAR)
COUNTERS[1]["components"][-1]["fields"]["waveFillImage"] = {"ref": "BattleCanvas/Wave/Progress/Fill", "component": "Image"}

ghost = {"template": "templates/battle/ui/TowerGhost.json"}
towers = os.path.join(ROOT, 'templates/battle/towers')
for file in sorted(os.listdir(towers)):
    path = f'templates/battle/towers/{file}'
    doc = read(path)
    changed = False
    for comp in doc["object"].get("components", []):
        if comp["type"] == "TowerLevel" and comp["fields"].get("towerGhostTemplate") != ghost:
            comp["fields"]["towerGhostTemplate"] = ghost
            changed = True
    if changed:
        write(path, doc)


CLICK = {"target": {"ref": "Battle/Sounds", "component": "SoundSet"}, "method": "Play", "argument": "button"}


def battle_sound(fx):
    return [{"target": {"ref": "Battle/Sounds", "component": "SoundSet"}, "method": "PlayOneShot", "argument": fx}]


def panel_button(name, x, text, colour, target, method, y=12, width=128, children=()):
    return {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "anchoredPosition": [x, y], "sizeOffset": [width, 52]}},
        {"type": "Image", "fields": {"color": colour, "sprite": {"asset": "assets/ui/ButtonShape.json"}}},
        {"type": "Button", "fields": {"onClick": [CLICK, {"target": target, "method": method}]}}],
        "children": [{"name": "Label", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, 0]}},
            {"type": "TextLabel", "fields": {"text": text, "fontSize": 26, "color": "#3b1f08",
                                             "alignment": "MiddleCenter"}}]}] + list(children)}


def info(name, y, text, font=24):
    return label(name, [0, 1], [16, y], [268, 30], text, font, "#fff4dd")


def box(width, height, anchor, pivot, position, children, shape="Panel", colour="#3b1f08f0"):
    return {"name": "Box", "components": [
        {"type": "UiRect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
                                      "anchoredPosition": position, "sizeOffset": [width, height]}},
        {"type": "Image", "fields": {"color": colour, "sprite": {"asset": f"assets/ui/{shape}.json"}}}],
        "children": children}


def value_rows(rows):
    for row in rows:
        row["children"] = [label("Value", [1, 0.5], [-16, 0], [120, 30], "", 24, "#ffe9b0",
                                 alignment="MiddleRight")]
    return rows


TOWER_UI = {"ref": "TowerPanel", "component": "TowerUI"}
# What the next level brings, above the Upgrade button: a child of the button, so it goes
# with the button at the last level instead of keeping an earlier tower's text.
UPGRADE_DESCRIPTION = label("Description", [0, 1], [0, 8], [268, 26], "", 20, "#ffe9b0",
                            alignment="MiddleLeft")
UPGRADE_DESCRIPTION["components"][0]["fields"]["pivot"] = [0, 0]

# The selected tower's panel: its own canvas, which the panel switches on while a tower is
# selected; the box's pivot follows the tower on screen.
TOWER_PANEL = {"name": "TowerPanel", "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortOrder": 5}},
    {"type": "TowerUI", "fields": {
        "upgradeDescription": {"ref": "TowerPanel/Box/TowerUpgrade/Description", "component": "TextLabel"},
        "sellButton": {"ref": "TowerPanel/Box/TowerSell", "component": "Button"},
        "upgradeButton": {"ref": "TowerPanel/Box/TowerUpgrade", "component": "Button"},
        "towerInfoDisplay": {"ref": "TowerPanel", "component": "TowerInfoDisplay"},
        "panelRectTransform": {"ref": "TowerPanel/Box", "component": "UiRect"}}},
    {"type": "TowerInfoDisplay", "fields": {
        "towerName": {"ref": "TowerPanel/Box/Name", "component": "TextLabel"},
        "level": {"ref": "TowerPanel/Box/Level/Value", "component": "TextLabel"},
        "upgradeCost": {"ref": "TowerPanel/Box/UpgradeCost/Value", "component": "TextLabel"},
        "sellPrice": {"ref": "TowerPanel/Box/SellValue/Value", "component": "TextLabel"}}}],
    "children": [box(300, 236, [0, 0], [0.5, -0.15], [0, 0], [
        info("Name", -10, "", 28),
        *value_rows([info("Level", -44, "Level"), info("UpgradeCost", -74, "Upgrade"), info("SellValue", -104, "Sell")]),
        panel_button("TowerUpgrade", 16, "Upgrade", "#e8a33c", TOWER_UI, "UpgradeButtonClick",
                     children=[UPGRADE_DESCRIPTION]),
        panel_button("TowerSell", 156, "Sell", "#fff4dd", TOWER_UI, "SellButtonClick")])]}

# The description of the tower being placed slides in from the left edge, under the title,
# and out again: the "Show" and "Hide" clips of a shared clip set move and fade "Panel".
# The canvas stays on (a tower panel without a canvas of its own switches nothing), so the
# hide clip is seen to the end; hidden, the panel waits off screen and transparent.
SLIDE_IN_X, SLIDE_OUT_X, SLIDE_TIME = 24, -340, 0.25
write('assets/anim/BuildInfoSlide.json', {"type": "ClipSet", "fields": {"clips": [
    {"name": "Show", "length": SLIDE_TIME, "channels": [
        {"path": "Panel", "property": "anchoredPosition.x", "curve": [[0, SLIDE_OUT_X, 0, 0], [SLIDE_TIME, SLIDE_IN_X, 0, 0]]},
        {"path": "Panel", "property": "alpha", "curve": {"linear": [[0, 0], [SLIDE_TIME * 0.6, 1]]}}],
     "events": [{"time": SLIDE_TIME, "function": "ShowEnd"}]},
    {"name": "Hide", "length": SLIDE_TIME, "channels": [
        {"path": "Panel", "property": "anchoredPosition.x", "curve": [[0, SLIDE_IN_X, 0, 0], [SLIDE_TIME, SLIDE_OUT_X, 0, 0]]},
        {"path": "Panel", "property": "alpha", "curve": {"linear": [[0, 1], [SLIDE_TIME, 0]]}}],
     "events": [{"time": SLIDE_TIME, "function": "HideEnd"}]}]}})

BUILD_INFO = {"name": "BuildInfo", "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortOrder": 4}}],
    "children": [{"name": "Info", "components": [
        {"type": "TowerUI", "fields": {"towerInfoDisplay": {"ref": "BuildInfo/Info", "component": "TowerInfoDisplay"}}},
        {"type": "TowerInfoDisplay", "fields": {
            "towerName": {"ref": "BuildInfo/Info/Panel/Name", "component": "TextLabel"},
            "description": {"ref": "BuildInfo/Info/Panel/Description", "component": "TextLabel"},
            "dps": {"ref": "BuildInfo/Info/Panel/Damage/Value", "component": "TextLabel"},
            "dimensions": {"ref": "BuildInfo/Info/Panel/Size/Value", "component": "TextLabel"}}},
        # Real time: pausing mid-placement cancels it, and the panel still leaves.
        {"type": "AnimationPlayer", "fields": {"playAutomatically": False, "unscaledTime": True,
                                               "clipSets": [{"asset": "assets/anim/BuildInfoSlide.json"}]}},
        {"type": "BuildInfoUI", "fields": {"anim": {"ref": "BuildInfo/Info", "component": "AnimationPlayer"}}}],
        "children": [{"name": "Panel", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                          "anchoredPosition": [SLIDE_OUT_X, -128], "sizeOffset": [300, 196]}},
            {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksPointer": False}},
            {"type": "Image", "fields": {"color": "#3b1f08f0", "sprite": {"asset": "assets/ui/Panel.json"}}}],
            "children": [
                info("Name", -10, "", 28),
                label("Description", [0, 1], [16, -44], [268, 56], "", 20, "#fff4dd", wrap=True),
                *value_rows([info("Damage", -104, "Damage/s"), info("Size", -134, "Size")])]}]}]}


def floating_panel(name, width, children):
    """A panel the touch input switches on beside the ghost; it keeps clear of the ghost
    by standing above the point it is moved to."""
    return {"name": name, "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortOrder": 6}},
        {"type": "MovingCanvas", "fields": {"content": {"ref": f"{name}/Box", "component": "UiRect"},
                                            "offset": [0, 96]}}],
        "children": [box(width, 76, [0, 0], [0.5, 0.5], [0, 0], children, shape="ButtonShape")]}


TOUCH = {"ref": "HUD", "component": "TowerDefenseTouchInput"}
CONFIRM_PANEL = floating_panel("ConfirmPanel", 292, [
    panel_button("Build", 12, "Build", "#7bc96f", TOUCH, "OnTowerPlacementConfirmation"),
    panel_button("Cancel", 152, "Cancel", "#fff4dd", TOUCH, "Cancel")])
INVALID_PANEL = floating_panel("InvalidPanel", 292, [
    label("Reason", [0, 0.5], [16, 0], [124, 52], "Can't build", 24, "#ffb4a0", alignment="MiddleLeft"),
    panel_button("Cancel", 152, "Cancel", "#fff4dd", TOUCH, "Cancel")])
INVALID_PANEL["children"][0]["children"][0]["components"][0]["fields"]["pivot"] = [0, 0.5]

# The camera rig of each battle is fitted to its map and to the view the scene opens on (the
# camera as placed, at the reference screen of 1280 x 720). The furthest zoom is that
# view's distance, so the opening is the rig's own far view and the first pan or zoom
# keeps its angle. The map the rig may show is the ground of the battle together with the
# floor that view takes in, as the rig measures it (the bottom-left and top-left corners
# of the screen), so the opening look point is inside the pan limits of the opening zoom:
# at that zoom the whole field is in view and nothing pans; zoomed in, the player pans
# over all of it. The showcase is a copy of the meadow taken before this script runs; it
# is brought up to date here in the same run.
REFERENCE_ASPECT = 1280 / 720
NEAREST_ZOOM, OVERSHOOT = 22, 16
BATTLES = ("Battle01", "Battle02", "TowerShowcase")


def opening_view(camera):
    """The look point, the distance to it and the floor rectangle (x, z, width, height)
    that the camera as placed takes in, measured as the rig does."""
    pitch = math.radians(camera["transform"].get("rotation", [0, 0, 0])[0])
    yaw = math.radians(camera["transform"].get("rotation", [0, 0, 0])[1])
    position = camera["transform"]["position"]
    fov = next(c for c in camera["components"] if c["type"] == "Camera")["fields"].get("fieldOfView", 60)
    tan_y = math.tan(math.radians(fov) / 2)
    tan_x = tan_y * REFERENCE_ASPECT

    def turned(x, y, z):
        # about x (pitch), then about y (yaw); no roll
        y, z = y * math.cos(pitch) - z * math.sin(pitch), y * math.sin(pitch) + z * math.cos(pitch)
        return x * math.cos(yaw) + z * math.sin(yaw), y, -x * math.sin(yaw) + z * math.cos(yaw)

    def floor_hit(ndc_x, ndc_y):
        d = turned(ndc_x * tan_x, ndc_y * tan_y, 1)
        if d[1] >= 0:
            sys.exit(f"{camera['name']}: a corner of the opening view misses the floor; the rig cannot bound it")
        t = -position[1] / d[1]
        return position[0] + d[0] * t, position[2] + d[2] * t

    look = floor_hit(0, 0)
    bottom_left, top_left = floor_hit(-1, -1), floor_hit(-1, 1)
    distance = math.dist(position, (look[0], 0, look[1]))
    half_width = look[0] - bottom_left[0]
    return look, distance, (look[0] - half_width, bottom_left[1], look[0] + half_width, top_left[1])


def ground_extent(doc):
    """x and z limits of the walkable ground of the scene's Terrain."""
    terrain = next(o for o in doc["objects"] if o["name"] == "Terrain")
    xs, zs = [], []
    for piece in terrain.get("children", []):
        if not any(c["type"] == "NavMeshSource" for c in piece.get("components", [])):
            continue
        for surface in piece.get("children", []):
            if surface["name"] != "Surface":
                continue
            at = [a + b for a, b in zip(piece["transform"]["position"], surface["transform"].get("position", [0, 0, 0]))]
            scale = surface["transform"]["scale"]
            xs += [at[0] - scale[0] / 2, at[0] + scale[0] / 2]
            zs += [at[2] - scale[2] / 2, at[2] + scale[2] / 2]
    return min(xs), min(zs), max(xs), max(zs)


def fitted_rig(doc, camera):
    _, distance, view = opening_view(camera)
    ground = ground_extent(doc)
    # Out to the next half metre: rounding never takes the opening view outside the map.
    lo = [math.floor(min(a, b) * 2) / 2 for a, b in zip(view[:2], ground[:2])]
    hi = [math.ceil(max(a, b) * 2) / 2 for a, b in zip(view[2:], ground[2:])]
    furthest = math.ceil(distance * 100) / 100
    return {"lookDampFactor": 0.15, "movementDampFactor": 0.2, "nearestZoom": NEAREST_ZOOM, "furthestZoom": furthest,
            "maxZoom": furthest + OVERSHOOT, "floorY": 0, "mapSize": [lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]],
            "zoomedCamAngle": {"ref": "HUD/ZoomedAngle"}}


PANELS = (BUILD_INFO, TOWER_PANEL, CONFIRM_PANEL, INVALID_PANEL)

for scene in BATTLES:
    path = f'scenes/{scene}.json'
    doc = read(path)
    ours = {"HUD", "PauseMenu"} | {p["name"] for p in PANELS}
    objects = [o for o in doc["objects"] if o["name"] not in ours]
    for root in objects:
        if root["name"] == "Placement":
            for area in root.get("children", []):
                area["layer"] = PLACEMENT_LAYER
        if root["name"] == "Stage":
            for child in root["children"]:
                if child["name"] == "Camera":
                    child["components"] = [c for c in child["components"]
                                           if c["type"] not in ("CameraRig", "CameraInitialState")]
                    child["components"] += [
                        {"type": "CameraRig", "fields": fitted_rig(doc, child)},
                        {"type": "CameraInitialState", "fields": {"startZoomMode": "NoChange"}}]
                    # Seen from above the field is shallow: one shadow map holds it. The
                    # haze is the sky's own colour paled, as the courses' (sky_fields), over
                    # the field's grass.
                    camera = next(c for c in child["components"] if c["type"] == "Camera")
                    # The far plane reaches well past the field, so that at the lowest level's
                    # half draw distance the haze still only touches its far side.
                    camera["fields"].update({"farPlane": 320, "fogColor": "#c9dbe8", "fogStart": 0.45,
                                             "groundColor": "#4f8a3f", "shadowCascades": 1})
    for root in objects:
        if root["name"] == "BattleCanvas":
            root["children"] = [c for c in root["children"]
                                if c["name"] not in ("Money", "Wave", "BaseHealth", "BuildMenu")] + COUNTERS + [BUILD_MENU]
            root["components"] = [c for c in root["components"]
                                  if c["type"] not in ("CurrencyUI", "WaveUI", "PlayerBaseHealth")]
    objects.append({"name": "HUD", "components": [
        {"type": "GameUI", "fields": {
            "placementAreaMask": 1 << PLACEMENT_LAYER, "sphereCastRadius": 1,
            "towerUI": TOWER_UI,
            "buildInfoUI": {"ref": "BuildInfo/Info", "component": "BuildInfoUI"},
            "radiusVisualizerController": {"ref": "HUD", "component": "RadiusVisualizerController"},
            "towerPlaced": battle_sound("towerPlace"), "towerUpgraded": battle_sound("towerUpgrade"),
            "towerSold": battle_sound("towerSell")}},
        {"type": "RadiusVisualizerController", "fields": {
            "radiusVisualizerTemplate": {"template": "templates/battle/ui/RangeCircle.json"},
            "radiusVisualizerHeight": 0.05}},
        {"type": "InputController"},
        {"type": "TowerDefenseTouchInput", "fields": {
            "cameraRig": {"ref": "Stage/Camera", "component": "CameraRig"},
            "confirmationButtons": {"ref": "ConfirmPanel", "component": "MovingCanvas"},
            "invalidButtons": {"ref": "InvalidPanel", "component": "MovingCanvas"}}},
        {"type": "TowerDefenseKeyboardMouseInput",
         "fields": {"cameraRig": {"ref": "Stage/Camera", "component": "CameraRig"}}},
        {"type": "TowerDefenseInputSchemeSwitcher"}],
        "children": [{"name": "ZoomedAngle", "transform": {"rotation": [70, 0, 0]}}]})
    objects += PANELS
    objects.append({"name": "PauseMenu", "components": [
        {"type": "TemplateCopies", "fields": {"templates": [{"template": "templates/ui/PauseMenu.json"}]}}]})
    doc["objects"] = objects
    write(path, doc)
