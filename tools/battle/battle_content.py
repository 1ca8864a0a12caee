"""Writing helpers the battle content generators share."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')


# The battle's sounds that happen somewhere on the field (towers firing, rams, the bases)
# are placed there and heard from the camera, which looks on from about 64 m away: full
# level within 40 m, then falling with distance.
PLACED_SOUND = {"spatial": 1.0, "nearDistance": 40, "farDistance": 150, "falloff": "InverseDistance"}


def place_sound(fields):
    """The fields of an AudioSource, placed in the world."""
    return dict(fields, **PLACED_SOUND)


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(doc, f, indent=2)
        f.write('\n')


def material(name, colour):
    write(f'assets/battle/materials/{name}.json', {"type": "Material", "name": name, "fields": {"color": colour}})
    return {"asset": f"assets/battle/materials/{name}.json"}
