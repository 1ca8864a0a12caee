#!/usr/bin/env bash
# Prints "SCENE LOADED_HASH HASH_AFTER_30_FRAMES" for every scene of content/scenes.json:
# the state right after the load and after half a second of play with a fixed step and
# seed. Restructuring content (templates, instances) must leave every line as it was; a
# change to what a scene holds changes its line, and the pinned table is written anew:
#   tools/scene_hashes.sh build/release/hoofbeat > tests/fixtures/scene_hashes.txt
# With --check TABLE it compares instead and names every scene that differs.
set -euo pipefail
hoofbeat=${1:?usage: scene_hashes.sh path/to/hoofbeat [--check TABLE]}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=$(tr -d ' \n' <"$root/content/scenes.json" | sed -n 's/.*"scenes":\[\([^]]*\)\].*/\1/p' | tr ',' '\n' | tr -d '"')
hash_of() {  # scene, frames
    mkdir -p "$work/$1-$2"
    "$hoofbeat" --headless --scene "$1" --frames "$2" --fixed-delta 0.02 --seed 1 --state-hash \
        --data-dir "$work/$1-$2" --log-level off | sed -n 's/^state hash: //p'
}
table=$(for scene in $scenes; do echo "$scene $(hash_of "$scene" 0) $(hash_of "$scene" 30)"; done)

if [ "${2:-}" = "--check" ]; then
    pinned=${3:?--check needs the pinned table}
    if ! diff <(echo "$table") "$pinned" >"$work/diff.txt"; then
        echo "scene hashes differ from $pinned (< now, > pinned):"
        cat "$work/diff.txt"
        echo "if the content was meant to change, write the table anew: tools/scene_hashes.sh $hoofbeat > $pinned"
        exit 1
    fi
    echo "every scene hashes as pinned"
else
    echo "$table"
fi
