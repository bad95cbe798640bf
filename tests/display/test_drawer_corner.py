"""The drawer of a main window in the output's bottom-right corner, under the Wayland compositors
(--backend wayland for headless sway, weston, mutter or kwin each nested in its Xvfb): no edge
it can grow on has room, and the window gives up part of its view instead (its content
scrolls), so that the drawer is wholly on the output and stands against the window's view.

AT-SPI places are the window's own on Wayland: the drawer, the view and the bevel button are
compared there, and put on the output from the content's place found on the screen."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_compositors as compositors  # noqa: E402
import test_secondary as secondary  # noqa: E402

SETTLE = 5
BEVEL_NAME = "Bevel Bouton On/Off"
SWAY_SCREEN = "1920x1080x24"


def overlap(a: harness.Rect, b: harness.Rect) -> bool:
    return (min(a.width, a.height, b.width, b.height) > 0
            and a.x < b.x + b.width and b.x < a.x + a.width
            and a.y < b.y + b.height and b.y < a.y + a.height)


def visible_part(a: harness.Rect, view: harness.Rect) -> harness.Rect:
    """The part of `a` inside `view` (empty when none)."""
    x, y = max(a.x, view.x), max(a.y, view.y)
    right = min(a.x + a.width, view.x + view.width)
    bottom = min(a.y + a.height, view.y + view.height)
    return harness.Rect(x, y, max(0, right - x), max(0, bottom - y))


@unittest.skipIf(harness.backend() == "x11", "runs under a Wayland compositor")
class DrawerCorner(harness.DisplayTest):
    # The compositor tests' own ways of finding, moving and clicking the main window.
    start_nested = compositors.Compositors.start
    move_by = compositors.Compositors.move_by
    text_area_at = compositors.Compositors.text_area_at

    def open(self):
        if harness.backend() == "wayland":
            return self.session(screen=SWAY_SCREEN)
        return self.session()

    def start_in_corner(self, session) -> tuple[harness.Program, harness.Rect]:
        """Starts the program and puts its main window in the output's bottom-right corner;
        returns the program and the content's place on the output."""
        width, height = session.screen_size
        if harness.backend() == "wayland":
            program, main = self.start(session, ready="quit", places=True)
            # The surface's corner on the output's. sway places the container, whose title bar
            # its tree leaves out: once more by what is left.
            frame, area = session.frame_geometry(main), session.window_geometry(main)
            at = [width - (area.x + area.width - frame.x),
                  height - (area.y + area.height - frame.y)]
            for _ in range(2):
                session.move_window(main, *at)
                area = harness.poll(lambda: session.window_geometry(main),
                                    until=harness.settled(), timeout=SETTLE)
                at[0] -= area.x + area.width - width
                at[1] -= area.y + area.height - height
            self.assertEqual((area.x + area.width, area.y + area.height), (width, height))
            return program, harness.content_area(session, main)
        program, content = self.start_nested(session)
        # The frame's bottom on the output's bottom, its right on the output's right: in two
        # drags, the second one short, which compositors follow more surely.
        for share in (0.8, 1.0):
            content = self.move_by(
                session, content, int(share * (width - 2 - (content.x + content.width))),
                int(share * (height - 2 - (content.y + content.height))))
        return program, content

    def parts(self, session, program) -> dict[str, harness.Rect | None]:
        """The drawer, the content's view, the menu bar and the bevel button, in the window."""
        frame = self.main_frame(session, program)

        def extents(node) -> harness.Rect | None:
            return node.extents if node is not None else None

        def first(**conditions):
            found = frame.find_all(**conditions)
            return found[0] if found else None

        bar = extents(first(role="menu bar"))

        def at_content_top(node) -> bool:
            return (bar is not None and node.showing and node.extents is not None
                    and (node.extents.x, node.extents.y) == (bar.x, bar.y + bar.height)
                    and node.extents.width >= secondary.DRAWER_SIZE[0])

        # The view is the tallest of the parts other than the content that start at the
        # content's top left: the scroll area, not its viewport between the scroll bars.
        content = first(where=lambda n: n.extents is not None and (
            n.extents.width, n.extents.height) == (1040, secondary.CONTENT_HEIGHT))
        views = sorted((n.extents for n in frame.find_all(where=at_content_top)
                        if content is None or n.path != content.path),
                       key=lambda e: -e.height)
        return {
            "window": frame.extents,
            "content": extents(content),
            "drawer": extents(first(where=lambda n: n.showing and n.extents is not None and (
                n.extents.width, n.extents.height) == secondary.DRAWER_SIZE)),
            "view": views[0] if views else None,
            "bar": bar,
            "bevel": extents(first(name=BEVEL_NAME, where=lambda n: n.role != "label")),
        }

    def press_bevel(self, session, program) -> None:
        frame = self.main_frame(session, program)
        session.do_action(program, frame.find(name=BEVEL_NAME, where=lambda n: n.role != "label"),
                          "Press")

    def test_drawerInTheCornerIsWhollyOnTheOutputAgainstTheWindowsView(self):
        with self.open() as session:
            program, content = self.start_in_corner(session)
            width, height = session.screen_size
            session.screenshot("corner")
            self.assertGreater(content.y + content.height + secondary.DRAWER_SIZE[1], height)
            self.assertGreater(content.x + content.width + secondary.DRAWER_SIZE[0], width)
            # Clicked where it shows; where the compositor made the window too short for it, a
            # screen reader presses it all the same.
            before = self.parts(session, program)
            bevel, window = before["bevel"], before["window"]
            clicked = bevel.y + bevel.height <= window.height
            if clicked:
                self.press(session, content, "bevel button")
            else:
                self.press_bevel(session, program)

            harness.wait_until(lambda: self.parts(session, program)["drawer"], SETTLE,
                               "the drawer to come out")
            parts = harness.poll(lambda: self.parts(session, program), until=harness.settled(),
                                 timeout=SETTLE)
            session.screenshot("drawer-out")
            drawer, view = parts["drawer"], parts["view"]
            self.assertIsNotNone(view, "no view below the menu bar")
            self.assertLess(view.height, secondary.CONTENT_HEIGHT, "the view gave up no rows")
            # Against the view's bottom or right edge, in the strip the view gave up.
            below = drawer.y == view.y + view.height and view.x <= drawer.x
            beside = drawer.x == view.x + view.width and view.y <= drawer.y
            self.assertTrue(below or beside, f"drawer at {drawer}, the window's view at {view}")
            self.assertFalse(overlap(drawer, view), f"drawer at {drawer} over the view {view}")
            # Over no part of the bevel button that shows (a part scrolled out of the view hides
            # under the view's edge, not under the drawer).
            self.assertFalse(overlap(drawer, visible_part(parts["bevel"], view)),
                             f"drawer at {drawer} over the bevel button at {parts['bevel']}")
            # On the output, where its text area shows. A compositor may have moved the window as
            # it changed size: the first red swatch, scrolled with the content, tells where the
            # window's places are on the output.
            red = harness.NestedWaylandSession.find_colour(session, compositors.RED)
            self.assertIsNotNone(red)
            scrolled = parts["content"]
            shift = (red[0] - compositors.RED_SWATCH[0] - scrolled.x,
                     red[1] - compositors.RED_SWATCH[1] - scrolled.y)
            on_output = harness.Rect(drawer.x + shift[0], drawer.y + shift[1], drawer.width,
                                     drawer.height)
            self.assertTrue(on_output.x >= 0 and on_output.y >= 0
                            and on_output.x + on_output.width <= width
                            and on_output.y + on_output.height <= height,
                            f"drawer at {on_output} on a {width}x{height} output")
            self.assertTrue(self.text_area_at(session, on_output),
                            f"no drawer's text area on the output at {on_output}")
            # The bevel button clicked was kept in view, and takes the drawer back in.
            bevel = parts["bevel"]
            if clicked:
                self.assertTrue(overlap(bevel, view), f"bevel button at {bevel}, view at {view}")
                session.click_at(bevel.x + shift[0] + bevel.width // 2,
                                 bevel.y + shift[1] + bevel.height // 2)
            else:
                self.press_bevel(session, program)
            harness.wait_until(lambda: not self.parts(session, program)["drawer"], SETTLE,
                               "the drawer to go in")
            self.assertQuitsCleanly(session, program)


if __name__ == "__main__":
    harness.run_tests()
