"""The base of every end-to-end test: one X server per test class, a freshly started editor per
test, a scratch folder for fixtures and saved files, and a time bound on every test."""

import os
import shutil
import signal
import tempfile
import unittest

from desktop import Desktop
from pictures import write_png
from program import Program
from session import Session
from xserver import XServer

TEST_SECONDS = 120


class TestTimeout(Exception):
    pass


def _timed_out(signum, frame):
    raise TestTimeout(f"the test ran longer than {TEST_SECONDS} s")


def executable():
    path = os.environ.get("TESSARIUM_EXE", "")
    if not os.access(path, os.X_OK):
        raise RuntimeError("TESSARIUM_EXE must name the built editor (run.sh sets it)")
    return path


class EditorCase(unittest.TestCase):
    screen = None  # the X server's screen, when not the usual one
    start_size = None  # the window's size at start-up, when the screen limits it

    @classmethod
    def setUpClass(cls):
        cls.executable = executable()
        cls.xserver = XServer(cls.screen) if cls.screen else XServer()
        cls.addClassCleanup(cls.xserver.stop)
        cls.desktop = Desktop(cls.xserver.start())

    def setUp(self):
        signal.signal(signal.SIGALRM, _timed_out)
        signal.alarm(TEST_SECONDS)
        self.addCleanup(signal.alarm, 0)
        self.folder = tempfile.mkdtemp(prefix="tessarium-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.program = self.start_program(self.executable)
        self.user = Session(self.desktop)

    def start_program(self, path):
        program = Program(path, self.desktop, os.path.join(self.folder, "home"))
        os.makedirs(program.home, exist_ok=True)
        self.addCleanup(program.stop)
        program.start()
        program.wait_ready(**({"size": self.start_size} if self.start_size else {}))
        return program

    def restart(self, path):
        """Ends the running editor and starts the one at path in its place."""
        self.program.stop()
        self.program = self.start_program(path)
        self.user = Session(self.desktop)

    def fixture(self, name, picture):
        """Writes picture as a PNG file in the scratch folder and returns its path."""
        path = self.path(name)
        write_png(path, picture)
        return path

    def path(self, name):
        return os.path.join(self.folder, name)
