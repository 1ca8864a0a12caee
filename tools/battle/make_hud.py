#!/usr/bin/env python3
"""The battle HUD's content: the placement ghost and the range circle, the ghost named by
every tower level, and the HUD objects (interaction controller, gestures, camera rig,
pause menu) on both battle scenes. Run after make_towers.py and place_towers.py; running
it again changes nothing."""
import json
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


def label(name, anchor, position, size, text, font=30, colour="#ffffff"):
    return {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": anchor,
                                      "anchoredPosition": position, "sizeOffset": size}},
        {"type": "TextLabel", "fields": {"text": text, "fontSize": font, "color": colour}}]}


# One build-menu button: the tower's icon above its price.
write('templates/battle/ui/TowerButton.json', {"object": {"name": "TowerButton", "components": [
    {"type": "UiRect", "fields": {"sizeOffset": [112, 112]}},
    {"type": "Image", "fields": {"color": "#fff4dd", "sprite": {"asset": "assets/ui/ButtonShape.json"}}},
    {"type": "Button"},
    {"type": "TowerSpawnButton", "fields": {
        "buttonText": {"ref": "TowerButton/Cost", "component": "TextLabel"},
        "towerIcon": {"ref": "TowerButton/Icon", "component": "Image"},
        "buyButton": {"ref": "TowerButton", "component": "Button"},
        "energyIcon": {"ref": "TowerButton/Coin", "component": "Image"},
        "energyDefaultColor": "#e8a33c", "energyInvalidColor": "#8a8a8a"}}],
    "children": [
        {"name": "Icon", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                          "anchoredPosition": [0, -10], "sizeOffset": [64, 64]}},
            {"type": "Image", "fields": {"color": "#ffffff"}}]},
        {"name": "Coin", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [12, 10], "sizeOffset": [22, 22]}},
            {"type": "Image", "fields": {"color": "#e8a33c"}}]},
        {"name": "Cost", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                          "anchoredPosition": [14, 4], "sizeOffset": [-30, 32]}},
            {"type": "TextLabel", "fields": {"text": "0", "fontSize": 26, "color": "#3a2a1a"}}]}]}})

BUILD_MENU = {"name": "BuildMenu", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                  "anchoredPosition": [24, 24], "sizeOffset": [840, 136]}},
    {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 0, "right": 0, "top": 12, "bottom": 12},
                                                 "spacing": 14, "childAlignment": "MiddleLeft"}},
    {"type": "BuildSidebar", "fields": {
        "towerSpawnButton": {"template": "templates/battle/ui/TowerButton.json", "component": "TowerSpawnButton"}}}]}

# Counters in the top-right corner, left of the pause button.
COUNTERS = [
    label("Money", [1, 1], [-120, -24], [200, 40], "0", 30, "#ffe9b0"),
    label("Wave", [1, 1], [-120, -64], [200, 36], "", 26),
    label("BaseHealth", [1, 1], [-120, -100], [200, 36], "", 26, "#c9f5c0"),
]
for counter, kind in zip(COUNTERS, ("CurrencyUI", "WaveUI", "PlayerBaseHealth")):
    counter["components"].append(
        {"type": kind, "fields": {"display": {"ref": f"BattleCanvas/{counter['name']}", "component": "TextLabel"}}})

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



def panel_button(name, x, text, colour, method):
    return {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "anchoredPosition": [x, 12], "sizeOffset": [128, 52]}},
        {"type": "Image", "fields": {"color": colour, "sprite": {"asset": "assets/ui/ButtonShape.json"}}},
        {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Battle/Sounds", "component": "SoundSet"}, "method": "Play", "argument": "button"},
            {"target": {"ref": "TowerPanel", "component": "TowerUI"}, "method": method}]}}],
        "children": [{"name": "Label", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, 0]}},
            {"type": "TextLabel", "fields": {"text": text, "fontSize": 26, "color": "#3b1f08",
                                             "alignment": "MiddleCenter"}}]}]}


def info(name, y, text, font=24):
    return label(name, [0, 1], [16, y], [268, 30], text, font, "#fff4dd")


