#!/usr/bin/env bash
# Plays a scripted run of each mode and prints the figures of its sound (stats.py): the
# share of digital silence, RMS per second, peak, the longest silence, loop-seam dips, the
# largest 10 ms step of the envelope and the correlation of left and right. Not a test:
# the figures are read and compared, before and after a change.
#
#   bench/audio/capture.sh [--frame-synced] [--bin PATH] [--content DIR] [--out DIR] [MODE...]
#
# By default the game runs in the window (under Xvfb) with SDL's disk audio driver, so the
# file holds exactly what the sound card was sent, in real time: a machine too busy for
# 60 frames a second stretches the run. --frame-synced runs headless and mixes each frame's
# delta into the file (hoofbeat --audio-capture), through the same mix and limiter, so the
# figures repeat exactly, except where a sound waits for its synthesiser's worker: the
# menu music starts when its render is done, in real time, and a headless run (many frames
# a second) may have played seconds of game before it is, so read the menu in the window.
#
# Modes: MainMenu Level01 HorseRace Tunnel Battle01 OpenWorld, and Level01-off,
# OpenWorld-off (the same runs with the Music and Sound switches off). Default: all.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin="$root/build/release/hoofbeat"
content="$root/content"
out="$(mktemp -d)"
synced=0
modes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --frame-synced) synced=1; shift ;;
        --bin) bin="$2"; shift 2 ;;
        --content) content="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) modes+=("$1"); shift ;;
    esac
done
[ ${#modes[@]} -gt 0 ] || modes=(MainMenu Level01 HorseRace Tunnel Battle01 OpenWorld Level01-off OpenWorld-off)
mkdir -p "$out"

seconds_of() { case "$1" in Battle01*) echo 40 ;; OpenWorld*) echo 16 ;; *) echo 12 ;; esac; }

for mode in "${modes[@]}"; do
    scene="${mode%-off}"
    data="$(mktemp -d)"
    if [ "$scene" != "$mode" ]; then
        printf '{"MusicPreference":{"int":0},"SoundPreference":{"int":0}}' >"$data/preferences.json"
    fi
    raw="$out/$mode.f32"
    rm -f "$raw"
    run=(--scene "$scene" --frames $(( $(seconds_of "$mode") * 60 )) --fixed-delta 0.0166667
         --input "$here/runs/$scene.json" --data-dir "$data" --log-level warning)
    if [ "$synced" = 1 ]; then
        HOOFBEAT_CONTENT_DIR="$content" "$bin" --headless --audio-capture "$raw" "${run[@]}" \
            >"$out/$mode.log" 2>&1 || echo "$mode: the run failed (see $out/$mode.log)" >&2
    else
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" HOOFBEAT_CONTENT_DIR="$content" \
            xvfb-run -a -s '-screen 0 1280x720x24' "$bin" "${run[@]}" \
            >"$out/$mode.log" 2>&1 || echo "$mode: the run failed (see $out/$mode.log)" >&2
    fi
    printf '%s ' "$mode"
    python3 "$here/stats.py" "$raw"
    rm -rf "$data"
done
echo "captures in $out" >&2
