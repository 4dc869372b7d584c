"""Screen pictures: procedural cloud and sky backgrounds under SVG lettering and scenes, saved as JPEG."""
import io
import os
import re
import subprocess
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr

import numpy as np
from PIL import Image, ImageFilter

import contrast

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.join(HERE, "svg", "screens")

# The pastel colours the cloud pattern drifts between.
CLOUD_COLOURS = np.array([
    (255, 150, 200), (190, 160, 255), (125, 190, 255), (140, 232, 200),
    (255, 196, 140), (255, 238, 140), (236, 150, 236),
], dtype=np.float64)


def _blur(a, sigma):
    """Gaussian blur through the FFT; the field wraps around, which clouds do not mind."""
    fy = np.fft.fftfreq(a.shape[0])[:, None]
    fx = np.fft.rfftfreq(a.shape[1])[None, :]
    transfer = np.exp(-2 * (np.pi * sigma) ** 2 * (fx ** 2 + fy ** 2))
    return np.fft.irfft2(np.fft.rfft2(a) * transfer, s=a.shape)


def _noise(w, h, cells_x, cells_y, scale, rng):
    """Smooth, round-featured noise from cells_x x cells_y random knots, at (w, h) * scale pixels.

    The knots depend only on the picture's logical size, so the twice-size picture shows the same clouds.
    A blur of about a third of a cell hides the knot grid; the result is standardised around 0.5."""
    knots = rng.random((cells_y + 1, cells_x + 1)).astype(np.float32)
    img = Image.fromarray(knots, "F").resize((w * scale, h * scale), Image.BICUBIC)
    a = _blur(np.asarray(img, dtype=np.float64), 0.35 * w * scale / cells_x)
    return 0.5 + (a - a.mean()) / (a.std() + 1e-9) * 0.18


def _fbm(w, h, cells, octaves, scale, rng):
    total = np.zeros((h * scale, w * scale))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        c = cells * (2 ** o)
        total += amp * _noise(w, h, c, max(1, round(c * h / w)), scale, rng)
        norm += amp
        amp *= 0.5
    return total / norm


def _smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0, 1)
    return t * t * (3 - 2 * t)


def cloud_pattern(scale):
    """The 800 x 600 soft multicoloured clouds every cloud picture is cut from."""
    w, h = 800, 600
    rng = np.random.default_rng(2001)
    fields = [np.exp(7.0 * _noise(w, h, 4, 3, scale, rng)) for _ in CLOUD_COLOURS]
    weights = np.stack(fields, axis=-1)
    weights /= weights.sum(axis=-1, keepdims=True)
    colour = weights @ CLOUD_COLOURS
    puffs = _fbm(w, h, 6, 4, scale, rng)
    white = _smoothstep(0.45, 0.75, puffs)[..., None] * 0.75
    shade = _smoothstep(0.25, 0.45, puffs)[..., None] * (1 - white) * 0.12
    rgb = colour * (1 - white) + 255 * white
    rgb = rgb * (1 - shade) + np.array([120, 100, 170]) * shade
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    return img.filter(ImageFilter.GaussianBlur(2.5 * scale))


def sky(w, h, scale, seed, cells=5, cover=0.5, top=(96, 168, 236), bottom=(196, 230, 252)):
    """A blue sky with white clouds, lighter toward the horizon."""
    rng = np.random.default_rng(seed)
    t = np.linspace(0, 1, h * scale)[:, None, None]
    top, bottom = np.array(top), np.array(bottom)
    rgb = top * (1 - t) + bottom * t
    rgb = np.broadcast_to(rgb, (h * scale, w * scale, 3)).copy()
    puffs = _fbm(w, h, cells, 4, scale, rng)
    puffs_low = np.roll(puffs, -3 * scale, axis=0)
    white = _smoothstep(cover, cover + 0.22, puffs)[..., None]
    belly = _smoothstep(cover, cover + 0.3, puffs_low)[..., None] * white
    cloud = 255 * (1 - 0.16 * (1 - belly)) * np.ones(3) - np.array([18, 14, 0]) * (1 - belly)
    rgb = rgb * (1 - white) + cloud * white
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    return img.filter(ImageFilter.GaussianBlur(1.2 * scale))


