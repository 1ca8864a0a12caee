#!/usr/bin/env bash
# Pictures of a checkpoint level to look at: in play, and its end screen after the
# recorded ride of tests/e2e/level01_ride.json (about a minute under Xvfb).
#   tests/e2e/level_screenshots.sh build/release/hoofbeat OUT_DIR
set -eu
HOOFBEAT=${1:?usage: level_screenshots.sh path/to/hoofbeat OUT_DIR}
OUT=${2:?usage: level_screenshots.sh path/to/hoofbeat OUT_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {
    xvfb-run -a -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Level01 --fixed-delta 0.016666668 \
        --input "$HERE/level01_ride.json" --data-dir "$data/$1" --log-level warning --frames "$2" --screenshot "$OUT/$1.png"
}
shoot level01-in-play 900
shoot level01-end-screen 2100
echo "wrote $OUT/level01-in-play.png and $OUT/level01-end-screen.png"
