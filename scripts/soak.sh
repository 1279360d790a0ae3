#!/usr/bin/env bash
# soak.sh N [SEED]: the bot plays N levels from a fresh store in the sanitizer build and the run fails on any
# sanitizer report, any error in game.log, a level that is stuck or missing, or growth in the last tenth of the
# run (at least five levels) beyond the levels before: of the live engine objects at the start of a level, or
# of resident memory (tools/soak_check.py judges the run).
# BUILD_DIR (default build/asan) picks the sanitizer tree, JOBS the build's parallelism; KEEP=1 keeps the
# data folder and the run's files for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

levels="${1:?usage: soak.sh LEVELS [SEED]}"
seed="${2:-1}"
build="${BUILD_DIR:-build/asan}"

scripts/build-target.sh "$build" Debug spearfight -DSPEARFIGHT_SANITIZE=ON

work="$(mktemp -d)"
if [ "${KEEP:-0}" = 1 ]; then
  echo "soak files in $work"
else
  trap 'rm -rf "$work"' EXIT
fi
mkdir "$work/data"

# A small quarantine lets the sanitizer's own memory level off within the first levels, so that what grows
# later is the game's.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

start=$(date +%s)
"$build/spearfight" --headless --autoplay --levels "$levels" --seed "$seed" --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" &
pid=$!
# Resident memory, sampled with the number of levels finished so far.
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$rss" ]; then
    echo "$(grep -c '^level ' "$work/out" || true) $rss" >>"$work/rss"
  fi
  sleep 0.2
done
status=0
wait "$pid" || status=$?
seconds=$(($(date +%s) - start))

cat "$work"/data/game.log.1 "$work"/data/game.log 2>/dev/null >"$work/log" || true
python3 tools/soak_check.py "$levels" "$status" "$seconds" "$work"
