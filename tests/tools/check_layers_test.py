#!/usr/bin/env python3
"""Runs tools/check_layers.py on small trees written for each case and checks its verdict and lines."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")

# A tree that keeps every rule: includes down the ladder, within a folder and of the engine; main.cpp
# counts as boot, so it may include boot itself.
CLEAN = {
    "engine/core/Log.h": '#include <string>\n#include "engine/core/Object.h"\n',
    "engine/core/Object.h": "",
    "game/services/Tags.h": '#include "engine/core/Log.h"\n',
    "game/roles/Body.h": '#include "game/services/Tags.h"\n#include "game/roles/Arm.h"\n',
    "game/roles/Arm.h": "",
    "game/battle/Wave.cpp": '#include "game/roles/Body.h"\n#include "engine/core/Object.h"\n',
    "game/boot/Start.cpp": '#include "game/battle/Wave.h"\n',
    "game/main.cpp": '#include "game/boot/Start.h"\n#include "game/screens/View.h"\n',
    "game/screens/View.h": '#include "game/battle/Wave.h"\n',
}


def with_files(extra):
    tree = dict(CLEAN)
    tree.update(extra)
    return tree


# (name, tree, expected lines); no expected lines means the check passes.
CASES = [
    ("clean tree", CLEAN, []),
    (
        "upward include",
        with_files({"game/roles/Arm.h": '#include <vector>\n\n#include "game/weapons/Spear.h"\n'}),
        ["game/roles/Arm.h:3: roles includes weapons"],
    ),
    (
        "game include in engine",
        with_files({"engine/core/Object.h": '#include "game/services/Tags.h"\n'}),
        ["engine/core/Object.h:1: engine includes game/services"],
    ),
    (
        "unknown folder",
        with_files({"game/misc/Helper.cpp": '#include "game/roles/Arm.h"\n'}),
        ["game/misc/Helper.cpp:1: misc is not a game layer "
         "(services < data < effects < roles < weapons < battle < screens < boot)"],
    ),
    (
        "include of an unknown folder",
        with_files({"game/battle/Wave.cpp": '#include "game/misc/Helper.h"\n'}),
        ["game/battle/Wave.cpp:1: battle includes misc, which is not a game layer "
         "(services < data < effects < roles < weapons < battle < screens < boot)"],
    ),
    (
        "every violation is listed",
        with_files({
            "game/data/Store.cpp": '#include "game/boot/Start.h"\n#include "game/screens/View.h"\n',
            "game/services/Tags.h": '#include "game/data/Store.h"\n',
        }),
        ["game/data/Store.cpp:1: data includes boot", "game/data/Store.cpp:2: data includes screens",
         "game/services/Tags.h:1: services includes data"],
    ),
]


def run_check(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, check=False)
    return result.returncode, result.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, tree, expected in CASES:
            with self.subTest(name):
                status, lines = run_check(tree)
                self.assertEqual(lines, expected)
                self.assertEqual(status, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
