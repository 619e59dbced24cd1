"""A day's work without surprises, driven by real X input: the question before unsaved work is
lost, the title, zoom about the pointer, the wrapped view's frame, and the "Stempel" window's
keys."""

from case import EditorCase
from desktop import wait_until
from layout import TEXTURE_ORIGIN, texture_point
from pictures import Picture

TEXTURE = Picture.drawn(64, 48, lambda x, y: (4 * x, 5 * y, 128))
QUESTION_TITLE = "Beenden"
RED = (255, 0, 0)


class EndTest(EditorCase):
    def test_ende_ends_at_once_with_nothing_unsaved(self):
        self.user.press("Ende")
        self.assertEqual(self.program.wait_exit(), 0)

    def test_ende_with_unsaved_work_asks_escape_stays_and_nein_ends(self):
        self.user.load_texture(self.fixture("wand.png", TEXTURE))
        wait_until(lambda: self.desktop.windows("^wand.png – Tessarium$"), 10, "the title")
        self.user.drop((10, 10), (40, 30))
        wait_until(lambda: self.desktop.windows("^wand.png\\* – Tessarium$"), 10, "the mark")
        self.user.press("Ende")
        self.desktop.wait_for_window(QUESTION_TITLE)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(QUESTION_TITLE)
        self.assertTrue(self.program.running())
        self.user.press("Ende")
        self.desktop.wait_for_window(QUESTION_TITLE)
        self.desktop.key("n")
        self.assertEqual(self.program.wait_exit(), 0)


class ZoomTest(EditorCase):
    def test_ctrl_wheel_keeps_the_pixel_under_the_pointer_at_every_step(self):
        grey = Picture.drawn(600, 600, lambda x, y: RED if (x, y) == (150, 100) else (90,) * 3)
        self.user.load_texture(self.fixture("gross.png", grey))
        at = texture_point(150, 100)
        wait_until(lambda: self.desktop.screenshot(*at, 1, 1).pixel(0, 0) == RED, 10, "the dot")
        for button, steps in ((4, 3), (5, 3)):
            for step in range(steps):
                self.desktop.move(*at)
                self.desktop.xdotool("keydown", "ctrl", "click", button, "keyup", "ctrl")
                wait_until(
                    lambda: self.desktop.screenshot(*at, 1, 1).pixel(0, 0) == RED,
                    10,
                    f"the dot under the pointer after step {step + 1} with button {button}",
                )


class WrappedViewFrameTest(EditorCase):
    def test_w_frames_the_texture_and_leaves_its_copies_exact(self):
        self.user.load_texture(self.fixture("wand.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)
        self.desktop.move(*texture_point(300, 300))
        self.desktop.key("w")
        frame = (TEXTURE_ORIGIN[0] + 10, TEXTURE_ORIGIN[1])
        wait_until(
            lambda: self.desktop.screenshot(*frame, 1, 1).pixel(0, 0) in ((0, 0, 0), (255,) * 3),
            10,
            "the frame",
        )
        copies = self.desktop.screenshot(*texture_point(64, 48), 128, 96)
        for left, top in ((0, 0), (64, 0), (0, 48), (64, 48)):
            self.assertEqual(copies.crop(left, top, 64, 48), TEXTURE)


class StampWindowKeysTest(EditorCase):
    def test_stempel_passes_the_main_windows_keys_and_closes_with_escape(self):
        self.user.load_texture(self.fixture("wand.png", TEXTURE))
        self.user.wait_for_texture(TEXTURE)
        self.user.drop((10, 10), (40, 30))
        wait_until(lambda: self.user.texture(64, 48) != TEXTURE, 10, "the drop")
        self.desktop.key("F6")
        stamp = wait_until(lambda: self.desktop.windows("^Stempel$"), 10, "Stempel")[0]
        self.desktop.xdotool("windowfocus", "--sync", stamp)
        self.desktop.key("ctrl+z")
        self.user.wait_for_texture(TEXTURE)
        self.desktop.key("F5")
        self.user.wait_down("Parkett-Anzeige")
        self.desktop.key("F5")
        self.desktop.key("Escape")
        self.desktop.wait_until_gone("Stempel")
