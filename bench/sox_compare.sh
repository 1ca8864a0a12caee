#!/usr/bin/env bash
# Whole-process comparison: the game's synthesiser writing a 5-second 440 Hz sine through
# a 1 kHz low-pass to a WAV file, against sox doing the same:
#   sox -n out.wav synth 5 sine 440 lowpass 1000
# Prints the median wall time of each over RUNS runs and their ratio.
#   bench/sox_compare.sh [BUILD_DIR] [RUNS]      (default build/audio-rel, 21 runs)
# sox is a benchmark-only tool: this script installs it when missing; the game never
# needs it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/audio-rel}"
runs="${2:-21}"

if ! command -v sox >/dev/null 2>&1; then
    echo "sox is missing; installing it for this benchmark" >&2
    if [ "$(id -u)" -eq 0 ]; then apt-get update -qq && apt-get install -y -qq sox >/dev/null
    else sudo apt-get update -qq && sudo apt-get install -y -qq sox >/dev/null; fi
fi

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target synth_export >/dev/null 2>&1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Median of RUNS wall times (seconds) of one command.
median() {
    local times=()
    for ((i = 0; i < runs; i++)); do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f", b - a}')")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {m=int((NR+1)/2); printf "%.4f", a[m]}'
}

game=$(median "$build/synth_export" "$work/game.wav")
sox=$(median sox -n "$work/sox.wav" synth 5 sine 440 lowpass 1000)
# sox's own default is 48 kHz mono 32-bit; the same command writing the game's format.
same=$(median sox -n -r 44100 -c 2 -b 16 "$work/same.wav" synth 5 sine 440 lowpass 1000)
ratio() { awk -v g="$1" -v s="$2" 'BEGIN {printf "%.2f", g / s}'; }
echo "game synth_export      : median ${game} s over ${runs} runs ($(stat -c %s "$work/game.wav") bytes)"
echo "sox (as given)         : median ${sox} s over ${runs} runs ($(stat -c %s "$work/sox.wav") bytes)"
echo "sox -r 44100 -c 2 -b 16: median ${same} s over ${runs} runs ($(stat -c %s "$work/same.wav") bytes)"
echo "ratio game/sox         : $(ratio "$game" "$sox") (same format: $(ratio "$game" "$same"))"
