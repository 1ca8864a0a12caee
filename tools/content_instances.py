"""Instances of templates for the content generators (docs/CONTENT.md, "Instances of templates").

`expand` builds an instance exactly as the engine's loader does (engine/content/
ContentInstances.cpp); `instance_of` finds the smallest instance of a template that
expands back to a given object, or None; `template_of` readies an object written by a
generator to stand as a template: the fields that name objects outside it (a scene's
sound set, its level manager) are left out, and each instance's overrides give them back.
"""
import copy
import json
import os


# --------------------------------------------------------------------------------------
# Values compared as the engine reads them: 1 and 1.0, true and 1 are different values.

def same(a, b):
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


# --------------------------------------------------------------------------------------
# References moved with the template's root, as the loader moves them

def _is_reference(j):
    return isinstance(j, dict) and isinstance(j.get("ref"), str) and all(k in ("ref", "component", "id") for k in j)


def _inside(text, root):
    return text == root or (text.startswith(root) and len(text) > len(root) and text[len(root)] in "/:")


def _moved_id(text, root, path):
    return path + text[len(root):] if _inside(text, root) else path + ":" + text


def _move_references(j, root, path):
    if _is_reference(j):
        if _inside(j["ref"], root):
            j["ref"] = path + j["ref"][len(root):]
            if isinstance(j.get("id"), str):
                j["id"] = _moved_id(j["id"], root, path)
        return
    for child in (j.values() if isinstance(j, dict) else j if isinstance(j, list) else ()):
        _move_references(child, root, path)


def _move_ids(o, root, path):
    for c in o.get("components", []):
        if isinstance(c, dict) and isinstance(c.get("id"), str):
            c["id"] = _moved_id(c["id"], root, path)
    for child in o.get("children", []):
        _move_ids(child, root, path)


def moved(template_root, name, path):
    """The template's root object copied to `path` under `name`."""
    result = copy.deepcopy(template_root)
    root = result["name"]
    result["name"] = name
    _move_references(result, root, path)
    _move_ids(result, root, path)
    return result


# --------------------------------------------------------------------------------------
# Expansion

class Templates:
    """Template roots of one content folder, read once and expanded."""

    def __init__(self, content_dir):
        self.dir = content_dir
        self.roots = {}

    def root(self, rel):
        if rel not in self.roots:
            with open(os.path.join(self.dir, rel)) as f:
                self.roots[rel] = expand(json.load(f)["object"], "", self)
        return self.roots[rel]


def _set_key(o, key, value):
    if key in ("active", "layer", "tag"):
        o[key] = copy.deepcopy(value)
    elif key == "transform":
        if isinstance(o.get("transform"), dict) and isinstance(value, dict):
            o["transform"].update(copy.deepcopy(value))
        else:
            o["transform"] = copy.deepcopy(value)
    elif key in ("components", "children"):
        o.setdefault(key, []).extend(copy.deepcopy(value))
    else:
        raise ValueError("unknown key of an instance: %s" % key)


def _apply_override(root, override, path):
    target = root
    for segment in [s for s in override.get("path", "").split("/")] if override.get("path") else []:
        found = [c for c in target.get("children", []) if c.get("name") == segment]
        if len(found) != 1:
            raise ValueError("override path %r under %s names %d objects" % (override.get("path"), path, len(found)))
        target = found[0]
    if "component" in override:
        want = path + (":" if ":" not in override["id"] else "/") + override["id"] if "id" in override else None
        found = [c for c in target.get("components", [])
                 if c.get("type") == override["component"] and (want is None or c.get("id") == want)]
        if len(found) != 1:
            raise ValueError("override of %s under %s finds %d components" % (override["component"], path, len(found)))
        for key, value in override.items():
            if key == "enabled":
                found[0]["enabled"] = value
            elif key == "fields":
                for field, v in value.items():
                    found[0].setdefault("fields", {})[field] = copy.deepcopy(v)
        return
    for key, value in override.items():
        if key != "path":
            _set_key(target, key, value)


def expand(o, parent_path, templates):
    """The object `o` (at `parent_path`) with every instance in it and below it expanded."""
    if "instance" in o:
        tmpl = templates.root(o["instance"])
        name = o.get("name", tmpl["name"])
        path = parent_path + "/" + name if parent_path else name
        result = moved(tmpl, name, path)
        for key in sorted(o):  # the loader reads a JSON object's keys in sorted order
            if key not in ("instance", "name", "overrides"):
                _set_key(result, key, o[key])
        for override in o.get("overrides", []):
            _apply_override(result, override, path)
        o = result
    else:
        o = dict(o)
    path = parent_path + "/" + o["name"] if parent_path else o["name"]
    if "children" in o:
        o["children"] = [expand(c, path, templates) for c in o["children"]]
    return o


# --------------------------------------------------------------------------------------
# The smallest instance that gives an object back

_OBJECT_KEYS = ("name", "active", "layer", "tag", "transform", "components", "children")


class _Mismatch(Exception):
    pass


