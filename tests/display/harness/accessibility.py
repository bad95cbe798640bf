"""A session's questions to the AT-SPI reader: what a screen reader would read of a program.

The reader is a child process of the session (atspi_reader.py), so a program that hangs only
makes a query time out, and sessions can follow one another in one test process (the AT-SPI
library keeps its first bus connection for the life of a process).
"""

from __future__ import annotations

import json
import os
import subprocess
import sys
from pathlib import Path
from typing import Any, Callable

from .accessible import AccessibleNode, Menu, TableSnapshot, menu_from_node
from .errors import SessionError
from .processes import stop_process
from .program import Program, app_selector, raise_if_exited
from .waiting import read_line, wait_until

READER_SCRIPT = Path(__file__).resolve().with_name("atspi_reader.py")


class AccessibleQueries:
    """The accessibility helpers of a session, which starts the buses and the processes."""

    accessibility: bool
    env: dict[str, str]
    atspi_bus_address: str
    _atspi_reader: subprocess.Popen | None

    def accessible_apps(self, timeout: float = 10.0) -> list[tuple[str, int]]:
        """(name, process id) of each application on the accessibility bus now."""
        return [(name, pid) for name, pid in self._atspi({"op": "apps"}, timeout)]

    def accessible_tree(self, program: Program | int | str, *, name: str | None = None,
                        role: str | None = None, depth: int = 50, max_nodes: int = 3000,
                        timeout: float = 10.0) -> AccessibleNode:
        """A snapshot of a program's accessible tree, read now, without waiting.

        program: a Program, a process id or an application name. With name and/or role the
        snapshot starts at the first such node, breadth first (so the menu bar is found before
        any list row is read); else at the application. depth: levels read below that node.
        max_nodes bounds the whole read (about 5 ms a node). LookupError when the program or
        the node is not there (yet).
        """
        request = {"op": "tree", "name": name, "role": role, "depth": depth,
                   "max_nodes": max_nodes, **app_selector(program)}
        return AccessibleNode.from_json(self._atspi(request, timeout))

    def wait_accessible(self, program: Program | int | str, *, name: str | None = None,
                        role: str | None = None,
                        until: Callable[[AccessibleNode], bool] | None = None,
                        depth: int = 50, timeout: float = 10.0) -> AccessibleNode:
        """Polls accessible_tree(...) until the node is there and `until` holds for it, and
        returns it. TimeoutError after timeout seconds; ProgramExited if the program ends."""

        def read() -> AccessibleNode | None:
            raise_if_exited(program)
            node = self.accessible_tree(program, name=name, role=role, depth=depth,
                                        timeout=timeout)
            return node if until is None or until(node) else None

        return wait_until(read, timeout, f"accessible name={name!r} role={role!r}",
                          interval=0.1)

    def menus(self, program: Program | int | str, timeout: float = 10.0) -> list[Menu]:
        """The menus of the program's first menu bar, with their entries, read now."""
        bar = self.accessible_tree(program, role="menu bar", depth=3, timeout=timeout)
        return [menu_from_node(title) for title in bar.children if title.role == "menu item"]

    def menu(self, program: Program | int | str, title: str, timeout: float = 10.0) -> Menu:
        """The menu captioned `title` in the menu bar; LookupError when there is none."""
        found = [entry for entry in self.menus(program, timeout) if entry.name == title]
        if not found:
            raise LookupError(f"no menu {title!r} in the menu bar")
        return found[0]

    def do_action(self, program: Program | int | str, node: AccessibleNode, action: str,
                  timeout: float = 10.0) -> None:
        """Runs an accessible action ("Press", "Toggle", "ShowMenu"...) on a node of an
        earlier snapshot; LookupError if the node at its path has another name by now."""
        request = {"op": "action", "path": list(node.path), "expect_name": node.name,
                   "action": action, **app_selector(program)}
        self._atspi(request, timeout)

    def accessible_table(self, program: Program | int | str, node: AccessibleNode,
                         rows: int = 20, timeout: float = 10.0) -> TableSnapshot:
        """Reads the table at an earlier snapshot's node: its size, its column headers and
        the cells of its first `rows` rows."""
        request = {"op": "table", "path": list(node.path), "rows": rows,
                   **app_selector(program)}
        data = self._atspi(request, timeout)
        return TableSnapshot(
            row_count=data["row_count"], column_count=data["column_count"],
            headers=tuple((h[0], h[1]) for h in data["headers"]),
            rows=tuple(tuple(row) for row in data["rows"]),
            selected_rows=tuple(data["selected_rows"]))

    def _reader_script(self) -> str:
        # A copy where the session's user cannot read the checkout.
        return self._reachable(str(READER_SCRIPT), "-r")

    def _atspi(self, request: dict[str, Any], timeout: float) -> Any:
        """Sends one request to the session's AT-SPI reader, started on first use, and returns
        its result. A reader that does not answer in time is stopped; the next starts anew."""
        if not self.accessibility:
            raise SessionError("this session was started without the accessibility bus")
        reader = self._atspi_reader
        if reader is None or reader.poll() is not None:
            # -P: the reader's folder, this package's, does not go on its module path.
            reader = self._spawn(
                "atspi-reader", [sys.executable, "-P", self._reader_script()],
                env={**self.env, "AT_SPI_BUS_ADDRESS": self.atspi_bus_address},
                stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            self._atspi_reader = reader
        assert reader.stdin is not None and reader.stdout is not None
        try:
            os.write(reader.stdin.fileno(), json.dumps(request).encode() + b"\n")
            line = read_line(reader.stdout.fileno(), timeout, f"AT-SPI {request['op']}")
            if not line:
                raise SessionError(f"the AT-SPI reader ended (code {reader.poll()})")
        except (SessionError, OSError) as error:
            stop_process(reader, grace=1.0)
            self._atspi_reader = None
            raise SessionError(f"AT-SPI query {request} failed: {error}") from error
        answer = json.loads(line)
        if "error" in answer:
            raise LookupError(answer["error"])
        return answer["result"]

