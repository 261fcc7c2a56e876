#!/bin/sh
# Installs the Debian packages Quillmoor needs to build, play and test.
# Safe to run again: it only asks apt for what is missing.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config \
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
libbox2d-dev nlohmann-json3-dev libsqlite3-dev libglm-dev libcairo2-dev \
fonts-dejavu-core tiled libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth"
# The fuzz build (scripts/fuzz.sh) needs clang and its sanitizer and libFuzzer runtimes.
if [ "${QUILLMOOR_FUZZ:-0}" = 1 ]; then
    PACKAGES="$PACKAGES clang libclang-rt-dev"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "setup: installing$missing"
if [ "$(id -u)" = 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup: please run as root: apt-get install -y$missing" >&2
    exit 1
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
