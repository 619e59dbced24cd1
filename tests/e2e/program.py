"""The built editor as a process of its own on a test display, in a private home folder."""

import os
import subprocess

from desktop import wait_until
from layout import WINDOW_SIZE
from processes import end_process

MAIN_TITLE = "Tessarium"


class Program:
    def __init__(self, executable, desktop, home):
        self.executable = executable
        self.desktop = desktop
        self.home = home
        self.process = None

    def start(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(
            self.desktop.env,
            QT_QPA_PLATFORM="xcb",
            QT_ENABLE_HIGHDPI_SCALING="0",
            QT_SCALE_FACTOR="1",
            HOME=self.home,
            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_RUNTIME_DIR=runtime,
        )
        self.process = subprocess.Popen(
            [self.executable], cwd=self.home, env=env
        )

    def running(self):
        return self.process is not None and self.process.poll() is None

    def window(self):
        # Once the texture has a file, the title names it first: "NAME.EXT – Tessarium".
        ids = self.desktop.windows(f"^(.* )?{MAIN_TITLE}$")
        return ids[0] if ids else None

    def wait_ready(self, timeout=30, size=WINDOW_SIZE):
        """Waits until the main window is shown at its start-up size."""

        def shown():
            if not self.running():
                raise AssertionError(f"the program ended at start-up with {self.process.poll()}")
            window = self.window()
            return window and self.desktop.geometry(window)[2:] == size and window

        return wait_until(shown, timeout, "the main window at its start-up size")

    def wait_exit(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    def stop(self):
        if not self.running():
            return
        end_process(self.process)
