"""The everyday session: Xvfb with the openbox window manager."""

from __future__ import annotations

from .x11_screen import X11Windows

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


class DisplaySession(X11Windows):
    """A private desktop for one test, used as `with DisplaySession(name) as session:`: its own
    Xvfb, openbox window manager, session D-Bus and accessibility bus, under a temporary home.

    name: the folder, under the artifacts directory, for this session's screenshots and, after
    a failure, its logs. artifacts_dir: defaults to $VITRINE_TEST_ARTIFACTS, else
    ./test-artifacts. accessibility: start the D-Bus session and accessibility buses (False:
    X server and window manager only). start_timeout: seconds each helper may take to start.
    """

    backend = "x11"

    def _folder_prefix(self) -> str:
        return "vitrine-display-"

    def _start_with_buses(self) -> None:
        # The window manager starts while the buses do; both are awaited before any program.
        self._spawn("openbox", ["openbox", "--sm-disable"])

    def _start_desktop(self) -> None:
        self._wait_for_window_manager("openbox")
        self._up("window manager")
