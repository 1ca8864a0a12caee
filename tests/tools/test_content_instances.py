"""The instance pass's rules: an instance is written only when it expands back to the object
exactly, as the loader expands it."""
import copy
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from content_instances import Templates, expand, instance_of, same, template_of  # noqa: E402

POST = {"name": "Post", "transform": {"position": [0, 0.6, 0], "scale": [0.16, 1.2, 0.16]},
        "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "count": 1}},
                       {"type": "Linker", "fields": {"target": {"ref": "Post/Cap"}}}],
        "children": [{"name": "Cap", "transform": {"position": [0, 1.25, 0]}},
                     {"name": "Nail"}, {"name": "Nail"}]}


def placed(path, **changes):
    """The template's post as it stands at `path` in a scene, with `changes` applied."""
    o = copy.deepcopy(POST)
    o["name"] = path.split("/")[-1]
    o["components"][1]["fields"]["target"] = {"ref": path + "/Cap"}
    for change in changes.values():
        change(o)
    return o


class InstanceOfTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.dir.name, "templates"))
        with open(os.path.join(self.dir.name, "templates", "Post.json"), "w") as f:
            json.dump({"object": POST}, f)
        self.templates = Templates(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def instance(self, o):
        return instance_of("templates/Post.json", self.templates, o, "Fence")

    def test_objects_a_template_gives_back_become_instances_that_expand_to_them_exactly(self):
        cases = {
            "the template itself": {},
            "moved and turned": {"t": lambda o: o["transform"].update(position=[3, 0.6, 9], rotation=[0, 90, 0])},
            "a child moved": {"c": lambda o: o["children"][0]["transform"].update(position=[0, 2, 0])},
            "a field changed, 1 made 1.0": {"f": lambda o: o["components"][0]["fields"].update(count=1.0)},
            "switched off": {"a": lambda o: o.update(active=False)},
            "a component added": {"x": lambda o: o["components"].append({"type": "Linker"})},
            "a child added under a child": {"x": lambda o: o["children"][0].setdefault("children", []).append({"name": "Bolt"})},
            # Added before the overrides, it would make the path "Cap" name two objects.
            "a child named like a changed one": {
                "c": lambda o: o["children"][0]["transform"].update(position=[0, 2, 0]),
                "x": lambda o: o["children"].append({"name": "Cap"})},
        }
        for name, changes in cases.items():
            with self.subTest(name):
                o = placed("Fence/Post3", **changes)
                entry = self.instance(o)
                self.assertIsNotNone(entry)
                self.assertTrue(same(expand(entry, "Fence", self.templates), o))
        self.assertEqual(self.instance(placed("Fence/Post3")), {"instance": "templates/Post.json", "name": "Post3"})

    def test_objects_no_override_can_give_back_stay_written_out(self):
        cases = {
            "a child taken away": lambda o: o["children"].pop(0),
            "a field taken away": lambda o: o["components"][0]["fields"].pop("count"),
            "a transform part taken away": lambda o: o["transform"].pop("scale"),
            "components in another order": lambda o: o["components"].reverse(),
            "one of two children of one name changed": lambda o: o["children"][1].update(active=False),
        }
        for name, change in cases.items():
            with self.subTest(name):
                self.assertIsNone(self.instance(placed("Fence/Post3", c=change)))

    def test_a_template_leaves_out_the_fields_that_name_objects_outside_it(self):
        o = {"name": "Gate", "components": [{"type": "Pickup", "fields": {
            "sound": "unlock", "sounds": {"ref": "Level/Sounds", "component": "SoundSet"},
            "inside": [{"target": {"ref": "Gate/Flag"}, "method": "SetActive", "argument": False}]}}],
            "children": [{"name": "Flag"}]}
        fields = template_of(o)["object"]["components"][0]["fields"]
        self.assertEqual(sorted(fields), ["inside", "sound"])


if __name__ == "__main__":
    unittest.main()
