#!/usr/bin/env bash
# Sets up, then builds and runs the whole suite twice: a normal build and a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/build.sh build/test RelWithDebInfo
ctest --test-dir build/test --output-on-failure -j "$jobs"

scripts/build.sh build/asan Debug -DSPEARFIGHT_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"
