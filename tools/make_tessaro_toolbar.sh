#!/bin/sh
# Regenerates Tessaro's tool-bar pictures: resources/tessaro/bitmaps/128.png, one strip of 41
# pictures of 16 x 16 pixels. With --proof it also writes an enlarged proof sheet to
# build/tools/tessaro-toolbar-proof.png. Needs cairo and fonts-liberation.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/tools"
mkdir -p "$build" "$top/resources/tessaro/bitmaps"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF > "$build.configure.log"
cmake --build "$build" --target make_tessaro_toolbar
if [ "${1:-}" = "--proof" ]; then
    "$build/tools/tessaro_toolbar/make_tessaro_toolbar" "$top/resources/tessaro/bitmaps/128.png" \
        "$build/tessaro-toolbar-proof.png"
    echo "proof sheet: $build/tessaro-toolbar-proof.png"
else
    "$build/tools/tessaro_toolbar/make_tessaro_toolbar" "$top/resources/tessaro/bitmaps/128.png"
fi
