#!/usr/bin/env python3
"""Measures what kestran-params batch costs while it waits for a stick, and
how soon it sees one come.

The wait: the batch, with no stick coming, and `sleep` (the floor: a process
that does nothing at all) run side by side for a minute; then each one's CPU
time (user + sys, from wait4() after it is ended) is reported as a share of
one core over that time. The batch should cost no more than 0.5 % of one
core: it sleeps in poll() until the kernel says the mounts changed.

The arrival: a tmpfs stick is mounted into the drives' folder while the batch
waits, again and again, one stick after another; each time, the time from the
mount until the batch's --json line says it saw that stick. It should see a
stick within one second. Mounts need root and a mount namespace of this
script's own; without them this part is skipped, and the report says why.

As root the script runs itself in a mount namespace of its own (unshare), so
that the machine's other mounts, which would wake the batch, do not reach it,
and a tmpfs laid over /media there is the batch's drives' folder, which
nobody else sees. The figures are for people: no figure fails this script.

Usage: run_idle.py PROGRAM [--pairs N] [--quick] [--json] [...]
  (60 s of waiting and twice N arrivals, N being the pairs, 20 by default;
  --quick: 3 s and 3 arrivals; other options are the other benchmarks' and
  are ignored here)
"""

import argparse
import ctypes
import json
import os
import queue
import random
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

LIMIT_PERCENT = 0.5
ARRIVAL_LIMIT_MS = 1000
DRIVES_FOLDER = "/media"
MNT_DETACH = 2
# Before each stick, the batch has long said what it waits for and is asleep
# in its wait, as it is when a technician plugs a stick in. The pause is drawn
# anew for each stick, so that a watcher that looked at the drives on a timer
# would show its worst as well as its best, not one phase of its timer.
PAUSE_BEFORE_STICK_S = (0.3, 0.8)
# Longer than any wait worth measuring: past it the batch has missed the stick.
EVENT_TIMEOUT_S = 10

libc = ctypes.CDLL(None, use_errno=True)


def own_mount_namespace():
    try:
        return os.readlink("/proc/self/ns/mnt") != os.readlink(f"/proc/{os.getppid()}/ns/mnt")
    except OSError:
        return False


def enter_own_mount_namespace():
    """As root, runs this script again in a mount namespace of its own, where
    the machine's mounts are copies that no longer follow the machine's."""
    if os.geteuid() != 0 or own_mount_namespace():
        return
    unshare = ["unshare", "--mount", "--propagation", "private"]
    if subprocess.run(unshare + ["true"], capture_output=True, check=False).returncode == 0:
        os.execvp(unshare[0], unshare + [sys.executable, os.path.abspath(__file__)] + sys.argv[1:])


def mount_tmpfs(folder):
    if libc.mount(b"tmpfs", os.fsencode(folder), b"tmpfs", 0, b"size=64k") != 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error), folder)


def unmount(folder):
    libc.umount2(os.fsencode(folder), MNT_DETACH)


def let_go_of_fuse_mounts():
    """Detaches, in this namespace only, the FUSE mounts copied from outside:
    a copy kept would keep their drivers (other programs' sticks) from ending
    when they are unmounted outside."""
    with open("/proc/self/mountinfo", "rb") as table:
        for line in table:
            fields = line.split()
            if b"-" not in fields:
                continue
            dash = fields.index(b"-")
            if dash < 5 or dash + 1 >= len(fields) or not fields[dash + 1].startswith(b"fuse"):
                continue
            # The mount point with the kernel's octal escapes ("\040") undone.
            point = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), fields[4])
            libc.umount2(point, MNT_DETACH)


def cpu_share(child, seconds):
    child.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(child.pid, 0)
    return 100.0 * (usage.ru_utime + usage.ru_stime) / seconds


