"""Drives the built program on a private X server, or a private headless sway session, for
tests that need a real display.

    with DisplaySession("my-test") as session:
        program = session.launch([binary])
        window = session.find_window("Je suis une fenêtre classique", program=program)
        session.key("ctrl+q", window=window)
        assert program.wait(timeout=10) == 0

A DisplaySession gives one test its own Xvfb, openbox window manager, session D-Bus and
accessibility bus, under a temporary home; it launches programs there and offers input, window,
pixel and accessibility (AT-SPI) helpers. Every step is bounded by a timeout, and on leaving the
`with` block everything it started is stopped by process id, newest first, even after a failure
(then a screenshot and the logs go to the artifacts folder). A WaylandSession does the same
under headless sway; open_session() gives the one --backend chose.

Runs under Debian's /usr/bin/python3, the one with the AT-SPI bindings (python3-pyatspi).
AT-SPI is read by a child process of the session (this file run with --atspi-reader), so a
program that hangs only makes a query time out, and sessions can follow one another in one test
process (the AT-SPI library keeps its first bus connection for the life of a process).
"""

from __future__ import annotations

import contextlib
import ctypes
import dataclasses
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from typing import Any, Callable, Iterator, Sequence, TypeVar

T = TypeVar("T")

# The programs a session needs, with the Debian package each comes from.
REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "import": "imagemagick",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
}
ATSPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ATSPI_REGISTRY = "/usr/libexec/at-spi2-registryd"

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

SKIP_EXIT_CODE = 77  # CTest reports a test that exits with this code as skipped

ErrorsWorthRetrying = (OSError, LookupError, subprocess.SubprocessError)


class SessionError(RuntimeError):
    """A helper process could not be started or did not answer in time."""


class AmbiguousWindow(Exception):
    """More than one window has the title a test looked for."""


class ProgramExited(Exception):
    """The program under test ended while a test was waiting for it."""


class SessionTimeout(BaseException):
    """The test process ran out of time (or was sent SIGTERM); cleanup runs all the same."""


# ----- waiting ------------------------------------------------------------------------------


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


# ----- what the helpers return --------------------------------------------------------------


@dataclasses.dataclass(frozen=True)
class Rect:
    """A rectangle in screen (root window) pixels."""

    x: int
    y: int
    width: int
    height: int

    @property
    def center(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2

    def contains(self, x: int, y: int) -> bool:
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height


@dataclasses.dataclass(frozen=True)
class AccessibleNode:
    """A snapshot of one accessible object and, as far as it was read, its descendants.

    role: the AT-SPI role, named by its Atspi.Role value ("frame", "menu bar", "menu item",
    "popup menu", "push button", "check box", "label", "separator"...), the same on every
    at-spi2-core (whose own role names changed in 2.50: "button" for a push button). states: AT-SPI state names ("enabled",
    "sensitive", "checked", "showing", "visible", "focused", "active"...). extents: screen
    pixels, None when unknown. actions: (name, key binding) pairs, e.g. ("Press", "Ctrl+N").
    path: child indexes from the application down to this node.
    """

    name: str
    role: str
    description: str
    states: frozenset[str]
    extents: Rect | None
    actions: tuple[tuple[str, str], ...]
    path: tuple[int, ...]
    child_count: int
    children: tuple["AccessibleNode", ...]
    text: str = ""  # what a text control holds (its AT-SPI Text), "" for other nodes

    @property
    def enabled(self) -> bool:
        return "enabled" in self.states and "sensitive" in self.states

    @property
    def checked(self) -> bool:
        return "checked" in self.states

    @property
    def showing(self) -> bool:
        return "showing" in self.states

    def walk(self) -> Iterator["AccessibleNode"]:
        """This node, then its descendants, depth first."""
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, name: str | None = None, role: str | None = None,
                 where: Callable[["AccessibleNode"], bool] | None = None
                 ) -> list["AccessibleNode"]:
        """Every node of this snapshot, this one included, that meets all the conditions."""
        return [node for node in self.walk()
                if (name is None or node.name == name)
                and (role is None or node.role == role)
                and (where is None or where(node))]

    def find(self, name: str | None = None, role: str | None = None,
             where: Callable[["AccessibleNode"], bool] | None = None) -> "AccessibleNode":
        """The first node that meets all the conditions; LookupError when there is none."""
        found = self.find_all(name, role, where)
        if not found:
            raise LookupError(f"no accessible node name={name!r} role={role!r} "
                              f"under {self.name!r}")
        return found[0]

    @staticmethod
    def from_json(data: dict[str, Any]) -> "AccessibleNode":
        extents = data["extents"]
        return AccessibleNode(
            name=data["name"],
            role=data["role"],
            description=data["description"],
            states=frozenset(data["states"]),
            extents=Rect(*extents) if extents else None,
            actions=tuple((a[0], a[1]) for a in data["actions"]),
            path=tuple(data["path"]),
            child_count=data["child_count"],
            children=tuple(AccessibleNode.from_json(c) for c in data["children"]),
            text=data.get("text", ""),
        )


@dataclasses.dataclass(frozen=True)
class TableSnapshot:
    """A table as a screen reader reads it through AT-SPI's Table interface.

    headers: each column header's (name, description); rows: the texts of the first rows
    read, one list of cells a row; selected_rows: as the table reports them.
    """

    row_count: int
    column_count: int
    headers: tuple[tuple[str, str], ...]
    rows: tuple[tuple[str, ...], ...]
    selected_rows: tuple[int, ...]


@dataclasses.dataclass(frozen=True)
class MenuItem:
    """One entry of a menu as a screen reader sees it."""

    name: str  # a separator's is the QAction's text, often "" (Vitrine's is "-")
    enabled: bool
    checked: bool
    separator: bool  # from the accessible role
    shortcut: str  # as Qt shows it: "Ctrl+N"; "" when none
    extents: Rect | None  # on screen only while the menu is open


@dataclasses.dataclass(frozen=True)
class Menu:
    """One menu of a menu bar: its title's caption (name), state and entries."""

    name: str
    enabled: bool
    open: bool  # its popup is showing
    extents: Rect | None  # of the title in the menu bar
    items: tuple[MenuItem, ...]

    def item(self, name: str) -> MenuItem:
        """The entry captioned `name`; LookupError when there is none."""
        for entry in self.items:
            if entry.name == name:
                return entry
        raise LookupError(f"menu {self.name!r} has no item {name!r}: {self.names}")

    @property
    def names(self) -> list[str]:
        """The captions of the entries in order, separators included."""
        return [entry.name for entry in self.items]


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


# ----- the session --------------------------------------------------------------------------

_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent() -> None:
    # Runs in each child between fork and exec: should the test process be killed outright
    # (CTest past its timeout), the kernel ends the child too.
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


# The private session bus's configuration, shared with the benchmarks.
_SESSION_BUS_CONFIG = Path(__file__).resolve().parent.parent / "support" / "session-bus.conf"

# The time the whole test process may take, set by run_tests(); None: no limit of ours.
_process_deadline: float | None = None


