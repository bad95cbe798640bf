"""The sheet on a real display: it comes down inside the main window, blocks it while keeping
the keyboard, goes with Return, Escape and either button, and the first click after it has gone
lands where it is aimed.

Places are read over the accessibility bus relative to the main window's own accessible extents,
so that the same checks hold where extents are counted from the window (Wayland)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SHEET_NAME = "Je suis une Sheet window."  # its first sentence
CONTENT_HEIGHT = harness.CONTENT_HEIGHT
SHEET_SIZE = (600, 213)
STARTUP_TIMEOUT = harness.STARTUP_TIMEOUT
SETTLE = 5  # seconds for the sheet to come or go (slides last 200 ms)


def relative(node: harness.AccessibleNode, frame: harness.AccessibleNode) -> harness.Rect:
    """The node's extents counted from the main window's top-left corner."""
    return harness.Rect(node.extents.x - frame.extents.x, node.extents.y - frame.extents.y,
                        node.extents.width, node.extents.height)


def menu_bar_height(session, window: int) -> int:
    return session.window_geometry(window).height - CONTENT_HEIGHT


class Sheet(harness.DisplayTest):
    def start(self, session: harness.DisplaySession) -> tuple[harness.Program, int]:
        program, window = super().start(session, ready="window")
        harness.wait_until(lambda: all(self.commands(session, program)), STARTUP_TIMEOUT,
                           "the commands to be enabled")
        self.places = harness.control_places(session, program)
        return program, window

    def showing_sheets(self, session, program) -> list[harness.AccessibleNode]:
        """The sheet on show, with its controls, or none. Read from the sheet down: the whole
        main window takes seconds to read."""
        try:
            sheet = session.accessible_tree(program, name=SHEET_NAME, role="dialog", depth=2)
        except LookupError:
            return []
        return [sheet] if sheet.showing else []

    def wait_sheet(self, session, program) -> harness.AccessibleNode:
        sheets = harness.wait_until(lambda: self.showing_sheets(session, program), SETTLE,
                                    "the sheet to come down")
        return sheets[0]

    def wait_sheet_gone(self, session, program) -> None:
        harness.wait_until(lambda: not self.showing_sheets(session, program), SETTLE,
                           "the sheet to go")

    def press_node(self, session, program, window: int, node: harness.AccessibleNode) -> None:
        """Clicks the middle of an accessible node of the main window."""
        place = relative(node, self.main_frame(session, program, depth=0))
        area = session.window_geometry(window)
        session.click_at(area.x + place.x + place.width // 2,
                         area.y + place.y + place.height // 2)

    @staticmethod
    def documents(session, program) -> list[str]:
        windows = session.accessible_tree(program, depth=1)
        return [n.name for n in windows.children if n.name.startswith("Document ")]

    @staticmethod
    def commands(session, program) -> list[bool]:
        """Whether New document, Close, Quit and the Window menu's entries are enabled."""
        bar = session.accessible_tree(program, role="menu bar", depth=3)

        def entries(title: str) -> list[harness.AccessibleNode]:
            menu = bar.find(name=title, role="menu item")
            return [n for n in menu.find_all(where=lambda n: n is not menu
                                             and n.role != "separator")
                    if n.role not in ("popup menu", "menu")]

        file_items = {n.name: n.enabled for n in entries("Fichier")}
        return [file_items[name] for name in ("Nouveau document", "Fermer", "Quitter")] + \
            [n.enabled for n in entries("Fenêtre")]

    def open_sheet(self, session, program, window: int) -> harness.AccessibleNode:
        self.press(session, window, "sheet button")
        return self.wait_sheet(session, program)

    def sheet_comes_down_inside_the_window_at_the_top_centred(self, session, program,
                                                              window) -> None:
        self.open_sheet(session, program, window)
        frame = self.main_frame(session, program, depth=0)
        expected = harness.Rect((frame.extents.width - SHEET_SIZE[0]) // 2,
                                menu_bar_height(session, window), *SHEET_SIZE)
        placed = harness.poll(lambda: relative(self.wait_sheet(session, program), frame),
                              until=lambda r: r == expected, timeout=SETTLE)
        self.assertEqual(placed, expected, "the sheet's place in the main window")
        # Inside the main window, not a window of its own.
        frame = self.main_frame(session, program, depth=2)
        self.assertTrue(frame.find_all(name=SHEET_NAME, role="dialog"),
                        "no sheet inside the main window")
        session.screenshot("sheet-down")

    def sheet_withdraws_the_commands_and_blocks_the_window(self, session, program,
                                                           window) -> None:
        withdrawn = harness.poll(lambda: self.commands(session, program),
                                 until=lambda c: not any(c), timeout=SETTLE)
        self.assertFalse(any(withdrawn), f"commands enabled under the sheet: {withdrawn}")
        # What the click did shows once the sheet has gone: no document.
        self.press(session, window, "new document button")
        self.assertEqual(len(self.showing_sheets(session, program)), 1,
                         "a click on the blocked window took the sheet away")

    def sheet_keeps_the_keyboard_after_clicks_on_the_window(self, session, program, window,
                                                            answer: str) -> None:
        """A click on the blocked content, one on the title bar, then `answer` typed as is."""
        self.press(session, window, "new document button")
        area = session.window_geometry(window)
        session.click_at(area.x + area.width // 3, area.y - 8)  # the title bar, if any
        self.wait_sheet(session, program)
        session.key(answer)
        self.wait_sheet_gone(session, program)
        back = harness.poll(lambda: self.commands(session, program), until=all, timeout=SETTLE)
        self.assertTrue(all(back), f"after {answer}: {back}")
        self.assertEqual(self.documents(session, program), [],
                         f"after {answer}: a click on the blocked window made a document")

    def sheet_goes_with_its_button(self, session, program, window, button: str) -> None:
        self.open_sheet(session, program, window)
        # The sheet's controls travel with it while it slides: aim once it has come to rest.
        frame = self.main_frame(session, program, depth=0)
        top = menu_bar_height(session, window)
        harness.poll(lambda: relative(self.wait_sheet(session, program), frame).y,
                     until=lambda y: y == top, timeout=SETTLE)
        sheet = self.wait_sheet(session, program)
        self.press_node(session, program, window, sheet.find(name=button, role="push button"))
        self.wait_sheet_gone(session, program)

    def first_click_after_the_sheet_has_gone_lands(self, session, program, window,
                                                   rounds: int) -> None:
        """Escape, then at once a click on the open-sheet button, under where the sheet was."""
        for round_ in range(rounds):
            self.open_sheet(session, program, window)
            session.key("Escape")
            self.press(session, window, "sheet button")
            sheets = harness.poll(lambda: self.showing_sheets(session, program), until=bool,
                                  timeout=SETTLE)
            self.assertTrue(sheets, f"round {round_}: the click after Escape brought no sheet")
            session.key("Escape")
            self.wait_sheet_gone(session, program)

    def new_document_button_works_again(self, session, program, window) -> None:
        self.press(session, window, "new document button")
        harness.wait_until(lambda: self.documents(session, program) == ["Document 1"], SETTLE,
                           "the click to make a document")

    def test_sheetComesDownInsideTheWindowBlocksItAndKeepsTheKeyboard(self):
        with self.session() as session:
            program, window = self.start(session)
            self.sheet_comes_down_inside_the_window_at_the_top_centred(session, program, window)
            self.sheet_withdraws_the_commands_and_blocks_the_window(session, program, window)
            self.sheet_keeps_the_keyboard_after_clicks_on_the_window(session, program, window,
                                                                     "Return")
            self.open_sheet(session, program, window)
            self.sheet_keeps_the_keyboard_after_clicks_on_the_window(session, program, window,
                                                                     "Escape")
            self.new_document_button_works_again(session, program, window)

    def test_sheetGoesWithEitherButtonAndTheNextClickLands(self):
        with self.session() as session:
            program, window = self.start(session)
            for button in ("Ok", "Annuler"):
                self.sheet_goes_with_its_button(session, program, window, button)
            self.first_click_after_the_sheet_has_gone_lands(session, program, window, rounds=5)
            self.new_document_button_works_again(session, program, window)


if __name__ == "__main__":
    harness.run_tests()
