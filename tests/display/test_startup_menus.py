"""The program as a user meets it: the main window and its menu bar after start-up, the File
menu opened with a real click, and Ctrl+Q ending the program cleanly."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

CONTENT_WIDTH, CONTENT_HEIGHT = 1040, 740
STARTUP_TIMEOUT = harness.STARTUP_TIMEOUT

# (caption, enabled once the program has started, shortcut as Qt shows it: an item without a
# key sequence offers its access key, Alt and its underlined letter)
FILE_MENU = [
    ("Nouveau document", True, "Ctrl+N"),
    ("Fermer", True, "Ctrl+W"),
    ("Préférences…", False, "Alt+P"),
    ("Quitter", True, "Ctrl+Q"),
]
SEPARATOR = None  # told apart by its role: its caption is whatever the toolkit gives it
# (caption, shortcut)
EDIT_MENU = [
    ("Couper", "Ctrl+X"),
    ("Copier", "Ctrl+C"),
    ("Coller", "Ctrl+V"),
    ("Effacer", "Alt+E"),
    (SEPARATOR, ""),
    ("Tout sélectionner", "Ctrl+A"),
]


class StartupMenus(harness.DisplayTest):
    def test_mainWindowHasItsContentSizeBelowTheMenuBar(self):
        with self.session() as session:
            program, window = self.start(session, ready="window")
            area = session.window_geometry(window)
            bar = session.wait_accessible(program, role="menu bar", depth=0,
                                          timeout=STARTUP_TIMEOUT).extents
            self.assertIsNotNone(bar)
            self.assertEqual((bar.x, bar.y, bar.width), (area.x, area.y, area.width))
            self.assertGreater(bar.height, 0)
            self.assertEqual((area.width, area.height),
                             (CONTENT_WIDTH, CONTENT_HEIGHT + bar.height))

    def test_menuBarOffersFileEditAndWindowMenusWithTheirEntries(self):
        with self.session() as session:
            program, _ = self.start(session)
            menus = session.menus(program)
            self.assertEqual([m.name for m in menus], ["Fichier", "Édition", "Fenêtre"])
            self.assertEqual([(SEPARATOR if i.separator else i.name, i.shortcut)
                              for i in menus[1].items], EDIT_MENU)
            # The main window came to the front at start, so its entry carries the check mark.
            window_menu = harness.poll(lambda: session.menu(program, "Fenêtre"),
                                       until=lambda m: m.items and m.items[0].checked,
                                       timeout=5)
            self.assertEqual([(i.name, i.checked) for i in window_menu.items],
                             [("Fenêtre principale", True)])

    def test_fileMenuOpensOnClickWithItsCommandsAndClosesOnEscape(self):
        with self.session() as session:
            program, window = self.start(session, ready="window")
            title = session.wait_accessible(program, name="Fichier", role="menu item", depth=0,
                                            timeout=STARTUP_TIMEOUT)
            self.assertIsNotNone(title.extents)
            session.activate(window)
            session.click_at(*title.extents.center)

            def seen(menu: harness.Menu):
                return [(i.name, i.enabled, i.shortcut) for i in menu.items]

            # The entries' states may be brought up to date as the menu opens: poll a moment.
            menu = harness.poll(lambda: session.menu(program, "Fichier"),
                                until=lambda m: m.open and seen(m) == FILE_MENU, timeout=5)
            self.assertTrue(menu.open, "the click on Fichier did not open its menu")
            session.screenshot("file-menu-open")
            self.assertEqual(seen(menu), FILE_MENU)
            # The popup stands just below its title, where the user clicked.
            first = menu.items[0].extents
            self.assertTrue(first and first.y >= title.extents.y + title.extents.height - 1,
                            f"menu items at {first}, title at {title.extents}")

            session.key("Escape")
            closed = harness.poll(lambda: session.menu(program, "Fichier"),
                                  until=lambda m: not m.open, timeout=5)
            self.assertFalse(closed.open, "Escape did not close the File menu")
            self.assertTrue(program.running())

    def test_ctrlQEndsTheProgramWithExitCodeZeroAndACleanErrorOutput(self):
        with self.session() as session:
            # Quit is enabled only once start-up is over; wait for that rather than a delay.
            program, window = self.start(session, ready="quit")
            self.assertQuitsCleanly(session, program, window)


if __name__ == "__main__":
    harness.run_tests()
