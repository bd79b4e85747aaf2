#!/usr/bin/env python3
"""kestran-batch.cmd as a technician meets it, in a console of Wine's on a
terminal of this script's own: it asks for the profiles, which are typed; it
waits for a stick, which is "inserted" (a drive letter given to a folder,
through Wine's mount manager) and gets set 1, checked by reading the files
back; the stick is "taken out", set 2 is asked for, and Ctrl+C then ends the
batch with its summary, naming the set to run again.

    batch_in_console.py --drive-tool WINE_DRIVE_EXE [--tool-wine-path PATH]
                        --letter K --folder DIR --device LOOP_DEVICE [--show]
                        -- COMMAND...

COMMAND starts the .cmd under Wine (wine cmd /c "C:\\Program Files\\...").
Everything the console showed is printed when a step fails. Each step waits
20 s at the most.
"""

import argparse
import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import termios
import time

STEP_SECONDS = 20


class Console:
    def __init__(self, command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvp(command[0], command)
        # Wide enough that Wine's console breaks no line the steps look for.
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
        # Keys go to Wine's console as typed: it edits the line and echoes
        # it itself, and takes Enter as a carriage return. Ctrl+C stays the
        # terminal's interrupt, which Wine hands its console as Ctrl+C.
        modes = termios.tcgetattr(self.fd)
        modes[0] &= ~termios.ICRNL
        modes[3] &= ~(termios.ECHO | termios.ICANON)
        termios.tcsetattr(self.fd, termios.TCSANOW, modes)
        self.raw = b""
        self.seen = 0  # how much of the text the steps have passed over

    def text(self):
        # Wine's console moves the cursor over blanks rather than writing them.
        text = re.sub(rb"\x1b\[([0-9]*)C", lambda m: b" " * int(m.group(1) or 1), self.raw)
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\r", b"", text)
        return text.decode("utf-8", "replace")

    def expect(self, words):
        """Waits for `words` after what earlier steps found."""
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            found = self.text().find(words, self.seen)
            if found >= 0:
                self.seen = found + len(words)
                return
            left = deadline - time.monotonic()
            if left <= 0 or not self.read(left):
                fail(self, f"the console did not show {words!r} within {STEP_SECONDS} s")

    def read(self, seconds):
        ready, _, _ = select.select([self.fd], [], [], min(seconds, 0.2))
        if not ready:
            return True
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the console's side has closed
            return False
        self.raw += data
        return bool(data)

    def type(self, keys):
        os.write(self.fd, keys)

    def interrupt(self, program):
        """Ctrl+C for `program` (a name, such as kestran-params.exe) among
        what runs on the terminal: Wine hands a Windows program's interrupt
        signal to it as Ctrl+C. (Wine's console, reading the keys itself,
        makes no Ctrl+C of the key.)"""
        found = subprocess.run(["pgrep", "-s", str(self.pid), "-f", program],
                               capture_output=True, text=True).stdout.split()
        if not found:
            fail(self, f"no {program} runs on the console")
        for pid in found:
            os.kill(int(pid), signal.SIGINT)

    def expect_one_of(self, *choices):
        """Waits for the first of `choices` to show; returns it."""
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            found = [(at, words) for words in choices
                     if (at := self.text().find(words, self.seen)) >= 0]
            if found:
                at, words = min(found)
                self.seen = at + len(words)
                return words
            left = deadline - time.monotonic()
            if left <= 0 or not self.read(left):
                fail(self, f"the console showed none of {choices!r} within {STEP_SECONDS} s")

    def end(self):
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return True
            self.read(0.2)
        os.kill(self.pid, 9)
        os.waitpid(self.pid, 0)
        return False


# What takes the stick's letter away again when a step fails.
take_away = []


def fail(console, why):
    print(console.text(), file=sys.stderr)
    try:
        os.kill(console.pid, 9)
    except ProcessLookupError:
        pass
    print(f"batch_in_console: {why}", file=sys.stderr)
    for step in take_away:
        step()
    sys.exit(1)


def run_drive_tool(options, *arguments):
    environment = dict(os.environ)
    if options.tool_wine_path:
        environment["WINEPATH"] = options.tool_wine_path
    return subprocess.run(["wine", options.drive_tool, *arguments], capture_output=True,
                          text=True, env=environment)


def drive(options, console, *arguments):
    run = run_drive_tool(options, *arguments)
    if run.returncode != 0:
        fail(console, f"wine_drive {' '.join(arguments)} failed: {run.stderr.strip()}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--drive-tool", required=True)
    parser.add_argument("--tool-wine-path", help="WINEPATH for the drive tool alone (its DLLs)")
    parser.add_argument("--letter", required=True)
    parser.add_argument("--folder", required=True, help="the stick's folder, a Linux path")
    parser.add_argument("--device", required=True)
    parser.add_argument("--show", action="store_true", help="print what the console showed")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    folder_on_windows = "Z:" + options.folder.replace("/", "\\")
    root = options.letter.upper() + ":\\"

    # (A letter never given cannot be taken away: that is no failure.)
    take_away.append(lambda: run_drive_tool(options, "remove", options.letter))
    console = Console(options.command)
    console.expect("Profiles for this batch, one stick each (such as 1-8 or 1-4,7): ")
    console.type(b"1-2\r")
    # The whole line, its "·" too: a console that took the program's UTF-8
    # in another code page would show "Â·".
    console.expect("Insert a stick for set 1 of 2: TV ZEK 1 \u00b7 SID 1 \u00b7 TS ID 2210")

    # Wine's mount manager shows a new letter a moment before its volume
    # answers for every question; a batch that looks in that moment finds
    # the format unreadable and asks for another stick, as it would for a
    # stick that came out half-mounted. The stick is then taken out and
    # inserted again, as a technician would, three times at most.
    for attempt in range(3):
        drive(options, console, "insert", options.letter, folder_on_windows,
              options.device)
        console.expect(f"at '{root}'")
        said = console.expect_one_of("Set 1 of 2 saved and checked on ", "could not be checked")
        if said != "could not be checked":
            break
        print(f"batch_in_console: the volume of {root} did not answer in time; inserted again",
              file=sys.stderr)
        drive(options, console, "remove", options.letter)
        console.expect(f"'{root}' is gone.")
    else:
        fail(console, f"the volume of {root} never answered in time")
    # Wine's drives are no devices Windows ejects: the technician is told to.
    console.expect("Use the system's eject, then remove it.")
    want = {"ProgName.txt": b"TV ZEK 1   ", "SID.txt": b"1", "TSID.txt": b"2210"}
    for name, content in want.items():
        with open(os.path.join(options.folder, name), "rb") as file:
            got = file.read()
        if got != content:
            fail(console, f"{name} on the stick holds {got!r}, not {content!r}")

    drive(options, console, "remove", options.letter)
    console.expect(f"'{root}' is gone.")
    console.expect("Insert a stick for set 2 of 2: TV ZEK 2")

    console.interrupt("kestran-params.exe")
    console.expect("Ctrl+C received between sticks: the batch ends here.")
    console.expect("Batch: 1 of 2 sets saved and checked.")
    console.expect("To run them again: --profiles 2")
    # The .cmd may wait for a key at its end: one is pressed.
    console.type(b"\r")
    if not console.end():
        fail(console, f"the console did not close within {STEP_SECONDS} s of the batch's end")
    if options.show:
        print(console.text())
    print(f"set 1 written to {root} in a console, set 2 asked for, Ctrl+C ended it with the summary")


if __name__ == "__main__":
    main()
