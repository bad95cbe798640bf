"""The time the whole test process may take: past it, the running session is abandoned with
SessionTimeout (and still cleaned up), and sessions still to come fail at once."""

from __future__ import annotations

import signal
import threading
import time
from typing import Any

from .errors import SessionTimeout

# When the test process must be done, set by run_tests(); None: no limit of ours.
_process_deadline: float | None = None


def set_budget(seconds: float) -> None:
    """Gives the rest of the test process `seconds` from now."""
    global _process_deadline
    _process_deadline = time.monotonic() + seconds


def _out_of_time(signum: int, frame: Any) -> None:
    global _process_deadline
    _process_deadline = 0.0  # sessions still to come fail at once
    raise SessionTimeout(f"the test process ran out of time ({signal.Signals(signum).name})")


class Alarm:
    """Raises SessionTimeout in the main thread once the process's time is up, or on SIGTERM,
    while armed; disarming puts the previous handlers back."""

    def __init__(self) -> None:
        self._previous_handlers: dict[int, Any] = {}

    def arm(self) -> None:
        # Python sees signals in its main thread only; elsewhere CTest's timeout remains.
        if threading.current_thread() is not threading.main_thread():
            return
        if _process_deadline is not None:
            remaining = _process_deadline - time.monotonic()
            if remaining <= 0:
                raise SessionTimeout("no time left for another display session")
            self._previous_handlers[signal.SIGALRM] = signal.signal(signal.SIGALRM,
                                                                    _out_of_time)
            signal.setitimer(signal.ITIMER_REAL, remaining)
        self._previous_handlers[signal.SIGTERM] = signal.signal(signal.SIGTERM, _out_of_time)

    def disarm(self) -> None:
        if signal.SIGALRM in self._previous_handlers:
            signal.setitimer(signal.ITIMER_REAL, 0)
        for signum, handler in self._previous_handlers.items():
            signal.signal(signum, handler)
        self._previous_handlers.clear()
