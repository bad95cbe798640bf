"""The sheet on a real display: it comes down inside the main window, blocks it while keeping
the keyboard, goes with Return, Escape and either button, and the first click after it has gone
lands where it is aimed.

Places are read over the accessibility bus relative to the main window's own accessible extents,
so that the same checks hold where extents are counted from the window (Wayland)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
SHEET_NAME = "Je suis une Sheet window."  # its first sentence
CONTENT_HEIGHT = 740
SHEET_SIZE = (600, 213)
STARTUP_TIMEOUT = 20  # generous for sanitizer builds
SETTLE = 5  # seconds for the sheet to come or go (slides last 200 ms)

# Centres of the main window's buttons, in its content area.


def main_frame(session, program, depth: int = 0) -> harness.AccessibleNode:
    return session.accessible_tree(program, name=MAIN_TITLE, role="frame", depth=depth)


def showing_sheets(session, program) -> list[harness.AccessibleNode]:
    """The sheet on show, with its controls, or none. Read from the sheet down: the whole main
    window takes seconds to read."""
    try:
        sheet = session.accessible_tree(program, name=SHEET_NAME, role="dialog", depth=2)
    except LookupError:
        return []
    return [sheet] if sheet.showing else []


def wait_sheet(session, program) -> harness.AccessibleNode:
    sheets = harness.wait_until(lambda: showing_sheets(session, program), SETTLE,
                                "the sheet to come down")
    return sheets[0]


def wait_sheet_gone(session, program) -> None:
    harness.wait_until(lambda: not showing_sheets(session, program), SETTLE,
                       "the sheet to go")


def relative(node: harness.AccessibleNode, frame: harness.AccessibleNode) -> harness.Rect:
    """The node's extents counted from the main window's top-left corner."""
    return harness.Rect(node.extents.x - frame.extents.x, node.extents.y - frame.extents.y,
                        node.extents.width, node.extents.height)


def menu_bar_height(session, window: int) -> int:
    return session.window_geometry(window).height - CONTENT_HEIGHT


_places: dict[int, dict[str, harness.Rect]] = {}  # each program's, read once


def press(session, program, window: int, control: str) -> None:
    """Clicks the middle of a control of the main window (harness.MAIN_CONTROLS)."""
    if program.pid not in _places:
        _places[program.pid] = harness.control_places(session, program)
    x, y = _places[program.pid][control].center
    area = session.window_geometry(window)
    session.click_at(area.x + x, area.y + menu_bar_height(session, window) + y)


def press_node(session, program, window: int, node: harness.AccessibleNode) -> None:
    """Clicks the middle of an accessible node of the main window."""
    place = relative(node, main_frame(session, program))
    area = session.window_geometry(window)
    session.click_at(area.x + place.x + place.width // 2, area.y + place.y + place.height // 2)


def documents(session, program) -> list[str]:
    windows = session.accessible_tree(program, depth=1)
    return [n.name for n in windows.children if n.name.startswith("Document ")]


def commands(session, program) -> list[bool]:
    """Whether New document, Close, Quit and the Window menu's entries are enabled."""
    bar = session.accessible_tree(program, role="menu bar", depth=3)

    def entries(title: str) -> list[harness.AccessibleNode]:
        menu = bar.find(name=title, role="menu item")
        return [n for n in menu.find_all(where=lambda n: n is not menu and n.role != "separator")
                if n.role not in ("popup menu", "menu")]

    file_items = {n.name: n.enabled for n in entries("Fichier")}
    return [file_items[name] for name in ("Nouveau document", "Fermer", "Quitter")] + \
        [n.enabled for n in entries("Fenêtre")]


def open_sheet(session, program, window: int) -> harness.AccessibleNode:
    press(session, program, window, "sheet button")
    return wait_sheet(session, program)


def sheet_comes_down_inside_the_window_at_the_top_centred(session, program, window) -> None:
    open_sheet(session, program, window)
    frame = main_frame(session, program)
    expected = harness.Rect((frame.extents.width - SHEET_SIZE[0]) // 2,
                            menu_bar_height(session, window), *SHEET_SIZE)
    placed = harness.poll(lambda: relative(wait_sheet(session, program), frame),
                          until=lambda r: r == expected, timeout=SETTLE)
    assert placed == expected, f"sheet at {placed}, expected {expected}"
    # Inside the main window, not a window of its own.
    frame = main_frame(session, program, depth=2)
    assert frame.find_all(name=SHEET_NAME, role="dialog"), "no sheet inside the main window"
    session.screenshot("sheet-down")


