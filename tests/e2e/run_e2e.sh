#!/usr/bin/env bash
# End-to-end checks of the hoofbeat executable, run by CTest with the binary's path:
#   tests/e2e/run_e2e.sh path/to/hoofbeat [PART]
# PART (window, battle, battle_won, battle_watch, close, headless, level, ghost, village, wilds, battle_touch, sounds,
# usage, shots, pictures) runs one part only, as CTest does with every part side by side; without it every
# part runs in turn.
# 1. Windowed under a virtual display: "MainMenu" renders for a few frames and the
#    screenshot is the window's size and shows more than one colour; the title, the
#    stable and the level map show their widgets; a battle in progress ("Battle01", its
#    start button clicked) renders a full-size screenshot of more than one colour; the
#    meadow fortified with the mouse and keys and won shows its end screen; "Watch
#    again" there replays it under the Replay bar at 2x.
# 2. Headless with scripted input: the run plays through and exits cleanly; quitting from
#    the menu ends it with exit code 0.
# 2b'. Level01 ridden twice: the first ride is kept as the best one, and in the second its
#     ghost rides ahead in the window, see-through.
# 2c. The village takes quests headless and renders under Xvfb.
# 2d. The wilds render the wolf's ragdoll and the fence ring under Xvfb.
# 2e. A battle's tap-to-place shows the build-info panel, the range circle and the confirm
#     panel under Xvfb.
# 3. --export-sounds writes the synthesised effects.
# 4. Command-line mistakes and a missing display fail with a clear message.
# 5. The towers of "TowerShowcase" are seen to fire under Xvfb: the orange trails of their
#    shells and missiles show over the field once the waves run, and not while building.
# 6. Every mode at each quality level: shadows under the horse, a fogged horizon, and a
#    visible difference between the levels.
set -u

HOOFBEAT=${1:?usage: run_e2e.sh path/to/hoofbeat}
BIN_DIR=$(dirname "$HOOFBEAT")
CHECK="$BIN_DIR/check-screenshot"
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
# Sanitizer builds: the window and audio device load system libraries (session bus,
# Mesa's drivers) that keep small allocations to the end; leaks are checked by the unit
# tests, which load none of them.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export HOOFBEAT_DATA_DIR="$WORK/data"

failures=0
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
# Runs a command with a time limit (a hang, not a slow machine: the parts run side by side
# with the rest of the tests), its output kept in $WORK/out.txt.
run() { timeout 120 "$@" >"$WORK/out.txt" 2>&1; }
PART=${2:-all}
case $PART in
    all | window | battle | battle_won | battle_watch | close | headless | level | ghost | village | wilds | battle_touch | sounds | usage | shots | pictures) ;;
    *) echo "run_e2e.sh: no part '$PART'" >&2; exit 2 ;;
esac
part() { [ "$PART" = all ] || [ "$PART" = "$1" ]; }
# Parts run side by side each look for a free display from a number of their own, so two
# virtual servers do not race for the same one.
XVFB_FROM=$((100 + $(printf '%s' "$PART" | cksum | cut -d' ' -f1) % 800))
XVFB=(xvfb-run -a -n "$XVFB_FROM")

# 1. The window, under Xvfb with Mesa's software renderer.
PIXELS="$BIN_DIR/check-pixels"
shoot() {  # name, then the run's own flags
    local name=$1; shift
    run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --frames 40 --fixed-delta 0.0166667 \
        --data-dir "$WORK/shots" --screenshot "$WORK/$name.png" --log-level warning "$@"
}
if ! command -v xvfb-run >/dev/null; then
    fail "xvfb-run is not installed (scripts/install-deps.sh installs it)"
