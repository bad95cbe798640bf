"""Seeded random input on the real program, with the program's invariants checked after each step.

    soak.py --binary build-asan/bin/vitrine --seed 42 --duration 600

Clicks anywhere the program's windows show, keys, menus opened and chosen, the sheet, the drawer
and the floating window opened and closed, headings clicked while the list fills, slider drags,
documents opened and closed; never the Quit item, and the quit confirmation is always answered
"Ne pas quitter". After every step: the Window menu lists the main window and each open document
once, exactly one entry is checked and it is the front window's; at most one sheet, one drawer
and one floating window; the bevel button is pressed exactly while the drawer is out; the
counter's text shows a number; the program answers within 2 s; no sanitizer report. A failure
prints the seed and the step; the same seed replays the same choices.
"""

from __future__ import annotations

import argparse
import contextlib
import os
import random
import re
import sys
import time
import traceback

# `make soak` runs it outside CTest, which would keep the harness's bytecode out of the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
MAIN_ENTRY = "Fenêtre principale"
SHEET_NAME = "Je suis une Sheet window."  # its first sentence
PANEL_TITLE = "Sans_titre"  # the drawer's (the sheet is inside the main window)
FLOAT_TITLE = "Fenêtre flottante"
BEVEL_CAPTION = "Bevel Bouton On/Off"
COUNTER_TEXT = "JCi-contre des flèches UpDown "
ANSWER_TIMEOUT = 2.0
READ_TIMEOUT = 15.0  # reading a whole window over AT-SPI takes a few ms a node
STARTUP_TIMEOUT = 30

# Controls of the main window worth aiming at more often than chance would.
BUTTONS = ["sheet button", "float button", "bevel button", "new document button", "fill button"]
HEADINGS_HEIGHT = 16  # the list's headings are its first pixels
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Up", "Down", "Left", "Right",
        "a", "b", "z", "ctrl+n", "ctrl+w", "Home", "End", "BackSpace"]
NEVER = {"Quitter"}


class InvariantBroken(AssertionError):
    pass


