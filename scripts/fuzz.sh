#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each for SECONDS from its seed corpus:
#   scripts/fuzz.sh SECONDS [TARGET...]
# New inputs go to a scratch corpus in the build tree, never into the committed seeds. A crash input is
# written to build/fuzz/crashes/<target>/ and fails the run; each target's full output is in
# build/fuzz/logs/<target>.log. Without clang it says so and exits 0, so CI on a machine without it passes.
# UNITY=ON compiles the tree as a unity build (quicker from scratch, slower to rebuild after one change).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(TableReaderFuzz ScriptedInputFuzz SavedEquipmentFuzz DateNumberFuzz TemplatePackageFuzz)
fi

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped, clang++ is not installed (Debian package clang)"
  exit 0
fi

build=build/fuzz
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPEARFIGHT_FUZZ=ON \
  -DSPEARFIGHT_TESTS=OFF -DSPEARFIGHT_BENCH=OFF -DCMAKE_UNITY_BUILD="${UNITY:-OFF}" >/dev/null
cmake --build "$build" --target spearfight_fuzz -j "$jobs"

failed=0
printf '%-22s %12s %10s  %s\n' target runs "runs/s" result
for target in "${targets[@]}"; do
  seeds="tests/fuzz/corpus/$target"
  scratch="$build/corpus/$target"
  crashes="$build/crashes/$target"
  log="$build/logs/$target.log"
  mkdir -p "$scratch" "$crashes" "$(dirname "$log")"
  status=0
  # A leak of one input is a fault too; -rss_limit_mb keeps a runaway input from taking the machine.
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$scratch" "$seeds" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  runs="${runs:-0}"
  result=ok
  if [ "$status" -ne 0 ]; then
    result="FAILED (status $status; see $log and $crashes/)"
    failed=1
  fi
  printf '%-22s %12s %10s  %s\n' "$target" "$runs" "$((runs / (seconds > 0 ? seconds : 1)))" "$result"
done
exit "$failed"
