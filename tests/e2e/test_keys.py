"""The keys, pressed on the real keyboard of an X server."""

import time
import unittest

from case import EditorCase
from desktop import wait_until
from layout import COLUMN_LEFT, FORMAT_PANEL, TEXTURE_ORIGIN, WINDOW_SIZE
from pictures import Picture
from session import OPEN_TITLE, SAVE_TITLE, WHITE

# Time for a key the window would act on to show its effect.
SETTLE_SECONDS = 1.0


class KeysTest(EditorCase):
    def test_ctrl_y_in_the_open_format_editor_does_not_redo(self):
        start = Picture.filled(256, 256, WHITE)
        self.user.enter_format("300x200")
        self.user.wait_for_texture(Picture.filled(300, 200, WHITE))
        self.desktop.key("ctrl+z")
        self.user.wait_for_texture(start)

        self.user.press(FORMAT_PANEL)
        wait_until(lambda: self.user.editor_open(FORMAT_PANEL), 10, "the format editor to open")
        # Under X11 the line edit leaves Ctrl+Y (and Ctrl+Z) to its parent.
        self.desktop.key("ctrl+y")
        time.sleep(SETTLE_SECONDS)
        self.user.double_press(FORMAT_PANEL)  # closes the editor unapplied
        wait_until(lambda: not self.user.editor_open(FORMAT_PANEL), 10, "the editor to close")
        time.sleep(SETTLE_SECONDS)
        self.user.wait_for_texture(start, timeout=2)

    def test_a_click_in_the_column_leaves_the_keys_to_the_open_field(self):
        size = Picture.filled(300, 200, WHITE)
        self.user.enter_format("300x200")
        self.user.wait_for_texture(size)
        self.user.press(FORMAT_PANEL)
        wait_until(lambda: self.user.editor_open(FORMAT_PANEL), 10, "the format editor to open")
        selected = self.user.control(FORMAT_PANEL)  # its text, all of it selected
        for control, key in (("Kopie", "ctrl+z"), ("01", "F5"), ("Kopie", "ctrl+s")):
            self.user.press(control)
            self.desktop.key(key)
            time.sleep(SETTLE_SECONDS)
            what = f"{key} after a click on {control}"
            self.assertTrue(self.user.editor_open(FORMAT_PANEL), what)
            self.assertFalse(self.user.is_down("Parkett-Anzeige"), what)
            self.assertFalse(self.desktop.windows(SAVE_TITLE), what)
            self.user.wait_for_texture(size, timeout=2)
        self.desktop.key("ctrl+a")
        self.desktop.type_text("50")
        self.user.press("Kopie")
        self.desktop.key("ctrl+z")
        time.sleep(SETTLE_SECONDS)
        # Ctrl+Z is the field's own: it takes back the typing, as in any text field, and leaves
        # the texture alone.
        self.assertTrue(self.user.editor_open(FORMAT_PANEL))
        self.user.wait_for_texture(size, timeout=2)
        self.user.wait_for_control(FORMAT_PANEL, selected)
        self.desktop.type_text("50")
        self.user.press("Kopie")
        self.desktop.key("Return")
        wait_until(lambda: not self.user.editor_open(FORMAT_PANEL), 10, "the editor to close")
        self.user.wait_for_texture(Picture.filled(50, 50, WHITE))

    def test_f1_and_f5_press_their_buttons(self):
        for key, caption in (("F5", "Parkett-Anzeige"), ("F1", "Hilfe")):
            self.desktop.key(key)
            self.user.wait_down(caption)
            self.desktop.key(key)
            self.user.wait_down(caption, down=False)

    def test_f6_opens_stempel_beside_the_texture_and_the_column(self):
        # The screen has no room beside the window: it opens over the right of the texture
        # area, next to the column, and leaves the start texture in sight.
        self.desktop.key("F6")
        stamp = wait_until(lambda: self.desktop.windows("^Stempel$"), 10, "Stempel")[0]
        left, top, width, height = self.desktop.geometry(stamp)
        self.assertGreaterEqual(left, TEXTURE_ORIGIN[0] + 256)
        self.assertLessEqual(left + width, COLUMN_LEFT)
        self.assertLessEqual(top + height, WINDOW_SIZE[1])
        self.desktop.key("F6")
        self.desktop.wait_until_gone("Stempel")

    def test_ctrl_o_opens_the_file_dialog_and_ctrl_shift_c_copies(self):
        self.desktop.key("ctrl+shift+c")
        wait_until(
            lambda: "image/png" in self.desktop.clipboard_targets(), 10, "a picture to copy"
        )
        self.desktop.key("ctrl+o")
        self.desktop.wait_for_window(OPEN_TITLE)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(OPEN_TITLE)


if __name__ == "__main__":
    unittest.main()
