"""Renders every shipped picture, icon and pointer at 1x and 2x and a waveform strip of every sound into one PNG."""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from formats import parse_icon_file, parse_wav

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "..", "assets", "res")
FONT = ImageFont.truetype("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 14)
BG = (206, 214, 222)


def _load(rel):
    return Image.open(os.path.join(RES, rel)).convert("RGBA")


def _checker(w, h, cell=8):
    yy, xx = np.mgrid[0:h, 0:w]
    c = np.where(((xx // cell) + (yy // cell)) % 2 == 0, 235, 200).astype(np.uint8)
    return Image.fromarray(np.stack([c, c, c, np.full_like(c, 255)], -1), "RGBA")


def _on_checker(img):
    base = _checker(*img.size)
    base.alpha_composite(img)
    return base


def _icon_images(rel):
    with open(os.path.join(RES, rel), "rb") as f:
        return [Image.fromarray(rgba, "RGBA") for *_, rgba in parse_icon_file(f.read())]


class Sheet:
    def __init__(self, width):
        self.width = width
        self.rows = []

    def row(self, title, images, gap=12):
        self.rows.append((title, images, gap))

    def render(self):
        blocks = []
        for title, images, gap in self.rows:
            h = max(i.size[1] for i in images) + 28
            w = max(self.width, sum(i.size[0] + gap for i in images) + gap)
            block = Image.new("RGBA", (w, h), BG + (255,))
            d = ImageDraw.Draw(block)
            d.text((gap, 4), title, font=FONT, fill=(40, 30, 60))
            x = gap
            for img in images:
                block.alpha_composite(img, (x, 24))
                x += img.size[0] + gap
            blocks.append(block)
        total_w = max(b.size[0] for b in blocks)
        out = Image.new("RGBA", (total_w, sum(b.size[1] for b in blocks)), BG + (255,))
        y = 0
        for b in blocks:
            out.alpha_composite(b, (0, y))
            y += b.size[1]
        return out.convert("RGB")


def garden():
    """A little board: jets running from hydrants to the drenched heroine, so seams would show."""
    t = {i: _load(f"tiles/{i}.bmp") for i in range(101, 113)}
    white = Image.new("RGBA", (64, 64), (255, 255, 255, 255))
    layout = [
        [110, 104, 101, 102, 105, 110],
        [111, 108, 108, 108, 112, 110],
        [106, 103, 107, 101, 109, 110],
        [102, None, 110, 106, 109, 102],
        [110, 105, 102, 110, 104, 111],
    ]
    board = Image.new("RGBA", (64 * 6, 64 * 5))
    for r, row in enumerate(layout):
        for c, tid in enumerate(row):
            board.alpha_composite(t[tid] if tid else white, (64 * c, 64 * r))
    return board


def waveform(rel, width=900, height=70):
    with open(os.path.join(RES, rel), "rb") as f:
        data = f.read()
    channels, rate, bits, frames, _ = parse_wav(data)
    start = data.index(b"data") + 8
    raw = data[start:start + frames * channels * bits // 8]
    if bits == 16:
        x = np.frombuffer(raw, "<i2").astype(np.float64) / 32768
    else:
        x = (np.frombuffer(raw, np.uint8).astype(np.float64) - 128) / 128
    x = x.reshape(-1, channels)
    img = Image.new("RGBA", (width, height * channels), (250, 250, 252, 255))
    d = ImageDraw.Draw(img)
    # One pixel column per 2 ms keeps every strip on the same time scale; the longest effect fits.
    per_px = rate // 500
    for ch in range(channels):
        mid = height * ch + height // 2
        d.line([(0, mid), (width, mid)], fill=(200, 200, 210))
        for px in range(min(width, frames // per_px + 1)):
            seg = x[px * per_px:(px + 1) * per_px, ch]
            if len(seg) == 0:
                break
            lo, hi = seg.min(), seg.max()
            d.line([(px, mid - hi * height / 2), (px, mid - lo * height / 2)], fill=(60, 90, 200))
    peak = 20 * np.log10(max(np.abs(x).max(), 1e-9))
    rms = 20 * np.log10(max(np.sqrt((x ** 2).mean()), 1e-9))
    label = f"{rel}: {channels} ch, {bits} bit, {frames} frames, {frames / rate * 1000:.0f} ms, peak {peak:.1f} dBFS, RMS {rms:.1f} dBFS"
    return img, label


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "contact-sheet.png")
    sheet = Sheet(1200)
    sheet.row("tiles 101-112 at 1x", [_load(f"tiles/{i}.bmp") for i in range(101, 113)], gap=4)
    sheet.row("tiles 101-112 at 2x", [_load(f"tiles/{i}@2x.bmp") for i in range(101, 113)], gap=4)
    sheet.row("a garden of 1x tiles (jets must join without seams)", [garden()])
    icons = []
    for scale in ("", "@2x"):
        icons += [_on_checker(i) for i in _icon_images(f"icons/1{scale}.ico")]
        for gid in (101, 102, 103, 104):
            icons += [_on_checker(i) for i in _icon_images(f"icons/{gid}{scale}.ico")]
        icons += [_on_checker(i) for i in _icon_images(f"cursors/hand{scale}.cur")]
    sheet.row("icon 1, arrows 101-104 (32 and 16), hand pointer: 1x then 2x", icons, gap=8)
    zoomed = []
    for gid in (101, 102, 103, 104):
        big, small = _icon_images(f"icons/{gid}.ico")
        zoomed += [_on_checker(big.resize((128, 128), Image.NEAREST)), _on_checker(small.resize((64, 64), Image.NEAREST))]
    zoomed.append(_on_checker(_icon_images("cursors/hand.cur")[0].resize((128, 128), Image.NEAREST)))
    zoomed.append(_icon_images("icons/1.ico")[0].resize((144, 144), Image.NEAREST))
    sheet.row("1x pointers and icon magnified", zoomed, gap=8)
    names = ["title", "menu", "clouds", "banner", "sky-button", "main-menu", "start-over", "splash", "next-level", "winner"]
    sheet.row("title, menu, clouds at 1x", [_load(f"screens/{n}.jpg") for n in names[:3]])
    sheet.row("banner and buttons at 1x", [_load(f"screens/{n}.jpg") for n in ("banner", "sky-button", "main-menu", "start-over")])
    sheet.row("result pictures at 1x", [_load(f"screens/{n}.jpg") for n in ("splash", "next-level", "winner")])
    sheet.row("title at 2x", [_load("screens/title@2x.jpg")])
    sheet.row("banner and buttons at 2x", [_load(f"screens/{n}@2x.jpg") for n in ("banner", "sky-button", "main-menu", "start-over")])
    sheet.row("result pictures at 2x", [_load(f"screens/{n}@2x.jpg") for n in ("splash", "next-level", "winner")])
    sheet.row("menu and clouds at 2x", [_load(f"screens/{n}@2x.jpg") for n in ("menu", "clouds")])
    for sid in range(101, 108):
        img, label = waveform(f"sounds/{sid}.wav")
        sheet.row(label, [img])
    img = sheet.render()
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    img.save(out)
    print(f"wrote {out} ({img.size[0]} x {img.size[1]})")


if __name__ == "__main__":
    main()
