"""The speech capture the screen-reader tests hear Orca through: the machine's own
speech-dispatcher, with the tests' output module, writes what each client message says as one
UTF-8 line, whatever its kind (text, SSML, a character, a key) and its language."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# (language, SSML or not, how it is sent, what is sent, the line written)
CASES = [
    ("c", False, "speak", "Je suis une fenêtre classique", "Je suis une fenêtre classique"),
    ("fr", False, "speak", "Fenêtre flottante", "Fenêtre flottante"),
    ("en", False, "speak", "two\n.lines", "two .lines"),
    ("c", True, "speak", '<speak><mark name="0:2"/>Un &amp; deux <mark name="5:9"/>trois</speak>',
     "Un & deux trois"),
    ("c", False, "char", "1", "1"),
    ("c", False, "char", "é", "é"),
    ("fr", False, "char", "a", "a"),
    ("c", False, "key", "shift_a", "shift_a"),
]


class SpeechCapture(unittest.TestCase):
    def setUp(self):
        sys.path.append("/usr/lib/python3/dist-packages")  # Debian's speechd client
        import speechd

        self.speechd = speechd
        self.root = Path(tempfile.mkdtemp(prefix="vitrine-speech-"))
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.spoken = self.root / "spoken.txt"
        config = self.root / "speechd"
        (config / "modules").mkdir(parents=True)
        (config / "speechd.conf").write_text(harness._SPEECHD_CONFIG)
        (config / "modules" / "capture.conf").write_text(f'CaptureFile "{self.spoken}"\n')
        (self.root / ".libao").write_text("default_driver=null\n")
        socket = self.root / "speechd.sock"
        self.env = {**os.environ, "HOME": str(self.root),
                    "SPEECHD_ADDRESS": f"unix_socket:{socket}"}
        server = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", str(config),
             "--module-dir", harness.SPEECH_MODULE_FOLDER, "--communication-method",
             "unix_socket", "--socket-path", str(socket), "--log-dir", str(self.root)],
            env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(harness._stop_process, server)
        harness.wait_until(socket.exists, 10, "speech-dispatcher's socket", interval=0.05)
        self.client = speechd.SSIPClient("vitrine-test", address=self.env["SPEECHD_ADDRESS"],
                                         autospawn=False)
        self.addCleanup(self.client.close)
        self.client.set_priority(speechd.Priority.MESSAGE)

    def lines(self, last: list[str]) -> list[str]:
        """What was written, once it ends with `last`."""
        def written() -> list[str] | None:
            lines = self.spoken.read_bytes().decode("utf-8").splitlines()
            return lines if lines[-len(last):] == last else None

        with contextlib.suppress(TimeoutError):
            return harness.wait_until(written, 10, f"{last} said", interval=0.05)
        return self.spoken.read_bytes().decode("utf-8").splitlines()

    def test_eachMessageIsOneUtf8LineOfWhatItSays(self):
        for language, ssml, kind, sent, _ in CASES:
            self.client.set_language(language)
            self.client.set_data_mode(
                self.speechd.DataMode.SSML if ssml else self.speechd.DataMode.TEXT)
            getattr(self.client, kind)(sent)
        expected = [case[-1] for case in CASES]
        self.assertEqual(self.lines(expected[-1:]), expected)

    def test_aStoppedMessageLeavesTheNextOnesHeard(self):
        # As Orca does before each new sentence: what was said stays, and speech goes on.
        for number in range(20):
            self.client.cancel()
            self.client.speak(f"ligne {number}")
            self.client.char(str(number % 10))
        lines = self.lines(["ligne 19", "9"])
        self.assertEqual(lines[-2:], ["ligne 19", "9"])
        self.assertTrue(all(line.startswith("ligne ") or line.isdigit() for line in lines), lines)


if __name__ == "__main__":
    if not shutil.which("speech-dispatcher"):
        print("the speech capture test needs speech-dispatcher (scripts/install-deps installs "
              "it)", file=sys.stderr)
        sys.exit(1 if os.environ.get("CI") else harness.SKIP_EXIT_CODE)
    harness.run_tests()
