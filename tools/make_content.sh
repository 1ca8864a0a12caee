#!/usr/bin/env bash
# Writes every generated scene again, in the order the generators build on each other: the
# sound templates (music, riding and battle effects) first, then the courses and the village,
# then the cutscenes that are added to them, then the wilds that dress the village, the menus,
# and the towers with their battle-scene pieces; last, the repeated pieces of the generated
# scenes are written as instances of their templates. Running it on an unchanged tree changes
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/sounds/make_sounds.py
python3 tools/levels/make_levels.py
python3 tools/openworld/make_openworld.py
python3 tools/cutscenes/make_cutscenes.py
python3 tools/world/dress_world.py
python3 tools/menu_content.py
python3 tools/battle/make_towers.py
python3 tools/battle/place_towers.py
python3 tools/battle/make_hud.py
python3 tools/instance_content.py
