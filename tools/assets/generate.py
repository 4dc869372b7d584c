"""Regenerates every shipped picture, pointer, icon and sound under assets/res/ and checks what it wrote."""
import argparse
import io
import os
import struct
import subprocess
import sys

import numpy as np
from PIL import Image

import pointers
import contrast
import screens
import sounds
from formats import bmp24_bytes, parse_icon_file, parse_wav, wav_bytes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "res")
TILE_SVG = os.path.join(HERE, "svg", "tiles")
POINTER_SVG = os.path.join(HERE, "svg", "pointers")

TILES = {
    101: "101-box.svg", 102: "102-flower.svg", 103: "103-heroine.svg", 104: "104-hydrant.svg",
    105: "105-mower.svg", 106: "106-weed.svg", 107: "107-wrench.svg", 108: "108-jet-across.svg",
    109: "109-jet-down.svg", 110: "110-stone.svg", 111: "111-closed-hydrant.svg", 112: "112-drenched.svg",
}
# Two tiles carry the header variants the loaders must accept: no image size, and bytes after the pixels.
TILE_QUIRKS = {107: {"size_image_zero": True}, 112: {"trailing": b"\0\0\0\0"}}


def render_tile(tile_id, size):
    png = subprocess.run(["rsvg-convert", "-b", "white", "-w", str(size), "-h", str(size),
                          os.path.join(TILE_SVG, TILES[tile_id])], check=True, capture_output=True).stdout
    return np.asarray(Image.open(io.BytesIO(png)).convert("RGB"))


def build_all():
    """Every shipped file as {relative path: bytes}."""
    files = {}
    for tid in TILES:
        files[f"tiles/{tid}.bmp"] = bmp24_bytes(render_tile(tid, 64), **TILE_QUIRKS.get(tid, {}))
        files[f"tiles/{tid}@2x.bmp"] = bmp24_bytes(render_tile(tid, 128))
    face = os.path.join(TILE_SVG, TILES[103])
    hand = os.path.join(POINTER_SVG, "hand.svg")
    for scale, suffix in ((1, ""), (2, "@2x")):
        files[f"icons/1{suffix}.ico"] = pointers.app_icon_file(face, scale)
        for gid, direction in pointers.ARROW_DIRECTIONS.items():
            files[f"icons/{gid}{suffix}.ico"] = pointers.arrow_file(direction, scale)
        files[f"cursors/hand{suffix}.cur"] = pointers.hand_file(hand, scale)
    cache = {}
    for name in screens.SCREENS:
        for scale, suffix in ((1, ""), (2, "@2x")):
            files[f"screens/{name}{suffix}.jpg"] = screens.jpeg_bytes(screens.render_screen(name, scale, cache))
    for sid, (channels, bits, _) in sounds.LAYOUT.items():
        files[f"sounds/{sid}.wav"] = wav_bytes(sounds.effect(sid), channels, bits, info_chunk=(sid != 104))
    return files


def check_bmp(data, size, tid):
    magic, fsize, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    hsize, w, h, planes, bpp, comp, simg = struct.unpack_from("<IiiHHII", data, 14)
    assert magic == b"BM" and fsize == len(data) and offset == 54, tid
    assert (hsize, w, h, planes, bpp, comp) == (40, size, size, 1, 24, 0), tid
    pixels = size * size * 3
    quirks = TILE_QUIRKS.get(tid, {}) if size == 64 else {}
    assert simg == (0 if quirks.get("size_image_zero") else pixels), tid
    assert len(data) == 54 + pixels + len(quirks.get("trailing", b"")), tid
    corner = data[54:57]
    assert corner == b"\xff\xff\xff" or tid in (110,), f"tile {tid} corner is not white"


