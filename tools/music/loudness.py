#!/usr/bin/python3
"""Renders the tracks and effects as the game plays them and measures their loudness (EBU R 128).

Usage: tools/music/loudness.py [--soundfont SF2] [--out DIR] [--check] [--tracks | --effects]
  Prints, per track: length, integrated loudness, the loudest and the quietest 3 s, the jump in
  3-second loudness across the loop point, and the sample peak; per effect, its loudest 400 ms.
  --check  also judge the mix against the balance the game needs and exit 1 if it does not hold.
Exits 77 without measuring when a tool or the soundfont is missing.
Needs the FluidSynth command-line player and ffmpeg (scripts/packages-generators.txt).
Standard library only otherwise.
"""

import argparse
import array
import math
import os
import pathlib
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = pathlib.Path(__file__).resolve().parents[2]
GAIN = 0.5  # the synthesizer gain the game's music player uses (audio/Sequencer.cpp)
RATE = 44100
LOOPING = ["start", "tulie2", "tulie3", "tulie4", "tulie5", "tulie6"]
STINGS = ["win", "end"]
EFFECTS = range(101, 108)
FLOWER = 107  # a flower picked: the effect heard most often, so it must not shout
DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"

# What the mix must hold: (limit, meaning), in loudness units.
TRACK_SPREAD = 2.0      # loudest looping track minus quietest
STING_ABOVE = 2.0       # a sting over the looping tracks' median
FLOWER_FROM_OTHERS = 3.0  # 107's loudest 400 ms from the median of the other effects'
SEAM_JUMP = 3.0         # 3-second loudness just after the loop point against just before
QUIETEST_BELOW = 6.0    # no 3 s of a loop falls further than this under the track's loudness


SKIPPED = 77  # a tool or the soundfont is missing: nothing was judged (CTest's skip code)


class MeasureError(Exception):
    pass


def read_vlq(data, i):
    """A variable-length quantity at data[i]: its value and the index after it."""
    value = 0
    while True:
        byte = data[i]
        i += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, i


def midi_seconds(path):
    """Length of a Standard MIDI File up to its last end-of-track, following its tempo map."""
    data = path.read_bytes()
    if data[:4] != b"MThd":
        raise MeasureError(f"{path.name}: not a MIDI file")
    _, _, count, division = struct.unpack(">IHHH", data[4:14])
    pos, tempos, end = 14, [(0, 500000)], 0
    for _ in range(count):
        size = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body, pos = data[pos + 8:pos + 8 + size], pos + 8 + size
        i, tick, running = 0, 0, 0
        while i < len(body):
            delta, i = read_vlq(body, i)
            tick += delta
            status = body[i]
            if status & 0x80:
                i += 1
                running = status if status < 0xF0 else running
            else:
                status = running
            if status == 0xFF:
                kind, length = body[i], body[i + 1]
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(body[i + 2:i + 5], "big")))
                i += 2 + length
            elif status in (0xF0, 0xF7):
                length, i = read_vlq(body, i)
                i += length
            else:
                i += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        end = max(end, tick)
    tempos.sort(key=lambda event: event[0])  # stable: a tempo at tick 0 replaces the default
    total, last_tick, tempo = 0.0, 0, 500000
    for tick, value in tempos + [(end, None)]:
        total += (tick - last_tick) / division * tempo / 1e6
        last_tick, tempo = tick, value if value is not None else tempo
    return total


def render(soundfont, midi_files, out):
    """The FluidSynth player, set up as the game's: its gain, and no reset between tracks."""
    command = ["fluidsynth", "-ni", "-q", "-g", str(GAIN), "-o", "player.reset-synth=0",
               "-F", str(out), "-r", str(RATE), str(soundfont)] + [str(m) for m in midi_files]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def meter(path, prefilter=None):
    """Momentary (400 ms) and short-term (3 s) loudness every 100 ms, as (end time, M, S)."""
    chain = (prefilter + "," if prefilter else "") + "ebur128=metadata=1,ametadata=mode=print:file=-"
    result = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-loglevel", "error", "-i",
                             str(path), "-af", chain, "-f", "null", "-"],
                            check=True, capture_output=True, text=True)
    rows, time, values = [], None, {}
    for line in result.stdout.splitlines():
        if line.startswith("frame:"):
            if time is not None:
                rows.append((time, values["M"], values["S"]))
            time = float(line.split("pts_time:")[1]) + 0.1
            values = {}
        elif line.startswith("lavfi.r128."):
            key, _, value = line[len("lavfi.r128."):].partition("=")
            values[key] = float(value)
    if time is not None:
        rows.append((time, values["M"], values["S"]))
    return rows


def integrated(rows, start, stop):
    """Gated integrated loudness (BS.1770) of the 400 ms blocks lying within [start, stop]."""
    blocks = [m for t, m, _ in rows if start + 0.4 <= t + 1e-6 and t <= stop + 1e-6 and m > -70]
    if not blocks:
        return -math.inf
    power = [10 ** ((m + 0.691) / 10) for m in blocks]
    gate = -0.691 + 10 * math.log10(sum(power) / len(power)) - 10
    kept = [p for p, m in zip(power, blocks) if m > gate]
    return -0.691 + 10 * math.log10(sum(kept) / len(kept))


def short_term_at(rows, end):
    return min(rows, key=lambda row: abs(row[0] - end))[2]


def peak_db(path):
    with wave.open(str(path), "rb") as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    top = max(max(samples), -min(samples)) if samples else 0
    return 20 * math.log10(top / 32768) if top else -math.inf


