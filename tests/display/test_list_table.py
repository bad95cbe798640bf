"""The main window's list as a screen reader reads it on a real display: a table of rows and
columns under named column headers, sorted by the headers' Press action and from the keyboard
(Tab into the list, Left and Right between the headings, Space to sort), the new order read
back over AT-SPI."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

LIST_TEXT = "Cliquez les entêtes de colonnes pour trier"
FILL_BUTTON = "Remplir la liste ci-dessous"
STOP_BUTTON = "Arrêter"
HEADINGS = ["Col 1", "Col 2", "Col 3"]
ENOUGH_ROWS = 6


def text_order(text: str) -> tuple[str, str]:
    """The list's own text rule: case left aside first, then case to break ties."""
    return text.lower(), text


class ListTable(harness.DisplayTest):
    def test_tableSortsByItsHeadersActionsAndFromTheKeyboard(self):
        with self.session() as session:
            program, window = self.start(session, activate=True)

            # Some rows from the filling thread, then it stops so that the rows hold still.
            fill = session.accessible_tree(program, name=FILL_BUTTON, role="push button",
                                           depth=0)
            session.do_action(program, fill, "Press")
            table_node = session.accessible_tree(program, name=LIST_TEXT, role="table",
                                                 depth=0)
            harness.poll(lambda: session.accessible_table(program, table_node, rows=0),
                         lambda t: t.row_count >= ENOUGH_ROWS, timeout=20)
            stop = session.accessible_tree(program, name=STOP_BUTTON, role="push button",
                                           depth=0)
            session.do_action(program, stop, "Press")

            def read() -> harness.TableSnapshot:
                count = session.accessible_table(program, table_node, rows=0).row_count
                return session.accessible_table(program, table_node, rows=count)

            # The thread stops at its next pause, perhaps a row later, perhaps within a row.
            previous: list[harness.TableSnapshot] = []

            def still() -> harness.TableSnapshot:
                previous.append(read())
                return previous[-1]

            table = harness.poll(still, lambda t: len(previous) > 1 and t == previous[-2],
                                 timeout=10, interval=0.5)
            self.assertEqual(table.column_count, 3)
            self.assertGreaterEqual(table.row_count, ENOUGH_ROWS)
            self.assertEqual(len(table.rows), table.row_count)
            # The window opens sorted on the first column; rows come in filling order.
            self.assertEqual(table.headers, (("Col 1", "croissant"), ("Col 2", ""),
                                             ("Col 3", "")))
            self.assertEqual([row[0] for row in table.rows],
                             [str(i + 1) for i in range(table.row_count)])
            self.assertEqual(len(table.rows[0][2]), 10)
            rows_before = sorted(table.rows)

            # Sorting by the second header's action, then reversing by it.
            tree = session.accessible_tree(program, name=LIST_TEXT, role="table", depth=1)
            header = tree.find(name="Col 2", role="table column header")
            self.assertIn(("Press", ""), header.actions)
            for order in ("croissant", "décroissant"):
                session.do_action(program, header, "Press")
                table = harness.poll(read, lambda t, o=order: t.headers[1][1] == o,
                                     timeout=10)
                numbers = [int(row[1]) for row in table.rows]
                self.assertEqual(numbers, sorted(numbers, reverse=order == "décroissant"))
                self.assertEqual(table.headers[0][1], "")
                self.assertEqual(sorted(table.rows), rows_before, "rows kept whole")

            # From the keyboard: Tab comes into the list on its first heading.
            session.activate(window)
            for _ in range(len(HEADINGS) * 6):
                session.key("Tab")
                tree = session.accessible_tree(program, name=LIST_TEXT, role="table", depth=1)
                focused = [n.name for n in tree.children if "focused" in n.states]
                if focused:
                    break
            self.assertEqual(focused, ["Col 1"])
            session.key("Right", "Right")
            tree = session.accessible_tree(program, name=LIST_TEXT, role="table", depth=1)
            self.assertEqual([n.name for n in tree.children if "focused" in n.states],
                             ["Col 3"])
            session.key("space")
            table = harness.poll(read, lambda t: t.headers[2][1] == "croissant", timeout=10)
            texts = [row[2] for row in table.rows]
            self.assertEqual(texts, sorted(texts, key=text_order))
            self.assertEqual(table.headers[1][1], "")
            session.key("space")
            table = harness.poll(read, lambda t: t.headers[2][1] == "décroissant", timeout=10)
            texts = [row[2] for row in table.rows]
            self.assertEqual(texts, sorted(texts, key=text_order, reverse=True))
            self.assertNoAlarm(program)


if __name__ == "__main__":
    harness.run_tests()
