"""Headless sway: the Wayland session whose compositor tells where its windows are."""

from __future__ import annotations

import json
import os
from pathlib import Path
from typing import Any

from .errors import SessionError
from .geometry import Rect
from .waiting import wait_until
from .wayland import WAYLAND_APP_ID, WaylandPrograms, wayland_pointer_tool

WAYLAND_REQUIRED_TOOLS = {
    "sway": "sway",
    "swaymsg": "sway",
    "wtype": "wtype",
    "grim": "grim",
    "setpriv": "util-linux",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
}

# Every window of the program floats, so that it keeps the size it asks for; no Xwayland, no
# bar, and no key bindings of the compositor's own that would take the tests' keys.
_SWAY_CONFIG = """output HEADLESS-1 resolution {width}x{height} position 0,0
output * bg #2e3440 solid_color
xwayland disable
focus_follows_mouse no
for_window [app_id="{app_id}"] floating enable
"""

# Longer than any session lasts.
_KEYBOARD_KEPT_MS = 24 * 3600 * 1000

# The names the tests give keys, as xdotool has them, that are not also the keysym's name.
_WTYPE_MODIFIERS = {"ctrl": "ctrl", "control": "ctrl", "alt": "alt", "shift": "shift",
                    "super": "logo", "logo": "logo"}
_WTYPE_KEYS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}


def parse_ppm(data: bytes) -> tuple[int, int, bytes]:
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


class WaylandSession(WaylandPrograms):
    """A private headless sway session for one test, with the same helpers as DisplaySession
    where Wayland allows them. Window ids are sway's container ids; geometry comes from the
    compositor's tree; keys go through wtype, clicks through a virtual pointer, pictures through
    grim. Run as root, the compositor and everything in the session run as WAYLAND_USER.

    Popups (the drawer) are not in the compositor's tree: find them by pixels or over AT-SPI,
    whose extents on Wayland are relative to each window.
    """

    backend = "wayland"

    def _folder_prefix(self) -> str:
        return "vitrine-wayland-"

    def _start(self) -> None:
        self._start_compositor()
        self._up("sway")
        if self.accessibility:
            self._start_buses()
            self._up("buses")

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
        self._keep_a_keyboard()

    def _keep_a_keyboard(self) -> None:
        """A virtual keyboard that stays for the whole session, as a desktop's does. Each wtype
        run adds a keyboard of its own that goes when it ends; were it the only one, the seat
        would lose its keyboard then, and Qt 6.4, told to leave the window that has just come
        to the front, would take no window for active, whatever the compositor says."""
        self._spawn("keyboard", ["wtype", "-s", str(_KEYBOARD_KEPT_MS)])

        def keyboards() -> bool:
            inputs = json.loads(self._run(["swaymsg", "-r", "-t", "get_inputs"]))
            return any(device.get("type") == "keyboard" for device in inputs)

        wait_until(keyboards, self.start_timeout, "sway to have a keyboard", interval=0.02)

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
        width, height, pixels = parse_ppm(data)
        if (width, height) != (area.width, area.height):
            raise SessionError(f"grab of {area} gave a {width}x{height} picture")
        return pixels

    def _grim(self, options: list[str]) -> bytes:
        return self._capture(["grim", *options, "-"], timeout=20)
