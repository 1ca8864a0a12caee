#!/usr/bin/env bash
# Two games on one data directory, run by CTest with the binary's path:
#   tests/e2e/second_game.sh path/to/hoofbeat
# 1. While a game plays, a second one on its directory says so in one line, exits
#    non-zero and leaves every file as it was; the first one's save then loads whole,
#    also after the first was killed.
# 2. Two games started at the same moment on a fresh directory: one plays, the other
#    refuses, and neither resets a save.
set -u

HOOFBEAT=${1:?usage: second_game.sh path/to/hoofbeat}
WORK=$(mktemp -d)
first=""
cleanup() {
    if [ -n "$first" ]; then kill -KILL "$first" 2>/dev/null; wait "$first" 2>/dev/null; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
snapshot() { (cd "$1" && find . -printf '%p %y %s %m\n' | sort && find . -type f -exec md5sum {} + | sort); }
refusal() { printf 'another game is using %s\n' "$1"; }

# 1. The first game idles on the title far longer than the test takes (its frame count
#    still ends it on its own); it is ended by its own process id. Its save exists once it
#    has loaded, so it holds the directory then.
data="$WORK/data"
"$HOOFBEAT" --headless --frames 20000000 --data-dir "$data" --log-level info >"$WORK/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 600); do
    [ -f "$data/save" ] && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.05
done
if [ -f "$data/save" ] && kill -0 "$first" 2>/dev/null; then
    pass "the first game has started and saved"
else
    fail "the first game did not start"; cat "$WORK/first.txt"
fi
# Past the first frames' own writes (preferences, the title's analytics): the directory
# holds still for a moment.
before=$(snapshot "$data")
for _ in $(seq 1 100); do
    sleep 0.1
    now=$(snapshot "$data")
    [ "$now" = "$before" ] && break
    before=$now
done
timeout 40 "$HOOFBEAT" --headless --frames 10 --data-dir "$data" --log-level debug >"$WORK/out.txt" 2>"$WORK/err.txt"
code=$?
after=$(snapshot "$data")
if [ "$code" -ne 0 ] && [ ! -s "$WORK/out.txt" ] && [ "$(cat "$WORK/err.txt")" = "$(refusal "$data")" ]; then
    pass "a second game on the directory says 'another game is using $data' and exits with $code"
else
    fail "a second game on the directory (exit $code)"; cat "$WORK/out.txt" "$WORK/err.txt"
fi
if [ "$before" = "$after" ]; then
    pass "the second game touched nothing in the directory"
else
    fail "the second game changed the directory"; diff <(echo "$before") <(echo "$after")
fi
if kill -0 "$first" 2>/dev/null; then
    pass "the first game plays on"
else
    fail "the first game ended"; cat "$WORK/first.txt"
fi
kill -KILL "$first" 2>/dev/null; wait "$first" 2>/dev/null; first=""
if timeout 40 "$HOOFBEAT" --headless --frames 10 --data-dir "$data" --log-level info >"$WORK/out.txt" 2>&1 \
    && ! grep -q "Failed to load data, resetting\|could not be read" "$WORK/out.txt"; then
    pass "once the first game is killed, the next one starts and loads its save"
else
    fail "the next game after the first"; cat "$WORK/out.txt"
fi

# 2. Started together on a fresh directory, a few times over; each plays long enough that
#    the two overlap.
for round in 1 2 3; do
    fresh="$WORK/fresh$round"
    timeout 60 "$HOOFBEAT" --headless --frames 400000 --data-dir "$fresh" >"$WORK/a.txt" 2>&1 &
    a=$!
    timeout 60 "$HOOFBEAT" --headless --frames 400000 --data-dir "$fresh" >"$WORK/b.txt" 2>&1 &
    b=$!
    wait "$a"; ca=$?
    wait "$b"; cb=$?
    refused=0
    for out in "$WORK/a.txt" "$WORK/b.txt"; do
        [ "$(cat "$out")" = "$(refusal "$fresh")" ] && refused=$((refused + 1))
    done
    if [ "$refused" -eq 1 ] && { [ "$ca" -eq 0 ] || [ "$cb" -eq 0 ]; } && [ "$ca" -ne "$cb" ] \
        && ! grep -q "Failed to load data, resetting\|could not be read" "$WORK/a.txt" "$WORK/b.txt"; then
        pass "round $round: of two games started at once one plays and one refuses; no save is reset"
    else
        fail "round $round: two games started at once (exits $ca and $cb)"; cat "$WORK/a.txt" "$WORK/b.txt"
    fi
done

echo "$failures failed"
[ "$failures" -eq 0 ]
