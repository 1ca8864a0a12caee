"""Writing helpers the battle content generators share."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from content_json import write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')


def write(path, doc):
    write_json(os.path.join(ROOT, path), doc)


def material(name, colour):
    write(f'assets/battle/materials/{name}.json', {"type": "Material", "name": name, "fields": {"color": colour}})
    return {"asset": f"assets/battle/materials/{name}.json"}