else
  if part window; then
    shot="$WORK/mainmenu.png"
    if run "${XVFB[@]}" -s "-screen 0 1920x1080x24" "$HOOFBEAT" --frames 5 --screenshot "$shot" --log-level warning; then
        pass "windowed run of MainMenu exits cleanly"
    else
        fail "windowed run of MainMenu (exit $?)"; cat "$WORK/out.txt"
    fi
    if [ -f "$shot" ] && "$CHECK" "$shot" 1280 720 >"$WORK/check.txt" 2>&1; then
        pass "screenshot is 1280x720 and not a single colour"
    else
        fail "screenshot check"; cat "$WORK/check.txt" 2>/dev/null
    fi
    # The title, the stable and the level map, each showing its widgets where they belong
    # (points from the top-left corner: button faces, arrows, level cards).
    if shoot title && "$PIXELS" "$WORK/title.png" '640,510,#e8a33c' '1180,680,#e2775a' '640,110,#ffe9b0,60' \
        >"$WORK/check.txt" 2>&1; then
        pass "the title shows its Play and Quit buttons and the name"
    else
        fail "title screenshot"; cat "$WORK/out.txt" "$WORK/check.txt"
    fi
    if shoot stable --input "$HERE/stable_input.json" \
        && "$PIXELS" "$WORK/stable.png" '640,610,#7bc96f' '1200,322,#fff4dd' '80,322,#fff4dd' >"$WORK/check.txt" 2>&1; then
        pass "the stable shows its Ride button and both arrows"
    else
        fail "stable screenshot"; cat "$WORK/out.txt" "$WORK/check.txt"
    fi
    if shoot map --scene LevelSelect \
        && "$PIXELS" "$WORK/map.png" '170,240,#f7e3b5' '414,250,#4a5a6a' '185,664,#7cc0d8' >"$WORK/check.txt" 2>&1; then
        pass "the level map shows the open first level, a locked one and the back button"
    else
        fail "level map screenshot"; cat "$WORK/out.txt" "$WORK/check.txt"
    fi
  fi
  if part battle; then
    battle="$WORK/battle.png"
    if run "${XVFB[@]}" -s "-screen 0 1920x1080x24" "$HOOFBEAT" --scene Battle01 --frames 300 --fixed-delta 0.0166667 \
        --input "$HERE/../replay/battle_input.json" --screenshot "$battle" --log-level warning \
        && [ -f "$battle" ] && "$CHECK" "$battle" 1280 720 >"$WORK/check.txt" 2>&1; then
        pass "a battle in progress renders a 1280x720 screenshot of more than one colour"
    else
        fail "battle screenshot"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
  fi
  if part battle_won; then
    # Eight towers bought with number keys and clicks on the pads, the waves started and
    # the battle won (ten frames a second of game time, so it ends in time): the end
    # screen shows a gold first star, the next-battle button and the win's green panel
    # (points from the top-left corner; the click points are the pads' screen points
    # that PlayedBattleTest builds on).
    won="$WORK/battle_won.png"
    if run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Battle01 --frames 1000 --fixed-delta 0.1 \
            --input "$HERE/battle01_win.json" --data-dir "$WORK/battle" --screenshot "$won" --log-level warning \
        && "$PIXELS" "$won" '510,290,#ffd633,40' '530,395,#8fd16a,40' '320,420,#33703d,40' >"$WORK/check.txt" 2>&1; then
        pass "a battle won by hand shows the end screen with its stars and the next battle"
    else
        fail "battle end screen"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
  fi
  if part battle_watch; then
    # The same won battle, then "Watch again" on its end screen and Tab for 2x: the replay
    # shows the red Replay label and the speed at the top (points from the top-left), and
    # the headless run of the same script logs that the replay ended in the battle's state.
    watch="$WORK/battle_watch.png"
    script="$WORK/battle01_watch.json"
    { sed '$d' "$HERE/battle01_win.json" | sed '$ s/$/,/'
      echo '  {"time": 92.0, "click": "EndGame/Panel/Watch"},'
      echo '  {"time": 93.0, "key": "Tab"}'
      echo ']}'; } >"$script"
    if run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Battle01 --frames 980 --fixed-delta 0.1 \
            --input "$script" --data-dir "$WORK/watch" --screenshot "$watch" --log-level warning \
        && "$PIXELS" "$watch" '430,30,#c0392b,40' '620,30,#e8a33c,40' >"$WORK/check.txt" 2>&1; then
        pass "Watch again replays the won battle under the Replay bar"
    else
        fail "battle replay screenshot"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
    if run "$HOOFBEAT" --headless --scene Battle01 --frames 2000 --fixed-delta 0.1 --input "$script" \
            --data-dir "$WORK/watch-headless" --log-level info \
        && grep -q '\[BATTLE\] Replay ended: state hash matches' "$WORK/out.txt"; then
        pass "the replay of the won battle ends in the battle's own state"
    else
        fail "battle replay state"; cat "$WORK/out.txt"
    fi
  fi
  if part close; then
    # SDL turns an interrupt into the same quit request as the window's close button.
    if run "${XVFB[@]}" -s "-screen 0 1920x1080x24" timeout --preserve-status -s INT 3 "$HOOFBEAT" --log-level info \
        && grep -q "frames in" "$WORK/out.txt"; then
        pass "closing the window ends the run cleanly"
    else
        fail "closing the window"; cat "$WORK/out.txt"
    fi
  fi
