"""The main window on a laptop's 1366x768 screen, lower than the window: the window keeps to the
screen, its content scrolls, and the drawer comes out whole on the screen."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
PANEL_TITLE = "Sans_titre"  # the drawer's
BEVEL_NAME = "Bevel Bouton On/Off"
SCREEN = harness.Rect(0, 0, 1366, 768)
STARTUP_TIMEOUT = 20  # generous for sanitizer builds
SETTLE = 5  # seconds for a window to reach its place (slides last 200 ms)


class SmallScreen(unittest.TestCase):
    maxDiff = None

    def frame_of(self, session: harness.DisplaySession, window: int) -> harness.Rect:
        """The window with the window manager's frame around it."""
        area = session.window_geometry(window)
        extents = session._run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"])
        if "=" not in extents:
            return area
        left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        return harness.Rect(area.x - left, area.y - top, area.width + left + right,
                            area.height + top + bottom)

    @staticmethod
    def inside(outer: harness.Rect, inner: harness.Rect) -> bool:
        return (inner.x >= outer.x and inner.y >= outer.y
                and inner.x + inner.width <= outer.x + outer.width
                and inner.y + inner.height <= outer.y + outer.height)

    def test_windowKeepsToTheScreenAndTheDrawerOpensWhole(self):
        with harness.DisplaySession("test_small_screen", screen="1366x768x24") as session:
            program = session.launch([harness.program_under_test()])
            main = session.find_window(MAIN_TITLE, timeout=STARTUP_TIMEOUT, program=program)
            session.wait_accessible(program, role="menu bar", depth=0, timeout=STARTUP_TIMEOUT)
            frame = harness.poll(lambda: self.frame_of(session, main),
                                 until=lambda f: self.inside(SCREEN, f), timeout=SETTLE)
            self.assertTrue(self.inside(SCREEN, frame), f"main window's frame at {frame}")
            session.screenshot("main")

            # The bevel button sits below the view at first: a screen reader presses it all the
            # same, and the keyboard would scroll it into view.
            window = session.accessible_tree(program, role="frame", depth=12)
            session.do_action(program, window.find(name=BEVEL_NAME, role="toggle button"), "Press")
            drawer = session.find_window(PANEL_TITLE, program=program)
            placed = harness.poll(lambda: session.window_geometry(drawer),
                                  until=lambda g: self.inside(SCREEN, g) and g.height == 126,
                                  timeout=SETTLE)
            self.assertEqual((placed.width, placed.height), (414, 126))
            self.assertTrue(self.inside(SCREEN, placed), f"drawer at {placed}")
            # At one of the main window's edges: against it, or over it where no edge has room.
            frame = self.frame_of(session, main)
            near = (placed.x <= frame.x + frame.width and frame.x <= placed.x + placed.width
                    and placed.y <= frame.y + frame.height and frame.y <= placed.y + placed.height)
            self.assertTrue(near, f"drawer at {placed}, main window's frame at {frame}")
            session.screenshot("drawer-out")

            session.key("ctrl+q", window=main)
            self.assertEqual(program.wait(timeout=15), 0, program.stderr())
            self.assertEqual(program.alarming_stderr(), [], program.stderr())


if __name__ == "__main__":
    harness.run_tests()