def _spray(seed):
    """Droplets thrown off the crest of the wave, as SVG circles on the splash picture's canvas."""
    rng = np.random.default_rng(seed)
    out = []
    for _ in range(140):
        a = rng.uniform(-np.pi * 0.97, -np.pi * 0.1)
        d = rng.gamma(2.0, 15.0)
        x = 426 + rng.normal(0, 60) + np.cos(a) * d
        y = 74 + np.sin(a) * d * 0.9
        r = max(0.8, 5.5 - d / 14 + rng.normal(0, 0.8))
        o = np.clip(1.1 - d / 90, 0.35, 1)
        out.append(f'    <circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" opacity="{o:.2f}"/>')
    return "\n".join(out)


def _svg_text(name):
    with open(os.path.join(SVG, name), encoding="utf-8") as f:
        text = f.read()
    parts = {"@GLOW@": "glow.part.svg", "@BALLOONS@": "balloons.part.svg"}
    for key, part in parts.items():
        if key in text:
            with open(os.path.join(SVG, part), encoding="utf-8") as f:
                text = text.replace(key, f.read())
    return text.replace("@SPRAY@", _spray(104))


def _render(svg_text, w, h):
    png = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h)], input=svg_text.encode(),
                         check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


# name -> (width, height, background, overlay svg). Backgrounds: ("clouds", x, y) cuts the shared
# cloud pattern at (x, y); ("sky", seed, cells, cover[, top, bottom]) paints a blue sky; None is white.
SCREENS = {
    "title": (640, 480, ("clouds", 0, 0), "title.svg"),
    "menu": (800, 600, ("clouds", 0, 0), "menu.svg"),
    "clouds": (800, 600, ("clouds", 0, 0), "clouds.svg"),
    "sky-button": (140, 38, ("sky", 7, 3, 0.44, (150, 202, 246), (222, 242, 255)), "sky-button.svg"),
    "banner": (636, 101, ("clouds", 0, 480), "banner.svg"),
    "main-menu": (197, 44, None, "main-menu.svg"),
    "start-over": (197, 44, None, "start-over.svg"),
    "splash": (416, 280, None, "splash.svg"),
    "next-level": (416, 280, ("sky", 11, 4, 0.52), "next-level.svg"),
    "winner": (416, 280, ("sky", 11, 4, 0.52), "winner.svg"),
}

# The boxes the layouts stretch these pictures into (layout pixels). The sky button's face is clouds
# alone, which any stretch suits, so it is drawn for its own shape.
SHOWN_IN = {
    "banner": [(533, 53)],                   # play screen
    "main-menu": [(176, 25), (209, 33)],     # play screen; result screens and credits
    "start-over": [(176, 25), (204, 33)],    # play screen; result screens
    "splash": [(432, 217)],
    "next-level": [(432, 227)],
    "winner": [(432, 227)],
}
# How far a shown letter may stay from its drawn shape. "Start Over" is shown in two boxes whose
# stretches differ by 14 %, so no one drawing can do better than 6.6 % either way.
MAX_DISTORTION = 0.067


def stretches(name):
    """Height-to-width stretch of each box the picture is shown in: below 1, the box flattens it."""
    w, h = SCREENS[name][:2]
    return [(bh / h) / (bw / w) for bw, bh in SHOWN_IN.get(name, [(w, h)])]


def canvas_size(name):
    """The shape the picture is drawn in: as wide as it looks where it is shown, for its height.

    The drawing is squeezed into the file, and the box's stretch undoes the squeeze. Between two
    boxes it takes the middle stretch, which leaves both the same distance from round."""
    w, h = SCREENS[name][:2]
    s = stretches(name)
    return round(w / ((min(s) + max(s)) / 2)), h


def distortions(name):
    """How each shown box leaves the drawing: 1 is true to shape."""
    w = SCREENS[name][0]
    squeeze = w / canvas_size(name)[0]
    return [s / squeeze for s in stretches(name)]


def _background(name, scale, clouds_cache):
    """The picture's background on its canvas, at the given scale."""
    w, h, bg, _ = SCREENS[name]
    cw, ch = canvas_size(name)
    size = (cw * scale, ch * scale)
    if bg is None:
        return Image.new("RGB", size, (255, 255, 255))
    if bg[0] == "clouds":
        if scale not in clouds_cache:
            clouds_cache[scale] = cloud_pattern(scale)
        # A strip of the pattern with the canvas's shape, at the pattern's own horizontal scale.
        x, y = bg[1] * scale, bg[2] * scale
        cut = clouds_cache[scale].crop((x, y, x + w * scale, y + round(h * w / cw) * scale))
        return cut if cut.size == size else cut.resize(size, Image.LANCZOS)
    return sky(cw, ch, scale, *bg[1:])


