#!/bin/sh
# Builds Quillmoor (installing what is missing) and starts the game. Extra arguments go to the game.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
sh "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target quillmoor assets
exec "$root/build/src/app/quillmoor" "$@"
