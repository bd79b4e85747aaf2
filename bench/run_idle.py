#!/usr/bin/env python3
"""Measures what kestran-params batch costs while it waits for a stick.

The batch, with no stick coming, and `sleep` (the floor: a process that does
nothing at all) run side by side for the same time; then each one's CPU time
(user + sys, from wait4() after it is ended) is reported as a share of one
core over that time. The batch should cost no more than 0.5 % of one core: it
sleeps in poll() until the kernel says the mounts changed. The figures are
for people: no figure fails this script.

Usage: run_idle.py PROGRAM [--pairs N] [--quick] [--json] [...]
  (the waiting time is 3 s per pair, at most 60 s: 60 s by default, 15 s with
  the --pairs 5 that CI gives, 3 s with --quick; other options are the other
  benchmarks' and are ignored here)
"""

import argparse
import json
import os
import signal
import subprocess
import tempfile
import time

LIMIT_PERCENT = 0.5


def cpu_share(child, seconds):
    child.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(child.pid, 0)
    return 100.0 * (usage.ru_utime + usage.ru_stime) / seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--json", action="store_true")
    arguments, _ = parser.parse_known_args()
    seconds = 3 if arguments.quick else min(60, 3 * arguments.pairs)

    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, HOME=scratch)
        started = time.monotonic()
        batch = subprocess.Popen([arguments.program, "batch", "--profiles", "1-8"], env=env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        floor = subprocess.Popen(["sleep", str(seconds + 60)], stdin=subprocess.DEVNULL)
        time.sleep(seconds)
        waited = time.monotonic() - started
        report = {
            "seconds": round(waited, 1),
            "batch_cpu_percent": round(cpu_share(batch, waited), 3),
            "sleep_cpu_percent": round(cpu_share(floor, waited), 3),
            "limit_percent": LIMIT_PERCENT,
        }
    if arguments.json:
        print(json.dumps({"idle": report}, indent=2))
        return
    print(f"\nWaiting for a stick, {report['seconds']} s side by side:")
    print(f"  kestran-params batch  {report['batch_cpu_percent']:.3f} % of one core")
    print(f"  sleep (the floor)     {report['sleep_cpu_percent']:.3f} % of one core")
    verdict = "within" if report["batch_cpu_percent"] <= LIMIT_PERCENT else "OVER"
    print(f"  {verdict} the {LIMIT_PERCENT} % the batch may cost while it waits")


if __name__ == "__main__":
    main()
