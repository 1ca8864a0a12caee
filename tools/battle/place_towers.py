#!/usr/bin/env python3
"""Adds the tower pieces to the two battle scenes: the tower library and the pools of
projectiles and effects, placement grids and pads, the end screen, and rams in the last
waves. Safe to run again: it replaces what an earlier run added."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_json import write_json  # noqa: E402
from battle_content import place_sound  # noqa: E402

PADS = {
    "Battle01": {
        "grids": [("YardGate", [-6, 0, -17], (8, 2))],   # across the yard's way to the stable
        "pads": [("PadCrossroads", [-3.5, 0, 13.5]), ("PadOrchard", [6, 0, 5]), ("PadYardWest", [-7, 0, -9]),
                 ("PadYardEast", [3, 0, -7]), ("PadHillside", [11.5, 0, 13]), ("PadBrook", [17, 0, -6])],
        "rams": ("Wave6", "Paths/NorthGate"),
        "healthLeft": "Stable health left: {0} of {1}",
    },
    "Battle02": {
        "grids": [("WestBridgeGate", [-16, 0, -1], (4, 2)), ("EastBridgeGate", [12, 0, -1], (4, 2)),
                  ("SouthField", [-4, 0, -7], (8, 2))],
        "pads": [("PadWestBank", [-9.5, 0, 7]), ("PadEastBank", [9.5, 0, 7]), ("PadWestLanding", [-9, 0, -10]),
                 ("PadEastLanding", [9, 0, -10]), ("PadShallows", [0, 0, -14])],
        "rams": ("Wave8", "Paths/WestGate"),
        "healthLeft": "Stables' health left: {0} of {1}",
    },
}
POOLED = ["templates/battle/projectiles/CannonShell1.json", "templates/battle/projectiles/CannonShell2.json",
          "templates/battle/projectiles/CannonShell3.json", "templates/battle/projectiles/LaserHit1.json",
          "templates/battle/projectiles/LaserHit2.json", "templates/battle/projectiles/LaserHit3.json",
          "templates/battle/projectiles/Missile1.json", "templates/battle/projectiles/Missile2.json",
          "templates/battle/projectiles/Missile3.json", "templates/battle/projectiles/SuperMissile.json",
          "templates/battle/projectiles/RamButt.json", "templates/battle/effects/ShellSmoke.json",
          "templates/battle/effects/MissileExhaust.json", "templates/battle/effects/Blast.json",
          "templates/battle/effects/Zap.json", "templates/battle/effects/Frost.json",
          "templates/battle/Ram.json"]
SOUNDS = ["templates/sounds/CannonFire.json", "templates/sounds/LaserZap.json", "templates/sounds/MissileLaunch.json",
          "templates/sounds/SlowHum.json", "templates/sounds/Victory.json", "templates/sounds/Defeat.json",
          "templates/sounds/TowerPlace.json", "templates/sounds/TowerUpgrade.json", "templates/sounds/TowerSell.json",
          "templates/sounds/WaveStart.json"]
SOUNDSET = {"ref": "Battle/Sounds", "component": "SoundSet"}
MUSIC = {"ref": "Music", "component": "SceneMusic"}


def sound_template(name):
    return {"template": f"templates/sounds/{name}.json", "component": "SimpleFXSynth"}


# The battle's theme, its lift for the last wave and the end screen's two closes.
def music():
    return {"name": "Music", "components": [{"type": "SceneMusic", "fields": {"themes": [
        sound_template(t) for t in ("BattleTheme", "BattleLift", "VictoryTheme", "DefeatTheme")]}}]}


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


def button(name, pos, text, calls, colour="#e8a33c", size=(240, 66), extra=()):
    return {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], pos, list(size)),
        {"type": "Image", "fields": {"color": colour, "pointerTarget": True,
                                     "sprite": {"asset": "assets/ui/ButtonShape.json"}}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "Battle/Sounds", "component": "SoundSet"},
                                                   "method": "Play", "argument": "button"}] + calls}}] + list(extra),
        "children": [{"name": "Label", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]), label(text, "#3b1f08", 30)]}]}


# The end screen: a shade over the field, the headline, the star row of the checkpoint
# levels (earned stars turn gold), what earned them (`health_left`: {0} the health the
# stables kept, {1} their whole health) and the three ways on. It opens above the HUD, the
# tower panel and the pause button (a finished battle is not paused and resumed), below
# the pause overlay.
END_SCREEN_SORT_ORDER = 42


def end_screen(health_left):
    screen = {"ref": "EndGame", "component": "EndGameScreen"}
    star_row = "EndGame/Panel/Stars"
    stars = [{"name": f"Star{i}", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [(i - 1) * 130, -6 if i == 1 else -20], [124, 124] if i == 1 else [100, 100]),
        {"type": "Image", "fields": {"sprite": {"asset": "assets/ui/hud/StarEmpty.json"}}}]} for i in range(3)]
    return {"name": "EndGame", "components": [
        {"type": "Canvas", "enabled": False, "fields": {"referenceResolution": [1280, 720],
                                                        "sortOrder": END_SCREEN_SORT_ORDER}},
        {"type": "EndGameScreen", "fields": {
            "victorySound": "victory", "defeatSound": "defeat",
            "audioSource": {"ref": "Battle/Sounds", "component": "SoundSet"},
            "endMusic": {"music": MUSIC, "victory": "victoryTheme", "defeat": "defeatTheme"},
            "endGameCanvas": {"ref": "EndGame", "component": "Canvas"},
            "endGameMessageText": {"ref": "EndGame/Panel/Headline", "component": "TextLabel"},
            "scorePanel": {"ref": star_row, "component": "ScorePanel"},
            "background": {"ref": "EndGame/Panel", "component": "Image"},
            "winBackgroundColor": [0.2, 0.45, 0.24, 0.95], "loseBackgroundColor": [0.52, 0.17, 0.14, 0.95],
            "nextLevelButton": {"ref": "EndGame/Panel/Next", "component": "Canvas"},
            "healthLeftText": {"ref": "EndGame/Panel/HealthLeft", "component": "TextLabel"},
            "healthLeftFormat": health_left,
            "watchAgainButton": {"ref": "EndGame/Panel/Watch", "component": "Canvas"},
            "replayNoticeText": {"ref": "EndGame/Notice", "component": "TextLabel"}}}],
        "children": [
            {"name": "Shade", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                             {"type": "Image", "fields": {"color": [0, 0, 0, 0.4], "pointerTarget": True}}]},
            {"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 40], [720, 440]),
                                             {"type": "Image", "fields": {"color": "#303030", "pointerTarget": True,
                                                                          "sprite": {"asset": "assets/ui/Panel.json"}}}],
             "children": [
                 {"name": "Headline", "components": [rect([0.5, 1], [0.5, 1], [0, -30], [680, 76], (0.5, 1)),
                                                     label("", "#fff4d6", 50)]},
                 {"name": "Stars", "components": [
                     rect([0.5, 1], [0.5, 1], [0, -100], [420, 130], (0.5, 1)),
                     {"type": "ScorePanel", "fields": {
                         "starImages": [{"ref": f"{star_row}/Star{i}", "component": "Image"} for i in range(3)],
                         "achievedStarSprite": {"asset": "assets/ui/hud/StarFull.json"}}}],
                  "children": stars},
                 {"name": "HealthLeft", "components": [rect([0.5, 1], [0.5, 1], [0, -232], [680, 32], (0.5, 1)),
                                                       label("", "#fff4d6", 26)]},
                 button("Next", [0, -85], "Next battle", [{"target": screen, "method": "GoToNextLevel"}], "#8fd16a",
                        (300, 72), [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}]),
                 button("Retry", [-236, -172], "Retry", [{"target": screen, "method": "RestartLevel"}], size=(216, 66)),
                 button("Watch", [0, -172], "Watch again", [{"target": screen, "method": "WatchAgain"}], "#7cc4e8",
                        (216, 66), [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}]),
                 button("Menu", [236, -172], "Main menu", [{"target": screen, "method": "GoToMainMenu"}], size=(216, 66))]},
            # Why "Watch again" went: the recording could not be read.
            {"name": "Notice", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, -212], [720, 34]),
                                              label("", "#fff4d6", 24)]}]}


# A replay's bar at the top of the field: the label "Replay", the speed (1×, 2×, 4×) and
# the way out. Nothing of it takes the pointer: the recorded presses must land on what
# they landed on when the battle was played (ReplayBar.h).
REPLAY_BAR_SORT_ORDER = 41


def replay_bar():
    def pill(name, pos, size, colour, text, text_colour, font):
        return {"name": name, "components": [
            rect([0.5, 1], [0.5, 1], pos, size, (0.5, 1)),
            {"type": "Image", "fields": {"color": colour, "pointerTarget": False,
                                         "sprite": {"asset": "assets/ui/ButtonShape.json"}}}],
            "children": [{"name": "Label", "components": [
                rect([0, 0], [1, 1], [0, 0], [0, 0]),
                {"type": "TextLabel", "fields": {"text": text, "color": text_colour, "fontSize": font,
                                                 "alignment": "MiddleCenter", "pointerTarget": False}}]}]}
    return {"name": "ReplayBar", "components": [
        {"type": "Canvas", "enabled": False, "fields": {"referenceResolution": [1280, 720],
                                                        "sortOrder": REPLAY_BAR_SORT_ORDER}},
        {"type": "ReplayBar", "fields": {
            "replayCanvas": {"ref": "ReplayBar", "component": "Canvas"},
            "speedButton": {"ref": "ReplayBar/Speed", "component": "UiRect"},
            "speedText": {"ref": "ReplayBar/Speed/Label", "component": "TextLabel"},
            "leaveButton": {"ref": "ReplayBar/Leave", "component": "UiRect"}}}],
        "children": [pill("Replay", [-150, -14], [170, 56], "#c0392b", "Replay", "#ffffff", 32),
                     pill("Speed", [10, -18], [110, 48], "#e8a33c", "1×", "#3b1f08", 28),
                     pill("Leave", [140, -18], [130, 48], "#e8a33c", "Leave", "#3b1f08", 28)]}


# A battle started straight from its scene keeps the saved progress as the checkpoint
# levels do; coming from the menu, the menu's long-lived manager stays and this copy goes.
def game_manager():
    return {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "gameMixer": {"asset": "assets/audio/GameMixer.json"}, "masterVolumeParameter": "MasterVolume",
        "sfxVolumeParameter": "SFXVolume", "musicVolumeParameter": "MusicVolume",
        "levelList": {"asset": "assets/levels.json"}, "playerList": {"asset": "assets/players.json"}}}]}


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


def place_field_sounds(o):
    """The scene's own sources of field sounds (the bases' charge and hit) are placed."""
    comps = o.get("components", [])
    if any(c["type"] == "RandomAudioSource" for c in comps):
        for c in comps:
            if c["type"] == "AudioSource":
                c["fields"] = place_sound(c.get("fields", {}))
    for child in o.get("children", []):
        place_field_sounds(child)


for scene, spec in PADS.items():
    path = f"content/scenes/{scene}.json"
    doc = json.load(open(path))
    for o in doc["objects"]:
        place_field_sounds(o)
    doc["objects"] = [o for o in doc["objects"]
                      if o["name"] not in ("Placement", "EndGame", "ReplayBar", "GameManager", "Music")]
    battle = doc["objects"][0]
    level = component(find(battle, "Level"), "LevelManager")
    level["fields"]["towerLibrary"] = {"asset": "assets/battle/TowerLibrary.json"}
    pools = component(find(battle, "Pools"), "PoolManager")["fields"]["poolables"]
    known = {p["template"] for p in pools}
    pools += [{"template": t, "component": "Poolable"} for t in POOLED if t not in known]
    sounds = component(find(battle, "Sounds"), "SoundSet")["fields"]["sounds"]
    have = {s["template"] for s in sounds}
    sounds += [{"template": t} for t in SOUNDS if t not in have]
    waves = component(find(battle, "Level"), "WaveManager")["fields"]
    waves["waveStarted"] = [{"target": SOUNDSET, "method": "PlayOneShot", "argument": "waveStart"}]
    waves["lastWaveStarted"] = [{"target": MUSIC, "method": "Play", "argument": "battleLift"}]
    wave_name, node = spec["rams"]
    wave = find(battle, wave_name)["components"][0]["fields"]["spawnInstructions"]
    wave[:] = [i for i in wave if i["agentConfiguration"]["asset"] != "assets/battle/Ram.json"]
    wave += [{"agentConfiguration": {"asset": "assets/battle/Ram.json"}, "delayToSpawn": d,
              "startingNode": {"ref": node, "component": "Node"}} for d in (1.5, 1.2)]
    doc["objects"].append(placement(spec))
    doc["objects"].append(end_screen(spec["healthLeft"]))
    doc["objects"].append(replay_bar())
    doc["objects"].append(game_manager())
    doc["objects"].append(music())
    write_json(path, doc)



def body_renderers(o, path, out):
    """Paths of the renderers that make up an enemy's body: not its health bar nor its shadow."""
    for child in o.get("children", []):
        if child["name"] in ("HealthBar", "Shadow"):
            continue
        here = f"{path}/{child['name']}"
        if any(c["type"] == "MeshRenderer" for c in child.get("components", [])):
            out.append({"ref": here, "component": "MeshRenderer"})
        body_renderers(child, here, out)
    return out


