#!/usr/bin/env bash
# Runs every generator (tools/make_content.sh) on a copy of the tree and names each content
# file that comes out different: the committed content must be what its generators write.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/tools" "$root/content" "$work/"
if ! bash "$work/tools/make_content.sh" >"$work/log.txt" 2>&1; then
    cat "$work/log.txt"
    echo "the generators failed"
    exit 1
fi
if ! diff -r -q "$root/content" "$work/content" >"$work/diff.txt"; then
    sed "s|$work/|regenerated |; s|$root/||" "$work/diff.txt"
    echo "content differs from what the generators write: run bash tools/make_content.sh and commit the result"
    exit 1
fi
echo "content is as its generators write it"
