"""The AT-SPI reader of a display session: a process of its own that answers one JSON request
a line on its standard input with one JSON answer a line. It reads the accessibility bus of
$AT_SPI_BUS_ADDRESS; the session starts it anew when a query times out.

Run by the session as a script, with Debian's python3 (python3-pyatspi); it imports nothing of
the harness, so that a copy of this one file serves a session whose user cannot read the
checkout.
"""

from __future__ import annotations

import contextlib
import json
import sys
from typing import Any

Atspi: Any = None  # gi.repository.Atspi, once main() has loaded it


def main() -> int:
    import warnings

    import gi

    # Action.get_action_name() is deprecated for a get_name() that the binding cannot reach.
    warnings.simplefilter("ignore", DeprecationWarning)

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib

    global Atspi
    from gi.repository import Atspi

    Atspi.init()
    desktop = Atspi.get_desktop(0)
    # No cache: no main loop runs between requests to keep one up to date.
    desktop.set_cache_mask(Atspi.Cache.NONE)
    context = GLib.MainContext.default()
    for line in sys.stdin:
        while context.pending():  # the bus's signals queued since the last request
            context.iteration(False)
        try:
            answer = answer_to(desktop, json.loads(line))
        except Exception as error:  # a vanished object and the like: the test decides
            answer = {"error": f"{type(error).__name__}: {error}"}
        sys.stdout.write(json.dumps(answer, ensure_ascii=False) + "\n")
        sys.stdout.flush()
    return 0


def answer_to(desktop: Any, request: dict[str, Any]) -> dict[str, Any]:
    if request["op"] == "apps":
        apps = []
        for _, app in children_of(desktop):
            with contextlib.suppress(Exception):
                apps.append([app.get_name(), app.get_process_id()])
        return {"result": apps}

    app = None
    for _, candidate in children_of(desktop):
        with contextlib.suppress(Exception):
            if candidate.get_process_id() == request.get("pid") or (
                    "app" in request and candidate.get_name() == request["app"]):
                app = candidate
                break
    if app is None:
        return {"error": "the program is not on the accessibility bus (yet)"}
    if request["op"] in ("action", "table"):
        node = node_at(app, request["path"])
        if node is None:
            return {"error": f"path {request['path']} no longer exists"}
        return (do_action if request["op"] == "action" else read_table)(node, request)
    return read_tree(app, request)


def role_of(acc: Any) -> str:
    # The role's value, named by its enum nick as at-spi2-core up to 2.48 spelled it: 2.50
    # renamed the push button's value (and its name) to "button".
    role = acc.get_role()
    if role == Atspi.Role.PUSH_BUTTON:
        return "push button"
    return role.value_nick.replace("-", " ")


def children_of(acc: Any) -> list[tuple[int, Any]]:
    kids = []
    with contextlib.suppress(Exception):
        for i in range(acc.get_child_count()):
            with contextlib.suppress(Exception):
                child = acc.get_child_at_index(i)
                if child is not None:
                    kids.append((i, child))
    return kids


def node_at(app: Any, path: list[int]) -> Any:
    """The node at child indexes `path` below the application; None when it is gone."""
    node = app
    for index in path:
        node = node.get_child_at_index(index)
        if node is None:
            return None
    return node


def do_action(node: Any, request: dict[str, Any]) -> dict[str, Any]:
    if node.get_name() != request["expect_name"]:
        return {"error": f"the node at {request['path']} is now {node.get_name()!r}"}
    names = []
    if "Action" in node.get_interfaces():
        names = [Atspi.Action.get_action_name(node, i)
                 for i in range(Atspi.Action.get_n_actions(node))]
    if request["action"] not in names:
        return {"error": f"{node.get_name()!r} has no action {request['action']!r}: {names}"}
    Atspi.Action.do_action(node, names.index(request["action"]))
    return {"result": True}


def read_table(node: Any, request: dict[str, Any]) -> dict[str, Any]:
    if "Table" not in node.get_interfaces():
        return {"error": f"{node.get_name()!r} is no table"}
    row_count = Atspi.Table.get_n_rows(node)
    column_count = Atspi.Table.get_n_columns(node)
    headers = []
    for column in range(column_count):
        # Through a cell's header when there are rows; else the headers lead the children.
        header = Atspi.Table.get_column_header(node, column) if row_count else None
        if header is None:
            header = node.get_child_at_index(column)
        headers.append([header.get_name() or "", header.get_description() or ""]
                       if header is not None and "header" in role_of(header)
                       else ["", ""])
    rows = [[(Atspi.Table.get_accessible_at(node, r, c).get_name() or "")
             for c in range(column_count)]
            for r in range(min(row_count, request["rows"]))]
    return {"result": {"row_count": row_count, "column_count": column_count,
                       "headers": headers, "rows": rows,
                       "selected_rows": list(Atspi.Table.get_selected_rows(node))}}


def read_tree(app: Any, request: dict[str, Any]) -> dict[str, Any]:
    """A snapshot from the first node of the name and role asked for, breadth first, or from
    the application, `depth` levels down and at most `max_nodes` nodes in all."""
    start: tuple[Any, list[int]] | None = (app, [])
    if request["name"] is not None or request["role"] is not None:
        queue, start, seen = [(app, [])], None, 0
        while queue and seen < request["max_nodes"]:
            acc, path = queue.pop(0)
            seen += 1
            with contextlib.suppress(Exception):
                if request["name"] in (None, acc.get_name()) and \
                        request["role"] in (None, role_of(acc)):
                    start = (acc, path)
                    break
            queue.extend((child, path + [i]) for i, child in children_of(acc))
        if start is None:
            return {"error": f"no accessible node name={request['name']!r} "
                             f"role={request['role']!r}"}
    budget = [request["max_nodes"]]
    return {"result": describe(start[0], start[1], request["depth"], budget)}


def describe(acc: Any, path: list[int], depth: int, budget: list[int]) -> dict[str, Any]:
    budget[0] -= 1
    states = sorted(s.value_nick.replace("-", " ") for s in acc.get_state_set().get_states())
    extents = None
    with contextlib.suppress(Exception):
        box = acc.get_extents(Atspi.CoordType.SCREEN)
        extents = [box.x, box.y, box.width, box.height]
    actions = []
    with contextlib.suppress(Exception):
        if "Action" in acc.get_interfaces():
            actions = [[Atspi.Action.get_action_name(acc, i),
                        Atspi.Action.get_key_binding(acc, i) or ""]
                       for i in range(Atspi.Action.get_n_actions(acc))]
    text = ""
    with contextlib.suppress(Exception):
        if "EditableText" in acc.get_interfaces():
            # Through the interface's own functions: at-spi2-core 2.52 gave Accessible a
            # get_text() of its own, which the binding finds first.
            count = min(Atspi.Text.get_character_count(acc), 20000)
            text = Atspi.Text.get_text(acc, 0, count) or ""
    children, count = [], 0
    if depth > 0:
        kids = children_of(acc)
        count = len(kids)
        for index, child in kids:
            if budget[0] <= 0:
                break
            children.append(describe(child, path + [index], depth - 1, budget))
    else:
        with contextlib.suppress(Exception):
            count = acc.get_child_count()
    return {"name": acc.get_name() or "", "role": role_of(acc),
            "description": acc.get_description() or "", "states": states,
            "extents": extents, "actions": actions, "path": path, "child_count": count,
            "children": children, "text": text}


if __name__ == "__main__":
    sys.exit(main())
