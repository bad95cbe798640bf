"""Document windows and the Window menu, and the ways out of the program, on the real binary
with real keys and clicks: Ctrl+N, the Window menu, the window manager's close request (what
the close box sends), the quit confirmation and Ctrl+Q. Under X11, or under sway with
--backend wayland."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE


class DocumentsAndQuit(harness.DisplayTest):
    def start(self, session: harness.DisplaySession) -> tuple[harness.Program, int]:
        return super().start(session, ready="quit")

    def window_menu(self, session, program, until, what):
        return harness.poll(lambda: session.menu(program, "Fenêtre"), until=until, timeout=5)

    @staticmethod
    def entries(menu: harness.Menu) -> list[tuple[str, bool]]:
        return [(i.name, i.checked) for i in menu.items]

    def test_ctrlNOpensANumberedDocumentListedAndCheckedInTheWindowMenu(self):
        with self.session() as session:
            program, main = self.start(session)
            first = self.new_document(session, program, main, "Document 1", front=True)
            second = self.new_document(session, program, first, "Document 2")
            expected = [("Fenêtre principale", False), ("Document 1", False),
                        ("Document 2", True)]
            menu = self.window_menu(session, program, lambda m: self.entries(m) == expected,
                                    "the Window menu to list both documents")
            self.assertEqual(self.entries(menu), expected)
            area = session.window_geometry(second)
            self.assertEqual(area.width, 608)
            session.screenshot("two-documents")

    # Under sway, each wtype run is a new keyboard and the menu's popup closes when it comes;
    # and the compositor, not the program, decides whether a window comes forward.
    @unittest.skipIf(harness.backend() == "wayland", "menus by keyboard need X11 here")
    def test_choosingEntryZeroInTheWindowMenuBringsTheMainWindowForward(self):
        with self.session() as session:
            program, main = self.start(session)
            document = self.new_document(session, program, main, "Document 1", front=True)
            # Both windows' bars show the same menus, and screen readers report the titles at
            # the main window's bar, which the document covers: go by keyboard, as users do.
            session.key("alt", window=document)
            session.key("Right")
            session.key("Right")
            session.key("Down")
            menu = harness.poll(lambda: session.menu(program, "Fenêtre"),
                                until=lambda m: m.open, timeout=5)
            self.assertTrue(menu.open, "the keyboard did not open the Window menu")
            self.assertEqual([i.name for i in menu.items], ["Fenêtre principale", "Document 1"])
            session.key("Return")  # the first entry is the one the keyboard opened on
            harness.wait_until(lambda: session.active_window() == main, 5,
                               "the main window to come to the front")
            menu = self.window_menu(session, program,
                                    lambda m: self.entries(m)[0] == ("Fenêtre principale", True),
                                    "entry 0 to be checked")
            self.assertEqual(self.entries(menu),
                             [("Fenêtre principale", True), ("Document 1", False)])

    # A pager, or another program's request, activating a window while a menu is open.
    @unittest.skipIf(harness.backend() == "wayland", "only the compositor activates there")
    def test_aDocumentActivatedByTheWindowManagerDuringAMenuClosesItAndIsChecked(self):
        with self.session() as session:
            program, main = self.start(session)
            document = self.new_document(session, program, main, "Document 1")
            session.activate(main)
            self.window_menu(session, program,
                             lambda m: self.entries(m)[0] == ("Fenêtre principale", True),
                             "the main window to be checked")
            session.key("alt")
            session.key("Right")
            session.key("Down")
            harness.poll(lambda: session.menu(program, "Édition"), until=lambda m: m.open,
                         timeout=5)
            session.activate(document)
            expected = [("Fenêtre principale", False), ("Document 1", True)]
            menu = self.window_menu(session, program, lambda m: self.entries(m) == expected,
                                    "Document 1 to be checked")
            self.assertEqual(self.entries(menu), expected)
            self.assertFalse(session.menu(program, "Édition").open,
                             "the menu stayed open over a window in the back")
            self.assertEqual(session.active_window(), document)

    def test_closeRequestOfADocumentRemovesItsEntry(self):
        with self.session() as session:
            program, main = self.start(session)
            document = self.new_document(session, program, main, "Document 1", front=True)
            session.close_window(document)  # the window manager's close request
            session.wait_window_gone("Document 1", timeout=10)
            menu = self.window_menu(session, program, lambda m: len(m.items) == 1,
                                    "the entry to go")
            self.assertEqual([i.name for i in menu.items], ["Fenêtre principale"])
            self.assertTrue(program.running())

    def test_closingTheMainWindowAsksAndOnlyQuitterEndsTheProgram(self):
        with self.session() as session:
            program, main = self.start(session)
            first = self.new_document(session, program, main, "Document 1", front=True)
            self.new_document(session, program, first, "Document 2")

            session.close_window(main)
            dialog = session.wait_accessible(program, name="Ne pas quitter", role="push button",
                                             timeout=10)
            self.assertTrue(dialog.enabled)
            session.screenshot("quit-confirmation")
            session.key("Escape")  # Ne pas quitter
            # Only the program's windows are read: a whole tree takes seconds on a busy machine.
            harness.wait_until(
                lambda: not [w for w in session.accessible_tree(program, depth=1).children
                             if w.role in ("dialog", "alert")],
                10, "the confirmation to go")
            for title in (MAIN_TITLE, "Document 1", "Document 2"):
                self.assertEqual(len(session.window_ids(title)), 1, title)
            self.assertTrue(program.running())

            session.close_window(main)
            session.wait_accessible(program, name="Quitter", role="push button", timeout=10)
            session.key("Return")  # Quitter, the default button
            self.assertEndsCleanly(program)

    def test_quitFromTheMenuWithDocumentsOpenAsksNothing(self):
        with self.session() as session:
            program, main = self.start(session)
            first = self.new_document(session, program, main, "Document 1", front=True)
            self.new_document(session, program, first, "Document 2")
            self.assertQuitsCleanly(session, program)


if __name__ == "__main__":
    harness.run_tests()