fi

# 2. Headless, driven by a script of timed input events.
if part headless; then
if run "$HOOFBEAT" --headless --frames 120 --fixed-delta 0.02 --input "$HERE/mainmenu_input.json" --log-level warning; then
    pass "headless scripted run exits cleanly"
else
    fail "headless scripted run (exit $?)"; cat "$WORK/out.txt"
fi
if grep -q "\[error\]" "$WORK/out.txt"; then
    fail "headless scripted run logged errors"; cat "$WORK/out.txt"
else
    pass "headless scripted run logs no errors"
fi

# The back key on the title asks to quit; accepting ends the run at once with success,
# long before the script's last event.
if run "$HOOFBEAT" --headless --fixed-delta 0.02 --input "$HERE/quit_input.json" --log-level info \
    && grep -q "Quit requested" "$WORK/out.txt" && grep -q "\[APP\] 31 frames" "$WORK/out.txt"; then
    pass "quitting from the menu's dialog exits with 0 at the end of that frame"
else
    fail "quit from the menu"; cat "$WORK/out.txt"
fi

fi

# 2b. A checkpoint level played through with the keys of a recorded ride (the ride test
#     writes it: HOOFBEAT_RECORD_RIDE=tests/e2e/level01_ride.json hb_tests
#     --gtest_filter='CheckpointLevelRide*Opens*'); the level is won and reported.
if part level; then
ride_data="$WORK/ride"
if run "$HOOFBEAT" --headless --scene Level01 --frames 2200 --fixed-delta 0.016666668 --input "$HERE/level01_ride.json" \
        --data-dir "$ride_data" --log-level warning \
    && grep -q '"event":"level_complete","level_name":"Level01"' "$ride_data/analytics.jsonl" 2>/dev/null; then
    pass "Level01 ridden through with recorded keys is won"
else
    fail "Level01 ride replay"; cat "$WORK/out.txt"; cat "$ride_data/analytics.jsonl" 2>/dev/null
fi
if command -v xvfb-run >/dev/null; then
    shot="$WORK/level01.png"
    echo '{"events": [{"time": 0.5, "keyDown": "W"}]}' >"$WORK/gallop.json"
    if run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Level01 --frames 150 --fixed-delta 0.016666668 \
            --input "$WORK/gallop.json" --data-dir "$WORK/shotdata" --screenshot "$shot" --log-level warning \
        && "$CHECK" "$shot" 1280 720 >"$WORK/check.txt" 2>&1; then
        pass "Level01 renders in play"
    else
        fail "Level01 in play"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
fi

fi

