"""Start-up, help and end, as a user meets them."""

import os
import shutil
import unittest

from captions import INK_BRIGHTNESS, caption_problem, ink_box
from case import EditorCase
from desktop import wait_until
from layout import CONTROLS, LARGE_CAPTIONS, VIEW_SIZE, WINDOW_SIZE, screen_rect
from layout import TEXTURE_ORIGIN
from pictures import Picture
from session import DARK_LINE, WARNING_TITLE, WHITE, brightness

TOGGLES = [
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "Spiegeln", "Drehen",
    "Nahtlose Textur", "Kopie", "Dunkel", "Hell", "Zufällige Füllung", "Freiflächen füllen",
    "Restflächen füllen", "Parkett-Anzeige", "Hilfe",
]
DOWN_AT_START = {"Nahtlose Textur", "Dunkel"}
SCROLL_BAR = 20


def edge_problem(shot, caption):
    """Each control begins with a dark bevel line exactly at its left and top edge, where the
    neighbour before it ends in a light one."""
    left, top, width, height = screen_rect(caption)
    x, y = left + width // 2, top + height // 2
    edges = [shot.pixel(left, y), shot.pixel(x, top)]
    before = [shot.pixel(left - 1, y), shot.pixel(x, top - 1)]
    if all(brightness(c) < DARK_LINE for c in edges) and all(
        brightness(c) >= DARK_LINE for c in before
    ):
        return ""
    return f"{caption!r}: no edge at ({left}, {top})"


def ink_rows(picture):
    """For every row, whether it holds dark text."""
    return [
        any(sum(row[i : i + 3]) < 3 * INK_BRIGHTNESS for i in range(0, len(row), 3))
        for row in picture.rows
    ]


def text_bands(picture):
    """The runs of rows that hold text, as (first row, row after the last)."""
    bands, start = [], None
    for y, has_ink in enumerate(ink_rows(picture) + [False]):
        if has_ink and start is None:
            start = y
        elif not has_ink and start is not None:
            bands.append((start, y))
            start = None
    return bands


class StartUpTest(EditorCase):
    def test_window_opens_at_its_size_with_the_column_laid_out(self):
        window = self.program.window()
        self.assertEqual(self.desktop.xdotool("getwindowname", window).strip(), "Tessarium")
        self.assertEqual(self.desktop.geometry(window), (0, 0) + WINDOW_SIZE)

        shot = self.desktop.screenshot(0, 0, *WINDOW_SIZE)
        problems = [edge_problem(shot, caption) for caption in CONTROLS]
        problems += [
            caption_problem(self.user.control(caption, shot), caption, size)
            for caption, size in ((c, 20 if c in LARGE_CAPTIONS else 13) for c in CONTROLS)
        ]
        problems += [
            f"{caption!r} is {'down' if self.user.is_down(caption, shot) else 'up'}"
            for caption in TOGGLES
            if self.user.is_down(caption, shot) != (caption in DOWN_AT_START)
        ]
        self.assertEqual([p for p in problems if p], [])

    def test_texture_starts_white_256_square_at_the_panel_corner(self):
        shot = self.user.texture(257, 257)
        self.assertEqual(shot.crop(0, 0, 256, 256), Picture.filled(256, 256, WHITE))
        self.assertEqual(shot.pixel(256, 0), self.user.face())
        self.assertEqual(shot.pixel(0, 256), self.user.face())

    def test_ende_closes_the_program_with_exit_code_0(self):
        self.user.press("Ende")
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertEqual(self.desktop.windows("^Tessarium$"), [])


class HelpTest(EditorCase):
    def viewer(self):
        return self.desktop.screenshot(*TEXTURE_ORIGIN, *VIEW_SIZE)

    def test_hilfe_shows_the_help_text_from_its_start_and_hides_it_again(self):
        self.user.press("Hilfe")
        self.user.wait_down("Hilfe")
        wait_until(lambda: len(text_bands(self.viewer())) >= 20, 10, "the help text")
        # The document opens at its start: its first line is the title, centred.
        text = self.viewer().crop(0, 0, VIEW_SIZE[0] - SCROLL_BAR, VIEW_SIZE[1])
        first, end = text_bands(text)[0]
        left, _, width, _ = ink_box(text.crop(0, first, text.width, end - first))
        self.assertLess(abs(left + width / 2 - text.width / 2), 20, "the first line is not centred")

        self.user.press("Hilfe")
        self.user.wait_down("Hilfe", False)
        self.user.wait_for_texture(Picture.filled(256, 256, WHITE))

    def test_hilfe_shows_the_built_in_document_when_none_lies_beside_the_program(self):
        alone = os.path.join(self.folder, "alone")
        os.makedirs(alone)
        self.restart(shutil.copy(self.executable, alone))

        self.user.press("Hilfe")
        self.user.wait_down("Hilfe")
        wait_until(lambda: len(text_bands(self.viewer())) >= 20, 10, "the help text")
        self.assertEqual(self.desktop.windows(WARNING_TITLE), [])

if __name__ == "__main__":
    unittest.main()
