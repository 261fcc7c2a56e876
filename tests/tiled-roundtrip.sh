#!/usr/bin/env bash
# A level map that Tiled 1.8 opens and saves again must still load: copies a content folder,
# re-saves every levels/**/*.tmj with Tiled and runs `quillmoor --check` on the copy.
#
# Usage: tiled-roundtrip.sh QUILLMOOR CONTENT_DIR [ASSET_DIR]
# Exits 77 (skipped) when tiled is not installed or the folder has no level maps yet.
set -euo pipefail

quillmoor=$1
content=$2
assets=${3:-}

if ! command -v tiled >/dev/null 2>&1; then
    echo "tiled is not installed; skipping"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$content/." "$work/content"

mapfile -d '' maps < <(find "$work/content/levels" -name '*.tmj' -print0 2>/dev/null | sort -z)
if [ "${#maps[@]}" -eq 0 ]; then
    echo "no level maps under $content/levels; skipping"
    exit 77
fi

# Tiled is a Qt program: no display here, and it wants a private runtime folder.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

for map in "${maps[@]}"; do
    if ! timeout 120 tiled --export-map json "$map" "$map" 2>"$work/tiled.log"; then
        echo "tiled could not re-save ${map#"$work/content/"}:"
        cat "$work/tiled.log"
        exit 1
    fi
done
echo "re-saved ${#maps[@]} maps with $(tiled --version 2>/dev/null | head -n 1)"

export QUILLMOOR_CONTENT_DIR="$work/content"
if [ -n "$assets" ]; then
    export QUILLMOOR_ASSET_DIR="$assets"
fi
"$quillmoor" --check 2>/dev/null
