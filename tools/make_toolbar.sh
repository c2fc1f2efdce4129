#!/bin/sh
# Regenerates the toolbar pictures of Korvane: resources/korvane/bitmaps/300.png, one strip of
# 29 pictures of 16 x 16 pixels. With --proof it also writes an enlarged proof sheet to
# build/tools/toolbar-proof.png. Needs cairo and fonts-liberation.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/tools"
mkdir -p "$build" "$top/resources/korvane/bitmaps"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF > "$build.configure.log"
cmake --build "$build" --target make_toolbar
if [ "${1:-}" = "--proof" ]; then
    "$build/tools/toolbar/make_toolbar" "$top/resources/korvane/bitmaps/300.png" "$build/toolbar-proof.png"
    echo "proof sheet: $build/toolbar-proof.png"
else
    "$build/tools/toolbar/make_toolbar" "$top/resources/korvane/bitmaps/300.png"
fi