def check(files):
    """Fails loudly if any file strays from the catalogue's sizes and formats."""
    for tid in TILES:
        check_bmp(files[f"tiles/{tid}.bmp"], 64, tid)
        check_bmp(files[f"tiles/{tid}@2x.bmp"], 128, tid)
    for scale, suffix in ((1, ""), (2, "@2x")):
        [(w, h, bpp, hot, rgba)] = parse_icon_file(files[f"icons/1{suffix}.ico"])
        assert (w, h, bpp, hot) == (48 * scale, 48 * scale, 8, None) and rgba[:, :, 3].min() == 255
        for gid in pointers.ARROW_DIRECTIONS:
            imgs = parse_icon_file(files[f"icons/{gid}{suffix}.ico"])
            assert [(w, h, bpp) for w, h, bpp, _, _ in imgs] == [(32 * scale, 32 * scale, 4), (16 * scale, 16 * scale, 4)]
            for _, _, _, _, rgba in imgs:
                opaque = rgba[rgba[:, :, 3] == 255][:, :3]
                assert set(map(tuple, opaque)) <= {(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)}
                assert (rgba[:, :, 3] == 0).any()
        [(w, h, bpp, hot, rgba)] = parse_icon_file(files[f"cursors/hand{suffix}.cur"])
        assert (w, h, bpp, hot) == (32 * scale, 32 * scale, 4, (12 * scale, 1 * scale))
        assert rgba[1 * scale, 12 * scale, 3] == 255, "the hand's hot spot must sit on the fingertip"
    for name, (w, h, _, _) in screens.SCREENS.items():
        # Drawn for the shape it is seen in, so the layouts' stretch leaves letters round.
        assert screens.svg_size(name) == screens.canvas_size(name), (name, screens.canvas_size(name))
        assert all(abs(d - 1) <= screens.MAX_DISTORTION for d in screens.distortions(name)), name
        for scale, suffix in ((1, ""), (2, "@2x")):
            img = Image.open(io.BytesIO(files[f"screens/{name}{suffix}.jpg"]))
            assert img.format == "JPEG" and img.size == (w * scale, h * scale), name
    check_contrast(files)
    for sid, (channels, bits, frames) in sounds.LAYOUT.items():
        data = files[f"sounds/{sid}.wav"]
        ch, rate, b, n, ids = parse_wav(data)
        assert (ch, rate, b, n) == (channels, 11025, bits, frames), sid
        assert ids == (["fmt ", "data"] if sid == 104 else ["fmt ", "data", "LIST"]), sid


def contrast_table(files):
    """[(picture, text, measured ratio, minimum ratio)]: each painted word and each text the program
    writes over a picture, measured on the pixels of the files as written, at both scales."""
    rows = []
    for scale, suffix in ((1, ""), (2, "@2x")):
        def picture(name):
            return Image.open(io.BytesIO(files[f"screens/{name}{suffix}.jpg"]))
        for name in screens.SCREENS:
            rows += [(f"{name}{suffix}", text, got, need)
                     for text, got, need in screens.word_ratios(name, picture(name), scale)]
        for text, (name, box, colour) in screens.WRITTEN_OVER.items():
            scaled = tuple(v * scale for v in box)
            rows.append((f"{name}{suffix}", text, contrast.colour_ratio(picture(name), scaled, colour),
                         contrast.NORMAL))
    return rows


def faint_words(files):
    """A line for each word that falls below its ratio; none when every word can be read."""
    return [f"{where}: {text!r} {got:.2f} : 1, needs {need} : 1"
            for where, text, got, need in contrast_table(files) if got < need]


def check_contrast(files):
    weak = faint_words(files)
    assert not weak, "letters too faint against their ground:\n  " + "\n  ".join(weak)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true",
                        help="regenerate in memory and fail if any committed file differs")
    parser.add_argument("--contrast", action="store_true",
                        help="also print how far each word stands out from its ground")
    args = parser.parse_args()
    files = build_all()
    if args.contrast:
        for where, text, got, need in contrast_table(files):
            print(f"{where:16} {text:30} {got:5.2f} : 1  (needs {need})")
    check(files)
    stale = []
    for rel, data in sorted(files.items()):
        path = os.path.join(OUT, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if args.check:
        for rel in stale:
            print(f"differs from a fresh render: assets/res/{rel}")
        print(f"{len(files)} files checked, {len(stale)} differ")
        return 1 if stale else 0
    print(f"{len(files)} files generated and checked, {len(stale)} changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
