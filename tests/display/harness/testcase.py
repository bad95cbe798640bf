"""The base of the display tests' cases: each test gets a private session named after it, on the
display server the runner chose, and the program under test started there, its main window
found and ready for input; with the checks many tests make of the program's end."""

import os
import sys
import unittest
from pathlib import Path
from typing import Any

from .accessible import AccessibleNode
from .geometry import Rect
from .openbox_session import DisplaySession
from .program import Program
from .runner import open_session, program_under_test
from .screen_reader import ScreenReader
from .tested_program import MAIN_TITLE, STARTUP_TIMEOUT, content_area, control_places
from .waiting import wait_until

QUIT_TIMEOUT = 15.0  # seconds from the request to the program's end
REFERENCE_FAMILY = "DejaVu Sans"
# The desktop's sans-serif this run chose (tests/CMakeLists.txt).
FAMILY = os.environ.get("VITRINE_TEST_FAMILY", REFERENCE_FAMILY)
IN_REFERENCE_FAMILY = FAMILY == REFERENCE_FAMILY
# The File menu and its Quit entry, in the built-in French.
QUIT_ENTRY = ("Fichier", "Quitter")


def family_suffix() -> str:
    """What a session's name takes in a run in another family: its pictures stay apart from
    the same test's in the other families, which run at the same time."""
    return "" if IN_REFERENCE_FAMILY else "_" + FAMILY.lower().replace(" ", "_")


def wait_quit_enabled(session: DisplaySession, program: Program | int,
                      timeout: float = STARTUP_TIMEOUT,
                      entry: tuple[str, str] = QUIT_ENTRY) -> None:
    """Start-up is over once Quit is enabled: the window has opened and painted, and a click or
    a key finds it (the window can be listed before)."""
    menu, item = entry
    wait_until(lambda: session.menu(program, menu).item(item).enabled, timeout,
               f"{item} to be enabled")


def launch_program(session: DisplaySession, *arguments: str,
                   env: dict[str, str] | None = None) -> Program:
    """The program under test started in the session with `arguments`, at once."""
    return session.launch([program_under_test(), *arguments], env=env)


def start_program(session: DisplaySession, *arguments: str,
                  env: dict[str, str] | None = None, title: str = MAIN_TITLE,
                  ready: str = "menu bar", quit_entry: tuple[str, str] = QUIT_ENTRY,
                  reader: ScreenReader | None = None,
                  timeout: float = STARTUP_TIMEOUT) -> tuple[Program, int]:
    """Starts the program under test with `arguments` and returns it with its main window,
    titled `title`, once it is `ready`: "window" as soon as the window is mapped, "menu bar"
    once the menu bar is on the accessibility bus, "quit" once `quit_entry` is enabled
    (start-up is over), "heard" once `reader` has said the title."""
    program = launch_program(session, *arguments, env=env)
    window = session.find_window(title, timeout=timeout, program=program)
    if ready == "menu bar":
        session.wait_accessible(program, role="menu bar", depth=0, timeout=timeout)
    elif ready == "quit":
        wait_quit_enabled(session, program, timeout, quit_entry)
    elif ready == "heard" and reader is not None:
        reader.wait_heard(title, timeout=timeout)
    elif ready != "window":
        raise ValueError(f"start(ready={ready!r}): window, menu bar, quit, or heard with "
                         "a reader")
    return program, window


class DisplayTest(unittest.TestCase):
    """A test case whose tests each open their session with `with self.session() as session:`
    and start the program there with `self.start(session)`."""

    maxDiff = None
    # None: the display server the runner chose (open_session). A case whose checks
    # hold on one server only names its session class.
    session_class: type[DisplaySession] | None = None

    @classmethod
    def open_session(cls, name: str, **options: Any) -> DisplaySession:
        """A session named `name` (and the family, in another family's run)."""
        name += family_suffix()
        if cls.session_class is None:
            return open_session(name, **options)
        return cls.session_class(name, **options)

    def session(self, suffix: str = "", **options: Any) -> DisplaySession:
        """This test's session, named after its id (its file's name for __main__) and
        `suffix`; `options` go to the session (screen, accessibility)."""
        file_name = Path(sys.modules[type(self).__module__].__file__).stem
        return self.open_session(self.id().replace("__main__", file_name) + suffix, **options)

    launch = staticmethod(launch_program)

    def start(self, session: DisplaySession, *arguments: str, places: bool = False,
              activate: bool = False, **how: Any) -> tuple[Program, int]:
        """start_program(session, *arguments, **how); then with `places`, reads where the main
        window's controls stand, for press(), and with `activate` gives the window the
        keyboard."""
        program, window = start_program(session, *arguments, **how)
        if places:
            self.places = control_places(session, program)
        if activate:
            session.activate(window)
        return program, window

    def start_with_reader(self, session: DisplaySession, **how: Any
                          ) -> tuple[ScreenReader, Program, int]:
        """A screen reader first, listening, then the program (start(**how)) once the reader
        has said its title, its window given the keyboard."""
        reader = ScreenReader(session)
        program, window = self.start(session, ready="heard", reader=reader, activate=True,
                                     **how)
        return reader, program, window

    @staticmethod
    def new_document(session: DisplaySession, program: Program,
                     window: int | None = None, title: str = "Document 1",
                     front: bool = False) -> int:
        """Ctrl+N (to `window` when given); the new document's window once it shows, and once
        it has come to the front too with `front`."""
        session.key("ctrl+n", window=window)
        document = session.find_window(title, timeout=10, program=program)
        if front:
            wait_until(lambda: session.active_window() == document, 5,
                       f"{title} to come to the front")
        return document

    def press(self, session: DisplaySession, where: int | Rect, control: str) -> None:
        """A click in the middle of a control of the main window (MAIN_CONTROLS, read
        by start(places=True)). `where`: the main window, or its content's place on the
        screen where the display server does not tell it."""
        content = where if isinstance(where, Rect) else content_area(session, where)
        x, y = self.places[control].center
        session.click_at(content.x + x, content.y + y)

    @staticmethod
    def main_frame(session: DisplaySession, program: Program, depth: int = 50,
                   title: str = MAIN_TITLE) -> AccessibleNode:
        """The main window's accessible tree, `depth` levels deep, read now: a whole window
        takes seconds to read, and its nodes stay valid for actions while its controls exist."""
        return session.accessible_tree(program, name=title, role="frame", depth=depth)

    def assertNoAlarm(self, program: Program) -> None:
        """Nothing on the program's stderr reports a sanitizer finding, a broken signal
        connection or a protocol error."""
        self.assertEqual(program.alarming_stderr(), [], program.stderr())

    def assertEndsCleanly(self, program: Program, timeout: float = QUIT_TIMEOUT) -> None:
        """The program ends within `timeout` seconds with exit code 0, nothing alarming said."""
        try:
            code = program.wait(timeout=timeout)
        except TimeoutError:
            self.fail(f"the program was still running {timeout:g} s later")
        if code < 0:
            self.fail(f"the program was ended by signal {-code}:\n{program.stderr()}")
        self.assertEqual(code, 0, program.stderr())
        self.assertNoAlarm(program)

    def assertQuitsCleanly(self, session: DisplaySession, program: Program,
                           window: int | None = None) -> None:
        """Ctrl+Q (to `window` when given, else to the window that has the keyboard) ends
        the program cleanly."""
        session.key("ctrl+q", window=window)
        self.assertEndsCleanly(program)
