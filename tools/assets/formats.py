"""Byte-exact writers and readers for the shipped formats: 24-bit BMP, ICO/CUR with AND mask, RIFF/WAVE PCM."""
import struct

import numpy as np

# The sixteen colours every 16-colour pointer uses, in the classic VGA order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def bmp24_bytes(rgb, size_image_zero=False, trailing=b""):
    """An uncompressed bottom-up 24-bit bitmap file behind a 40-byte information header.

    size_image_zero leaves biSizeImage at 0 (valid for BI_RGB); trailing appends bytes after the pixels."""
    a = np.asarray(rgb, dtype=np.uint8)
    h, w, _ = a.shape
    stride = (w * 3 + 3) & ~3
    rows = np.zeros((h, stride), dtype=np.uint8)
    rows[:, : w * 3] = a[::-1, :, ::-1].reshape(h, w * 3)
    pixels = rows.tobytes()
    offset = 14 + 40
    size = offset + len(pixels) + len(trailing)
    head = struct.pack("<2sIHHI", b"BM", size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, 0 if size_image_zero else len(pixels),
                       2835, 2835, 0, 0)
    return head + info + pixels + trailing


def _dib_for_icon(indices, palette, bpp, opaque):
    """One icon image: BITMAPINFOHEADER (double height), palette, XOR bits and AND mask."""
    h, w = indices.shape
    colours = 1 << bpp
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bpp, 0, 0, 0, 0, colours, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in
                   list(palette) + [(0, 0, 0)] * (colours - len(palette)))
    xor_stride = ((w * bpp + 31) // 32) * 4
    and_stride = ((w + 31) // 32) * 4
    xor = bytearray()
    andm = bytearray()
    for y in range(h - 1, -1, -1):
        row = indices[y]
        transparent = ~opaque[y]
        bits = bytearray(xor_stride)
        if bpp == 8:
            bits[:w] = bytes(np.where(transparent, 0, row).astype(np.uint8))
        else:
            vals = np.where(transparent, 0, row).astype(np.uint8)
            for x in range(0, w, 2):
                hi = vals[x]
                lo = vals[x + 1] if x + 1 < w else 0
                bits[x // 2] = (hi << 4) | lo
        xor += bits
        mbits = bytearray(and_stride)
        for x in range(w):
            if transparent[x]:
                mbits[x // 8] |= 0x80 >> (x % 8)
        andm += mbits
    return info + pal + bytes(xor) + bytes(andm)


def icon_file_bytes(images, cursor_hotspots=None):
    """An .ico (or, with hot spots, a .cur) file from [(indices HxW, palette, bpp, opaque HxW bool)]."""
    kind = 2 if cursor_hotspots else 1
    out = struct.pack("<HHH", 0, kind, len(images))
    blobs = [_dib_for_icon(*img) for img in images]
    offset = 6 + 16 * len(images)
    for i, ((indices, palette, bpp, _), blob) in enumerate(zip(images, blobs)):
        h, w = indices.shape
        count = 0 if bpp >= 8 else 1 << bpp
        if kind == 1:
            p1, p2 = 1, bpp
        else:
            p1, p2 = cursor_hotspots[i]
        out += struct.pack("<BBBBHHII", w % 256, h % 256, count, 0, p1, p2, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def parse_icon_file(data):
    """Reads back what icon_file_bytes wrote: [(w, h, bpp, hotspot or None, rgba HxWx4)]."""
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    result = []
    for i in range(count):
        w, h, ncol, _, p1, p2, size, off = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        hsize, bw, bh2, _, bpp = struct.unpack_from("<IiiHH", data, off)
        w = bw
        h = bh2 // 2
        colours = 1 << bpp
        pal = [struct.unpack_from("<BBBB", data, off + hsize + 4 * k)[:3][::-1] for k in range(colours)]
        xor_off = off + hsize + 4 * colours
        xor_stride = ((w * bpp + 31) // 32) * 4
        and_off = xor_off + xor_stride * h
        and_stride = ((w + 31) // 32) * 4
        rgba = np.zeros((h, w, 4), dtype=np.uint8)
        for y in range(h):
            src_y = h - 1 - y
            for x in range(w):
                if bpp == 8:
                    idx = data[xor_off + src_y * xor_stride + x]
                else:
                    byte = data[xor_off + src_y * xor_stride + x // 2]
                    idx = (byte >> 4) if x % 2 == 0 else (byte & 15)
                masked = data[and_off + src_y * and_stride + x // 8] & (0x80 >> (x % 8))
                rgba[y, x, :3] = pal[idx]
                rgba[y, x, 3] = 0 if masked else 255
        result.append((w, h, bpp, (p1, p2) if kind == 2 else None, rgba))
    return result


def wav_bytes(frames, channels, bits, rate=11025, info_chunk=True):
    """A RIFF/WAVE PCM file: fmt, data (padded to even length), then a LIST/INFO chunk unless left out.

    frames: float array in [-1, 1], shape (n,) or (n, channels)."""
    f = np.asarray(frames, dtype=np.float64)
    if f.ndim == 1:
        f = f[:, None]
    assert f.shape[1] == channels
    if bits == 16:
        pcm = np.clip(np.round(f * 32767.0), -32768, 32767).astype("<i2").tobytes()
    else:
        pcm = np.clip(np.round(f * 127.0) + 128, 0, 255).astype(np.uint8).tobytes()
    block = channels * bits // 8
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, channels, rate, rate * block, block, bits)
    data = struct.pack("<4sI", b"data", len(pcm)) + pcm + (b"\0" if len(pcm) % 2 else b"")
    extra = b""
    if info_chunk:
        text = b"tulie-sfx generator\0"
        if len(text) % 2:
            text += b"\0"
        isft = struct.pack("<4sI", b"ISFT", len(text)) + text
        body = b"INFO" + isft
        extra = struct.pack("<4sI", b"LIST", len(body)) + body
    body = b"WAVE" + fmt + data + extra
    return struct.pack("<4sI", b"RIFF", len(body)) + body


def parse_wav(data):
    """(channels, rate, bits, frames, chunk ids in order) of a RIFF/WAVE file."""
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    pos = 12
    ids = []
    fmt = None
    nbytes = None
    while pos + 8 <= len(data):
        cid, size = struct.unpack_from("<4sI", data, pos)
        ids.append(cid.decode())
        if cid == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", data, pos + 8)
        elif cid == b"data":
            nbytes = size
        pos += 8 + size + (size & 1)
    tag, channels, rate, _, block, bits = fmt
    assert tag == 1
    return channels, rate, bits, nbytes // block, ids
