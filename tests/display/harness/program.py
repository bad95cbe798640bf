"""A program launched in a session, and how tests name one to the AT-SPI reader."""

from __future__ import annotations

import subprocess
from pathlib import Path
from typing import Any, Sequence

from .errors import ProgramExited

# Markers of stderr lines that mean the program went wrong even if it exited with 0.
ALARMING_STDERR = (
    "ERROR: AddressSanitizer",
    "LeakSanitizer",
    "runtime error:",
    "WARNING: ThreadSanitizer",
    "QObject::connect:",
    # The Wayland client library's words for a request it could not send, or a protocol error.
    "error marshalling arguments",
    "Protocol error",
    "protocol error",
)


class Program:
    """A program launched in a session. Its output goes to files: it never blocks on a pipe."""

    def __init__(self, popen: subprocess.Popen, argv: Sequence[str], stdout: Path,
                 stderr: Path):
        self.popen = popen
        self.argv = list(argv)
        self.stdout_path = stdout
        self.stderr_path = stderr

    @property
    def pid(self) -> int:
        return self.popen.pid

    @property
    def returncode(self) -> int | None:
        """None while it runs; then its exit code, or -N when signal N ended it."""
        return self.popen.poll()

    def running(self) -> bool:
        return self.popen.poll() is None

    def wait(self, timeout: float) -> int:
        """Waits for the program to end and returns its exit code (-N for signal N).

        Raises TimeoutError when it still runs after timeout seconds.
        """
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{self.argv[0]} still running after {timeout:g} s") from None

    def stdout(self) -> str:
        return self.stdout_path.read_text(errors="replace")

    def stderr(self) -> str:
        return self.stderr_path.read_text(errors="replace")

    def alarming_stderr(self) -> list[str]:
        """The stderr lines that report a sanitizer finding, a broken signal connection or a
        Wayland protocol error."""
        return [line for line in self.stderr().splitlines()
                if any(marker in line for marker in ALARMING_STDERR)]


def raise_if_exited(program: Program | int | str | None) -> None:
    if isinstance(program, Program) and not program.running():
        raise ProgramExited(f"{program.argv[0]} ended with code {program.returncode}; "
                            f"its stderr:\n{program.stderr()}")


def app_selector(program: Program | int | str) -> dict[str, Any]:
    """How the AT-SPI reader finds the program's application: by process id or by name."""
    if isinstance(program, Program):
        return {"pid": program.pid}
    if isinstance(program, int):
        return {"pid": program}
    return {"app": program}
