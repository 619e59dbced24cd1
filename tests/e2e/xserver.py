"""A private Xvfb server with no window manager, on the first free display of a small range."""

import os
import select
import subprocess
import time

from processes import end_process

DISPLAY_NUMBERS = range(90, 100)
SCREEN = "1280x1024x24"


class XServer:
    def __init__(self, screen=SCREEN):
        self.screen = screen
        self.process = None
        self.display = None

    def start(self, timeout=15):
        # Xvfb itself refuses a display in use and takes over a stale lock.
        for number in DISPLAY_NUMBERS:
            if self._try_start(number, timeout):
                self.display = f":{number}"
                return self.display
        raise RuntimeError("no free X display among :90 to :99")

    def _try_start(self, number, timeout):
        # Xvfb writes the display number to this pipe once it accepts clients; it closes the
        # pipe without writing when the display is taken.
        ready_read, ready_write = os.pipe()
        # -noreset: without it the server resets whenever the last program closes, and the next
        # one to start can find it unreachable.
        command = ["Xvfb", f":{number}", "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"]
        command += ["-displayfd", str(ready_write)]
        try:
            self.process = subprocess.Popen(
                command,
                pass_fds=(ready_write,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
        finally:
            os.close(ready_write)
        try:
            started = _read_line(ready_read, timeout) == str(number).encode()
        finally:
            os.close(ready_read)
        if not started:
            self.stop()
        return started

    def stop(self):
        if self.process is None:
            return
        end_process(self.process)
        self.process = None


def _read_line(fd, timeout):
    """Reads up to a newline; Xvfb fails if the pipe closes before it has written one."""
    deadline = time.monotonic() + timeout
    line = b""
    while not line.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            return None
        chunk = os.read(fd, 16)
        if not chunk:
            return None
        line += chunk
    return line.strip()
