"""The floating window and the drawer under KDE's X11 window manager, kwin_x11: kwin hides a
utility window while its application is inactive, so it must take the documents, the drawer and
the floating window for one application."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_secondary as secondary  # noqa: E402

MISSING = [package for tool, package in harness.KWIN_X11_REQUIRED_TOOLS.items()
           if not shutil.which(tool)]


class KwinX11(harness.DisplayTest):
    session_class = harness.KwinX11Session

    def setUp(self):
        if MISSING:
            if os.environ.get("CI"):
                self.fail(f"kwin tests need these Debian packages: {' '.join(MISSING)}")
            self.skipTest(f"needs {' '.join(MISSING)}")

    stacking = secondary.Secondary.stacking

    def test_floatingWindowAndDrawerStayShownAndAboveAnActiveDocument(self):
        with self.session() as session:
            program, main = self.start(session, ready="quit", places=True, activate=True)
            self.press(session, main, "float button")
            floating = session.find_window(secondary.FLOAT_TITLE, program=program)
            self.press(session, main, "bevel button")
            drawer = session.find_window(secondary.PANEL_TITLE, program=program)

            document = self.new_document(session, program, main, front=True)
            # kwin hides utility windows just after the activation: a fault shows by then.
            time.sleep(1.0)
            order = harness.poll(
                lambda: self.stacking(session),
                until=lambda o: all(w in o and o.index(w) > o.index(document)
                                    for w in (floating, drawer)),
                timeout=secondary.SETTLE)
            session.screenshot("document-active")
            for window, what in ((floating, "floating window"), (drawer, "drawer")):
                with self.subTest(what):
                    self.assertFalse(session.hidden(window), what)
                    self.assertTrue(session.mapped(window), what)
                    self.assertGreater(order.index(window), order.index(document), order)
            self.assertEqual(session.active_window(), document)

            # Still so once the main window has been active again and the document anew.
            session.activate(main)
            session.activate(document)
            time.sleep(1.0)
            self.assertFalse(session.hidden(floating) or session.hidden(drawer))
            self.assertQuitsCleanly(session, program, main)


if __name__ == "__main__":
    harness.run_tests()
