#!/usr/bin/env bash
# How many of the build's objects recompile when one header is touched: for each header of
# engine/base (or the headers given), the objects whose recorded dependencies name it, out
# of every object the build compiles. Read from ninja's dependency log, so run it after a
# build of the same tree.
#   bash bench/header_reach.sh [BUILD_DIR] [HEADER...]
# Goal for the base layer: at most a third of the objects per header.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/release"}
shift || true
if [ ! -f "$build/build.ninja" ]; then
    echo "header_reach: no ninja build in $build (build the release preset first)" >&2
    exit 2
fi
# Headers are named as in the tree the build was made from.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
source=${source:-$root}
if [ $# -gt 0 ]; then
    headers=("$@")
else
    headers=()
    for h in "$root"/engine/base/*.h; do headers+=("${h#"$root"/}"); done
fi

ninja -C "$build" -t deps | python3 -c '
import os, sys
root, headers = sys.argv[1], sys.argv[2:]
objects = {}
precompiled = set()
current = None
for line in sys.stdin:
    if not line.strip():
        current = None
    elif not line[0].isspace():
        target = line.split(":", 1)[0]
        # Precompiled headers are not objects of their own.
        current = precompiled if target.endswith((".gch", ".pch")) else objects.setdefault(target, set())
    elif current is not None:
        current.add(os.path.realpath(line.strip()))
total = len(objects)
if total == 0:
    sys.exit("header_reach: the dependency log is empty (build first)")
print(f"{total} objects")
print("%-40s %8s %7s" % ("header", "objects", "share"))
worst = 0.0
for h in headers:
    path = os.path.realpath(os.path.join(root, h))
    # A header inside the precompiled header reaches every object that uses it.
    n = total if path in precompiled else sum(1 for deps in objects.values() if path in deps)
    worst = max(worst, n / total)
    print(f"{h:40} {n:8d} {100.0 * n / total:6.1f}%")
print(f"largest share {100.0 * worst:.1f}% (goal: at most 33.3%)")
' "$source" "${headers[@]}"
