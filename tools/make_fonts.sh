#!/bin/sh
# Regenerates the two vector fonts of Korvane and the point counts of the outline font:
#   resources/korvane/binaries/104               stroke font PoliceTrait, from the Hershey Roman simplex
#   resources/korvane/binaries/103               outline font PoliceContour, from DejaVu Sans Bold
#   korvane/graphics/police_contour_counts.cpp   the fill point counts of the outline font
# Needs the Debian packages hershey-fonts-data and fonts-dejavu-core. The output is deterministic and
# committed. With --proof it also draws every glyph of both fonts into build/tools/police-proof.png.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/tools"
hershey=/usr/share/hershey-fonts/rowmans.jhf
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

mkdir -p "$build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF > "$build.configure.log"
cmake --build "$build" --target make_police_trait make_police_contour
mkdir -p "$top/resources/korvane/binaries"
"$build/tools/fonts/make_police_trait" "$hershey" "$top/resources/korvane/binaries/104"
"$build/tools/fonts/make_police_contour" "$dejavu" "$top/resources/korvane/binaries/103" \
    "$top/korvane/graphics/police_contour_counts.cpp"

if [ "${1:-}" = "--proof" ]; then
    # Configure again: the proof sheet target exists once the counts source does.
    cmake "$build" > "$build.configure.log"
    cmake --build "$build" --target render_police
    "$build/tools/fonts/render_police" "$top/resources/korvane/binaries/104" \
        "$top/resources/korvane/binaries/103" "$build/police-proof.png"
    echo "proof sheet: $build/police-proof.png"
fi
