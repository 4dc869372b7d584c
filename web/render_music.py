#!/usr/bin/env python3
"""Renders the game's MIDI tracks for the browser: FluidSynth as the desktop's player sets it up
(the same gain, no reset between tracks), then Ogg Opus. A looping track is rendered twice in a row
and its second pass kept, exactly one loop long, so it carries the reverb the loop before leaves
ringing, as a track looping on the desktop does; a sting is kept whole, its tail included.
music.json gives each file's loop length in seconds (0 for a sting).

  render_music.py --soundfont SF2 --loops start.mid tulie --out DIR TRACK.mid...
"""
import argparse
import importlib.util
import json
import pathlib
import subprocess
import sys
import tempfile
import wave

ROOT = pathlib.Path(__file__).resolve().parents[1]
# Opus, held near its bit rate (constrained): about 2 MB for all eight tracks, where the
# soundfont alone is 6 MB.
BITRATE = "32k"
LOUDNESS_TOLERANCE = 1.0  # LU between the render the desktop plays and what the page decodes


def loudness_module():
    spec = importlib.util.spec_from_file_location("loudness", ROOT / "tools/music/loudness.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def cut(source, target, start_seconds, frames=None):
    with wave.open(str(source), "rb") as inp:
        params = inp.getparams()
        rate = inp.getframerate()
        inp.setpos(min(inp.getnframes(), round(start_seconds * rate)))
        data = inp.readframes(frames if frames is not None else inp.getnframes())
    with wave.open(str(target), "wb") as out:
        out.setparams(params)
        out.writeframes(data)
    return len(data) // (params.sampwidth * params.nchannels), rate


def integrated_loudness(path):
    """EBU R 128 integrated loudness, as tools/music/loudness.py measures the tracks."""
    result = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", str(path), "-af",
                             "ebur128", "-f", "null", "-"], check=True, capture_output=True,
                            text=True)
    summary = result.stderr[result.stderr.rfind("Summary:"):]
    for line in summary.splitlines():
        if line.strip().startswith("I:"):
            return float(line.split()[1])
    raise RuntimeError(f"no loudness for {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soundfont", required=True)
    parser.add_argument("--loops", nargs="+", required=True,
                        help="names (or name prefixes) of the tracks that loop")
    parser.add_argument("--out", required=True)
    parser.add_argument("tracks", nargs="+")
    args = parser.parse_args()
    if not pathlib.Path(args.soundfont).is_file():
        sys.exit(f"render_music.py: no soundfont at {args.soundfont} (timgm6mb-soundfont)")
    loudness = loudness_module()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    manifest = {}
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        for track in map(pathlib.Path, args.tracks):
            name = track.name
            loops = any(name == loop or (name.startswith(loop) and name[len(loop)].isdigit())
                        for loop in args.loops)
            rendered, kept = work / f"{track.stem}.wav", work / f"{track.stem}-kept.wav"
            loudness.render(args.soundfont, [track, track] if loops else [track], rendered)
            seconds = loudness.midi_seconds(track)
            if loops:
                frames, rate = cut(rendered, kept, seconds, round(seconds * loudness.RATE))
            else:
                frames, rate = cut(rendered, kept, 0)
            target = out / f"{track.stem}.ogg"
            subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", str(kept),
                            "-c:a", "libopus", "-b:a", BITRATE, "-vbr", "constrained",
                            "-ar", "48000", str(target)], check=True)
            # The compressed track must sound as loud as the desktop's: the balance of the mix
            # (music/README.md) holds in the browser too.
            before, after = integrated_loudness(kept), integrated_loudness(target)
            if abs(before - after) > LOUDNESS_TOLERANCE:
                sys.exit(f"render_music.py: {target.name} is {after:.1f} LUFS compressed, "
                         f"{before:.1f} LUFS rendered: more than {LOUDNESS_TOLERANCE} LU apart")
            manifest[name] = {"file": target.name, "loop": frames / rate if loops else 0,
                              "lufs": round(after, 1), "rendered_lufs": round(before, 1)}
    (out / "music.json").write_text(json.dumps(manifest, indent=1, sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
