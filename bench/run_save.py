#!/usr/bin/env python3
"""Runs the save benchmark: saves as the window makes them (planned, then
written, each off the calling thread) against saves made directly on the
calling thread, both onto one tmpfs stick.

Each pair runs both modes once, in alternating order, each a process making
SAVES saves, so that a busy machine slows both sides of a pair alike; the
ratio planned/direct is taken pair by pair and its median reported, for CPU
time and wall time of the saves alone (the program measures them itself,
leaving out its own start).

Usage: run_save.py PROGRAM [--pairs N] [--warm-up N] [--saves N] [--quick] [--json]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

MODES = ("direct", "planned")


def run_once(program, mode, folder, saves):
    done = subprocess.run([program, mode, folder, str(saves)], capture_output=True, text=True,
                          check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{mode} exited with {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def mounted_tmpfs(folder):
    """A tmpfs at `folder` where the machine lets this user mount one (root);
    else the folder itself, which is said in the report."""
    if os.geteuid() == 0:
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder],
                              capture_output=True, check=False)
        if done.returncode == 0:
            return True
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--warm-up", type=int, default=3)
    parser.add_argument("--saves", type=int, default=200)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--json", action="store_true")
    arguments, _ = parser.parse_known_args()
    if arguments.quick:
        arguments.pairs, arguments.warm_up, arguments.saves = 3, 1, 50

    with tempfile.TemporaryDirectory(prefix="kestran-save-bench-") as folder:
        on_tmpfs = mounted_tmpfs(folder)
        try:
            ratios = {"cpu_ms": [], "wall_ms": []}
            runs = {mode: [] for mode in MODES}
            for pair in range(arguments.warm_up + arguments.pairs):
                order = MODES if pair % 2 == 0 else tuple(reversed(MODES))
                got = {mode: run_once(arguments.program, mode, folder, arguments.saves)
                       for mode in order}
                if pair < arguments.warm_up:
                    continue
                for mode in MODES:
                    runs[mode].append(got[mode])
                for measure in ratios:
                    ratios[measure].append(got["planned"][measure] / got["direct"][measure])
        finally:
            if on_tmpfs:
                subprocess.run(["umount", "-l", folder], check=False)

    report = {
        "stick": "tmpfs" if on_tmpfs else "a temporary folder (no tmpfs could be mounted)",
        "pairs": arguments.pairs,
        "saves_per_run": arguments.saves,
        "median_ms_per_save": {
            mode: {measure: statistics.median(run[measure] for run in runs[mode]) /
                   arguments.saves for measure in ratios} for mode in MODES},
        "median_ratio_planned_to_direct": {
            measure: statistics.median(values) for measure, values in ratios.items()},
    }
    if arguments.json:
        print(json.dumps(report, indent=2))
        return 0
    print(f"save: {arguments.pairs} pairs of {arguments.saves} saves each, onto {report['stick']}")
    for mode in MODES:
        per = report["median_ms_per_save"][mode]
        print(f"  {mode:8} {per['cpu_ms']:.3f} ms CPU, {per['wall_ms']:.3f} ms wall per save")
    ratio = report["median_ratio_planned_to_direct"]
    print(f"  planned/direct (median of the pairs): CPU {ratio['cpu_ms']:.2f}x, "
          f"wall {ratio['wall_ms']:.2f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