# Projectiles hit enemies through a damage collider on each enemy kind; kills pay loot; a
# hit lights the body up for a moment.
LOOT = {"Boar": 6, "Hare": 3, "Crow": 4, "Ram": 8}
BLOB_RADIUS = {"Boar": 0.9, "Hare": 0.5, "Ram": 0.9}
for kind in ("Boar", "Hare", "Crow", "Ram"):
    path = f"content/templates/battle/{kind}.json"
    doc = json.load(open(path))
    comps = doc["object"]["components"]
    if not any(c["type"] == "DamageCollider" for c in comps):
        comps.append({"type": "DamageCollider", "fields": {}})
    if not any(c["type"] == "LootDrop" for c in comps):
        comps.append({"type": "LootDrop", "fields": {"lootDropped": LOOT[kind]}})
    component(doc["object"], "DeathEffect")["fields"]["deathSound"] = sound_template("EnemyDeath")
    comps[:] = [c for c in comps if c["type"] not in ("HitTint", "BlobShadow")]
    comps.append({"type": "HitTint", "fields": {"renderers": body_renderers(doc["object"], kind, [])}})
    # Walkers carry a soft shadow where the quality level draws no shadow map; crows fly.
    if kind in BLOB_RADIUS:
        comps.append({"type": "BlobShadow", "fields": {"radius": BLOB_RADIUS[kind]}})
    write_json(path, doc)
# The puff where an enemy falls carries the death sound: a world source that outlasts the enemy.
path = "content/templates/battle/DeathPuff.json"
doc = json.load(open(path))
comps = doc["object"]["components"]
if not any(c["type"] == "AudioSource" for c in comps):
    comps.append({"type": "AudioSource", "fields": {"outputMixer": {"asset": "assets/audio/GameMixer.json"},
                                                    "outputGroup": "SFX", "volume": 0.8}})
write_json(path, doc)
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
write_json("content/scenes/TowerShowcase.json", doc)
with open("content/scenes.json") as f:
    listing = json.load(f)
if "TowerShowcase" not in listing["scenes"]:
    listing["scenes"].append("TowerShowcase")
    with open("content/scenes.json", "w") as f:
        json.dump(listing, f, indent=1)
        f.write("\n")
