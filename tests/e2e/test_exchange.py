"""The texture out to files and the clipboard, and back in from the clipboard."""

import os
import subprocess
import unittest

from case import EditorCase
from desktop import wait_until
from pictures import Picture, read_picture
from session import SAVE_TITLE, WHITE

# Smooth, so that JPEG's losses stay small and a tolerance can be tight.
TEXTURE = Picture.drawn(64, 48, lambda x, y: (4 * x, 5 * y, 128))
ERROR_TITLE = "Fehler"


class SaveTest(EditorCase):
    def setUp(self):
        super().setUp()
        self.user.load_texture(self.fixture("loaded.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)

    def saved(self, path):
        """The picture in a file the editor wrote, once it is there."""
        # The editor writes through a temporary file that it renames, so a file found is whole.
        wait_until(lambda: os.path.exists(path), 10, f"{path} to be written")
        return read_picture(path)

    def test_the_name_chooses_the_format(self):
        cases = [
            ("texture.bmp", b"BM", 0),
            ("TEXTURE.BMP", b"BM", 0),
            ("texture.jpg", b"\xff\xd8\xff", 8),
            ("texture.png", b"\x89PNG", 0),
        ]
        for name, signature, tolerance in cases:
            with self.subTest(name):
                path = self.path(name)
                self.user.save_as(path)
                picture = self.saved(path)
                with open(path, "rb") as saved:
                    self.assertEqual(saved.read(len(signature)), signature)
                self.assertEqual(picture.differences(TEXTURE, tolerance), "")

    def test_an_existing_file_is_overwritten_only_after_ja(self):
        path = self.path("texture.png")
        self.user.save_as(path)
        self.saved(path)
        with open(path, "rb") as first:
            before = first.read()

        self.user.enter_format("40x30")
        self.user.save_as(path)
        self.user.answer_overwrite(False)
        # Nein goes back to the dialog, where the name can be changed; Escape cancels the save.
        self.desktop.wait_for_window(SAVE_TITLE)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(SAVE_TITLE)
        # Once a later step shows, the save has surely returned.
        self.user.enter_format("20x10")
        self.user.wait_for_texture(TEXTURE.crop(0, 0, 20, 10))
        with open(path, "rb") as kept:
            self.assertEqual(kept.read(), before)

        self.user.save_as(path)
        self.user.answer_overwrite(True)
        wait_until(lambda: read_picture(path).size == (20, 10), 10, "the file to be overwritten")
        self.assertEqual(read_picture(path), TEXTURE.crop(0, 0, 20, 10))


class ClipboardTest(EditorCase):
    def clipboard(self):
        try:
            return self.desktop.clipboard_picture()
        except subprocess.CalledProcessError:
            return None

    def offer(self, name, mime):
        owner = self.desktop.offer_on_clipboard(self.path(name), mime)
        self.addCleanup(owner.wait, 10)
        self.addCleanup(owner.terminate)
        wait_until(lambda: mime in self.desktop.clipboard_targets(), 10, f"{mime} offered")

    def test_zwischenablage_copies_the_texture_and_a_right_click_loads_it_back(self):
        self.user.load_texture(self.fixture("texture.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)
        self.user.press("Zwischenablage")
        wait_until(lambda: self.clipboard() == TEXTURE, 10, "the texture on the clipboard")

        self.user.press("Textur löschen")
        self.user.wait_for_texture(Picture.filled(*TEXTURE.size, WHITE))
        self.user.right_press("Textur laden")
        self.user.wait_for_texture(TEXTURE)

    def test_a_right_click_on_textur_laden_takes_another_programs_picture(self):
        self.fixture("outside.png", TEXTURE)
        self.offer("outside.png", "image/png")
        self.user.right_press("Textur laden")
        self.user.wait_for_texture(TEXTURE)

    def test_a_clipboard_without_a_picture_is_refused_with_a_message(self):
        with open(self.path("words.txt"), "w") as words:
            words.write("kein Bild")
        self.offer("words.txt", "UTF8_STRING")
        self.user.right_press("Textur laden")
        self.desktop.wait_for_window(ERROR_TITLE)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(ERROR_TITLE)
        self.user.wait_for_texture(Picture.filled(256, 256, WHITE))


if __name__ == "__main__":
    unittest.main()
