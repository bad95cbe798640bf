"""The main window on laptop screens (1366x768, 1280x800), lower than the window: the window
keeps to the screen and its content scrolls. No edge leaves the drawer room there: the window
makes room for it, and the drawer comes out whole on the screen, against the window's edge,
over none of its controls, and follows the window."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

PANEL_TITLE = "Sans_titre"  # the drawer's
BEVEL_NAME = "Bevel Bouton On/Off"
SCREENS = [(1366, 768), (1280, 800)]
SETTLE = 5  # seconds for a window to reach its place (slides last 200 ms)


def inside(outer: harness.Rect, inner: harness.Rect) -> bool:
    return (inner.x >= outer.x and inner.y >= outer.y
            and inner.x + inner.width <= outer.x + outer.width
            and inner.y + inner.height <= outer.y + outer.height)


def overlap(a: harness.Rect, b: harness.Rect) -> bool:
    return (a.x < b.x + b.width and b.x < a.x + a.width
            and a.y < b.y + b.height and b.y < a.y + a.height)


def touching_edge(frame: harness.Rect, drawer: harness.Rect) -> str | None:
    """The frame's edge the drawer stands against, outside the frame, or None."""
    across = drawer.x < frame.x + frame.width and frame.x < drawer.x + drawer.width
    down = drawer.y < frame.y + frame.height and frame.y < drawer.y + drawer.height
    if across and drawer.y == frame.y + frame.height:
        return "bottom"
    if across and drawer.y + drawer.height == frame.y:
        return "top"
    if down and drawer.x == frame.x + frame.width:
        return "right"
    if down and drawer.x + drawer.width == frame.x:
        return "left"
    return None


class SmallScreen(harness.DisplayTest):
    session_class = harness.DisplaySession  # the frames' extents as X11 window managers give them

    def frame_of(self, session: harness.DisplaySession, window: int) -> harness.Rect:
        """The window with the window manager's frame around it."""
        area = session.window_geometry(window)
        extents = session._run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"])
        if "=" not in extents:
            return area
        left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        return harness.Rect(area.x - left, area.y - top, area.width + left + right,
                            area.height + top + bottom)

    def bevel_button(self, session: harness.DisplaySession,
                     program: harness.Program) -> harness.AccessibleNode:
        window = self.main_frame(session, program, depth=12)
        return window.find(name=BEVEL_NAME, where=lambda node: node.role != "label")

    def test_drawerComesOutWholeAgainstTheWindowItMadeRoomFor(self):
        for width, height in SCREENS:
            with self.subTest(screen=f"{width}x{height}", family=harness.FAMILY):
                self.drawer_on(width, height)

    def drawer_on(self, width: int, height: int) -> None:
        screen = harness.Rect(0, 0, width, height)
        with self.session(f"-{width}x{height}", screen=f"{width}x{height}x24") as session:
            program, main = self.start(session)
            frame = harness.poll(lambda: self.frame_of(session, main),
                                 until=lambda f: inside(screen, f), timeout=SETTLE)
            self.assertTrue(inside(screen, frame), f"main window's frame at {frame}")
            frame = harness.poll(lambda: self.frame_of(session, main), until=harness.settled(),
                                 timeout=SETTLE)
            session.screenshot("main")

            # Clicked where it shows. Where it sits below the view at first, a screen reader
            # presses it all the same (the keyboard would scroll it into view).
            bevel = self.bevel_button(session, program).extents
            view = session.window_geometry(main)
            clicked = view.contains(*bevel.center) and view.contains(bevel.x, bevel.y)
            if clicked:
                session.click_at(*bevel.center)
            else:
                session.do_action(program, self.bevel_button(session, program), "Press")
            drawer = session.find_window(PANEL_TITLE, program=program)
            placed = harness.poll(
                lambda: (session.window_geometry(drawer), self.frame_of(session, main)),
                until=harness.settled(), timeout=SETTLE)
            placed, made_room = placed
            session.screenshot("drawer-out")
            self.assertTrue(inside(screen, placed), f"drawer at {placed}")
            self.assertIsNotNone(touching_edge(made_room, placed),
                                 f"drawer at {placed}, main window's frame at {made_room}")
            self.assertFalse(overlap(made_room, placed),
                             f"drawer at {placed} over the main window at {made_room}")
            self.assertTrue(inside(screen, made_room), f"main window's frame at {made_room}")
            # The window that gave up part of its view keeps the button clicked in it.
            bevel = self.bevel_button(session, program).extents
            self.assertFalse(overlap(bevel, placed), f"drawer at {placed} over the bevel "
                             f"button at {bevel}")
            if clicked:
                self.assertTrue(inside(session.window_geometry(main), bevel),
                                f"bevel button at {bevel}, main window at {made_room}")

            # Moved by the user, the window takes the drawer with it (sideways: the window
            # manager keeps a window as tall as the screen from going lower).
            # xdotool places the window's own area, inside the frame.
            area = session.window_geometry(main)
            session.move_window(main, area.x + 30, area.y)
            moved = harness.poll(lambda: self.frame_of(session, main),
                                 until=lambda f: f.x != made_room.x or f.y != made_room.y,
                                 timeout=SETTLE)
            moved = harness.poll(lambda: self.frame_of(session, main), until=harness.settled(),
                                 timeout=SETTLE)
            self.assertNotEqual((moved.x, moved.y), (made_room.x, made_room.y))
            shift = (moved.x - made_room.x, moved.y - made_room.y)
            expected = harness.Rect(placed.x + shift[0], placed.y + shift[1], placed.width,
                                    placed.height)
            followed = harness.poll(lambda: session.window_geometry(drawer),
                                    until=lambda g: g == expected, timeout=SETTLE)
            self.assertEqual(followed, expected, f"main window moved to {moved}")
            self.assertFalse(overlap(moved, followed))
            session.screenshot("drawer-moved")

            # In again, the window has its size back.
            session.do_action(program, self.bevel_button(session, program), "Press")
            session.wait_window_gone(PANEL_TITLE, timeout=SETTLE)
            back = harness.poll(lambda: self.frame_of(session, main),
                                until=lambda f: (f.width, f.height) == (frame.width, frame.height),
                                timeout=SETTLE)
            self.assertEqual((back.width, back.height), (frame.width, frame.height))

            self.assertQuitsCleanly(session, program, main)


if __name__ == "__main__":
    harness.run_tests()
