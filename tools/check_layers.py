#!/usr/bin/env python3
"""Checks the include layers of a source tree: tools/check_layers.py [ROOT]

The game folders form a ladder; a file may include engine/ and the game folders at or below its own.
engine/ never includes game/. game/main.cpp belongs to boot. Each violation is printed as
"file:line: <from> includes <to>"; the exit status is 1 if there is any, 0 otherwise.
"""

import os
import re
import sys

# The one place the order of the game folders is written down, lowest first.
GAME_LAYERS = ["services", "data", "effects", "roles", "weapons", "battle", "screens", "boot"]
# Files directly in game/ that belong to a layer.
GAME_ROOT_FILES = {"main.cpp": "boot"}

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
LADDER = " < ".join(GAME_LAYERS)


def sources(root, top):
    for folder, subfolders, files in os.walk(os.path.join(root, top)):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def game_folder(path):
    """The layer folder of a path under game/: game/roles/X.h -> roles; game/main.cpp -> boot."""
    parts = path.split("/")
    if len(parts) == 2:
        return GAME_ROOT_FILES.get(parts[1], parts[1])
    return parts[1]


def check_engine(root):
    for path in sources(root, "engine"):
        for number, target in includes(root, path):
            if target.startswith("game/"):
                yield f"{path}:{number}: engine includes game/{game_folder(target)}"


def check_game(root):
    for path in sources(root, "game"):
        own = game_folder(path)
        if own not in GAME_LAYERS:
            yield f"{path}:1: {own} is not a game layer ({LADDER})"
            continue
        for number, target in includes(root, path):
            if not target.startswith("game/"):
                continue
            other = game_folder(target)
            if other not in GAME_LAYERS:
                yield f"{path}:{number}: {own} includes {other}, which is not a game layer ({LADDER})"
            elif GAME_LAYERS.index(other) > GAME_LAYERS.index(own):
                yield f"{path}:{number}: {own} includes {other}"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    violations = list(check_engine(root)) + list(check_game(root))
    for violation in violations:
        print(violation)
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