def sheet_withdraws_the_commands_and_blocks_the_window(session, program, window) -> None:
    withdrawn = harness.poll(lambda: commands(session, program), until=lambda c: not any(c),
                             timeout=SETTLE)
    assert not any(withdrawn), withdrawn
    # What the click did shows once the sheet has gone: no document.
    press(session, program, window, "new document button")
    assert len(showing_sheets(session, program)) == 1


def sheet_keeps_the_keyboard_after_clicks_on_the_window(session, program, window,
                                                        answer: str) -> None:
    """A click on the blocked content, one on the title bar, then `answer` typed as is."""
    press(session, program, window, "new document button")
    area = session.window_geometry(window)
    session.click_at(area.x + area.width // 3, area.y - 8)  # the title bar, if any
    wait_sheet(session, program)
    session.key(answer)
    wait_sheet_gone(session, program)
    back = harness.poll(lambda: commands(session, program), until=all, timeout=SETTLE)
    assert all(back), f"after {answer}: {back}"
    assert documents(session, program) == [], documents(session, program)


def sheet_goes_with_its_button(session, program, window, button: str) -> None:
    open_sheet(session, program, window)
    # The sheet's controls travel with it while it slides: aim once it has come to rest.
    frame = main_frame(session, program)
    top = menu_bar_height(session, window)
    harness.poll(lambda: relative(wait_sheet(session, program), frame).y,
                 until=lambda y: y == top, timeout=SETTLE)
    sheet = wait_sheet(session, program)
    press_node(session, program, window, sheet.find(name=button, role="push button"))
    wait_sheet_gone(session, program)


def first_click_after_the_sheet_has_gone_lands(session, program, window, rounds: int) -> None:
    """Escape, then at once a click on the open-sheet button, under where the sheet was."""
    for round_ in range(rounds):
        open_sheet(session, program, window)
        session.key("Escape")
        press(session, program, window, "sheet button")
        sheets = harness.poll(lambda: showing_sheets(session, program), until=bool,
                              timeout=SETTLE)
        assert sheets, f"round {round_}: the click after Escape brought no sheet"
        session.key("Escape")
        wait_sheet_gone(session, program)


def new_document_button_works_again(session, program, window) -> None:
    press(session, program, window, "new document button")
    harness.wait_until(lambda: documents(session, program) == ["Document 1"], SETTLE,
                       "the click to make a document")


class Sheet(unittest.TestCase):
    maxDiff = None

    def session(self) -> harness.DisplaySession:
        return harness.open_session(self.id().replace("__main__", "test_sheet"))

    def start(self, session: harness.DisplaySession) -> tuple[harness.Program, int]:
        program = session.launch([harness.program_under_test()])
        window = session.find_window(MAIN_TITLE, timeout=STARTUP_TIMEOUT, program=program)
        harness.wait_until(lambda: all(commands(session, program)), STARTUP_TIMEOUT,
                           "the commands to be enabled")
        return program, window

    def test_sheetComesDownInsideTheWindowBlocksItAndKeepsTheKeyboard(self):
        with self.session() as session:
            program, window = self.start(session)
            sheet_comes_down_inside_the_window_at_the_top_centred(session, program, window)
            sheet_withdraws_the_commands_and_blocks_the_window(session, program, window)
            sheet_keeps_the_keyboard_after_clicks_on_the_window(session, program, window,
                                                                "Return")
            open_sheet(session, program, window)
            sheet_keeps_the_keyboard_after_clicks_on_the_window(session, program, window,
                                                                "Escape")
            new_document_button_works_again(session, program, window)

    def test_sheetGoesWithEitherButtonAndTheNextClickLands(self):
        with self.session() as session:
            program, window = self.start(session)
            for button in ("Ok", "Annuler"):
                sheet_goes_with_its_button(session, program, window, button)
            first_click_after_the_sheet_has_gone_lands(session, program, window, rounds=5)
            new_document_button_works_again(session, program, window)


if __name__ == "__main__":
    harness.run_tests()
