"""When the system around the program fails: the X server dies, the accessibility bus hangs, the
session ends with a signal, the platform asked for cannot start. The program ends or goes on
as a user can read it: one line on stderr, a plain exit code, never a crash or a hang."""

import contextlib
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
DISPLAY_LOST = "vitrine: the connection to the display"
WITHOUT_ACCESSIBILITY = "starting without accessibility"


def stderr_lines(program: harness.Program) -> list[str]:
    return [line for line in program.stderr().splitlines() if line.strip()]


class SystemFailures(harness.DisplayTest):
    session_class = harness.DisplaySession  # an X server to kill, and the xcb platform

    def open_document_and_type(self, session, main: int, program: harness.Program) -> int:
        document = self.new_document(session, program, main)
        session.activate(document)
        session.type_text("abc")
        return document

    def test_xServerKilledWithADocumentOpenEndsTheProgramWithOneLine(self):
        with self.session() as session:
            program, main = self.start(session, ready="window")
            self.open_document_and_type(session, main, program)
            harness.wait_until(lambda: any("abc" in node.text for node in session.accessible_tree(
                program, depth=40).walk()), 10, "the typed text to reach the document")
            session.kill_x_server()
            code = program.wait(timeout=5)
            lines = stderr_lines(program)
            self.assertEqual(code, 1, program.stderr())  # an exit, not a signal
            self.assertEqual(len(lines), 1, program.stderr())
            self.assertTrue(lines[0].startswith(DISPLAY_LOST), lines[0])
            self.assertIn(session.display, lines[0])

    def test_quitSignalsCloseTheProgramThroughItsQuitSequence(self):
        with self.session() as session:
            for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(signal.Signals(signum).name):
                    program, main = self.start(session, ready="window")
                    self.open_document_and_type(session, main, program)
                    os.kill(program.pid, signum)
                    self.assertEqual(program.wait(timeout=2), 0, program.stderr())
                    self.assertEqual(stderr_lines(program), [])
                    session.wait_window_gone(MAIN_TITLE, timeout=5)

    def test_hungAccessibilityBusAtStartCostsOnlyAccessibility(self):
        with self.session() as session:
            daemon = session.accessibility_bus_daemon()
            os.kill(daemon, signal.SIGSTOP)
            try:
                program, main = self.start(session, ready="window", timeout=10)
                lines = harness.poll(lambda: stderr_lines(program), until=bool, timeout=2)
                self.assertEqual(len(lines), 1, program.stderr())
                self.assertIn(WITHOUT_ACCESSIBILITY, lines[0])
                # It answers: a document opens, and a quit signal ends it plainly.
                self.open_document_and_type(session, main, program)
            finally:
                os.kill(daemon, signal.SIGCONT)
            os.kill(program.pid, signal.SIGTERM)
            self.assertEqual(program.wait(timeout=2), 0, program.stderr())
            self.assertEqual(len(stderr_lines(program)), 1, program.stderr())

    def test_accessibilityBusHungWhileRunningLeavesTheProgramAnswering(self):
        with self.session() as session:
            program, main = self.start(session, ready="quit")
            daemon = session.accessibility_bus_daemon()
            os.kill(daemon, signal.SIGSTOP)
            try:
                self.open_document_and_type(session, main, program)
                self.new_document(session, program, main, "Document 2")
            finally:
                os.kill(daemon, signal.SIGCONT)
            # AT-SPI answers again, and shows what happened while it was away.
            window_menu = harness.poll(lambda: session.menu(program, "Fenêtre").names,
                                       until=lambda names: "Document 2" in names, timeout=20)
            self.assertIn("Document 1", window_menu)
            self.assertIn("Document 2", window_menu)
            self.assertTrue(program.running())
            self.assertNoAlarm(program)


class UnusablePlatform(harness.DisplayTest):
    """With a working X display: the platform asked for, or the display named, is what fails,
    and the one line says which."""

    session_class = harness.DisplaySession

    def test_commandLinesGiveTheirExitCodeAndFirstLine(self):
        cases = [
            # label, arguments, environment, exit code, first line of stderr
            ("no such platform", [], {"QT_QPA_PLATFORM": "nonexistent"}, 1,
             'vitrine: Qt has no platform "nonexistent"'),
            ("no such platform on the command line", ["-platform", "nonexistent"], {}, 1,
             'vitrine: Qt has no platform "nonexistent"'),
            ("Wayland without a compositor", [], {"QT_QPA_PLATFORM": "wayland"}, 1,
             'vitrine: the platform "wayland" cannot open the display "wayland-0".'),
            ("X display named but unreachable", ["-display", ":97"], {}, 1,
             'vitrine: the platform "xcb" cannot open the display ":97".'),
            ("unknown option, one dash", ["-foo"], {}, 2, "vitrine: Unknown option: -foo"),
            ("unknown option, two dashes", ["--foo"], {}, 2, "vitrine: Unknown option: --foo"),
            ("the program's own option with one dash", ["-lang", "en"], {}, 2,
             "vitrine: Unknown option: -lang"),
        ]
        with self.session(accessibility=False) as session:
            for label, arguments, env, code, first_line in cases:
                with self.subTest(label):
                    program = self.launch(session, *arguments, env=env)
                    self.assertEqual(program.wait(timeout=15), code, program.stderr())
                    lines = stderr_lines(program)
                    self.assertTrue(lines and lines[0].startswith(first_line), program.stderr())
                    if code == 1:
                        self.assertEqual(len(lines), 1, program.stderr())

    def test_qtOptionsReachQt(self):
        with self.session(accessibility=False) as session:
            program, window = self.start(session, "-platform", "xcb", "-style", "fusion",
                                         "-reverse", "-qwindowgeometry", "+40+60", "--lang",
                                         "en", title="I am a standard window", ready="window")
            # -qwindowgeometry places the first window; its frame goes around that point.
            area = session.window_geometry(window)
            self.assertLess(abs(area.x - 40), 30, area)
            self.assertLess(abs(area.y - 60), 60, area)
            with contextlib.suppress(ProcessLookupError):
                os.kill(program.pid, signal.SIGTERM)
            self.assertEqual(program.wait(timeout=2), 0, program.stderr())
            self.assertEqual(stderr_lines(program), [])


if __name__ == "__main__":
    harness.run_tests()
