#!/usr/bin/env python3
"""Writes the synthesised music and the riding and battle effects under templates/sounds/.

Music is written as notes and turned into synthesiser layers: the synthesiser plays one
fixed pitch per layer, so every pitch of a theme is a layer whose volume envelope holds
that pitch's notes. A theme is one loop of LOOP seconds; its drones hold a constant level
from the first frame to the last, so the loop's seam is as loud as the rest, and every
pitch is rounded to a whole number of cycles per loop, so the seam's crossfade joins
waves in phase. Themes are stereo: each layer has a place in the field (`place`), pads wide,
the melody a little off centre, bass and drums in the middle. Run from the repository root."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
MIXER = {"asset": "assets/audio/GameMixer.json"}
LOOP = 8.0          # seconds
BEATS = 16          # per loop: 120 beats a minute
BEAT = LOOP / BEATS
NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
         "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def hz(note):
    """'A4' -> 440 Hz, rounded to whole cycles per loop."""
    name, octave = note[:-1], int(note[-1])
    midi = 12 * (octave + 1) + NAMES[name]
    f = 440.0 * 2 ** ((midi - 69) / 12.0)
    return round(f * LOOP) / LOOP


def r6(v):
    return round(v, 6)


def note_envelope(notes, attack=0.012, release=0.06, sustain=0.55):
    """Linear keys over normalised time for (start beat, beats, level) notes of one pitch."""
    keys = [[0.0, 0.0]]
    notes = sorted(notes)
    for i, (start, length, level) in enumerate(notes):
        t0 = start * BEAT
        t1 = min((start + length) * BEAT, LOOP)
        if i + 1 < len(notes):
            t1 = min(t1, notes[i + 1][0] * BEAT - 0.004)
        a = min(attack, (t1 - t0) / 3)
        rel = min(release, (t1 - t0) / 3)
        for t, v in ((t0, 0.0), (t0 + a, level), (t1 - rel, level * sustain), (t1, 0.0)):
            u = r6(t / LOOP)
            if keys and u <= keys[-1][0]:
                u = r6(keys[-1][0] + 1e-6)
            keys.append([u, r6(v)])
    if keys[-1][0] < 1.0:
        keys.append([1.0, 0.0])
    return {"linear": keys}


def voice(osc, note, notes, cutoff=None, res=0.7071, **env):
    layer = {"oscType": osc, "oscillatorFrequency": hz(note), "volumeEnvelope": note_envelope(notes, **env)}
    if cutoff:
        layer.update({"filterType": "Lowpass", "cutoffEnvelope": cutoff, "resonanceEnvelope": res})
    return layer


def drone(osc, note, level, cutoff=None, res=0.7071):
    layer = {"oscType": osc, "oscillatorFrequency": hz(note), "volumeEnvelope": level}
    if cutoff:
        layer.update({"filterType": "Lowpass", "cutoffEnvelope": cutoff, "resonanceEnvelope": res})
    return layer


def hits(beats, level, length=0.25):
    return [(b, length, level) for b in beats]


def noise(beats, level, cutoff, kind="Highpass", length=0.12, res=0.9):
    return {"oscType": "Random", "oscillatorFrequency": 0,
            "volumeEnvelope": note_envelope(hits(beats, level, length), attack=0.002, release=0.05, sustain=0.2),
            "filterType": kind, "cutoffEnvelope": cutoff, "resonanceEnvelope": res}


def melody(osc, line, level, cutoff=None, octave_shift=0):
    """`line`: (beat, beats, note) -> one layer per distinct pitch."""
    by_pitch = {}
    for beat, length, note in line:
        if octave_shift:
            note = note[:-1] + str(int(note[-1]) + octave_shift)
        by_pitch.setdefault(note, []).append((beat, length, level))
    return [voice(osc, n, notes, cutoff) for n, notes in sorted(by_pitch.items())]


def louder(layers, gain):
    for layer in layers:
        v = layer["volumeEnvelope"]
        layer["volumeEnvelope"] = r6(v * gain) if not isinstance(v, dict) else {"linear": [[u, r6(x * gain)] for u, x in v["linear"]]}
    return layers


def place(layers, pan, turn=0.0, delay=0.0):
    """Sets each layer's pan and the lag of the ear it leans away from: `turn` of a cycle for
    a pitched layer (a quarter at most, so its two ears never work against each other when
    summed to mono), `delay` seconds for noise."""
    for layer in layers:
        f = layer["oscillatorFrequency"]
        layer["pan"] = pan
        lag = turn / f if f else delay
        if lag:
            layer["stereoDelay"] = r6(lag)
    return layers


def wide(layers, pan):
    # A pad: well off centre, its far ear an eighth of a cycle late.
    return place(layers, pan, turn=0.125)


def lead(layers, pan):
    # A melody: slightly off centre, a sixteenth of a cycle.
    return place(layers, pan, turn=0.0625)


def airy(layers, pan):
    # Noise (hats, brushes): off centre with a short lag the ear hears as width.
    return place(layers, pan, delay=0.0006)


def theme(name, fx, layers, volume, gain):
    # `gain` brings the theme to about -20 dBFS RMS at `volume` (tools/sounds/measure_sounds.py).
    layers = louder(layers, gain)
    write("templates/sounds/%s.json" % name, {"object": {"name": name, "components": [
        {"type": "AudioSource", "fields": {"outputMixer": MIXER, "outputGroup": "MusicBed", "volume": volume,
                                           "loop": True}},
        {"type": "SimpleFXSynth", "fields": {"fxName": fx, "duration": LOOP, "playOnStart": False, "layers": layers}}]}})


def effect(name, fx, duration, layers, volume=0.8):
    write("templates/sounds/%s.json" % name, {"object": {"name": name, "components": [
        {"type": "AudioSource", "fields": {"outputMixer": MIXER, "outputGroup": "SFX", "volume": volume, "loop": False}},
        {"type": "SimpleFXSynth", "fields": {"fxName": fx, "duration": duration, "playOnStart": False, "layers": layers}}]}})


def env(*keys):
    return {"linear": [list(k) for k in keys]}


def layer(osc, freq, vol, filt=None, cutoff=2000, res=0.7071):
    out = {"oscType": osc, "oscillatorFrequency": freq, "volumeEnvelope": vol}
    if filt:
        out.update({"filterType": filt, "cutoffEnvelope": cutoff, "resonanceEnvelope": res})
    return out


# --------------------------------------------------------------------------------------
# Music. Chords a bar (four beats) each.

def walking_bass(roots, level, osc="Triangle", pattern=(0, 2)):
    return melody(osc, [(bar * 4 + b, 1.6, root) for bar, root in enumerate(roots) for b in pattern], level, 900)


def valley():
    # The village: a slow G major hymn over a held G and D.
    line = [(0, 2, "B4"), (2, 2, "D5"), (4, 3, "E5"), (7, 1, "D5"), (8, 2, "C5"), (10, 2, "E5"),
            (12, 2, "D5"), (14, 2, "A4")]
    return (
        wide([drone("Triangle", "G2", 0.05, 700, 0.8)], -0.3) + wide([drone("Sin", "D3", 0.04)], 0.3)
        + wide([drone("Sin", "G3", 0.02)], 0.15)
        + walking_bass(["G2", "E2", "C3", "D3"], 0.05, "Sin", (0,))
        + lead(melody("Sin", line, 0.045), 0.2)
        + lead(melody("Triangle", line, 0.012, octave_shift=1), -0.35))


def campaign():
    # The checkpoint courses: a bright D major canter.
    line = [(0, 1, "F#5"), (1, 1, "A5"), (2, 2, "B5"), (4, 1, "A5"), (5, 1, "F#5"), (6, 2, "E5"),
            (8, 1, "D5"), (9, 1, "E5"), (10, 2, "F#5"), (12, 1.5, "E5"), (13.5, 0.5, "D5"), (14, 2, "A4")]
    return (
        wide([drone("Triangle", "D3", 0.04, 800)], -0.35) + wide([drone("Sin", "A3", 0.025)], 0.35)
        + walking_bass(["D2", "B1", "G2", "A2"], 0.07, "Triangle", (0, 1.5, 2, 3))
        + lead(melody("Triangle", line, 0.05, 3000), 0.2)
        + airy([noise([b + 0.5 for b in range(16)], 0.03, 7000)], 0.4))


def race():
    # The race: driving A minor eighths, a kick on every beat.
    line = [(0, 0.5, "E5"), (0.5, 0.5, "A5"), (1, 1, "C6"), (2, 0.5, "B5"), (2.5, 0.5, "A5"), (3, 1, "E5"),
            (4, 0.5, "F5"), (4.5, 0.5, "A5"), (5, 1, "C6"), (6, 2, "B5"), (8, 0.5, "E5"), (8.5, 0.5, "A5"),
            (9, 1, "C6"), (10, 1, "D6"), (11, 1, "C6"), (12, 1, "B5"), (13, 1, "G5"), (14, 2, "E5")]
    eighths = [x * 0.5 for x in range(32)]
    return (
        wide([drone("Triangle", "A2", 0.035, 600)], -0.3)
        + lead(melody("Square", [(bar * 4 + b, 0.45, r) for bar, r in enumerate(["A2", "F2", "C3", "G2"])
                                 for b in eighths[:8]], 0.035, 500), 0.3)
        + lead(melody("Triangle", line, 0.05, 2800), -0.2)
        + [voice("Sin", "A1", hits(range(16), 0.11, 0.2), release=0.12, sustain=0.2)]
        + airy([noise(eighths, 0.025, 8000, length=0.06)], 0.45))


def tunnel():
    # The tunnel: low E minor drones, a heartbeat and distant bells.
    return (
        wide([drone("Triangle", "E2", 0.06, 400, 1.2)], -0.25) + wide([drone("Sin", "B2", 0.03)], 0.35)
        + wide([drone("Sin", "E3", 0.02)], -0.2)
        + [voice("Sin", "E1", hits([0, 0.6, 4, 4.6, 8, 8.6, 12, 12.6], 0.14, 0.3), release=0.15, sustain=0.2)]
        + wide(melody("Sin", [(2, 3, "B4"), (6, 2, "G4"), (10, 3, "F#4"), (14, 2, "E4")], 0.04), 0.35)
        + airy([noise([b for b in range(16)], 0.012, 3000, "Bandpass", 0.1, 2.0)], -0.4))


def battle(lift):
    # The battles: C minor drums and brass; the last wave lifts it an octave with more drive.
    roots = ["C2", "Ab1", "Eb2", "G1"]
    line = [(0, 1.5, "G4"), (1.5, 0.5, "Ab4"), (2, 2, "G4"), (4, 1, "Eb4"), (5, 1, "F4"), (6, 2, "G4"),
            (8, 1.5, "Bb4"), (9.5, 0.5, "Ab4"), (10, 2, "G4"), (12, 1, "F4"), (13, 1, "Eb4"), (14, 2, "D4")]
    drums = [0, 1, 2, 2.5, 3] if lift else [0, 2, 2.5]
    layers = (
        wide([drone("Saw", "C2", 0.03, 350, 0.9)], -0.3) + wide([drone("Sin", "G2", 0.025)], 0.3)
        + walking_bass(roots, 0.07, "Triangle", (0, 1, 2, 3) if lift else (0, 2))
        + lead(melody("Saw", line, 0.03, 1600, octave_shift=1 if lift else 0), 0.2)
        + [voice("Sin", "C2", hits([bar * 4 + d for bar in range(4) for d in drums], 0.12, 0.3), release=0.15,
                 sustain=0.25)]
        + airy([noise([b + 1 for b in range(0, 16, 2)], 0.04, 1800, "Bandpass", 0.15, 1.4)], -0.25))
    if lift:
        layers += airy([noise([x * 0.5 for x in range(32)], 0.02, 8000, length=0.05)], 0.45)
    return layers


def ending(won):
    # After the end screens' jingles: a calm major close or a quiet minor one.
    if won:
        chords, line = ["C3", "A2", "F2", "G2"], [(0, 4, "E5"), (4, 4, "C5"), (8, 4, "A4"), (12, 4, "B4")]
        pad = wide([drone("Sin", "C3", 0.05)], -0.35) + wide([drone("Sin", "G3", 0.03)], 0.35)
    else:
        chords, line = ["A2", "F2", "D2", "E2"], [(0, 4, "C5"), (4, 4, "A4"), (8, 4, "F4"), (12, 4, "G#4")]
        pad = wide([drone("Sin", "A2", 0.05)], -0.35) + wide([drone("Sin", "E3", 0.03)], 0.35)
    return pad + walking_bass(chords, 0.05, "Sin", (0,)) + lead(melody("Triangle", line, 0.04, 2000), 0.2)


def menu():
    # The menus: held A minor drones under a slow arpeggio, a note to each quarter of the
    # loop. Written with the literal levels it was first tuned with; every pitch already
    # holds a whole number of cycles per loop.
    def held(osc, f, level):
        return {"oscType": osc, "oscillatorFrequency": f,
                "volumeEnvelope": {"linear": [[0, 0], [0.0006, level], [0.9994, level], [1, 0]]}}

    def quarter(f, k):
        keys = [[0, 0]] + ([[k * 0.25, 0]] if k else [])
        keys += [[r6(k * 0.25 + 0.04), 0.06], [r6(k * 0.25 + 0.21), 0.042], [r6(k * 0.25 + 0.25), 0]]
        if keys[-1][0] < 1:
            keys.append([1, 0])
        return {"oscType": "Triangle", "oscillatorFrequency": f, "volumeEnvelope": {"linear": keys}}

    bass = held("Saw", 110, 0.1)
    bass.update({"filterType": "Lowpass", "cutoffEnvelope": {"linear": [[0, 500], [0.5, 1200], [1, 500]]},
                 "resonanceEnvelope": 0.9})
    return (
        wide([bass], -0.3) + wide([held("Triangle", 165, 0.1)], 0.3)
        + wide([held("Sin", 262, 0.07)], -0.2) + wide([held("Sin", 330, 0.05)], 0.25)
        + lead([quarter(f, k) for k, f in enumerate([440, 523.25, 659.25, hz("D5")])], 0.2))


def music():
    theme("MenuMusic", "background", menu(), 0.8, 1.0)
    theme("ValleyTheme", "valleyTheme", valley(), 0.8, 2.3)
    theme("LevelTheme", "levelTheme", campaign(), 0.8, 2.6)
    theme("RaceTheme", "raceTheme", race(), 0.75, 2.9)
    theme("TunnelTheme", "tunnelTheme", tunnel(), 0.8, 2.4)
    theme("BattleTheme", "battleTheme", battle(False), 0.75, 2.6)
    theme("BattleLift", "battleLift", battle(True), 0.75, 2.2)
    theme("VictoryTheme", "victoryTheme", ending(True), 0.8, 2.5)
    theme("DefeatTheme", "defeatTheme", ending(False), 0.8, 2.5)


# --------------------------------------------------------------------------------------
# Riding

def hooves():
    # One footfall on each ground: a soft thud on grass, a puffed scuff on dust, a hollow
    # knock on wood and a hard click on stone.
    effect("HoofGrass", "hoofGrass", 0.12, [
        layer("Sin", 90, env((0, 0.45), (0.3, 0.15), (1, 0))),
        layer("Random", 0, env((0, 0.25), (0.4, 0.05), (1, 0)), "Lowpass", 700)], 0.7)
    effect("HoofDust", "hoofDust", 0.18, [
        layer("Sin", 80, env((0, 0.35), (0.25, 0.1), (1, 0))),
        layer("Random", 0, env((0, 0.3), (0.3, 0.15), (1, 0)), "Bandpass", env((0, 1800), (1, 900)), 0.8)], 0.7)
    effect("HoofWood", "hoofWood", 0.14, [
        layer("Triangle", 220, env((0, 0.4), (0.3, 0.12), (1, 0)), "Lowpass", 1600),
        layer("Random", 0, env((0, 0.25), (0.2, 0.04), (1, 0)), "Bandpass", 900, 3.0)], 0.7)
    effect("HoofStone", "hoofStone", 0.1, [
        layer("Triangle", 1250, env((0, 0.18), (0.25, 0.04), (1, 0)), "Lowpass", 5000),
        layer("Random", 0, env((0, 0.3), (0.15, 0.05), (1, 0)), "Highpass", 2500),
        layer("Sin", 140, env((0, 0.25), (0.4, 0.05), (1, 0)))], 0.65)
    effect("HorseJump", "horseJump", 0.35, [
        layer("Random", 0, env((0, 0), (0.3, 0.25), (1, 0)), "Bandpass", env((0, 500), (1, 2500)), 1.2),
        layer("Sin", 120, env((0, 0.4), (0.2, 0.0), (1, 0)))], 0.7)
    effect("HorseLand", "horseLand", 0.3, [
        layer("Sin", 65, env((0, 0.6), (0.3, 0.2), (1, 0))),
        layer("Random", 0, env((0, 0.35), (0.3, 0.08), (1, 0)), "Lowpass", env((0, 1500), (1, 300)))], 0.75)
    effect("HorseBreath", "horseBreath", 0.9, [
        layer("Random", 0, env((0, 0), (0.15, 1.0), (0.4, 0.22), (0.55, 0.8), (1, 0)), "Bandpass",
              env((0, 700), (0.5, 1100), (1, 600)), 1.5),
        layer("Random", 0, env((0, 0), (0.2, 0.36), (0.6, 0.18), (1, 0)), "Lowpass", 400)], 0.6)


# --------------------------------------------------------------------------------------
# Battle

def battle_effects():
    effect("TowerPlace", "towerPlace", 0.3, [
        layer("Sin", 110, env((0, 0.5), (0.3, 0.15), (1, 0))),
        layer("Random", 0, env((0, 0.25), (0.25, 0.04), (1, 0)), "Bandpass", 700, 1.5),
        layer("Triangle", 660, env((0, 0), (0.1, 0.12), (0.5, 0.03), (1, 0)), "Lowpass", 3000)])
    effect("TowerUpgrade", "towerUpgrade", 0.45, [
        layer("Triangle", 523.25, env((0, 0.2), (0.3, 0.05), (0.33, 0), (1, 0))),
        layer("Triangle", 659.25, env((0, 0), (0.3, 0), (0.33, 0.2), (0.63, 0.05), (0.66, 0), (1, 0))),
        layer("Triangle", 783.99, env((0, 0), (0.63, 0), (0.66, 0.22), (1, 0)))])
    effect("TowerSell", "towerSell", 0.4, [
        layer("Triangle", 783.99, env((0, 0.2), (0.3, 0.05), (0.33, 0), (1, 0))),
        layer("Triangle", 587.33, env((0, 0), (0.3, 0), (0.33, 0.2), (0.6, 0.05), (0.63, 0), (1, 0))),
        layer("Sin", 1318.5, env((0, 0), (0.6, 0), (0.63, 0.12), (1, 0)))])
    effect("WaveStart", "waveStart", 0.9, [
        layer("Saw", 196, env((0, 0), (0.05, 0.18), (0.4, 0.12), (1, 0)), "Lowpass", env((0, 600), (0.5, 1800), (1, 700))),
        layer("Saw", 293.66, env((0, 0), (0.35, 0), (0.4, 0.15), (1, 0)), "Lowpass", 1500),
        layer("Sin", 55, env((0, 0.4), (0.15, 0.1), (1, 0)))], 0.7)
    effect("EnemyDeath", "enemyDeath", 0.3, [
        layer("Random", 0, env((0, 0.6), (0.3, 0.16), (1, 0)), "Lowpass", env((0, 2500), (1, 300))),
        layer("Triangle", 330, env((0, 0.3), (1, 0)), "Lowpass", 1200)], 0.6)


def main():
    music()
    hooves()
    battle_effects()


if __name__ == "__main__":
    main()
