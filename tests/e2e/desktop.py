"""What a user does and sees on one X display: pointer and keys through xdotool, screenshots
through ImageMagick, the clipboard through xclip, top-level windows by their titles."""

import os
import subprocess
import time

from pictures import decode_bytes, parse_ppm

DOUBLE_CLICK_GAP_MS = 80


def wait_until(condition, timeout, what, interval=0.1):
    """Polls condition until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def wait_until_right(problem, timeout, what):
    """Polls problem until it describes none (returns ''); a timeout reports the last one."""
    last = [""]

    def right():
        last[0] = problem()
        return not last[0]

    try:
        wait_until(right, timeout, what)
    except AssertionError as failure:
        raise AssertionError(f"{failure}: {last[0]}") from None


class Desktop:
    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *command, data=None, timeout=20, check=True):
        return subprocess.run(
            command, input=data, env=self.env, capture_output=True, check=check, timeout=timeout
        ).stdout

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *map(str, args), check=check).decode()

    # Pointer and keys.

    def move(self, x, y):
        # No --sync: it waits for a motion that never comes when the pointer is already there.
        # The server orders the synthetic events anyway.
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def right_click(self, x, y):
        self.click(x, y, button=3)

    def double_click(self, x, y):
        self.move(x, y)
        self.xdotool("click", "--repeat", 2, "--delay", DOUBLE_CLICK_GAP_MS, 1)

    def drag(self, points):
        """Presses the left button at the first point, moves through the others and releases
        at the last one."""
        self.move(*points[0])
        self.xdotool("mousedown", 1)
        for x, y in points[1:]:
            self.move(x, y)
        self.xdotool("mouseup", 1)

    def type_text(self, text):
        self.xdotool("type", "--delay", 15, "--", text)

    def key(self, *names):
        self.xdotool("key", "--delay", 40, "--", *names)

    # What is on the screen.

    def screenshot(self, left=0, top=0, width=1280, height=1024):
        data = self.run(
            "import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
            "-depth", "8", "ppm:-",
        )
        return parse_ppm(data)

    def windows(self, title):
        """Ids of the visible top-level windows whose title matches the regular expression."""
        found = self.xdotool("search", "--onlyvisible", "--name", title, check=False)
        return [int(line) for line in found.split()]

    def geometry(self, window):
        fields = dict(
            line.split("=", 1)
            for line in self.xdotool("getwindowgeometry", "--shell", window).split()
        )
        return tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def focused_window(self):
        return int(self.xdotool("getwindowfocus", "-f", check=False).strip() or 0)

    def wait_for_window(self, title, timeout=10):
        """Waits for a window with this exact title to show and take the keyboard focus."""
        pattern = f"^{title}$"

        def focused_match():
            ids = self.windows(pattern)
            return ids[0] if ids and self.focused_window() in ids else None

        return wait_until(focused_match, timeout, f"window {title!r} with the focus")

    def wait_until_gone(self, title, timeout=10):
        wait_until(lambda: not self.windows(f"^{title}$"), timeout, f"window {title!r} to close")

    # The clipboard.

    def clipboard_picture(self):
        data = self.run("xclip", "-selection", "clipboard", "-t", "image/png", "-o")
        return decode_bytes(data)

    def clipboard_targets(self):
        found = self.run("xclip", "-selection", "clipboard", "-t", "TARGETS", "-o", check=False)
        return found.decode(errors="replace").split()

    def offer_on_clipboard(self, path, mime):
        """Owns the clipboard with a file's content until the returned process ends."""
        return subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-t", mime, "-i", path],
            env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
