#!/bin/sh
# Regenerates the launcher's resources of our own design: resources/start/bitmaps/135.png
# (background picture), resources/start/icons/128.png (icon) and resources/start/sounds/130.wav
# (hover sound). Needs cairo and fonts-liberation.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/tools"
mkdir -p "$build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF > "$build.configure.log"
cmake --build "$build" --target make_start_resources
"$build/tools/start/make_start_resources" "$top/resources/start"