# 2b'. The ghost: the recorded ride above, won, is kept as Level01's best ride; the next ride
#     turns a little left once the fly-over lets the horse go, so that the ghost riding the
#     first line is seen to the right of the horse, pale green-white over grass and path
#     (at frame 330 it is about five metres ahead). Without a best ride nothing of that
#     colour is there.
if part ghost; then
ghost_data="$WORK/ghost"
if run "$HOOFBEAT" --headless --scene Level01 --frames 2200 --fixed-delta 0.016666668 --input "$HERE/level01_ride.json" \
        --data-dir "$ghost_data" --log-level info \
    && grep -q "\[REPLAY\] A new best ride of Level01: 2 stars in" "$WORK/out.txt" \
    && [ -s "$ghost_data/recordings/ride-Level01.rec" ]; then
    pass "Level01 won is kept as its best ride"
else
    fail "Level01's best ride"; cat "$WORK/out.txt"
fi
if command -v xvfb-run >/dev/null; then
    echo '{"events": [{"time": 3.7, "keyDown": "A"}, {"time": 4.0, "keyUp": "A"}]}' >"$WORK/turn.json"
    ghost_seen() {  # data directory, screenshot; the check's verdict is in $WORK/check.txt
        run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Level01 --frames 330 --fixed-delta 0.016666668 \
            --input "$WORK/turn.json" --data-dir "$1" --screenshot "$2" --log-level warning \
            && "$PIXELS" "$2" 'area:780,300,140,150,#b4dcb0,24,800' >"$WORK/check.txt" 2>&1
    }
    if ghost_seen "$ghost_data" "$WORK/ghost.png"; then
        if ! ghost_seen "$WORK/noghost" "$WORK/noghost.png" && grep -q "pixels of about" "$WORK/check.txt"; then
            pass "the ghost of Level01's best ride rides ahead of the horse, see-through"
        else
            fail "a ghost's colour where there is no best ride"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
        fi
    else
        fail "the ghost in the window"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
fi
fi

# 2c. The village: villagers walk to the elder and are given quests headless; under Xvfb
#     the village renders with its HUD.
if part village; then
if run "$HOOFBEAT" --headless --scene OpenWorld --frames 900 --fixed-delta 0.016666668 --data-dir "$WORK/village" \
        --log-level info \
    && grep -q "Giving quest" "$WORK/out.txt" && ! grep -q "\[error\]" "$WORK/out.txt"; then
    pass "OpenWorld villagers take quests from the elder"
else
    fail "OpenWorld headless"; cat "$WORK/out.txt"
fi
if command -v xvfb-run >/dev/null; then
    shot="$WORK/village.png"
    if run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene OpenWorld --frames 120 --fixed-delta 0.016666668 \
            --data-dir "$WORK/village" --screenshot "$shot" --log-level warning \
        && "$CHECK" "$shot" 1280 720 >"$WORK/check.txt" 2>&1; then
        pass "OpenWorld renders"
    else
        fail "OpenWorld in the window"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
fi
fi
# 2d. The wilds: four seconds after a wolf is beaten its ragdoll lies by the fence ring on
#     the hill, on dusty paths through the grass (points from the top-left corner).
if part wilds; then
if command -v xvfb-run >/dev/null; then
    shot="$WORK/wilds.png"
    if run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Wilds --frames 240 --fixed-delta 0.0166667 \
            --data-dir "$WORK/wilds" --screenshot "$shot" --log-level warning \
        && "$BIN_DIR/check-pixels" "$shot" '760,390,#7e7a76,40' '485,340,#9a683d,40' '300,350,#ceb47f,40' \
            '200,600,#90e862,40' >"$WORK/check.txt" 2>&1; then
        pass "Wilds shows the wolf's ragdoll, the fence ring, dust and grass"
    else
        fail "Wilds in the window"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
fi

fi

