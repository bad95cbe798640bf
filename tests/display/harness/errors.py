"""What can go wrong in a display session, and the exit code that makes CTest skip a test."""

from __future__ import annotations

import subprocess

SKIP_EXIT_CODE = 77  # CTest reports a test that exits with this code as skipped


class SessionError(RuntimeError):
    """A helper process could not be started or did not answer in time."""


class AmbiguousWindow(Exception):
    """More than one window has the title a test looked for."""


class ProgramExited(Exception):
    """The program under test ended while a test was waiting for it."""


class SessionTimeout(BaseException):
    """The test process ran out of time (or was sent SIGTERM); cleanup runs all the same."""


# What a wait counts as "not yet": a window or program not there, a helper that failed once.
ErrorsWorthRetrying = (OSError, LookupError, subprocess.SubprocessError)