class DisplaySession:
    """A private desktop for one test, used as `with DisplaySession(name) as session:`.

    name: the folder, under the artifacts directory, for this session's screenshots and, after
    a failure, its logs. artifacts_dir: defaults to $VITRINE_TEST_ARTIFACTS, else
    ./test-artifacts. accessibility: start the D-Bus session and accessibility buses (False:
    X server and window manager only). start_timeout: seconds each helper may take to start.
    """

    backend = "x11"

    def __init__(self, name: str, *, artifacts_dir: str | os.PathLike | None = None,
                 screen: str = "1600x1200x24", accessibility: bool = True,
                 start_timeout: float = 15.0):
        base = artifacts_dir or os.environ.get("VITRINE_TEST_ARTIFACTS") or "test-artifacts"
        self.name = name
        self.artifacts_dir = Path(base) / name
        self.screen = screen
        self.accessibility = accessibility
        self.start_timeout = start_timeout
        self.env: dict[str, str] = {}  # what every program of the session runs with
        self.display = ""
        self.atspi_bus_address = ""
        self.tmpdir: Path | None = None
        self.timings: dict[str, float] = {}  # seconds from entering until each part was up
        self._processes: list[subprocess.Popen] = []
        self._program_count = 0
        self._atspi_reader: subprocess.Popen | None = None
        self._previous_handlers: dict[int, Any] = {}
        self._run_as: list[str] = []  # a command that runs what follows as another user
        self._ids: tuple[int, int] | None = None  # that user's, when there is one

    # ----- start and stop -------------------------------------------------------------

    def _run_as_test_user(self) -> None:
        """Makes what the session starts run as WAYLAND_USER, when there is one (as root)."""
        self._ids = _wayland_user()
        if self._ids is not None:
            uid, gid = self._ids
            self._run_as = ["setpriv", f"--reuid={uid}", f"--regid={gid}",
                            "--init-groups", "--pdeathsig=KILL", "--"]

    def _give_to_user(self, root: Path) -> None:
        """Hands the session's folder to the user that runs what it starts."""
        if self._ids is None:
            return
        for folder, dirs, files in os.walk(root):
            for entry in [folder] + [os.path.join(folder, n) for n in dirs + files]:
                os.chown(entry, *self._ids)

    def __enter__(self) -> "DisplaySession":
        started = time.monotonic()
        try:
            self._arm_deadline()
            self.tmpdir = Path(tempfile.mkdtemp(prefix="vitrine-display-"))
            self.env = self._private_environment(self.tmpdir)
            self._start_x_server()
            self.timings["xvfb"] = time.monotonic() - started
            # The window manager starts while the buses do; both are awaited before any program.
            self._spawn("openbox", ["openbox", "--sm-disable"])
            if self.accessibility:
                self._start_buses()
                self.timings["buses"] = time.monotonic() - started
            self._wait_for_window_manager()
            self.timings["window manager"] = time.monotonic() - started
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, exc_type, exc, tb) -> None:
        failed = exc_type is not None
        self._disarm_deadline()
        try:
            if failed and self.display:
                with contextlib.suppress(Exception):
                    self.screenshot("failure")
            self._stop_processes()
        finally:
            if failed:
                self._save_logs()
            if self.tmpdir is not None:
                shutil.rmtree(self.tmpdir, ignore_errors=True)
                self.tmpdir = None

    def _stop_processes(self) -> None:
        """Stops every process of the session, newest first; one that resists does not keep
        the others running. Raises the first error once all were tried."""
        first_error: BaseException | None = None
        while self._processes:
            try:
                _stop_process(self._processes.pop())
            except BaseException as error:
                first_error = first_error or error
        if first_error is not None:
            raise first_error

    def _arm_deadline(self) -> None:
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

    def _disarm_deadline(self) -> None:
        if signal.SIGALRM in self._previous_handlers:
            signal.setitimer(signal.ITIMER_REAL, 0)
        for signum, handler in self._previous_handlers.items():
            signal.signal(signum, handler)
        self._previous_handlers.clear()

    def _private_environment(self, root: Path) -> dict[str, str]:
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("XDG_", "DBUS_", "AT_SPI_", "QT_", "WAYLAND_"))
               and key not in ("DISPLAY", "XAUTHORITY", "HOME", "SESSION_MANAGER")}
        for key in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                    "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            folder = root / key.lower()
            folder.mkdir(mode=0o700)
            env[key] = str(folder)
        env["GSETTINGS_BACKEND"] = "memory"
        env["LC_ALL"] = "C.UTF-8"
        return env

    def _log_path(self, label: str) -> Path:
        assert self.tmpdir is not None
        return self.tmpdir / f"{label}.log"

    def _spawn(self, label: str, argv: Sequence[str], *, env: dict[str, str] | None = None,
               stdin: Any = subprocess.DEVNULL, stdout: Any = None, stderr: Any = None,
               pass_fds: Sequence[int] = ()) -> subprocess.Popen:
        """Starts a process as the leader of a new process group; output goes to <label>.log
        unless stdout/stderr say otherwise."""
        with contextlib.ExitStack() as opened:
            if stdout is None or stderr is None:
                log = opened.enter_context(open(self._log_path(label), "ab"))
                stdout = log if stdout is None else stdout
                stderr = log if stderr is None else stderr
            popen = subprocess.Popen(
                self._run_as + list(argv), env=env or self.env, stdin=stdin, stdout=stdout,
                stderr=stderr, pass_fds=pass_fds, start_new_session=True,
                preexec_fn=_die_with_parent)
        self._processes.append(popen)
        return popen

    def _start_x_server(self) -> None:
        read_end, write_end = os.pipe()
        try:
            xvfb = self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                        self.screen, "-nolisten", "tcp", "-noreset"],
                               pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            # Xvfb writes the number and the newline separately: read up to the newline
            # before closing our end, or it dies with "Cannot write display number".
            number = _read_line(read_end, self.start_timeout, "Xvfb's display number")
            if not number:
                raise SessionError(f"Xvfb ended (code {xvfb.poll()}) before giving its display")
        finally:
            if write_end >= 0:
                os.close(write_end)
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def _wait_for_window_manager(self) -> None:
        # Without a window manager new windows never become active and shortcuts go nowhere.
        wait_until(lambda: "window id" in self._run(["xprop", "-root",
                                                     "_NET_SUPPORTING_WM_CHECK"]),
                   self.start_timeout, "openbox to manage the screen", interval=0.02)

    def _start_buses(self) -> None:
        assert self.tmpdir is not None
        config = self.tmpdir / "session-bus.conf"
        config.write_text(_SESSION_BUS_CONFIG.read_text().replace("@DIR@",
                                                                  self.env["XDG_RUNTIME_DIR"]))
        bus = self._spawn("dbus", ["dbus-daemon", f"--config-file={config}",
                                   "--print-address", "--nofork"], stdout=subprocess.PIPE)
        assert bus.stdout is not None
        address = _read_line(bus.stdout.fileno(), self.start_timeout, "the D-Bus address")
        bus.stdout.close()
        if not address.strip():
            raise SessionError(f"dbus-daemon ended (code {bus.poll()}) before giving its address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.decode().strip()

        self._start_accessibility_bus()

    def _start_accessibility_bus(self, previous: str | None = None) -> None:
        """Starts the accessibility bus and its registry; `previous`, the address of a bus that
        has gone, is waited past."""
        self._spawn("at-spi-bus", [ATSPI_BUS_LAUNCHER, "--launch-immediately"])
        get_address = ["dbus-send", "--session", "--print-reply=literal",
                       "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"]
        # Kept out of the programs' environment: Qt 6.4 given AT_SPI_BUS_ADDRESS does not
        # register on that bus at all. Only our own readers use it.
        self.atspi_bus_address = wait_until(
            lambda: (lambda a: a if a and a != previous else None)(
                self._run(get_address, check=False).strip()),
            self.start_timeout, "the accessibility bus", interval=0.02)

        # Started by us rather than by the accessibility bus on first use: the bus would leave
        # it orphaned, out of reach of our cleanup.
        self._spawn("at-spi-registry", [ATSPI_REGISTRY],
                    env={**self.env, "AT_SPI_BUS_ADDRESS": self.atspi_bus_address})
        has_registry = ["dbus-send", f"--bus={self.atspi_bus_address}", "--print-reply=literal",
                        "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                        "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"]
        wait_until(lambda: "true" in self._run(has_registry, check=False),
                   self.start_timeout, "the accessibility registry", interval=0.02)

    def _save_logs(self) -> None:
        """Keeps the non-empty logs of the session's processes, the programs' output included."""
        if self.tmpdir is None:
            return
        with contextlib.suppress(OSError):
            self.artifacts_dir.mkdir(parents=True, exist_ok=True)
            for log in self.tmpdir.glob("*.log"):
                if log.stat().st_size:
                    shutil.copy(log, self.artifacts_dir / log.name)

    # ----- programs ---------------------------------------------------------------------

    def launch(self, argv: Sequence[str], *, env: dict[str, str] | None = None) -> Program:
        """Starts a Qt program on this display (xcb platform) and returns it at once.

        Its widgets are readable over AT-SPI when the session has the buses. env adds to, or
        overrides, the session environment.
        """
        self._program_count += 1
        label = f"program-{self._program_count}"
        run_env = {**self.env, "QT_QPA_PLATFORM": "xcb", "QT_ASSUME_STDERR_HAS_CONSOLE": "1"}
        if self.accessibility:
            run_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # Into the program only: the sanitizer build's library that keeps libraries loaded.
        if os.environ.get("VITRINE_TEST_PRELOAD"):
            run_env["LD_PRELOAD"] = self._reachable(os.environ["VITRINE_TEST_PRELOAD"], "-r")
        run_env.update(env or {})
        stdout, stderr = self._log_path(label + "-stdout"), self._log_path(label + "-stderr")
        with open(stdout, "wb") as out, open(stderr, "wb") as err:
            popen = self._spawn(label, argv, env=run_env, stdout=out, stderr=err)
        return Program(popen, argv, stdout, stderr)

    def _reachable(self, path: str, test: str) -> str:
        """`path`, or a copy of it in the session's folder when the session's user cannot
        reach it (a checkout under root's home)."""
        if not self._run_as or subprocess.run(self._run_as + ["test", test, path],
                                              env=self.env, timeout=5).returncode == 0:
            return path
        assert self.tmpdir is not None and self._ids is not None
        copy = self.tmpdir / "reachable" / Path(path).name
        if not copy.exists():
            copy.parent.mkdir(exist_ok=True)
            shutil.copyfile(path, copy)
            copy.chmod(0o755)
            for entry in (copy.parent, copy):
                os.chown(entry, *self._ids)
        return str(copy)

    # ----- the system failing around the program ---------------------------------------

    def kill_x_server(self) -> None:
        """Kills the X server outright, as a crash does: its clients' connections break."""
        xvfb = next(p for p in self._processes if "Xvfb" in map(str, p.args))
        xvfb.kill()
        xvfb.wait(10)

    def accessibility_bus_daemon(self) -> int:
        """The process id of the accessibility bus's daemon, which its launcher started (stop
        it with SIGSTOP and the bus hangs: connections are accepted, never answered)."""
        launcher = next(p for p in self._processes if ATSPI_BUS_LAUNCHER in map(str, p.args))
        for pid in _live_group_members(launcher.pid):
            with contextlib.suppress(OSError):
                if Path(f"/proc/{pid}/comm").read_text().startswith("dbus-"):
                    return pid
        raise SessionError("the accessibility bus has no daemon")

    # ----- windows and input ------------------------------------------------------------

    def _run(self, argv: Sequence[str], *, timeout: float = 10.0, check: bool = True) -> str:
        try:
            done = subprocess.run(self._run_as + list(argv), env=self.env, capture_output=True,
                                  timeout=timeout, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise SessionError(f"{argv[0]} did not finish in {timeout:g} s: {argv}") from None
        if check and done.returncode != 0:
            raise SessionError(f"{' '.join(map(str, argv))} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout.decode(errors="replace")

    def window_ids(self, title: str) -> list[int]:
        """Ids of the mapped windows titled exactly `title`, now, without waiting."""
        out = self._run(["xdotool", "search", "--onlyvisible", "--name", _anchored(title)],
                        check=False)
        return [int(word) for word in out.split()]

    def find_window(self, title: str, timeout: float = 10.0,
                    program: Program | None = None) -> int:
        """Waits for exactly one mapped window titled `title` and returns its X window id.

        With program, gives up at once (ProgramExited) should that program end meanwhile.
        AmbiguousWindow when several windows have the title.
        """

        def single() -> int | None:
            _raise_if_exited(program)
            ids = self.window_ids(title)
            if len(ids) > 1:
                raise AmbiguousWindow(f"{len(ids)} windows are titled {title!r}: {ids}")
            return ids[0] if ids else None

        return wait_until(single, timeout, f"a window titled {title!r}")

    def wait_window_gone(self, title: str, timeout: float = 10.0) -> None:
        """Waits until no mapped window is titled `title`."""
        wait_until(lambda: not self.window_ids(title), timeout, f"no window titled {title!r}")

    def window_title(self, window: int) -> str:
        return self._run(["xdotool", "getwindowname", str(window)]).rstrip("\n")

    def active_window(self) -> int | None:
        """The id of the window that has the keyboard focus, or None."""
        out = self._run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out else None

    def activate(self, window: int, timeout: float = 10.0) -> None:
        """Brings the window to the front and gives it the keyboard (shortcuts need that)."""
        self._run(["xdotool", "windowactivate", "--sync", str(window)], timeout=timeout)

    def window_geometry(self, window: int) -> Rect:
        """The window's content area, without the window manager's frame, in screen pixels.
        For a Qt main window it includes the menu bar."""
        values: dict[str, int] = {}
        for line in self._run(["xwininfo", "-id", str(window)]).splitlines():
            key, _, value = line.strip().partition(":")
            if key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                values[key] = int(value)
        return Rect(values["Absolute upper-left X"], values["Absolute upper-left Y"],
                    values["Width"], values["Height"])

    def key(self, *keys: str, window: int | None = None) -> None:
        """Presses and releases each key combination in turn, named as xdotool names them
        ("ctrl+q", "Escape", "Return", "alt+f", "Down"). With window, activates it first."""
        if window is not None:
            self.activate(window)
        self._run(["xdotool", "key", "--clearmodifiers", *keys])

    def type_text(self, text: str) -> None:
        """Types text into whatever has the keyboard."""
        self._run(["xdotool", "type", "--delay", "50", text])

    def close_window(self, window: int) -> None:
        """Asks the window to close as its close box does (the window manager's request)."""
        self.key("alt+F4", window=window)

    def move_window(self, window: int, x: int, y: int) -> None:
        """Moves the window's frame to (x, y) on the screen."""
        self._run(["xdotool", "windowmove", str(window), str(x), str(y)])

    def click_at(self, x: int, y: int, button: int = 1) -> None:
        """Moves the pointer to screen position (x, y) and clicks there. Two clicks at one
        place less than about 400 ms apart make a double click: wait between them."""
        # No --sync on mousemove: it hangs when the pointer already stands at the target.
        self._run(["xdotool", "mousemove", str(x), str(y), "click", str(button)])

    def click(self, window: int, x: int, y: int, button: int = 1) -> None:
        """Clicks at (x, y) counted from the top-left corner of the window's content area."""
        area = self.window_geometry(window)
        self.click_at(area.x + x, area.y + y, button)

    def pointer(self) -> tuple[int, int]:
        """The pointer's position in screen pixels."""
        out = self._run(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def window_under(self, x: int, y: int) -> int:
        """Moves the pointer to screen position (x, y) and returns the frame (see frame_of) of
        the window that shows there, or the root window."""
        self._run(["xdotool", "mousemove", str(x), str(y)])
        out = self._run(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in out.split())
        return self.frame_of(int(values["WINDOW"]))

    def frame_of(self, window: int) -> int:
        """The window manager's frame around a window: its ancestor just below the root, the
        window itself when it has no frame or is the root."""
        while True:
            out = self._run(["xwininfo", "-tree", "-id", str(window)])
            root = re.search(r"Root window id: (0x[0-9a-f]+)", out)
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
            if root is None or parent is None or int(parent.group(1), 16) in (
                    0, int(root.group(1), 16)):
                return window
            window = int(parent.group(1), 16)

    # ----- pixels -----------------------------------------------------------------------

    def screenshot(self, name: str) -> Path:
        """Saves the whole screen as <artifacts>/<session name>/<name>.png; returns the path."""
        self.artifacts_dir.mkdir(parents=True, exist_ok=True)
        path = self.artifacts_dir / f"{name}.png"
        # Without -depth 8, import writes 16 bits per channel.
        self._run(["import", "-window", "root", "-depth", "8", str(path)], timeout=20)
        return path

    def grab(self, area: Rect) -> bytes:
        """The screen's pixels inside area, as 8-bit RGB triples row after row."""
        try:
            done = subprocess.run(
                ["import", "-window", "root", "-crop",
                 f"{area.width}x{area.height}+{area.x}+{area.y}", "-depth", "8", "rgb:-"],
                env=self.env, capture_output=True, timeout=20, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise SessionError("import did not finish in 20 s") from None
        if len(done.stdout) != area.width * area.height * 3:
            raise SessionError(f"grab of {area} gave {len(done.stdout)} bytes: "
                               f"{done.stderr.decode(errors='replace')}")
        return done.stdout

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        """The (red, green, blue) colour of the screen pixel at (x, y)."""
        red, green, blue = self.grab(Rect(x, y, 1, 1))
        return red, green, blue

    # ----- accessibility ----------------------------------------------------------------

    def accessible_apps(self, timeout: float = 10.0) -> list[tuple[str, int]]:
        """(name, process id) of each application on the accessibility bus now."""
        return [(name, pid) for name, pid in self._atspi({"op": "apps"}, timeout)]

    def accessible_tree(self, program: Program | int | str, *, name: str | None = None,
                        role: str | None = None, depth: int = 50, max_nodes: int = 3000,
                        timeout: float = 10.0) -> AccessibleNode:
        """A snapshot of a program's accessible tree, read now, without waiting.

        program: a Program, a process id or an application name. With name and/or role the
        snapshot starts at the first such node, breadth first (so the menu bar is found before
        any list row is read); else at the application. depth: levels read below that node.
        max_nodes bounds the whole read (about 5 ms a node). LookupError when the program or
        the node is not there (yet).
        """
        request = {"op": "tree", "name": name, "role": role, "depth": depth,
                   "max_nodes": max_nodes, **_app_selector(program)}
        return AccessibleNode.from_json(self._atspi(request, timeout))

    def wait_accessible(self, program: Program | int | str, *, name: str | None = None,
                        role: str | None = None,
                        until: Callable[[AccessibleNode], bool] | None = None,
                        depth: int = 50, timeout: float = 10.0) -> AccessibleNode:
        """Polls accessible_tree(...) until the node is there and `until` holds for it, and
        returns it. TimeoutError after timeout seconds; ProgramExited if the program ends."""

        def read() -> AccessibleNode | None:
            _raise_if_exited(program)
            node = self.accessible_tree(program, name=name, role=role, depth=depth,
                                        timeout=timeout)
            return node if until is None or until(node) else None

        return wait_until(read, timeout, f"accessible name={name!r} role={role!r}",
                          interval=0.1)

    def menus(self, program: Program | int | str, timeout: float = 10.0) -> list[Menu]:
        """The menus of the program's first menu bar, with their entries, read now."""
        bar = self.accessible_tree(program, role="menu bar", depth=3, timeout=timeout)
        return [_menu_from_node(title) for title in bar.children if title.role == "menu item"]

    def menu(self, program: Program | int | str, title: str, timeout: float = 10.0) -> Menu:
        """The menu captioned `title` in the menu bar; LookupError when there is none."""
        found = [entry for entry in self.menus(program, timeout) if entry.name == title]
        if not found:
            raise LookupError(f"no menu {title!r} in the menu bar")
        return found[0]

    def do_action(self, program: Program | int | str, node: AccessibleNode, action: str,
                  timeout: float = 10.0) -> None:
        """Runs an accessible action ("Press", "Toggle", "ShowMenu"...) on a node of an
        earlier snapshot; LookupError if the node at its path has another name by now."""
        request = {"op": "action", "path": list(node.path), "expect_name": node.name,
                   "action": action, **_app_selector(program)}
        self._atspi(request, timeout)

    def accessible_table(self, program: Program | int | str, node: AccessibleNode,
                         rows: int = 20, timeout: float = 10.0) -> TableSnapshot:
        """Reads the table at an earlier snapshot's node: its size, its column headers and
        the cells of its first `rows` rows."""
        request = {"op": "table", "path": list(node.path), "rows": rows,
                   **_app_selector(program)}
        data = self._atspi(request, timeout)
        return TableSnapshot(
            row_count=data["row_count"], column_count=data["column_count"],
            headers=tuple((h[0], h[1]) for h in data["headers"]),
            rows=tuple(tuple(row) for row in data["rows"]),
            selected_rows=tuple(data["selected_rows"]))

    def _reader_script(self) -> str:
        return os.path.abspath(__file__)

    def _atspi(self, request: dict[str, Any], timeout: float) -> Any:
        """Sends one request to the session's AT-SPI reader, started on first use, and returns
        its result. A reader that does not answer in time is stopped; the next starts anew."""
        if not self.accessibility:
            raise SessionError("this session was started without the accessibility bus")
        reader = self._atspi_reader
        if reader is None or reader.poll() is not None:
            reader = self._spawn(
                "atspi-reader", [sys.executable, self._reader_script(), "--atspi-reader"],
                env={**self.env, "AT_SPI_BUS_ADDRESS": self.atspi_bus_address},
                stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            self._atspi_reader = reader
        assert reader.stdin is not None and reader.stdout is not None
        try:
            os.write(reader.stdin.fileno(), json.dumps(request).encode() + b"\n")
            line = _read_line(reader.stdout.fileno(), timeout, f"AT-SPI {request['op']}")
            if not line:
                raise SessionError(f"the AT-SPI reader ended (code {reader.poll()})")
        except (SessionError, OSError) as error:
            _stop_process(reader, grace=1.0)
            self._atspi_reader = None
            raise SessionError(f"AT-SPI query {request} failed: {error}") from error
        answer = json.loads(line)
        if "error" in answer:
            raise LookupError(answer["error"])
        return answer["result"]


# ----- the Wayland session -------------------------------------------------------------------

# The user the compositor and the programs run as when the tests run as root: sway refuses root.
WAYLAND_USER = "vitrine-wl"
WAYLAND_APP_ID = "io.github.vitrine.Vitrine"
WAYLAND_REQUIRED_TOOLS = {
    "sway": "sway",
    "swaymsg": "sway",
    "wtype": "wtype",
    "grim": "grim",
    "setpriv": "util-linux",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
}
QT_WAYLAND_PLUGIN_PACKAGE = "qt6-wayland"

# Every window of the program floats, so that it keeps the size it asks for; no Xwayland, no
# bar, and no key bindings of the compositor's own that would take the tests' keys.
_SWAY_CONFIG = """output HEADLESS-1 resolution {width}x{height} position 0,0
output * bg #2e3440 solid_color
xwayland disable
focus_follows_mouse no
for_window [app_id="{app_id}"] floating enable
"""

# The names the tests give keys, as xdotool has them, that are not also the keysym's name.
_WTYPE_MODIFIERS = {"ctrl": "ctrl", "control": "ctrl", "alt": "alt", "shift": "shift",
                    "super": "logo", "logo": "logo"}
_WTYPE_KEYS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}


def _wayland_user() -> tuple[int, int] | None:
    """The uid and gid to run the session as: None when the tests do not run as root (then
    everything runs as the current user). Makes the user when it is missing."""
    if os.geteuid() != 0:
        return None
    import pwd

    try:
        entry = pwd.getpwnam(WAYLAND_USER)
    except KeyError:
        # Tests running side by side may both make it: the loser's failure does not matter.
        made = subprocess.run(["useradd", "-m", WAYLAND_USER], capture_output=True, timeout=30)
        try:
            entry = pwd.getpwnam(WAYLAND_USER)
        except KeyError:
            raise SessionError(f"cannot make the user {WAYLAND_USER}: "
                               f"{made.stderr.decode(errors='replace')}") from None
    return entry.pw_uid, entry.pw_gid


def wayland_pointer_tool() -> str | None:
    """The virtual pointer client built with the tests ($VITRINE_WL_POINTER), or None."""
    tool = os.environ.get("VITRINE_WL_POINTER")
    return tool if tool and os.access(tool, os.X_OK) else None


def _parse_ppm(data: bytes) -> tuple[int, int, bytes]:
    """Width, height and RGB bytes of a binary (P6, 8-bit) PPM picture."""
    fields: list[bytes] = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SessionError(f"not an 8-bit binary PPM picture: {fields}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


class WaylandSession(DisplaySession):
    """A private headless sway session for one test, with the same helpers as DisplaySession
    where Wayland allows them. Window ids are sway's container ids; geometry comes from the
    compositor's tree; keys go through wtype, clicks through a virtual pointer, pictures through
    grim. Run as root, the compositor and everything in the session run as WAYLAND_USER.

    Popups (the drawer) are not in the compositor's tree: find them by pixels or over AT-SPI,
    whose extents on Wayland are relative to each window.
    """

    backend = "wayland"

    def __init__(self, name: str, *, screen: str = "1600x1200x24", **kwargs: Any):
        super().__init__(name, screen=screen, **kwargs)
        width, height = screen.split("x")[:2]
        self.screen_size = (int(width), int(height))
        self.wayland_display = ""

    def __enter__(self) -> "WaylandSession":
        started = time.monotonic()
        try:
            self._arm_deadline()
            self._run_as_test_user()
            self.tmpdir = Path(tempfile.mkdtemp(prefix="vitrine-wayland-"))
            self.env = self._private_environment(self.tmpdir)
            self._give_to_user(self.tmpdir)
            self._start_compositor()
            self.timings["sway"] = time.monotonic() - started
            if self.accessibility:
                self._start_buses()
                self.timings["buses"] = time.monotonic() - started
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _start_compositor(self) -> None:
        assert self.tmpdir is not None
        width, height = self.screen_size
        config = self.tmpdir / "sway.conf"
        config.write_text(_SWAY_CONFIG.format(width=width, height=height,
                                              app_id=WAYLAND_APP_ID))
        runtime = Path(self.env["XDG_RUNTIME_DIR"])
        sway = self._spawn("sway", ["sway", "--config", str(config)], env={
            **self.env, "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman"})

        def sockets() -> tuple[str, str] | None:
            if sway.poll() is not None:
                raise SessionError(f"sway ended (code {sway.returncode})")
            names = os.listdir(runtime)
            wayland = [n for n in names if n.startswith("wayland-") and "." not in n]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (wayland[0], ipc[0]) if wayland and ipc else None

        wayland, ipc = wait_until(sockets, self.start_timeout, "sway's sockets", interval=0.02)
        self.wayland_display = wayland
        self.env["WAYLAND_DISPLAY"] = wayland
        self.env["SWAYSOCK"] = str(runtime / ipc)
        wait_until(lambda: self._run(["swaymsg", "-t", "get_outputs"], check=False).strip(),
                   self.start_timeout, "sway to answer", interval=0.02)

    def launch(self, argv: Sequence[str], *, env: dict[str, str] | None = None) -> Program:
        """Starts a Qt program in this session on Qt's Wayland platform."""
        argv = [self._reachable(argv[0], "-x"), *argv[1:]]
        # A headless output has no physical size, so Qt would guess the fonts' resolution and
        # the window would scale with it; a desktop's usual 96 dpi keeps X11's geometry.
        return super().launch(argv, env={"QT_QPA_PLATFORM": "wayland", "QT_FONT_DPI": "96",
                                         **(env or {})})

    def _reader_script(self) -> str:
        return self._reachable(os.path.abspath(__file__), "-r")

    # ----- windows ----------------------------------------------------------------------

    def tree(self) -> dict[str, Any]:
        """The compositor's tree of outputs, workspaces and windows, as swaymsg gives it."""
        return json.loads(self._run(["swaymsg", "-r", "-t", "get_tree"]))

    def _windows(self) -> list[dict[str, Any]]:
        found = []

        def visit(node: dict[str, Any]) -> None:
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                visit(child)

        visit(self.tree())
        return found

    def _window(self, window: int) -> dict[str, Any]:
        for node in self._windows():
            if node["id"] == window:
                return node
        raise LookupError(f"no window {window} in sway's tree")

    def window_ids(self, title: str) -> list[int]:
        return [node["id"] for node in self._windows()
                if node.get("name") == title and node.get("visible", True)]

    def window_title(self, window: int) -> str:
        return self._window(window).get("name") or ""

    def active_window(self) -> int | None:
        return next((node["id"] for node in self._windows() if node.get("focused")), None)

    def activate(self, window: int, timeout: float = 10.0) -> None:
        self._run(["swaymsg", f"[con_id={window}]", "focus"], timeout=timeout)
        wait_until(lambda: self.active_window() == window, timeout,
                   f"window {window} to take the keyboard")

    def window_geometry(self, window: int) -> Rect:
        """The window's surface on the output, without the compositor's border and title."""
        node = self._window(window)
        outer, inner = node["rect"], node["window_rect"]
        return Rect(outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"],
                    inner["height"])

    def frame_geometry(self, window: int) -> Rect:
        """The window with the compositor's border and title bar."""
        outer = self._window(window)["rect"]
        return Rect(outer["x"], outer["y"], outer["width"], outer["height"])

    def close_window(self, window: int) -> None:
        self._run(["swaymsg", f"[con_id={window}]", "kill"])

    def move_window(self, window: int, x: int, y: int) -> None:
        self._run(["swaymsg", f"[con_id={window}]", "move", "position", str(x), str(y)])

    # ----- input ------------------------------------------------------------------------

    def key(self, *keys: str, window: int | None = None) -> None:
        """Each key combination in turn, named as for DisplaySession ("ctrl+q", "Escape")."""
        if window is not None:
            self.activate(window)
        argv = ["wtype", "-s", "300"]  # without a pause wtype's first key is lost
        for combination in keys:
            *modifiers, name = combination.split("+")
            mods = [_WTYPE_MODIFIERS[m.lower()] for m in modifiers]
            for mod in mods:
                argv += ["-M", mod]
            if not mods and name.lower() in _WTYPE_MODIFIERS:
                # A modifier alone: its key, with the state it sets, as a keyboard sends them.
                mods = [_WTYPE_MODIFIERS[name.lower()]]
                argv += ["-M", mods[0]]
                name = _WTYPE_KEYS[name.lower()]
            argv += ["-k", name]
            for mod in reversed(mods):
                argv += ["-m", mod]
        self._run(argv)

    def type_text(self, text: str) -> None:
        self._run(["wtype", "-s", "300", "-d", "30", text])

    def click_at(self, x: int, y: int, button: int = 1) -> None:
        tool = wayland_pointer_tool()
        if not tool:
            raise SessionError("no virtual pointer tool: set VITRINE_WL_POINTER")
        width, height = self.screen_size
        self._run([tool, str(width), str(height), str(x), str(y), str(button)])

    def pointer(self) -> tuple[int, int]:
        raise SessionError("sway does not tell where the pointer is")

    # ----- pixels -----------------------------------------------------------------------

    def screenshot(self, name: str) -> Path:
        self.artifacts_dir.mkdir(parents=True, exist_ok=True)
        path = self.artifacts_dir / f"{name}.png"
        # grim writes to its standard output: the session's user may not write our folder.
        path.write_bytes(self._grim([]))
        return path

    def grab(self, area: Rect) -> bytes:
        data = self._grim(["-t", "ppm", "-g",
                           f"{area.x},{area.y} {area.width}x{area.height}"])
        width, height, pixels = _parse_ppm(data)
        if (width, height) != (area.width, area.height):
            raise SessionError(f"grab of {area} gave a {width}x{height} picture")
        return pixels

    def _grim(self, options: list[str]) -> bytes:
        try:
            done = subprocess.run(self._run_as + ["grim", *options, "-"], env=self.env,
                                  capture_output=True, timeout=20, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise SessionError("grim did not finish in 20 s") from None
        if done.returncode != 0:
            raise SessionError(f"grim failed: {done.stderr.decode(errors='replace')}")
        return done.stdout


# ----- the desktops' own window managers ------------------------------------------------------

KWIN_X11_REQUIRED_TOOLS = {"kwin_x11": "kwin-x11", "setpriv": "util-linux"}


class KwinX11Session(DisplaySession):
    """Xvfb with KDE's window manager, kwin_x11, in place of openbox, and DisplaySession's X11
    helpers. kwin keeps to a desktop's rules that openbox does not have (it hides a utility
    window while its application is inactive). Run as root, everything in the session runs as
    WAYLAND_USER, as a desktop's user would, with a private session bus, which kwin needs."""

    def __enter__(self) -> "KwinX11Session":
        started = time.monotonic()
        try:
            self._arm_deadline()
            self._run_as_test_user()
            self.tmpdir = Path(tempfile.mkdtemp(prefix="vitrine-kwin-x11-"))
            self.env = self._private_environment(self.tmpdir)
            _write_kwin_settings(Path(self.env["XDG_CONFIG_HOME"]))
            self._give_to_user(self.tmpdir)
            self._start_x_server()
            self.timings["xvfb"] = time.monotonic() - started
            self._start_buses()
            self.timings["buses"] = time.monotonic() - started
            self._spawn("kwin_x11", ["kwin_x11", "--replace"],
                        env={**self.env, "KDE_FULL_SESSION": "", "QT_QPA_PLATFORM": "xcb"})
            self._wait_for_window_manager()
            self.timings["window manager"] = time.monotonic() - started
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def launch(self, argv: Sequence[str], *, env: dict[str, str] | None = None) -> Program:
        return super().launch([self._reachable(argv[0], "-x"), *argv[1:]], env=env)

    _reachable = WaylandSession._reachable
    _reader_script = WaylandSession._reader_script

    def screenshot(self, name: str) -> Path:
        self.artifacts_dir.mkdir(parents=True, exist_ok=True)
        path = self.artifacts_dir / f"{name}.png"
        # Written through our side: the session's user may not write the artifacts folder.
        done = subprocess.run(self._run_as + ["import", "-window", "root", "-depth", "8", "png:-"],
                              env=self.env, capture_output=True, timeout=20,
                              stdin=subprocess.DEVNULL)
        if done.returncode != 0:
            raise SessionError(f"import failed: {done.stderr.decode(errors='replace')}")
        path.write_bytes(done.stdout)
        return path

    def hidden(self, window: int) -> bool:
        """Whether the window manager has hidden the window (kwin unmaps it then)."""
        return "_NET_WM_STATE_HIDDEN" in self._run(["xprop", "-id", str(window),
                                                    "_NET_WM_STATE"], check=False)

    def mapped(self, window: int) -> bool:
        return "IsViewable" in self._run(["xwininfo", "-id", str(window)], check=False)


def _write_kwin_settings(config_home: Path) -> None:
    """Settings that keep kwin from locking the screen or animating while the tests run."""
    config_home.mkdir(parents=True, exist_ok=True)
    (config_home / "kscreenlockerrc").write_text(
        "[Daemon]\nAutolock=false\nLockOnResume=false\nTimeout=0\n")
    (config_home / "kwinrc").write_text(
        "[Compositing]\nEnabled=false\n[Plugins]\nkwin4_effect_fadeEnabled=false\n")


# ----- the desktops' Wayland compositors, nested in Xvfb -------------------------------------

NESTED_REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "import": "imagemagick",
    "setpriv": "util-linux",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
}
# The compositors a NestedWaylandSession runs, with the program each needs and its package.
NESTED_COMPOSITORS = {
    "weston": ("weston", "weston"),
    "mutter": ("mutter", "mutter"),
    "kwin": ("kwin_wayland", "kwin-wayland"),
}


class NestedWaylandSession(WaylandSession):
    """A desktop's Wayland compositor (weston, mutter or kwin) drawing into its own Xvfb, with
    the program on Qt's Wayland platform inside it. The compositor takes the X server's pointer
    and keyboard as its own, so xdotool gives real input, and its output fills the X screen, so
    X screen positions are the output's. Run as root, everything runs as WAYLAND_USER.

    These compositors tell no one where their windows are: find_main_window() finds the main
    window by its pixels, and the other windows are reached by keys and over AT-SPI."""

    def __init__(self, name: str, compositor: str, *, screen: str = "1900x1060x24",
                 **kwargs: Any):
        super().__init__(name, screen=screen, **kwargs)
        self.compositor = compositor
        if compositor == "weston":
            # One row of the X screen below weston's output, for the pointer to step out to.
            width, height = self.screen_size
            self.screen = f"{width}x{height + 1}x{screen.split('x')[2]}"

    def __enter__(self) -> "NestedWaylandSession":
        started = time.monotonic()
        try:
            self._arm_deadline()
            self._run_as_test_user()
            self.tmpdir = Path(tempfile.mkdtemp(prefix=f"vitrine-{self.compositor}-"))
            self.env = self._private_environment(self.tmpdir)
            _write_kwin_settings(Path(self.env["XDG_CONFIG_HOME"]))
            self._give_to_user(self.tmpdir)
            self._start_x_server()
            self.timings["xvfb"] = time.monotonic() - started
            # mutter and kwin want the session bus from their start.
            self._start_buses()
            self.timings["buses"] = time.monotonic() - started
            self._start_nested_compositor()
            self.timings[self.compositor] = time.monotonic() - started
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _start_nested_compositor(self) -> None:
        assert self.tmpdir is not None
        width, height = self.screen_size
        socket = f"vitrine-{self.compositor}"
        env = {**self.env}
        if self.compositor == "weston":
            argv = ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
                    f"--height={height}", f"--socket={socket}", "--idle-time=0"]
        elif self.compositor == "mutter":
            argv = ["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={socket}"]
            env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{width}x{height}"
        elif self.compositor == "kwin":
            # The installed binary carries a file capability that this user may not take up;
            # a copy has none. It keeps its name, by which kwin finds its platform plugin.
            copy = self.tmpdir / "kwin" / "kwin_wayland"
            copy.parent.mkdir()
            shutil.copyfile(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", copy)
            copy.chmod(0o755)
            self._give_to_user(copy.parent)
            argv = [str(copy), "--x11-display", self.display, "--width", str(width),
                    "--height", str(height), "--socket", socket]
        else:
            raise SessionError(f"unknown compositor {self.compositor!r}")
        process = self._spawn(self.compositor, argv, env=env)
        runtime = Path(self.env["XDG_RUNTIME_DIR"])

        def ready() -> bool:
            if process.poll() is not None:
                raise SessionError(f"{self.compositor} ended (code {process.returncode})")
            return (runtime / socket).exists()

        wait_until(ready, self.start_timeout, f"{self.compositor}'s socket", interval=0.05)
        self.wayland_display = socket
        self.env["WAYLAND_DISPLAY"] = socket
        if self.compositor == "weston":
            # weston follows the X pointer only once it has seen it come into its window; at
            # times it misses the crossing as its window maps under the pointer, and then
            # takes every click at its own idea of the pointer, the top-left corner, on its
            # panel's launcher. Out to the row below its window and back in, it sees one.
            self._run(["xdotool", "mousemove", str(width // 2), str(height), "sleep", "0.1",
                       "mousemove", str(width // 2), str(height // 2)])

    # Input and pictures go through the X server the compositor draws into.
    key = DisplaySession.key
    type_text = DisplaySession.type_text
    click_at = DisplaySession.click_at
    pointer = DisplaySession.pointer
    screenshot = KwinX11Session.screenshot

    def grab(self, area: Rect) -> bytes:
        done = subprocess.run(
            self._run_as + ["import", "-window", "root", "-crop",
                            f"{area.width}x{area.height}+{area.x}+{area.y}", "-depth", "8",
                            "rgb:-"], env=self.env, capture_output=True, timeout=20,
            stdin=subprocess.DEVNULL)
        if len(done.stdout) != area.width * area.height * 3:
            raise SessionError(f"grab of {area} gave {len(done.stdout)} bytes: "
                               f"{done.stderr.decode(errors='replace')}")
        return done.stdout

    def activate(self, window: int, timeout: float = 10.0) -> None:
        raise SessionError(f"{self.compositor} lets no other program activate a window")

    def drag(self, start: tuple[int, int], end: tuple[int, int],
             modifier: str | None = None) -> None:
        """Presses the first button at `start` (with `modifier` held, "alt"), moves to `end`
        in steps, and lets go: on a title bar, or with the compositor's window-moving
        modifier, the compositor moves the window."""
        argv = ["xdotool"] + (["keydown", modifier] if modifier else [])
        argv += ["mousemove", str(start[0]), str(start[1]), "mousedown", "1"]
        for step in range(1, 6):
            x = start[0] + (end[0] - start[0]) * step // 5
            y = start[1] + (end[1] - start[1]) * step // 5
            argv += ["sleep", "0.05", "mousemove", str(x), str(y)]
        argv += ["sleep", "0.1", "mouseup", "1"]
        self._run(argv + (["keyup", modifier] if modifier else []))

    def find_colour(self, colour: tuple[int, int, int],
                    area: Rect | None = None) -> tuple[int, int] | None:
        """The first pixel of exactly `colour`, row by row, on the screen or in `area`."""
        width, height = self.screen_size
        area = area or Rect(0, 0, width, height)
        pixels = self.grab(area)
        target = bytes(colour)
        at = pixels.find(target)
        while at >= 0 and at % 3:
            at = pixels.find(target, at + 1)
        if at < 0:
            return None
        return area.x + (at // 3) % area.width, area.y + (at // 3) // area.width


def _out_of_time(signum: int, frame: Any) -> None:
    global _process_deadline
    _process_deadline = 0.0  # sessions still to come fail at once
    raise SessionTimeout(f"the test process ran out of time ({signal.Signals(signum).name})")


def _raise_if_exited(program: Program | int | str | None) -> None:
    if isinstance(program, Program) and not program.running():
        raise ProgramExited(f"{program.argv[0]} ended with code {program.returncode}; "
                            f"its stderr:\n{program.stderr()}")


def _app_selector(program: Program | int | str) -> dict[str, Any]:
    if isinstance(program, Program):
        return {"pid": program.pid}
    if isinstance(program, int):
        return {"pid": program}
    return {"app": program}


def _menu_from_node(title: AccessibleNode) -> Menu:
    popup = next((c for c in title.children if c.role in ("popup menu", "menu")), None)
    items = []
    for entry in popup.children if popup else ():
        shortcut = next((binding for _, binding in entry.actions if binding), "")
        items.append(MenuItem(name=entry.name, enabled=entry.enabled, checked=entry.checked,
                              separator=entry.role == "separator", shortcut=shortcut,
                              extents=entry.extents))
    return Menu(name=title.name, enabled=title.enabled, open=bool(popup and popup.showing),
                extents=title.extents, items=tuple(items))


def _anchored(title: str) -> str:
    """A POSIX extended regular expression matching exactly `title`, for xdotool search."""
    return "^" + "".join("\\" + c if c in "\\^$.|?*+()[]{}" else c for c in title) + "$"


def _read_line(fd: int, timeout: float, what: str) -> bytes:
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


def _stop_process(popen: subprocess.Popen, grace: float = 3.0) -> None:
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
        if not _live_group_members(popen.pid):
            break
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(popen.pid, sig)
        deadline = time.monotonic() + grace
        while _live_group_members(popen.pid) and time.monotonic() < deadline:
            time.sleep(0.02)
    for stream in (popen.stdin, popen.stdout, popen.stderr):
        if stream is not None:
            with contextlib.suppress(OSError):
                stream.close()


def _live_group_members(group: int) -> list[int]:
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


# ----- the program under test --------------------------------------------------------------

MAIN_TITLE = "Je suis une fenêtre classique"
CONTENT_HEIGHT = 740  # the main window's content area, below its menu bar, in DejaVu Sans
STARTUP_TIMEOUT = 20  # generous for sanitizer builds


# The main window's controls the tests aim at, found by their accessible name and role (the
# list and the slider by role alone).
MAIN_CONTROLS = {
    "sheet button": ("Je suis le plus banal des boutons", "push button"),
    "float button": ("Moi aussi", "push button"),
    "bevel button": ("Bevel Bouton On/Off", "toggle button"),
    "new document button": ("Créer un Nouveau document", "push button"),
    "fill button": ("Remplir la liste ci-dessous", "push button"),
    "percent field": ("Valeur en %", "text"),
    "list": (None, "table"),
    "slider": (None, "slider"),
}


def content_area(session: DisplaySession, window: int,
                 height: int = CONTENT_HEIGHT) -> Rect:
    """A window's content area on the screen: its bottom `height` rows, below its menu bar."""
    area = session.window_geometry(window)
    return Rect(area.x, area.y + area.height - height, area.width, height)


def control_places(session: DisplaySession, program: Program | int | str,
                   title: str = MAIN_TITLE, timeout: float = 15.0) -> dict[str, Rect]:
    """Where the main window's controls (MAIN_CONTROLS) stand in its content area, below its
    menu bar, read over AT-SPI from the running program: each control's extents less the
    content's top left. Added to the content's place on the screen, they stay true wherever
    the window goes and whatever size the desktop's font gives it."""
    def placed(node: AccessibleNode) -> bool:
        return node.extents is not None and node.extents.width > 0

    frame = session.wait_accessible(
        program, name=title, role="frame", timeout=timeout,
        until=lambda frame: placed(frame) and bool(frame.find_all(role="menu bar", where=placed))
        and all(frame.find_all(name, role, placed) for name, role in MAIN_CONTROLS.values()))
    bar = frame.find(role="menu bar").extents
    left, top = frame.extents.x, bar.y + bar.height
    places = {}
    for key, (name, role) in MAIN_CONTROLS.items():
        extents = frame.find(name, role).extents
        places[key] = Rect(extents.x - left, extents.y - top, extents.width, extents.height)
    return places


def start_program(session: DisplaySession, *, timeout: float = STARTUP_TIMEOUT,
                  env: dict[str, str] | None = None) -> tuple[Program, int]:
    """Launches the program under test and returns it with its main window once that window has
    opened: the window can be listed before, when a click may find nothing to take it."""
    program = session.launch([program_under_test()], env=env)
    window = session.find_window(MAIN_TITLE, timeout=timeout, program=program)
    wait_until(lambda: session.menu(program, "Fichier").item("Quitter").enabled, timeout,
               "Quitter to be enabled")
    return program, window


# ----- entry point of a test file -----------------------------------------------------------

_binary: str | None = None


def program_under_test() -> str:
    """The program the tests drive: $VITRINE_BINARY when set, else the --binary argument."""
    binary = os.environ.get("VITRINE_BINARY") or _binary
    if not binary:
        raise SessionError("no program to test: pass --binary PATH or set VITRINE_BINARY")
    if not os.access(binary, os.X_OK):
        raise SessionError(f"the program to test is not an executable file: {binary}")
    return binary


def missing_packages(backend: str = "x11") -> list[str]:
    """The Debian packages a session of `backend` needs that are not installed (empty when
    none is)."""
    tools = REQUIRED_TOOLS if backend == "x11" else WAYLAND_REQUIRED_TOOLS
    if backend in NESTED_COMPOSITORS:
        tool, package = NESTED_COMPOSITORS[backend]
        tools = {**NESTED_REQUIRED_TOOLS, tool: package}
    packages = {package for tool, package in tools.items() if not shutil.which(tool)}
    if backend == "wayland":
        if not wayland_pointer_tool():
            # The virtual pointer tool is built with it; CTest passes the tool's path.
            packages.add("libwayland-dev (and $VITRINE_WL_POINTER: the build's "
                         "tests/display/vitrine-wl-pointer)")
    if backend != "x11":
        # Qt up to 6.9 names its plugin libqwayland-generic.so, later ones libqwayland.so.
        if not any(Path(folder, "platforms", plugin).exists()
                   for folder in _qt_plugin_folders()
                   for plugin in ("libqwayland-generic.so", "libqwayland.so")):
            packages.add(QT_WAYLAND_PLUGIN_PACKAGE)
    if not (os.access(ATSPI_BUS_LAUNCHER, os.X_OK) and os.access(ATSPI_REGISTRY, os.X_OK)):
        packages.add("at-spi2-core")
    try:
        import gi

        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        packages.add("python3-pyatspi")
    return sorted(packages)


def _qt_plugin_folders() -> list[str]:
    import glob

    return glob.glob("/usr/lib/*/qt6/plugins") + glob.glob("/usr/lib/qt6/plugins")


def _backend_argument(argv: Sequence[str]) -> str | None:
    if "--backend" not in argv:
        return None
    at = list(argv).index("--backend")
    return argv[at + 1] if at + 1 < len(argv) else ""


# Read on import, so that a test file's skip decorators can ask for it.
_backend = _backend_argument(sys.argv) or os.environ.get("VITRINE_DISPLAY_BACKEND", "x11")


def backend() -> str:
    """The display server the tests run under: "x11" (Xvfb and openbox) or "wayland" (headless
    sway), from --backend or $VITRINE_DISPLAY_BACKEND."""
    return _backend


def open_session(name: str, **options: Any) -> DisplaySession:
    """A session of the chosen backend, for `with harness.open_session(name) as session:`.
    Under Wayland the artifacts go to a folder of their own."""
    if _backend == "wayland":
        return WaylandSession(name + "-wayland", **options)
    if _backend in NESTED_COMPOSITORS:
        return NestedWaylandSession(f"{name}-{_backend}", _backend, **options)
    return DisplaySession(name, **options)


def run_tests() -> None:
    """Runs the unittest tests of the calling file and exits with the result.

    Takes `--binary PATH` and `--backend x11|wayland` off the command line; the other
    arguments go to unittest. The whole run gets $VITRINE_DISPLAY_BUDGET seconds (default
    110, under CTest's 120): past that, the running session is abandoned with SessionTimeout
    and cleaned up, and later ones fail at once. When a package is missing, exits with
    SKIP_EXIT_CODE (CTest: skipped), or fails when $CI is set.
    """
    import unittest

    global _binary, _backend, _process_deadline
    argv = list(sys.argv)
    if "--binary" in argv:
        at = argv.index("--binary")
        _binary = argv[at + 1] if at + 1 < len(argv) else None
        del argv[at:at + 2]
    if "--backend" in argv:
        at = argv.index("--backend")
        _backend = _backend_argument(argv) or ""
        del argv[at:at + 2]
    if _backend not in ("x11", "wayland", *NESTED_COMPOSITORS):
        print(f"unknown display backend {_backend!r}: x11, wayland (sway), "
              f"{', '.join(NESTED_COMPOSITORS)}", file=sys.stderr)
        sys.exit(2)
    missing = missing_packages(_backend)
    if missing:
        print(f"display tests need these Debian packages: {' '.join(missing)} "
              "(scripts/install-deps installs them)", file=sys.stderr)
        sys.exit(1 if os.environ.get("CI") else SKIP_EXIT_CODE)
    budget = float(os.environ.get("VITRINE_DISPLAY_BUDGET", "110"))
    _process_deadline = time.monotonic() + budget
    result = unittest.main(module="__main__", argv=argv, exit=False, verbosity=2).result
    # A run that ran nothing (a mistyped -k filter) must not pass.
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)


# ----- a screen reader: Orca, its speech written to a file ----------------------------------

# The programs a screen-reader session needs, with the Debian package each comes from.
SCREEN_READER_TOOLS = {"orca": "orca", "speech-dispatcher": "speech-dispatcher"}
SPEECH_MODULE_FOLDER = "/usr/lib/speech-dispatcher-modules"

# speech-dispatcher cannot open a sound device here and stops answering after a sentence or
# two: its one output module is the tests' own, which writes each message to a file in UTF-8
# rather than saying it (speech-dispatcher's generic module garbles single characters in 0.12,
# and recodes languages it has no line for).
_SPEECH_CAPTURE_MODULE = _SESSION_BUS_CONFIG.parent / "speech-capture"
_SPEECHD_CONFIG = f"""\
AudioOutputMethod "libao"
AddModule "capture" "{_SPEECH_CAPTURE_MODULE}" "capture.conf"
DefaultModule "capture"
"""
# Speech on, and a settings file at all: without one Orca takes the run for its first.
_ORCA_SETTINGS = {
    "general": {"enableSpeech": True, "firstStart": False, "enableSound": False,
                "enableBraille": False, "enableMouseReview": False},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                             "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {},
}


def screen_reader_missing_packages() -> list[str]:
    """The Debian packages a ScreenReader needs that are not installed."""
    packages = {package for tool, package in SCREEN_READER_TOOLS.items()
                if not shutil.which(tool)}
    return sorted(packages)


def run_screen_reader_tests(what: str) -> None:
    """The entry point of a test file that listens through the screen reader: X11 only (Orca
    reads the X11 desktop), and under CI a missing screen reader fails rather than skips."""
    missing = screen_reader_missing_packages()
    if missing and backend() == "x11":
        print(f"{what} needs these Debian packages: {' '.join(missing)} "
              "(scripts/install-deps installs them)", file=sys.stderr)
        sys.exit(1 if os.environ.get("CI") else SKIP_EXIT_CODE)
    if backend() != "x11":
        sys.exit(SKIP_EXIT_CODE)
    run_tests()


def map_keysyms(session: DisplaySession, *keysyms: str) -> None:
    """Gives each keysym (an accented capital such as "Eacute") a key of its own, so that
    xdotool can press it, with Alt too; before the program starts."""
    for number, keysym in enumerate(keysyms):
        session._run(["xmodmap", "-e", f"keycode {248 - number} = {keysym} {keysym.lower()}"])


def key_slowly(session: DisplaySession, chord: str, pause: float = 0.15) -> None:
    """Presses a key combination ("alt+e") as a person does, key by key with pauses. While a
    screen reader listens to the keyboard, Qt hands it every key and waits for its answer: a
    chord as quick as xdotool's then reaches the program with its modifier already released."""
    keys = chord.split("+")
    for action, order in (("keydown", keys), ("keyup", list(reversed(keys)))):
        for key in order:
            session._run(["xdotool", action, key])
            time.sleep(pause)


def restart_accessibility_bus(session: DisplaySession) -> None:
    """Stops the accessibility bus (its launcher and daemon) and its registry, then starts them
    again, as a desktop session restarts them: programs lose their connection, and the new bus
    has a new address, which the session's own AT-SPI reader takes."""
    for path in (ATSPI_REGISTRY, ATSPI_BUS_LAUNCHER):
        for process in [p for p in session._processes if path in map(str, p.args)]:
            session._processes.remove(process)
            _stop_process(process)
    if session._atspi_reader is not None:
        if session._atspi_reader in session._processes:
            session._processes.remove(session._atspi_reader)
        _stop_process(session._atspi_reader, grace=1.0)
        session._atspi_reader = None
    session._start_accessibility_bus(previous=session.atspi_bus_address)


class ScreenReader:
    """Orca running in a DisplaySession with its speech captured: what a blind user hears.

        with harness.open_session("t") as session:
            reader = harness.ScreenReader(session)
            program = session.launch([binary])
            reader.wait_heard("Je suis une fenêtre classique")
            mark = reader.mark()
            session.key("Tab")
            print(reader.wait_speech(since=mark))

    Its processes belong to the session, which stops them. Orca runs on the X11 session only.
    """

    def __init__(self, session: DisplaySession, timeout: float = 30.0):
        assert session.tmpdir is not None and session.accessibility
        self.session = session
        root = session.tmpdir / "screen-reader"
        root.mkdir()
        self.spoken_path = root / "spoken.txt"
        self.spoken_path.touch()
        self.debug_path = session._log_path("orca-debug")
        config = root / "speechd"
        (config / "modules").mkdir(parents=True)
        (config / "speechd.conf").write_text(_SPEECHD_CONFIG)
        (config / "modules" / "capture.conf").write_text(
            f'CaptureFile "{self.spoken_path}"\n')
        home = Path(session.env["HOME"])
        (home / ".libao").write_text("default_driver=null\n")
        orca_folder = Path(session.env["XDG_DATA_HOME"]) / "orca"
        orca_folder.mkdir(parents=True, exist_ok=True)
        (orca_folder / "user-settings.conf").write_text(json.dumps(_ORCA_SETTINGS))

        socket = root / "speechd.sock"
        env = {**session.env, "SPEECHD_ADDRESS": f"unix_socket:{socket}"}
        session._spawn("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", str(config),
            "--module-dir", SPEECH_MODULE_FOLDER, "--communication-method", "unix_socket",
            "--socket-path", str(socket), "--log-dir", str(root)], env=env)
        wait_until(socket.exists, timeout, "speech-dispatcher's socket", interval=0.05)
        # Orca reads the accessibility bus through the session bus, as on a desktop. Its
        # single-instance check would end (with --replace) or give way to every other Orca of
        # the user on the machine, a desktop's or another run's: here it finds none.
        alone = _SESSION_BUS_CONFIG.parent / "orca-alone"
        orca_env = {**env, "PATH": f"{alone}:{env.get('PATH', os.defpath)}"}
        self._orca = session._spawn(
            "orca", ["orca", "--debug-file", str(self.debug_path)], env=orca_env)
        wait_until(lambda: self.spoken().strip(), timeout, "Orca's first words", interval=0.1)
        # Orca 48 says "Screen reader on" before it asks for events; until the registry has
        # its focus listener, Qt sends no focus changes at all, and a key then goes unheard.
        registered = ["dbus-send", f"--bus={session.atspi_bus_address}", "--print-reply",
                      "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                      "org.a11y.atspi.Registry.GetRegisteredEvents"]

        def listens() -> bool:
            return "statechanged:focused" in session._run(registered).casefold().replace("-", "")

        wait_until(listens, timeout, "Orca to listen for focus changes", interval=0.05)

    @property
    def pid(self) -> int:
        return self._orca.pid

    def quit(self) -> None:
        """Stops Orca at once, as a crash or a user's quitting would (speech stays up)."""
        if self._orca in self.session._processes:
            self.session._processes.remove(self._orca)
        _stop_process(self._orca)

    def check_running(self) -> None:
        """Raises AssertionError when Orca has ended while the session still runs.

        Orca ends at once, with nothing in its debug log, when another Orca of the same user
        starts with --replace anywhere on the machine (it SIGKILLs whatever `pgrep -u UID -x
        orca` finds, in every chroot too): the test then only hears silence."""
        code = self._orca.poll()
        if code is None or self._orca not in self.session._processes:
            return
        how = f"was killed by {signal.Signals(-code).name}" if code < 0 else f"exited ({code})"
        raise AssertionError(
            f"Orca {how} in the middle of the test; said so far: {self.spoken()[-300:]!r}"
            + ("; an Orca started elsewhere on the machine with --replace kills every Orca of"
               " the same user" if code == -signal.SIGKILL else ""))

    def spoken(self, since: int = 0) -> str:
        """Everything said from character `since` on, a sentence a line."""
        written = self.spoken_path.read_bytes()
        # Up to the last whole line: the one after it may still be being written.
        return written[:written.rfind(b"\n") + 1].decode("utf-8")[since:]

    def mark(self) -> int:
        """Where what is said next begins: pass it to spoken() or the waits as `since`."""
        return len(self.spoken())

    def wait_speech(self, since: int, timeout: float = 8.0, quiet: float = 0.6) -> str:
        """What is said after `since` once it has begun and then paused for `quiet` seconds."""
        said = {"text": "", "at": time.monotonic()}

        def settled() -> str | None:
            self.check_running()
            text = self.spoken(since)
            if text != said["text"]:
                said.update(text=text, at=time.monotonic())
            return text if text.strip() and time.monotonic() - said["at"] >= quiet else None

        return wait_until(settled, timeout, "the screen reader to speak", interval=0.05)

    def wait_quiet(self, quiet: float = 0.8, timeout: float = 10.0) -> None:
        """Returns once nothing has been said for `quiet` seconds."""
        said = {"length": self.mark(), "at": time.monotonic()}

        def silent() -> bool:
            self.check_running()
            length = self.mark()
            if length != said["length"]:
                said.update(length=length, at=time.monotonic())
            return time.monotonic() - said["at"] >= quiet

        wait_until(silent, timeout, "the screen reader to fall silent", interval=0.05)

    def wait_heard(self, *words: str, since: int = 0, timeout: float = 10.0) -> str:
        """What was said after `since`, once it holds every one of `words` (case ignored)."""
        def heard() -> str | None:
            self.check_running()
            text = self.spoken(since)
            return text if all(w.casefold() in text.casefold() for w in words) else None

        try:
            return wait_until(heard, timeout, f"the screen reader to say {words}", interval=0.05)
        except TimeoutError as error:
            raise AssertionError(f"{error}; it said: {self.spoken(since)!r}") from None



# ----- the AT-SPI reader: this file run with --atspi-reader, one JSON request a line --------


def _atspi_reader() -> int:
    import warnings

    import gi

    # Action.get_action_name() is deprecated for a get_name() that the binding cannot reach.
    warnings.simplefilter("ignore", DeprecationWarning)

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib

    Atspi.init()
    desktop = Atspi.get_desktop(0)
    # No cache: no main loop runs between requests to keep one up to date.
    desktop.set_cache_mask(Atspi.Cache.NONE)
    context = GLib.MainContext.default()
    for line in sys.stdin:
        while context.pending():  # the bus's signals queued since the last request
            context.iteration(False)
        try:
            answer = _atspi_answer(Atspi, desktop, json.loads(line))
        except Exception as error:  # a vanished object and the like: the test decides
            answer = {"error": f"{type(error).__name__}: {error}"}
        sys.stdout.write(json.dumps(answer, ensure_ascii=False) + "\n")
        sys.stdout.flush()
    return 0


def _atspi_answer(Atspi: Any, desktop: Any, request: dict[str, Any]) -> dict[str, Any]:
    def role_of(acc: Any) -> str:
        # The role's value, named by its enum nick as at-spi2-core up to 2.48 spelled it: 2.50
        # renamed the push button's value (and its name) to "button".
        role = acc.get_role()
        if role == Atspi.Role.PUSH_BUTTON:
            return "push button"
        return role.value_nick.replace("-", " ")

    def children_of(acc: Any) -> list[tuple[int, Any]]:
        kids = []
        with contextlib.suppress(Exception):
            for i in range(acc.get_child_count()):
                with contextlib.suppress(Exception):
                    child = acc.get_child_at_index(i)
                    if child is not None:
                        kids.append((i, child))
        return kids

    if request["op"] == "apps":
        apps = []
        for _, app in children_of(desktop):
            with contextlib.suppress(Exception):
                apps.append([app.get_name(), app.get_process_id()])
        return {"result": apps}

    app = None
    for _, candidate in children_of(desktop):
        with contextlib.suppress(Exception):
            if candidate.get_process_id() == request.get("pid") or (
                    "app" in request and candidate.get_name() == request["app"]):
                app = candidate
                break
    if app is None:
        return {"error": "the program is not on the accessibility bus (yet)"}

    if request["op"] == "action":
        node = app
        for index in request["path"]:
            node = node.get_child_at_index(index)
            if node is None:
                return {"error": f"path {request['path']} no longer exists"}
        if node.get_name() != request["expect_name"]:
            return {"error": f"the node at {request['path']} is now {node.get_name()!r}"}
        names = []
        if "Action" in node.get_interfaces():
            names = [Atspi.Action.get_action_name(node, i)
                     for i in range(Atspi.Action.get_n_actions(node))]
        if request["action"] not in names:
            return {"error": f"{node.get_name()!r} has no action {request['action']!r}: {names}"}
        Atspi.Action.do_action(node, names.index(request["action"]))
        return {"result": True}

    if request["op"] == "table":
        node = app
        for index in request["path"]:
            node = node.get_child_at_index(index)
            if node is None:
                return {"error": f"path {request['path']} no longer exists"}
        if "Table" not in node.get_interfaces():
            return {"error": f"{node.get_name()!r} is no table"}
        row_count = Atspi.Table.get_n_rows(node)
        column_count = Atspi.Table.get_n_columns(node)
        headers = []
        for column in range(column_count):
            # Through a cell's header when there are rows; else the headers lead the children.
            header = Atspi.Table.get_column_header(node, column) if row_count else None
            if header is None:
                header = node.get_child_at_index(column)
            headers.append([header.get_name() or "", header.get_description() or ""]
                           if header is not None and "header" in role_of(header)
                           else ["", ""])
        rows = [[(Atspi.Table.get_accessible_at(node, r, c).get_name() or "")
                 for c in range(column_count)]
                for r in range(min(row_count, request["rows"]))]
        return {"result": {"row_count": row_count, "column_count": column_count,
                           "headers": headers, "rows": rows,
                           "selected_rows": list(Atspi.Table.get_selected_rows(node))}}

    budget = [request["max_nodes"]]

    def describe(acc: Any, path: list[int], depth: int) -> dict[str, Any]:
        budget[0] -= 1
        states = sorted(s.value_nick.replace("-", " ") for s in acc.get_state_set().get_states())
        extents = None
        with contextlib.suppress(Exception):
            box = acc.get_extents(Atspi.CoordType.SCREEN)
            extents = [box.x, box.y, box.width, box.height]
        actions = []
        with contextlib.suppress(Exception):
            if "Action" in acc.get_interfaces():
                actions = [[Atspi.Action.get_action_name(acc, i),
                            Atspi.Action.get_key_binding(acc, i) or ""]
                           for i in range(Atspi.Action.get_n_actions(acc))]
        text = ""
        with contextlib.suppress(Exception):
            if "EditableText" in acc.get_interfaces():
                # Through the interface's own functions: at-spi2-core 2.52 gave Accessible a
                # get_text() of its own, which the binding finds first.
                count = min(Atspi.Text.get_character_count(acc), 20000)
                text = Atspi.Text.get_text(acc, 0, count) or ""
        children, count = [], 0
        if depth > 0:
            kids = children_of(acc)
            count = len(kids)
            for index, child in kids:
                if budget[0] <= 0:
                    break
                children.append(describe(child, path + [index], depth - 1))
        else:
            with contextlib.suppress(Exception):
                count = acc.get_child_count()
        return {"name": acc.get_name() or "", "role": role_of(acc),
                "description": acc.get_description() or "", "states": states,
                "extents": extents, "actions": actions, "path": path, "child_count": count,
                "children": children, "text": text}

    start: tuple[Any, list[int]] | None = (app, [])
    if request["name"] is not None or request["role"] is not None:
        queue, start, seen = [(app, [])], None, 0
        while queue and seen < request["max_nodes"]:
            acc, path = queue.pop(0)
            seen += 1
            with contextlib.suppress(Exception):
                if request["name"] in (None, acc.get_name()) and \
                        request["role"] in (None, role_of(acc)):
                    start = (acc, path)
                    break
            queue.extend((child, path + [i]) for i, child in children_of(acc))
        if start is None:
            return {"error": f"no accessible node name={request['name']!r} "
                             f"role={request['role']!r}"}
    return {"result": describe(start[0], start[1], request["depth"])}


if __name__ == "__main__" and sys.argv[1:] == ["--atspi-reader"]:
    sys.exit(_atspi_reader())
