#!/usr/bin/env bash
# Sets up, runs the lint gate, then builds and runs the whole suite twice: a normal build and a sanitizer
# build, and ends with a short soak of the sanitizer build and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"

# Lint first: it needs no build and takes well under a minute, so a formatting slip, a header that does not
# compile on its own or a repeated block fails before the two builds instead of after them.
scripts/lint.sh

# Both trees compile as unity builds (several sources to a compiler run: the test framework and the common
# headers are read and their templates generated once per batch, not once per file), and without the
# benchmarks, which nothing here runs (scripts/bench.sh builds and runs them in build/release).
tree_options=(-DCMAKE_UNITY_BUILD=ON -DSPEARFIGHT_BENCH=OFF)

scripts/build.sh build/test RelWithDebInfo "${tree_options[@]}"
ctest --test-dir build/test --output-on-failure -j "$jobs"

scripts/build.sh build/asan Debug -DSPEARFIGHT_SANITIZE=ON "${tree_options[@]}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

# A short soak on the sanitizer build just made: the bot plays 20 levels from a fresh store.
JOBS="$jobs" scripts/soak.sh 20

# The fuzz targets, a few seconds each from their seed corpora: enough to catch a parser that a change
# made crash on inputs it read before. scripts/fuzz.sh skips with a line of its own without clang.
UNITY=ON scripts/fuzz.sh 5
