#!/usr/bin/env bash
# Configures a build tree and builds one target of it, quietly: build-target.sh <dir> <build type> <target>
# [extra cmake args...]. JOBS sets the parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

dir="$1"
type="$2"
target="$3"
shift 3

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "$target" >/dev/null
