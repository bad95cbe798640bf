"""Orca, the Linux screen reader, running in an X11 session with its speech written to a file:
what a blind user hears."""

from __future__ import annotations

import json
import os
import shutil
import signal
import sys
import time
from pathlib import Path

from .errors import SKIP_EXIT_CODE, SessionError
from .processes import stop_process
from .runner import backend, run_tests
from .session import SUPPORT_FOLDER, Session
from .waiting import wait_until

# The programs a screen-reader session needs, with the Debian package each comes from.
SCREEN_READER_TOOLS = {"orca": "orca", "speech-dispatcher": "speech-dispatcher"}
SPEECH_MODULE_FOLDER = "/usr/lib/speech-dispatcher-modules"

# speech-dispatcher cannot open a sound device here and stops answering after a sentence or
# two: its one output module is the tests' own, which writes each message to a file in UTF-8
# rather than saying it (speech-dispatcher's generic module garbles single characters in 0.12,
# and recodes languages it has no line for).
_SPEECH_CAPTURE_MODULE = SUPPORT_FOLDER / "speech-capture"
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


class ScreenReader:
    """Orca running in an X11 session with its speech captured: what a blind user hears.

        with harness.open_session("t") as session:
            reader = harness.ScreenReader(session)
            program = session.launch([binary])
            reader.wait_heard("Je suis une fenêtre classique")
            mark = reader.mark()
            session.key("Tab")
            print(reader.wait_speech(since=mark))

    Its processes belong to the session, which stops them. Orca runs on the X11 session only.
    """

    def __init__(self, session: Session, timeout: float = 30.0):
        if session.tmpdir is None or not session.accessibility:
            raise SessionError("a screen reader needs a started session with accessibility on")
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
        alone = SUPPORT_FOLDER / "orca-alone"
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
        stop_process(self._orca)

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

