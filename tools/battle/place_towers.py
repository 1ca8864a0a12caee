#!/usr/bin/env python3
"""Adds the tower pieces to the two battle scenes: the tower library and the pools of
projectiles and effects, placement grids and pads, the end screen, and rams in the last
waves. Safe to run again: it replaces what an earlier run added."""
import json

PADS = {
    "Battle01": {
        "grids": [("YardGate", [-6, 0, -17], (8, 2))],   # across the yard's way to the stable
        "pads": [("PadCrossroads", [-3.5, 0, 13.5]), ("PadOrchard", [6, 0, 5]), ("PadYardWest", [-7, 0, -9]),
                 ("PadYardEast", [3, 0, -7]), ("PadHillside", [11.5, 0, 13]), ("PadBrook", [17, 0, -6])],
        "rams": ("Wave6", "Paths/NorthGate"),
    },
    "Battle02": {
        "grids": [("WestBridgeGate", [-16, 0, -1], (4, 2)), ("EastBridgeGate", [12, 0, -1], (4, 2)),
                  ("SouthField", [-4, 0, -7], (8, 2))],
        "pads": [("PadWestBank", [-9.5, 0, 7]), ("PadEastBank", [9.5, 0, 7]), ("PadWestLanding", [-9, 0, -10]),
                 ("PadEastLanding", [9, 0, -10]), ("PadShallows", [0, 0, -14])],
        "rams": ("Wave8", "Paths/WestGate"),
    },
}
POOLED = ["templates/battle/projectiles/CannonShell1.json", "templates/battle/projectiles/CannonShell2.json",
          "templates/battle/projectiles/CannonShell3.json", "templates/battle/projectiles/LaserHit1.json",
          "templates/battle/projectiles/LaserHit2.json", "templates/battle/projectiles/LaserHit3.json",
          "templates/battle/projectiles/Missile1.json", "templates/battle/projectiles/Missile2.json",
          "templates/battle/projectiles/Missile3.json", "templates/battle/projectiles/SuperMissile.json",
          "templates/battle/projectiles/RamButt.json", "templates/battle/effects/ShellSmoke.json",
          "templates/battle/effects/Blast.json", "templates/battle/effects/Zap.json", "templates/battle/effects/Frost.json",
          "templates/battle/Ram.json"]
SOUNDS = ["templates/sounds/CannonFire.json", "templates/sounds/LaserZap.json", "templates/sounds/MissileLaunch.json",
          "templates/sounds/SlowHum.json", "templates/sounds/Victory.json", "templates/sounds/Defeat.json"]


def find(o, name):
    if o["name"] == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def component(o, type_):
    return next(c for c in o["components"] if c["type"] == type_)


def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": list(pivot),
                                         "anchoredPosition": pos, "sizeOffset": size}}


def label(text, colour, size, align="MiddleCenter"):
    return {"type": "TextLabel", "fields": {"text": text, "color": colour, "fontSize": size, "alignment": align}}


def button(name, pos, text, calls, colour="#e8a33c"):
    return {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], pos, [220, 64]),
        {"type": "Image", "fields": {"color": colour, "sprite": {"asset": "assets/ui/ButtonShape.json"}}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "Battle/Sounds", "component": "SoundSet"},
                                                   "method": "Play", "argument": "button"}] + calls}}],
        "children": [{"name": "Label", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]), label(text, "#3b1f08", 28)]}]}


def end_screen():
    screen = {"ref": "EndGame", "component": "EndGameScreen"}
    stars = [{"name": f"Star{i}", "components": [rect([0.5, 0.5], [0.5, 0.5], [-90 + 90 * i, 20], [72, 72]),
                                                  {"type": "Image", "fields": {"color": "#5a5040",
                                                                               "sprite": {"asset": "assets/ui/Star.json"}}}]}
             for i in range(3)]
    return {"name": "EndGame", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}},
        {"type": "AudioSource", "fields": {"outputMixer": {"asset": "assets/audio/GameMixer.json"}, "outputGroup": "SFX"}},
        {"type": "EndGameScreen", "fields": {
            "audioSource": {"ref": "EndGame", "component": "AudioSource"},
            "endGameCanvas": {"ref": "EndGame", "component": "Canvas"},
            "endGameMessageText": {"ref": "EndGame/Panel/Headline", "component": "TextLabel"},
            "background": {"ref": "EndGame/Panel", "component": "Image"},
            "winBackgroundColor": [0.22, 0.45, 0.25, 0.92], "loseBackgroundColor": [0.5, 0.16, 0.14, 0.92],
            "nextLevelButton": {"ref": "EndGame/Panel/Next", "component": "Canvas"}}}],
        "children": [{"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [720, 420]),
                                                      {"type": "Image", "fields": {"color": "#303030"}}],
                      "children": [
                          {"name": "Headline", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 140], [680, 70]),
                                                              label("", "#fff4d6", 48)]},
                          {"name": "Stars", "children": stars},
                          button("Retry", [-120, -130], "Retry", [{"target": screen, "method": "RestartLevel"}]),
                          button("Menu", [120, -130], "Main menu", [{"target": screen, "method": "GoToMainMenu"}]),
                          dict(button("Next", [0, -60], "Next battle", [{"target": screen, "method": "GoToNextLevel"}],
                                      "#8fd16a"),
                               components=button("Next", [0, -60], "Next battle",
                                                 [{"target": screen, "method": "GoToNextLevel"}], "#8fd16a")["components"]
                               + [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}])]}]}


