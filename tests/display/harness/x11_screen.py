"""What the sessions drawn by an X server share: Xvfb, input through xdotool, pictures through
ImageMagick's import (XvfbScreen), and the windows an X11 window manager lists (X11Windows)."""

from __future__ import annotations

import os
import re
import time
from pathlib import Path

from .errors import SessionError
from .geometry import Rect
from .session import Session
from .waiting import read_line, wait_until


class XvfbScreen(Session):
    """A session whose screen is a private Xvfb, its input xdotool's."""

    # kwin and mutter want the session bus even when nothing reads the accessibility bus.
    needs_session_bus = False

    def _start(self) -> None:
        self._start_x_server()
        self._up("xvfb")
        self._start_with_buses()
        if self.accessibility or self.needs_session_bus:
            self._start_buses()
            self._up("buses")
        self._start_desktop()

    def _start_with_buses(self) -> None:
        """Starts what may come up on the X server while the buses do."""

    def _start_desktop(self) -> None:
        """Starts the window manager or compositor, once the buses are up, noting it in
        timings."""
        raise NotImplementedError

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
            number = read_line(read_end, self.start_timeout, "Xvfb's display number")
            if not number:
                raise SessionError(f"Xvfb ended (code {xvfb.poll()}) before giving its display")
        finally:
            if write_end >= 0:
                os.close(write_end)
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def kill_x_server(self) -> None:
        """Kills the X server outright, as a crash does: its clients' connections break."""
        xvfb = next(p for p in self._processes if "Xvfb" in map(str, p.args))
        xvfb.kill()
        xvfb.wait(10)

    # ----- input ------------------------------------------------------------------------

    def key(self, *keys: str, window: int | None = None) -> None:
        """Presses and releases each key combination in turn, named as xdotool names them
        ("ctrl+q", "Escape", "Return", "alt+f", "Down"). With window, activates it first."""
        if window is not None:
            self.activate(window)
        self._run(["xdotool", "key", "--clearmodifiers", *keys])

    def type_text(self, text: str) -> None:
        """Types text into whatever has the keyboard."""
        self._run(["xdotool", "type", "--delay", "50", text])

    def click_at(self, x: int, y: int, button: int = 1) -> None:
        """Moves the pointer to screen position (x, y) and clicks there. Two clicks at one
        place less than about 400 ms apart make a double click: wait between them."""
        # No --sync on mousemove: it hangs when the pointer already stands at the target.
        self._run(["xdotool", "mousemove", str(x), str(y), "click", str(button)])

    def pointer(self) -> tuple[int, int]:
        """The pointer's position in screen pixels."""
        out = self._run(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def drag(self, start: tuple[int, int], end: tuple[int, int],
             modifier: str | None = None) -> None:
        """Presses the first button at `start` (with `modifier` held, "alt"), moves to `end`
        in steps, and lets go: on a title bar, or with the window manager's window-moving
        modifier, the window manager moves the window."""
        argv = ["xdotool"] + (["keydown", modifier] if modifier else [])
        argv += ["mousemove", str(start[0]), str(start[1]), "mousedown", "1"]
        for step in range(1, 6):
            x = start[0] + (end[0] - start[0]) * step // 5
            y = start[1] + (end[1] - start[1]) * step // 5
            argv += ["sleep", "0.05", "mousemove", str(x), str(y)]
        argv += ["sleep", "0.1", "mouseup", "1"]
        self._run(argv + (["keyup", modifier] if modifier else []))

    # ----- pixels -----------------------------------------------------------------------

    def screenshot(self, name: str) -> Path:
        """Saves the whole screen as <artifacts>/<session name>/<name>.png; returns the path."""
        self.artifacts_dir.mkdir(parents=True, exist_ok=True)
        path = self.artifacts_dir / f"{name}.png"
        # Written through our side: the session's user may not write the artifacts folder.
        # Without -depth 8, import writes 16 bits per channel.
        path.write_bytes(self._capture(["import", "-window", "root", "-depth", "8", "png:-"],
                                       timeout=20))
        return path

    def grab(self, area: Rect) -> bytes:
        """The screen's pixels inside area, as 8-bit RGB triples row after row."""
        done = self._completed(["import", "-window", "root", "-crop",
                                f"{area.width}x{area.height}+{area.x}+{area.y}", "-depth", "8",
                                "rgb:-"], timeout=20)
        if len(done.stdout) != area.width * area.height * 3:
            raise SessionError(f"grab of {area} gave {len(done.stdout)} bytes: "
                               f"{done.stderr.decode(errors='replace')}")
        return done.stdout


class X11Windows(XvfbScreen):
    """The windows of an X11 window manager (openbox, kwin_x11), found and moved with xdotool,
    measured with xwininfo."""

    def _wait_for_window_manager(self, name: str) -> None:
        # Without a window manager new windows never become active and shortcuts go nowhere.
        wait_until(lambda: "window id" in self._run(["xprop", "-root",
                                                     "_NET_SUPPORTING_WM_CHECK"]),
                   self.start_timeout, f"{name} to manage the screen", interval=0.02)

    def window_ids(self, title: str) -> list[int]:
        out = self._run(["xdotool", "search", "--onlyvisible", "--name", anchored(title)],
                        check=False)
        return [int(word) for word in out.split()]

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

    def close_window(self, window: int) -> None:
        """Asks the window to close as its close box does (the window manager's request)."""
        self.key("alt+F4", window=window)

    def move_window(self, window: int, x: int, y: int) -> None:
        """Moves the window's frame to (x, y) on the screen."""
        self._run(["xdotool", "windowmove", str(window), str(x), str(y)])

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


def anchored(title: str) -> str:
    """A POSIX extended regular expression matching exactly `title`, for xdotool search."""
    return "^" + "".join("\\" + c if c in "\\^$.|?*+()[]{}" else c for c in title) + "$"


def map_keysyms(session: Session, *keysyms: str) -> None:
    """Gives each keysym (an accented capital such as "Eacute") a key of its own, so that
    xdotool can press it, with Alt too; before the program starts."""
    for number, keysym in enumerate(keysyms):
        session._run(["xmodmap", "-e", f"keycode {248 - number} = {keysym} {keysym.lower()}"])


def key_slowly(session: Session, chord: str, pause: float = 0.15) -> None:
    """Presses a key combination ("alt+e") as a person does, key by key with pauses. While a
    screen reader listens to the keyboard, Qt hands it every key and waits for its answer: a
    chord as quick as xdotool's then reaches the program with its modifier already released."""
    keys = chord.split("+")
    for action, order in (("keydown", keys), ("keyup", list(reversed(keys)))):
        for key in order:
            session._run(["xdotool", action, key])
            time.sleep(pause)
