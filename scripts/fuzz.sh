#!/usr/bin/env bash
# Builds the engine's fuzz targets with clang (build folder build-fuzz) and runs each for a set
# time, two at a time. Usage: scripts/fuzz.sh SECONDS_PER_TARGET [TARGET...]
# Each target starts from its seeds in fuzz/corpus/<reader>/ and keeps what it finds new in
# build-fuzz/corpus/<reader>/ (outside the repository). A crash, leak, timeout (5 s) or
# out-of-memory (2 GB) leaves its input in build-fuzz/findings/<reader>/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-3}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi

run_one() {
  local name=$1
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  local log="$build/findings/$name.log"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -h 'stat::number_of_executed_units' "$log" | awk '{print $2}') executions," \
         "$(grep -h 'stat::average_exec_per_sec' "$log" | awk '{print $2}') per second, no finding"
  else
    echo "fuzz $name: FINDING, see $log and $build/findings/$name/"
    grep -h -E 'ERROR|SUMMARY|invariant broken' "$log" | head -5
    return 1
  fi
}

status=0
pids=()
names=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -eq 2 ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[1]}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
