"""What the Wayland sessions share: the program runs on Qt's Wayland platform, on an output
of a known size, as WAYLAND_USER when the tests run as root."""

from __future__ import annotations

import os
from typing import Any, Sequence

from .geometry import Rect
from .program import Program
from .session import Session

WAYLAND_APP_ID = "io.github.vitrine.Vitrine"
QT_WAYLAND_PLUGIN_PACKAGE = "qt6-wayland"


def wayland_pointer_tool() -> str | None:
    """The virtual pointer client built with the tests ($VITRINE_WL_POINTER), or None."""
    tool = os.environ.get("VITRINE_WL_POINTER")
    return tool if tool and os.access(tool, os.X_OK) else None


class WaylandPrograms(Session):
    """A session whose programs are clients of a Wayland compositor (screen_size: its output's
    width and height)."""

    backend = "wayland"
    runs_as_test_user = True

    def __init__(self, name: str, *, screen: str = "1600x1200x24", **kwargs: Any):
        super().__init__(name, screen=screen, **kwargs)
        width, height = screen.split("x")[:2]
        self.screen_size = (int(width), int(height))
        self.wayland_display = ""

    def launch(self, argv: Sequence[str], *, env: dict[str, str] | None = None) -> Program:
        """Starts a Qt program in this session on Qt's Wayland platform."""
        # An output may have no physical size, so Qt would guess the fonts' resolution and the
        # window would scale with it; a desktop's usual 96 dpi keeps X11's geometry.
        return super().launch(argv, env={"QT_QPA_PLATFORM": "wayland", "QT_FONT_DPI": "96",
                                         **(env or {})})

    def find_colour(self, colour: tuple[int, int, int],
                    area: Rect | None = None) -> tuple[int, int] | None:
        """The first pixel of exactly `colour`, row by row, on the output or in `area`."""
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
