"""Arrow pointers 101-104, the hand pointer and the application icon, as real .ico/.cur files."""
import io
import subprocess

import numpy as np
from PIL import Image, ImageDraw

from formats import VGA16, icon_file_bytes

BLACK, DARK, LIGHT, WHITE = 0, 8, 7, 15

# An arrow pointing up in a unit square: a broad head over a short shaft.
ARROW_UP = [(0.5, 0.03), (0.97, 0.52), (0.69, 0.52), (0.69, 0.97), (0.31, 0.97), (0.31, 0.52), (0.03, 0.52)]

ARROW_DIRECTIONS = {101: "down", 102: "left", 103: "right", 104: "up"}


def _turn(points, direction):
    turns = {"up": lambda x, y: (x, y), "down": lambda x, y: (x, 1 - y),
             "left": lambda x, y: (y, x), "right": lambda x, y: (1 - y, x)}
    return [turns[direction](x, y) for x, y in points]


def _coverage(points, size, oversample=8):
    big = size * oversample
    img = Image.new("L", (big, big), 0)
    ImageDraw.Draw(img).polygon([(x * big, y * big) for x, y in points], fill=255)
    return np.asarray(img.resize((size, size), Image.BOX)) >= 128


def arrow_indices(direction, size):
    """Palette indices and opacity of one arrow: black rim, light grey on the lit half, dark grey on the other."""
    inside = _coverage(_turn(ARROW_UP, direction), size)
    rim = max(1, size // 16)
    shrunk = inside.copy()
    for _ in range(rim):
        p = np.pad(shrunk, 1)
        shrunk = shrunk & p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:]
    idx = np.full((size, size), BLACK, dtype=np.uint8)
    yy, xx = np.mgrid[0:size, 0:size]
    centre = (size - 1) / 2
    # Light comes from the top left: the half of the arrow away from it is shaded.
    if direction in ("up", "down"):
        shaded = xx > centre
    else:
        shaded = yy > centre
    idx[shrunk] = LIGHT
    idx[shrunk & shaded] = DARK
    # A white glint along the lit inner edge of the larger sizes.
    if size >= 32:
        p = np.pad(shrunk, 1)
        edge = shrunk & ~(p[:-2, 1:-1] & p[1:-1, :-2])
        idx[edge & ~shaded] = WHITE
    return idx, inside


def arrow_file(direction, scale):
    images = [arrow_indices(direction, s * scale) for s in (32, 16)]
    return icon_file_bytes([(i, VGA16, 4, o) for i, o in images])


def _render_svg(svg_path, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg_path],
                         check=True, capture_output=True).stdout
    return np.asarray(Image.open(io.BytesIO(png)).convert("RGBA")).astype(np.int32)


def _nearest_vga(rgb):
    pal = np.array(VGA16, dtype=np.int32)
    d = ((rgb[:, :, None, :] - pal[None, None, :, :]) ** 2).sum(axis=3)
    return d.argmin(axis=2).astype(np.uint8)


def hand_file(svg_path, scale):
    size = 32 * scale
    rgba = _render_svg(svg_path, size)
    opaque = rgba[:, :, 3] >= 128
    alpha = rgba[:, :, 3:4].clip(1, 255)
    rgb = (rgba[:, :, :3] * 255 // alpha).clip(0, 255)
    idx = _nearest_vga(rgb)
    return icon_file_bytes([(idx, VGA16, 4, opaque)], cursor_hotspots=[(12 * scale, 1 * scale)])


def app_icon_file(svg_path, scale):
    """Icon group 1: the heroine's face on white, 48 x 48 (96 x 96 twice size), 256 colours, opaque."""
    size = 48 * scale
    rgba = _render_svg(svg_path, size)
    img = Image.fromarray(rgba.astype(np.uint8), "RGBA")
    flat = Image.new("RGB", img.size, (255, 255, 255))
    flat.paste(img, mask=img.split()[3])
    q = flat.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 256 * 3]
    palette = [tuple(pal[i * 3: i * 3 + 3]) for i in range(len(pal) // 3)]
    idx = np.asarray(q, dtype=np.uint8)
    return icon_file_bytes([(idx, palette, 8, np.ones(idx.shape, dtype=bool))])
