"""The program under test as the tests see it: its main window's title, controls and places,
and how it is started."""

from __future__ import annotations

from .accessible import AccessibleNode
from .geometry import Rect
from .program import Program
from .session import Session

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


def content_area(session: Session, window: int,
                 height: int = CONTENT_HEIGHT) -> Rect:
    """A window's content area on the screen: its bottom `height` rows, below its menu bar."""
    area = session.window_geometry(window)
    return Rect(area.x, area.y + area.height - height, area.width, height)


def control_places(session: Session, program: Program | int | str,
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