def placement(spec):
    kids = []
    for name, pos, dims in spec["grids"]:
        kids.append({"name": name, "transform": {"position": pos}, "components": [
            {"type": "BoxShape", "fields": {"isTrigger": True}},
            {"type": "TowerPlacementGrid", "fields": {
                "dimensions": {"x": dims[0], "y": dims[1]}, "gridSize": 1,
                "placementTileTemplate": {"template": "templates/battle/PlacementTile.json", "component": "PlacementTile"},
                "placementTileTemplateMobile": {"template": "templates/battle/PlacementTile.json", "component": "PlacementTile"}}}]})
    for name, pos in spec["pads"]:
        kids.append({"name": name, "transform": {"position": pos}, "components": [
            {"type": "BoxShape", "fields": {"isTrigger": True, "size": [2.2, 0.1, 2.2]}},
            {"type": "SingleTowerPlacementArea", "fields": {
                "placementTileTemplate": {"template": "templates/battle/PlacementPad.json", "component": "PlacementTile"},
                "placementTileTemplateMobile": {"template": "templates/battle/PlacementPad.json", "component": "PlacementTile"}}}]})
    return {"name": "Placement", "children": kids}


for scene, spec in PADS.items():
    path = f"content/scenes/{scene}.json"
    doc = json.load(open(path))
    doc["objects"] = [o for o in doc["objects"] if o["name"] not in ("Placement", "EndGame")]
    battle = doc["objects"][0]
    level = component(find(battle, "Level"), "LevelManager")
    level["fields"]["towerLibrary"] = {"asset": "assets/battle/TowerLibrary.json"}
    pools = component(find(battle, "Pools"), "PoolManager")["fields"]["poolables"]
    known = {p["template"] for p in pools}
    pools += [{"template": t, "component": "Poolable"} for t in POOLED if t not in known]
    sounds = component(find(battle, "Sounds"), "SoundSet")["fields"]["sounds"]
    have = {s["template"] for s in sounds}
    sounds += [{"template": t} for t in SOUNDS if t not in have]
    wave_name, node = spec["rams"]
    wave = find(battle, wave_name)["components"][0]["fields"]["spawnInstructions"]
    wave[:] = [i for i in wave if i["agentConfiguration"]["asset"] != "assets/battle/Ram.json"]
    wave += [{"agentConfiguration": {"asset": "assets/battle/Ram.json"}, "delayToSpawn": d,
              "startingNode": {"ref": node, "component": "Node"}} for d in (1.5, 1.2)]
    doc["objects"].append(placement(spec))
    doc["objects"].append(end_screen())
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")

# Projectiles hit enemies through a damage collider on each enemy kind; kills pay loot.
LOOT = {"Boar": 6, "Hare": 3, "Crow": 4, "Ram": 8}
for kind in ("Boar", "Hare", "Crow", "Ram"):
    path = f"content/templates/battle/{kind}.json"
    doc = json.load(open(path))
    comps = doc["object"]["components"]
    if not any(c["type"] == "DamageCollider" for c in comps):
        comps.append({"type": "DamageCollider", "fields": {}})
    if not any(c["type"] == "LootDrop" for c in comps):
        comps.append({"type": "LootDrop", "fields": {"lootDropped": LOOT[kind]}})
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
print("scenes updated")

# A showcase of the meadow with towers of every kind standing from the start.
doc = json.load(open("content/scenes/Battle01.json"))
lib = "templates/battle/towers/"
presets = [("Laser", "PadCrossroads", (0, 0), 1), ("Missile", "PadOrchard", (0, 0), 2), ("Cannon", "PadYardWest", (0, 0), 2),
           ("SlowField", "PadYardEast", (0, 0), 1), ("Income", "PadHillside", (0, 0), 0), ("Super", "PadBrook", (0, 0), 0),
           ("Laser", "YardGate", (0, 0), 2), ("Cannon", "YardGate", (6, 0), 0)]
doc["objects"].append({"name": "Presets", "components": [{"type": "TowerPresets", "fields": {"towers": [
    {"tower": {"template": f"{lib}{kind}Tower.json", "component": "Tower"},
     "area": {"ref": f"Placement/{area}", "component": "TowerPlacementGrid" if area == "YardGate" else "SingleTowerPlacementArea"},
     "cell": {"x": cell[0], "y": cell[1]}, "level": level} for kind, area, cell, level in presets]}}]})
for o in doc["objects"]:
    if o["name"] == "BattleCanvas":
        for c in o.get("children", []):
            if c["name"] == "Title":
                c["components"][1]["fields"]["text"] = "Meadow Siege: tower showcase"
with open("content/scenes/TowerShowcase.json", "w") as f:
    json.dump(doc, f, indent=2)
    f.write("\n")
with open("content/scenes.json") as f:
    listing = json.load(f)
if "TowerShowcase" not in listing["scenes"]:
    listing["scenes"].append("TowerShowcase")
    with open("content/scenes.json", "w") as f:
        json.dump(listing, f, indent=1)
        f.write("\n")
