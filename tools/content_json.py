"""How the content generators write JSON: everything that fits in a line of WIDTH stays on
one line (positions, colours, references, small records), the rest one key or item a line,
so a scene reads and reviews well and a change shows as the lines it touches."""
import json
import os

WIDTH = 140


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def dumps(value, indent=0):
    flat = compact(value)
    if len(flat) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(v, indent + 1) for v in value) + "\n" + " " * indent + "]"


def write_json(path, value):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")
