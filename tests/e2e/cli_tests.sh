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
check "damaged store moved aside" compgen -G "$broken/prefs.db.corrupt-*" >/dev/null
check "fresh store has this first login" dump_has "$broken" "FirstLoginDateTime	string	2026-12-03 09:30:00"
check "fresh store has this last login" dump_has "$broken" "LastLoginDateTime	string	2026-12-03 09:30:00"

# Screenshots are written headless too; a bad input script is a bad argument.
check "headless screenshot" exit_status_is 0 "$bin" --headless --data-dir "$work/shot" --seconds 1 --screenshot "$work/shot.png"
check "screenshot is a PNG" grep -q "PNG" <(head -c 8 "$work/shot.png")
printf '5 down 10 20\n3 wiggle\n' >"$work/bad-input.txt"
check "bad input script" exit_status_is 2 "$bin" --headless --data-dir "$work/shot" --frames 5 --input "$work/bad-input.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
