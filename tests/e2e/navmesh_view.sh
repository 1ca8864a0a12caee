#!/usr/bin/env bash
# The navigation mesh debug view, run by CTest with the binary's path:
#   tests/e2e/navmesh_view.sh path/to/hoofbeat
# Renders the fixture scene "NavField" under a virtual display with and without
# --show-navmesh; the view must tint a large part of the picture and log no error.
set -u
HOOFBEAT=${1:?usage: navmesh_view.sh path/to/hoofbeat}
BIN_DIR=$(dirname "$HOOFBEAT")
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export HOOFBEAT_DATA_DIR="$WORK/data"
export HOOFBEAT_CONTENT_DIR="$HERE/../fixtures/nav_content"

shoot() {
    timeout 40 xvfb-run -a -n 950 -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene NavField --frames 10 \
        --fixed-delta 0.0166667 --log-level warning --screenshot "$@" >"$WORK/out.txt" 2>&1
}
if ! shoot "$WORK/plain.png" || ! shoot "$WORK/mesh.png" --show-navmesh; then
    echo "FAIL - windowed run of NavField"; cat "$WORK/out.txt"; exit 1
fi
if grep -q "\[error\]" "$WORK/out.txt"; then echo "FAIL - the run logged errors"; cat "$WORK/out.txt"; exit 1; fi
"$BIN_DIR/check-screenshot" "$WORK/mesh.png" 1280 720 || exit 1
if ! "$BIN_DIR/compare-screenshots" "$WORK/plain.png" "$WORK/mesh.png" 0.2; then
    echo "FAIL - --show-navmesh does not draw the mesh over the scene"; exit 1
fi
echo "ok   - --show-navmesh draws the navigation mesh over NavField"
