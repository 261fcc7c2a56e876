#!/bin/sh
# Renders every menu screen in English and in Russian into docs/screenshots/menus/ under a
# virtual display. Each language gets its own store, set up by a headless run that presses the
# start screen's language button, so no real save file is touched.
#   tools/scenes/screenshots.sh [build folder]
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
game="$build/src/app/quillmoor"
out="$root/docs/screenshots/menus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

shot() { # language, picture name, scene, frames, optional input script
    input=""
    if [ -n "${5:-}" ]; then
        printf '%s\n' "$5" > "$work/input"
        input="--input $work/input"
    fi
    # shellcheck disable=SC2086
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --screenshot "$out/$2-$1.png" --frames "$4" \
        --scene "$3" --save "$work/$1.db" $input > /dev/null 2>&1
}

for language in en ru; do
    case "$language" in
        en) button=EnglishButton ;;
        ru) button=RussianButton ;;
    esac
    printf '5 click StartScreen/%s\n' "$button" > "$work/choose"
    "$game" --headless --frames 20 --scene MainMenu_Mobile --save "$work/$language.db" --input "$work/choose" > /dev/null 2>&1
    shot "$language" intro Intro 90
    shot "$language" intro-last-page Intro 200 "10 click Intro/Next
40 click Intro/Next
70 click Intro/Next"
    shot "$language" loading LoadingToLevel1_Mobile 20
    shot "$language" start MainMenu_Mobile 90
    shot "$language" start-sound MainMenu_Mobile 90 "60 click StartScreen/SettingsButton"
    shot "$language" world1 LevelSelect 90
    shot "$language" world2 LevelSelect 120 "60 click WorldMenu/World1/ButtonM2"
    shot "$language" world3 LevelSelect 150 "60 click WorldMenu/World1/ButtonM2
90 click WorldMenu/World2/ButtonM3"
    shot "$language" world4 LevelSelect 180 "60 click WorldMenu/World1/ButtonM2
90 click WorldMenu/World2/ButtonM3
120 click WorldMenu/ButtonM4"
    shot "$language" world-erase LevelSelect 90 "60 click WorldMenu/EraseButton"
    shot "$language" level-map LevelSelection_Mobile 90
    shot "$language" level-map-world2 LevelSelection_Mobile 150 "60 click LevelMap/Next"
    shot "$language" shop ShopScene 90
    shot "$language" ending Ending 120
done
ls "$out"
