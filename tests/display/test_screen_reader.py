"""The program as a blind user hears it: Orca reads it on a real display, its speech is written to
a file, and a table of steps says for each key what must be heard (and what must not)."""

import contextlib
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# A row of the list, as spoken: its number, a number up to 1000 and ten random letters.
ROW = re.compile(r"\b\d+\b.*\b\d+\b.*\b[A-Za-z]{10}\b", re.S)
# The floating window announced by the drawer's sentence, as the drawer is.
FLOAT_AS_DRAWER = re.compile(r"tiroir\.\s*frame")

# (keys, what must be heard after them: words or patterns, what must not be). From the first
# control on, Tab walks every stop of the main window; the controls whose state, value or name
# changes are worked on the way.
STEPS = [
    (["Tab"], ["Je suis le Bouton radio 1", "Ci-dessous ce sont des boutons radio"], []),
    (["Tab"], ["Je suis le plus banal des boutons"], []),
    (["Tab"], ["Je suis un Slider"], []),
    (["Tab"], ["Valeur en %"], ["barre de progression"]),
    (["Tab"], ["Onglet 0"], []),
    (["Tab"], ["Il faut cliquer pour pivoter le Triangle"], []),
    (["Tab"], ["collapsed"], []),  # the triangle
    (["space"], ["expanded"], []),
    (["space"], ["collapsed"], []),
    (["Tab"], ["table column header", "Col 1"], []),
    (["space"], ["décroissant"], []),  # it was sorted ascending on opening
    (["Tab"], ["table"], []),  # the rows, none yet
    (["Tab"], ["Remplir la liste"], []),
    (["space"], ["Arrêter"], []),
    (["shift+Tab"], ["table"], []),  # back to the rows, filling
    (["Down"], [ROW], []),
    (["Down"], [ROW], []),
    (["Tab"], ["Arrêter"], []),
    (["space"], ["Remplir la liste"], []),
    (["Tab"], ["Je suis un Menu local"], []),
    (["Tab"], ["Je suis la Case à cocher 1"], []),
    (["Tab"], ["Je suis la Case à cocher 2"], []),
    (["Tab"], ["Je suis la Case à cocher 3"], []),
    (["Tab"], ["Bevel Bouton On/Off", "toggle button", "not pressed"], []),
    (["space"], ["pressed"], ["not pressed"]),  # the drawer goes out
    (["Tab"], ["Moi aussi"], []),
    (["space"], ["Fenêtre flottante frame"], [FLOAT_AS_DRAWER]),  # it opens, active
    (["F6"], ["Moi aussi"], []),  # back to the main window, where it was left
    (["Tab"], ["JCi-contre des flèches UpDown"], []),
    (["Up"], [re.compile(r"^1\.?$", re.M)], []),
    (["F6"], ["Je suis une fenêtre tiroir"], []),
    (["F6"], ["Fenêtre flottante frame"], [FLOAT_AS_DRAWER]),
    (["shift+F6"], ["Je suis une fenêtre tiroir"], []),
    (["shift+F6"], ["JCi-contre des flèches UpDown"], []),
    (["F10"], ["Fichier"], []),
    (["Escape"], [], []),
    (["Escape"], [], []),
    (["Tab"], ["Créer un Nouveau document"], []),  # on from the arrows
    # Into the menus by two access keys, the second from the bar, and out again: the focus
    # comes back to the control that had it. (Whether Alt+É opens the menu or only selects
    # it in the bar depends on how the keys reach the program; both must end the same.)
    (["alt+Eacute"], ["Édition"], []),
    (["Escape"], [], []),
    (["alt+e"], [], []),
    (["Escape"], [], []),
    (["Escape"], [], []),
    (["shift+Tab"], ["JCi-contre des flèches UpDown"], []),
]


def heard(text: str, expected) -> bool:
    if isinstance(expected, re.Pattern):
        return bool(expected.search(text))
    return expected.casefold() in text.casefold()


class ScreenReader(harness.DisplayTest):
    def test_everyStepIsHeard(self):
        with self.session() as session:
            started = time.monotonic()
            harness.map_keysyms(session, "Eacute")
            reader, program, _ = self.start_with_reader(session)
            # What it says of the first control, which has the focus as the window opens.
            reader.wait_quiet()
            heard_so_far: list[str] = []  # for the diagnosis: what the last steps said
            for keys, expected, unexpected in STEPS:
                step = " ".join(keys)
                mark = reader.mark()
                if keys[0].startswith("alt+"):
                    harness.key_slowly(session, keys[0])
                else:
                    session.key(*keys)
                said = reader.wait_speech(since=mark)
                if not all(heard(said, e) for e in expected):
                    # A state or value change may be spoken a moment after the focus.
                    with contextlib.suppress(TimeoutError):
                        harness.wait_until(
                            lambda: all(heard(reader.spoken(mark), e) for e in expected), 4,
                            f"{expected} after {step}")
                    said = reader.spoken(mark)
                reader.check_running()
                heard_so_far.append(f"{step}: {said!r}")
                report = f"after {step} Orca said: {said!r}; before:\n" + "\n".join(
                    heard_so_far[-4:-1])
                self.assertEqual([e for e in expected if not heard(said, e)], [], report)
                self.assertEqual([u for u in unexpected if heard(said, u)], [], report)
            self.assertTrue(program.running())
            self.assertNoAlarm(program)
            print(f"screen reader walk: {time.monotonic() - started:.1f} s", file=sys.stderr)

    def test_readerComingAndGoingLeavesTheProgramAnswering(self):
        with self.session() as session:
            # The program first, filling its list; the reader comes afterwards.
            program, _ = self.start(session, activate=True)
            session.key(*["Tab"] * 10)  # the fill button
            session.key("space")
            reader = harness.ScreenReader(session)
            mark = reader.mark()
            session.key("shift+Tab")  # onto the rows as they come
            reader.wait_heard("table", since=mark)
            mark = reader.mark()
            session.key("Down")
            with contextlib.suppress(TimeoutError):
                harness.wait_until(lambda: ROW.search(reader.spoken(mark)), 8, "a row spoken")
            self.assertRegex(reader.spoken(mark), ROW)

            # Gone in the middle of the filling: the program goes on and still answers, its
            # names up to date.
            reader.quit()
            session.key("Tab", "space")  # stops the filling
            # Named by its caption now, not the one it had when the reader left.
            button = session.wait_accessible(
                program, name="Remplir la liste ci-dessous", role="push button", timeout=10,
                until=lambda n: "focused" in n.states)
            self.assertIn("focused", button.states)
            self.assertTrue(program.running())
            self.assertNoAlarm(program)

    def test_orcaKilledFromOutsideIsReportedAsSuch(self):
        # What another Orca's --replace does to it: the wait names that, not the silence.
        with self.session() as session:
            reader = harness.ScreenReader(session)
            mark = reader.mark()
            os.kill(reader.pid, signal.SIGKILL)
            with self.assertRaisesRegex(AssertionError, "Orca was killed by SIGKILL"):
                reader.wait_speech(since=mark)


if __name__ == "__main__":
    harness.run_screen_reader_tests("the screen reader test")
