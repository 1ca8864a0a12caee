#!/usr/bin/env python3
"""Measures the sounds written by `hoofbeat --export-sounds DIR`: peak and RMS level of
each file (both ears), as rendered and at its template's source volume, and for the looping
templates (the music) the dip at the loop's seam: the RMS of 50 ms across the join of the
end to the start against the RMS of the half seconds around it. Listening aid only; the
game does not run it.

    python3 tools/sounds/measure_sounds.py DIR"""
import array
import glob
import json
import math
import os
import sys
import wave

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
RATE = 44100


def samples(path):
    with wave.open(path) as w:
        data = array.array("h", w.readframes(w.getnframes()))
    return [data[i] / 32767.0 for i in range(0, len(data), 2)], [data[i] / 32767.0 for i in range(1, len(data), 2)]


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs)) if xs else 0.0


def db(v):
    return 20 * math.log10(v) if v > 1e-9 else -180.0


def templates():
    found = {}
    for path in glob.glob(os.path.join(CONTENT, "templates", "sounds", "*.json")):
        comps = json.load(open(path))["object"]["components"]
        source = next(c["fields"] for c in comps if c["type"] == "AudioSource")
        synth = next(c["fields"] for c in comps if c["type"] == "SimpleFXSynth")
        found[synth["fxName"]] = (source.get("volume", 1.0), source.get("loop", False))
    return found


def seam_dip(xs):
    w = int(0.025 * RATE)
    joined = xs[-RATE:] + xs[:RATE]
    mid = len(joined) // 2
    at = rms(joined[mid - w:mid + w])
    around = rms(joined[mid - RATE // 2 - 4 * w:mid - 4 * w] + joined[mid + 4 * w:mid + RATE // 2 + 4 * w])
    return db(at) - db(around)


def main(folder):
    known = templates()
    print("%-16s %8s %8s %10s %8s" % ("sound", "peak", "rms", "rms@vol", "seam"))
    for path in sorted(glob.glob(os.path.join(folder, "*.wav"))):
        name = os.path.basename(path)[:-4]
        ears = samples(path)
        volume, loop = known.get(name, (1.0, False))
        peak = max((abs(x) for xs in ears for x in xs), default=0.0)
        level = math.sqrt(sum(rms(xs) ** 2 for xs in ears) / 2)
        # The worse ear's seam: a layer's late ear must join its end to its start too.
        seam = "%8.1f" % min(seam_dip(xs) for xs in ears) if loop else "%8s" % "-"
        print("%-16s %8.1f %8.1f %10.1f %s" % (name, db(peak), db(level), db(level * volume), seam))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "sounds")
