"""The main window's swatches, triangle and counter as a user and a screen reader meet them
on a real display: the swatch pixels on screen after the check boxes and radio buttons are
toggled through the accessibility bus and a popup row is clicked with the mouse, and the
triangle and the arrows pressed through the accessibility bus."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

RED, GREEN, BLUE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0)
MAGENTA = (255, 0, 255)

CHECK_BOXES = ["Je suis la Case à cocher 1", "Je suis la Case à cocher 2",
               "Je suis la Case à cocher 3"]
RADIO_BUTTONS = ["Je suis le Bouton radio 1", "Je suis le Bouton radio 2",
                 "Je suis le Bouton radio 3"]
POPUP_ROWS = ["Je suis un Menu local sur choix 1", "Je suis un Menu local sur choix 2",
              "Je suis un Menu local sur choix 3"]
COUNTER_TEXT = "JCi-contre des flèches UpDown "
TRIANGLE_TEXT = "Il faut cliquer pour pivoter le Triangle"


class Values(harness.DisplayTest):
    @staticmethod
    def swatch(frame: harness.AccessibleNode, which: str) -> harness.Rect:
        """Screen rectangle of a swatch; each is named by its colour and described by the
        control it goes with."""
        explained = {"popup": lambda d: d == POPUP_ROWS[0],
                     "radio": lambda d: d == "Je suis une GroupBox",
                     "check": lambda d: d.startswith("Nous sommes des cases à cocher")}
        return frame.find(role="filler", where=lambda n: explained[which](n.description)
                          and n.extents is not None).extents

    def assertSwatch(self, session, frame, which: str, colour: tuple[int, int, int]):
        area = self.swatch(frame, which)

        def colours() -> set[tuple[int, int, int]]:
            data = session.grab(area)
            return {tuple(data[i:i + 3]) for i in range(0, len(data), 3)}

        seen = harness.poll(colours, until=lambda c: c == {colour}, timeout=5)
        self.assertEqual(seen, {colour}, f"{which} swatch at {area}")

    def test_swatchesFollowScreenReaderTogglesAndAPopupRowClicked(self):
        with self.session() as session:
            program, window = self.start(session)
            frame = self.main_frame(session, program, depth=8)
            self.assertSwatch(session, frame, "popup", RED)
            self.assertSwatch(session, frame, "radio", RED)
            self.assertSwatch(session, frame, "check", BLACK)

            def toggle(name: str, role: str):
                session.do_action(program, frame.find(name=name, role=role), "Toggle")

            # A screen reader toggles without clicking.
            toggle(CHECK_BOXES[0], "check box")
            toggle(CHECK_BOXES[2], "check box")
            self.assertSwatch(session, frame, "check", MAGENTA)
            toggle(CHECK_BOXES[0], "check box")
            self.assertSwatch(session, frame, "check", BLUE)
            toggle(RADIO_BUTTONS[1], "radio button")
            self.assertSwatch(session, frame, "radio", GREEN)

            session.activate(window)
            session.click_at(*frame.find(role="combo box").extents.center)
            row = session.wait_accessible(
                program, name=POPUP_ROWS[2], role="list item", depth=0,
                until=lambda n: n.showing and n.extents is not None and n.extents.width > 0,
                timeout=5)
            session.click_at(*row.extents.center)
            self.assertSwatch(session, frame, "popup", BLUE)
            session.screenshot("swatches-blue-green-blue")
            self.assertTrue(program.running())

    def test_triangleAndArrowsPressedByAScreenReader(self):
        with self.session() as session:
            program, _ = self.start(session)
            frame = self.main_frame(session, program, depth=8)
            area = frame.find(role="text", where=lambda n: n.name.startswith(TRIANGLE_TEXT))
            triangle = frame.find(role="push button",
                                  where=lambda n: n.name.startswith(TRIANGLE_TEXT))

            def area_height() -> int:
                return session.accessible_tree(program, name=area.name, role="text",
                                               depth=0).extents.height

            self.assertEqual(area.extents.height, 23)
            session.do_action(program, triangle, "Press")
            self.assertEqual(harness.poll(area_height, until=lambda h: h == 130, timeout=5), 130)
            session.do_action(program, triangle, "Press")
            self.assertEqual(harness.poll(area_height, until=lambda h: h == 22, timeout=5), 22)

            # A label's accessible name is its text.
            def wait_counter(number: str) -> None:
                session.wait_accessible(program, name=COUNTER_TEXT + number, role="label",
                                        depth=0, timeout=5)

            wait_counter("0")
            session.do_action(program, frame.find(name="-", role="push button"), "Press")
            wait_counter("-1")
            # Presses within Qt's 100 ms click animation make one click: wait for each.
            for number in ("0", "1", "2"):
                session.do_action(program, frame.find(name="+", role="push button"), "Press")
                wait_counter(number)
            self.assertNoAlarm(program)


if __name__ == "__main__":
    harness.run_tests()