def measure_wait(program, env, seconds):
    started = time.monotonic()
    batch = subprocess.Popen([program, "batch", "--profiles", "1-8"], env=env,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    floor = subprocess.Popen(["sleep", str(seconds + 60)], stdin=subprocess.DEVNULL)
    time.sleep(seconds)
    waited = time.monotonic() - started
    return {
        "seconds": round(waited, 1),
        "batch_cpu_percent": round(cpu_share(batch, waited), 3),
        "sleep_cpu_percent": round(cpu_share(floor, waited), 3),
        "limit_percent": LIMIT_PERCENT,
    }


class BatchEvents:
    """The batch's --json lines as they come, each with the time it was read."""

    def __init__(self, program, env, sets):
        self.process = subprocess.Popen([program, "batch", "--profiles", f"1-{sets}", "--json"],
                                        env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            read_at = time.monotonic()
            try:
                self.lines.put((read_at, json.loads(line)))
            except ValueError:
                self.lines.put((read_at, {"event": None, "line": line.decode(errors="replace")}))
        self.lines.put((time.monotonic(), None))

    def next(self, *events):
        """(time read, event) of the next line naming one of `events`; None
        when the batch ended or said nothing of it in time."""
        deadline = time.monotonic() + EVENT_TIMEOUT_S
        while (left := deadline - time.monotonic()) > 0:
            try:
                read_at, event = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if event is None:
                return None
            if event.get("event") in events:
                return read_at, event
        return None

    def end(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=EVENT_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def arrivals_skipped(drives_folder):
    """Why the arrivals cannot be measured here, or None."""
    if os.geteuid() != 0:
        return "not root: mounting a stick needs root"
    if not own_mount_namespace():
        return "no mount namespace of its own could be made (unshare --mount failed)"
    if not drives_folder:
        return f"no tmpfs could be laid over {DRIVES_FOLDER} as the drives' folder"
    return None


def measure_arrivals(program, env, count, drives_folder):
    skipped = arrivals_skipped(drives_folder)
    if skipped:
        return {"skipped": skipped}
    latencies = []
    missed = None
    batch = BatchEvents(program, env, count)
    try:
        if batch.next("waiting") is None:
            missed = "the batch never said it waits for a stick"
        for number in range(1, count + 1):
            if missed:
                break
            time.sleep(random.uniform(*PAUSE_BEFORE_STICK_S))
            folder = os.path.join(DRIVES_FOLDER, f"STICK{number}")
            os.mkdir(folder)
            mounted_at = time.monotonic()
            mount_tmpfs(folder)
            try:
                seen = batch.next("seen")
                if seen is None or seen[1].get("root") != folder:
                    missed = f"stick {number} not seen within {EVENT_TIMEOUT_S} s"
                    break
                latencies.append(1000.0 * (seen[0] - mounted_at))
                if batch.next("saved", "refused", "failed") is None:
                    missed = f"the batch said nothing more of stick {number}"
                    break
            finally:
                unmount(folder)
                os.rmdir(folder)
            # After the last set it ends; before, it waits for the stick's removal.
            if number < count and (batch.next("removed") is None or
                                   batch.next("waiting") is None):
                missed = f"the batch did not see stick {number} go"
    finally:
        batch.end()
    report = {
        "sticks": len(latencies),
        "limit_ms": ARRIVAL_LIMIT_MS,
    }
    if latencies:
        report["median_ms"] = round(statistics.median(latencies), 1)
        report["worst_ms"] = round(max(latencies), 1)
    if missed:
        report["missed"] = missed
    return report


def print_wait(report, namespace):
    print(f"\nWaiting for a stick, {report['seconds']} s side by side ({namespace}):")
    print(f"  kestran-params batch  {report['batch_cpu_percent']:.3f} % of one core")
    print(f"  sleep (the floor)     {report['sleep_cpu_percent']:.3f} % of one core")
    verdict = "within" if report["batch_cpu_percent"] <= LIMIT_PERCENT else "OVER"
    print(f"  {verdict} the {LIMIT_PERCENT} % the batch may cost while it waits")


def print_arrivals(report):
    if "skipped" in report:
        print(f"\nA stick's arrival: not measured ({report['skipped']})")
        return
    print(f"\nA stick's arrival, {report['sticks']} tmpfs sticks mounted one after another "
          f"in {DRIVES_FOLDER}, from the mount to the batch's \"seen\":")
    if report["sticks"]:
        print(f"  median {report['median_ms']:.1f} ms, worst {report['worst_ms']:.1f} ms")
        verdict = "within" if report["worst_ms"] <= ARRIVAL_LIMIT_MS else "OVER"
        print(f"  {verdict} the {ARRIVAL_LIMIT_MS / 1000:g} s the batch may take to see a stick")
    if "missed" in report:
        print(f"  stopped: {report['missed']}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--json", action="store_true")
    arguments, _ = parser.parse_known_args()
    seconds = 3 if arguments.quick else 60
    sticks = 3 if arguments.quick else max(3, min(99, 2 * arguments.pairs))
    program = os.path.abspath(arguments.program)

    enter_own_mount_namespace()
    namespace = ("a mount namespace of its own" if own_mount_namespace() else
                 "the machine's mounts, whose changes wake it")
    drives_folder = False
    if own_mount_namespace():
        let_go_of_fuse_mounts()
        if os.path.isdir(DRIVES_FOLDER):
            try:
                mount_tmpfs(DRIVES_FOLDER)
                drives_folder = True
            except OSError:
                pass
    try:
        with tempfile.TemporaryDirectory() as scratch:
            env = dict(os.environ, HOME=scratch)
            wait = measure_wait(program, env, seconds)
            wait["mounts"] = namespace
            arrival = measure_arrivals(program, env, sticks, drives_folder)
    finally:
        if drives_folder:
            unmount(DRIVES_FOLDER)
    if arguments.json:
        print(json.dumps({"idle": wait, "arrival": arrival}, indent=2))
        return
    print_wait(wait, namespace)
    print_arrivals(arrival)


if __name__ == "__main__":
    main()