# The selected tower's panel: its own canvas, which the panel switches on while a tower is
# selected; the box's pivot follows the tower on screen.
TOWER_PANEL = {"name": "TowerPanel", "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortOrder": 5}},
    {"type": "TowerUI", "fields": {
        "sellButton": {"ref": "TowerPanel/Box/TowerSell", "component": "Button"},
        "upgradeButton": {"ref": "TowerPanel/Box/TowerUpgrade", "component": "Button"},
        "towerInfoDisplay": {"ref": "TowerPanel", "component": "TowerInfoDisplay"},
        "panelRectTransform": {"ref": "TowerPanel/Box", "component": "UiRect"}}},
    {"type": "TowerInfoDisplay", "fields": {
        "towerName": {"ref": "TowerPanel/Box/Name", "component": "TextLabel"},
        "level": {"ref": "TowerPanel/Box/Level/Value", "component": "TextLabel"},
        "upgradeCost": {"ref": "TowerPanel/Box/UpgradeCost/Value", "component": "TextLabel"},
        "sellPrice": {"ref": "TowerPanel/Box/SellValue/Value", "component": "TextLabel"}}}],
    "children": [{"name": "Box", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, -0.15],
                                      "anchoredPosition": [640, 360], "sizeOffset": [300, 200]}},
        {"type": "Image", "fields": {"color": "#3b1f08dd", "sprite": {"asset": "assets/ui/ButtonShape.json"}}}],
        "children": [
            info("Name", -10, "", 28),
            info("Level", -44, "Level"), info("UpgradeCost", -74, "Upgrade"), info("SellValue", -104, "Sell"),
            panel_button("TowerUpgrade", 16, "Upgrade", "#e8a33c", "UpgradeButtonClick"),
            panel_button("TowerSell", 156, "Sell", "#fff4dd", "SellButtonClick")]}]}
for row in TOWER_PANEL["children"][0]["children"][1:4]:
    row["children"] = [label("Value", [1, 0.5], [-16, 0], [100, 30], "", 24, "#ffe9b0")]

# Per battle: the floor the camera may show (x, z, width, height).
MAPS = {"Battle01": [-30, -30, 60, 60], "Battle02": [-30, -30, 60, 60]}

for scene, bounds in MAPS.items():
    path = f'scenes/{scene}.json'
    doc = read(path)
    objects = [o for o in doc["objects"] if o["name"] not in ("HUD", "PauseMenu", "TowerPanel")]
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
                        {"type": "CameraRig", "fields": {
                            "lookDampFactor": 0.15, "movementDampFactor": 0.2, "nearestZoom": 22, "furthestZoom": 64,
                            "maxZoom": 80, "floorY": 0, "mapSize": bounds,
                            "zoomedCamAngle": {"ref": "HUD/ZoomedAngle"}}},
                        {"type": "CameraInitialState", "fields": {"startZoomMode": "NoChange"}}]
    for root in objects:
        if root["name"] == "BattleCanvas":
            root["children"] = [c for c in root["children"]
                                if c["name"] not in ("Money", "Wave", "BaseHealth", "BuildMenu")] + COUNTERS + [BUILD_MENU]
            root["components"] = [c for c in root["components"]
                                  if c["type"] not in ("CurrencyUI", "WaveUI", "PlayerBaseHealth")]
    objects.append({"name": "HUD", "components": [
        {"type": "GameUI", "fields": {
            "placementAreaMask": 1 << PLACEMENT_LAYER, "sphereCastRadius": 1,
            "towerUI": {"ref": "TowerPanel", "component": "TowerUI"},
            "radiusVisualizerController": {"ref": "HUD", "component": "RadiusVisualizerController"}}},
        {"type": "RadiusVisualizerController", "fields": {
            "radiusVisualizerTemplate": {"template": "templates/battle/ui/RangeCircle.json"},
            "radiusVisualizerHeight": 0.05}},
        {"type": "InputController"},
        {"type": "TowerDefenseTouchInput", "fields": {"cameraRig": {"ref": "Stage/Camera", "component": "CameraRig"}}},
        {"type": "TowerDefenseKeyboardMouseInput",
         "fields": {"cameraRig": {"ref": "Stage/Camera", "component": "CameraRig"}}},
        {"type": "TowerDefenseInputSchemeSwitcher"}],
        "children": [{"name": "ZoomedAngle", "transform": {"rotation": [70, 0, 0]}}]})
    objects.append(TOWER_PANEL)
    objects.append({"name": "PauseMenu", "components": [
        {"type": "TemplateCopies", "fields": {"templates": [{"template": "templates/ui/PauseMenu.json"}]}}]})
    doc["objects"] = objects
    write(path, doc)
