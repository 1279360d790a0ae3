#!/usr/bin/env python3
"""Judges one soak run: soak_check.py LEVELS STATUS SECONDS DIR.

DIR holds the run's files: "out" (the bot's standard output), "err" (standard error, where the sanitizers
report), "log" (game.log, its rotated part first) and "rss" (lines "<levels finished> <resident kB>"). Prints
the run's figures and each fault found, and exits 1 when there is one."""

import re
import sys

SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
SUMMARY = re.compile(r"^summary: (\d+) levels?, (\d+) won, (\d+) lost, (\d+) stuck", re.M)
LIVE_OBJECTS = re.compile(r"begins with (\d+) live objects")
# Room for the allocator's rounding when comparing resident memory.
MEMORY_SLACK_KB = 4096


def read(path):
    try:
        with open(path, errors="replace") as file:
            return file.read()
    except FileNotFoundError:
        return ""


def window_of(levels):
    """The last tenth of the levels, but at least five: levels come in a cycle of five (a boss level in
    each), and a window holding the whole cycle compares like with like."""
    return max(1, min(max(levels // 10, 5), levels // 2))


def baseline_of(levels, window):
    """The levels before the last window, its figures are compared with. Not the run's first tenth: what a
    level holds grows with the level until the boss box gives its third piece (level 150), so a run from a
    fresh store settles only there; a leak keeps growing."""
    return max(window, levels - window)


def outcome_faults(levels, status, out, err, log):
    faults = []
    if status != 0:
        faults.append(f"the game exited with status {status}")
    faults += [f"sanitizer report: {pattern}" for pattern in SANITIZER_REPORTS if pattern in err]
    errors = [line for line in log if line.startswith("[E]")]
    if errors:
        faults.append(f"{len(errors)} errors in game.log, the first: {errors[0]}")
    stuck = [line for line in out.splitlines() if line.startswith(("level ", "stuck")) and "stuck" in line]
    if stuck:
        faults.append(f"stuck: {stuck[0]}")
    summary = SUMMARY.search(out)
    if not summary:
        faults.append("no summary line")
    elif int(summary.group(1)) != levels:
        faults.append(f"{summary.group(1)} levels played of {levels}")
    return faults


def live_object_faults(live, baseline, window):
    """Live objects at the start of each level: the same moment of every level, so a leak shows as a rise."""
    if len(live) < 2:
        return ["fewer than two live-object figures in game.log"]
    first, last = max(live[:baseline]), max(live[-window:])
    if last > first:
        return [f"live objects grew: at most {first} before the last levels, {last} in them"]
    return []


def memory_faults(samples, levels, baseline, window):
    """The peak of resident memory over the last levels against that over the levels before."""
    first = [kb for done, kb in samples if done < baseline]
    last = [kb for done, kb in samples if done >= levels - window]
    if not first or not last:
        return ["too few memory samples"]
    if max(last) > max(first) + MEMORY_SLACK_KB:
        return [f"resident memory grew: {max(first) // 1024} MB peak before the last levels, "
                f"{max(last) // 1024} MB in them"]
    return []


def main(argv):
    levels, status, seconds, work = int(argv[1]), int(argv[2]), int(argv[3]), argv[4]
    out, err = read(f"{work}/out"), read(f"{work}/err")
    log = read(f"{work}/log").splitlines()
    samples = [tuple(map(int, line.split())) for line in read(f"{work}/rss").splitlines() if line.strip()]
    live = [int(match.group(1)) for match in map(LIVE_OBJECTS.search, log) if match]
    window = window_of(levels)
    baseline = baseline_of(levels, window)

    faults = outcome_faults(levels, status, out, err, log)
    faults += live_object_faults(live, baseline, window)
    faults += memory_faults(samples, levels, baseline, window)

    summary = SUMMARY.search(out)
    won, lost = (summary.group(2), summary.group(3)) if summary else ("?", "?")
    peak = max((kb for _, kb in samples), default=0)
    final = samples[-1][1] if samples else 0
    live_figures = f"{live[0]} first, {live[-1]} last, {max(live)} at most" if live else "none"
    print(f"soak: {levels} levels in {seconds} s, {won} won, {lost} lost; resident memory peak {peak // 1024} "
          f"MB, final {final // 1024} MB; live objects at level start: {live_figures}")
    for fault in faults:
        print(f"soak: FAIL: {fault}")
    if any(pattern in err for pattern in SANITIZER_REPORTS):
        print(err[-4000:], file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
