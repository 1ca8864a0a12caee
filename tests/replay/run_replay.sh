#!/usr/bin/env bash
# Deterministic replay, run by CTest with the binary's path:
#   tests/replay/run_replay.sh path/to/hoofbeat
# A scene run headless twice with the same seed, fixed delta and input script ends in the
# same state (`--state-hash`); where randomness is used, another seed ends elsewhere.
# 1. "MainMenu" with the end-to-end input script.
# 2. The fixture scene "Paddock" (tests/fixtures/replay), whose posts and bush are placed
#    at random when they start.
# 3. The battle "Battle02" with its start button pressed: enemies from pools walk the
#    node graph, forks choose by weight, target areas draw points, bases lose health
#    (the health bars' scales are part of the hash).
# 4. Launches without --seed: each draws its own seed and logs it ("random seed: N"), and
#    the battle run again with --seed N ends in the same state.
set -u

HOOFBEAT=${1:?usage: run_replay.sh path/to/hoofbeat}
HERE=$(cd "$(dirname "$0")" && pwd)
FIXTURES="$HERE/../fixtures/replay"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

failures=0
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }

runs=0
# Prints the state hash of one headless run (a fresh data directory each time); empty on failure.
state_hash() {
    runs=$((runs + 1))
    local out="$WORK/run$runs.txt"
    if ! timeout 60 "$HOOFBEAT" --headless --state-hash --log-level warning --data-dir "$WORK/data$runs" "$@" >"$out" 2>&1; then
        cat "$out" >&2
        return
    fi
    sed -n 's/^state hash: \([0-9a-f]\{16\}\)$/\1/p' "$out"
}

same_twice() {
    local what=$1; shift
    local first second
    first=$(state_hash "$@")
    second=$(state_hash "$@")
    if [ -n "$first" ] && [ "$first" = "$second" ]; then
        pass "$what: two runs end in the same state ($first)"
    else
        fail "$what: two runs ended in '$first' and '$second'"
    fi
    LAST_HASH=$first
}

# After same_twice with seed 7: seed 8 must end elsewhere.
elsewhere_with_seed_8() {
    local what=$1; shift
    local other
    other=$(state_hash --seed 8 "$@")
    if [ -n "$other" ] && [ -n "$LAST_HASH" ] && [ "$other" != "$LAST_HASH" ]; then
        pass "$what: another seed ends elsewhere ($other)"
    else
        fail "$what: seed 8 ended in '$other', seed 7 in '$LAST_HASH'"
    fi
}

menu=(--scene MainMenu --frames 120 --fixed-delta 0.02 --input "$HERE/../e2e/mainmenu_input.json")
same_twice "MainMenu" --seed 7 "${menu[@]}"

battle=(--scene Battle02 --frames 1500 --fixed-delta 0.02 --input "$HERE/battle_input.json")
same_twice "Battle02" --seed 7 "${battle[@]}"
elsewhere_with_seed_8 "Battle02" "${battle[@]}"

# Prints "seed hash" of one headless run without --seed; empty on failure.
unseeded_run() {
    runs=$((runs + 1))
    local out="$WORK/run$runs.txt"
    if ! timeout 60 "$HOOFBEAT" --headless --state-hash --log-level debug --data-dir "$WORK/data$runs" "$@" >"$out" 2>&1; then
        tail -n 20 "$out" >&2
        return
    fi
    local seed hash
    seed=$(sed -n 's/.*random seed: \([0-9]\{1,10\}\)$/\1/p' "$out" | head -n 1)
    hash=$(sed -n 's/^state hash: \([0-9a-f]\{16\}\)$/\1/p' "$out")
    [ -n "$seed" ] && [ -n "$hash" ] && echo "$seed $hash"
}
read -r seed1 hash1 <<<"$(unseeded_run "${battle[@]}")"
read -r seed2 _ <<<"$(unseeded_run "${battle[@]}")"
if [ -n "${seed1:-}" ] && [ -n "${seed2:-}" ] && [ "$seed1" != "$seed2" ]; then
    pass "launches without --seed draw their own seeds ($seed1, $seed2)"
else
    fail "launches without --seed logged the seeds '${seed1:-}' and '${seed2:-}'"
fi
replayed=$(state_hash --seed "${seed1:-0}" "${battle[@]}")
if [ -n "${hash1:-}" ] && [ "$replayed" = "$hash1" ]; then
    pass "Battle02 without --seed replays with its logged seed ($hash1)"
else
    fail "Battle02 without --seed ended in '${hash1:-}', --seed ${seed1:-?} in '$replayed'"
fi

paddock=(--scene Paddock --frames 90 --fixed-delta 0.0166667 --input "$HERE/paddock_input.json")
export HOOFBEAT_CONTENT_DIR="$FIXTURES"
same_twice "Paddock" --seed 7 "${paddock[@]}"
elsewhere_with_seed_8 "Paddock" "${paddock[@]}"

if [ "$failures" -ne 0 ]; then echo "$failures replay check(s) failed"; exit 1; fi
echo "all replay checks passed"
