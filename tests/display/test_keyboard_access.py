"""The main window from the keyboard alone, as a screen reader follows it on a real display:
Tab visits every control in order and Shift+Tab goes back, the controls explain themselves,
the drawer opens from the keyboard, and Alt+F opens the File menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

TRIANGLE_TEXT = "Il faut cliquer pour pivoter le Triangle"
COUNTER_TEXT = "JCi-contre des flèches UpDown "

# (role, how its name starts) of each stop of Tab, from the window's first control on; the
# group of radio buttons is one stop, its checked button; the list two.
TAB_STOPS = [
    ("text", "Ce genre de fenêtre"),
    ("radio button", "Je suis le Bouton radio 1"),
    ("push button", "Je suis le plus banal des boutons"),
    ("slider", "Je suis un Slider"),
    ("text", "Valeur en %"),
    ("page tab", "Onglet 0"),
    ("text", TRIANGLE_TEXT),
    ("push button", TRIANGLE_TEXT),
    ("table column header", "Col 1"),  # the list: Tab comes in on its first heading,
    ("table", "Cliquez les entêtes de colonnes"),  # then goes on to its rows
    ("push button", "Remplir la liste"),
    ("combo box", "Je suis un Menu local"),
    ("check box", "Je suis la Case à cocher 1"),
    ("check box", "Je suis la Case à cocher 2"),
    ("check box", "Je suis la Case à cocher 3"),
    ("toggle button", "Bevel Bouton On/Off"),
    ("push button", "Moi aussi"),
    ("spin button", COUNTER_TEXT.strip()),
    ("push button", "Créer un Nouveau document"),
]


def focused(frame: harness.AccessibleNode) -> harness.AccessibleNode | None:
    """The innermost focused node. Qt also reports the current page tab and the containers
    around the focused widget as focused: a page tab counts only when nothing else is."""
    found: list[tuple[int, harness.AccessibleNode]] = []

    def walk(node: harness.AccessibleNode, depth: int) -> None:
        if "focused" in node.states and node.role not in ("filler", "frame", "page tab list"):
            found.append((depth, node))
        for child in node.children:
            walk(child, depth + 1)

    walk(frame, 0)
    others = [entry for entry in found if entry[1].role != "page tab"]
    chosen = others or found
    return max(chosen, key=lambda entry: entry[0])[1] if chosen else None


class KeyboardAccess(harness.DisplayTest):
    def start(self, session: harness.DisplaySession) -> tuple[harness.Program, int]:
        return super().start(session, activate=True)

    def stop(self, session, program) -> tuple[str, str]:
        # Deep enough for the controls on the tab panel's page, no deeper: each read is slow.
        frame = self.main_frame(session, program, depth=5)
        node = focused(frame)
        self.assertIsNotNone(node, "nothing has the focus")
        return node.role, node.name

    def assertStop(self, seen: tuple[str, str], expected: tuple[str, str], step: str):
        self.assertEqual(seen[0], expected[0], f"{step}: {seen}")
        self.assertTrue(seen[1].startswith(expected[1]), f"{step}: {seen}")

    def test_tabVisitsEveryControlInOrderAndShiftTabGoesBack(self):
        with self.session() as session:
            program, window = self.start(session)
            # The first control has the focus as the window opens.
            self.assertStop(self.stop(session, program), TAB_STOPS[0], "at start")
            for i, expected in enumerate(TAB_STOPS[1:] + TAB_STOPS[:1], start=1):
                session.key("Tab")
                self.assertStop(self.stop(session, program), expected, f"Tab {i}")
            # Back over the end of the turn and on through the last controls.
            for i, expected in enumerate(reversed(TAB_STOPS[-2:]), start=1):
                session.key("shift+Tab")
                self.assertStop(self.stop(session, program), expected, f"Shift+Tab {i}")
            self.assertNoAlarm(program)

    def test_controlsExplainThemselves(self):
        with self.session() as session:
            program, _ = self.start(session)
            frame = self.main_frame(session, program, depth=8)
            radio = frame.find(name="Je suis le Bouton radio 2", role="radio button")
            self.assertTrue(radio.description.startswith("Je regroupe des éléments"),
                            radio.description)
            triangle = frame.find(role="push button",
                                  where=lambda n: n.name.startswith(TRIANGLE_TEXT))
            self.assertTrue(triangle.description.startswith(TRIANGLE_TEXT), triangle.description)
            self.assertIn("expandable", triangle.states)
            arrows = frame.find(role="spin button")
            self.assertEqual(arrows.description, COUNTER_TEXT + "0")
            bevel = frame.find(name="Bevel Bouton On/Off", role="toggle button")
            self.assertTrue(bevel.description.startswith("Je suis une fenêtre tiroir"),
                            bevel.description)
            self.assertNotIn("pressed", bevel.states)

    def test_drawerOpensFromTheKeyboardAndAltFOpensTheFileMenu(self):
        with self.session() as session:
            program, window = self.start(session)
            # From the first control, Shift+Tab goes back over the last four stops to the
            # bevel button.
            session.key(*["shift+Tab"] * 4)
            self.assertStop(self.stop(session, program), TAB_STOPS[-4], "bevel button")
            session.key("space")
            drawer = session.wait_accessible(
                program, name="Bevel Bouton On/Off", role="toggle button", depth=0, timeout=5,
                until=lambda n: "pressed" in n.states)
            self.assertIn("pressed", drawer.states)
            # The drawer is its own window, named by its text, its title unchanged.
            session.find_window("Sans_titre", timeout=5, program=program)

            session.activate(window)
            session.key("alt+f")
            file_menu = session.wait_accessible(
                program, role="menu", depth=1, timeout=5,
                until=lambda n: "showing" in n.states and any(
                    child.name == "Nouveau document" for child in n.children))
            self.assertTrue(file_menu.children)
            session.key("Escape")
            self.assertNoAlarm(program)


if __name__ == "__main__":
    harness.run_tests()
