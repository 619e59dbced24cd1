"""Pictures into a slot and into the texture through the open dialog; the format editor."""

import unittest

from case import EditorCase
from layout import FORMAT_PANEL
from pictures import Picture
from session import WHITE

PIECE = Picture.drawn(16, 12, lambda x, y: (16 * x, 20 * y, 200))
TEXTURE = Picture.drawn(64, 48, lambda x, y: (4 * x, 255 - 5 * y, 40))
ERROR_TITLE = "Fehler"


class LoadTest(EditorCase):
    def test_double_click_on_a_slot_loads_a_picture_its_button_shows(self):
        self.user.load_into_slot(3, self.fixture("piece.png", PIECE))
        self.user.wait_down("03")
        button = self.user.control("03")
        corner = button.find(PIECE.pixel(0, 0))
        self.assertIsNotNone(corner, "the slot button does not show the picture")
        self.assertEqual(button.crop(*corner, *PIECE.size).differences(PIECE), "")

    def test_textur_laden_replaces_the_texture_and_shows_its_size(self):
        self.user.load_texture(self.fixture("texture.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)
        self.user.wait_for_caption(FORMAT_PANEL, "64x48")

    def test_a_file_that_cannot_be_loaded_is_reported_and_changes_nothing(self):
        cases = {
            "picture.xyz": TEXTURE,  # an extension no decoder knows
            "damaged.png": None,  # a PNG signature followed by rubbish
        }
        for name, picture in cases.items():
            with self.subTest(name):
                if picture is None:
                    with open(self.path(name), "wb") as out:
                        out.write(b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 4)
                else:
                    self.fixture(name, picture)
                self.user.load_texture(self.path(name))
                self.desktop.wait_for_window(ERROR_TITLE)
                self.desktop.key("Return")
                self.desktop.wait_until_gone(ERROR_TITLE)
                self.user.wait_for_texture(Picture.filled(256, 256, WHITE))


class FormatTest(EditorCase):
    def test_format_editor_resizes_the_texture_keeping_its_corner(self):
        self.user.load_texture(self.fixture("texture.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)

        self.user.enter_format("300x200")
        self.user.wait_for_texture(Picture.filled(300, 200, WHITE).paste(TEXTURE))
        self.user.wait_for_caption(FORMAT_PANEL, "300x200")


if __name__ == "__main__":
    unittest.main()
