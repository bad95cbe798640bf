"""The entry point of a test file: the command line's --binary and --backend, the packages a
backend needs, the session it gives, and the run's time budget."""

from __future__ import annotations

import os
import shutil
import sys
from pathlib import Path
from typing import Any, Sequence

from . import deadline
from .errors import SKIP_EXIT_CODE, SessionError
from .nested_session import NESTED_COMPOSITORS, NESTED_REQUIRED_TOOLS, NestedWaylandSession
from .openbox_session import REQUIRED_TOOLS, DisplaySession
from .session import ATSPI_BUS_LAUNCHER, ATSPI_REGISTRY, Session
from .sway_session import WAYLAND_REQUIRED_TOOLS, WaylandSession
from .wayland import QT_WAYLAND_PLUGIN_PACKAGE, wayland_pointer_tool

_binary: str | None = None


def program_under_test() -> str:
    """The program the tests drive: $VITRINE_BINARY when set, else the --binary argument."""
    binary = os.environ.get("VITRINE_BINARY") or _binary
    if not binary:
        raise SessionError("no program to test: pass --binary PATH or set VITRINE_BINARY")
    if not os.access(binary, os.X_OK):
        raise SessionError(f"the program to test is not an executable file: {binary}")
    return binary


def missing_packages(backend: str = "x11") -> list[str]:
    """The Debian packages a session of `backend` needs that are not installed (empty when
    none is)."""
    tools = REQUIRED_TOOLS if backend == "x11" else WAYLAND_REQUIRED_TOOLS
    if backend in NESTED_COMPOSITORS:
        tool, package = NESTED_COMPOSITORS[backend]
        tools = {**NESTED_REQUIRED_TOOLS, tool: package}
    packages = {package for tool, package in tools.items() if not shutil.which(tool)}
    if backend == "wayland":
        if not wayland_pointer_tool():
            # The virtual pointer tool is built with it; CTest passes the tool's path.
            packages.add("libwayland-dev (and $VITRINE_WL_POINTER: the build's "
                         "tests/display/vitrine-wl-pointer)")
    if backend != "x11":
        # Qt up to 6.9 names its plugin libqwayland-generic.so, later ones libqwayland.so.
        if not any(Path(folder, "platforms", plugin).exists()
                   for folder in _qt_plugin_folders()
                   for plugin in ("libqwayland-generic.so", "libqwayland.so")):
            packages.add(QT_WAYLAND_PLUGIN_PACKAGE)
    if not (os.access(ATSPI_BUS_LAUNCHER, os.X_OK) and os.access(ATSPI_REGISTRY, os.X_OK)):
        packages.add("at-spi2-core")
    try:
        import gi

        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        packages.add("python3-pyatspi")
    return sorted(packages)


def _qt_plugin_folders() -> list[str]:
    import glob

    return glob.glob("/usr/lib/*/qt6/plugins") + glob.glob("/usr/lib/qt6/plugins")


def _backend_argument(argv: Sequence[str]) -> str | None:
    if "--backend" not in argv:
        return None
    at = list(argv).index("--backend")
    return argv[at + 1] if at + 1 < len(argv) else ""


# Read on import, so that a test file's skip decorators can ask for it.
_backend = _backend_argument(sys.argv) or os.environ.get("VITRINE_DISPLAY_BACKEND", "x11")


def backend() -> str:
    """The display server the tests run under: "x11" (Xvfb and openbox) or "wayland" (headless
    sway), from --backend or $VITRINE_DISPLAY_BACKEND."""
    return _backend


def open_session(name: str, **options: Any) -> Session:
    """A session of the chosen backend, for `with harness.open_session(name) as session:`.
    Under Wayland the artifacts go to a folder of their own."""
    if _backend == "wayland":
        return WaylandSession(name + "-wayland", **options)
    if _backend in NESTED_COMPOSITORS:
        return NestedWaylandSession(f"{name}-{_backend}", _backend, **options)
    return DisplaySession(name, **options)


def run_tests() -> None:
    """Runs the unittest tests of the calling file and exits with the result.

    Takes `--binary PATH` and `--backend x11|wayland` off the command line; the other
    arguments go to unittest. The whole run gets $VITRINE_DISPLAY_BUDGET seconds (default
    110, under CTest's 120): past that, the running session is abandoned with SessionTimeout
    and cleaned up, and later ones fail at once. When a package is missing, exits with
    SKIP_EXIT_CODE (CTest: skipped), or fails when $CI is set.
    """
    import unittest

    global _binary, _backend
    argv = list(sys.argv)
    if "--binary" in argv:
        at = argv.index("--binary")
        _binary = argv[at + 1] if at + 1 < len(argv) else None
        del argv[at:at + 2]
    if "--backend" in argv:
        at = argv.index("--backend")
        _backend = _backend_argument(argv) or ""
        del argv[at:at + 2]
    if _backend not in ("x11", "wayland", *NESTED_COMPOSITORS):
        print(f"unknown display backend {_backend!r}: x11, wayland (sway), "
              f"{', '.join(NESTED_COMPOSITORS)}", file=sys.stderr)
        sys.exit(2)
    missing = missing_packages(_backend)
    if missing:
        print(f"display tests need these Debian packages: {' '.join(missing)} "
              "(scripts/install-deps installs them)", file=sys.stderr)
        sys.exit(1 if os.environ.get("CI") else SKIP_EXIT_CODE)
    budget = float(os.environ.get("VITRINE_DISPLAY_BUDGET", "110"))
    deadline.set_budget(budget)
    result = unittest.main(module="__main__", argv=argv, exit=False, verbosity=2).result
    # A run that ran nothing (a mistyped -k filter) must not pass.
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)

