#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz (sanitizers on), writes the
# seed corpus from the fixture builders and runs each target for a bounded time.
#   tools/run_fuzz.sh [seconds per target, default 20]
# Exits non-zero when a target finds a crash (the reproducer is left in build/fuzz/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
dir="$top/build/fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
mkdir -p "$dir"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF -DKORVANE_SANITIZE=ON > "$dir.configure.log" 2>&1 || {
  cat "$dir.configure.log"; exit 1; }
targets=$(cd "$top/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build "$dir" -j "$jobs" --target make_fuzz_seeds $targets
"$dir/fuzz/make_fuzz_seeds" "$dir/seeds" "$top/samples"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in $targets; do
  name=${t#fuzz_}
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  seeds="$dir/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  echo "== $t (${seconds}s)"
  (cd "$dir" && "$dir/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
      -print_final_stats=1 "$corpus" $seeds) || status=1
done
exit $status
