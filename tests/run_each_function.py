#!/usr/bin/env python3
"""Runs every test function of every CTest test on its own: one process per
function, as `tst_x functionName` runs it. A function that passes only after
another one prepared the process for it (a window built, a factory installed,
a setting left behind) fails here. Then each test runs once more with its
functions in the reverse order, in one process: a function that leaves the
process in a state that breaks one written before it fails there.

Each test's command and environment come from CTest, so a test registered
with its own arguments or variables runs the same way here, and one that
CTest starts through a shell wrapper (`sh -c '... "$0" "$@"' PROGRAM`, which
gives it a mount namespace of its own) is started through that wrapper, with
the function names after it. Each run's own report must name exactly the
functions asked for, in that order: a wrapper that dropped them would run
every function at once and pass unseen. The functions of one program run one
after another, as that program's own run would; programs run side by side, as
CTest runs them.

    run_each_function.py BUILD_DIR [--jobs N] [--timeout SECONDS] [-R REGEX]
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time


def ctest_tests(build):
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    for test in json.loads(listing)["tests"]:
        if "command" not in test:
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        # The build's own checks (configure and build a small project) have
        # no test functions.
        if "build" in properties.get("LABELS", []):
            continue
        environment = dict(os.environ)
        for assignment in properties.get("ENVIRONMENT", []):
            name, _, value = assignment.partition("=")
            environment[name] = value
        yield {
            "name": test["name"],
            "command": test["command"],
            "directory": properties.get("WORKING_DIRECTORY", build),
            "environment": environment,
        }


def split_command(test):
    """The part of the test's command that starts the program, and the
    arguments CTest gives the program. A shell wrapper (`sh -c SCRIPT
    PROGRAM ARGUMENT...`) passes what follows the program on to it."""
    command = test["command"]
    if os.path.basename(command[0]) in ("sh", "bash", "dash") and command[1:2] == ["-c"]:
        if len(command) < 4:
            raise RuntimeError(f"{test['name']}: a shell wrapper without a program: {command}")
        if '"$@"' not in command[2]:
            raise RuntimeError(f"{test['name']}: its wrapper does not pass \"$@\" on, so no "
                               f"function can be named through it: {command[2]}")
        return command[:4], command[4:]
    return command[:1], command[1:]


def functions_of(test):
    """The functions the test's command runs: those it names, else all."""
    start, arguments = split_command(test)
    named = [a for a in arguments if not a.startswith("-")]
    if named:
        return start, [a for a in arguments if a.startswith("-")], named
    listed = subprocess.run([*start, *arguments, "-functions"], cwd=test["directory"],
                            env=test["environment"], capture_output=True, text=True)
    if listed.returncode != 0:
        raise RuntimeError(f"{test['name']}: -functions failed:\n{listed.stdout}{listed.stderr}")
    names = [line[:-2] for line in listed.stdout.splitlines() if re.fullmatch(r"\w+\(\)", line)]
    if not names:
        raise RuntimeError(f"{test['name']}: lists no test functions")
    return start, arguments, names


# A line of QtTest's plain report on one function (or one row of its table).
REPORT_LINE = re.compile(r"^(?:PASS|FAIL!|SKIP|XFAIL|XPASS|BPASS|BFAIL|BXPASS|BXFAIL|BSKIP)\s*:"
                         r" \w+::(\w+)\(")
FRAME = ("initTestCase", "initTestCase_data", "cleanupTestCase")


def functions_reported(output):
    """The test functions a QtTest report names, in the order they ran, each
    once; None when initTestCase skipped, which skips them all unnamed."""
    ran = []
    for line in output.splitlines():
        match = REPORT_LINE.match(line)
        if not match:
            continue
        if match.group(1) == "initTestCase" and line.startswith("SKIP"):
            return None
        if match.group(1) not in FRAME and (not ran or ran[-1] != match.group(1)):
            ran.append(match.group(1))
    return ran


def run_test(test, timeout):
    """Runs each function of one test alone; gives back the failures."""
    start, options, names = functions_of(test)
    failures = []
    runs = [[name] for name in names]
    if len(names) > 1:
        runs.append(names[::-1])
    for run_names in runs:
        name = " ".join(run_names)
        try:
            run = subprocess.run([*start, *options, *run_names], cwd=test["directory"],
                                 env=test["environment"], capture_output=True, text=True,
                                 timeout=timeout)
            passed, output = run.returncode == 0, run.stdout + run.stderr
            reported = functions_reported(run.stdout)
            if passed and reported is not None and reported != run_names:
                passed = False
                output = (f"asked for {run_names}, but the report names {reported}\n{output}")
        except subprocess.TimeoutExpired as expired:
            passed = False
            output = f"timed out after {timeout} s\n{expired.stdout or ''}{expired.stderr or ''}"
        if not passed:
            how = "alone" if len(run_names) == 1 else "in reverse order"
            failures.append((f"{test['name']} {name} ({how})", output))
    return test["name"], len(names), failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("-R", dest="pattern", default="", help="only tests whose name matches")
    arguments = parser.parse_args()

    tests = [t for t in ctest_tests(arguments.build) if re.search(arguments.pattern, t["name"])]
    started = time.monotonic()
    failures = []
    functions = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        for name, count, failed in pool.map(lambda t: run_test(t, arguments.timeout), tests):
            functions += count
            status = "ok" if not failed else f"{len(failed)} runs failed"
            print(f"  {name}: {count} functions alone and in reverse order, {status}", flush=True)
            failures += failed
    for what, output in failures:
        print(f"\n--- {what} failed:\n{output}", file=sys.stderr)
    print(f"each function alone: {functions} functions of {len(tests)} tests, "
          f"{len(failures)} failed, {time.monotonic() - started:.0f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
