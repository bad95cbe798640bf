"""The real program in surroundings it did not choose: no home, a home it cannot write to, the C
and the Turkish language. Each time it must start, quit cleanly, write no file and open no
socket but the display's and the session and accessibility buses' (seen through strace)."""

import os
import re
import shutil
import subprocess
import sys
import unittest
from pathlib import Path
from typing import Iterator

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
STARTUP_TIMEOUT = 30  # under strace

# Calls that would create, change or remove a file, and the socket calls.
TRACED = "trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat," \
         "socket,connect"
WRITING_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
# Files a program may open for writing without writing anything anywhere.
HARMLESS_WRITES = ("/dev/null",)

CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)")
RESUMED = re.compile(r"^(\d+)\s+<\.\.\. (\w+) resumed>(.*)")
SOCKET_PATH = re.compile(r'sun_path=(@?)"([^"]*)"')


def bus_path(address: str) -> str:
    """The socket a D-Bus address names: a path, or an abstract name written @name."""
    for part in address.split(";")[0].split(":", 1)[-1].split(","):
        key, _, value = part.partition("=")
        if key == "path":
            return value
        if key == "abstract":
            return "@" + value
    return address


def traced_calls(trace: str) -> Iterator[tuple[str, str, str]]:
    """(line, call, arguments and result) for each call in strace's output, a call that
    another thread's interrupted joined up again."""
    pending: dict[str, str] = {}
    for line in trace.splitlines():
        if resumed := RESUMED.match(line):
            pid, call, rest = resumed.groups()
            start = pending.pop(pid, "")
            yield start + " ... " + line, call, start.split("(", 1)[-1] + rest
        elif match := CALL.match(line):
            pid, call, rest = match.groups()
            if line.endswith("<unfinished ...>"):
                pending[pid] = line.removesuffix("<unfinished ...>")
            else:
                yield line, call, rest


def trace_findings(trace: str, allowed_sockets: set[str]) -> list[str]:
    """The traced calls that wrote a file or reached a socket not in allowed_sockets. Calls that
    failed changed nothing and reached nothing: a lookup of the user in the name service cache
    when HOME is unset, Qt making sure the runtime folder exists."""
    found = []
    for line, call, arguments in traced_calls(trace):
        if re.search(r"\) = -1 ", arguments) or not re.search(r"\) = ", arguments):
            continue
        if call in ("open", "openat", "creat"):
            path = re.search(r'"([^"]*)"', arguments)
            writing = call == "creat" or any(flag in arguments for flag in WRITING_FLAGS)
            if writing and not (path and path.group(1) in HARMLESS_WRITES):
                found.append(line)
        elif call in ("mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink",
                      "unlinkat"):
            found.append(line)
        elif call == "socket":
            if not arguments.startswith("AF_UNIX"):
                found.append(line)
        elif call == "connect":
            where = SOCKET_PATH.search(arguments)
            if not where or where.group(1) + where.group(2) not in allowed_sockets:
                found.append(line)
    return found


def traced_child(pid: int) -> int | None:
    """The process strace (pid) started, once it has."""
    try:
        children = Path(f"/proc/{pid}/task/{pid}/children").read_text().split()
    except OSError:
        return None
    return int(children[0]) if children else None


