"""Starting and stopping the processes of a session: each leads its own process group, dies
with the test process, and is stopped by its id, never by its name."""

from __future__ import annotations

import contextlib
import ctypes
import os
import signal
import subprocess
import time

_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent() -> None:
    # Runs in each child between fork and exec: should the test process be killed outright
    # (CTest past its timeout), the kernel ends the child too.
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def stop_process(popen: subprocess.Popen, grace: float = 3.0) -> None:
    """Ends one process we started (SIGTERM, then SIGKILL), then what is left of its group.

    Every process is started as the leader of its own group, so the group id is its pid:
    this reaches what it spawned itself (the accessibility bus launcher's dbus-daemon)
    without touching anything else.
    """
    if popen.poll() is None:
        with contextlib.suppress(ProcessLookupError):
            popen.terminate()
        try:
            popen.wait(grace)
        except subprocess.TimeoutExpired:
            with contextlib.suppress(ProcessLookupError):
                popen.kill()
            popen.wait(grace)
    for sig in (signal.SIGTERM, signal.SIGKILL):
        if not live_group_members(popen.pid):
            break
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(popen.pid, sig)
        deadline = time.monotonic() + grace
        while live_group_members(popen.pid) and time.monotonic() < deadline:
            time.sleep(0.02)
    for stream in (popen.stdin, popen.stdout, popen.stderr):
        if stream is not None:
            with contextlib.suppress(OSError):
                stream.close()


def live_group_members(group: int) -> list[int]:
    """The processes of a process group that have not ended. Zombies do not count: init
    reaps orphans when it likes, and in containers it may never."""
    members = []
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            with open(f"/proc/{entry.name}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except (OSError, IndexError):
            continue
        # After the command name come the state, the parent and the process group.
        if int(fields[2]) == group and fields[0] not in (b"Z", b"X"):
            members.append(int(entry.name))
    return members

