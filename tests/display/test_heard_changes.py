"""What a sighted user sees change, heard too: the popup menu's new choice after Down, a sort on a
heading said once, and the swatches named by their colours, in French and in English, read over
AT-SPI and spoken by Orca."""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

MAIN_TITLE = harness.MAIN_TITLE
ENGLISH_TITLE = "I am a standard window"
ENGLISH = {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}

# The check boxes' members, by language, and what the three swatches are named after toggling
# members 0 and 1 (popup, radio buttons, check boxes).
LANGUAGES = {
    "french": dict(title=MAIN_TITLE, env=None,
                   boxes=["Je suis la Case à cocher 1", "Je suis la Case à cocher 2"],
                   radio="Je suis le Bouton radio 3",
                   opened=["rouge", "rouge", "noir"], after=["rouge", "bleu", "jaune"],
                   explained="Je suis une GroupBox"),
    "english": dict(title=ENGLISH_TITLE, env=ENGLISH,
                    boxes=["I am check box 1", "I am check box 2"],
                    radio="I am radio button 3",
                    opened=["red", "red", "black"], after=["red", "blue", "yellow"],
                    explained="I am a group box"),
}
POPUP = "Je suis un Menu local"
SORTED_DOWN = "décroissant"


def orca_major() -> int:
    """Orca's major version, 0 when unknown."""
    try:
        out = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                             timeout=10).stdout
    except (OSError, subprocess.TimeoutExpired):
        return 0
    found = re.search(r"(\d+)\.", out)
    return int(found.group(1)) if found else 0


class HeardOverAtspi(harness.DisplayTest):
    """The swatches' names and their changes as any screen reader reads them."""

    def check_language(self, language: str):
        words = LANGUAGES[language]
        with self.session() as session:
            program, _ = self.start(session, env=words["env"], title=words["title"])
            frame = self.main_frame(session, program, depth=8, title=words["title"])
            swatches = frame.find_all(role="filler", where=lambda n: n.name in words["opened"]
                                      and n.description != "")
            self.assertEqual(sorted(n.name for n in swatches), sorted(words["opened"]))
            if words["explained"]:
                self.assertIn(words["explained"], [n.description for n in swatches])

            for box in words["boxes"]:
                session.do_action(program, frame.find(name=box, role="check box"), "Toggle")
            session.do_action(program, frame.find(name=words["radio"], role="radio button"),
                              "Toggle")
            colours = set(words["after"])
            after = harness.poll(
                lambda: {n.name for n in self.main_frame(
                    session, program, depth=8, title=words["title"]).find_all(
                        role="filler", where=lambda n: n.description != "")},
                until=lambda names: colours <= names, timeout=5)
            self.assertLessEqual(colours, after)
            self.assertNotIn(words["opened"][2], after)  # black is gone from the check boxes'
            self.assertTrue(program.running())

    def test_swatchesNamedByTheirColoursInFrench(self):
        self.check_language("french")

    def test_swatchesNamedByTheirColoursInEnglish(self):
        self.check_language("english")


class HeardByOrca(harness.DisplayTest):
    """Orca's speech as the user changes the popup menu and sorts the list."""

    def tab_to(self, session, reader, words: str, tabs: int = 30) -> None:
        start = reader.mark()
        for _ in range(tabs):
            mark = reader.mark()
            session.key("Tab")
            try:
                said = reader.wait_speech(since=mark)
            except TimeoutError:
                self.fail(f"a Tab stop said nothing; since the first Tab: {reader.spoken(start)!r}")
            if words.casefold() in said.casefold():
                return
        self.fail(f"no Tab stop said {words!r}: {reader.spoken(start)!r}")

    def test_popupChoiceSwatchAndSortAreHeard(self):
        with self.session() as session:
            reader, program, _ = self.start_with_reader(session)
            reader.wait_quiet()

            # The heading, sorted ascending as the window opened: Space reverses it, said once.
            self.tab_to(session, reader, "Col 1")
            reader.wait_quiet()
            mark = reader.mark()
            session.key("space")
            reader.wait_heard(SORTED_DOWN, since=mark)
            time.sleep(2)
            said = reader.spoken(mark)
            self.assertEqual(said.count(SORTED_DOWN), 1, said)

            self.tab_to(session, reader, POPUP)
            reader.wait_quiet()
            mark = reader.mark()
            session.key("Down")
            said = reader.wait_heard(POPUP + " sur choix 2", since=mark)
            if orca_major() >= 44:
                # The swatch under it, though it has no focus, through an announcement.
                said = reader.wait_heard("vert", since=mark)
            reader.wait_quiet()
            said = reader.spoken(mark)
            self.assertEqual(said.count("choix 2"), 1, said)
            self.assertNotIn("choix 1", said)

            # A burst of 21 changes: the program keeps answering, the reader hears no more than
            # one value a change, and the last choice last.
            mark = reader.mark()
            session.key(*["Down", "Up"] * 10, "Down")
            reader.wait_heard("choix 3", since=mark)
            reader.wait_quiet()
            choices = re.findall(r"choix (\d)", reader.spoken(mark))
            self.assertLessEqual(len(choices), 21, reader.spoken(mark))
            self.assertEqual(choices[-1], "3", reader.spoken(mark))
            self.assertTrue(program.running())
            self.assertNoAlarm(program)

    @unittest.skipIf(orca_major() < 44, "Orca 43 speaks no announcement, and a name change only "
                     "for the object with the focus, which a swatch never has")
    def test_checkBoxSwatchColourIsHeard(self):
        with self.session() as session:
            reader, program, _ = self.start_with_reader(session)
            reader.wait_quiet()
            self.tab_to(session, reader, "Je suis la Case à cocher 1")
            reader.wait_quiet()
            mark = reader.mark()
            session.key("space")
            reader.wait_heard("rouge", since=mark)
            self.tab_to(session, reader, "Je suis la Case à cocher 2", tabs=2)
            mark = reader.mark()
            session.key("space")
            reader.wait_heard("jaune", since=mark)
            self.assertTrue(program.running())


if __name__ == "__main__":
    harness.run_screen_reader_tests("the heard-changes test")
