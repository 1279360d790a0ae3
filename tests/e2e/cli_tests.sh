#!/usr/bin/env bash
# End-to-end checks of the command line, run against the real binary: cli_tests.sh <spearfight>
set -uo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}

exit_status_is() {
  local want="$1"
  shift
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || { echo "exit $got, wanted $want: $*"; cat "$work/err"; return 1; }
}

dump_has() {
  local dir="$1" line="$2"
  "$bin" --data-dir "$dir" prefs dump | grep -qxF "$line" || { echo "no line '$line' in:"; "$bin" --data-dir "$dir" prefs dump; return 1; }
}

dump_lacks_key() {
  local dir="$1" key="$2"
  ! "$bin" --data-dir "$dir" prefs dump | grep -q "^$key	"
}

events_named() {
  local dir="$1" event="$2"
  grep -c "\"event\":\"$event\"" "$dir/analytics.log" 2>/dev/null || true
}

# Bad arguments: a clear message and status 2.
check "unknown option" exit_status_is 2 "$bin" --bogus
check "bad frame count" exit_status_is 2 "$bin" --headless --frames abc
check "bad date" exit_status_is 2 "$bin" --headless --now "2026-13-01 00:00:00"
check "missing value" exit_status_is 2 "$bin" --headless --data-dir
check "message names the argument" grep -q -- "--bogus" <(exit_status_is 2 "$bin" --bogus; cat "$work/err")
check "bad prefs command" exit_status_is 2 "$bin" --data-dir "$work/p" prefs frobnicate
check "help" exit_status_is 0 "$bin" --help

# A first launch on an empty folder.
first="$work/first"
check "first launch runs" exit_status_is 0 "$bin" --headless --data-dir "$first" --frames 400 --now "2026-12-01 10:00:00"
check "first login written" dump_has "$first" "FirstLoginDateTime	string	2026-12-01 10:00:00"
check "first launch marker" dump_has "$first" "IsRecordLevelOne	int	1"
check "no retention yet" dump_lacks_key "$first" "LogOffsetHour6"
check "game log written" test -s "$first/game.log"
check "level one event" test "$(events_named "$first" Level001)" -eq 1

# Six hours later: the 6-hour event only; a day later: the 24-hour one too, each once.
check "relaunch after 6 h" exit_status_is 0 "$bin" --headless --data-dir "$first" --frames 10 --now "2026-12-01 16:00:00"
check "6 h marker" dump_has "$first" "LogOffsetHour6	int	1"
check "24 h not yet" dump_lacks_key "$first" "LogOffsetHour24"
check "last login moved" dump_has "$first" "LastLoginDateTime	string	2026-12-01 16:00:00"
check "relaunch after a day" exit_status_is 0 "$bin" --headless --data-dir "$first" --frames 10 --now "2026-12-02 11:00:00"
check "24 h marker" dump_has "$first" "LogOffsetHour24	int	1"
check "6 h event once" test "$(events_named "$first" day1_retention)" -eq 2
check "24 h event once" test "$(events_named "$first" day1_retention_24h)" -eq 2

# The prefs command reads and writes the same store the game uses.
check "set int" exit_status_is 0 "$bin" --data-dir "$first" prefs set Level 6
check "get int" test "$("$bin" --data-dir "$first" prefs get Level)" = "6"
check "game reads it" exit_status_is 0 "$bin" --headless --data-dir "$first" --frames 5
check "level kept" dump_has "$first" "Level	int	6"
check "reset" exit_status_is 0 "$bin" --data-dir "$first" prefs reset
check "reset empties" test -z "$("$bin" --data-dir "$first" prefs dump)"

# A damaged store is set aside and the game still starts.
broken="$work/broken"
mkdir -p "$broken"
printf 'this is not a database at all, just some text that fills a page or so...' >"$broken/prefs.db"
check "damaged store still starts" exit_status_is 0 "$bin" --headless --data-dir "$broken" --frames 5 --now "2026-12-03 09:30:00"
check "damage told on the terminal" grep -q "moved it to $broken/prefs.db.corrupt-" "$work/err"
check "damaged store moved aside" compgen -G "$broken/prefs.db.corrupt-*" >/dev/null
check "fresh store has this first login" dump_has "$broken" "FirstLoginDateTime	string	2026-12-03 09:30:00"
check "fresh store has this last login" dump_has "$broken" "LastLoginDateTime	string	2026-12-03 09:30:00"

# Hand-edited progress: a known key takes only its own type unless forced; the game reads what a value
# means and keeps what it cannot read beside its key.
edited="$work/edited"
check "wrong type refused" exit_status_is 2 "$bin" --data-dir "$edited" prefs set Level 37.0
check "refusal names the way out" grep -q -- "--force" "$work/err"
check "level below one refused" exit_status_is 2 "$bin" --data-dir "$edited" prefs set Level -7
check "forced float" exit_status_is 0 "$bin" --data-dir "$edited" prefs set --force Level 37.0
check "forced text" exit_status_is 0 "$bin" --data-dir "$edited" prefs set --force --string Gold lots
check "forced helmet" exit_status_is 0 "$bin" --data-dir "$edited" prefs set --force EquipedHelmetId -3
check "game runs on the edits" exit_status_is 0 "$bin" --headless --data-dir "$edited" --frames 5
check "level read as an int" dump_has "$edited" "Level	int	37"
check "unreadable gold kept" dump_has "$edited" "GoldBackup	string	lots"
check "gold replaced" dump_has "$edited" "Gold	int	0"
check "helmet repaired" dump_has "$edited" "EquipedHelmetId	int	0"
check "repair logged" grep -q "Gold held lots (stored as string), which is not a valid int; kept it in GoldBackup and used the default 0" "$edited/game.log"

