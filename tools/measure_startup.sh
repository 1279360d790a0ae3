#!/bin/sh
# Time from process start to the start scene, in milliseconds, over several headless runs:
#   tools/measure_startup.sh BUILD_DIR [RUNS]
# The start is the process's execve, the end the log line the resource registry writes when both packages
# are in (the start scene is entered in the same frame). strace stops the process only at those two calls;
# each run is ended as soon as the line is written.
set -eu
build=$1
runs=${2:-15}
data=$(mktemp -d)
trace=$(mktemp)
trap 'rm -rf "$data" "$trace"' EXIT
"$build/spearfight" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1

measure_once() {
    : >"$trace"
    strace --seccomp-bpf -f -ttt -e trace=execve,write -o "$trace" \
        "$build/spearfight" --headless --frames 100000000 --data-dir "$data" >/dev/null 2>&1 &
    tracer=$!
    waited=0
    while ! grep -q "resource packages loaded" "$trace" && [ "$waited" -lt 1000 ]; do
        sleep 0.01
        waited=$((waited + 1))
    done
    kill "$(awk 'NR == 1 { print $1 }' "$trace")" 2>/dev/null || true
    wait "$tracer" || true
    awk 'NR == 1 { start = $2 } /resource packages loaded/ { printf "%.1f\n", ($2 - start) * 1000; exit }' "$trace"
}

i=0
while [ "$i" -lt "$runs" ]; do
    measure_once
    i=$((i + 1))
done | sort -n | awk '{ t[NR] = $1 } END { printf "runs %d  min %.1f  median %.1f  max %.1f ms\n", NR, t[1], t[int((NR + 1) / 2)], t[NR] }'