def _diff(m, o, at, changes, additions):
    """Collects what turns the moved template object `m` into `o`: `changes` (path -> object
    keys, and (path, type) -> component changes) and `additions` (path -> key -> list)."""
    if any(k not in _OBJECT_KEYS for k in o) or any(k not in _OBJECT_KEYS for k in m):
        raise _Mismatch
    own = {}
    for key in ("active", "layer", "tag"):
        if key in m and key not in o:
            raise _Mismatch  # an override cannot take a key back to its default
        if key in o and (key not in m or not same(m[key], o[key])):
            own[key] = o[key]
    if "transform" in m or "transform" in o:
        mt, ot = m.get("transform"), o.get("transform")
        if ot is None or not isinstance(ot, dict):
            raise _Mismatch
        if mt is None:
            own["transform"] = ot
        else:
            if any(k not in ot for k in mt):
                raise _Mismatch
            part = {k: v for k, v in ot.items() if k not in mt or not same(mt[k], v)}
            if part:
                own["transform"] = part
    if own:
        changes[at] = own

    for key in ("components", "children"):
        if key in m and key not in o:
            raise _Mismatch
        ml, ol = m.get(key, []), o.get(key, [])
        if len(ml) > len(ol):
            raise _Mismatch
        if key in o and (key not in m or len(ol) > len(ml)):
            additions.setdefault(at, {})[key] = ol[len(ml):]
    types = [c.get("type") for c in m.get("components", [])]
    for mc, oc in zip(m.get("components", []), o.get("components", [])):
        if mc.get("type") != oc.get("type") or not same(mc.get("id"), oc.get("id")) or "id" in mc:
            raise _Mismatch  # template ids are scoped by the instance's path: not handled
        if any(k not in ("type", "id", "enabled", "fields") for k in oc):
            raise _Mismatch
        change = {}
        if "enabled" in mc and "enabled" not in oc:
            raise _Mismatch
        if "enabled" in oc and ("enabled" not in mc or not same(mc["enabled"], oc["enabled"])):
            change["enabled"] = oc["enabled"]
        if "fields" in mc and "fields" not in oc:
            raise _Mismatch
        mf, of = mc.get("fields", {}), oc.get("fields", {})
        if any(k not in of for k in mf):
            raise _Mismatch
        fields = {k: v for k, v in of.items() if k not in mf or not same(mf[k], v)}
        if "fields" in oc and "fields" not in mc and not of:
            raise _Mismatch  # an override of no fields adds no "fields"
        if fields:
            change["fields"] = fields
        if change:
            if types.count(mc.get("type")) != 1:
                raise _Mismatch
            changes[(at, mc["type"])] = change
    names = [c.get("name") for c in m.get("children", [])]
    for mc, oc in zip(m.get("children", []), o.get("children", [])):
        if mc.get("name") != oc.get("name"):
            raise _Mismatch
        sub = at + "/" + mc["name"] if at else mc["name"]
        before = len(changes) + len(additions)
        _diff(mc, oc, sub, changes, additions)
        if len(changes) + len(additions) != before and names.count(mc["name"]) != 1:
            raise _Mismatch


def instance_of(template_file, templates, o, parent_path):
    """The smallest instance of `template_file` that expands to the object `o` standing
    under `parent_path`, or None when the template does not describe it."""
    path = parent_path + "/" + o["name"] if parent_path else o["name"]
    tmpl = templates.root(template_file)
    m = moved(tmpl, o["name"], path)
    changes, additions = {}, {}
    try:
        _diff(m, o, "", changes, additions)
    except _Mismatch:
        return None
    entry = {"instance": template_file}
    if o["name"] != tmpl["name"]:
        entry["name"] = o["name"]
    entry.update(changes.pop("", {}))
    overrides = []
    for key, change in changes.items():
        if isinstance(key, tuple):
            overrides.append(({"path": key[0]} if key[0] else {}) | {"component": key[1]} | change)
        else:
            overrides.append({"path": key} | change)
    root_additions = additions.pop("", {})
    for at, added in additions.items():
        overrides.append({"path": at} | added)
    if overrides:
        entry["overrides"] = overrides
    # The instance's own additions are made before the overrides: one that shares a type or
    # a name with what an override names goes after them instead.
    entry.update(root_additions)
    for attempt in (entry, _additions_last(entry, root_additions)):
        if attempt is not None and _gives_back(attempt, parent_path, templates, o):
            return attempt
    return None


def _gives_back(entry, parent_path, templates, o):
    try:
        return same(expand(entry, parent_path, templates), o)
    except ValueError:  # an override the loader would refuse: a path naming several objects
        return False


def _additions_last(entry, root_additions):
    if not root_additions:
        return None
    late = {k: v for k, v in entry.items() if k not in root_additions}
    late["overrides"] = late.get("overrides", []) + [{"path": ""} | root_additions]
    return late


# --------------------------------------------------------------------------------------
# Templates from generated objects

def _points_outside(j, root):
    if _is_reference(j):
        return not _inside(j["ref"], root)
    return any(_points_outside(v, root) for v in (j.values() if isinstance(j, dict) else j if isinstance(j, list) else ()))


def template_of(o):
    """`o` as a template file: component fields that name objects outside it are left out."""
    o = copy.deepcopy(o)
    root = o["name"]

    def strip(node):
        for c in node.get("components", []):
            fields = c.get("fields")
            if fields:
                c["fields"] = {k: v for k, v in fields.items() if not _points_outside(v, root)}
        for child in node.get("children", []):
            strip(child)
    strip(o)
    return {"object": o}
