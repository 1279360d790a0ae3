#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <dir> <build type> [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."

dir="$1"
type="$2"
shift 2
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
