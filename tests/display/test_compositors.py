"""The drawer, the floating window, the Window menu and quitting under the desktops' own Wayland
compositors, each nested in its Xvfb so that the pointer and keyboard are real ones:
--backend weston, mutter or kwin (one CTest test per compositor).

These compositors tell no one where windows stand: the main window is found by its pixels (its
first red swatch), the other windows are reached by keys and read over AT-SPI."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_secondary as secondary  # noqa: E402

RED = (255, 0, 0)
RED_SWATCH = (23, 213)  # the first red pixel's place in the main window's content
PERCENT_NAME = "Valeur en %"  # the field's own name, read by screen readers
FLOAT_SIZE = (362, 176)
SETTLE = 5
TITLE_BAR_FROM_CONTENT = 38  # from the content's top up into the title bar
TOP = 90  # where the drawer test puts the content's top: room below for the drawer
LOW = 260  # where the other drawer test puts it: 60 rows below the window, too few for it
# The close box Qt draws in the title bar it draws itself (weston and mutter leave the
# decorations to the program), from the content's top left.
CLOSE_BOX = (1026, -34)
# kwin has no decoration theme here. kwin 5.27 still takes the decorations on itself and draws
# none; kwin 6.3 leaves them to the program, and Qt draws its own title bar. Its own means then,
# title bar or not: windows move with the Meta key held and close with Alt+F4.
DRAWS_NO_TITLE_BAR = {"weston": False, "mutter": False, "kwin": True}

# Whether each compositor brings a window forward when asked with the token of the input that
# chose it (xdg-activation); weston 10 offers no activation, and the window asks for attention.
ACTIVATES = {"weston": False, "mutter": True, "kwin": True}
# weston gives a click on a window that has a child window to the child instead.
GIVES_PARENT_CLICKS_TO_CHILD = {"weston": True, "mutter": False, "kwin": False}
SECONDARY = secondary.Secondary()  # its helpers that read the drawer


def changed_area(before: bytes, after: bytes, width: int) -> harness.Rect | None:
    """The bounding box of the pixels that differ between two pictures of one size, taken
    across the middle changed row (enough for one window that went)."""
    stride = width * 3
    rows = [y for y in range(len(before) // stride)
            if before[y * stride:(y + 1) * stride] != after[y * stride:(y + 1) * stride]]
    if not rows:
        return None
    middle = rows[len(rows) // 2]
    row_before = before[middle * stride:(middle + 1) * stride]
    row_after = after[middle * stride:(middle + 1) * stride]
    columns = [x for x in range(width) if row_before[x * 3:x * 3 + 3] != row_after[x * 3:x * 3 + 3]]
    return harness.Rect(columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)


@unittest.skipUnless(harness.backend() in harness.NESTED_COMPOSITORS,
                     "runs with --backend weston, mutter or kwin")
class Compositors(harness.DisplayTest):
    def start(self, session) -> tuple[harness.Program, harness.Rect]:
        """Starts the program; returns it and its main window's content area on the screen,
        which these compositors do not tell."""
        program = self.launch(session, env={"QT_LOGGING_RULES": "vitrine.activation.info=true"})
        harness.wait_quit_enabled(session, program)
        harness.wait_until(lambda: session.find_colour(RED), SETTLE,
                           "the main window's red swatch")
        # A compositor may still be placing the window as it first shows: its place counts once
        # it holds still.
        red = harness.poll(lambda: session.find_colour(RED), until=harness.settled(),
                           timeout=SETTLE, interval=0.3)
        content = harness.Rect(red[0] - RED_SWATCH[0], red[1] - RED_SWATCH[1], 1040,
                               secondary.CONTENT_HEIGHT)
        self.places = harness.control_places(session, program)
        return program, content

    def assert_whole(self, session, program) -> None:
        """The main window shows at its own size, menu bar and all its content, whoever draws
        its title bar (Qt's Wayland plugin took its title bar from the content under kwin)."""
        def size() -> tuple[int, int]:
            frame = self.main_frame(session, program)
            bar = frame.find(role="menu bar").extents
            return frame.extents.width, frame.extents.height - bar.y - bar.height

        whole = (1040, secondary.CONTENT_HEIGHT)
        self.assertEqual(harness.poll(size, until=lambda got: got == whole, timeout=SETTLE),
                         whole)

    def move_by(self, session, content: harness.Rect, dx: int, dy: int) -> harness.Rect:
        """Drags the main window by `dx`, `dy` (by its title bar, or with kwin's modifier
        where there is none); returns its content's new place."""
        if DRAWS_NO_TITLE_BAR[session.compositor]:
            grip, modifier = (content.x + 500, content.y + 30), "super"
        else:
            grip, modifier = (content.x + 300, content.y - TITLE_BAR_FROM_CONTENT), None
        target = (content.x + RED_SWATCH[0] + dx, content.y + RED_SWATCH[1] + dy)
        start = (content.x + RED_SWATCH[0], content.y + RED_SWATCH[1])
        for _ in range(2):
            session.drag(grip, (grip[0] + dx, grip[1] + dy), modifier=modifier)
            red = harness.poll(lambda: session.find_colour(RED),
                               until=lambda at: at is not None and abs(at[0] - target[0]) < 20
                               and abs(at[1] - target[1]) < 20, timeout=SETTLE)
            # mutter, busy with the window's new size, may let a drag go: once more then.
            if red != start:
                break
        self.assertIsNotNone(red)
        moved = harness.Rect(red[0] - RED_SWATCH[0], red[1] - RED_SWATCH[1], content.width,
                             content.height)
        # Compositors snap and resist at edges: half the way again or less, more or less.
        self.assertTrue(all(abs(went - asked) <= abs(asked) / 2 + 10 for went, asked
                            in ((moved.x - content.x, dx), (moved.y - content.y, dy))),
                        f"the window did not move by {dx}, {dy}: {content} -> {moved}")
        return moved

    def drawer_on_screen(self, session, program, content: harness.Rect) -> harness.Rect:
        """The drawer's place on the screen, out and still: its place in the window over
        AT-SPI (whose extents are the window's own on Wayland), the window's on the screen
        by its pixels."""
        def read() -> harness.Rect | None:
            tree = session.accessible_tree(program, depth=50)
            field = tree.find(name=PERCENT_NAME, role="text")
            drawer = next((node for node in tree.walk() if node.extents and node.showing
                           and (node.extents.width, node.extents.height)
                           == secondary.DRAWER_SIZE), None)
            if drawer is None or field.extents is None:
                return None
            place = self.places["percent field"]
            return harness.Rect(
                content.x + drawer.extents.x - field.extents.x + place.x,
                content.y + drawer.extents.y - field.extents.y + place.y,
                drawer.extents.width, drawer.extents.height)

        harness.wait_until(read, SETTLE, "the drawer to come out")
        return harness.poll(read, until=harness.settled(), timeout=SETTLE, interval=0.1)

    def assert_drawer_attached(self, session, program, content: harness.Rect) -> harness.Rect:
        """The drawer stands wholly on the output, against the window's bottom or right edge
        (past the compositor's or Qt's frame, a few pixels), clear of the bevel button, and
        its text area is on the screen where it should be."""
        drawer = self.drawer_on_screen(session, program, content)
        width, height = session.screen_size
        self.assertTrue(drawer.x >= 0 and drawer.y >= 0 and drawer.x + drawer.width <= width
                        and drawer.y + drawer.height <= height, f"off the output: {drawer}")
        below = 0 <= drawer.y - (content.y + content.height) <= 8
        beside = 0 <= drawer.x - (content.x + content.width) <= 8
        self.assertTrue(below or beside, f"{drawer} does not touch the window at {content}")
        bevel = self.places["bevel button"].center
        bevel = (content.x + bevel[0], content.y + bevel[1])
        self.assertFalse(drawer.contains(*bevel), f"{drawer} covers the bevel button")
        self.assertTrue(self.text_area_at(session, drawer),
                        f"no drawer's text area on the screen at {drawer}")
        return drawer

    def text_area_at(self, session, drawer: harness.Rect) -> bool:
        """Whether the drawer's white text area shows where the drawer at `drawer` has it."""
        row = session.grab(harness.Rect(drawer.x + secondary.TEXT_IN_DRAWER[0] - 30,
                                         drawer.y + secondary.TEXT_IN_DRAWER[1], 60, 1))
        return sum(1 for at in range(0, len(row), 3) if min(row[at:at + 3]) > 240) > 30

    def move_to_top(self, session, content: harness.Rect) -> harness.Rect:
        """Drags the main window by its title bar (above the menu bar, whoever draws it)
        until its content stands `TOP` pixels from the top; returns the content's new place."""
        grip = (content.x + 300, content.y - TITLE_BAR_FROM_CONTENT)
        session.drag(grip, (grip[0] - content.x + 60, grip[1] - content.y + TOP))
        red = harness.poll(lambda: session.find_colour(RED),
                           until=lambda at: at is not None and at[1] - RED_SWATCH[1] < TOP + 20,
                           timeout=SETTLE)
        self.assertIsNotNone(red)
        return harness.Rect(red[0] - RED_SWATCH[0], red[1] - RED_SWATCH[1], content.width,
                            content.height)

    def active_frame(self, session, program) -> str | None:
        """The title of the program's active window, over AT-SPI."""
        windows = session.accessible_tree(program, depth=1).children
        return next((w.name for w in windows if "active" in w.states), None)

    def floating_window(self, session, program):
        """The floating window over AT-SPI (the one window that is neither the main window
        nor a document), or None."""
        return next((w for w in session.accessible_tree(program, depth=1).children
                     if w.role == "frame" and "showing" in w.states
                     and w.name != secondary.MAIN_TITLE and not w.name.startswith("Document")),
                    None)

    def new_active_document(self, session, program, title: str) -> None:
        session.key("ctrl+n")
        harness.wait_until(lambda: self.active_frame(session, program) == title, SETTLE,
                           f"{title} to become active")

    def test_drawerGrowsTheWindowTakesTypingAndTheBevelButtonTakesItBack(self):
        with self.session() as session:
            program, content = self.start(session)
            self.assert_whole(session, program)
            content = self.move_to_top(session, content)
            below = harness.Rect(content.x + 40, content.y + content.height,
                                 secondary.DRAWER_SIZE[0] - 80, secondary.DRAWER_SIZE[1])
            background = session.grab(below)
            self.press(session, content, "bevel button")
            # The drawer fills the strip the window grew by, right below the content.
            # (Its first lines may match the window's own bottom edge drawn there before.)
            changed = harness.poll(
                lambda: SECONDARY.rows_changed(session, background, below)[4:],
                until=all, timeout=SETTLE)
            self.assertTrue(all(changed), changed)
            session.screenshot("drawer-out")

            session.click_at(content.x + secondary.TEXT_IN_DRAWER[0],
                             content.y + content.height + secondary.TEXT_IN_DRAWER[1])
            session.type_text("wayland")
            typed = harness.poll(
                lambda: SECONDARY.drawer_text(session, program),
                until=lambda text: "wayland" in text, timeout=SETTLE)
            self.assertIn("wayland", typed)

            # The bevel button is never covered: it takes the drawer back in.
            self.press(session, content, "bevel button")
            # What was there before shows again (to within the compositor's dithering).
            middle = harness.Rect(below.x, below.y + below.height // 2, below.width, 1)
            stride = middle.width * 3
            before = background[stride * (below.height // 2):stride * (below.height // 2 + 1)]

            def like_before(row: bytes) -> bool:
                return max(abs(a - b) for a, b in zip(row, before)) <= 8

            back = harness.poll(lambda: session.grab(middle), until=like_before, timeout=SETTLE)
            self.assertTrue(like_before(back), "the drawer's strip is still there")
            self.assertQuitsCleanly(session, program)

    def test_drawerWithNoRoomBelowStaysOnTheOutputFollowsMovesAndTheBevelButtonTakesItBack(self):
        with self.session() as session:
            program, content = self.start(session)
            content = self.move_by(session, content, 260 - content.x, LOW - content.y)
            width, height = session.screen_size
            self.assertGreater(content.y + content.height + secondary.DRAWER_SIZE[1], height,
                               f"room below the window at {content}")
            self.press(session, content, "bevel button")
            # Moved while it slides out: drawn in the window, it comes along.
            content = self.move_by(session, content, 100, 0)
            drawer = self.assert_drawer_attached(session, program, content)
            session.screenshot("drawer-no-room-below")
            # It follows a move of 200 pixels, and keeps its edge.
            before = content
            content = self.move_by(session, content, -200, 0)
            moved = self.assert_drawer_attached(session, program, content)
            self.assertEqual((moved.x - drawer.x, moved.y - drawer.y),
                             (content.x - before.x, content.y - before.y))
            # The bevel button takes it back in, and the window its strip.
            self.press(session, content, "bevel button")
            harness.wait_until(lambda: not self.text_area_at(session, moved), SETTLE,
                               "the drawer to go in")
            self.assertQuitsCleanly(session, program)

    def test_withTheFloatingWindowOpenTheMainWindowTakesClicksAndKeys(self):
        with self.session() as session:
            program, content = self.start(session)
            self.press(session, content, "float button")
            harness.wait_until(lambda: self.floating_window(session, program), SETTLE,
                               "the floating window to open")
            session.screenshot("floating")
            self.press(session, content, "percent field")
            if GIVES_PARENT_CLICKS_TO_CHILD[session.compositor]:
                # The first click went to the floating window; from then on it has no parent.
                harness.wait_until(lambda: "no parent" in program.stderr(), SETTLE,
                                   "the floating window to give up its parent")
                self.press(session, content, "percent field")
            harness.wait_until(
                lambda: self.active_frame(session, program) == secondary.MAIN_TITLE, SETTLE,
                "the main window to take the keyboard")
            session.key("End", "7")

            def percent() -> str:
                return session.accessible_tree(program, name=PERCENT_NAME, role="text").text

            value = harness.poll(percent, until=lambda text: "7" in text, timeout=SETTLE)
            self.assertIn("7", value)
            if GIVES_PARENT_CLICKS_TO_CHILD[session.compositor]:
                # Without a parent, nothing keeps it above the documents there.
                self.assertQuitsCleanly(session, program)
                return
            # Above the new document: once the floating window closes, what changes on the
            # screen is the whole of it.
            self.new_active_document(session, program, "Document 1")
            time.sleep(0.5)  # the compositor restacks it above its new parent
            session.screenshot("floating-and-document")
            width, height = session.screen_size
            screen = harness.Rect(0, 0, width, height)
            with_it = session.grab(screen)
            floating = self.floating_window(session, program)
            close = session.accessible_tree(program, name=floating.name, role="frame").find(
                role="push button")
            session.do_action(program, close, "Press")
            harness.wait_until(lambda: self.floating_window(session, program) is None, SETTLE,
                               "the floating window to close")
            time.sleep(0.3)
            changed = changed_area(with_it, session.grab(screen), width)
            self.assertIsNotNone(changed)
            self.assertGreaterEqual((changed.width, changed.height), FLOAT_SIZE, changed)
            self.assertQuitsCleanly(session, program)

    def open_window_menu(self, session, program) -> harness.Menu:
        """Opens the active window's Window menu with the keyboard; returns it, open."""
        session.key("alt")
        session.key("Right", "Right", "Down")
        menu = harness.poll(lambda: session.menu(program, "Fenêtre"),
                            until=lambda m: m.open, timeout=SETTLE)
        self.assertTrue(menu.open, "the keyboard did not open the Window menu")
        return menu

    def menu_bar_row(self, session, program, content: harness.Rect) -> tuple[bytes, int]:
        """The main window's menu bar as seen now: its most varied row of pixels, from its
        left end to the Window menu's title, and that row's place below the bar's top."""
        frame = self.main_frame(session, program)
        bar_node = frame.find(role="menu bar")
        bar = bar_node.extents
        title = bar_node.find(name="Fenêtre", role="menu item").extents
        strip = session.grab(harness.Rect(content.x + bar.x - frame.extents.x,
                                          content.y - bar.height,
                                          title.x + title.width - bar.x, bar.height))
        stride = len(strip) // bar.height
        rows = [strip[y * stride:(y + 1) * stride] for y in range(bar.height)]
        row = max(range(bar.height), key=lambda y: len(set(zip(*[iter(rows[y])] * 3))))
        return rows[row], row

    def window_menu_title_on_screen(self, session, program, title: str, bar_row: bytes,
                                    row: int, content: harness.Rect
                                    ) -> tuple[harness.Rect, tuple[int, int]]:
        """Where the Window menu's title of the window `title` shows on the screen. Its
        menu bar looks like the main window's: its row of pixels is looked for outside the
        main window, and the title's extents in its own window added to its place. Also
        returns the place of that window's origin on the screen."""
        width, height = session.screen_size
        stride = width * 3
        main = harness.Rect(content.x - 10, content.y - 60, content.width + 20, 70)

        def look() -> tuple[int, int] | None:
            screen = session.grab(harness.Rect(0, 0, width, height))
            for y in range(height):
                line = screen[y * stride:(y + 1) * stride]
                at = line.find(bar_row)
                while at >= 0 and (at % 3 or main.contains(at // 3, y)):
                    at = line.find(bar_row, at + 1)
                if at >= 0:
                    return at // 3, y - row
            return None

        # Found once the compositor has done showing the window.
        found = harness.poll(look, until=harness.settled(), timeout=SETTLE, interval=0.3)
        self.assertIsNotNone(found, f"no menu bar of {title} on the screen")
        frame = session.accessible_tree(program, name=title, role="frame")
        bar_node = frame.find(role="menu bar")
        bar = bar_node.extents
        menu = bar_node.find(name="Fenêtre", role="menu item").extents
        return harness.Rect(found[0] + menu.x - bar.x, found[1] + menu.y - bar.y,
                            menu.width, menu.height), (found[0] - bar.x, found[1] - bar.y)

    def drag_document_over(self, session, program, before: bytes,
                           content: harness.Rect) -> None:
        """Drags the new document, found where the screen changed since `before` in rows as
        wide as it is, over the main window's middle, clear of the floating window."""
        width, height = session.screen_size
        stride = width * 3
        frame = session.accessible_tree(program, name="Document 1", role="frame").extents
        after = harness.poll(lambda: session.grab(harness.Rect(0, 0, width, height)),
                             until=harness.settled(), timeout=SETTLE, interval=0.3)
        spans = []
        for y in range(height):
            old, new = before[y * stride:(y + 1) * stride], after[y * stride:(y + 1) * stride]
            if old == new:
                continue
            changed = [x for x in range(width) if old[x * 3:x * 3 + 3] != new[x * 3:x * 3 + 3]]
            # Qt's own title bar and borders make it a few pixels wider there.
            if 0 <= changed[-1] - changed[0] + 1 - frame.width <= 12:
                spans.append((y, changed[0]))
        self.assertTrue(spans, "the document did not show")
        top, left = spans[0][0], sorted(x for _, x in spans)[len(spans) // 2]
        # With the compositors' modifier, low in its text: the floating window may be over
        # its title bar.
        grip = (left + frame.width // 2, top + frame.height * 3 // 4)
        dx, dy = content.x + 300 - left, content.y + 150 - top
        session.drag(grip, (grip[0] + dx, grip[1] + dy), modifier="super")

    def document_window_menu(self, session, program) -> harness.Menu:
        """The Window menu of the document's own menu bar, read now."""
        bar = session.accessible_tree(program, name="Document 1", role="frame").find(
            role="menu bar")
        return harness._menu_from_node(bar.find(name="Fenêtre", role="menu item"))

    def test_withTheFloatingWindowOpenTheWindowMenuBringsTheMainWindowForward(self):
        if not ACTIVATES[harness.backend()]:
            self.skipTest(f"{harness.backend()} offers no activation")
        # The menu opened and its entry chosen with the keys; opened with a click on its
        # title, the entry chosen with the keys; or both with clicks.
        for opened, chosen in (("keys", "keys"), ("click", "keys"), ("click", "click")):
            with self.subTest(opened=opened, chosen=chosen), self.session() as session:
                program, content = self.start(session)
                bar_row, row = self.menu_bar_row(session, program, content)
                self.press(session, content, "float button")
                harness.wait_until(lambda: self.floating_window(session, program), SETTLE,
                                   "the floating window to open")
                width, height = session.screen_size
                before = harness.poll(lambda: session.grab(harness.Rect(0, 0, width, height)),
                                      until=harness.settled(), timeout=SETTLE, interval=0.3)
                self.new_active_document(session, program, "Document 1")
                if opened == "keys":
                    menu = self.open_window_menu(session, program)
                else:
                    self.drag_document_over(session, program, before, content)
                    title, origin = self.window_menu_title_on_screen(
                        session, program, "Document 1", bar_row, row, content)
                    session.click_at(*title.center)
                    menu = harness.poll(lambda: self.document_window_menu(session, program),
                                        until=lambda m: m.open, timeout=SETTLE)
                    self.assertTrue(menu.open, f"a click at {title.center} did not open it")
                self.assertEqual(menu.items[0].name, "Fenêtre principale")
                if chosen == "keys":
                    if opened == "click":
                        session.key("Down")
                    session.key("Return")
                else:
                    # Qt gives the popup's entries in the coordinates of the window it opened
                    # from.
                    entry = harness.poll(
                        lambda: self.document_window_menu(session, program).items[0].extents,
                        until=lambda at: at is not None and at.width > 0, timeout=SETTLE)
                    self.assertIsNotNone(entry)
                    session.click_at(origin[0] + entry.x + entry.width // 2,
                                     origin[1] + entry.y + entry.height // 2)
                harness.wait_until(
                    lambda: self.active_frame(session, program) == secondary.MAIN_TITLE,
                    SETTLE, "the main window to come forward")
                self.assertIn("activation asked with the keyboard's serial", program.stderr())
                self.assertIsNotNone(self.floating_window(session, program))
                session.screenshot(f"floating-window-menu-{opened}-{chosen}")
                self.assertQuitsCleanly(session, program)

    def test_windowMenuBringsTheMainWindowForwardAndItsCloseBoxAsksBeforeQuitting(self):
        with self.session() as session:
            program, content = self.start(session)
            self.new_active_document(session, program, "Document 1")
            self.open_window_menu(session, program)
            session.key("Return")  # the first entry: the main window
            if ACTIVATES[session.compositor]:
                harness.wait_until(
                    lambda: self.active_frame(session, program) == secondary.MAIN_TITLE,
                    SETTLE, "the main window to come forward")
                self.assertNotIn("asks for attention", program.stderr())
                # Asked with the serial the keyboard's surface got, not the last event's.
                self.assertIn("activation asked with the keyboard's serial", program.stderr())
            else:
                harness.wait_until(lambda: "asks for attention" in program.stderr(), SETTLE,
                                   "the main window to ask for attention")
            session.screenshot("window-menu-chosen")

            # Closing the document (File > Close), then the main window by its close box,
            # which asks first; Return quits.
            if self.active_frame(session, program) != secondary.MAIN_TITLE:
                session.key("ctrl+w")
                harness.wait_until(
                    lambda: self.active_frame(session, program) == secondary.MAIN_TITLE,
                    SETTLE, "the main window to be active once the document has closed")
            if DRAWS_NO_TITLE_BAR[session.compositor]:
                session.key("alt+F4")
            else:
                session.click_at(content.x + CLOSE_BOX[0], content.y + CLOSE_BOX[1])
            # Return goes to the sheet once its default button has the keyboard; on a busy
            # machine the sheet is named some time before it has come down and taken it.
            session.wait_accessible(program, name="Quitter", role="push button",
                                    until=lambda button: "focused" in button.states,
                                    timeout=10)
            session.key("Return")
            self.assertEndsCleanly(program)


if __name__ == "__main__":
    harness.run_tests()
