"""The view of the texture on a small screen and wrapped around, driven by real X input."""

from case import EditorCase
from desktop import wait_until
from layout import TEXTURE_ORIGIN, WINDOW_SIZE
from session import WHITE


class SmallScreenTest(EditorCase):
    screen = "1024x768x24"
    start_size = (1024, WINDOW_SIZE[1])

    def test_the_window_starts_within_the_screen_and_the_double_click_keeps_it_there(self):
        window = self.program.window()
        inside = (0, 0, 1024, WINDOW_SIZE[1])
        self.assertEqual(self.desktop.geometry(window), inside)
        self.desktop.xdotool("windowsize", window, "700", "500")
        wait_until(lambda: self.desktop.geometry(window)[2] == 700, 10, "the smaller window")
        self.desktop.double_click(400, 400)
        wait_until(lambda: self.desktop.geometry(window) == inside, 10, "the start size again")


class WrappedViewTest(EditorCase):
    def test_w_repeats_the_texture_beside_itself_and_again_hides_the_repeat(self):
        beside = (TEXTURE_ORIGIN[0] + 300, TEXTURE_ORIGIN[1] + 100)
        self.assertNotEqual(self.desktop.screenshot(*beside, 1, 1).pixel(0, 0), WHITE)
        self.desktop.move(*beside)
        self.desktop.key("w")
        wait_until(
            lambda: self.desktop.screenshot(*beside, 1, 1).pixel(0, 0) == WHITE, 10, "the repeat"
        )
        self.desktop.key("w")
        wait_until(
            lambda: self.desktop.screenshot(*beside, 1, 1).pixel(0, 0) != WHITE, 10, "no repeat"
        )
