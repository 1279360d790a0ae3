#!/usr/bin/env python3
"""Compiles every tracked header under engine/, game/ and tools/ on its own:
tools/check_headers.py BUILD_DIR [JOBS]

Each header is the only include of a translation unit, checked with -fsyntax-only and the include
directories, definitions and language standard that BUILD_DIR/compile_commands.json gives the sources of the
same folder (the engine's sources see the SDL headers, the game's do not). Prints each header that does not
compile with its first errors; exits 1 if there is any.
"""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

TREES = ("engine", "game", "tools")
# What decides whether a header compiles; optimisation, warnings and output options do not.
KEPT_PREFIXES = ("-D", "-I", "-isystem", "-std=", "-include")
SHOWN_ERROR_LINES = 6


def arguments_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def kept_flags(arguments):
    flags = []
    words = iter(arguments[1:])
    for word in words:
        if word in ("-I", "-isystem", "-D", "-include"):
            flags += [word, next(words)]
        elif word.startswith(KEPT_PREFIXES):
            flags.append(word)
    return arguments[0], flags


def flags_by_tree(build_dir, source_root):
    """The compiler and its flags for each tree, from the first source of that tree in the database."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as database:
        entries = json.load(database)
    found = {}
    for entry in entries:
        path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), source_root)
        tree = path.split(os.sep)[0]
        if tree in TREES and tree not in found:
            found[tree] = kept_flags(arguments_of(entry))
    return found


def tracked_headers(source_root):
    listed = subprocess.run(["git", "ls-files", "--", *(f"{tree}/*.h" for tree in TREES)], cwd=source_root,
                            capture_output=True, text=True, check=True)
    return listed.stdout.split()


def check(header, compiler, flags, source_root):
    unit = f'#include "{header}"\n'
    result = subprocess.run([compiler, *flags, "-fsyntax-only", "-x", "c++", "-"], input=unit, cwd=source_root,
                            capture_output=True, text=True, check=False)
    if result.returncode == 0:
        return None
    errors = [line for line in result.stderr.splitlines() if "error" in line or "required from here" in line]
    return "\n".join([f"{header}: does not compile on its own"] + errors[:SHOWN_ERROR_LINES])


def main():
    build_dir = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    source_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    flags = flags_by_tree(build_dir, source_root)
    headers = tracked_headers(source_root)
    # A tree with no sources in the build takes the game's flags.
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        failures = [
            failure for failure in pool.map(
                lambda header: check(header, *flags.get(header.split("/")[0], flags["game"]), source_root),
                headers) if failure
        ]
    for failure in failures:
        print(failure)
    print(f"{len(headers)} headers compiled on their own, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
