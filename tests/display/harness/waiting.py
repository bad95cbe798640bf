"""Bounded waits: every step of a session gives up after its timeout."""

from __future__ import annotations

import os
import select
import time
from typing import Any, Callable, TypeVar

from .errors import ErrorsWorthRetrying, SessionError

T = TypeVar("T")


def wait_until(predicate: Callable[[], T], timeout: float, what: str,
               interval: float = 0.05) -> T:
    """Calls predicate until it returns something truthy, and returns that.

    Errors of predicate such as LookupError or SessionError (a window or program not there yet)
    count as "not yet". Raises TimeoutError naming `what` after timeout seconds, with the last
    such error chained for the diagnosis.
    """
    deadline = time.monotonic() + timeout
    last_error: BaseException | None = None
    while True:
        try:
            value = predicate()
            if value:
                return value
            last_error = None
        except ErrorsWorthRetrying as error:
            last_error = error
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout:g} s waiting for {what}") from last_error
        time.sleep(interval)


def poll(read: Callable[[], T], until: Callable[[T], bool], timeout: float,
         interval: float = 0.1) -> T:
    """Calls read until `until` holds for its value or timeout seconds pass, and returns the
    last value either way, so that the test's own assertion shows what was seen. Errors of
    read are retried while time remains, then raised."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = read()
        except ErrorsWorthRetrying:
            if time.monotonic() >= deadline:
                raise
        else:
            if until(value) or time.monotonic() >= deadline:
                return value
        time.sleep(interval)


def settled() -> Callable[[Any], bool]:
    """For poll's `until`: true once a value is read twice running (a window or panel that
    has stopped moving)."""
    last: list[Any] = []

    def same(value: Any) -> bool:
        was = last[:]
        last[:] = [value]
        return value is not None and was == [value]

    return same


def read_line(fd: int, timeout: float, what: str) -> bytes:
    """Reads from fd up to and including a newline (b"" at end of file), within timeout.
    Reads the descriptor itself: a buffered reader could block past the timeout."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            raise SessionError(f"timed out after {timeout:g} s reading {what}")
        chunk = os.read(fd, 65536)
        if not chunk:
            break
        data += chunk
    return data
