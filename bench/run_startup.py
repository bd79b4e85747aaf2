#!/usr/bin/env python3
"""Runs the start-up benchmark: the editor's window against the text floor.

Each pair starts both programs once, one after the other, in alternating order,
so that a busy machine slows both sides of a pair alike; the ratio editor/floor
is taken pair by pair and its median reported. CPU time (user + sys) and peak
resident memory come from wait4() on the child, wall time from the clock
around it. Every child runs with HOME and the XDG folders pointed at one
scratch folder, so the runs find the same state each time and the runner can
tell which files a run left behind.

With --baseline OTHER (the same benchmark built from an earlier version),
each round also starts OTHER's editor, in a rotating order with the other
two, so that an earlier and a later editor are measured side by side in one
run against the same floor.

Usage: run_startup.py PROGRAM [--pairs N] [--warm-up N] [--quick] [--json]
                              [--platform offscreen|x|all] [--baseline OTHER]
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

KINDS = ("floor", "editor")
MEASURES = ("cpu_ms", "wall_ms", "peak_rss_mib")


# A pause before each run. The kernel finishes tearing down an exited
# process (freeing its pages, deferred callbacks) on its own time, and that
# work is charged to whichever process runs then: without the pause, each run
# paid for the one before it, so the second of every pair was the slower.
SETTLE_SECONDS = 0.1


def run_once(programs, kind, env):
    time.sleep(SETTLE_SECONDS)
    started = time.monotonic()
    # The baseline is the other build's editor.
    program = programs[kind]
    argument = "editor" if kind == "baseline" else kind
    child = subprocess.Popen([program, argument], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # wait4() rather than Popen.wait(): it hands back the child's own usage.
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - started
    child.returncode = os.waitstatus_to_exitcode(status)
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if child.returncode != 0:
        raise RuntimeError(f"{kind} exited with {child.returncode}: {errors.strip()}")
    return {
        "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000.0,
        "wall_ms": wall * 1000.0,
        "peak_rss_mib": usage.ru_maxrss / 1024.0,  # Linux reports KiB
    }


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q1, _, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, q3


def ratios_over_floor(samples, kind):
    ratios = {}
    for m in MEASURES:
        per_pair = [p[kind][m] / p["floor"][m] for p in samples]
        q1, q3 = quartiles(per_pair)
        ratios[m] = {"median": statistics.median(per_pair), "q1": q1, "q3": q3,
                     "min": min(per_pair), "max": max(per_pair)}
    return ratios


def summarise(samples, kinds):
    """samples: list of rounds {kind: measures}."""
    result = {}
    for kind in kinds:
        result[kind] = {m: statistics.median(p[kind][m] for p in samples) for m in MEASURES}
    result["editor_over_floor"] = ratios_over_floor(samples, "editor")
    if "baseline" in kinds:
        result["baseline_over_floor"] = ratios_over_floor(samples, "baseline")
    return result


def measure(programs, kinds, env, pairs, warm_up, progress):
    for _ in range(warm_up):
        for kind in kinds:
            run_once(programs, kind, env)
    samples = []
    for index in range(pairs):
        # Each kind takes each place in the round in turn.
        shift = index % len(kinds)
        order = kinds[shift:] + kinds[:shift]
        if index // len(kinds) % 2:
            order = tuple(reversed(order))
        pair = {}
        for kind in order:
            pair[kind] = run_once(programs, kind, env)
        samples.append(pair)
        progress(index + 1, pairs)
    return samples


SCREEN = (1280, 1024)


def park_pointer(display):
    """Moves the X pointer to the bottom right corner of the screen, outside
    both windows; returns whether it could. Xvfb starts the pointer at the
    centre of the screen, where the editor, which centres itself, lies under it
    from the first frame while the floor, at the top left, does not: the editor
    alone would then take a pointer-enter and load the cursor of the control
    under the pointer (an I-beam from the cursor theme), a cost of the pointer's
    place, not of starting."""
    name = ctypes.util.find_library("X11")
    if not name:
        return False
    x11 = ctypes.cdll.LoadLibrary(name)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                 ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                                 ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        return False
    x11.XWarpPointer(connection, 0, x11.XDefaultRootWindow(connection), 0, 0, 0, 0,
                     SCREEN[0] - 1, SCREEN[1] - 1)
    x11.XSync(connection, 0)
    x11.XCloseDisplay(connection)
    return True


class VirtualX:
    """A private Xvfb server, on a display number it picks itself, with the
    pointer parked in a corner where it can be."""

    def __init__(self):
        self.server = None
        self.display = None
        self.pointer_parked = False

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            # -noreset: a server that resets when its last client leaves would
            # put the pointer back at the centre after each run.
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", "-screen", "0",
             f"{SCREEN[0]}x{SCREEN[1]}x24"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.pointer_parked = park_pointer(self.display)
        return self

    def __exit__(self, *exc):
        self.server.send_signal(signal.SIGTERM)
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()


def files_under(folder):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, n), folder) for n in names]
    return sorted(found)


def scratch_environment(scratch):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "XDG_")) and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    home = os.path.join(scratch, "home")
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_RUNTIME_DIR=runtime)
    return env, home


def human_report(report):
    lines = [f"Start to first painted frame and quit, Release build: "
             f"{report['pairs']} pairs after {report['warm_up']} warm-up pairs, "
             f"medians (ratios taken pair by pair)."]
    for name, result in report["platforms"].items():
        if "skipped" in result:
            lines += ["", f"{name}: skipped, {result['skipped']}"]
            continue
        lines += ["", f"{name:<16}{'CPU ms':>10}{'wall ms':>10}{'peak MiB':>10}"]
        for kind, label in (("floor", "text floor"), ("baseline", "baseline"), ("editor", "editor")):
            if kind not in result:
                continue
            row = result[kind]
            lines.append(f"  {label:<14}{row['cpu_ms']:>10.1f}{row['wall_ms']:>10.1f}"
                         f"{row['peak_rss_mib']:>10.1f}")
        for key, label in (("baseline_over_floor", "baseline"), ("editor_over_floor", "editor")):
            if key not in result:
                continue
            ratio = result[key]
            lines.append(f"  {label + ' / floor':<16}" + "".join(
                f"{ratio[m]['median']:>9.2f}x" for m in MEASURES)[2:])
            spread = "  ".join(f"{name} {ratio[m]['q1']:.2f}-{ratio[m]['q3']:.2f}"
                               f" (all {ratio[m]['min']:.2f}-{ratio[m]['max']:.2f})"
                               for m, name in zip(MEASURES, ("CPU", "wall", "memory")))
            lines.append(f"    middle half of the ratios: {spread}")
        written = result["files_written"]
        lines.append("  files written under HOME by the runs: " +
                     (", ".join(written) if written else "none"))
        if "pointer" in result:
            lines.append(f"  X pointer: {result['pointer']}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program", help="the kestran-startup-bench executable")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--warm-up", type=int, default=3)
    parser.add_argument("--quick", action="store_true",
                        help="a few pairs only, to see that the benchmark runs")
    parser.add_argument("--json", action="store_true", help="print JSON instead of a table")
    parser.add_argument("--platform", choices=("offscreen", "x", "all"), default="all")
    parser.add_argument("--baseline", help="an earlier build of the benchmark, run alongside")
    args = parser.parse_args()
    programs = {"floor": args.program, "editor": args.program}
    kinds = KINDS
    if args.baseline:
        programs["baseline"] = args.baseline
        kinds = ("floor", "baseline", "editor")
    if args.quick:
        args.pairs, args.warm_up = min(args.pairs, 3), min(args.warm_up, 1)
    if args.pairs < 1 or args.warm_up < 0:
        parser.error("--pairs must be at least 1 and --warm-up not negative")

    def progress(done, total):
        if not args.json and sys.stderr.isatty():
            print(f"\r  pair {done}/{total}", end="" if done < total else "\n",
                  file=sys.stderr, flush=True)

    report = {"pairs": args.pairs, "warm_up": args.warm_up, "platforms": {}}
    if args.baseline:
        report["baseline"] = args.baseline
    for platform in ("offscreen", "x"):
        if args.platform not in (platform, "all"):
            continue
        with tempfile.TemporaryDirectory(prefix="kestran-bench-") as scratch:
            env, home = scratch_environment(scratch)
            if platform == "offscreen":
                env["QT_QPA_PLATFORM"] = "offscreen"
                samples = measure(programs, kinds, env, args.pairs, args.warm_up, progress)
            elif shutil.which("Xvfb"):
                with VirtualX() as x:
                    env.update(QT_QPA_PLATFORM="xcb", DISPLAY=x.display)
                    samples = measure(programs, kinds, env, args.pairs, args.warm_up, progress)
                    pointer = ("in the bottom right corner, outside both windows"
                               if x.pointer_parked else
                               "at the centre, over the editor (libX11 not found to move it)")
            else:
                report["platforms"]["Xvfb"] = {
                    "skipped": "Xvfb is not installed (script/bootstrap bench installs it)"}
                continue
            result = summarise(samples, kinds)
            result["files_written"] = files_under(home)
            if platform == "x":
                result["pointer"] = pointer
            report["platforms"]["offscreen" if platform == "offscreen" else "Xvfb"] = result

    print(json.dumps(report, indent=2) if args.json else human_report(report))


if __name__ == "__main__":
    main()
