#!/usr/bin/env python3
"""Runs tools/soak_check.py on the files of small made-up soak runs and checks its verdict."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "soak_check.py")
LEVELS = 20
# Live objects at level start in a healthy run: they follow the five-level cycle of level kinds.
CYCLE = [831, 862, 844, 846, 839]


def healthy_run():
    out = "".join(f"level {n}: success, kills 3, headshots 3, throws 4, 9.0 s\n" for n in range(1, LEVELS + 1))
    out += f"summary: {LEVELS} levels, 18 won, 2 lost, 0 stuck, kills 60, headshots 60, throws 80\n"
    log = "[I] 1080,1920\n[W] autoplay: the start button did not answer; entering battle directly\n"
    log += "".join(f"[I] autoplay: level {n} begins with {CYCLE[(n - 1) % 5]} live objects\n"
                   for n in range(1, LEVELS + 1))
    rss = "".join(f"{done} {200000 + (done % 3) * 1000}\n" for done in range(LEVELS + 1))
    return {"status": 0, "out": out, "err": "", "log": log, "rss": rss}


def changed(**files):
    run = healthy_run()
    run.update(files)
    return run


def live_log(extra_objects):
    return "".join(f"[I] autoplay: level {n} begins with {CYCLE[(n - 1) % 5] + extra_objects(n)} live objects\n"
                   for n in range(1, LEVELS + 1))


# (name, run, the fault it must report, or None for a run that passes).
CASES = [
    ("healthy run with the level cycle's ups and downs", healthy_run(), None),
    ("game ended with a fault status", changed(status=1), "exited with status 1"),
    ("address sanitizer report", changed(err="==12==ERROR: AddressSanitizer: heap-use-after-free\n"),
     "sanitizer report"),
    ("undefined behaviour report", changed(err="a.cpp:3:9: runtime error: signed integer overflow\n"),
     "sanitizer report"),
    ("error line in game.log", changed(log=healthy_run()["log"] + "[E] exception in Update of Foo\n"),
     "1 errors in game.log"),
    ("stuck level", changed(out=healthy_run()["out"].replace(
        "level 20: success", "level 20: stuck (waiting for the boss box)")), "stuck: level 20"),
    ("stuck between levels", changed(out=healthy_run()["out"] + "stuck after level 20: no next-level button\n"),
     "stuck: stuck after level 20"),
    ("fewer levels than asked", changed(out=healthy_run()["out"].replace("summary: 20", "summary: 19")),
     "19 levels played of 20"),
    ("no summary", changed(out="level 1: success\n"), "no summary line"),
    ("one object kept per level", changed(log=live_log(lambda n: n)), "live objects grew"),
    ("one object kept every fourth level", changed(log=live_log(lambda n: n // 4)), "live objects grew"),
    ("levels holding more from level 8 on, then steady", changed(log=live_log(lambda n: 8 if n >= 8 else 0)),
     None),
    ("no live-object figures", changed(log="[I] 1080,1920\n"), "fewer than two live-object figures"),
    ("resident memory rising by 1 MB a level",
     changed(rss="".join(f"{done} {200000 + done * 1024}\n" for done in range(LEVELS + 1))),
     "resident memory grew"),
    ("no memory samples", changed(rss=""), "too few memory samples"),
]


class SoakCheckTest(unittest.TestCase):
    def verdict(self, run):
        with tempfile.TemporaryDirectory() as work:
            for name in ("out", "err", "log", "rss"):
                with open(os.path.join(work, name), "w") as file:
                    file.write(run[name])
            result = subprocess.run([sys.executable, SCRIPT, str(LEVELS), str(run["status"]), "30", work],
                                    capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_cases(self):
        for name, run, fault in CASES:
            with self.subTest(name):
                status, output = self.verdict(run)
                if fault is None:
                    self.assertEqual(status, 0, output)
                    self.assertNotIn("FAIL", output)
                else:
                    self.assertEqual(status, 1, output)
                    self.assertIn(fault, output)

    def test_figures_of_a_healthy_run(self):
        status, output = self.verdict(healthy_run())
        self.assertEqual(status, 0, output)
        self.assertIn("20 levels in 30 s, 18 won, 2 lost", output)
        self.assertIn("resident memory peak 197 MB, final 197 MB", output)
        self.assertIn("live objects at level start: 831 first, 839 last, 862 at most", output)


if __name__ == "__main__":
    unittest.main()