# 2e. Tap-to-place in "Battle01": a finger picks the cannon from the build menu and taps a
#     pad; the cannon's description has slid in on the left, its range circle lies round
#     the ghost and the Build / Cancel panel stands above it (points from the top-left).
if part battle_touch; then
if command -v xvfb-run >/dev/null; then
    shot="$WORK/battle_place.png"
    if run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene Battle01 --frames 200 --fixed-delta 0.0166667 \
            --input "$HERE/battle_place_input.json" --data-dir "$WORK/place" --screenshot "$shot" --log-level warning \
        && "$BIN_DIR/check-pixels" "$shot" '200,225,#3b1f08,40' '470,400,#9bab48,30' '475,254,#7bc96f,40' \
            >"$WORK/check.txt" 2>&1; then
        pass "Battle01 tap-to-place shows the build-info panel, the range circle and the confirm panel"
    else
        fail "Battle01 tap-to-place screenshot"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
fi

fi

# 3. The sound effects export as WAV files.
if part sounds; then
if run "$HOOFBEAT" --export-sounds "$WORK/sounds" && ls "$WORK/sounds"/*.wav >/dev/null 2>&1; then
    pass "--export-sounds writes WAV files"
else
    fail "--export-sounds"; cat "$WORK/out.txt"
fi

fi

# 4. Mistakes are explained and fail.
if part usage; then
expect_usage_error() {
    local what=$1; shift
    run "$HOOFBEAT" "$@"
    local code=$?
    if [ "$code" -ne 0 ] && grep -q "hoofbeat:" "$WORK/out.txt"; then pass "$what"; else fail "$what (exit $code)"; cat "$WORK/out.txt"; fi
}
expect_usage_error "unknown flag is refused" --no-such-flag
expect_usage_error "non-numeric frame count is refused" --headless --frames many
expect_usage_error "missing flag value is refused" --headless --scene
expect_usage_error "unknown log level is refused" --headless --log-level loud
expect_usage_error "screenshot without a window is refused" --headless --screenshot "$WORK/x.png"
expect_usage_error "unknown scene is refused" --headless --frames 1 --scene NoSuchScene
echo '{"events": [{"time": 0.1, "key": "NoSuchKey"}]}' >"$WORK/bad_input.json"
expect_usage_error "faulty input script is refused" --headless --input "$WORK/bad_input.json"
expect_usage_error "missing input script is refused" --headless --input "$WORK/none.json"

if run "$HOOFBEAT" --help && grep -q -- "--headless" "$WORK/out.txt"; then pass "--help lists the options"; else fail "--help"; fi

run env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$HOOFBEAT" --frames 1
code=$?
if [ "$code" -ne 0 ] && grep -q -- "--headless" "$WORK/out.txt"; then
    pass "without a display it says how to run headless"
else
    fail "no-display message (exit $code)"; cat "$WORK/out.txt"
fi
fi

# 5. Shots seen at the opening zoom. The field's rectangle leaves out the HUD, whose wave
#    counter is orange too; before the waves (frame 20) nothing there is that orange.
if part shots && command -v xvfb-run >/dev/null; then
    shots_seen() {  # frames, screenshot; the check's verdict is in $WORK/check.txt
        run "${XVFB[@]}" -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene TowerShowcase --seed 1 --frames "$1" \
            --fixed-delta 0.0166667 --input "$HERE/../replay/battle_input.json" --data-dir "$WORK/shots$1" \
            --screenshot "$2" --log-level warning \
            && "$BIN_DIR/check-pixels" "$2" 'area:300,160,950,400,#ff801a,40,20' >"$WORK/check.txt" 2>&1
    }
    if shots_seen 1100 "$WORK/shots.png"; then
        if ! shots_seen 20 "$WORK/building.png" && grep -q "has 0 pixels" "$WORK/check.txt"; then
            pass "TowerShowcase shows the trails of its towers' shots over the field"
        else
            fail "TowerShowcase shows shot trails before the waves run"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
        fi
    else
        fail "TowerShowcase shots in the window"; cat "$WORK/out.txt" "$WORK/check.txt" 2>/dev/null
    fi
fi

# 6. The picture at every quality level, under Xvfb: each mode shot at Low, Medium and High
#    (kept in $E2E_PICTURES when that names a directory, to look at). The horse's shadow
#    (a blob at Low, the sun's map above it) is darker than the lit grass beside it; the
#    sky at the horizon is the fog's haze; and the levels differ visibly from each other.
if part pictures && command -v xvfb-run >/dev/null; then
    pictures="$WORK/pictures"
    mkdir -p "$pictures"
    shoot() {  # slot scene frames quality [flags...]; runs side by side look from displays of their own
        local slot=$1 scene=$2 frames=$3 quality=$4
        shift 4
        timeout 150 xvfb-run -a -n $((XVFB_FROM + 10 * slot)) -s "-screen 0 1280x720x24" "$HOOFBEAT" --scene "$scene" --frames "$frames" \
            --fixed-delta 0.0166667 --seed 1 --quality "$quality" --data-dir "$WORK/picture-$scene$quality" \
            --screenshot "$pictures/$scene-q$quality.png" --log-level warning "$@" >"$WORK/picture-$scene$quality.txt" 2>&1
    }
    ride=(--input "$HERE/../../bench/paths/ride.json")
    for quality in 0 1 2; do
        shoot 0 MainMenu 60 "$quality" & shoot 1 Battle01 90 "$quality" &
        shoot 2 Level01 360 "$quality" "${ride[@]}" & shoot 3 OpenWorld 360 "$quality" "${ride[@]}" &
        wait
    done
    picture() {  # what, png, points...
        local what=$1 png=$2
        shift 2
        if "$BIN_DIR/check-pixels" "$pictures/$png" "$@" >"$WORK/check.txt" 2>&1; then
            pass "$what"
        else
            fail "$what"; cat "$WORK/check.txt" "$WORK/picture-${png%-q*}${png#*-q}" 2>/dev/null
        fi
    }
    # Level01, riding: the shadow to the horse's right at Medium and High, the blob under it at Low.
    picture "Level01 at Low: the blob under the horse is darker than the grass" Level01-q0.png \
        '640,510<900,520,30' '640,250,#bedbec,16'
    for quality in 1 2; do
        picture "Level01 at quality $quality: the horse's shadow is darker than the grass, the horizon fogged" \
            "Level01-q$quality.png" '720,500<900,520,30' '640,250,#bedbec,16'
    done
    picture "Battle01 at High: a tree's shadow lies on the field" Battle01-q2.png '1040,455<1120,470,40'
    picture "MainMenu at High: the horse stands on its shadow" MainMenu-q2.png '590,425<880,480,40'
    picture "OpenWorld at High: the land fades into the haze at the horizon" OpenWorld-q2.png \
        '640,20,#c7deee,12' '640,35,#aecfc1,24'
    for scene in MainMenu Level01 Battle01 OpenWorld; do
        if "$BIN_DIR/compare-screenshots" "$pictures/$scene-q0.png" "$pictures/$scene-q2.png" 0.03 >"$WORK/check.txt" 2>&1 &&
            "$BIN_DIR/compare-screenshots" "$pictures/$scene-q1.png" "$pictures/$scene-q2.png" 0.003 >>"$WORK/check.txt" 2>&1; then
            pass "$scene looks different at each quality level"
        else
            fail "$scene at the quality levels"; cat "$WORK/check.txt"
        fi
    done
    if [ -n "${E2E_PICTURES:-}" ]; then mkdir -p "$E2E_PICTURES" && cp "$pictures"/*.png "$E2E_PICTURES"/; fi
fi

if [ "$failures" -ne 0 ]; then echo "$failures end-to-end check(s) failed"; exit 1; fi
echo "all end-to-end checks passed"
