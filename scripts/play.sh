#!/usr/bin/env bash
# Sets up, builds and plays. With no display it runs a short headless session instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh build/release Release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running a short headless session instead."
  exec build/release/spearfight --headless --seconds 10 "$@"
fi
exec build/release/spearfight "$@"
