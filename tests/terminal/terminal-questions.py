#!/usr/bin/env python3
"""Boxes asked on a terminal when there is no display: the runtime runs on a
pseudo-terminal, a person's answers are typed into it, and what the script got is read
back from the file it writes."""

import os
import pty
import select
import shutil
import signal
import sys
import tempfile
import termios
import time

RUNTIME = os.path.realpath(sys.argv[1])
ESCAPE = "\x1b"
EOF_KEY = "\x04"
INTERRUPT_KEY = "\x03"

SCRIPT = """\
%A = @MSGBOX(Delete all?,Cleaner,3)
%B = @MSGBOX(Delete all?,Cleaner,3)
%C = @MSGBOX(Delete all?,Cleaner,3)
%D = @MSGBOX(Sure?,Cleaner,4)
%E = @MSGBOX(Disk not ready,Cleaner,2)
%F = @INPUT(Name:,Fred)
%G = @INPUT(Name:,Fred)
%H = @OK()
%I = @INPUT(Secret:,,PASSWORD)
INFO Just so you know
LIST 1,CREATE
LIST 1,ADD,A=%A
LIST 1,ADD,B=%B
LIST 1,ADD,C=%C
LIST 1,ADD,D=%D
LIST 1,ADD,E=%E
LIST 1,ADD,F=%F
LIST 1,ADD,G=%G
LIST 1,ADD,H=%H
LIST 1,ADD,I=%I
LIST 1,SAVEFILE,answers.txt
"""

# What the terminal shows before each answer, and what the person types.
STEPS = [
    ("Choose 1-3 (Enter or Escape: Cancel):", "2\n"),  # No
    ("Choose 1-3 (Enter or Escape: Cancel):", "\n"),  # Enter: Cancel
    ("Choose 1-3 (Enter or Escape: Cancel):", ESCAPE),  # Escape: Cancel
    ("Choose 1-2:", "\n"),  # Yes/No has no Cancel: asked again
    ("Choose 1-2:", "yes\n"),  # the button's word
    ("Choose 1-3:", "9\n"),  # no such button: asked again
    ("Choose 1-3:", "3\n"),  # Ignore
    ("(now: Fred)", "Anna Lee\n"),
    ("Text (Enter or Escape: Cancel):", "\n"),  # Cancel keeps the default
    ("Password (Enter or Escape: Cancel):", "s3cret\n"),
]


class Terminal:
    """The runtime on a pseudo-terminal; stopped by its pid whatever happens."""

    def __init__(self, folder, script_name):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VELMORA_HEADLESS",
                                    "VELMORA_ROBOT", "VELMORA_TRANSCRIPT")}
        pid, descriptor = pty.fork()
        if pid == 0:
            os.chdir(folder)
            os.execve(RUNTIME, [RUNTIME, script_name], environment)
        self.pid = pid
        self.descriptor = descriptor
        self.output = ""

    def expect(self, text, seconds=20):
        deadline = time.monotonic() + seconds
        while text not in self.output:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"waited for {text!r}; the terminal showed:\n{self.output}")
            ready, _, _ = select.select([self.descriptor], [], [], remaining)
            if ready:
                try:
                    chunk = os.read(self.descriptor, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError(f"the runtime ended before {text!r}; the terminal showed:\n{self.output}")
                self.output += chunk.decode("utf-8", "replace")
        # What comes after is for the next step.
        consumed = self.output.index(text) + len(text)
        shown, self.output = self.output[:consumed], self.output[consumed:]
        return shown

    def type(self, text):
        os.write(self.descriptor, text.encode())

    def finish(self, seconds=20):
        """The exit code, and everything shown after the last step."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ended, status = os.waitpid(self.pid, os.WNOHANG)
            if ended:
                self.drain()
                return os.waitstatus_to_exitcode(status)
            self.drain(0.1)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        raise AssertionError(f"the runtime did not end; the terminal showed:\n{self.output}")

    def drain(self, seconds=0.0):
        while select.select([self.descriptor], [], [], seconds)[0]:
            try:
                chunk = os.read(self.descriptor, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.output += chunk.decode("utf-8", "replace")

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.descriptor)


def run(folder, script, steps):
    with open(os.path.join(folder, "case.vel"), "w") as file:
        file.write(script)
    terminal = Terminal(folder, "case.vel")
    shown = ""
    try:
        for expected, typed in steps:
            shown += terminal.expect(expected)
            terminal.type(typed)
        code = terminal.finish()
        echo = bool(termios.tcgetattr(terminal.descriptor)[3] & termios.ECHO)
        return code, shown + terminal.output, echo
    finally:
        terminal.close()


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    failures = 0
    folder = tempfile.mkdtemp()
    try:
        cases = [("every kind of box asked and answered", answered_case),
                 ("the end of input on a box without Cancel", end_of_input_case),
                 ("an interrupt at a password gives the terminal its echo back", interrupt_case)]
        for name, case in cases:
            case_folder = os.path.join(folder, str(len(os.listdir(folder))))
            os.mkdir(case_folder)
            try:
                case(case_folder)
                print(f"ok   {name}")
            except AssertionError as problem:
                failures += 1
                print(f"FAIL {name}\n  {problem}")
    finally:
        shutil.rmtree(folder)
    return 1 if failures else 0


def answered_case(folder):
    code, shown, _ = run(folder, SCRIPT, STEPS)
    check(code == 0, f"exit code {code}; the terminal showed:\n{shown}")
    check("Cleaner: Delete all?" in shown and "1) Yes  2) No  3) Cancel" in shown, f"the question is not shown:\n{shown}")
    check("Velmora: Just so you know" in shown, f"the information box is not shown:\n{shown}")
    check("s3cret" not in shown, f"the password was echoed:\n{shown}")
    with open(os.path.join(folder, "answers.txt")) as file:
        answers = file.read().replace("\r", "").splitlines()
    expected = ["A=7", "B=2", "C=2", "D=6", "E=5", "F=Anna Lee", "G=Fred", "H=", "I=s3cret"]
    check(answers == expected, f"the script got {answers}, expected {expected}")


def end_of_input_case(folder):
    script = "%A = @ASK(Delete everything?)\nLIST 1,CREATE\nLIST 1,SAVEFILE,reached.txt\n"
    code, shown, _ = run(folder, script, [("Choose 1-2:", EOF_KEY)])
    check(code == 4, f"exit code {code}, expected 4; the terminal showed:\n{shown}")
    check("got no answer: the input ended" in shown, f"no reason given:\n{shown}")
    check(not os.path.exists(os.path.join(folder, "reached.txt")), "the script went on")



def interrupt_case(folder):
    script = "%A = @INPUT(Secret:,,PASSWORD)\nLIST 1,CREATE\nLIST 1,SAVEFILE,reached.txt\n"
    code, shown, echo = run(folder, script, [("Password (Enter or Escape: Cancel):", "abc" + INTERRUPT_KEY)])
    check(code == -signal.SIGINT, f"exit code {code}, expected the interrupt; the terminal showed:\n{shown}")
    check(echo, "the terminal was left without echo")
    check(not os.path.exists(os.path.join(folder, "reached.txt")), "the script went on")


if __name__ == "__main__":
    sys.exit(main())
