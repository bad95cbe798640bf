"""The accessibility bus restarting under a running program, as a desktop session restarts it
while a screen reader listens: the program goes on, its keys go through at once, and what it
shows follows them."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


class AccessibilityBus(harness.DisplayTest):
    def test_accessibilityBusRestartingLeavesTheProgramAnswering(self):
        with self.session() as session:
            # The reader listens to the keys.
            reader, program, _ = self.start_with_reader(session)
            session.key(*["Tab"] * 10)
            button = session.wait_accessible(
                program, name="Remplir la liste ci-dessous", role="push button", depth=0,
                until=lambda n: "focused" in n.states)
            self.assertIsNotNone(button.extents)
            area = button.extents
            before = session.grab(area)

            # The desktop's session restarts the bus: the program loses its connection there.
            started = time.monotonic()
            harness.restart_accessibility_bus(session)
            session.key("space")  # starts the filling
            # The button shows its new caption, so the key went through at once.
            harness.wait_until(lambda: session.grab(area) != before, 5,
                               "the fill button to change its caption")
            # Qt 6.4 keeps the connection it lost and never joins the new bus: what it shows
            # can only be read again by a reader when it does.
            if any(pid == program.pid for _, pid in session.accessible_apps()):
                session.wait_accessible(program, name="Arrêter", role="push button", depth=0,
                                        timeout=5)
            self.new_document(session, program)  # and the keys that open a window still do
            self.assertLess(time.monotonic() - started, 15)
            self.assertTrue(program.running())
            # Keys went straight to the program, not first to the bus that had gone. (Before,
            # Qt warns when the reader is slow to answer for a key: that is Qt's and Orca's.)
            self.assertNotIn("Not connected", program.stderr())
            self.assertNoAlarm(program)


if __name__ == "__main__":
    harness.run_screen_reader_tests("the accessibility bus test")
