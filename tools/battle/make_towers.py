#!/usr/bin/env python3
"""Writes the battle's towers: level data with icons, level templates, tower templates,
projectiles, effects, sounds, the tower library, the placement tile and the attacking
enemy kind. Run from the repository root; the files it writes are content to commit."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from battle_content import ROOT, material, place_sound, write  # noqa: E402,F401

PLAYER = {"asset": "assets/battle/PlayerAlignment.json"}
ENEMY = {"asset": "assets/battle/EnemyAlignment.json"}
MIXER = {"asset": "assets/audio/GameMixer.json"}


def box(name, pos, scale, mat, children=None, rotation=None):
    o = {"name": name, "transform": {"position": pos, "scale": scale},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [mat]}}]}
    if rotation:
        o["transform"]["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def sound(name, fx, duration, layers):
    write(f'templates/sounds/{name}.json', {"object": {"name": name, "components": [
        {"type": "AudioSource", "fields": {"outputMixer": MIXER, "outputGroup": "SFX", "volume": 0.8, "loop": False}},
        {"type": "SimpleFXSynth", "fields": {"fxName": fx, "duration": duration, "playOnStart": False, "layers": layers}}]}})
    return {"template": f"templates/sounds/{name}.json", "component": "SimpleFXSynth"}


def layer(osc, freq, vol, filt="Lowpass", cutoff=2000, res=0.7071):
    return {"oscType": osc, "oscillatorFrequency": freq, "volumeEnvelope": {"linear": vol},
            "filterType": filt, "cutoffEnvelope": cutoff, "resonanceEnvelope": res}


SOUNDS = {
    "cannon": sound("CannonFire", "cannonFire", 0.35, [
        layer("Random", 0, [[0, 0.6], [0.3, 0.2], [1, 0]], "Lowpass", {"linear": [[0, 1200], [1, 200]]}),
        layer("Sin", 70, [[0, 0.5], [1, 0]])]),
    "laser": sound("LaserZap", "laserZap", 0.18, [
        layer("Saw", 1400, [[0, 0.25], [1, 0]], "Bandpass", {"linear": [[0, 4000], [1, 900]]}, 2.0)]),
    "missile": sound("MissileLaunch", "missileLaunch", 0.5, [
        layer("Random", 0, [[0, 0.1], [0.2, 0.4], [1, 0]], "Bandpass", {"linear": [[0, 600], [1, 3000]]}, 1.2)]),
    "slow": sound("SlowHum", "slowHum", 0.4, [
        layer("Sin", 330, [[0, 0], [0.3, 0.25], [1, 0]]), layer("Sin", 495, [[0, 0], [0.5, 0.15], [1, 0]])]),
    "coin": {"template": "templates/sounds/Coin.json", "component": "SimpleFXSynth"},
    "ram": {"template": "templates/sounds/TowerHit.json", "component": "SimpleFXSynth"},
}


def audio(name, clips):
    return {"name": name, "components": [
        {"type": "AudioSource", "fields": place_sound({"outputMixer": MIXER, "outputGroup": "SFX", "volume": 0.7})},
        {"type": "RandomAudioSource", "fields": {"clips": {"weightedItems": [{"clip": c, "weight": 1} for c in clips]}}}]}


def particles(name, colour, end, count=10, speed=2, size=0.25, life=0.4, pos=(0, 0, 0), loop=False, rate=0,
              play=False, extra=None):
    f = {"duration": 0.3, "loop": loop, "playOnEnable": play, "startLifetime": life, "startSpeed": speed,
         "startSize": size, "endSize": size * 0.3, "startColour": colour, "endColour": end,
         "emissionRate": rate, "burstCount": count, "maxParticles": max(count * 3, 20), "gravity": 0,
         "shapeRadius": 0.1, "coneAngle": 25}
    f.update(extra or {})
    return {"name": name, "transform": {"position": list(pos)}, "components": [{"type": "ParticleSystem", "fields": f}]}


# Effects -------------------------------------------------------------------------------
# Sizes are for the battle's opening view, some 15 pixels to the metre: a shot, its trail
# and its impact each span several pixels there.
def pulse(name, mesh, mat, duration, scales, colours, pos=(0, 0, 0)):
    """A flash that grows from the first scale to the second and fades between the colours."""
    return {"name": name, "transform": {"position": list(pos), "scale": scales[0]}, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [mat]}},
        {"type": "EffectPulse", "fields": {"duration": duration, "startScale": scales[0], "endScale": scales[1],
                                           "startColour": colours[0], "endColour": colours[1]}}]}


def smoke_trail(name, smoke, trail_from, trail_to, width):
    write(f'templates/battle/effects/{name}.json', {"object": {"name": name, "components": [
        {"type": "PoolableEffect", "fields": {"initialPoolCapacity": 24}},
        {"type": "ParticleSystem", "fields": {"duration": 1, "loop": True, "playOnEnable": True, "startLifetime": 0.5,
                                              "startSpeed": 0.2, "startSize": 0.25, "endSize": 0.6,
                                              "startColour": smoke, "endColour": [0.8, 0.78, 0.72, 0],
                                              "emissionRate": 30, "burstCount": 0, "maxParticles": 30, "gravity": -0.1,
                                              "shapeRadius": 0.05, "coneAngle": 20}},
        {"type": "Trail", "fields": {"time": 0.7, "minVertexDistance": 0.3, "startWidth": width, "endWidth": 0.15,
                                     "startColour": trail_from, "endColour": trail_to}},
        {"type": "SelfDestroyTimer", "fields": {"time": 0.8}}]}})
    return {"template": f"templates/battle/effects/{name}.json"}


SHELL_TRAIL = smoke_trail("ShellSmoke", [0.78, 0.76, 0.72, 0.5], [1, 0.85, 0.4, 1], [1, 0.5, 0.15, 0], 0.55)
MISSILE_TRAIL = smoke_trail("MissileExhaust", [0.78, 0.76, 0.72, 0.5], [1, 0.5, 0.1, 1], [0.9, 0.15, 0.05, 0], 0.6)
flash_mat = material("ImpactFlash", "#ffffff")
write('templates/battle/effects/Blast.json', {"object": {"name": "Blast", "components": [
    {"type": "Poolable", "fields": {"initialPoolCapacity": 12}},
    {"type": "ParticleSystem", "fields": {"duration": 0.3, "loop": False, "playOnEnable": False, "startLifetime": 0.45,
                                          "startSpeed": 4, "startSize": 0.7, "endSize": 1.4, "startColour": "#ffb347",
                                          "endColour": [0.4, 0.3, 0.25, 0], "emissionRate": 0, "burstCount": 22,
                                          "maxParticles": 30, "gravity": 0.5, "shapeRadius": 0.2, "coneAngle": 80}},
    {"type": "SelfDestroyTimer", "fields": {"time": 0.8}}], "children": [
    pulse("Flash", "Sphere", flash_mat, 0.2, ([0.4, 0.4, 0.4], [1.6, 1.6, 1.6]),
          ([1, 0.95, 0.7, 0.95], [1, 0.55, 0.15, 0])),
    # The splash: a disc as wide as a shell's burst, spreading and fading.
    pulse("Ring", "Cylinder", flash_mat, 0.4, ([0.5, 0.02, 0.5], [3.6, 0.02, 3.6]),
          ([1, 0.75, 0.35, 0.7], [1, 0.45, 0.15, 0]))]}})
write('templates/battle/effects/Zap.json', {"object": {"name": "Zap", "components": [
    {"type": "Poolable", "fields": {"initialPoolCapacity": 16}},
    {"type": "ParticleSystem", "fields": {"duration": 0.2, "loop": False, "playOnEnable": False, "startLifetime": 0.25,
                                          "startSpeed": 3, "startSize": 0.5, "endSize": 0.1, "startColour": "#7ff6ff",
                                          "endColour": [0.5, 0.9, 1, 0], "emissionRate": 0, "burstCount": 14,
                                          "maxParticles": 20, "gravity": 0, "shapeRadius": 0.15, "coneAngle": 90}},
    {"type": "SelfDestroyTimer", "fields": {"time": 0.4}}], "children": [
    pulse("Flash", "Sphere", flash_mat, 0.18, ([0.3, 0.3, 0.3], [1.1, 1.1, 1.1]),
          ([0.85, 1, 1, 0.95], [0.4, 0.9, 1, 0]))]}})
write('templates/battle/effects/Frost.json', {"object": {"name": "Frost", "components": [
    {"type": "Poolable", "fields": {"initialPoolCapacity": 16}},
    {"type": "ParticleSystem", "fields": {"duration": 1, "loop": True, "playOnEnable": True, "startLifetime": 0.6,
                                          "startSpeed": 0.4, "startSize": 0.2, "endSize": 0.05, "startColour": "#bfe8ff",
                                          "endColour": [0.8, 0.95, 1, 0], "emissionRate": 12, "burstCount": 0,
                                          "maxParticles": 12, "gravity": -0.2, "shapeRadius": 0.4, "coneAngle": 60}}]}})
BLAST = {"template": "templates/battle/effects/Blast.json", "component": "ParticleSystem"}
ZAP = {"template": "templates/battle/effects/Zap.json", "component": "ParticleSystem"}

# Projectiles ---------------------------------------------------------------------------
shell_mat = material("Shell", "#3a3230", [0.9, 0.45, 0.1])
missile_mat = material("Missile", "#d9d9d9", [0.25, 0.25, 0.25])
flame_mat = material("MissileTail", "#ff7a1a", [1, 0.55, 0.1])
beam_mat = material("LaserBeam", "#000000", [0.35, 1, 1])  # its own light alone: the same cyan in sun and shade


# Physics layers of game/battle/level/BattleLayers.h: shots pass through the towers' ranges
# unseen by them.
RANGE_LAYER = 10
SHOT_LAYER = 11


def projectile_body(name, radius, mat, scale, components, pool=24, children=()):
    return {"object": {"name": name, "layer": SHOT_LAYER, "components": [
        {"type": "Poolable", "fields": {"initialPoolCapacity": pool}},
        {"type": "PhysicsBody", "fields": {"mass": 0.5, "useGravity": components.pop(0)}},
        {"type": "SphereShape", "fields": {"radius": radius}}] + components,
        "children": [box("Look", [0, 0, 0], scale, mat)] + list(children)}}


def shell(name, damage, splash, range_):
    write(f'templates/battle/projectiles/{name}.json', projectile_body(name, 0.2, shell_mat, [0.55, 0.55, 0.55], [True,
        {"type": "BallisticProjectile", "fields": {"arcPreference": "PreferLow", "fireMode": "UseLaunchSpeed",
                                                   "startSpeed": 16, "collisionIgnoreTime": 0.35}},
        {"type": "Damager", "fields": {"damage": damage, "alignment": PLAYER, "collisionParticles": BLAST}},
        {"type": "SplashDamager", "fields": {"attackRange": range_, "damageAmount": splash, "alignment": PLAYER}},
        {"type": "ContactDestroyer", "fields": {"yDestroyPoint": -50}},
        {"type": "ProjectileEffect", "fields": {"effectTemplate": SHELL_TRAIL}},
        {"type": "SelfDestroyTimer", "fields": {"time": 5}}]))
    return {"template": f"templates/battle/projectiles/{name}.json"}


def missile(name, damage, splash, wobble=False, speed=6, accel=14):
    kind = "WobblingHomingProjectile" if wobble else "HomingLinearProjectile"
    fields = {"startSpeed": speed, "acceleration": accel, "leadTarget": True, "leadingPrecision": 2}
    if wobble:
        fields.update({"wobbleTimeRange": [0.4, 0.7], "wobbleMagnitude": 7, "turningTime": 0.3})
    write(f'templates/battle/projectiles/{name}.json', projectile_body(name, 0.2, missile_mat, [0.3, 0.3, 0.85], [False,
        {"type": kind, "fields": fields},
        {"type": "Damager", "fields": {"damage": damage, "alignment": PLAYER, "collisionParticles": BLAST}},
        {"type": "SplashDamager", "fields": {"attackRange": 0.8, "damageAmount": splash, "alignment": PLAYER}},
        {"type": "ContactDestroyer", "fields": {"yDestroyPoint": -50}},
        {"type": "ProjectileEffect", "fields": {"effectTemplate": MISSILE_TRAIL}},
        {"type": "SelfDestroyTimer", "fields": {"time": 4}}],
        children=[box("Tail", [0, 0, -0.5], [0.22, 0.22, 0.2], flame_mat)]))
    return {"template": f"templates/battle/projectiles/{name}.json"}


def hitscan(name, damage, alignment, particles_, beam=None):
    """An instant attack; `beam` (a material) draws its line from muzzle to target while it is armed."""
    components = [
        {"type": "Poolable", "fields": {"initialPoolCapacity": 16}},
        {"type": "HitscanAttack", "fields": {"delay": 0.1}},
        {"type": "Damager", "fields": {"damage": damage, "alignment": alignment, "collisionParticles": particles_}}]
    doc = {"object": {"name": name, "components": components}}
    if beam:
        components.append({"type": "HitscanBeam", "fields": {"beam": {"ref": f"{name}/Beam"}, "width": 0.3}})
        doc["object"]["children"] = [{"name": "Beam", "active": False, "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [beam]}}]}]
    write(f'templates/battle/projectiles/{name}.json', doc)
    return {"template": f"templates/battle/projectiles/{name}.json"}


# Towers --------------------------------------------------------------------------------
stone = {"asset": "assets/battle/materials/Stone.json"}
wood = {"asset": "assets/battle/materials/Trunk.json"}
colours = {"Cannon": "#8a6d4b", "Laser": "#3f7fbf", "Missile": "#9b3b3b", "SlowField": "#5fb8d8",
           "Income": "#e0b83a", "Super": "#7a4fb0"}
icons = {"Cannon": ("Circle", None), "Laser": ("Star", 4), "Missile": ("Star", 3), "SlowField": ("Star", 6),
         "Income": ("Circle", None), "Super": ("Star", 5)}


def icon(kind):
    shape, points = icons[kind]
    fields = {"shape": shape, "color": colours[kind], "outlineWidth": 2, "outlineColor": "#2a2a2a"}
    if points:
        fields.update({"points": points, "innerRatio": 0.5})
    write(f'assets/battle/towers/{kind}Icon.json', {"type": "Sprite", "fields": fields})
    return {"asset": f"assets/battle/towers/{kind}Icon.json"}


# `upgrade` tells what upgrading to this level brings; the tower panel shows it while the
# level before is built (the first level's is never shown).
def level_data(kind, n, cost, sell, health, text, upgrade):
    write(f'assets/battle/towers/{kind}Level{n}.json', {"type": "TowerLevelData", "fields": {
        "description": text, "upgradeDescription": upgrade, "cost": cost, "sell": sell,
        "maxHealth": health, "startingHealth": health, "icon": icon(kind)}})
    return {"asset": f"assets/battle/towers/{kind}Level{n}.json"}


def targetter(path, radius, turret=None, search=0.2):
    fields = {"searchRate": search, "attachedCollider": {"ref": path, "component": "SphereShape"},
              "turretXRotationRange": [-30, 60]}
    if turret:
        fields["turret"] = {"ref": turret}
    return [{"type": "SphereShape", "fields": {"radius": radius, "isTrigger": True}},
            {"type": "Targetter", "fields": fields}]


def level_template(kind, n, data, height, attack_components, turret_children=(), extra_children=()):
    name = f"{kind}Level{n}"
    mat = material(f"{kind}Tower", colours[kind])
    top = 0.8 + 0.4 * n
    children = [box("Base", [0, 0.4, 0], [1.8, 0.8, 1.8], stone),
                box("Body", [0, 0.8 + 0.2 * n, 0], [1.3 - 0.1 * n, 0.4 * n, 1.3 - 0.1 * n], mat)]
    for i in range(n):  # one band per level, so levels read at a glance
        children.append(box(f"Band{i}", [0, 0.9 + 0.4 * i, 0], [1.35, 0.06, 1.35], wood))
    if turret_children:
        children.append({"name": "Turret", "transform": {"position": [0, top, 0]}, "children": list(turret_children)})
    children += list(extra_children)
    if attack_components:
        children.append({"name": "Attack", "layer": RANGE_LAYER, "transform": {"position": [0, top, 0]},
                         "components": attack_components})
    write(f'templates/battle/towers/{name}.json', {"object": {"name": name, "components": [
        {"type": "TowerLevel", "fields": {"levelData": data}}], "children": children}})
    return {"template": f"templates/battle/towers/{name}.json", "component": "TowerLevel"}


def attack(name, projectile, launcher, rate, radius, sound_, multi=False, points=("Turret/Muzzle",), turret=True,
           launcher_fields=None):
    base = name
    comps = targetter(f"{base}/Attack", radius, f"{base}/Turret" if turret else None)
    comps += [{"type": launcher, "fields": dict(launcher_fields or {},
                                                fireParticleSystem={"ref": f"{base}/Attack/Flash", "component": "ParticleSystem"})},
              {"type": "AttackAffector", "fields": {
                  "projectile": projectile, "projectilePoints": [{"ref": f"{base}/{p}"} for p in points],
                  "epicenter": {"ref": f"{base}/Attack"}, "isMultiAttack": multi, "fireRate": rate,
                  "towerTargetter": {"ref": f"{base}/Attack", "component": "Targetter"},
                  "randomAudioSource": {"ref": f"{base}/Attack/Sound", "component": "RandomAudioSource"},
                  "description": ""}}]
    return comps


def attack_children(kind, sound_, flash_colour):
    return [particles("Flash", flash_colour, [1, 1, 1, 0], count=8, speed=2, size=0.7, life=0.25), audio("Sound", [sound_])]


def turret(barrel_mat, length=1.0, barrels=1):
    kids = []
    for i in range(barrels):
        x = 0 if barrels == 1 else (-0.2 if i == 0 else 0.2)
        kids.append(box(f"Barrel{i}", [x, 0, length / 2], [0.22, 0.22, length], barrel_mat))
    kids.append({"name": "Muzzle", "transform": {"position": [0, 0, length + 0.1]}})
    if barrels > 1:
        kids.append({"name": "Muzzle2", "transform": {"position": [0.2, 0, length + 0.1]}})
    return [box("Head", [0, 0, 0], [0.7, 0.5, 0.7], barrel_mat)] + kids


def add_attack_children(level_ref, kids):
    path = os.path.join(ROOT, level_ref["template"])
    doc = json.load(open(path))
    for c in doc["object"]["children"]:
        if c["name"] == "Attack":
            c["children"] = kids
    write(level_ref["template"], doc)


def tower(kind, levels, footprint=(2, 2), health=100):
    name = f"{kind}Tower"
    write(f'templates/battle/towers/{name}.json', {"object": {"name": name, "components": [
        {"type": "Tower", "fields": {"levels": levels, "towerName": kind, "dimensions": {"x": footprint[0], "y": footprint[1]},
                                     "configuration": {"maxHealth": health, "startingHealth": health, "alignment": PLAYER},
                                     "targetTransform": {"ref": f"{name}/Aim"}}},
        {"type": "BoxShape", "fields": {"center": [0, 1, 0], "size": [1.8, 2, 1.8]}},
        {"type": "BlobShadow", "fields": {"radius": 1.6}},
        {"type": "NavMeshObstacle", "fields": {"shape": "Box", "center": [0, 1, 0], "size": [2, 2, 2]}}],
        "children": [{"name": "Aim", "transform": {"position": [0, 1, 0]}}]}})
    return {"template": f"templates/battle/towers/{name}.json", "component": "Tower"}


def attack_level(kind, n, data, projectile, launcher, rate, radius, snd, flash, barrels=1, multi=False, launcher_fields=None):
    name = f"{kind}Level{n}"
    barrel = material(f"{kind}Barrel", "#3a3a40")
    points = ("Turret/Muzzle", "Turret/Muzzle2") if barrels > 1 else ("Turret/Muzzle",)
    ref = level_template(kind, n, data, n, attack(name, projectile, launcher, rate, radius, snd, multi, points,
                                                  launcher_fields=launcher_fields),
                         turret_children=turret(barrel, 0.8 + 0.1 * n, barrels))
    add_attack_children(ref, attack_children(kind, snd, flash))
    return ref


libs = []
# Cannon: lobbed shells that splash.
cannon = [attack_level("Cannon", n, level_data("Cannon", n, c, s, h, d, u), shell(f"CannonShell{n}", dmg, spl, rng),
                       "BallisticLauncher", rate, rad, SOUNDS["cannon"], "#ffcc66")
          for n, c, s, h, dmg, spl, rng, rate, rad, d, u in [
              (1, 10, 5, 100, 10, 12, 1.5, 0.8, 9, "Lobs shells that burst on the ground.", ""),
              (2, 20, 15, 140, 14, 18, 1.8, 0.9, 10, "Heavier shells with a wider burst.", "Heavier shells."),
              (3, 40, 30, 180, 18, 26, 2.2, 1.0, 11, "Big shells, wide bursts, quick reloads.", "Faster reloading.")]]
libs.append(tower("Cannon", cannon))
# Laser: instant hits.
laser = [attack_level("Laser", n, level_data("Laser", n, c, s, h, d, u), hitscan(f"LaserHit{n}", dmg, PLAYER, ZAP, beam_mat),
                      "HitscanLauncher", rate, rad, SOUNDS["laser"], "#7ff6ff", barrels=1 if n < 3 else 2, multi=n == 3)
         for n, c, s, h, dmg, rate, rad, d, u in [
             (1, 15, 8, 80, 8, 2, 8, "Zaps the nearest enemy in a blink.", ""),
             (2, 30, 20, 110, 12, 2.5, 9, "A stronger, quicker beam.", "Stronger beam."),
             (3, 55, 40, 140, 14, 2.5, 10, "Zaps every enemy in range at once.", "Hits every enemy in range.")]]
libs.append(tower("Laser", laser))
# Missile: homing missiles; the last level's weave before they turn.
missiles = [attack_level("Missile", n, level_data("Missile", n, c, s, h, d, u), missile(f"Missile{n}", dmg, spl, wobble=n == 3),
                         "HomingLauncher", rate, rad, SOUNDS["missile"], "#ffaa55", barrels=2 if n > 1 else 1)
            for n, c, s, h, dmg, spl, rate, rad, d, u in [
                (1, 25, 12, 90, 20, 6, 0.6, 12, "Homing missiles with a long reach.", ""),
                (2, 45, 30, 120, 26, 8, 0.8, 13, "Twin homing launchers.", "Twin launchers."),
                (3, 80, 55, 150, 34, 12, 1.0, 14, "Weaving missiles that are hard to dodge.", "Weaving missiles.")]]
libs.append(tower("Missile", missiles))


def slow_level(n, data, factor, radius):
    name = f"SlowFieldLevel{n}"
    comps = targetter(f"{name}/Field", radius) + [
        {"type": "SlowAffector", "fields": {"slowFactor": factor, "towerTargetter": {"ref": f"{name}/Field", "component": "Targetter"},
                                            "slowFxTemplate": {"template": "templates/battle/effects/Frost.json"},
                                            "enterParticleSystem": {"ref": f"{name}/Field/Pulse", "component": "ParticleSystem"},
                                            "audioSource": {"ref": f"{name}/Field/Sound", "component": "RandomAudioSource"},
                                            "description": f"Slows enemies in range to {int(factor * 100)}% speed.",
                                            "radiusEffectColor": [0.5, 0.85, 1, 0.35],
                                            "areaVisual": {"ref": f"{name}/Field/Area"}}}]
    crystal = material("SlowCrystal", "#bfe8ff")
    chill = material("SlowFieldArea", [0.55, 0.85, 1, 0.22], [0.08, 0.16, 0.22])
    ref = level_template("SlowField", n, data, n, None, extra_children=[
        box("Crystal", [0, 1.4 + 0.4 * n, 0], [0.5, 0.9, 0.5], crystal, rotation=[0, 45, 0]),
        {"name": "Field", "layer": RANGE_LAYER, "transform": {"position": [0, 1, 0]}, "components": comps, "children": [
            particles("Pulse", "#bfe8ff", [0.7, 0.9, 1, 0], count=16, speed=4, size=0.3, life=0.5),
            audio("Sound", [SOUNDS["slow"]]),
            # Shown while the field acts, as wide as its reach (set by the affector), just above the grass.
            {"name": "Area", "active": False, "transform": {"position": [0, -0.94, 0], "scale": [1, 0.01, 1]},
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": [chill]}}]}]}])
    return ref


slow = [slow_level(n, level_data("SlowField", n, c, s, h, d, u), f, r) for n, c, s, h, f, r, d, u in [
    (1, 15, 7, 80, 0.6, 5, "Slows enemies in range to 60% speed.", ""),
    (2, 30, 18, 100, 0.45, 6, "Slows enemies in range to 45% speed.", "A stronger chill."),
    (3, 50, 35, 120, 0.3, 7, "Slows enemies in range to 30% speed.", "A wider, stronger chill.")]]
libs.append(tower("SlowField", slow))


def income_level(n, data, addition, rate):
    name = f"IncomeLevel{n}"
    gold = material("Gold", "#f2c94c")
    return level_template("Income", n, data, n, None, extra_children=[
        box("Coin", [0, 1.5 + 0.4 * n, 0], [0.7, 0.7, 0.12], gold),
        {"name": "Mint", "transform": {"position": [0, 1.5, 0]}, "components": [
            {"type": "CurrencyAffector", "fields": {
                "currencyGainer": {"constantCurrencyAddition": addition, "constantCurrencyGainRate": rate},
                "audioSource": {"ref": f"{name}/Mint/Sound", "component": "RandomAudioSource"},
                "currencyParticleSystem": {"ref": f"{name}/Mint/Sparkle", "component": "ParticleSystem"},
                "description": f"Produces {addition} coins every {round(1 / rate)} seconds."}}],
         "children": [particles("Sparkle", "#ffe066", [1, 0.9, 0.4, 0], count=10, speed=1.5, size=0.2, life=0.6),
                      audio("Sound", [SOUNDS["coin"]])]}])


income = [income_level(n, level_data("Income", n, c, s, h, d, u), a, r) for n, c, s, h, a, r, d, u in [
    (1, 20, 10, 60, 5, 0.2, "Produces 5 coins every 5 seconds while the waves run.", ""),
    (2, 35, 25, 80, 8, 0.2, "Produces 8 coins every 5 seconds while the waves run.", "More coins."),
    (3, 60, 45, 100, 12, 0.25, "Produces 12 coins every 4 seconds while the waves run.", "Even more coins.")]]
libs.append(tower("Income", income))

# The super tower: one level, many missiles, a short life once the waves run.
super_level = attack_level("Super", 1, level_data("Super", 1, 120, 0, 200,
                                                  "Fires weaving missiles at everything in range, then crumbles after 20 seconds.", ""),
                           missile("SuperMissile", 30, 14, wobble=True, speed=5, accel=16), "SuperTowerLauncher", 4, 16,
                           SOUNDS["missile"], "#d9a7ff", barrels=2, multi=True,
                           launcher_fields={"towerLifeSpan": 20, "fireVectorXRotationAdjustment": 45})
doc = json.load(open(os.path.join(ROOT, super_level["template"])))
for c in doc["object"]["children"]:
    if c["name"] == "Attack":
        for comp in c["components"]:
            if comp["type"] == "SuperTowerLauncher":
                comp["fields"]["death"] = [{"target": {"ref": "SuperLevel1", "component": "TowerLevel"}, "method": "Kill"}]
write(super_level["template"], doc)
libs.append(tower("Super", [super_level], health=200))

write('assets/battle/TowerLibrary.json', {"type": "TowerLibrary", "fields": {"configurations": libs}})

# Placement tiles -----------------------------------------------------------------------
empty = material("TileEmpty", "#7fbf6a")
filled = material("TileFilled", "#b36b4a")
write('templates/battle/PlacementTile.json', {"object": {"name": "PlacementTile", "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [empty]}},
    {"type": "PlacementTile", "fields": {"emptyMaterial": empty, "filledMaterial": filled,
                                         "tileRenderer": {"ref": "PlacementTile", "component": "MeshRenderer"}}}],
    "transform": {"scale": [0.92, 0.02, 0.92]}}})
write('templates/battle/PlacementPad.json', {"object": {"name": "PlacementPad", "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [empty]}},
    {"type": "PlacementTile", "fields": {"emptyMaterial": empty, "filledMaterial": filled,
                                         "tileRenderer": {"ref": "PlacementPad", "component": "MeshRenderer"}}}],
    "transform": {"scale": [2.2, 0.04, 2.2]}}})

# The attacking enemy: a ram that butts towers out of its way.
boar = json.load(open(os.path.join(ROOT, 'templates/battle/Boar.json')))
ram = json.loads(json.dumps(boar).replace('"Boar', '"Ram').replace('Boar.json', 'Ram.json').replace('BoarTusk.json', 'RamHorn.json'))
material("Ram", "#d8d2c4")
material("RamHorn", "#6b5a3e")
obj = ram["object"]
# What the scene script adds to every enemy kind (damage collider, loot) comes in once, from it.
obj["components"] = [c for c in obj["components"] if c["type"] not in ("DamageCollider", "LootDrop", "HitTint")]
for comp in obj["components"]:
    if comp["type"] == "WalkingAgent":
        comp["type"] = "AttackingAgent"
        comp["fields"]["configuration"]["maxHealth"] = 90
        comp["fields"]["configuration"]["startingHealth"] = 90
    if comp["type"] == "PathAgent":
        comp["fields"]["speed"] = 2.0
butt = hitscan("RamButt", 15, ENEMY, ZAP)
obj["components"] += [
    {"type": "HitscanLauncher", "fields": {}},
    {"type": "AttackAffector", "fields": {"projectile": butt, "projectilePoints": [{"ref": "Ram/Head"}],
                                          "epicenter": {"ref": "Ram"}, "fireRate": 1,
                                          "towerTargetter": {"ref": "Ram/Search", "component": "Targetter"},
                                          "randomAudioSource": {"ref": "Ram/ButtSound", "component": "RandomAudioSource"}}}]
obj["children"] += [
    {"name": "Search", "components": targetter("Ram/Search", 5.0, None, 0.1)},
    audio("ButtSound", [SOUNDS["ram"]])]
write('templates/battle/Ram.json', ram)
write('assets/battle/Ram.json', {"type": "AgentConfiguration", "name": "Ram",
                                 "fields": {"agentName": "Ram", "agentDescription": "Butts towers out of its way.",
                                            "agentTemplate": {"template": "templates/battle/Ram.json", "component": "Agent"}}})
print("towers written")
