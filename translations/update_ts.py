#!/usr/bin/env python3
"""Brings every translations/*.ts up to date with the program's texts (`make translations`).

The keys are built by macros in src/common/Localization.h, which lupdate cannot read, so the
two tables there are read here instead. Each .ts gets one entry per key, in the tables' order,
with the built-in French as its source: a translation already written is kept, a new key gets
an empty unfinished entry, and the entries of keys that are gone are dropped.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HEADER = ROOT / "src" / "common" / "Localization.h"
TABLES = {"VITRINE_LOCALIZATION_CATALOGUE": "Localization.", "VITRINE_PROGRAM_TEXTS": "Vitrine."}
MARK = "\u2021"  # starts each catalogue text

ENTRY = re.compile(r'^\s*X\((\w+),\s*(.*)\)\s*\\?\s*$')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPE = re.compile(r'\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)')
SIMPLE = {"r": "\r", "n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\", "?": "?"}


def decode(literals: str) -> str:
    def one(match: re.Match) -> str:
        code = match.group(1)
        if code[0] in "uU" and len(code) > 1:
            return chr(int(code[1:], 16))
        if code not in SIMPLE:
            raise ValueError(f"escape \\{code} not handled")
        return SIMPLE[code]

    return "".join(ESCAPE.sub(one, piece) for piece in LITERAL.findall(literals))


def program_texts() -> list[tuple[str, str]]:
    """(key, built-in text) of every text the program looks up, in the tables' order."""
    entries: list[tuple[str, str]] = []
    prefix = None
    for line in HEADER.read_text(encoding="utf-8").splitlines():
        start = re.match(r"#define (\w+)\(X\)", line)
        if start:
            prefix = TABLES.get(start.group(1))
            continue
        if prefix is None:
            continue
        match = ENTRY.match(line)
        if match:
            text = decode(match.group(2))
            entries.append((prefix + match.group(1), text.removeprefix(MARK)))
        if not line.rstrip().endswith("\\"):
            prefix = None
    return entries


def protect(text: str) -> str:
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    text = text.replace('"', "&quot;").replace("'", "&apos;")
    # A raw carriage return would come back from any XML reader as a line feed.
    return "".join(f"&#x{ord(c):x};" if ord(c) < 0x20 and c not in "\n\t" else c
                   for c in text)


def update(path: Path, entries: list[tuple[str, str]]) -> None:
    tree = ElementTree.parse(path)
    language = tree.getroot().get("language", "")
    written: dict[str, tuple[str, str | None]] = {}
    for message in tree.getroot().iter("message"):
        translation = message.find("translation")
        if translation is None:
            continue
        written[message.get("id", "")] = (translation.text or "", translation.get("type"))

    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}">', "<context>",
             "    <name></name>"]
    for key, source in entries:
        text, kind = written.get(key, ("", "unfinished"))
        if kind in ("vanished", "obsolete"):
            kind = "unfinished"
        attribute = f' type="{kind}"' if kind else ""
        lines += [f'    <message id="{key}">',
                  f"        <source>{protect(source)}</source>",
                  f"        <translation{attribute}>{protect(text)}</translation>",
                  "    </message>"]
    lines += ["</context>", "</TS>", ""]
    path.write_text("\n".join(lines), encoding="utf-8")
    dropped = sorted(set(written) - {key for key, _ in entries})
    unfinished = [key for key, _ in entries if written.get(key, ("", "unfinished"))[1]]
    print(f"{path.name}: {len(entries)} entries, {len(unfinished)} to translate"
          + (f", dropped {', '.join(dropped)}" if dropped else ""))


def main() -> int:
    entries = program_texts()
    if not entries:
        print(f"no texts found in {HEADER}", file=sys.stderr)
        return 1
    for path in sorted((ROOT / "translations").glob("*.ts")):
        update(path, entries)
    return 0


if __name__ == "__main__":
    sys.exit(main())
