"""What a control is, as readers are told and Orca says it: F10 opens the File menu on its first
item, the bevel button is a toggle button, pressed exactly while the drawer is out, and the way
from a tab into its page's text passes no container worth a word. Over AT-SPI in French and in
English; through Orca in French."""

import contextlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

ENGLISH = {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}

# Per language: the window's title, the File menu and its first item, the bevel button, the
# first tab and the text on its page.
LANGUAGES = {
    "French": dict(env=None, title="Je suis une fenêtre classique", file_menu="Fichier",
                   first_item="Nouveau document", bevel="Bevel Bouton On/Off",
                   tab="Onglet 0", text="Il faut cliquer pour pivoter le Triangle"),
    "English": dict(env=ENGLISH, title="I am a standard window", file_menu="File",
                    first_item="New Document", bevel="On/Off Bevel Button",
                    tab="Tab 0", text="Click the triangle to turn it"),
}

# Container roles Qt can give on the way into a page that readers would name.
STRAY_CONTAINERS = ("layered pane", "panel", "scroll pane")

# From the first control: Tab onto the first tab, then into its page's text; Shift+Tab back
# over the last four stops onto the bevel button.
TABS_TO_THE_TAB = 5
SHIFT_TABS_TO_THE_BEVEL = 4


def focused_item(menu: harness.AccessibleNode) -> list[str]:
    return [item.name for item in menu.children
            if "focused" in item.states or "selected" in item.states]


class HeardRolesOverAtspi(harness.DisplayTest):
    def check_language(self, which: str):
        language = LANGUAGES[which]
        with self.session() as session:
            program, window = self.start(session, env=language["env"], title=language["title"],
                                         activate=True)

            # F10: the File menu, open on its first item.
            session.key("F10")
            menu = session.wait_accessible(
                program, role="menu", depth=1, timeout=5,
                until=lambda n: "showing" in n.states and bool(focused_item(n)))
            self.assertEqual(menu.children[0].name, language["first_item"])
            self.assertEqual(focused_item(menu), [language["first_item"]])
            session.key("Escape")
            session.key("Escape")

            # The bevel button: a toggle button, pressed while the drawer is out; described
            # by its explanation still.
            frame = self.main_frame(session, program, depth=8, title=language["title"])
            self.assertEqual(frame.find_all(name=language["bevel"], role="check box"), [])
            bevel = frame.find(name=language["bevel"], role="toggle button")
            self.assertNotIn("pressed", bevel.states)
            self.assertNotIn("checked", bevel.states)
            self.assertTrue(bevel.description, "the bevel button lost its explanation")
            self.assertIn("Press", [action[0] for action in bevel.actions])
            session.do_action(program, bevel, "Press")
            pressed = session.wait_accessible(
                program, name=language["bevel"], role="toggle button", timeout=5,
                until=lambda n: "pressed" in n.states)
            self.assertIn("pressed", pressed.states)
            session.do_action(program, pressed, "Press")
            released = session.wait_accessible(
                program, name=language["bevel"], role="toggle button", timeout=5,
                until=lambda n: "pressed" not in n.states)
            self.assertNotIn("pressed", released.states)

            # Between the tab panel and the text of its first page: its page, a filler, and
            # the stack of pages, a filler too.
            frame = self.main_frame(session, program, depth=10, title=language["title"])
            panel = frame.find(where=lambda n: any(
                c.role == "page tab list" for c in n.children))
            chain = []

            def walk(node, above):
                if node.name.startswith(language["text"]) and node.role == "text":
                    chain.extend(above)
                    return True
                return any(walk(c, above + [node.role]) for c in node.children)

            self.assertTrue(walk(panel, []), "the page's text is not under the tab panel")
            self.assertEqual([r for r in chain if r in STRAY_CONTAINERS], [], chain)
            self.assertNoAlarm(program)

    def test_frenchRolesStatesAndNames(self):
        self.check_language("French")

    def test_englishRolesStatesAndNames(self):
        self.check_language("English")


class HeardRolesThroughOrca(harness.DisplayTest):
    def heard_after(self, reader, session, keys, expected, unexpected=()):
        mark = reader.mark()
        session.key(*keys)
        said = reader.wait_speech(since=mark)
        if not all(e.casefold() in said.casefold() for e in expected):
            # A state change may be spoken a moment after the key.
            with contextlib.suppress(TimeoutError):
                harness.wait_until(
                    lambda: all(e.casefold() in reader.spoken(mark).casefold()
                                for e in expected), 4, f"{expected} after {keys}")
            said = reader.spoken(mark)
        report = f"after {' '.join(keys)} Orca said: {said!r}"
        print(report, file=sys.stderr)
        self.assertEqual([e for e in expected if e.casefold() not in said.casefold()], [],
                         report)
        self.assertEqual([u for u in unexpected if u.casefold() in said.casefold()], [], report)
        return said

    def test_f10TheBevelButtonAndTheTabPanelAsHeard(self):
        language = LANGUAGES["French"]
        with self.session() as session:
            reader, program, window = self.start_with_reader(session, title=language["title"])
            reader.wait_quiet()

            self.heard_after(reader, session, ["F10"],
                             [language["file_menu"], language["first_item"]])
            session.key("Escape", "Escape")
            reader.wait_quiet()

            # From the first control onto the tab, then into its page's text.
            self.heard_after(reader, session, ["Tab"] * TABS_TO_THE_TAB, [language["tab"]])
            self.heard_after(reader, session, ["Tab"], [language["text"]], ["layered pane"])

            # Back to the first control, then back over the end onto the bevel button.
            session.key(*["shift+Tab"] * (TABS_TO_THE_TAB + 1))
            reader.wait_quiet()
            self.heard_after(reader, session, ["shift+Tab"] * SHIFT_TABS_TO_THE_BEVEL,
                             [language["bevel"], "toggle button", "not pressed"],
                             ["check box"])
            said = self.heard_after(reader, session, ["space"], ["pressed"], ["check box"])
            self.assertNotIn("not pressed", said.casefold(), said)
            session.activate(window)
            reader.wait_quiet()
            self.heard_after(reader, session, ["space"], ["not pressed"], ["check box"])
            self.assertTrue(program.running())
            self.assertNoAlarm(program)


if __name__ == "__main__":
    harness.run_screen_reader_tests("the heard-roles test")
