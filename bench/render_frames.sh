#!/usr/bin/env bash
# Frame time of the game's own scenes in the window, under Xvfb with Mesa's software
# renderer, at every quality level: MainMenu and Battle01 as they open (their cameras hold
# still or move on their own), Level01 and OpenWorld ridden along bench/paths/ride.json. The
# fixed delta makes every run take the same camera path. Each line gives the frame time
# (mean and 99th percentile, the first 30 frames left out) and the GPU time of the shadow,
# scene and UI passes from GL timer queries.
#
#   bench/render_frames.sh [path/to/hoofbeat] [frames] [scenes...]
set -eu
HERE=$(cd "$(dirname "$0")/.." && pwd)
HOOFBEAT=${1:-$HERE/build/release/hoofbeat}
FRAMES=${2:-240}
shift $(( $# > 2 ? 2 : $# ))
SCENES=${*:-MainMenu Level01 Battle01 OpenWorld}
if [ ! -x "$HOOFBEAT" ]; then
    echo "render_frames: no executable at $HOOFBEAT (build it with 'make build')" >&2
    exit 1
fi
command -v xvfb-run >/dev/null || { echo "render_frames: xvfb-run is needed" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "render_frames: $FRAMES frames, 1280x720, $(nproc) cores"
for scene in $SCENES; do
    input=()
    case $scene in Level*|OpenWorld) input=(--input "$HERE/bench/paths/ride.json") ;; esac
    for quality in 0 1 2; do
        out=$(xvfb-run -a -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene "$scene" --frames "$FRAMES" \
            --fixed-delta 0.0166667 --quality "$quality" --frame-report --seed 1 "${input[@]}" \
            --data-dir "$data/$scene$quality" --log-level info 2>&1)
        frame=$(grep -o "Frame time: .*" <<<"$out" | sed 's/Frame time: //')
        passes=$(grep -o "GPU passes per frame: .*" <<<"$out" | sed 's/GPU passes per frame: //')
        printf '%-10s quality %s: %s | %s\n' "$scene" "$quality" "${frame:-no report}" "${passes:-}"
    done
done