def can_mount_read_only() -> bool:
    """Whether this process may give a program a private read-only view of a folder (root, with
    mount namespaces allowed); otherwise taking the write permission away has to do."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return False
    return subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode == 0


class Environments(harness.DisplayTest):
    session_class = harness.DisplaySession  # the sockets it may reach are X11's and the buses'

    def setUp(self) -> None:
        if not shutil.which("strace"):
            why = "strace is not installed (scripts/install-deps installs it)"
            if os.environ.get("CI"):
                self.fail(why)
            self.skipTest(why)

    def run_traced(self, session: harness.DisplaySession, label: str, *,
                   unset: tuple[str, ...] = (), env: dict[str, str] | None = None,
                   read_only: Path | None = None) -> None:
        """Starts the program under strace with `unset` taken from and `env` added to the
        session's environment (and `read_only` mounted read-only for it), quits it with Ctrl+Q
        and checks the outcome."""
        self.assertIsNotNone(session.tmpdir)
        trace = session.tmpdir / f"strace-{len(list(session.tmpdir.glob('strace-*')))}.log"
        command = ["strace", "-f", "-qq", "-e", TRACED, "-o", str(trace), "env"]
        for name in unset:
            command += ["-u", name]
        command += [f"{name}={value}" for name, value in (env or {}).items()]
        command.append(harness.program_under_test())
        if read_only is not None:
            if can_mount_read_only():
                command = ["unshare", "-m", "sh", "-c",
                           'mount --bind -o ro "$0" "$0" && exec "$@"', str(read_only),
                           *command]
            else:
                read_only.chmod(0o555)

        # LeakSanitizer stops the program's threads with ptrace, which strace holds already; the
        # leaks are the other tests' business.
        asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        program = session.launch(command, env={**(env or {}), "ASAN_OPTIONS": asan})
        # Found by the title older tools read (WM_NAME), which Xlib writes in the C library's
        # encoding: under LANG=C it would lose its accent.
        session.find_window(MAIN_TITLE, timeout=STARTUP_TIMEOUT, program=program)
        # strace runs the program as its child; the accessibility bus knows it by its own id.
        traced = harness.wait_until(lambda: traced_child(program.pid), STARTUP_TIMEOUT,
                                    "the traced program")
        # Its menus readable: it reached the accessibility bus and is ready for keys.
        harness.wait_quit_enabled(session, traced, STARTUP_TIMEOUT)
        session.key("ctrl+q")
        code = program.wait(timeout=20)
        self.assertEqual(code, 0, f"{label}: {program.stderr()[-3000:]}")
        self.assertEqual(program.alarming_stderr(), [], label)

        allowed = {bus_path(session.env["DBUS_SESSION_BUS_ADDRESS"]),
                   bus_path(session.atspi_bus_address)}
        number = session.display.lstrip(":")
        allowed |= {f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}"}
        findings = trace_findings(trace.read_text(errors="replace"), allowed)
        self.assertEqual(findings, [], f"{label}: allowed sockets {sorted(allowed)}")

    def test_withoutAHomeOrWithOneItCannotWriteTo(self):
        with self.session() as session:
            self.assertIsNotNone(session.tmpdir)
            with self.subTest("HOME unset"):
                self.run_traced(session, "HOME unset", unset=("HOME",))
            with self.subTest("HOME read-only"):
                home = session.tmpdir / "read-only-home"
                home.mkdir()
                self.run_traced(session, "HOME read-only", env={"HOME": str(home)},
                                read_only=home)
                self.assertEqual(list(home.iterdir()), [])

    def test_underTheCAndTheTurkishLanguage(self):
        with self.session() as session:
            for lang in ("C", "tr_TR.UTF-8"):
                with self.subTest(f"LANG={lang}"):
                    self.run_traced(session, f"LANG={lang}", unset=("LC_ALL",),
                                    env={"LANG": lang})


class TraceReading(unittest.TestCase):
    """The reading of strace's lines, on lines as strace writes them."""

    def test_writesAndForeignSocketsAreFoundAndNothingElse(self):
        allowed = {"@/tmp/.X11-unix/X5", "@/tmp/dbus-abc"}
        trace = "\n".join([
            '10 openat(AT_FDCWD, "/usr/lib/libQt6Core.so.6", O_RDONLY|O_CLOEXEC) = 3',
            '10 openat(AT_FDCWD, "/dev/null", O_RDWR) = 4',
            '11 openat(AT_FDCWD, "/root/.cache/x", O_WRONLY|O_CREAT|O_CLOEXEC, 0666 '
            '<unfinished ...>',
            '12 openat(AT_FDCWD, "/home/ro/.config/y", O_WRONLY|O_CREAT, 0666) = -1 EROFS '
            '(Read-only file system)',
            '10 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 5',
            '11 <... openat resumed>) = 6',
            '10 connect(5, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X5"}, 20) = 0',
            '10 connect(6, {sa_family=AF_UNIX, sun_path=@"/tmp/dbus-abc"}, 16) = 0',
            '10 socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) = 7',
            '10 connect(8, {sa_family=AF_UNIX, sun_path="/var/run/nscd/socket"}, 110) '
            '= -1 ENOENT (No such file or directory)',
            '13 connect(9, {sa_family=AF_UNIX, sun_path="/run/dbus/system_bus_socket"}, 30 '
            '<unfinished ...>',
            '12 mkdir("/tmp/run", 0700) = -1 EEXIST (File exists)',
            '13 <... connect resumed>) = 0',
            '12 mkdir("/root/.config", 0700) = 0',
        ])
        findings = trace_findings(trace, allowed)
        self.assertEqual([line.split()[1].split("(")[0] for line in findings],
                         ["openat", "socket", "connect", "mkdir"])
        self.assertIn("/root/.cache/x", findings[0])
        self.assertIn("system_bus_socket", findings[2])
        self.assertEqual(bus_path("unix:path=/tmp/x/bus,guid=12"), "/tmp/x/bus")
        self.assertEqual(bus_path("unix:abstract=/tmp/dbus-abc,guid=12"), "@/tmp/dbus-abc")


if __name__ == "__main__":
    harness.run_tests()
