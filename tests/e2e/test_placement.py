"""Placing the piece in Kopie mode, by "Schritte" and by dragging it onto the texture, checked
pixel by pixel; stepping back and forth through the undo ring by buttons and keys."""

import json
import os
import unittest

from case import EditorCase
from desktop import wait_until
from pictures import Picture, stamped, write_rgba_png
from session import WARNING_TITLE, WHITE

# A piece whose every pixel differs from every other and from the texture, and a checked
# texture, so that any misplaced, mirrored or missing pixel shows.
PIECE = Picture.drawn(16, 12, lambda x, y: (16 * x, 20 * y, 200))
TEXTURE = Picture.drawn(
    64, 48, lambda x, y: (255, 255, 0) if (x // 8 + y // 8) % 2 else (0, 128, 255)
)


class PlacementCase(EditorCase):
    def setUp(self):
        super().setUp()
        self.user.load_into_slot(1, self.fixture("piece.png", PIECE))
        self.user.wait_down("01")
        self.user.load_texture(self.fixture("texture.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)
        self.user.press("Kopie")
        self.user.wait_down("Kopie")


class StepTest(PlacementCase):
    def test_schritte_stamps_the_slot_once_wrapping_around_the_edges(self):
        self.user.press("Schritte")
        # The point is random: find where the piece's first pixel landed, then every pixel of
        # the texture must be the piece stamped there, wrapped at the edges, or unchanged.
        found = wait_until(
            lambda: self.user.texture(*TEXTURE.size).find(PIECE.pixel(0, 0)), 10, "the piece"
        )
        centre = (found[0] + PIECE.width // 2, found[1] + PIECE.height // 2)
        self.user.wait_for_texture(stamped(TEXTURE, PIECE, *centre))
        self.assertFalse(self.user.is_down("Zufällige Füllung"))


class DropAndUndoTest(PlacementCase):
    def setUp(self):
        super().setUp()
        # The loaded texture became the piece; a click on the slot makes its picture the
        # piece again (and raises the slot button).
        self.user.press("01")
        self.user.wait_down("01", False)

    def test_drops_wrap_at_the_corners_and_undo_redo_walk_back_and_forth(self):
        # A drop near the top-left corner splits the piece into four parts, one in each
        # corner of the texture.
        top_left = stamped(TEXTURE, PIECE, 1, 2)
        self.user.drop((30, 30), (1, 2))
        self.user.wait_for_texture(top_left)
        both = stamped(top_left, PIECE, 63, 47)
        self.user.drop((30, 30), (63, 47))
        self.user.wait_for_texture(both)

        start = Picture.filled(256, 256, WHITE)
        steps = [
            ("press", "zurück", top_left),
            ("press", "zurück", TEXTURE),
            ("press", "zurück", start),
            ("press", "vorwärts", TEXTURE),
            ("key", "ctrl+y", top_left),
            ("key", "ctrl+z", TEXTURE),
            ("key", "ctrl+y", top_left),
            ("key", "ctrl+y", both),
        ]
        for way, what, expected in steps:
            with self.subTest(way=way, what=what):
                if way == "press":
                    self.user.press(what)
                else:
                    self.desktop.key(what)
                self.user.wait_for_texture(expected)

    def test_ctrl_alt_s_saves_the_stamp_log_as_the_texture_stands(self):
        self.desktop.key("ctrl+alt+s")
        self.desktop.wait_for_window(WARNING_TITLE)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(WARNING_TITLE)

        self.user.drop((30, 30), (1, 2))
        self.user.drop((30, 30), (40, 20))
        self.user.wait_for_texture(stamped(stamped(TEXTURE, PIECE, 1, 2), PIECE, 40, 20))
        self.user.save_as(self.path("wand.png"))
        log_path = self.path("wand.stamps.json")

        def stamps():
            with open(log_path, encoding="utf-8") as log:
                return [(s["x"], s["y"], s.get("wrap")) for s in json.load(log)["stamps"]]

        self.desktop.key("ctrl+alt+s")
        wait_until(lambda: os.path.exists(log_path), 10, "the stamp log")
        self.assertEqual(stamps(), [(1, 2, "xy"), (40, 20, None)])

        self.desktop.key("ctrl+z")
        self.user.wait_for_texture(stamped(TEXTURE, PIECE, 1, 2))
        self.desktop.key("ctrl+alt+s")
        self.user.answer_overwrite(True)
        wait_until(lambda: stamps() == [(1, 2, "xy")], 10, "the log without the undone drop")

    def test_a_drop_outside_the_texture_places_nothing(self):
        self.user.drop((30, 30), (70, 20))
        self.user.drop((30, 30), (10, 10))
        self.user.wait_for_texture(stamped(TEXTURE, PIECE, 10, 10))


class AlphaDropTest(PlacementCase):
    def test_transparent_corners_leave_the_texture_under_them_untouched(self):
        # Corners of 4 x 4 pixels are fully transparent; the rest of the piece is opaque.
        def alpha(x, y):
            corner_x = x < 4 or x >= PIECE.width - 4
            corner_y = y < 4 or y >= PIECE.height - 4
            return 0 if corner_x and corner_y else 255

        path = self.path("alpha.png")
        write_rgba_png(path, PIECE, alpha)
        self.user.load_into_slot(2, path)
        self.user.wait_down("02")
        self.user.press("02")
        self.user.wait_down("02", False)
        self.user.drop((30, 30), (20, 20))
        expected = TEXTURE.copy()
        for v in range(PIECE.height):
            for u in range(PIECE.width):
                if alpha(u, v):
                    expected.set_pixel(20 - PIECE.width // 2 + u, 20 - PIECE.height // 2 + v,
                                       PIECE.pixel(u, v))
        self.user.wait_for_texture(expected)


if __name__ == "__main__":
    unittest.main()
