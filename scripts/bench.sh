#!/usr/bin/env bash
# bench.sh [benchmark options...]: runs the benchmark binary of the release build and prints one table, every
# figure of bench/targets.tsv beside its target, marked met or missed ("no benchmark yet" where none measures
# it). Exits 1 when a target is missed. BIN picks another benchmark binary (it is then not built), JOBS the
# build's parallelism; extra options go to the binary (e.g. --benchmark_filter=Prefs).
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${BIN:-build/release/bench/spearfight_bench}"
if [ -z "${BIN:-}" ]; then
  scripts/build-target.sh build/release Release spearfight_bench
fi

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
"$bin" --benchmark_out="$results" --benchmark_out_format=json "$@" >&2
python3 - bench/targets.tsv "$results" <<'PY'
import json
import sys

TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
targets_file, results_file = sys.argv[1], sys.argv[2]
runs = [run for run in json.load(open(results_file))["benchmarks"] if run.get("run_type") != "aggregate"]


def find(benchmark):
    return next((run for run in runs if run["name"] == benchmark or run["name"].startswith(benchmark + "/")), None)


def number(value):
    return f"{value:.0f}" if abs(value) >= 100 else f"{value:.1f}" if abs(value) >= 10 else f"{value:.2f}"


def value_of(run, value, unit):
    if value != "time":
        return run.get(value)
    return run["real_time"] * TO_SECONDS[run["time_unit"]] / TO_SECONDS[unit]


rows = []
missed = 0
for line in open(targets_file, encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    figure, benchmark, value, comparison, target, unit = line.rstrip("\n").split("\t")
    goal = "-" if comparison == "report" else f"{comparison} {target} {unit}"
    run = find(benchmark) if benchmark != "-" else None
    measured = value_of(run, value, unit) if run and not run.get("error_occurred") else None
    if benchmark == "-":
        shown, mark = "-", "no benchmark yet"
    elif run is None:
        shown, mark = "-", "not run"
    elif run.get("error_occurred"):
        shown, mark = "-", f"error: {run.get('error_message', '?')}"
        missed += comparison != "report"
    elif measured is None:
        shown, mark = "-", f"no figure {value}"
        missed += comparison != "report"
    else:
        shown = number(measured) + (f" {unit}" if unit != "-" else "")
        if comparison == "report":
            mark = "(no target)"
        else:
            met = measured <= float(target) if comparison == "<=" else measured >= float(target)
            mark = "met" if met else "MISSED"
            missed += not met
    rows.append((figure, shown, goal, mark))

widths = [max(len(row[i]) for row in rows + [("figure", "measured", "target", "")]) for i in range(4)]
for row in [("figure", "measured", "target", "")] + rows:
    print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
sys.exit(1 if missed else 0)
PY
