#!/usr/bin/env python3
"""A script named on the command line that cannot be opened: typed at a terminal, the
reason goes to standard error with exit code 2 and no box; with no terminal (a
double-click) the warning box still shows."""

import json
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import time

RUNTIME = os.path.realpath(sys.argv[1])
EXPECTED = "velmora: cannot open script no/such.vel: No such file or directory"


def environment():
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VELMORA_HEADLESS",
                         "VELMORA_ROBOT", "VELMORA_TRANSCRIPT")}


def run_on_terminal(folder, transcript):
    """Standard input, output and error all on a pseudo-terminal, as in a shell."""
    pid, descriptor = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(RUNTIME, [RUNTIME, "--headless", "--transcript", transcript, "no/such.vel"], environment())
    output = b""
    deadline = time.monotonic() + 60
    status = None
    try:
        while time.monotonic() < deadline:
            try:
                chunk = os.read(descriptor, 4096)
            except OSError:
                chunk = b""
            if chunk:
                output += chunk
                continue
            finished, status = os.waitpid(pid, os.WNOHANG)
            if finished:
                break
            time.sleep(0.05)
    finally:
        if status is None:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        os.close(descriptor)
    assert status is not None, "the runtime did not end"
    return os.waitstatus_to_exitcode(status), output.decode(errors="replace")


def run_with(folder, transcript, stdin, stderr):
    return subprocess.run([RUNTIME, "--headless", "--transcript", transcript, "no/such.vel"], cwd=folder,
                          env=environment(), stdin=stdin, stdout=subprocess.DEVNULL, stderr=stderr, timeout=60).returncode


def boxes(transcript):
    if not os.path.exists(transcript):
        return []
    with open(transcript, encoding="utf-8") as file:
        return [json.loads(line)["text"] for line in file if line.strip()]


def main():
    folder = tempfile.mkdtemp()
    failures = []
    try:
        # 1. A shell on a terminal.
        transcript = os.path.join(folder, "terminal.json")
        code, output = run_on_terminal(folder, transcript)
        if code != 2 or EXPECTED not in output or boxes(transcript):
            failures.append(f"terminal: exit {code}, boxes {boxes(transcript)}, output {output!r}")

        # 2. Only standard error on a terminal (input from a pipe or /dev/null).
        transcript = os.path.join(folder, "stderr-terminal.json")
        controller, terminal = pty.openpty()
        try:
            code = run_with(folder, transcript, subprocess.DEVNULL, terminal)
            os.close(terminal)
            terminal = None
            output = b""
            try:
                while chunk := os.read(controller, 4096):
                    output += chunk
            except OSError:
                pass
        finally:
            if terminal is not None:
                os.close(terminal)
            os.close(controller)
        if code != 2 or EXPECTED not in output.decode(errors="replace") or boxes(transcript):
            failures.append(f"standard error on a terminal: exit {code}, boxes {boxes(transcript)}, output {output!r}")

        # 3. Only standard input on a terminal (standard error to a log).
        transcript = os.path.join(folder, "stdin-terminal.json")
        controller, terminal = pty.openpty()
        log = os.path.join(folder, "stdin-terminal.log")
        with open(log, "wb") as errors:
            code = run_with(folder, transcript, terminal, errors)
        os.close(terminal)
        os.close(controller)
        logged = open(log, encoding="utf-8", errors="replace").read()
        if code != 2 or EXPECTED not in logged or boxes(transcript):
            failures.append(f"standard input on a terminal: exit {code}, boxes {boxes(transcript)}, log {logged!r}")

        # 4. No terminal at all, as a double-click starts it: the box stays.
        transcript = os.path.join(folder, "no-terminal.json")
        log = os.path.join(folder, "no-terminal.log")
        with open(log, "wb") as errors:
            code = run_with(folder, transcript, subprocess.DEVNULL, errors)
        logged = open(log, encoding="utf-8", errors="replace").read()
        if code != 2 or EXPECTED not in logged or boxes(transcript) != ["Cannot open EXE file."]:
            failures.append(f"no terminal: exit {code}, boxes {boxes(transcript)}, log {logged!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL", failure)
    if not failures:
        print("ok   a missing script: named on the terminal, a box without one")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
