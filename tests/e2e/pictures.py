"""Pictures as plain pixel grids: written as PNG fixtures, read back from any file or
screenshot through ImageMagick, and compared with readable failure messages."""

import struct
import subprocess
import zlib


class Picture:
    """An RGB picture kept as rows of bytes, three per pixel, so that whole screenshots stay
    cheap to compare."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = [bytearray(row) for row in rows]

    @classmethod
    def filled(cls, width, height, colour):
        return cls(width, height, [bytes(colour) * width] * height)

    @classmethod
    def drawn(cls, width, height, colour_at):
        return cls(
            width,
            height,
            [b"".join(bytes(colour_at(x, y)) for x in range(width)) for y in range(height)],
        )

    @property
    def size(self):
        return (self.width, self.height)

    def pixel(self, x, y):
        return tuple(self.rows[y][3 * x : 3 * x + 3])

    def set_pixel(self, x, y, colour):
        self.rows[y][3 * x : 3 * x + 3] = bytes(colour)

    def crop(self, left, top, width, height):
        rows = [row[3 * left : 3 * (left + width)] for row in self.rows[top : top + height]]
        return Picture(width, height, rows)

    def paste(self, other, left=0, top=0):
        """Puts other onto this picture with its top-left corner at (left, top)."""
        for y, row in enumerate(other.rows):
            self.rows[top + y][3 * left : 3 * (left + other.width)] = row
        return self

    def copy(self):
        return Picture(self.width, self.height, self.rows)

    def count(self, colour):
        """How many pixels have exactly this colour."""
        wanted = bytes(colour)
        return sum(
            1 for row in self.rows for i in range(0, len(row), 3) if row[i : i + 3] == wanted
        )

    def find(self, colour):
        """The first pixel of this colour in row order, or None."""
        wanted = bytes(colour)
        for y, row in enumerate(self.rows):
            for i in range(0, len(row), 3):
                if row[i : i + 3] == wanted:
                    return (i // 3, y)
        return None

    def __eq__(self, other):
        return self.size == other.size and self.rows == other.rows

    def differences(self, other, tolerance=0):
        """Describes how this picture differs from other; empty when they match."""
        if self.size != other.size:
            return f"size {self.size[0]}x{self.size[1]}, expected {other.size[0]}x{other.size[1]}"
        wrong = [
            (i // 3, y)
            for y, (mine, theirs) in enumerate(zip(self.rows, other.rows))
            if mine != theirs
            for i in range(0, len(mine), 3)
            if max(abs(p - q) for p, q in zip(mine[i : i + 3], theirs[i : i + 3])) > tolerance
        ]
        if not wrong:
            return ""
        x, y = wrong[0]
        return (
            f"{len(wrong)} pixels differ; first at ({x}, {y}): "
            f"got {hex_colour(self.pixel(x, y))}, expected {hex_colour(other.pixel(x, y))}"
        )


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def write_png(path, picture):
    """Writes an 8-bit RGB PNG with the standard library alone."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(row) for row in picture.rows)
    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write_rgba_png(path, picture, alpha_at):
    """Writes an 8-bit RGBA PNG: the picture's colours with alpha_at(x, y) as their alpha."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = []
    for y, row in enumerate(picture.rows):
        pixels = b"".join(bytes(row[3 * x : 3 * x + 3]) + bytes([alpha_at(x, y)])
                          for x in range(picture.width))
        rows.append(b"\0" + pixels)
    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows)))
                  + chunk(b"IEND", b""))


def parse_ppm(data):
    """Reads a binary PPM (P6, 8 bits) as ImageMagick writes it."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"not an 8-bit binary PPM: {fields!r}")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1 : pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise ValueError("PPM data is cut short")
    stride = width * 3
    return Picture(width, height, [pixels[y * stride : (y + 1) * stride] for y in range(height)])


def read_picture(source, timeout=30):
    """Decodes any picture file ImageMagick knows into a Picture."""
    command = ["convert", source, "-depth", "8", "ppm:-"]
    result = subprocess.run(command, capture_output=True, check=True, timeout=timeout)
    return parse_ppm(result.stdout)


def decode_bytes(data, timeout=30):
    """Decodes a picture held in memory, such as the clipboard's."""
    command = ["convert", "-", "-depth", "8", "ppm:-"]
    result = subprocess.run(command, input=data, capture_output=True, check=True, timeout=timeout)
    return parse_ppm(result.stdout)


def stamped(texture, piece, centre_x, centre_y):
    """The texture after a copy of piece is stamped centred on a point, wrapping around every
    edge: for a piece no larger than the texture this is the seamless placement in Kopie mode."""
    result = texture.copy()
    left = centre_x - piece.width // 2
    top = centre_y - piece.height // 2
    for v in range(piece.height):
        for u in range(piece.width):
            x = (left + u) % texture.width
            y = (top + v) % texture.height
            result.set_pixel(x, y, piece.pixel(u, v))
    return result
