#!/usr/bin/env bash
# The time to the first window frame under Xvfb, over several runs: the median, lowest and
# highest of "[APP] First frame shown N ms after the process started" and, where the app
# logs them, of each start-up step (microseconds on the monotonic clock). Each run has a
# fresh data directory. With a second executable the runs alternate between the two, so
# both meet the same machine (before and after a change).
#   bash bench/first_frame.sh [RUNS] [HOOFBEAT [OTHER_HOOFBEAT]]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
programs=("${2:-$root/build/release/hoofbeat}")
[ $# -ge 3 ] && programs+=("$3")
for p in "${programs[@]}"; do
    [ -x "$p" ] || { echo "first_frame: no executable $p" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "first_frame: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < runs; ++i)); do
    for n in "${!programs[@]}"; do
        data=$(mktemp -d "$work/data.XXXXXX")
        xvfb-run -a -s '-screen 0 1280x720x24' "${programs[$n]}" --frames 1 --log-level debug \
            --data-dir "$data" >>"$work/log.$n" 2>&1 || echo "first_frame: run $i of ${programs[$n]} failed" >&2
    done
done

for n in "${!programs[@]}"; do
    echo "${programs[$n]} ($runs runs)"
    python3 - "$work/log.$n" <<'EOF'
import re, statistics, sys
steps, order = {}, []
for line in open(sys.argv[1], errors="replace"):
    m = re.search(r"\[APP\] First frame shown (\d+) ms after the process started", line)
    if m:
        name, value = "first frame after the process started, ms", int(m.group(1))
    else:
        m = re.search(r"\[APP\] Start-up: (.*?)(?: in \d+ us)?, at (\d+) us", line)
        if not m:
            continue
        name, value = m.group(1) + ", at us", int(m.group(2))
    if name not in steps:
        steps[name] = []
        order.append(name)
    steps[name].append(value)
for name in order:
    v = steps[name]
    print(f"  {name:62} median {statistics.median(v):>9.0f}  low {min(v):>9}  high {max(v):>9}")
EOF
done
