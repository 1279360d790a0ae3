#!/usr/bin/env bash
# killtest.sh N [SEED]: starts the bot N times on one data folder and SIGKILLs it at a random moment (from
# start-up to a few seconds of play). After each kill the store must pass SQLite's integrity check, the game
# must open it (`prefs dump`, and the next start is not refused as if the folder were still in use), and no
# progress value may have gone backwards. BIN (default build/release/spearfight) picks the binary, JOBS the
# build's parallelism when it has to be built; MAX_MS (default 3000) bounds the moment of the kill.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:?usage: killtest.sh KILLS [SEED]}"
RANDOM="${2:-1}"
bin="${BIN:-build/release/spearfight}"
max_ms="${MAX_MS:-3000}"
if [ -z "${BIN:-}" ]; then
  scripts/build-target.sh build/release Release spearfight
fi

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Values a kill must never take back. A locked piece is -1 and an owned one counts up from 0.
progress() {
  "$bin" --data-dir "$data" prefs dump | python3 -c '
import json, sys
values = dict(line.rstrip("\n").split("\t")[::2] for line in sys.stdin)
for key in ("Level", "EnemyCountDefeat", "EnemyCountHeatshot"):
    print(key, values.get(key, 0))
for key in ("WeaponData", "HelmetData", "ShieldData"):
    items = json.loads(values[key])["DataList"] if key in values else []
    for item in items:
        print(key + "." + str(item["Id"]) + ".owned", 1 if item["Count"] >= 0 else 0)
'
}

fail() {
  echo "killtest: FAIL after kill $1: $2"
  exit 1
}

before=""
first_level=""
for ((kill = 1; kill <= kills; ++kill)); do
  "$bin" --headless --autoplay --levels 1000000 --seed "$kill" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  delay_ms=$(((RANDOM * 32768 + RANDOM) % (max_ms + 1)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    fail "$kill" "the game ended by itself before the kill, status $status"
  fi
  wait "$pid" 2>/dev/null || true

  if [ -f "$data/prefs.db" ]; then
    check=$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("PRAGMA integrity_check").fetchone()[0])' "$data/prefs.db")
    [ "$check" = ok ] || fail "$kill" "integrity check says: $check"
  fi
  now=$(progress) || fail "$kill" "prefs dump could not open the store"
  if [ -n "$before" ]; then
    backwards=$(join <(echo "$before" | sort) <(echo "$now" | sort) | awk '$3 < $2 { print $1 ": " $2 " -> " $3 }')
    [ -z "$backwards" ] || fail "$kill" "progress went backwards: $backwards"
  fi
  before="$now"
  level=$(echo "$now" | awk '$1 == "Level" { print $2 }')
  first_level="${first_level:-$level}"
  if ((kill % 100 == 0)); then
    echo "killtest: $kill kills, level $level" >&2
  fi
done

# The store after the last kill still starts a game that plays.
"$bin" --headless --autoplay --levels 1 --seed 1 --data-dir "$data" >/dev/null 2>&1 ||
  fail "$kills" "the game did not start and play a level after the last kill"
echo "killtest: $kills kills, integrity ok after each, no progress lost; level $first_level after the first" \
  "kill, $level after the last"