def render_screen(name, scale, clouds_cache):
    """The picture at its file size: drawn on its canvas, then squeezed into the file."""
    w, h, _, svg = SCREENS[name]
    cw, ch = canvas_size(name)
    base = _background(name, scale, clouds_cache).convert("RGBA")
    base.alpha_composite(_render(_svg_text(svg), cw * scale, ch * scale))
    base = base.convert("RGB")
    return base if cw == w else base.resize((w * scale, h * scale), Image.LANCZOS)


def svg_size(name):
    """The width and height an overlay SVG declares: its canvas."""
    text = _svg_text(SCREENS[name][3])
    root = re.search(r"<svg\b[^>]*>", text).group(0)
    return tuple(int(float(re.search(rf'\b{a}="([0-9.]+)"', root).group(1))) for a in ("width", "height"))


def jpeg_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "JPEG", quality=92, subsampling=0, optimize=False)
    return buf.getvalue()


# Inherited by a word's text from the groups around it; enough to draw its letters alone.
_TEXT_ATTRS = ("font-family", "font-weight", "font-size", "font-style", "text-anchor", "letter-spacing")
# How far around a word its ground is measured, in layout pixels. An outline narrower than that is
# an edge, not a ground: a word drawn with one must stand out from what lies beyond it.
GROUND_REACH = 2


def words(name):
    """The measured words of a picture: (text, minimum ratio, SVG of its fill alone on its canvas,
    half the width of its outline in canvas pixels, 0 for none).

    A word is a <text> whose class holds "letters" (and "large" for a headline, which needs less);
    the outline, the halo and everything else are left out, so the drawing is the fill's coverage.
    Outlines are painted under the fill (paint-order="stroke"), so all of that coverage shows."""
    ns = "{http://www.w3.org/2000/svg}"
    text = _svg_text(SCREENS[name][3])
    head = re.search(r"<svg\b[^>]*>", text).group(0)
    root = ET.fromstring(text)
    parents = {child: parent for parent in root.iter() for child in parent}
    out = []
    for node in root.iter(ns + "text"):
        classes = node.get("class", "").split()
        if "letters" not in classes:
            continue
        if len(node) or not (node.text or "").strip():
            raise ValueError(f"{SCREENS[name][3]}: a measured word must be plain text in one <text>")
        chain = [node]
        while chain[-1] in parents:
            chain.append(parents[chain[-1]])
        attrs = {}
        for el in reversed(chain):   # the nearest setting wins
            attrs.update({a: el.get(a) for a in _TEXT_ATTRS if el.get(a) is not None})
        attrs.update({a: node.get(a) for a in ("x", "y") if node.get(a) is not None})
        stroke = next((el.get("stroke") for el in chain if el.get("stroke")), "none")
        width = next((float(el.get("stroke-width")) for el in chain if el.get("stroke-width")), 1.0)
        transforms = [el.get("transform") for el in reversed(chain) if el.get("transform")]
        inner = (f'<text {" ".join(f"{k}={quoteattr(v)}" for k, v in attrs.items())} fill="#000">'
                 f"{escape(node.text)}</text>")
        for t in reversed(transforms):
            inner = f"<g transform={quoteattr(t)}>{inner}</g>"
        out.append((node.text, contrast.LARGE if "large" in classes else contrast.NORMAL,
                    f"{head}{inner}</svg>", 0.0 if stroke == "none" else width / 2))
    return out


def word_coverage(name, word_svg, scale):
    """A word's fill coverage (0..255) on the file's pixels, squeezed as the picture is."""
    w, h, _, _ = SCREENS[name]
    cw, ch = canvas_size(name)
    alpha = _render(word_svg, cw * scale, ch * scale).getchannel("A")
    return np.asarray(alpha if cw == w else alpha.resize((w * scale, h * scale), Image.LANCZOS))


def word_ratios(name, picture, scale):
    """[(text, measured ratio, minimum ratio)] for every measured word of a rendered picture."""
    squeeze = SCREENS[name][0] / canvas_size(name)[0]
    out = []
    for text, need, svg, outline in words(name):
        gap = 0 if outline * squeeze >= GROUND_REACH else int(np.ceil(outline * scale)) + 1
        coverage = word_coverage(name, svg, scale)
        out.append((text, contrast.word_ratio(picture, coverage, GROUND_REACH * scale, gap), need))
    return out


# Text the program writes over a picture itself: the picture, its box in layout pixels, the colour.
WRITTEN_OVER = {"menu's address": ("menu", (112, 472, 241, 25), (0, 0, 255))}
