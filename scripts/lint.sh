#!/usr/bin/env bash
# clang-tidy over the engine and the game with the checks of .clang-tidy, and clang-format
# over the lines changed since BASE (default: the last commit), so that new work keeps the
# house style without reformatting what is already there.
#   scripts/lint.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-HEAD}
status=0

# The linters are tools of the developers, not of the build: installed here when missing.
need=()
command -v run-clang-tidy >/dev/null 2>&1 || need+=(clang-tidy)
command -v clang-format >/dev/null 2>&1 || need+=(clang-format)
if [ ${#need[@]} -gt 0 ]; then
    sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake --preset lint >/dev/null
# Project code builds with GCC; clang does not know every warning switch it is given.
if ! run-clang-tidy -p build/lint -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
        "$(pwd)/(engine|game)/" >build/lint/tidy.txt 2>&1; then
    status=1
fi
if grep -E 'warning:|error:' build/lint/tidy.txt; then status=1; fi

# Only the changed lines: the style is checked as work arrives, nothing else is reformatted.
format=$(git clang-format --diff --extensions h,cpp "$base" -- engine game app tools tests bench 2>&1 || true)
case $format in
    "" | *"no modified files to format"* | *"clang-format did not modify any files"*) ;;
    *) echo "$format"; status=1 ;;
esac

[ $status -eq 0 ] && echo "lint: clean"
exit $status
