"""The free-area fill while it runs and when it is stopped, and the parquet preview."""

import time
import unittest

from case import EditorCase
from desktop import wait_until
from layout import VIEW_SIZE
from pictures import Picture
from session import WHITE

BLACK = (0, 0, 0)


class FillTest(EditorCase):
    SIZE = (600, 400)

    def setUp(self):
        super().setUp()
        # In Kopie mode a stamp of this piece blackens the free point it lands on and whitens
        # the point left of it. Free points thus wander and merge only slowly, and the fill
        # runs far longer than these tests need to watch it.
        piece = Picture.drawn(2, 1, lambda x, y: BLACK if x else WHITE)
        self.user.load_into_slot(1, self.fixture("piece.png", piece))
        self.user.wait_down("01")
        self.user.press("Kopie")
        self.user.wait_down("Kopie")
        self.user.enter_format("%dx%d" % self.SIZE)
        self.user.wait_for_texture(Picture.filled(*self.SIZE, WHITE))

    def texture(self):
        return self.user.texture(*self.SIZE)

    def stamped_texture(self):
        shot = self.texture()
        return shot if shot.count(BLACK) else None

    def start_fill(self):
        self.user.press("Freiflächen füllen")
        seen = wait_until(self.stamped_texture, 10, "a stamp")
        wait_until(lambda: self.texture() != seen, 10, "more stamps")
        self.assertTrue(self.user.is_down("Freiflächen füllen"))
        self.assertTrue(self.user.is_down("Zufällige Füllung"))

    def assert_stopped(self):
        self.user.wait_down("Zufällige Füllung", False)
        self.user.wait_down("Freiflächen füllen", False)
        # The preview would hide a fill going on beneath it.
        if self.user.is_down("Parkett-Anzeige"):
            self.user.press("Parkett-Anzeige")
            self.user.wait_down("Parkett-Anzeige", False)
        stopped = self.texture()
        # Nothing can be awaited to show that nothing more happens: look again a while later.
        time.sleep(1)
        self.assertEqual(self.texture(), stopped)
        return stopped

    def test_free_area_fill_runs_until_zufaellige_fuellung_is_clicked(self):
        self.start_fill()
        self.user.press("Zufällige Füllung")
        stopped = self.assert_stopped()
        self.assertEqual(stopped.count(BLACK) + stopped.count(WHITE), self.SIZE[0] * self.SIZE[1])

    def test_parkett_anzeige_stops_a_running_fill(self):
        self.start_fill()
        self.user.press("Parkett-Anzeige")
        self.user.wait_down("Parkett-Anzeige")
        self.assert_stopped()

    def test_ende_during_a_fill_closes_the_program_cleanly(self):
        self.start_fill()
        self.user.press("Ende")
        # The fill has changed the texture: Ende asks first, and Nein ends without saving.
        self.desktop.wait_for_window("Beenden")
        self.desktop.key("n")
        self.assertEqual(self.program.wait_exit(), 0)


def tiled(picture, width, height):
    rows = [
        (picture.rows[y % picture.height] * (width // picture.width + 1))[: 3 * width]
        for y in range(height)
    ]
    return Picture(width, height, rows)


class ParquetTest(EditorCase):
    def test_parkett_anzeige_tiles_the_whole_view_and_goes_again(self):
        # Sizes that divide neither side of the view, so the last tiles are cut.
        texture = Picture.drawn(50, 30, lambda x, y: (5 * x, 8 * y, 255 - 5 * x))
        self.user.load_texture(self.fixture("texture.png", texture))
        self.user.wait_for_texture(texture)

        self.user.press("Parkett-Anzeige")
        self.user.wait_down("Parkett-Anzeige")
        self.user.wait_for_texture(tiled(texture, *VIEW_SIZE))

        self.user.press("Parkett-Anzeige")
        self.user.wait_down("Parkett-Anzeige", False)
        self.user.wait_for_texture(texture)


if __name__ == "__main__":
    unittest.main()
