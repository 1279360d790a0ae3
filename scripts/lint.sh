#!/usr/bin/env bash
# The lint gate: formatting, headers that compile on their own, the include layers, and what the change
# repeated. Every step runs; each prints what failed, and the gate exits non-zero if any step failed.
#   LINT_BASE   the revision the change is measured from (default HEAD~1: on a clean clone, the last commit)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

jobs="$(nproc 2>/dev/null || echo 2)"
jobs=$((jobs > 6 ? 6 : jobs))
clang_format=clang-format-14
duplicates_allow=scripts/lint-duplicates-allow.txt

check_format() {
    if ! command -v "$clang_format" >/dev/null; then
        echo "$clang_format not found (scripts/deps.sh installs it)"
        return 1
    fi
    local output status unformatted
    output=$(git ls-files -z -- '*.h' '*.cpp' | xargs -0 -n 40 -P "$jobs" "$clang_format" --dry-run -Werror 2>&1)
    status=$?
    unformatted=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" |
        sort -u)
    if [ -n "$unformatted" ]; then
        echo "not formatted (clang-format -i FILE):"
        echo "$unformatted"
        return 1
    fi
    if [ "$status" -ne 0 ]; then
        echo "$output"
        return 1
    fi
}

# The include flags come from a configured (not built) tree, so the step works on a fresh clone.
check_headers() {
    cmake -S . -B build/lint -DSPEARFIGHT_TESTS=OFF -DSPEARFIGHT_BENCH=OFF >/dev/null || return 1
    python3 tools/check_headers.py build/lint "$jobs"
}

check_layers() {
    python3 tools/check_layers.py .
}

allowed_duplicate() {
    local file pattern
    for file in "$@"; do
        while read -r pattern; do
            case "$pattern" in '' | '#'*) continue ;; esac
            # shellcheck disable=SC2053 # the pattern is a glob on purpose
            [[ "$file" == $pattern ]] && return 0
        done <"$duplicates_allow"
    done
    return 1
}

# duplicates counts a moved file as added; a file moved unchanged adds nothing.
only_moved() {
    local file
    for file in "$@"; do
        grep -qxF "$file" <<<"$moved" || return 1
    done
}

# duplicates always exits 0; its rows ("D1 a.cpp:10-24 ~ b.cpp:40-54 [shape] [boilerplate] ...", the added
# side first) are the verdict. Rows marked boilerplate share little but punctuation and keywords: they are
# shown, not failed.
check_duplicates() {
    local base="${LINT_BASE:-HEAD~1}"
    if ! command -v duplicates >/dev/null; then
        echo "skipped: no duplicates command on this machine"
        return 0
    fi
    if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
        echo "skipped: $base is not in this clone (a shallow or single-commit clone)"
        return 0
    fi
    local report moved row first second rest added failed=0
    report=$(duplicates --change --base "$base" --most 200 --seconds 120)
    moved=$(git diff --name-only --diff-filter=R --find-renames=100% "$base")
    head -n 1 <<<"$report"
    while read -r row; do
        case "$row" in
        D[0-9]*)
            read -r _ first _ second rest <<<"$row"
            added=("${first%:*}")
            [[ "$rest" == *'(both added)'* ]] && added+=("${second%:*}")
            if only_moved "${added[@]}"; then
                echo "moved: $row"
            elif [[ "$rest" == *boilerplate* ]]; then
                echo "boilerplate: $row"
            elif allowed_duplicate "${first%:*}" "${second%:*}"; then
                echo "allowed: $row"
            else
                echo "$row"
                failed=1
            fi
            ;;
        '(+'*' more pairs)') echo "$row: more rows than were listed" && failed=1 ;;
        incomplete:* | 'left out:'*) echo "$row" ;;
        esac
    done <<<"$report"
    return "$failed"
}

failed_steps=()
run_step() {
    local name="$1"
    shift
    echo "== $name"
    "$@" || failed_steps+=("$name")
}

run_step "format" check_format
run_step "headers" check_headers
run_step "layers" check_layers
run_step "duplicates" check_duplicates

if [ ${#failed_steps[@]} -ne 0 ]; then
    echo "lint failed: ${failed_steps[*]}"
    exit 1
fi
echo "lint passed"
