"""The program as a desktop meets it: the main window painted in French and with --lang, and
the program's icon and window class on every window. Run against the installed program too
(scripts/check-package). With VITRINE_SCREENSHOTS set to a folder, the main window in each
language is saved there as vitrine-fr.png and vitrine-en.png (`make screenshots`)."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
STARTUP_TIMEOUT = harness.STARTUP_TIMEOUT
FALLBACK = "no translation for the language '{}'; showing the built-in French."
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
# What the desktop entry's StartupWMClass names: X11 desktops match windows to it.
WM_CLASS = ("vitrine", "Vitrine")


def program_windows(session: harness.DisplaySession, program: harness.Program) -> list[int]:
    """The program's mapped windows, whatever their titles."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                          env=session.env, capture_output=True, text=True, timeout=10)
    return [int(word) for word in done.stdout.split()]


def xprop(session: harness.DisplaySession, window: int, name: str) -> str:
    done = subprocess.run(["xprop", "-id", str(window), name], env=session.env,
                          capture_output=True, text=True, timeout=10, check=True)
    return done.stdout


def window_icon(session: harness.DisplaySession, window: int) -> dict[int, list[int]]:
    """The window's icon as its window manager reads it: ARGB pixels by square size."""
    # In full (xprop stops at 250,000 bytes by default) and as plain numbers: width, height,
    # then width x height pixels, for each size in turn.
    done = subprocess.run(["xprop", "-len", "4000000", "-notype", "-id", str(window),
                           "-f", "_NET_WM_ICON", "32c", " = $0+\n", "_NET_WM_ICON"],
                          env=session.env, capture_output=True, text=True, timeout=10,
                          check=True)
    _, equals, numbers = done.stdout.partition(" = ")
    values = [int(v) for v in numbers.split(",")] if equals else []
    icons: dict[int, list[int]] = {}
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        if width == height:
            icons[width] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return icons


def colours(session: harness.DisplaySession, area: harness.Rect) -> int:
    """How many colours a sample of the area's pixels has: a window not painted yet is one flat
    colour, a painted one has controls and antialiased text."""
    pixels = session.grab(area)
    return len({pixels[i:i + 3] for i in range(0, len(pixels), 3 * 7)})


class FirstPaint(harness.DisplayTest):
    session_class = harness.DisplaySession  # icons and classes as X11 window managers read them

    def session(self, accessibility: bool = False) -> harness.DisplaySession:
        return super().session(accessibility=accessibility)

    def wait_painted(self, session: harness.DisplaySession, window: int) -> None:
        area = session.window_geometry(window)
        seen = harness.poll(lambda: colours(session, area), until=lambda n: n >= 24,
                            timeout=STARTUP_TIMEOUT)
        self.assertGreaterEqual(seen, 24, "the main window was not painted")

    def keep_picture(self, session: harness.DisplaySession, window: int, name: str) -> None:
        """Saves the window with its frame as <VITRINE_SCREENSHOTS>/<name>.png, when asked."""
        folder = os.environ.get("VITRINE_SCREENSHOTS")
        if not folder:
            return
        area = session.window_geometry(window)
        left, right, top, bottom = (int(v) for v in xprop(session, window, "_NET_FRAME_EXTENTS")
                                    .split("=")[1].split(","))
        crop = (f"{area.width + left + right}x{area.height + top + bottom}"
                f"+{area.x - left}+{area.y - top}")
        # Without a time stamp, the same picture gives the same file.
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", "-depth", "8",
                        "-strip", "-define", "png:exclude-chunks=date,time",
                        os.path.join(folder, f"{name}.png")],
                       env=session.env, check=True, timeout=20)

    def test_mainWindowPaintsInFrenchByDefault(self):
        with self.session() as session:
            program, window = self.start(session, ready="window")
            self.wait_painted(session, window)
            self.assertNotIn("translation", program.stderr())
            self.keep_picture(session, window, "vitrine-fr")

    def test_langEnShowsEnglishOrSaysItFallsBackToFrench(self):
        with self.session() as session:
            program = self.launch(session, "--lang", "en")
            window = harness.wait_until(lambda: program_windows(session, program),
                                        STARTUP_TIMEOUT, "a window of the program")[0]
            # The notice comes before any window, so it is there by now if it comes at all.
            if FALLBACK.format("en") in program.stderr():
                window = session.find_window(MAIN_TITLE, program=program)
            else:
                title = harness.poll(lambda: session.window_title(window),
                                     until=lambda t: t and t != MAIN_TITLE, timeout=5)
                self.assertNotIn(title, ("", MAIN_TITLE), "--lang en shows the French title")
            self.wait_painted(session, window)
            self.keep_picture(session, window, "vitrine-en")

    def test_languageItDoesNotHaveGivesFrenchAndSaysSo(self):
        with self.session() as session:
            program, window = self.start(session, "--lang", "xx", ready="window")
            self.wait_painted(session, window)
            self.assertIn(FALLBACK.format("xx"), program.stderr())

    def test_everyWindowCarriesTheProgramsIconAndClass(self):
        with self.session(accessibility=True) as session:
            # Ctrl+N works once start-up is over, when Quit has been enabled.
            program, main = self.start(session, ready="quit")
            document = self.new_document(session, program, main)

            icon = window_icon(session, main)
            self.assertEqual(sorted(icon), ICON_SIZES)
            self.assertTrue(all(len(pixels) == size * size for size, pixels in icon.items()))
            self.assertTrue(window_icon(session, document) == icon,
                            "the document window shows another icon than the main window")
            for window in (main, document):
                wm_class = xprop(session, window, "WM_CLASS").split("=")[1]
                self.assertEqual(tuple(part.strip().strip('"') for part in wm_class.split(",")),
                                 WM_CLASS)


if __name__ == "__main__":
    harness.run_tests()
