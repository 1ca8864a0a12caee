"""Writing helpers the battle content generators share."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from content_json import write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')


# The battle's sounds that happen somewhere on the field (towers firing, rams, the bases)
# are placed there and heard from the camera, which looks on from about 64 m away: full
# level within 40 m, then falling with distance.
PLACED_SOUND = {"spatial": 1.0, "nearDistance": 40, "farDistance": 150, "falloff": "InverseDistance"}


def place_sound(fields):
    """The fields of an AudioSource, placed in the world."""
    return dict(fields, **PLACED_SOUND)


def write(path, doc):
    write_json(os.path.join(ROOT, path), doc)


def material(name, colour, emission=None):
    fields = {"color": colour}
    if emission is not None:  # glows in its own light, seen in shade as in sun
        fields["emissionColor"] = emission
    write(f'assets/battle/materials/{name}.json', {"type": "Material", "name": name, "fields": fields})
    return {"asset": f"assets/battle/materials/{name}.json"}
