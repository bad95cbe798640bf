"""The accessibility bus restarting under a running program, as a desktop session restarts it
while a screen reader listens: the program goes on, its keys go through at once, and what it
shows follows them."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
STARTUP_TIMEOUT = 20  # generous for sanitizer builds


class AccessibilityBus(unittest.TestCase):
    def test_accessibilityBusRestartingLeavesTheProgramAnswering(self):
        name = self.id().replace("__main__", "test_accessibility_bus")
        with harness.DisplaySession(name) as session:
            reader = harness.ScreenReader(session)  # it listens to the keys
            program = session.launch([harness.program_under_test()])
            window = session.find_window(MAIN_TITLE, timeout=STARTUP_TIMEOUT, program=program)
            reader.wait_heard(MAIN_TITLE, timeout=STARTUP_TIMEOUT)
            session.activate(window)
            session.key(*["Tab"] * 10)
            button = session.wait_accessible(
                program, name="Remplir la liste ci-dessous", role="push button", depth=0,
                until=lambda n: "focused" in n.states)
            assert button.extents is not None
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
            session.key("ctrl+n")  # and the keys that open a window still do
            session.find_window("Document 1", timeout=10, program=program)
            self.assertLess(time.monotonic() - started, 15)
            self.assertTrue(program.running)
            # Keys went straight to the program, not first to the bus that had gone. (Before,
            # Qt warns when the reader is slow to answer for a key: that is Qt's and Orca's.)
            self.assertNotIn("Not connected", program.stderr())
            self.assertEqual(program.alarming_stderr(), [], program.stderr())


if __name__ == "__main__":
    harness.run_screen_reader_tests("the accessibility bus test")
