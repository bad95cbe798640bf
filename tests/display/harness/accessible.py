"""What the helpers read over AT-SPI: snapshots of accessible objects, tables and menus."""

from __future__ import annotations

import dataclasses
from typing import Any, Callable, Iterator

from .geometry import Rect


@dataclasses.dataclass(frozen=True)
class AccessibleNode:
    """A snapshot of one accessible object and, as far as it was read, its descendants.

    role: the AT-SPI role, named by its Atspi.Role value ("frame", "menu bar", "menu item",
    "popup menu", "push button", "check box", "label", "separator"...), the same on every
    at-spi2-core (whose own role names changed in 2.50: "button" for a push button).
    states: AT-SPI state names ("enabled", "sensitive", "checked", "showing", "visible",
    "focused", "active"...). extents: screen pixels, None when unknown. actions: (name, key
    binding) pairs, e.g. ("Press", "Ctrl+N"). path: child indexes from the application down to
    this node.
    """

    name: str
    role: str
    description: str
    states: frozenset[str]
    extents: Rect | None
    actions: tuple[tuple[str, str], ...]
    path: tuple[int, ...]
    child_count: int
    children: tuple["AccessibleNode", ...]
    text: str = ""  # what a text control holds (its AT-SPI Text), "" for other nodes

    @property
    def enabled(self) -> bool:
        return "enabled" in self.states and "sensitive" in self.states

    @property
    def checked(self) -> bool:
        return "checked" in self.states

    @property
    def showing(self) -> bool:
        return "showing" in self.states

    def walk(self) -> Iterator["AccessibleNode"]:
        """This node, then its descendants, depth first."""
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, name: str | None = None, role: str | None = None,
                 where: Callable[["AccessibleNode"], bool] | None = None
                 ) -> list["AccessibleNode"]:
        """Every node of this snapshot, this one included, that meets all the conditions."""
        return [node for node in self.walk()
                if (name is None or node.name == name)
                and (role is None or node.role == role)
                and (where is None or where(node))]

    def find(self, name: str | None = None, role: str | None = None,
             where: Callable[["AccessibleNode"], bool] | None = None) -> "AccessibleNode":
        """The first node that meets all the conditions; LookupError when there is none."""
        found = self.find_all(name, role, where)
        if not found:
            raise LookupError(f"no accessible node name={name!r} role={role!r} "
                              f"under {self.name!r}")
        return found[0]

    @staticmethod
    def from_json(data: dict[str, Any]) -> "AccessibleNode":
        extents = data["extents"]
        return AccessibleNode(
            name=data["name"],
            role=data["role"],
            description=data["description"],
            states=frozenset(data["states"]),
            extents=Rect(*extents) if extents else None,
            actions=tuple((a[0], a[1]) for a in data["actions"]),
            path=tuple(data["path"]),
            child_count=data["child_count"],
            children=tuple(AccessibleNode.from_json(c) for c in data["children"]),
            text=data.get("text", ""),
        )


@dataclasses.dataclass(frozen=True)
class TableSnapshot:
    """A table as a screen reader reads it through AT-SPI's Table interface.

    headers: each column header's (name, description); rows: the texts of the first rows
    read, one list of cells a row; selected_rows: as the table reports them.
    """

    row_count: int
    column_count: int
    headers: tuple[tuple[str, str], ...]
    rows: tuple[tuple[str, ...], ...]
    selected_rows: tuple[int, ...]


@dataclasses.dataclass(frozen=True)
class MenuItem:
    """One entry of a menu as a screen reader sees it."""

    name: str  # a separator's is the QAction's text, often "" (Vitrine's is "-")
    enabled: bool
    checked: bool
    separator: bool  # from the accessible role
    shortcut: str  # as Qt shows it: "Ctrl+N"; "" when none
    extents: Rect | None  # on screen only while the menu is open


@dataclasses.dataclass(frozen=True)
class Menu:
    """One menu of a menu bar: its title's caption (name), state and entries."""

    name: str
    enabled: bool
    open: bool  # its popup is showing
    extents: Rect | None  # of the title in the menu bar
    items: tuple[MenuItem, ...]

    def item(self, name: str) -> MenuItem:
        """The entry captioned `name`; LookupError when there is none."""
        for entry in self.items:
            if entry.name == name:
                return entry
        raise LookupError(f"menu {self.name!r} has no item {name!r}: {self.names}")

    @property
    def names(self) -> list[str]:
        """The captions of the entries in order, separators included."""
        return [entry.name for entry in self.items]


def menu_from_node(title: AccessibleNode) -> Menu:
    """The menu whose title in the menu bar is `title`, read with its popup's entries."""
    popup = next((c for c in title.children if c.role in ("popup menu", "menu")), None)
    items = []
    for entry in popup.children if popup else ():
        shortcut = next((binding for _, binding in entry.actions if binding), "")
        items.append(MenuItem(name=entry.name, enabled=entry.enabled, checked=entry.checked,
                              separator=entry.role == "separator", shortcut=shortcut,
                              extents=entry.extents))
    return Menu(name=title.name, enabled=title.enabled, open=bool(popup and popup.showing),
                extents=title.extents, items=tuple(items))
