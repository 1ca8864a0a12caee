"""Writing helpers the battle content generators share."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(doc, f, indent=2)
        f.write('\n')


def material(name, colour, emission=None):
    fields = {"color": colour}
    if emission is not None:  # glows in its own light, seen in shade as in sun
        fields["emissionColor"] = emission
    write(f'assets/battle/materials/{name}.json', {"type": "Material", "name": name, "fields": fields})
    return {"asset": f"assets/battle/materials/{name}.json"}
