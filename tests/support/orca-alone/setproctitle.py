"""Found by Orca before its own renaming of its process to "orca": a test's Orca keeps its
interpreter's name, so that no other Orca on the machine takes it for one of its own."""


def setproctitle(title: str) -> None:
    del title
