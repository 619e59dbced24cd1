"""A user in front of the editor: gestures on the button column and the texture, the file
dialogs answered by typing a path, and what the screen shows of the texture and the buttons."""

import time

from captions import caption_problem
from desktop import wait_until, wait_until_right
from layout import COLUMN_LEFT, COLUMN_WIDTH, FORMAT_PANEL, TEXTURE_ORIGIN, VIEW_SIZE
from layout import centre, screen_rect, texture_point
from pictures import Picture

OPEN_TITLE = "Öffnen"
SAVE_TITLE = "Speichern unter"
CONFIRM_TITLE = "Bestätigen"
WARNING_TITLE = "Warnung"
WHITE = (255, 255, 255)


# Bevel shadows are darker than this, faces and highlights lighter.
DARK_LINE = 200

# Qt's double-click interval: two presses on one button closer than this are one double click.
DOUBLE_CLICK_SECONDS = 0.45


def brightness(colour):
    return sum(colour) / 3


class Session:
    def __init__(self, desktop):
        self.desktop = desktop
        self.last_press = (None, 0.0)

    # Gestures on the button column, by caption.

    def press(self, caption):
        # A second press meant as a click of its own waits out the double-click interval.
        last_caption, last_time = self.last_press
        if last_caption == caption:
            time.sleep(max(0.0, last_time + DOUBLE_CLICK_SECONDS - time.monotonic()))
        self.desktop.click(*centre(caption))
        self.last_press = (caption, time.monotonic())

    def right_press(self, caption):
        self.desktop.right_click(*centre(caption))

    def double_press(self, caption):
        self.desktop.double_click(*centre(caption))

    def choose_file(self, title, path):
        """Answers a file dialog by typing the full path into its name field."""
        self.desktop.wait_for_window(title)
        self.desktop.key("ctrl+a")
        self.desktop.type_text(path)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(title)

    def load_into_slot(self, number, path):
        self.double_press("%02d" % number)
        self.choose_file(OPEN_TITLE, path)

    def load_texture(self, path):
        self.press("Textur laden")
        self.choose_file(OPEN_TITLE, path)

    def save_as(self, path):
        self.press("Textur speichern")
        self.choose_file(SAVE_TITLE, path)

    def answer_overwrite(self, overwrite):
        self.desktop.wait_for_window(CONFIRM_TITLE)
        # Return takes the default button, Nein; J is the mnemonic of Ja.
        self.desktop.key("j" if overwrite else "Return")
        self.desktop.wait_until_gone(CONFIRM_TITLE)

    def enter_format(self, text):
        """Opens the format editor with a click on its panel, types text and presses Return."""
        self.press(FORMAT_PANEL)
        wait_until(lambda: self.editor_open(FORMAT_PANEL), 10, "the format editor to open")
        self.desktop.type_text(text)
        self.desktop.key("Return")
        wait_until(lambda: not self.editor_open(FORMAT_PANEL), 10, "the format editor to close")

    def drop(self, start, end):
        """Drags the piece from one texture pixel and drops it on another, passing by a few
        points between them as a hand would."""
        steps = [
            (start[0] + (end[0] - start[0]) * k // 4, start[1] + (end[1] - start[1]) * k // 4)
            for k in range(5)
        ]
        self.desktop.drag([texture_point(x, y) for x, y in steps])

    # What the screen shows.

    def face(self):
        """The face colour of the panels, read where the column shows it above its first row."""
        return self.desktop.screenshot(COLUMN_LEFT + COLUMN_WIDTH // 2, 1, 1, 1).pixel(0, 0)

    def texture(self, width, height):
        """The top-left width x height screen pixels of the texture panel."""
        return self.desktop.screenshot(*TEXTURE_ORIGIN, width, height)

    def wait_for_texture(self, expected, timeout=10, tolerance=0):
        """Waits until the panel shows expected at its corner, and its face just beyond it."""
        width = min(expected.width + 1, VIEW_SIZE[0])
        height = min(expected.height + 1, VIEW_SIZE[1])
        framed = Picture.filled(width, height, self.face()).paste(expected)
        wait_until_right(
            lambda: self.texture(width, height).differences(framed, tolerance),
            timeout,
            "the expected texture",
        )

    def wait_for_caption(self, control, text, pixel_size=13, timeout=10):
        wait_until_right(
            lambda: caption_problem(self.control(control), text, pixel_size),
            timeout,
            f"the caption {text!r}",
        )

    def control(self, caption, shot=None):
        """The screen pixels of one control of the column."""
        left, top, width, height = screen_rect(caption)
        if shot is None:
            return self.desktop.screenshot(left, top, width, height)
        return shot.crop(left, top, width, height)

    def is_down(self, caption, shot=None):
        # A sunken face starts with a second dark line below its top edge; a raised one with a
        # light line.
        picture = self.control(caption, shot)
        return brightness(picture.pixel(picture.width // 2, 1)) < DARK_LINE

    def wait_down(self, caption, down=True, timeout=10):
        state = "down" if down else "up"
        wait_until(lambda: self.is_down(caption) == down, timeout, f"{caption!r} {state}")

    def wait_for_control(self, caption, expected, timeout=10):
        """Waits until the control shows exactly the pixels it showed in expected; polling
        outlasts a blinking text cursor."""
        wait_until_right(
            lambda: self.control(caption).differences(expected), timeout, f"{caption!r} as before"
        )

    def editor_open(self, panel):
        # An open inline editor covers its panel's face with the edit's white ground.
        picture = self.control(panel)
        return picture.pixel(2, picture.height // 2) == WHITE
