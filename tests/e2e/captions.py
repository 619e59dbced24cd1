"""Captions read from the screen by the extent of their ink, compared with the same text drawn
by ImageMagick in the font the window falls back to. Hinting differs between the two renderers by
a pixel or two, so the widths are compared within a tolerance."""

import functools
import subprocess

from pictures import parse_ppm

INK_BRIGHTNESS = 128
WIDTH_TOLERANCE = 4


def ink_box(picture):
    """(left, top, width, height) of the pixels darker than INK_BRIGHTNESS, or None."""
    columns, rows = set(), set()
    for y, row in enumerate(picture.rows):
        for i in range(0, len(row), 3):
            if row[i] + row[i + 1] + row[i + 2] < 3 * INK_BRIGHTNESS:
                columns.add(i // 3)
                rows.add(y)
    if not columns:
        return None
    return (min(columns), min(rows), max(columns) - min(columns) + 1, max(rows) - min(rows) + 1)


@functools.lru_cache(maxsize=None)
def font_file():
    command = ["fc-match", "-f", "%{file}", "Liberation Sans"]
    found = subprocess.run(command, capture_output=True, check=True, timeout=20)
    return found.stdout.decode()


@functools.lru_cache(maxsize=None)
def rendered_ink_width(text, pixel_size):
    command = ["convert", "-background", "white", "-fill", "black", "-font", font_file()]
    command += ["-pointsize", str(pixel_size), "-density", "72", f"label:{text}", "-depth", "8"]
    command += ["ppm:-"]
    drawn = subprocess.run(command, capture_output=True, check=True, timeout=20).stdout
    return ink_box(parse_ppm(drawn))[2]


def caption_problem(picture, text, pixel_size):
    """Why the control shown in picture does not show text centred, or '' when it does."""
    inner = picture.crop(2, 2, picture.width - 4, picture.height - 4)
    box = ink_box(inner)
    if box is None:
        return f"{text!r}: no caption drawn"
    left, top, width, height = box
    expected = rendered_ink_width(text, pixel_size)
    if abs(width - expected) > WIDTH_TOLERANCE:
        return f"{text!r}: caption {width} pixels wide, the text is {expected}"
    off_x = (2 * left + width) - inner.width
    off_y = (2 * top + height) - inner.height
    if abs(off_x) > 4 or abs(off_y) > 4:
        return f"{text!r}: caption off centre by ({off_x / 2}, {off_y / 2})"
    return ""
