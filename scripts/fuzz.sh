#!/usr/bin/env bash
# Runs the loaders' fuzz programs (the `fuzz` preset, built first by `make fuzz`):
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target runs for SECONDS (default 60) in one process at a time, at most three targets
# at once, from a working corpus in build/fuzz/corpus/<target> seeded from content/,
# tests/e2e/, tests/replay/ and tests/fuzz/seeds/. What a run finds (crash-, timeout-,
# oom- and leak- files) lands in tests/fuzz/found/<target>/, which `make test` replays; so
# does the working corpus minimised, when it is small enough to keep in the repository.
# Per target, the last line of libFuzzer's log (executions, corpus) and the findings are
# printed at the end; the logs stay in build/fuzz/logs/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene template asset save preferences input recording)
bin=$root/build/fuzz
work=$bin/corpus
logs=$bin/logs
found=$root/tests/fuzz/found
# The minimised corpus is kept in the repository only up to this size.
keep_bytes=$((256 * 1024))
keep_files=400

[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || { echo "fuzz: SECONDS is a whole number above 0, not '$seconds'" >&2; exit 2; }

# The seed folders of a target (libFuzzer reads folders recursively and writes only to
# the working corpus, the first folder it is given).
seeds() {
  case $1 in
    scene) echo "$root/content/scenes" ;;
    template) echo "$root/content/templates" ;;
    asset) echo "$root/content/assets" ;;
    input)
      mkdir -p "$bin/seeds/input"
      cp "$root"/tests/e2e/*.json "$root"/tests/replay/*.json "$bin/seeds/input"/
      echo "$bin/seeds/input" ;;
    save | preferences | recording) echo "$root/tests/fuzz/seeds/$1" ;;
    *) echo "fuzz: no target named '$1'" >&2; return 2 ;;
  esac
}

# The words of the content format and of input scripts (every key and type name used),
# so that mutations speak the format instead of breaking its syntax.
dictionary() {
  local file=$bin/dictionary/$1.dict
  mkdir -p "$bin/dictionary"
  case $1 in
    scene | template | asset) grep -rhoE '"[A-Za-z_][A-Za-z0-9_]*"' "$root/content" ;;
    input) grep -rhoE '"[A-Za-z_][A-Za-z0-9_]*"' "$root"/tests/e2e/*.json "$root"/tests/replay/*.json "$root/docs/CONTROLS.md" ;;
    *) true ;;
  esac | sort -u | head -n 4000 >"$file"
  [ -s "$file" ] && echo "-dict=$file"
  return 0
}

run() {
  local target=$1 program=$bin/hb_fuzz_$1
  [ -x "$program" ] || { echo "fuzz: $program is missing (make fuzz builds it)" >&2; return 2; }
  local from dict
  from=$(seeds "$target")
  dict=$(dictionary "$target")
  mkdir -p "$work/$target" "$found/$target" "$logs"
  # Fork mode goes on past a finding, so one run keeps every one it meets; one worker is
  # one core.
  "$program" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 $dict \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$found/$target/" "$work/$target" "$from" \
    >"$logs/$target.log" 2>&1 || true
  local merged=$bin/merged/$target
  rm -rf "$merged"
  mkdir -p "$merged"
  "$program" -merge=1 -timeout=30 -rss_limit_mb=2048 "$merged" "$work/$target" >"$logs/$target.merge.log" 2>&1 || true
  local bytes files
  bytes=$(du -sb "$merged" | cut -f1)
  files=$(find "$merged" -type f | wc -l)
  if [ "$bytes" -le "$keep_bytes" ] && [ "$files" -le "$keep_files" ]; then
    rm -rf "$found/$target/corpus"
    cp -r "$merged" "$found/$target/corpus"
  fi
}

pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n || true; done
  run "$target" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for target in "${targets[@]}"; do
  last=$(grep -E '^#[0-9]+' "$logs/$target.log" | tail -n1 || true)
  kept=$(find "$found/$target" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  echo "fuzz $target: ${last:-no progress line (see $logs/$target.log)}; findings kept: $kept"
done
exit $status
