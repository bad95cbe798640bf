"""Xvfb with KDE's window manager, kwin_x11, in place of openbox."""

from __future__ import annotations

from pathlib import Path

from .x11_screen import X11Windows

KWIN_X11_REQUIRED_TOOLS = {"kwin_x11": "kwin-x11", "setpriv": "util-linux"}


def write_kwin_settings(config_home: Path) -> None:
    """Settings that keep kwin from locking the screen or animating while the tests run."""
    config_home.mkdir(parents=True, exist_ok=True)
    (config_home / "kscreenlockerrc").write_text(
        "[Daemon]\nAutolock=false\nLockOnResume=false\nTimeout=0\n")
    (config_home / "kwinrc").write_text(
        "[Compositing]\nEnabled=false\n[Plugins]\nkwin4_effect_fadeEnabled=false\n")


class KwinX11Session(X11Windows):
    """Xvfb with KDE's window manager, kwin_x11, in place of openbox, and DisplaySession's X11
    helpers. kwin keeps to a desktop's rules that openbox does not have (it hides a utility
    window while its application is inactive). Run as root, everything in the session runs as
    WAYLAND_USER, as a desktop's user would, with a private session bus, which kwin needs."""

    backend = "x11"
    runs_as_test_user = True
    needs_session_bus = True

    def _folder_prefix(self) -> str:
        return "vitrine-kwin-x11-"

    def _prepare_home(self) -> None:
        write_kwin_settings(Path(self.env["XDG_CONFIG_HOME"]))

    def _start_desktop(self) -> None:
        self._spawn("kwin_x11", ["kwin_x11", "--replace"],
                    env={**self.env, "KDE_FULL_SESSION": "", "QT_QPA_PLATFORM": "xcb"})
        self._wait_for_window_manager("kwin_x11")
        self._up("window manager")

    def hidden(self, window: int) -> bool:
        """Whether the window manager has hidden the window (kwin unmaps it then)."""
        return "_NET_WM_STATE_HIDDEN" in self._run(["xprop", "-id", str(window),
                                                    "_NET_WM_STATE"], check=False)

    def mapped(self, window: int) -> bool:
        return "IsViewable" in self._run(["xwininfo", "-id", str(window)], check=False)
