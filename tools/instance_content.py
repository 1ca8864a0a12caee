#!/usr/bin/env python3
"""The last step of tools/make_content.sh: every object of a generated scene that one of the
templates below describes is written as an instance of it, with the fewest overrides and
additions that give the object back exactly (the loader expands it to the same JSON, so the
scene's state hash does not change). An object no template gives back, or whose instance
would not be clearly smaller, stays written out.

The generators that build these pieces write the templates; the pass runs after all of
them, since later generators add to what earlier ones wrote. It expands the instances a
scene already holds before it looks, so running it twice changes nothing.

    python3 tools/instance_content.py
"""
import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_instances import Templates, expand, instance_of  # noqa: E402
from content_json import compact, dumps  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Template files (a pattern inside the content folder) and the paths of the objects each may
# describe; of several that describe an object the smallest instance is taken.
TEMPLATES = [
    ("templates/riding/*.json", r"Horses/Horse\d+"),
    ("templates/course/Checkpoint.json", r"Course/Checkpoint\d+"),
    ("templates/course/Star.json", r"Course/Star\d+"),
    ("templates/course/Tree.json", r"World/Tree\d+"),
    ("templates/course/Pine.json", r"World/Pine\d+"),
    ("templates/course/FencePost.json", r".*/Post\d+"),
    ("templates/course/Rail*.json", r"World/Track/Rail(In|Out)\d+"),
    ("templates/course/fences/*.json", r"World/Boundary/(North|South|East|West)"),
    ("templates/village/Cottage.json", r"World/Houses/Cottage\d+"),
    ("templates/village/Villager.json", r"Villagers/[^/]+"),
    ("templates/village/Sheep.json", r"Meadow/Sheep\d+"),
    ("templates/village/Crate*.json", r"Yard/Crate\d+"),
    ("templates/world/RingPost.json", r"Wilds/FenceRing/Post\d+"),
    ("templates/world/HoofDust.json", r"Horses/Horse\d+/Model/(Front|Hind)(Left|Right)/Dust"),
]

# The scenes their generators write whole on every run. The battle scenes are left alone:
# their generators read them back and add to them in place.
SCENES = ["Level01", "Level02", "Level03", "Level04", "Level05", "HorseRace", "Tunnel", "OpenWorld", "Wilds"]

# An instance replaces the object written out only when it is at most this share of its size.
SMALLER = 0.7

def registered():
    out = []
    for pattern, paths in TEMPLATES:
        files = sorted(os.path.relpath(f, CONTENT).replace(os.sep, "/") for f in glob.glob(os.path.join(CONTENT, pattern)))
        if not files:
            raise SystemExit("instance_content: no template matches %s; run the generators first" % pattern)
        out += [(f, re.compile(paths)) for f in files]
    return out


def instanced(objects, parent, templates, candidates, counts):
    out = []
    for o in objects:
        path = parent + "/" + o["name"] if parent else o["name"]
        best = None
        for template_file, paths in candidates:
            if paths.fullmatch(path):
                entry = instance_of(template_file, templates, o, parent)
                if entry is not None and (best is None or len(compact(entry)) < len(compact(best))):
                    best = entry
        if best is not None and len(compact(best)) <= SMALLER * len(compact(o)):
            counts[best["instance"]] = counts.get(best["instance"], 0) + 1
            # What the instance adds may hold pieces of its own (the dust on a horse's hooves).
            for addition in [best] + best.get("overrides", []):
                if addition.get("children"):
                    at = path + "/" + addition["path"] if addition.get("path") else path
                    addition["children"] = instanced(addition["children"], at, templates, candidates, counts)
            out.append(best)
            continue
        if "children" in o:
            o = dict(o, children=instanced(o["children"], path, templates, candidates, counts))
        out.append(o)
    return out


def main():
    templates = Templates(CONTENT)
    candidates = registered()
    for scene in SCENES:
        path = os.path.join(CONTENT, "scenes", scene + ".json")
        with open(path) as f:
            before = f.read()
        doc = json.loads(before)
        plain = [expand(o, "", templates) for o in doc["objects"]]
        counts = {}
        doc["objects"] = instanced(plain, "", templates, candidates, counts)
        if not counts:
            continue
        text = dumps(doc) + "\n"
        if text != before:
            with open(path, "w") as f:
                f.write(text)
        print("%s: %s" % (scene, ", ".join("%d %s" % (n, t) for t, n in sorted(counts.items()))))


if __name__ == "__main__":
    main()
