#!/usr/bin/env python3
"""Adds the cutscenes to the scenes that other generators write.

OpenWorld gets the valley intro (started by a zone at the rider's start, once), the
waiting section that holds until the rider reaches the village gate, the fall-off zone
below the valley that fades out and reloads the scene, and the objects they drive (a
cutscene camera and overlay, a greeter sent walking, a gate lantern, the valley's music).
Level01 gets a short fly-over of its course. Intro and fly-over can be skipped after their
first second. Every scene with a rider gets the fall: a catcher below the lowest scenery
that fades out and reloads, whatever way the rider left the world. Each scene keeps
everything its own generator wrote; the objects named in CUTSCENE_ROOTS are replaced on
every run, so run this after tools/openworld/make_openworld.py or
tools/levels/make_levels.py:

    python3 tools/cutscenes/make_cutscenes.py
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))
sys.path.insert(0, os.path.join(HERE, "..", "openworld"))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_levels as L  # noqa: E402
import make_openworld as W  # noqa: E402
from make_levels import obj, comp, ref, call, rect, label, image, write  # noqa: E402

ROOT = os.path.join(HERE, "..", "..", "content")
MIXER = {"asset": "assets/audio/GameMixer.json"}
CUTSCENE_ROOTS = ["Cutscenes", "CutsceneCamera", "CutsceneScreen", "Greeter", "ValleyMusic"]
HORSES = 4


def look(frm, to):
    """Euler angles (degrees) of a camera at `frm` looking at `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


def spot(name, at, towards):
    return obj(name, pos=at, rot=look(at, towards))


def clip(start, duration, template, ease_in=0, ease_out=0, name=None, **extra):
    c = {"start": start, "duration": duration, "template": template}
    if ease_in:
        c["easeIn"] = ease_in
    if ease_out:
        c["easeOut"] = ease_out
    if name:
        c["displayName"] = name
    c.update(extra)
    return c


def track(kind, name, clips, binding=None):
    f = {"name": name, "clips": clips}
    if binding:
        f["binding"] = binding
    return {"type": kind + "Track", "fields": f}


def director(tracks, **fields):
    f = {"wrapMode": "None", "clock": "GameTime", "tracks": tracks}
    f.update(fields)
    return comp("TimelineDirector", f)


def skippable(path, tracks):
    # Escape, a tap or a controller button after the first second lands on the end.
    return obj(path.split("/")[-1], components=[director(tracks), comp("CutsceneSkip", {"director": ref(path, "TimelineDirector")})])


def controls(player_input, give_back):
    # The rider's controls are the cutscene's until it hands them back.
    return track("CutsceneScriptControl", "Input", [
        clip(0, 0.3, {"playerInput": player_input, "playerInputEnabled": False}, name="block"),
        clip(give_back, 0.4, {"playerInput": player_input, "playerInputEnabled": True}, name="give back")])


def zone(name, pos, size, director_path, once=True, on_play=None, on_finish=None, wait_for=None):
    f = {"director": ref(director_path, "TimelineDirector"), "triggerType": "Once" if once else "Everytime"}
    if wait_for:
        f["waitFor"] = ref(wait_for, "TimelineDirector")
    if on_play:
        f["OnDirectorPlay"] = on_play
    if on_finish:
        f["OnDirectorFinish"] = on_finish
    # No triggeringObject: the zone waits for the horse being ridden, whichever the stable chose.
    return obj(name, pos=pos, components=[L.box_shape(size, trigger=True), comp("TimelineTriggerZone", f)])


def screen(sort_order=5):
    # Above the HUD and the touch controls, below the pause menu's own canvas.
    return obj("CutsceneScreen", components=[comp("Canvas", {"sortOrder": sort_order})], children=[
        obj("Fader", components=[rect((0, 0), (1, 1), size=(0, 0)), image(color=[0, 0, 0, 0])]),
        obj("Title", components=[rect((0.5, 0.5), pos=(0, 120), size=(1100, 110)), W.outlined(label("", 72, [1, 0.96, 0.87, 0]), 3)]),
        obj("Subtitle", components=[rect((0.5, 0.5), pos=(0, 40), size=(1100, 60)), W.outlined(label("", 30, [1, 1, 1, 0]), 2)]),
        # Above the touch stick and jump, between the stamina panel and the action buttons.
        obj("Hint", components=[rect((0.5, 0), pos=(0, 250), size=(480, 56)), W.outlined(label("", 30, [1, 1, 1, 0]), 2)]),
    ])


def camera(at, towards):
    return obj("CutsceneCamera", pos=at, rot=look(at, towards), active=False, components=[
        comp("Camera", {"fieldOfView": 55, "farPlane": 600, **L.sky_fields("#9fd0f0", 0.3, L.MATERIALS["Meadow"]["color"]), "depth": 1})])


def fade_in(seconds):
    return track("ScreenFader", "Fade", [clip(0, seconds, {"color": [0, 0, 0, 1]}, ease_out=seconds * 0.75,
                                               name="from black")], ref("CutsceneScreen/Fader", "Image"))


def title(start, duration, text, size, color):
    return clip(start, duration, {"text": text, "fontSize": size, "color": color}, ease_in=0.8, ease_out=1.2, name=text)


def tween(start, duration, frm, to, kind):
    return clip(start, duration, {"startLocation": ref(frm, "Transform"), "endLocation": ref(to, "Transform"),
                                  "tweenType": kind}, name=to.split("/")[-1])


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        text = f.read()
    return json.loads(text), text


def save(rel, scene, before):
    # Written the way the scene's own generator last wrote it, so the diff shows only ours.
    if before == json.dumps(json.loads(before), indent=1) + "\n":
        with open(os.path.join(ROOT, rel), "w") as f:
            f.write(json.dumps(scene, indent=1) + "\n")
    else:
        write(rel, scene)


# --------------------------------------------------------------------------------------
# OpenWorld

START = (W.START[0], 0, W.START[1])
GATE_Z = -13
FLY = {
    "FlyHigh": ((34, 24, 38), (0, 0, 0)),
    "FlyLow": ((-20, 14, 4), (-2, 1, -14)),
    "FlyBehind": ((START[0], 3.4, START[2] - 7.5), (START[0], 1.9, START[2] + 2.5)),
}


def greeter():
    g = W.villager("Greeter", -8, -10, "ShirtBram")
    # A villager of the intro only: no quests, no errands of its own.
    g["components"] = [c for c in g["components"] if c["type"] not in ("QuestJournal", "GoalAI")]
    return g


def music():
    # The village theme (templates/sounds/ValleyTheme.json, written with the other music).
    return obj("ValleyMusic", components=[comp("SceneMusic", {"themes": [
        {"template": "templates/sounds/ValleyTheme.json", "component": "SimpleFXSynth"}]})])


def show_hud(shown):
    # The quest panel and the touch buttons make way for the fly-over.
    return [call(ref(name), "SetActive", shown) for name in ("Hud", "Touch")]


def intro_tracks():
    sets = [track("SetLocation", "Place Horse%d" % i,
                  [clip(0, 0.25, {"position": list(START), "eulerAngles": [0, 0, 0]}, name="start")],
                  ref("Horses/Horse%d" % i, "Transform")) for i in range(HORSES)]
    return [
        controls(ref("Player", "PlayerInput"), 8.6),
        *sets,
        fade_in(2.0),
        track("TextSwitcher", "Title", [title(1.2, 4.2, "The Green Valley", 72, [1, 0.96, 0.87, 1])],
              ref("CutsceneScreen/Title", "TextLabel")),
        track("TextSwitcher", "Subtitle", [title(2.0, 3.4, "where the village riders live", 30, [1, 1, 1, 0.9])],
              ref("CutsceneScreen/Subtitle", "TextLabel")),
        track("TransformTween", "Fly-over", [
            tween(0, 4.5, "Cutscenes/Points/FlyHigh", "Cutscenes/Points/FlyLow", "Harmonic"),
            tween(4.5, 4.0, "Cutscenes/Points/FlyLow", "Cutscenes/Points/FlyBehind", "Deceleration")],
            ref("CutsceneCamera", "Transform")),
        track("TimeDilation", "Slow motion", [clip(3.0, 3.0, {"timeScale": 0.35}, ease_in=1.0, ease_out=1.0, name="slow")]),
        track("LightControl", "Sunrise", [clip(0, 6.5, {"color": [1, 0.55, 0.3, 1], "intensity": 0.3, "bounceIntensity": 0.4,
                                                     "range": 10}, ease_out=6.0, name="dawn")], ref("Sun", "Light")),
        track("AudioSnapshot", "Music", [
            clip(0, 7.5, {"snapshot": {"mixer": MIXER, "name": "Cutscene"}}, ease_out=1.5, name="ducked"),
            clip(7.5, 1.5, {"snapshot": {"mixer": MIXER, "name": "Normal"}}, name="normal", postExtrapolation="Hold")]),
        track("NavMeshAgentControl", "Greeter", [
            clip(1.0, 2.0, {"destination": ref("Cutscenes/Points/GreeterSpot", "Transform")}, name="walk to the path")],
            ref("Greeter", "PathAgent")),
    ]


def waiting_tracks():
    return [
        track("TextSwitcher", "Hint", [
            clip(0, 1.0, {"text": "Ride down to the village", "fontSize": 30, "color": [1, 1, 1, 1]}, ease_in=0.4,
                 name="ride on"),
            clip(1.0, 3.0, {"text": "Welcome to the village!", "fontSize": 34, "color": [1, 0.91, 0.69, 1]}, ease_out=0.8,
                 name="welcome")], ref("CutsceneScreen/Hint", "TextLabel")),
        track("StandardMaterialEmission", "Lantern", [
            clip(0, 1.0, {"materialIndex": 0, "color": [1, 0.75, 0.3, 1]}, ease_in=0.5, name="glow"),
            clip(1.0, 3.0, {"materialIndex": 0, "color": [1, 0.9, 0.6, 1]}, ease_out=2.0, name="welcome glow")],
            ref("Cutscenes/Gate/Lantern", "MeshRenderer")),
        {"type": "TimeMachineTrack", "fields": {"name": "Hold", "clips": [
            {"start": 0.8, "duration": 0.1, "action": "Pause", "template": {}}]}},
    ]


def fall_tracks():
    return [
        track("ScreenFader", "Fade out", [clip(0, 2.0, {"color": [0, 0, 0, 1]}, ease_in=1.0, name="to black")],
              ref("CutsceneScreen/Fader", "Image")),
        track("SceneReloader", "Reload", [clip(1.2, 0.8, {}, name="reload")], ref("Cutscenes")),
    ]


def fall(director_name):
    # Below the lowest scenery nothing lands again: the fall fades out and reloads however
    # the rider got there (a walk off the edge, a gallop past every zone, a fall through).
    return [obj(director_name, components=[director(fall_tracks())]),
            obj("FallCatcher", components=[comp("FallCatcher", {
                "fell": [call(ref("Cutscenes/" + director_name, "TimelineDirector"), "Play")]})])]


def gate():
    return obj("Gate", pos=(-2, 0, GATE_Z - 1.5), children=[
        L.part("Post", "Box", "GatePost", (3.2, 1.4, 0), (0.3, 2.8, 0.3)),
        L.part("Lantern", "Sphere", "Beacon", (3.2, 3.0, 0), 0.45),
    ])


def open_world():
    scene, before = load("scenes/OpenWorld.json")
    objects = [o for o in scene["objects"] if o["name"] not in CUTSCENE_ROOTS]
    points = [spot(n, at, towards) for n, (at, towards) in FLY.items()]
    points.append(obj("GreeterSpot", pos=(-1.5, 0, -17)))
    wide = W.NAV_HALF
    objects += [
        camera(*FLY["FlyHigh"]), screen(), greeter(), music(),
        obj("Cutscenes", children=[
            obj("Points", children=points),
            gate(),
            skippable("Cutscenes/Intro", intro_tracks()),
            obj("Waiting", components=[director(waiting_tracks())]),
            *fall("CliffFall"),
            zone("IntroZone", (START[0], 1, START[2]), (10, 4, 10), "Cutscenes/Intro",
                 on_play=[call(ref("CutsceneCamera"), "SetActive", True)] + show_hud(False),
                 on_finish=[call(ref("CutsceneCamera"), "SetActive", False),
                            call(ref("Cutscenes/Waiting", "TimelineDirector"), "Play")] + show_hud(True)),
            # Across the whole valley, so riding round the post is passing the gate too. A
            # rider there during the intro is welcomed once the intro is over.
            zone("GateZone", (-2, 1, GATE_Z), (8 * wide, 4, 3), "Cutscenes/Waiting", wait_for="Cutscenes/Intro",
                 # Past the hold; a jump into it would only pause again.
                 on_play=[call(ref("Cutscenes/Waiting", "TimelineDirector"), "SetTime", 1.0)]),
            # Past the valley's edge there is no ground: whoever rides off falls into this
            # soon after; the catcher takes whatever falls past it.
            zone("FallZone", (0, -14, 0), (20 * wide, 8, 20 * wide), "Cutscenes/CliffFall"),
        ]),
    ]
    scene["objects"] = objects
    save("scenes/OpenWorld.json", scene, before)


# --------------------------------------------------------------------------------------
# Level01: a fly-over of the course

def level01():
    scene, before = load("scenes/Level01.json")
    objects = [o for o in scene["objects"] if o["name"] not in CUTSCENE_ROOTS]
    start = next(o for o in objects if o["name"] == "Horses")["transform"]["position"]
    high = ((0, 38, -20), (0, 0, 15))
    behind = ((start[0], 3.4, start[2] - 7.5), (start[0], 1.9, start[2] + 2.5))
    objects += [
        camera(*high), screen(),
        obj("Cutscenes", children=[
            obj("Points", children=[spot("FlyHigh", *high), spot("FlyBehind", *behind)]),
            skippable("Cutscenes/Flyover", [
                controls(ref("Player", "PlayerInput"), 3.5),
                fade_in(1.0),
                track("TextSwitcher", "Title", [title(0.4, 3.0, "Morning Meadow", 64, [1, 0.96, 0.87, 1])],
                      ref("CutsceneScreen/Title", "TextLabel")),
                track("TransformTween", "Fly-over", [tween(0, 3.5, "Cutscenes/Points/FlyHigh", "Cutscenes/Points/FlyBehind",
                                                           "Harmonic")], ref("CutsceneCamera", "Transform")),
            ]),
            *fall("Fall"),
            zone("StartZone", (start[0], 1, start[2]), (10, 4, 10), "Cutscenes/Flyover",
                 on_play=[call(ref("CutsceneCamera"), "SetActive", True)],
                 on_finish=[call(ref("CutsceneCamera"), "SetActive", False)]),
        ]),
    ]
    scene["objects"] = objects
    save("scenes/Level01.json", scene, before)


# --------------------------------------------------------------------------------------
# The other courses: only the fall

RIDDEN_SCENES = ["Level02", "Level03", "Level04", "Level05", "HorseRace", "Tunnel"]


def fall_only(name):
    rel = "scenes/%s.json" % name
    scene, before = load(rel)
    objects = [o for o in scene["objects"] if o["name"] not in CUTSCENE_ROOTS]
    objects += [screen(), obj("Cutscenes", children=fall("Fall"))]
    scene["objects"] = objects
    save(rel, scene, before)


def main():
    open_world()
    level01()
    for name in RIDDEN_SCENES:
        fall_only(name)


if __name__ == "__main__":
    main()
