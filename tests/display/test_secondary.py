"""The drawer and the floating window on a real display server: where they stand, and how the
floating window stacks against the program's and other programs' windows. With --backend
wayland, under headless sway: the drawer, drawn in the window's own surface there, and the
floating window, an ordinary window there; the X11 window manager's checks are skipped. The
sheet has test_sheet.py."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
FLOAT_TITLE = "Fenêtre flottante"
PANEL_TITLE = "Sans_titre"  # the drawer's
CONTENT_HEIGHT = harness.CONTENT_HEIGHT
STARTUP_TIMEOUT = harness.STARTUP_TIMEOUT
SETTLE = 5  # seconds for a window to reach its place (slides last 200 ms)

FERMER_IN_FLOAT = (262 + 40, 136 + 10)
DRAWER_SIZE = (414, 126)
TEXT_IN_DRAWER = (20 + 60, 14 + 40)  # inside its text area
X11_ONLY = "places and stacks windows as only an X11 window manager lets a program do"


class Secondary(harness.DisplayTest):
    def start(self, session: harness.DisplaySession) -> tuple[harness.Program, int]:
        # The window can be listed before it has opened; a click then may find nothing to take
        # it (a slow build under load has shown it).
        return super().start(session, ready="quit", places=True)

    def move(self, session: harness.DisplaySession, window: int, x: int, y: int) -> None:
        before = session.window_geometry(window)
        session.move_window(window, x, y)
        harness.wait_until(lambda: session.window_geometry(window) != before, SETTLE,
                           f"window {window} to move")

    def stacking(self, session: harness.DisplaySession) -> list[int]:
        """The managed windows, bottom to top."""
        out = session._run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        return [int(word.strip(","), 16) for word in out.split("#", 1)[1].split()]

    def above(self, session: harness.DisplaySession, window: int) -> bool:
        """Whether the window asks the window manager to keep it above the others."""
        return "_NET_WM_STATE_ABOVE" in session._run(["xprop", "-id", str(window),
                                                      "_NET_WM_STATE"])

    @unittest.skipIf(harness.backend() == "wayland", X11_ONLY)
    def test_floatingWindowIsPlacedFromTheMainWindowAndItsButtonOneAtATime(self):
        with self.session() as session:
            program, main = self.start(session)
            self.move(session, main, 150, 90)
            content = harness.content_area(session, main)
            expected = harness.Rect(content.x + 657, content.y + 120, 362, 176)

            self.press(session, main, "float button")
            floating = session.find_window(FLOAT_TITLE, program=program)
            placed = harness.poll(lambda: session.window_geometry(floating),
                                  until=lambda g: g == expected, timeout=SETTLE)
            self.assertEqual(placed, expected)
            session.screenshot("floating-over-its-button")

            # Moved away, a press brings the same window back.
            self.move(session, floating, 40, 700)
            self.press(session, main, "float button")
            back = harness.poll(lambda: session.window_geometry(floating),
                                until=lambda g: g == expected, timeout=SETTLE)
            self.assertEqual(back, expected)
            self.assertEqual(session.window_ids(FLOAT_TITLE), [floating])

            # Closed by its own button, the next press opens a new one at the same place.
            session.click(floating, *FERMER_IN_FLOAT)
            session.wait_window_gone(FLOAT_TITLE)
            self.press(session, main, "float button")
            again = session.find_window(FLOAT_TITLE, program=program)
            self.assertNotEqual(again, floating)
            placed = harness.poll(lambda: session.window_geometry(again),
                                  until=lambda g: g == expected, timeout=SETTLE)
            self.assertEqual(placed, expected)
            self.assertQuitsCleanly(session, program, main)

    @unittest.skipIf(harness.backend() == "wayland", X11_ONLY)
    def test_floatingWindowStaysAboveTheProgramsWindowsButNotAboveOtherPrograms(self):
        with self.session() as session:
            program, main = self.start(session)
            self.press(session, main, "float button")
            floating = session.find_window(FLOAT_TITLE, program=program)

            document = self.new_document(session, program, main, front=True)
            order = harness.poll(lambda: self.stacking(session),
                                 until=lambda o: o.index(floating) > o.index(document),
                                 timeout=SETTLE)
            self.assertGreater(order.index(floating), order.index(document), order)
            self.assertTrue(self.above(session, floating))
            session.screenshot("floating-above-document")

            # Another program coming to the front covers it...
            other = self.launch(session)
            others = harness.wait_until(
                lambda: [w for w in session.window_ids(MAIN_TITLE) if w != main],
                STARTUP_TIMEOUT, "the other program's window")
            session.activate(others[0])
            order = harness.poll(lambda: self.stacking(session),
                                 until=lambda o: o.index(others[0]) > o.index(floating),
                                 timeout=SETTLE)
            self.assertGreater(order.index(others[0]), order.index(floating), order)
            self.assertFalse(self.above(session, floating))

            # ...until one of ours is active again.
            session.activate(document)
            order = harness.poll(
                lambda: self.stacking(session),
                until=lambda o: o.index(floating) > max(o.index(document), o.index(others[0])),
                timeout=SETTLE)
            self.assertGreater(order.index(floating), order.index(document), order)
            self.assertGreater(order.index(floating), order.index(others[0]), order)
            self.assertTrue(self.above(session, floating))
            self.assertTrue(other.running())

    @unittest.skipIf(harness.backend() == "wayland", X11_ONLY)
    def test_drawerSlidesOutUnderTheMainWindowFollowsItAndSlidesBack(self):
        with self.session() as session:
            program, main = self.start(session)
            self.press(session, main, "bevel button")
            drawer = session.find_window(PANEL_TITLE, program=program)

            def expected() -> harness.Rect:
                area = session.window_geometry(main)
                extents = session._run(["xprop", "-id", str(main), "_NET_FRAME_EXTENTS"])
                frame_bottom = int(extents.rsplit(",", 1)[1])
                return harness.Rect(area.x, area.y + area.height + frame_bottom, 414, 126)

            placed = harness.poll(lambda: session.window_geometry(drawer),
                                  until=lambda g: g == expected(), timeout=SETTLE)
            self.assertEqual(placed, expected())
            session.screenshot("drawer-out")

            self.move(session, main, 200, 60)
            followed = harness.poll(lambda: session.window_geometry(drawer),
                                    until=lambda g: g == expected(), timeout=SETTLE)
            self.assertEqual(followed, expected())

            self.press(session, main, "bevel button")
            session.wait_window_gone(PANEL_TITLE)
            self.press(session, main, "bevel button")
            self.assertEqual(session.find_window(PANEL_TITLE, program=program), drawer)
            placed = harness.poll(lambda: session.window_geometry(drawer),
                                  until=lambda g: g == expected(), timeout=SETTLE)
            self.assertEqual(placed, expected())

            # Quitting with the drawer out and the floating window open ends cleanly.
            self.press(session, main, "float button")
            session.find_window(FLOAT_TITLE, program=program)
            self.assertQuitsCleanly(session, program, main)

    # ----- under Wayland --------------------------------------------------------------------

    def rows_changed(self, session, before: bytes, area: harness.Rect) -> list[bool]:
        """For each row of `area`, whether its pixels differ from `before`'s."""
        now = session.grab(area)
        stride = area.width * 3
        return [now[row * stride:(row + 1) * stride] != before[row * stride:(row + 1) * stride]
                for row in range(area.height)]

    def strip_under(self, area: harness.Rect) -> harness.Rect:
        """The drawer's column below a window's surface `area`, a little deeper than the
        drawer."""
        return harness.Rect(area.x + 40, area.y + area.height, DRAWER_SIZE[0] - 80,
                            DRAWER_SIZE[1] + 20)

    def assert_drawer_under(self, session, window: int, area: harness.Rect,
                            background: bytes) -> None:
        # The drawer's rows start on the first line below the window's content and end at its
        # height (and the compositor's border below it): what was the desktop there is
        # covered, and no more.
        strip = self.strip_under(area)
        surface, frame = session.window_geometry(window), session.frame_geometry(window)
        border = (frame.y + frame.height) - (surface.y + surface.height)
        covered = DRAWER_SIZE[1] + border
        expected = [True] * covered + [False] * (strip.height - covered)
        changed = harness.poll(lambda: self.rows_changed(session, background, strip),
                               until=lambda c: c == expected, timeout=SETTLE)
        self.assertEqual(changed, expected)

    def drawer_node(self, session, program) -> harness.AccessibleNode:
        """The drawer over AT-SPI: the part of the program's tree of its size."""
        tree = session.accessible_tree(program, depth=50)
        return next(node for node in tree.walk() if node.extents and node.showing
                    and (node.extents.width, node.extents.height) == DRAWER_SIZE)

    def drawer_text(self, session, program) -> str:
        """What the drawer's text area holds, read over AT-SPI."""
        return self.drawer_node(session, program).find(role="text").text

    def drawer_extents(self, session, program) -> harness.Rect:
        """The drawer's place in its window (AT-SPI gives places in the window on Wayland),
        once it has stopped sliding."""
        return harness.poll(lambda: self.drawer_node(session, program).extents,
                            until=harness.settled(), timeout=SETTLE, interval=0.1)

    @unittest.skipIf(harness.backend() != "wayland", "the Wayland drawer")
    def test_drawerOnWaylandGrowsTheWindowFollowsItTakesTypingAndGoesIn(self):
        with self.session() as session:
            program, main = self.start(session)
            self.move(session, main, 100, 40)
            closed = session.window_geometry(main)
            background = session.grab(self.strip_under(closed))
            self.press(session, main, "bevel button")
            # Moved while it slides out: drawn in the window, it comes along.
            self.move(session, main, 120, 50)

            # The window grows by the drawer's height, the drawer in the new strip below the
            # content.
            grown = harness.poll(lambda: session.window_geometry(main),
                                 until=lambda g: g.height == closed.height + DRAWER_SIZE[1],
                                 timeout=SETTLE)
            self.assertEqual((grown.width, grown.height),
                             (closed.width, closed.height + DRAWER_SIZE[1]))
            self.assert_drawer_under(session, main, harness.Rect(grown.x, grown.y, closed.width,
                                                           closed.height), background)
            session.screenshot("drawer-out")

            self.move(session, main, 300, 120)
            moved = session.window_geometry(main)
            self.assert_drawer_under(session, main, harness.Rect(moved.x, moved.y, closed.width,
                                                           closed.height), background)

            # A click in it, then typing, and the text is the drawer's.
            session.click_at(moved.x + TEXT_IN_DRAWER[0],
                             moved.y + closed.height + TEXT_IN_DRAWER[1])
            session.type_text("wayland")
            typed = harness.poll(lambda: self.drawer_text(session, program),
                                 until=lambda text: "wayland" in text, timeout=SETTLE)
            self.assertIn("wayland", typed)

            # The bevel button, never covered, takes it back in and the window shrinks back;
            # shortcuts still reach the window.
            bar = closed.height - CONTENT_HEIGHT  # the content's place in the grown window
            bevel = self.places["bevel button"].center
            session.click_at(moved.x + bevel[0], moved.y + bar + bevel[1])
            back = harness.poll(lambda: session.window_geometry(main),
                                until=lambda g: g.height == closed.height, timeout=SETTLE)
            self.assertEqual((back.width, back.height), (closed.width, closed.height))

            # Out again, then the output made too short for it below the window: it goes where
            # there is room, beside the window, wholly on the output.
            self.move(session, main, 100, 40)
            self.press(session, main, "bevel button")
            harness.poll(lambda: session.window_geometry(main),
                         until=lambda g: g.height == closed.height + DRAWER_SIZE[1],
                         timeout=SETTLE)
            session._run(["swaymsg", "output", "HEADLESS-1", "resolution", "1600x900"])
            beside = harness.poll(lambda: session.window_geometry(main),
                                  until=lambda g: g.width == closed.width + DRAWER_SIZE[0],
                                  timeout=SETTLE)
            self.assertEqual((beside.width, beside.height),
                             (closed.width + DRAWER_SIZE[0], closed.height))
            drawer = self.drawer_extents(session, program)
            on_screen = harness.Rect(beside.x + drawer.x, beside.y + drawer.y, drawer.width,
                                     drawer.height)
            self.assertEqual(on_screen.x, beside.x + closed.width)
            self.assertLessEqual(on_screen.y + on_screen.height, 900, on_screen)
            session.screenshot("drawer-output-shrunk")
            self.assertIn("wayland", self.drawer_text(session, program))
            self.assertQuitsCleanly(session, program, main)

    @unittest.skipIf(harness.backend() != "wayland", "the Wayland floating window")
    def test_floatingWindowOnWaylandOpensTakesAClickAndCloses(self):
        with self.session() as session:
            program, main = self.start(session)
            self.press(session, main, "float button")
            floating = session.find_window(FLOAT_TITLE, program=program)
            harness.wait_until(lambda: session.active_window() == floating, SETTLE,
                               "the floating window to take the keyboard")
            session.screenshot("floating")
            session.click(floating, *FERMER_IN_FLOAT)
            session.wait_window_gone(FLOAT_TITLE)
            self.assertTrue(program.running())

            # Keys reach it too: its one button has the focus, and the space bar presses it.
            self.press(session, main, "float button")
            floating = session.find_window(FLOAT_TITLE, program=program)
            session.key("space", window=floating)
            session.wait_window_gone(FLOAT_TITLE)
            self.assertQuitsCleanly(session, program, main)


if __name__ == "__main__":
    harness.run_tests()