class Soak:
    def __init__(self, session: harness.DisplaySession, program: harness.Program,
                 rng: random.Random, log):
        self.session = session
        self.program = program
        # Where the main window's controls stand in it, read once over AT-SPI.
        self.places = harness.control_places(session, program)
        self.rng = rng
        self.log = log

    # ----- what is on screen ---------------------------------------------------------------

    def windows(self) -> dict[int, str]:
        """The program's managed windows with their titles."""
        out = self.session._run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False)
        found = {}
        if "#" not in out:
            return found
        for word in out.split("#", 1)[1].split():
            wid = int(word.strip(","), 16)
            try:
                found[wid] = self.session.window_title(wid)
            except harness.SessionError:
                continue
        return found

    def panels(self) -> list[harness.Rect]:
        """Mapped windows titled as the drawer, by size."""
        rects = []
        for wid in self.session.window_ids(PANEL_TITLE):
            with_state = self.session._run(["xwininfo", "-id", str(wid)], check=False)
            if "IsViewable" in with_state:
                rects.append(self.session.window_geometry(wid))
        return rects

    def main_window(self) -> int | None:
        ids = self.session.window_ids(MAIN_TITLE)
        return ids[0] if ids else None

    # ----- steps -----------------------------------------------------------------------

    def click_in(self, window: int, fx: float, fy: float) -> bool:
        """Clicks at that place of the window's content if the window shows there. Where
        another window covers it, the click would land on that one, on its title bar's
        buttons perhaps, and minimize it: no user aiming at the window below does that."""
        area = self.session.window_geometry(window)
        x, y = area.x + int(fx * (area.width - 1)), area.y + int(fy * (area.height - 1))
        if self.session.window_under(x, y) != self.session.frame_of(window):
            return False
        self.session.click_at(x, y)
        return True

    def main_shows_at(self, at: tuple[int, int]) -> tuple[int, int] | None:
        """The screen position of that place of the main window's content, the main window
        brought to the front first if another covers it there, as a user aiming at one of its
        controls would; None if it stays covered (by a window kept above it)."""
        main = self.main_window()
        if main is None:
            return None
        content = harness.content_area(self.session, main)
        x, y = content.x + at[0], content.y + at[1]
        frame = self.session.frame_of(main)
        if self.session.window_under(x, y) != frame:
            with contextlib.suppress(harness.SessionError):
                self.session.activate(main, timeout=5)
            if self.session.window_under(x, y) != frame:
                return None
        return x, y

    def click_main(self, at: tuple[int, int]) -> str:
        """A click at that place of the main window's content; a note if it stays covered."""
        where = self.main_shows_at(at)
        if where is None:
            return ": covered there, not clicked"
        self.session.click_at(*where)
        return ""

    def step(self, number: int) -> str:
        rng = self.rng
        kind = rng.choices(
            ["click", "key", "menu", "button", "heading", "drag", "activate"],
            weights=[30, 25, 12, 15, 6, 5, 7])[0]
        # Every random number is drawn whatever the state, so a seed always replays alike.
        fx, fy, pick, key = rng.random(), rng.random(), rng.random(), rng.choice(KEYS)
        windows = sorted(self.windows().items())
        target = windows[int(pick * len(windows))][0] if windows else None
        if kind == "click" and target is not None:
            clicked = self.click_in(target, fx, fy)
            return (f"click {fx:.2f},{fy:.2f} in {self.session.window_title(target)!r}"
                    + ("" if clicked else ": covered there, not clicked"))
        if kind == "key":
            self.session._run(["xdotool", "key", "--clearmodifiers", key])
            return f"key {key}"
        if kind == "menu":
            return self.choose_menu(pick, fx)
        if kind == "button":
            button = BUTTONS[int(pick * len(BUTTONS))]
            return button + self.click_main(self.places[button].center)
        if kind == "heading":
            table = self.places["list"]
            return "heading" + self.click_main((table.x + 2 + int(fx * (table.width - 4)),
                                                table.y + HEADINGS_HEIGHT // 2))
        if kind == "drag":
            slider = self.places["slider"]
            where = self.main_shows_at((slider.x + 4, slider.center[1]))
            if where is None:
                return f"slider drag {fx:.2f}: covered there, not dragged"
            start, y = where
            end = start - 4 + int(fx * slider.width)
            self.session._run(["xdotool", "mousedown", "1", "mousemove", str(end), str(y),
                               "mouseup", "1"])
            return f"slider drag {fx:.2f}"
        if kind == "activate" and target is not None:
            self.session._run(["xdotool", "windowactivate", str(target)], check=False)
            return f"activate {self.session.window_title(target)!r}"
        return "nothing"

    def choose_menu(self, pick: float, fx: float) -> str:
        menus = [m for m in self.session.menus(self.program, timeout=5) if m.enabled]
        if not menus:
            return "menu: none enabled"
        menu = menus[int(pick * len(menus))]
        items = [i for i in menu.items if i.enabled and not i.separator and i.name not in NEVER]
        if not items:
            return f"menu {menu.name}: nothing to choose"
        item = items[int(fx * len(items))]
        bar = self.session.accessible_tree(self.program, role="menu bar", depth=3)
        title = bar.find(name=menu.name, role="menu item")
        node = title.find(name=item.name, where=lambda n: n is not title)
        actions = [name for name, _ in node.actions]
        action = "Press" if "Press" in actions else (actions[0] if actions else None)
        if action is None:
            return f"menu {menu.name} > {item.name}: no action"
        try:
            self.session.do_action(self.program, node, action, timeout=READ_TIMEOUT)
        except LookupError as error:
            # A command that opens a modal dialog answers the bus only once the dialog has gone.
            if "Did not receive a reply" not in str(error):
                raise
            return f"menu {menu.name} > {item.name} (a dialog opened)"
        return f"menu {menu.name} > {item.name}"

    def answer_dialogs(self) -> None:
        """The quit confirmation is answered "Ne pas quitter"; any other message, by its button."""
        for _ in range(5):
            windows = self.session.accessible_tree(self.program, depth=1, timeout=READ_TIMEOUT)
            dialogs = [n for n in windows.children if n.role in ("dialog", "alert")]
            if not dialogs:
                return
            dialog = self.session.accessible_tree(self.program, name=dialogs[0].name,
                                                  role=dialogs[0].role, depth=6,
                                                  timeout=READ_TIMEOUT)
            buttons = dialog.find_all(role="push button")
            keep = [b for b in buttons if b.name == "Ne pas quitter"]
            press = keep[0] if keep else (buttons[0] if len(buttons) == 1 else None)
            if press is None:
                raise InvariantBroken(f"a dialog with no safe answer: {[b.name for b in buttons]}")
            self.session.do_action(self.program, press, "Press", timeout=READ_TIMEOUT)
            time.sleep(0.3)

    def quit(self) -> None:
        """Quits through the Quit item, as a screen reader would: no window needs the keyboard.
        An open menu or popup is closed first; a sheet is answered; the confirmation kept."""
        for _ in range(5):
            if not self.program.running():
                break
            self.session._run(["xdotool", "key", "Escape", "Escape"], check=False)
            with contextlib.suppress(harness.SessionError, LookupError, TimeoutError):
                # Read from the sheet down: below the main window the list holds a cell per row
                # and column, too many to read within the time.
                sheet = self.session.accessible_tree(self.program, name=SHEET_NAME, role="dialog",
                                                     depth=2, timeout=READ_TIMEOUT)
                cancel = sheet.find(name="Annuler", role="push button")
                self.session.do_action(self.program, cancel, "Press", timeout=READ_TIMEOUT)
            with contextlib.suppress(harness.SessionError, LookupError, TimeoutError):
                harness.poll(lambda: self.answer_dialogs() or True, until=bool, timeout=5)
            with contextlib.suppress(harness.SessionError, LookupError, TimeoutError):
                bar = self.session.accessible_tree(self.program, role="menu bar", depth=3,
                                                   timeout=READ_TIMEOUT)
                item = bar.find(name="Quitter", where=lambda n: n.role != "menu")
                self.session.do_action(self.program, item, "Press", timeout=READ_TIMEOUT)
            with contextlib.suppress(TimeoutError):
                self.program.wait(timeout=10)
        try:
            code = self.program.wait(timeout=10)
        except TimeoutError:
            self.session.screenshot("soak-quit-failed")
            raise InvariantBroken("the program did not quit through its Quit item") from None
        alarms = self.program.alarming_stderr()
        if code != 0 or alarms:
            raise InvariantBroken(f"quitting ended with {code}: " + "\n".join(alarms))

    # ----- invariants ------------------------------------------------------------------

    def check(self) -> None:
        if not self.program.running():
            raise InvariantBroken(f"the program ended with {self.program.returncode}")
        alarms = self.program.alarming_stderr()
        if alarms:
            raise InvariantBroken("sanitizer or connection report:\n" + "\n".join(alarms))
        started = time.monotonic()
        try:
            self.session.accessible_tree(self.program, depth=0, timeout=ANSWER_TIMEOUT)
        except (harness.SessionError, LookupError, TimeoutError) as error:
            raise InvariantBroken(f"no answer within {ANSWER_TIMEOUT:g} s: {error}") from None
        if time.monotonic() - started > ANSWER_TIMEOUT:
            raise InvariantBroken("the program took over 2 s to answer")
        # Objects vanish while they are read (a window hiding): such a read is tried again.
        harness.poll(lambda: self.answer_dialogs() or True, until=bool, timeout=5)
        # Let slides and activation settle before reading what they lead to.
        broken = harness.poll(self.broken_invariants, until=lambda broken: not broken, timeout=3)
        if broken:
            raise InvariantBroken("; ".join(broken))

    def accessible_windows(self) -> str:
        """The program's windows as the accessibility bus has them, for a failure's message."""
        try:
            app = self.session.accessible_tree(self.program, depth=1, timeout=READ_TIMEOUT)
        except LookupError as error:
            return str(error)
        return ", ".join(f"{w.role} {w.name!r} {' '.join(sorted(w.states))} at {w.extents}"
                         f" with {w.child_count} children" for w in app.children)

    def broken_invariants(self) -> list[str]:
        broken = []
        windows = self.windows()
        documents = sorted(t for t in windows.values() if t.startswith("Document "))
        menu = self.session.menu(self.program, "Fenêtre", timeout=READ_TIMEOUT)
        entries = [i.name for i in menu.items]
        if entries[:1] != [MAIN_ENTRY] or sorted(entries[1:]) != documents:
            broken.append(f"Window menu {entries} for documents {documents}")
        if len(set(entries)) != len(entries):
            broken.append(f"Window menu lists an entry twice: {entries}")
        checked = [i.name for i in menu.items if i.checked]
        if len(checked) != 1:
            broken.append(f"checked entries {checked}")
        active = self.session.active_window()
        front = windows.get(active) if active else None
        expected = MAIN_ENTRY if front == MAIN_TITLE else front
        if expected in entries and checked != [expected]:
            broken.append(f"front window {front!r} but checked {checked}")

        # The bevel button and the counter's label sit directly in the main window's content,
        # and so does the sheet.
        try:
            frame = self.session.accessible_tree(self.program, name=MAIN_TITLE, role="frame",
                                                 depth=2, timeout=READ_TIMEOUT)
        except LookupError:
            # Read again by the caller's poll: broken only if it stays missing.
            return broken + ["the main window is not on the accessibility bus; there: "
                             + self.accessible_windows()]
        panels = self.panels()
        sheets = frame.find_all(role="dialog", where=lambda n: n.showing)
        drawers = [r for r in panels if (r.width, r.height) == (414, 126)]
        floats = [t for t in windows.values() if t == FLOAT_TITLE]
        if len(sheets) > 1 or len(drawers) > 1 or len(floats) > 1:
            broken.append(f"{len(sheets)} sheets, {len(drawers)} drawers, {len(floats)} floats")

        bevel = frame.find(name=BEVEL_CAPTION)
        pressed = "pressed" in bevel.states
        if pressed != bool(drawers):
            broken.append(f"bevel button pressed={pressed} with the drawer out="
                          f"{bool(drawers)}")
        counters = frame.find_all(role="label", where=lambda n: n.name.startswith(COUNTER_TEXT))
        if len(counters) != 1 or not re.fullmatch(r"-?\d+", counters[0].name[len(COUNTER_TEXT):]):
            broken.append(f"counter text {[c.name for c in counters]}")
        return broken


def run(binary: str, seed: int, duration: float, name: str, verbose: bool = False) -> int:
    rng = random.Random(seed)
    print(f"soak: seed {seed}, {duration:g} s, {binary}", flush=True)
    with harness.DisplaySession(name) as session:
        program = session.launch([binary])
        session.find_window(MAIN_TITLE, timeout=STARTUP_TIMEOUT, program=program)
        harness.wait_until(lambda: session.menu(program, "Fichier").item("Quitter").enabled,
                           STARTUP_TIMEOUT, "Quitter to be enabled")
        soak = Soak(session, program, rng, print)
        deadline = time.monotonic() + duration
        step = 0
        history: list[str] = []
        while time.monotonic() < deadline:
            step += 1
            try:
                history.append(f"{step}: {soak.step(step)}")
                if verbose:
                    print(history[-1], flush=True)
                time.sleep(0.05)
                soak.check()
            except (InvariantBroken, harness.SessionError, LookupError, TimeoutError) as error:
                session.screenshot(f"soak-seed{seed}-step{step}")
                print("\n".join(history[-15:]))
                print(f"soak: FAILED at step {step} with seed {seed}: {error}", flush=True)
                if not isinstance(error, InvariantBroken):
                    traceback.print_exc()
                print(program.stderr()[-4000:])
                return 1
        # The end: quitting must be clean too (leaks are reported at exit).
        try:
            soak.quit()
        except (InvariantBroken, harness.SessionError, LookupError, TimeoutError) as error:
            print("\n".join(history[-15:]))
            print(f"soak: FAILED while quitting after step {step} with seed {seed}: {error}")
            print(program.stderr()[-4000:])
            return 1
        print(f"soak: {step} steps, every invariant held (seed {seed})", flush=True)
        return 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.environ.get("VITRINE_BINARY"))
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--duration", type=float, default=600)
    parser.add_argument("--verbose", action="store_true", help="print every step")
    args = parser.parse_args()
    if not args.binary:
        parser.error("--binary is needed")
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    missing = harness.missing_packages()
    if missing:
        print(f"soak: missing packages {missing}", file=sys.stderr)
        return harness.SKIP_EXIT_CODE if not os.environ.get("CI") else 1
    return run(args.binary, seed, args.duration, f"soak-{seed}", args.verbose)


if __name__ == "__main__":
    sys.exit(main())
