"""The desktops' Wayland compositors (weston, mutter, kwin), each drawing into its own Xvfb."""

from __future__ import annotations

import shutil
from pathlib import Path
from typing import Any

from .errors import SessionError
from .kwin_x11_session import write_kwin_settings
from .waiting import wait_until
from .wayland import WaylandPrograms
from .x11_screen import XvfbScreen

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


class NestedWaylandSession(XvfbScreen, WaylandPrograms):
    """A desktop's Wayland compositor (weston, mutter or kwin) drawing into its own Xvfb, with
    the program on Qt's Wayland platform inside it. The compositor takes the X server's pointer
    and keyboard as its own, so xdotool gives real input, and its output fills the X screen, so
    X screen positions are the output's. Run as root, everything runs as WAYLAND_USER.

    These compositors tell no one where their windows are: find_main_window() finds the main
    window by its pixels, and the other windows are reached by keys and over AT-SPI."""

    needs_session_bus = True  # mutter and kwin want it from their start

    def __init__(self, name: str, compositor: str, *, screen: str = "1900x1060x24",
                 **kwargs: Any):
        super().__init__(name, screen=screen, **kwargs)
        self.compositor = compositor
        if compositor == "weston":
            # One row of the X screen below weston's output, for the pointer to step out to.
            width, height = self.screen_size
            self.screen = f"{width}x{height + 1}x{screen.split('x')[2]}"

    def _folder_prefix(self) -> str:
        return f"vitrine-{self.compositor}-"

    def _prepare_home(self) -> None:
        write_kwin_settings(Path(self.env["XDG_CONFIG_HOME"]))

    def _start_desktop(self) -> None:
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
        self._up(self.compositor)

    # Input and pictures go through the X server the compositor draws into (XvfbScreen's).

    def activate(self, window: int, timeout: float = 10.0) -> None:
        raise SessionError(f"{self.compositor} lets no other program activate a window")
