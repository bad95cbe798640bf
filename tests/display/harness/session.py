"""What every kind of session shares: its time limit, private folder and environment, the
processes it starts (stopped newest first on leaving, even after a failure), the session and
accessibility buses, and the programs it launches. Each kind of session says only how its
display server and window manager start, and how windows, input and pictures are reached."""

from __future__ import annotations

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import Any, Sequence

from .accessibility import AccessibleQueries
from .deadline import Alarm
from .errors import AmbiguousWindow, SessionError
from .geometry import Rect
from .processes import die_with_parent, live_group_members, stop_process
from .program import Program, raise_if_exited
from .waiting import read_line, wait_until

ATSPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ATSPI_REGISTRY = "/usr/libexec/at-spi2-registryd"

# The tests' support files: the private session bus's configuration (shared with the
# benchmarks), the screen reader's speech capture and its single-instance stand-in.
SUPPORT_FOLDER = Path(__file__).resolve().parents[2] / "support"
SESSION_BUS_CONFIG = SUPPORT_FOLDER / "session-bus.conf"

# The user the sessions that refuse root (sway, kwin, the nested compositors) run everything
# as when the tests run as root.
WAYLAND_USER = "vitrine-wl"


def test_user_ids() -> tuple[int, int] | None:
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


class Session(AccessibleQueries):
    """A private desktop for one test, used as `with SomeSession(name) as session:`.

    name: the folder, under the artifacts directory, for this session's screenshots and, after
    a failure, its logs. artifacts_dir: defaults to $VITRINE_TEST_ARTIFACTS, else
    ./test-artifacts. accessibility: start the D-Bus session and accessibility buses (False:
    display server and window manager only). start_timeout: seconds each helper may take to
    start.
    """

    backend = ""
    # Whether, run as root, the session runs everything as WAYLAND_USER.
    runs_as_test_user = False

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
        self.display = ""  # the X display, when the session has one
        self.atspi_bus_address = ""
        self.tmpdir: Path | None = None
        self.timings: dict[str, float] = {}  # seconds from entering until each part was up
        self._processes: list[subprocess.Popen] = []
        self._program_count = 0
        self._atspi_reader: subprocess.Popen | None = None
        self._alarm = Alarm()
        self._entered = 0.0
        self._run_as: list[str] = []  # a command that runs what follows as another user
        self._ids: tuple[int, int] | None = None  # that user's, when there is one

    # ----- what each kind of session says --------------------------------------------

    def _folder_prefix(self) -> str:
        """The name of the session's temporary folder begins with this."""
        raise NotImplementedError

    def _prepare_home(self) -> None:
        """Writes the settings the session's programs read, before any starts."""

    def _start(self) -> None:
        """Starts the display server, the window manager and the buses, noting each in
        timings (see _up)."""
        raise NotImplementedError

    # ----- start and stop -------------------------------------------------------------

    def __enter__(self) -> Any:
        self._entered = time.monotonic()
        try:
            self._alarm.arm()
            if self.runs_as_test_user:
                self._run_as_test_user()
            self.tmpdir = Path(tempfile.mkdtemp(prefix=self._folder_prefix()))
            self.env = self._private_environment(self.tmpdir)
            self._prepare_home()
            self._give_to_user(self.tmpdir)
            self._start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, exc_type, exc, tb) -> None:
        failed = exc_type is not None
        self._alarm.disarm()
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

    def _up(self, part: str) -> None:
        """Notes that `part` of the session is up, in seconds since entering."""
        self.timings[part] = time.monotonic() - self._entered

    def _stop_processes(self) -> None:
        """Stops every process of the session, newest first; one that resists does not keep
        the others running. Raises the first error once all were tried."""
        first_error: BaseException | None = None
        while self._processes:
            try:
                stop_process(self._processes.pop())
            except BaseException as error:
                first_error = first_error or error
        if first_error is not None:
            raise first_error

    def _run_as_test_user(self) -> None:
        """Makes what the session starts run as WAYLAND_USER, when there is one (as root)."""
        self._ids = test_user_ids()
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

    def _save_logs(self) -> None:
        """Keeps the non-empty logs of the session's processes, the programs' output included."""
        if self.tmpdir is None:
            return
        with contextlib.suppress(OSError):
            self.artifacts_dir.mkdir(parents=True, exist_ok=True)
            for log in self.tmpdir.glob("*.log"):
                if log.stat().st_size:
                    shutil.copy(log, self.artifacts_dir / log.name)

    # ----- helper processes -----------------------------------------------------------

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
                preexec_fn=die_with_parent)
        self._processes.append(popen)
        return popen

    def _run(self, argv: Sequence[str], *, timeout: float = 10.0, check: bool = True) -> str:
        """Runs a short command in the session and returns its output as text; SessionError
        when it fails (with check) or takes longer than timeout."""
        return self._capture(argv, timeout=timeout, check=check).decode(errors="replace")

    def _capture(self, argv: Sequence[str], *, timeout: float = 10.0,
                 check: bool = True) -> bytes:
        """As _run, the output as bytes (a picture)."""
        done = self._completed(argv, timeout)
        if check and done.returncode != 0:
            raise SessionError(f"{' '.join(map(str, argv))} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout

    def _completed(self, argv: Sequence[str], timeout: float) -> subprocess.CompletedProcess:
        """Runs a command in the session to its end; SessionError past timeout."""
        try:
            return subprocess.run(self._run_as + list(argv), env=self.env,
                                  capture_output=True, timeout=timeout,
                                  stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise SessionError(f"{argv[0]} did not finish in {timeout:g} s: {argv}") from None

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

    # ----- the buses ------------------------------------------------------------------

    def _start_buses(self) -> None:
        assert self.tmpdir is not None
        config = self.tmpdir / "session-bus.conf"
        config.write_text(SESSION_BUS_CONFIG.read_text().replace("@DIR@",
                                                                 self.env["XDG_RUNTIME_DIR"]))
        bus = self._spawn("dbus", ["dbus-daemon", f"--config-file={config}",
                                   "--print-address", "--nofork"], stdout=subprocess.PIPE)
        assert bus.stdout is not None
        address = read_line(bus.stdout.fileno(), self.start_timeout, "the D-Bus address")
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

    def restart_accessibility_bus(self) -> None:
        """Stops the accessibility bus (its launcher and daemon) and its registry, then starts
        them again, as a desktop session restarts them: programs lose their connection, and
        the new bus has a new address, which the session's own AT-SPI reader takes."""
        for path in (ATSPI_REGISTRY, ATSPI_BUS_LAUNCHER):
            for process in [p for p in self._processes if path in map(str, p.args)]:
                self._processes.remove(process)
                stop_process(process)
        if self._atspi_reader is not None:
            if self._atspi_reader in self._processes:
                self._processes.remove(self._atspi_reader)
            stop_process(self._atspi_reader, grace=1.0)
            self._atspi_reader = None
        self._start_accessibility_bus(previous=self.atspi_bus_address)

    def accessibility_bus_daemon(self) -> int:
        """The process id of the accessibility bus's daemon, which its launcher started (stop
        it with SIGSTOP and the bus hangs: connections are accepted, never answered)."""
        launcher = next(p for p in self._processes if ATSPI_BUS_LAUNCHER in map(str, p.args))
        for pid in live_group_members(launcher.pid):
            with contextlib.suppress(OSError):
                if Path(f"/proc/{pid}/comm").read_text().startswith("dbus-"):
                    return pid
        raise SessionError("the accessibility bus has no daemon")

    # ----- programs -------------------------------------------------------------------

    def launch(self, argv: Sequence[str], *, env: dict[str, str] | None = None) -> Program:
        """Starts a Qt program in this session (on X11's xcb platform unless env says another)
        and returns it at once.

        Its widgets are readable over AT-SPI when the session has the buses. env adds to, or
        overrides, the session environment.
        """
        argv = [self._reachable(argv[0], "-x"), *argv[1:]]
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

    # ----- windows, by what each kind of session can list ----------------------------

    def window_ids(self, title: str) -> list[int]:
        """Ids of the mapped windows titled exactly `title`, now, without waiting."""
        raise SessionError(f"{type(self).__name__} cannot list the windows")

    def find_window(self, title: str, timeout: float = 10.0,
                    program: Program | None = None) -> int:
        """Waits for exactly one mapped window titled `title` and returns its window id.

        With program, gives up at once (ProgramExited) should that program end meanwhile.
        AmbiguousWindow when several windows have the title.
        """
        def single() -> int | None:
            raise_if_exited(program)
            ids = self.window_ids(title)
            if len(ids) > 1:
                raise AmbiguousWindow(f"{len(ids)} windows are titled {title!r}: {ids}")
            return ids[0] if ids else None

        return wait_until(single, timeout, f"a window titled {title!r}")

    def wait_window_gone(self, title: str, timeout: float = 10.0) -> None:
        """Waits until no mapped window is titled `title`."""
        wait_until(lambda: not self.window_ids(title), timeout, f"no window titled {title!r}")

    def click(self, window: int, x: int, y: int, button: int = 1) -> None:
        """Clicks at (x, y) counted from the top-left corner of the window's content area."""
        area = self.window_geometry(window)
        self.click_at(area.x + x, area.y + y, button)

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        """The (red, green, blue) colour of the screen pixel at (x, y)."""
        red, green, blue = self.grab(Rect(x, y, 1, 1))
        return red, green, blue


def restart_accessibility_bus(session: Session) -> None:
    """session.restart_accessibility_bus(), as the tests call it."""
    session.restart_accessibility_bus()
