#!/usr/bin/env bash
# Frames per second of a generated scene of lit primitives (2,000 by default), drawn by the
# real executable in its window under Xvfb with Mesa's software renderer, at every quality
# level. The frame cap and vertical sync are off for the measurement.
#
#   bench/render_fps.sh [path/to/hoofbeat] [primitives] [frames]
set -eu
HERE=$(cd "$(dirname "$0")/.." && pwd)
HOOFBEAT=${1:-$HERE/build/release/hoofbeat}
PRIMITIVES=${2:-2000}
FRAMES=${3:-300}
if [ ! -x "$HOOFBEAT" ]; then
    echo "render_fps: no executable at $HOOFBEAT (build it with 'make build')" >&2
    exit 1
fi
command -v xvfb-run >/dev/null || { echo "render_fps: xvfb-run is needed" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
echo "render_fps: $PRIMITIVES primitives, $FRAMES frames, 1280x720, $(nproc) cores"
for quality in 0 1 2; do
    line=$(xvfb-run -a -s "-screen 0 1920x1080x24" "$HOOFBEAT" --benchmark-primitives "$PRIMITIVES" \
        --frames "$FRAMES" --quality "$quality" --log-level info 2>&1 | grep -E "frames in|Drawn" | tr '\n' ' ')
    echo "quality $quality: $line"
done
