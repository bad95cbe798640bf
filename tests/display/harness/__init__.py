"""Drives the built program on a private X server, or a private Wayland compositor, for tests
that need a real display.

    with DisplaySession("my-test") as session:
        program = session.launch([binary])
        window = session.find_window("Je suis une fenêtre classique", program=program)
        session.key("ctrl+q", window=window)
        assert program.wait(timeout=10) == 0

A DisplaySession gives one test its own Xvfb, openbox window manager, session D-Bus and
accessibility bus, under a temporary home; it launches programs there and offers input, window,
pixel and accessibility (AT-SPI) helpers. Every step is bounded by a timeout, and on leaving the
`with` block everything it started is stopped by process id, newest first, even after a failure
(then a screenshot and the logs go to the artifacts folder). A WaylandSession does the same
under headless sway, a KwinX11Session under kwin_x11, a NestedWaylandSession under weston,
mutter or kwin drawing into an Xvfb; open_session() gives the one --backend chose.

Runs under Debian's /usr/bin/python3, the one with the AT-SPI bindings (python3-pyatspi).
AT-SPI is read by a child process of the session (atspi_reader.py).

The modules: session (what every session shares), x11_screen, openbox_session,
kwin_x11_session, wayland, sway_session, nested_session (the kinds of session), accessibility
and atspi_reader (AT-SPI), screen_reader (Orca), runner (a test file's entry point),
tested_program (the program's main window), testcase (the base of every display test's
case: its session and its program), and the small pieces errors, waiting, geometry,
accessible, program, processes, deadline.
"""

from .accessible import AccessibleNode, Menu, MenuItem, TableSnapshot
from .accessible import menu_from_node as _menu_from_node
from .errors import (SKIP_EXIT_CODE, AmbiguousWindow, ErrorsWorthRetrying, ProgramExited,
                     SessionError, SessionTimeout)
from .geometry import Rect
from .kwin_x11_session import KWIN_X11_REQUIRED_TOOLS, KwinX11Session
from .nested_session import NESTED_COMPOSITORS, NESTED_REQUIRED_TOOLS, NestedWaylandSession
from .openbox_session import REQUIRED_TOOLS, DisplaySession
from .processes import stop_process as _stop_process
from .program import ALARMING_STDERR, Program
from .runner import backend, missing_packages, open_session, program_under_test, run_tests
from .screen_reader import _SPEECHD_CONFIG, SCREEN_READER_TOOLS, SPEECH_MODULE_FOLDER, ScreenReader
from .screen_reader import run_screen_reader_tests, screen_reader_missing_packages
from .session import (ATSPI_BUS_LAUNCHER, ATSPI_REGISTRY, WAYLAND_USER, Session,
                      restart_accessibility_bus)
from .sway_session import WAYLAND_REQUIRED_TOOLS, WaylandSession
from .tested_program import (CONTENT_HEIGHT, MAIN_CONTROLS, MAIN_TITLE, STARTUP_TIMEOUT,
                             content_area, control_places)
from .testcase import (FAMILY, IN_REFERENCE_FAMILY, QUIT_ENTRY, QUIT_TIMEOUT, DisplayTest,
                       family_suffix, launch_program, start_program, wait_quit_enabled)
from .waiting import poll, settled, wait_until
from .wayland import QT_WAYLAND_PLUGIN_PACKAGE, WAYLAND_APP_ID, wayland_pointer_tool
from .x11_screen import key_slowly, map_keysyms

__all__ = [
    "ALARMING_STDERR", "ATSPI_BUS_LAUNCHER", "ATSPI_REGISTRY", "CONTENT_HEIGHT", "FAMILY",
    "IN_REFERENCE_FAMILY", "KWIN_X11_REQUIRED_TOOLS", "MAIN_CONTROLS", "MAIN_TITLE",
    "NESTED_COMPOSITORS", "NESTED_REQUIRED_TOOLS", "QT_WAYLAND_PLUGIN_PACKAGE", "QUIT_ENTRY",
    "QUIT_TIMEOUT", "REQUIRED_TOOLS", "SCREEN_READER_TOOLS", "SKIP_EXIT_CODE",
    "SPEECH_MODULE_FOLDER", "STARTUP_TIMEOUT", "WAYLAND_APP_ID", "WAYLAND_REQUIRED_TOOLS",
    "WAYLAND_USER", "_SPEECHD_CONFIG", "AccessibleNode", "AmbiguousWindow", "backend",
    "content_area", "control_places", "DisplaySession", "DisplayTest", "ErrorsWorthRetrying",
    "family_suffix", "key_slowly", "KwinX11Session", "launch_program", "map_keysyms", "Menu",
    "MenuItem", "missing_packages", "NestedWaylandSession", "open_session", "poll", "Program",
    "program_under_test", "ProgramExited", "Rect", "restart_accessibility_bus",
    "run_screen_reader_tests", "run_tests", "screen_reader_missing_packages", "ScreenReader",
    "Session", "SessionError", "SessionTimeout", "settled", "start_program", "TableSnapshot",
    "wait_quit_enabled", "wait_until", "wayland_pointer_tool", "WaylandSession", "_menu_from_node",
    "_stop_process",
]