def measure_track(name, soundfont, out):
    midi = ROOT / "music" / f"{name}.mid"
    length = midi_seconds(midi)
    looping = name in LOOPING
    wav = out / (f"{name}-twice.wav" if looping else f"{name}.wav")
    render(soundfont, [midi, midi] if looping else [midi], wav)
    rows = meter(wav)
    row = {"track": name, "seconds": length, "peak": peak_db(wav)}
    span = 2 * length if looping else length
    row["lufs"] = integrated(rows, 0.0, span)
    inside = [r for r in rows if 3.0 <= r[0] <= span + 1e-6]
    row["loudest"] = max(s for _, _, s in inside) if inside else -math.inf
    if looping:
        # The quietest 3 s and the seam look across the loop point, as a player hears it.
        row["quietest"] = min(s for _, _, s in inside) - row["lufs"]
        row["seam"] = short_term_at(rows, length + 3.0) - short_term_at(rows, length)
    return row


def measure_effect(sound_id, out):
    """An effect is mixed at full volume, a mono one on both speakers; silence around it lets
    every 400 ms window that touches it be measured."""
    source = ROOT / "assets" / "res" / "sounds" / f"{sound_id}.wav"
    with wave.open(str(source), "rb") as w:
        channels = w.getnchannels()
    layout = "pan=stereo|c0=c0|c1=c0," if channels == 1 else ""
    rows = meter(source, f"{layout}aresample={RATE},adelay=500:all=1,apad=pad_dur=1")
    return {"effect": sound_id, "loudest": max(m for _, m, _ in rows)}


def show(value, digits=1):
    return f"{value:.{digits}f}" if math.isfinite(value) else "-inf"


def report_tracks(rows, label):
    print(f"music, {label}, gain {GAIN}")
    print(f"{'track':8} {'seconds':>7} {'LUFS':>6} {'loudest 3 s':>11} {'quietest 3 s':>12} "
          f"{'seam':>5} {'peak dBFS':>9}")
    for r in rows:
        quiet = f"{show(r['quietest'])} LU" if "quietest" in r else "-"
        seam = show(r["seam"]) if "seam" in r else "-"
        print(f"{r['track']:8} {r['seconds']:7.1f} {show(r['lufs']):>6} {show(r['loudest']):>11} "
              f"{quiet:>12} {seam:>5} {show(r['peak']):>9}")


def judge_tracks(rows, spread_limit):
    """Every way the mix falls short of its balance, as sentences."""
    faults = []
    loops = [r for r in rows if r["track"] in LOOPING]
    if loops:
        levels = [r["lufs"] for r in loops]
        spread = max(levels) - min(levels)
        if spread > spread_limit:
            faults.append(f"the looping tracks spread over {spread:.1f} LU (at most {spread_limit})")
        median = statistics.median(levels)
        for r in rows:
            if r["track"] in STINGS and r["lufs"] - median > STING_ABOVE:
                faults.append(f"{r['track']} is {r['lufs'] - median:.1f} LU above the tracks' "
                              f"median (at most {STING_ABOVE})")
    for r in loops:
        if abs(r["seam"]) > SEAM_JUMP:
            faults.append(f"{r['track']} jumps {r['seam']:+.1f} LU at its loop point")
        if r["quietest"] < -QUIETEST_BELOW:
            faults.append(f"{r['track']} falls {-r['quietest']:.1f} LU below its loudness for 3 s")
    for r in rows:
        if r["peak"] > -0.1:
            faults.append(f"{r['track']} clips")
    return faults


def judge_effects(rows):
    levels = {r["effect"]: r["loudest"] for r in rows}
    others = statistics.median(v for k, v in levels.items() if k != FLOWER)
    gap = levels[FLOWER] - others
    if abs(gap) > FLOWER_FROM_OTHERS:
        return [f"effect {FLOWER} is {gap:+.1f} LU from the other effects' median "
                f"(at most {FLOWER_FROM_OTHERS})"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soundfont", default=os.environ.get("TULIE_SOUNDFONT", DEFAULT_SOUNDFONT))
    parser.add_argument("--out", type=pathlib.Path, help="keep the renders here")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--spread", type=float, default=TRACK_SPREAD,
                        help="the most the looping tracks may spread, in LU")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--tracks", action="store_true", help="the music only")
    which.add_argument("--effects", action="store_true", help="the effects only")
    parser.add_argument("names", nargs="*", help="tracks to measure (default: all eight)")
    args = parser.parse_args()
    for tool in ("fluidsynth", "ffmpeg"):
        if not shutil.which(tool):
            print(f"loudness: skipped, {tool} is not installed (scripts/packages-generators.txt)",
                  file=sys.stderr)
            return SKIPPED
    faults = []
    with tempfile.TemporaryDirectory(prefix="tulie-loudness-") as scratch:
        out = args.out or pathlib.Path(scratch)
        out.mkdir(parents=True, exist_ok=True)
        try:
            if not args.effects:
                if not pathlib.Path(args.soundfont).is_file():
                    print(f"loudness: skipped, no soundfont at {args.soundfont}", file=sys.stderr)
                    return SKIPPED
                names = args.names or LOOPING + STINGS
                rows = [measure_track(name, args.soundfont, out) for name in names]
                report_tracks(rows, pathlib.Path(args.soundfont).name)
                faults += judge_tracks(rows, args.spread)
            if not args.tracks:
                effects = [measure_effect(sound_id, out) for sound_id in EFFECTS]
                print("effects, loudest 400 ms (LUFS): " +
                      "  ".join(f"{r['effect']} {show(r['loudest'])}" for r in effects))
                faults += judge_effects(effects)
        except (subprocess.CalledProcessError, MeasureError, OSError) as error:
            print(f"loudness: {error}", file=sys.stderr)
            return 2
    if args.check:
        for fault in faults:
            print(f"out of balance: {fault}", file=sys.stderr)
        return 1 if faults else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
