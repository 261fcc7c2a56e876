#!/bin/sh
# Renders the touch layout editor over a paused level 1 in the middle of dragging the jump button,
# into docs/screenshots/options/touch-layout-mid-drag-en.png. A drag is pointer motion, which input
# scripts do not carry, so the game runs in a window of a virtual display and xdotool plays the
# mouse; a store of its own chooses English first, so no real save file is touched.
#   tools/scenes/touch-layout-screenshot.sh [build folder]     (needs xvfb-run, xdotool, ImageMagick)
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
export GAME="$build/src/app/quillmoor" OUT="$root/docs/screenshots/options/touch-layout-mid-drag-en.png"
export WORK="$(mktemp -d)" SDL_AUDIODRIVER=dummy
trap 'rm -rf "$WORK"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
    printf "5 click StartScreen/EnglishButton\n" > "$WORK/en.input"
    "$GAME" --headless --frames 20 --scene MainMenu_Mobile --save "$WORK/s.db" --input "$WORK/en.input" > /dev/null 2>&1
    "$GAME" --level 1 --save "$WORK/s.db" > /dev/null 2>&1 &
    game=$!
    sleep 4
    xdotool mousemove 640 300 click 1; sleep 0.5
    xdotool key Escape; sleep 1
    xdotool mousemove 640 497 click 1; sleep 1    # the pause menu: Options
    xdotool mousemove 890 630 click 1; sleep 1    # the options: Touch layout
    xdotool mousemove 1160 600 mousedown 1; sleep 0.3
    for x in 1120 1080 1040 1000 960 920 880 840; do xdotool mousemove "$x" 540; sleep 0.1; done
    sleep 0.5
    import -window root "$OUT"
    xdotool mouseup 1
    kill "$game"'
echo "${OUT#"$root"/}"