# One copy of the game per data folder; the prefs command reads beside it.
locked="$work/locked"
check "store for the lock" exit_status_is 0 "$bin" --data-dir "$locked" prefs set Level 4
check "second copy refused" exit_status_is 3 flock "$locked/spearfight.lock" "$bin" --headless --data-dir "$locked" --frames 5
check "says the folder is in use" grep -q "is in use by another copy of the game" "$work/err"
check "dump beside a running copy" exit_status_is 0 flock "$locked/spearfight.lock" "$bin" --data-dir "$locked" prefs dump
check "get beside a running copy" test "$(flock "$locked/spearfight.lock" "$bin" --data-dir "$locked" prefs get Level)" = "4"
check "set waits for the folder" exit_status_is 3 flock "$locked/spearfight.lock" "$bin" --data-dir "$locked" prefs set Level 5
check "level untouched" dump_has "$locked" "Level	int	4"

# A store of a newer version is kept as it is, and the game says so.
newer="$work/newer"
check "store for the newer version" exit_status_is 0 "$bin" --data-dir "$newer" prefs set Level 9
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("PRAGMA user_version = 2"); c.commit()' "$newer/prefs.db"
cp "$newer/prefs.db" "$work/newer-copy.db"
check "newer store refused" exit_status_is 1 "$bin" --headless --data-dir "$newer" --frames 5
check "says what is wrong" grep -q "written by a newer version of the game" "$work/err"
check "newer store kept" cmp -s "$newer/prefs.db" "$work/newer-copy.db"
check "nothing moved aside" test -z "$(compgen -G "$newer/prefs.db.corrupt-*")"

# A read-only store and a read-only folder: the game plays on with the same warning; dump and get work.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
chmod 755 "$work"
for kind in file folder; do
  ro="$work/ro-$kind"
  check "store for read-only $kind" exit_status_is 0 "$bin" --data-dir "$ro" prefs set Level 9
  if [ "$kind" = file ]; then chmod 777 "$ro"; chmod 444 "$ro/prefs.db"; else chmod 666 "$ro/prefs.db"; chmod 555 "$ro"; fi
  check "read-only $kind plays" exit_status_is 0 as_user "$bin" --headless --data-dir "$ro" --frames 5
  check "read-only $kind warned" grep -qxF "spearfight: warning: $ro/prefs.db cannot be written (a read-only file or folder): progress is not saved" "$work/err"
  check "read-only $kind dump" test "$(as_user "$bin" --data-dir "$ro" prefs dump)" = "Level	int	9"
  check "read-only $kind get" test "$(as_user "$bin" --data-dir "$ro" prefs get Level)" = "9"
  check "read-only $kind set fails" exit_status_is 1 as_user "$bin" --data-dir "$ro" prefs set Level 10
  chmod 755 "$ro"
done

# Screenshots are written headless too; a bad input script is a bad argument.
check "headless screenshot" exit_status_is 0 "$bin" --headless --data-dir "$work/shot" --seconds 1 --screenshot "$work/shot.png"
check "screenshot is a PNG" grep -q "PNG" <(head -c 8 "$work/shot.png")
printf '5 down 10 20\n3 wiggle\n' >"$work/bad-input.txt"
check "bad input script" exit_status_is 2 "$bin" --headless --data-dir "$work/shot" --frames 5 --input "$work/bad-input.txt"
# A pipe as the script is refused at once instead of waiting for a writer.
mkfifo "$work/input-pipe"
check "input pipe refused" exit_status_is 2 timeout 20 "$bin" --headless --data-dir "$work/shot" --frames 5 --input "$work/input-pipe"
check "input pipe named" grep -qF "cannot read input script '$work/input-pipe': it is a pipe (FIFO), not a regular file" "$work/err"
printf '\xef\xbb\xbf# a script saved with a byte-order mark\n2 down 0 -300\n3 up .5e2 -3E2\n' >"$work/bom-input.txt"
check "input with a byte-order mark" exit_status_is 0 "$bin" --headless --data-dir "$work/shot" --frames 5 --input "$work/bom-input.txt"
check "run length beyond a day" exit_status_is 2 "$bin" --headless --data-dir "$work/shot" --seconds 90000
check "run length limit named" grep -qF "from 0 to 86400 (one day)" "$work/err"

# The equipment screen through scripted taps: a helmet bought (300) and worn, the spear levelled up (50), the
# battle started; each change is in the store.
fixtures="$(cd "$(dirname "$0")/../fixtures" && pwd)"
equip="$work/equip"
"$bin" --data-dir "$equip" prefs set Gold 500 >/dev/null
"$bin" --data-dir "$equip" prefs set EnemyCountDefeat 20 >/dev/null
"$bin" --data-dir "$equip" prefs set --string WeaponData '{"DataList":[{"Id":1,"Level":1,"Count":2}]}' >/dev/null
check "equipment script runs" exit_status_is 0 "$bin" --headless --data-dir "$equip" --frames 480 --input "$fixtures/Equipment/BuyWearLevelUp.input"
check "equipment gold spent" dump_has "$equip" "Gold	int	150"
check "helmet worn" dump_has "$equip" "EquipedHelmetId	int	2"
check "helmet owned" grep -qF '{"Id":2,"Count":0}' <("$bin" --data-dir "$equip" prefs get HelmetData)
check "spear levelled up" grep -qF '{"Id":1,"Level":2,"Count":0}' <("$bin" --data-dir "$equip" prefs get WeaponData)
check "battle started after the equipment screen" test "$(events_named "$equip" level_attempt)" -eq 1

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
