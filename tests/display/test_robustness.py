"""What a user can do by accident on the real binary: paste while nothing was ever copied, close
the drawer with the window manager's key, start with a display that cannot be reached."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

PANEL_TITLE = "Sans_titre"  # the drawer's
CONTENT_HEIGHT = 740
DOCUMENT_CONTENT_HEIGHT = 740
SETTLE = 5

NO_DISPLAY_SENTENCE = "Vitrine needs a graphical display"


class Robustness(harness.DisplayTest):
    def start(self, session: harness.DisplaySession) -> tuple[harness.Program, int]:
        return super().start(session, ready="quit", places=True)

    @staticmethod
    def click_content(session, window: int, at: tuple[int, int], content_height: int) -> None:
        area = session.window_geometry(window)
        bar = area.height - content_height
        session.click_at(area.x + at[0], area.y + bar + at[1])

    @staticmethod
    def texts(session, program) -> list[str]:
        """What every editable text of the program holds, in tree order."""
        tree = session.accessible_tree(program, depth=40)
        return [node.text for node in tree.walk() if node.text]

    def assert_alive(self, program: harness.Program) -> None:
        self.assertTrue(program.running(), f"the program ended: {program.returncode}\n"
                        f"{program.stderr()[-3000:]}")
        self.assertNoAlarm(program)

    def test_pastingWithAnEmptyClipboardChangesNothingAnywhere(self):
        with self.session() as session:
            program, main = self.start(session)
            # The drawer out, and a document in front: every editable text is on screen.
            self.press(session, main, "bevel button")
            drawer = session.find_window(PANEL_TITLE, program=program)
            document = self.new_document(session, program, main)
            before = harness.wait_until(lambda: self.texts(session, program), 10,
                                        "the texts to be readable")

            places = [(document, (120, 120), DOCUMENT_CONTENT_HEIGHT),
                      (drawer, (100, 40), 126),
                      (main, self.places["percent field"].center, CONTENT_HEIGHT)]
            for window, at, height in places:
                session.activate(window)
                self.click_content(session, window, at, height)
                session.key("ctrl+v", "shift+Insert")
                edit = session.menu(program, "Édition").item("Coller")
                self.assertFalse(edit.enabled, "Coller is offered with nothing to paste")
                self.assert_alive(program)

            after = self.texts(session, program)
            self.assertEqual(after, before)
            self.assert_alive(program)

    def test_closeRequestInTheDrawerOnlyPutsItAwayAndKeepsItsText(self):
        with self.session() as session:
            program, main = self.start(session)
            self.press(session, main, "bevel button")
            drawer = session.find_window(PANEL_TITLE, program=program)
            self.click_content(session, drawer, (100, 40), 126)
            session.key("ctrl+Home", "x", "y", "z", window=drawer)

            def drawer_text() -> str:
                tree = session.accessible_tree(program, depth=40)
                return next((n.text for n in tree.walk() if n.text.startswith("xyz")), "")

            harness.wait_until(drawer_text, 5, "the typed text to reach the drawer")
            session.key("alt+F4", window=drawer)
            session.wait_window_gone(PANEL_TITLE, timeout=SETTLE)
            self.assert_alive(program)

            # One press brings it back: the button went up with the drawer.
            session.activate(main)
            self.press(session, main, "bevel button")
            self.assertEqual(session.find_window(PANEL_TITLE, program=program), drawer)
            # Read as it comes out: a walk of the tree meanwhile can meet an object just gone.
            harness.wait_until(lambda: drawer_text().startswith("xyz"), 5,
                               "the drawer to come back with its text")
            self.assert_alive(program)


class NoDisplay(unittest.TestCase):
    def run_without_display(self, env: dict[str, str]) -> subprocess.CompletedProcess:
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        return subprocess.run([harness.program_under_test()], env={**base, **env},
                              capture_output=True, text=True, timeout=30,
                              stdin=subprocess.DEVNULL)

    def test_noOrUnreachableDisplayGivesOneSentenceAndAPlainFailure(self):
        # The sentence about a missing display only when none is named; a named one that
        # cannot be reached is named back.
        cases = {
            "no display": ({}, NO_DISPLAY_SENTENCE),
            "unreachable X display": ({"DISPLAY": ":97"},
                                      'vitrine: the platform "xcb" cannot open the display ":97".'),
            "unreachable Wayland display": (
                {"WAYLAND_DISPLAY": "vitrine-nowhere"},
                'vitrine: the Wayland display "vitrine-nowhere" cannot be reached.'),
            "Wayland display missing from its folder": (
                {"WAYLAND_DISPLAY": "vitrine-nowhere", "XDG_RUNTIME_DIR": "/tmp"},
                'vitrine: the Wayland display "vitrine-nowhere" cannot be reached.'),
        }
        for label, (env, sentence) in cases.items():
            with self.subTest(label):
                done = self.run_without_display(env)
                self.assertEqual(done.returncode, 1, done.stderr)
                lines = [line for line in done.stderr.splitlines() if line.strip()]
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(sentence, lines[0])

if __name__ == "__main__":
    harness.run_tests()
