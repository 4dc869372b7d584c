"""Measures how well painted letters stand out: their fill against the pixels right around them."""
import numpy as np
from PIL import Image, ImageFilter

# Ratios a word must reach: ordinary lettering, and the large headline words of the result pictures.
NORMAL, LARGE = 4.5, 3.0


def luminance(rgb):
    """Relative luminance (0 black to 1 white) of sRGB values in 0..255, per pixel."""
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def ratio(l1, l2):
    """Contrast ratio of two luminances, lighter over darker: 1 (none) to 21 (black on white)."""
    hi, lo = np.maximum(l1, l2), np.minimum(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def _box_sum(a, r):
    """Sum of a over the (2r + 1)-square around each pixel, zero outside the picture."""
    p = np.pad(a, ((r + 1, r), (r + 1, r)))
    c = p.cumsum(0).cumsum(1)
    n = 2 * r + 1
    return c[n:, n:] - c[:-n, n:] - c[n:, :-n] + c[:-n, :-n]


def _grow(mask, px):
    """The mask widened by px pixels in every direction."""
    img = Image.fromarray(mask.astype(np.uint8) * 255)
    return np.asarray(img.filter(ImageFilter.MaxFilter(2 * px + 1)) if px else img) > 0


def word_ratio(picture, coverage, reach, gap=0):
    """How a word's fill stands out from the ground `gap` to `gap + reach` pixels outside it.

    `coverage` is the fill's own coverage (0..255, as rendered alone) on the picture's pixels. Each
    fully covered pixel is compared with the mean luminance of the ground pixels near it, so a
    gradient fill meets the ground beside each part of it; the ratio returned is the one that all but
    the worst 5 % of the fill's pixels reach, so a few pixels spoiled by compression do not decide it."""
    cov = np.asarray(coverage)
    inside = cov >= 250
    if not inside.any():
        raise ValueError("the word covers no pixel fully; nothing to measure")
    touched = cov > 0
    ring = (_grow(touched, gap + reach) & ~_grow(touched, gap)).astype(np.float64)
    lum = luminance(np.asarray(picture.convert("RGB")))
    r = gap + reach + 1
    count = _box_sum(ring, r)
    around = _box_sum(lum * ring, r) / np.maximum(count, 1e-9)
    measured = inside & (count > 0)
    if not measured.any():
        raise ValueError("no ground found around the word")
    return float(np.percentile(ratio(lum[measured], around[measured]), 5))


def colour_ratio(picture, box, colour):
    """How a flat text colour stands out from every pixel of the box it is written in: the worst 1 %."""
    x, y, w, h = box
    lum = luminance(np.asarray(picture.convert("RGB").crop((x, y, x + w, y + h))))
    return float(np.percentile(ratio(luminance(colour), lum), 1))
