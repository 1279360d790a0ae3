#!/usr/bin/env bash
# Sets up, builds and plays. With no display the bot plays three levels headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh build/release Release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the bot plays three levels headless instead."
  exec build/release/spearfight --headless --autoplay --levels 3 "$@"
fi
exec build/release/spearfight "$@"
