"""Where the main window's controls lie on the screen. The window opens at (0, 0) with a client
area of 1084 x 714 above a status line 20 pixels high; with no window manager the client area
starts at the screen's origin."""

WINDOW_SIZE = (1084, 734)
AREA_HEIGHT = 714
COLUMN_LEFT = 964
COLUMN_WIDTH = 120
# The texture is shown 1:1 from the top-left corner of the texture panel, at (2, 2).
TEXTURE_ORIGIN = (2, 2)
VIEW_SIZE = (960, 710)

# caption: (left inside the column, top, width, height)
CONTROLS = {
    "Textur laden": (2, 2, 116, 24),
    "01": (2, 26, 58, 58),
    "02": (60, 26, 58, 58),
    "03": (2, 84, 58, 58),
    "04": (60, 84, 58, 58),
    "05": (2, 142, 58, 58),
    "06": (60, 142, 58, 58),
    "07": (2, 200, 58, 58),
    "08": (60, 200, 58, 58),
    "09": (2, 258, 58, 58),
    "10": (60, 258, 58, 58),
    "Spiegeln": (2, 316, 58, 24),
    "Drehen": (60, 316, 58, 24),
    "256x256": (2, 340, 116, 24),
    "Nahtlose Textur": (2, 364, 116, 24),
    "Kopie": (2, 388, 40, 24),
    "Dunkel": (42, 388, 47, 24),
    "Hell": (89, 388, 29, 24),
    "Grundfarbe": (2, 412, 116, 24),
    "Textur löschen": (2, 436, 116, 24),
    "Schritte": (2, 460, 69, 24),
    "oo": (71, 460, 47, 24),
    "Zufällige Füllung": (2, 484, 116, 36),
    "Freiflächen füllen": (2, 520, 116, 36),
    "Restflächen füllen": (2, 556, 116, 24),
    "zurück": (2, 580, 58, 24),
    "vorwärts": (60, 580, 58, 24),
    "Parkett-Anzeige": (2, 604, 116, 36),
    "Zwischenablage": (2, 640, 116, 24),
    "Textur speichern": (2, 664, 116, 24),
    "i": (2, 688, 24, 24),
    "Hilfe": (26, 688, 46, 24),
    "Ende": (72, 688, 46, 24),
}

# Captions drawn in the larger slot font; every other caption uses the 13-pixel window font.
LARGE_CAPTIONS = {"%02d" % n for n in range(1, 11)}
# The format panel's caption changes with the texture; this name keeps finding the panel.
FORMAT_PANEL = "256x256"
STEP_PANEL = "oo"


def screen_rect(caption):
    left, top, width, height = CONTROLS[caption]
    return (COLUMN_LEFT + left, top, width, height)


def centre(caption):
    left, top, width, height = screen_rect(caption)
    return (left + width // 2, top + height // 2)


def texture_point(x, y):
    """The screen pixel that shows texture pixel (x, y)."""
    return (TEXTURE_ORIGIN[0] + x, TEXTURE_ORIGIN[1] + y)
