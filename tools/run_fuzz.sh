#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz (sanitizers on), writes the
# seed corpus from the fixture builders and runs each target for a bounded time,
# starting from the corpus kept in the repository (fuzz/corpus/<target>/, what
# long runs learnt), the seeds and what earlier runs in build/fuzz found.
#   tools/run_fuzz.sh [seconds per target, default 20] [target ...]
# Environment:
#   FUZZ_TOTAL=<seconds>  share this many seconds among the targets instead (each
#                         gets an equal part, at least 5 s): CI's fuzz stage
#                         keeps its length however many targets there are
#   FUZZ_JOBS=<n>         run n targets at a time (default 1)
#   FUZZ_KEEP=1           afterwards, merge each target's corpus, minimised, into
#                         fuzz/corpus/<target>/ (for a campaign of the slow
#                         targets, whose findings CI's short runs replay); the
#                         largest inputs are left out past 100 KB a target
# Exits non-zero when a target finds a crash (the reproducer is left in build/fuzz/,
# the target's output in build/fuzz/logs/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
[ $# -gt 0 ] && shift
dir="$top/build/fuzz"
build_jobs=$(nproc 2>/dev/null || echo 2)
[ "$build_jobs" -gt 4 ] && build_jobs=4
mkdir -p "$dir/logs"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF -DKORVANE_SANITIZE=ON > "$dir.configure.log" 2>&1 || {
  cat "$dir.configure.log"; exit 1; }
if [ $# -gt 0 ]; then
  targets=$(printf 'fuzz_%s\n' "${@#fuzz_}")
else
  targets=$(cd "$top/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
count=$(echo "$targets" | wc -l)
if [ -n "${FUZZ_TOTAL:-}" ]; then
  seconds=$(( FUZZ_TOTAL / count ))
  [ "$seconds" -lt 5 ] && seconds=5
fi
jobs=${FUZZ_JOBS:-1}
cmake --build "$dir" -j "$build_jobs" --target make_fuzz_seeds $targets
"$dir/fuzz/make_fuzz_seeds" "$dir/seeds" "$top/samples"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Removes the largest files of a folder until its files hold at most the bytes given.
keep_within() {
  local folder=$1 budget=$2
  while [ "$(find "$folder" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')" -gt "$budget" ]; do
    rm -f "$folder/$(ls -S "$folder" | head -1)"
  done
}

# One target's run; its output goes to its log, its final statistics to the terminal.
run_one() {
  local t=$1 name=${1#fuzz_}
  local corpus="$dir/corpus/$name" log="$dir/logs/$name.log"
  local dirs=("$corpus")
  mkdir -p "$corpus"
  [ -d "$top/fuzz/corpus/$name" ] && dirs+=("$top/fuzz/corpus/$name")
  [ -d "$dir/seeds/$name" ] && dirs+=("$dir/seeds/$name")
  local status=0
  (cd "$dir" && "$dir/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
      -timeout=60 -print_final_stats=1 "${dirs[@]}") > "$log" 2>&1 || status=1
  local execs cov ft
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  echo "== $t (${seconds}s): executions ${execs:-?}, cov ${cov:-?}, ft ${ft:-?}$([ $status -ne 0 ] && echo ', FAILED')"
  if [ $status -ne 0 ]; then tail -60 "$log"; return 1; fi
  if [ "${FUZZ_KEEP:-0}" = 1 ]; then
    mkdir -p "$top/fuzz/corpus/$name"
    "$dir/fuzz/$t" -merge=1 -max_len=65536 "$top/fuzz/corpus/$name" "$corpus" >> "$log" 2>&1 || true
    keep_within "$top/fuzz/corpus/$name" 102400
  fi
}

status=0
running=0
for t in $targets; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
