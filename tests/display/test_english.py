"""The real binary in each of its languages: in English (as a desktop set to English starts it)
its menus, a document window and the quit confirmation are English; in French, a text field's
context menu opens (its words are Qt's, checked in-process). A picture of the main window in each
language is kept among the artifacts."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

ENGLISH = {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}
ENGLISH_TITLE = "I am a standard window"
FRENCH_TITLE = "Je suis une fenêtre classique"


class Languages(harness.DisplayTest):
    def test_englishDesktopGetsEnglishMenusDocumentsAndQuitConfirmation(self):
        with self.session() as session:
            program, main = self.start(session, env=ENGLISH, title=ENGLISH_TITLE, ready="quit",
                                       quit_entry=("File", "Quit"))
            session.screenshot("main-window-english")
            menus = session.menus(program)
            self.assertEqual([m.name for m in menus], ["File", "Edit", "Window"])
            self.assertEqual([i.name for i in menus[0].items],
                             ["New Document", "Close", "Preferences…", "Quit"])
            self.assertEqual([i.name for i in menus[1].items if not i.separator],
                             ["Cut", "Copy", "Paste", "Delete", "Select All"])

            self.new_document(session, program, main, front=True)
            window_menu = harness.poll(
                lambda: session.menu(program, "Window"),
                until=lambda m: [(i.name, i.checked) for i in m.items]
                == [("Main Window", False), ("Document 1", True)], timeout=5)
            self.assertEqual([(i.name, i.checked) for i in window_menu.items],
                             [("Main Window", False), ("Document 1", True)])
            session.screenshot("document-english")

            session.key("alt+F4", window=main)
            dont = session.wait_accessible(program, name="Don't Quit", role="push button",
                                           timeout=10)
            self.assertTrue(dont.enabled)
            tree = session.accessible_tree(program)
            self.assertTrue(tree.find_all(name="Quit", role="push button"))
            self.assertTrue(tree.find_all(where=lambda n: n.name.startswith(
                "I ask before quitting!")), "the question is not in English")
            session.screenshot("quit-confirmation-english")
            session.key("Return")  # Quit, the default button
            self.assertEndsCleanly(program)

    def test_frenchProgramOpensATextFieldsContextMenu(self):
        with self.session() as session:
            program, main = self.start(session, title=FRENCH_TITLE, ready="quit")
            session.screenshot("main-window-french")
            content = session.window_geometry(main)
            bar = session.wait_accessible(program, role="menu bar", depth=0).extents
            field = harness.control_places(session, program)["percent field"]
            session.activate(main)
            click = (content.x + field.center[0], content.y + bar.height + field.center[1])

            # Qt's context menus are not on the accessibility bus: their French words are checked
            # in-process (tst_qt_translations); here the menu must open and is kept as a picture.
            below = harness.Rect(click[0] + 2, click[1] + 2, 120, 60)
            before = session.grab(below)
            session.click_at(*click, button=3)
            harness.wait_until(lambda: session.grab(below) != before, 10,
                               "the context menu to open")
            session.screenshot("context-menu-french")
            session.key("Escape")
            self.assertTrue(program.running())


if __name__ == "__main__":
    harness.run_tests()
