#!/usr/bin/python3
"""Compiles the text scores in music/scores/ into the Standard MIDI Files shipped in music/.

Usage: tools/music/compile_music.py [--check] [--scores DIR] [--out DIR]
  --check  compile in memory and fail if a committed .mid differs from its score.
Standard library only; the output is byte-for-byte deterministic.

Score notation (one .score file per track; '#' at a line's start or after a space begins a comment):
  title TEXT | tempo BPM | meter N/D | key C|G|F|Bb|Am|... | bars N   header lines
  def NAME ... end                 a named phrase (one line or several), pasted where $NAME appears
  part NAME ch=1..16 [program=0..127] [volume=] [pan=] [reverb=] [chorus=] [gate=] [accent=]
       [humanize=] ... end         one voice; several parts may share a channel, the first one
                                   setting it up (reverb 40 and chorus 0 unless given). gate: sounding
                                   fraction of each note (0.9); accent: extra velocity on a bar's
                                   first beat, half of it on the other beats (8); humanize: the
                                   most a note's velocity strays, the same on every run (3)
Tokens inside def/part:
  C4 F#3 Bb5      a note (scientific pitch, C4 = MIDI 60); drum names on channel 10 (kick, hat, ...)
  :8 :4. :8t      duration suffix: 1 2 4 8 16 32 64, '.' dotted, 't' triplet; it stays until changed
  <C4 E4 G4>:2    a chord;  r:4  a rest;  r:1*8  any note, chord or rest repeated
  C5:2~ C5:8      a trailing ~ ties a note into the next one of the same pitch
  |               bar check: the voice must stand exactly on a bar line here
  !pp !p !mp !mf !f !ff !v=NN     loudness from here on;   !gate=0.6  sounding fraction of each note
  @cc(N,V) @bend(V) @prog(N) @tempo(BPM)     controller, pitch bend (-8192..8191), program, tempo
  @glide(FROM,TO):2                          pitch bend sliding from FROM to TO over the duration
  $NAME $NAME+5 $NAME-12 $NAME*4 $NAME+7*2   phrase, transposed by semitones, repeated
Every part must fill exactly `bars` bars, so each loop ends on a bar line with every note released.
"""

import argparse
import pathlib
import re
import struct
import sys
import zlib

PPQ = 480
WHOLE = PPQ * 4
DRUM_CHANNEL = 10
DEFAULT_REVERB = 40  # General MIDI's reset values, for parts whose score names none
DEFAULT_CHORUS = 0

DRUMS = {
    "kick2": 35, "kick": 36, "rim": 37, "snare": 38, "clap": 39, "esnare": 40,
    "floortom": 41, "hat": 42, "floortom2": 43, "pedal": 44, "lowtom": 45, "ohat": 46,
    "midtom": 47, "midtom2": 48, "crash": 49, "hitom": 50, "ride": 51, "china": 52,
    "bell": 53, "tamb": 54, "splash": 55, "cowbell": 56, "crash2": 57, "vibraslap": 58,
    "ride2": 59, "bongohi": 60, "bongolo": 61, "congamute": 62, "congahi": 63,
    "congalo": 64, "timbalehi": 65, "timbalelo": 66, "agogohi": 67, "agogolo": 68,
    "cabasa": 69, "maracas": 70, "whistle": 71, "whistlelong": 72, "guiro": 73,
    "guirolong": 74, "claves": 75, "woodhi": 76, "woodlo": 77, "cuicamute": 78,
    "cuica": 79, "trimute": 80, "tri": 81,
}
DYNAMICS = {"ppp": 24, "pp": 36, "p": 50, "mp": 64, "mf": 78, "f": 92, "ff": 106, "fff": 118}
KEYS = {  # key signature: (sharps (+) or flats (-), minor)
    "Cb": (-7, 0), "Gb": (-6, 0), "Db": (-5, 0), "Ab": (-4, 0), "Eb": (-3, 0), "Bb": (-2, 0),
    "F": (-1, 0), "C": (0, 0), "G": (1, 0), "D": (2, 0), "A": (3, 0), "E": (4, 0), "B": (5, 0),
    "F#": (6, 0), "C#": (7, 0), "Abm": (-7, 1), "Ebm": (-6, 1), "Bbm": (-5, 1), "Fm": (-4, 1),
    "Cm": (-3, 1), "Gm": (-2, 1), "Dm": (-1, 1), "Am": (0, 1), "Em": (1, 1), "Bm": (2, 1),
    "F#m": (3, 1), "C#m": (4, 1), "G#m": (5, 1), "D#m": (6, 1), "A#m": (7, 1),
}
NOTE_RE = re.compile(r"^([A-G])(#|b)?(-?\d)$")
DUR_RE = re.compile(r"^(1|2|4|8|16|32|64)(\.?)(t?)$")
PHRASE_RE = re.compile(r"^\$([A-Za-z_]\w*)([+-]\d+)?(?:\*(\d+))?$")
CALL_RE = re.compile(r"^@(cc|bend|prog|tempo|glide)\(([-\d.,\s]+)\)(?::(\S+))?$")
GLIDE_STEP = WHOLE // 64  # a pitch glide moves the bend this often
REPEAT_RE = re.compile(r"^([^$].*)\*(\d+)$")
COMMENT_RE = re.compile(r"(^|\s)#.*")  # a '#' after a note letter is a sharp
TOKEN_RE = re.compile(r"<[^>]*>\S*|\S+")
SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class ScoreError(Exception):
    pass


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def meta(kind, data):
    return bytes([0xFF, kind]) + vlq(len(data)) + data


def parse_duration(text, where):
    match = DUR_RE.match(text)
    if not match:
        raise ScoreError(f"{where}: bad duration ':{text}'")
    ticks = WHOLE // int(match.group(1))
    if match.group(2):
        ticks += ticks // 2
    if match.group(3):
        if ticks * 2 % 3:
            raise ScoreError(f"{where}: triplet ':{text}' is finer than one tick")
        ticks = ticks * 2 // 3
    return ticks


class Score:
    def __init__(self, path):
        self.path = path
        self.name = path.stem
        self.title = self.name
        self.tempo = 120.0
        self.meter = (4, 4)
        self.key = "C"
        self.bars = None
        self.phrases = {}  # name -> list of (token, line number)
        self.parts = []    # (name, options, tokens with line numbers)
        self.parse()

    def where(self, line):
        return f"{self.path.name}:{line}"

    def parse(self):
        block = None  # ("def" | "part", name, options, tokens)
        for number, raw in enumerate(self.path.read_text().splitlines(), 1):
            line = COMMENT_RE.sub("", raw).strip()
            if not line:
                continue
            words = line.split()
            if block is not None:
                if line == "end":
                    kind, name, options, tokens = block
                    if kind == "def":
                        self.phrases[name] = tokens
                    else:
                        self.parts.append((name, options, tokens))
                    block = None
                else:
                    block[3].extend((tok, number) for tok in TOKEN_RE.findall(line))
                continue
            head = words[0]
            if head == "title":
                self.title = line[len("title"):].strip()
            elif head == "tempo":
                self.tempo = float(words[1])
            elif head == "meter":
                num, den = words[1].split("/")
                self.meter = (int(num), int(den))
            elif head == "key":
                if words[1] not in KEYS:
                    raise ScoreError(f"{self.where(number)}: unknown key {words[1]}")
                self.key = words[1]
            elif head == "bars":
                self.bars = int(words[1])
            elif head == "def" and len(words) == 2:
                block = ("def", words[1], {}, [])
            elif head == "def" and len(words) > 3 and words[-1] == "end":
                body = line[len("def"):].strip()[len(words[1]):-len("end")]
                self.phrases[words[1]] = [(tok, number) for tok in TOKEN_RE.findall(body)]
            elif head == "part" and len(words) >= 2:
                options = {}
                for word in words[2:]:
                    key, _, value = word.partition("=")
                    options[key] = value
                options["line"] = number
                block = ("part", words[1], options, [])
            else:
                raise ScoreError(f"{self.where(number)}: cannot read '{line}'")
        if block is not None:
            raise ScoreError(f"{self.path.name}: '{block[1]}' has no 'end'")
        if not self.bars:
            raise ScoreError(f"{self.path.name}: no 'bars' line")
        if not self.parts:
            raise ScoreError(f"{self.path.name}: no parts")

    @property
    def bar_ticks(self):
        num, den = self.meter
        return num * WHOLE // den

    @property
    def beat_ticks(self):
        num, den = self.meter
        if den == 8 and num % 3 == 0:
            return 3 * WHOLE // 8  # compound meter: the beat is a dotted quarter
        return WHOLE // den


class Voice:
    """Walks one part's tokens and produces its timed MIDI events."""

    def __init__(self, score, name, options):
        self.score = score
        self.name = name
        self.channel = int(options.get("ch", 0))
        if not 1 <= self.channel <= 16:
            raise ScoreError(f"{score.where(options['line'])}: part {name} needs ch=1..16")
        self.drums = self.channel == DRUM_CHANNEL
        self.options = options
        self.gate = float(options.get("gate", 0.9))
        self.accent = int(options.get("accent", 8))
        self.humanize = int(options.get("humanize", 3))
        self.velocity = DYNAMICS["mf"]
        self.duration = PPQ
        self.time = 0
        self.events = []      # (tick, order, bytes); order puts offs before set-ups before ons
        self.tempos = []      # (tick, bpm)
        self.tie = None       # (pitches, start, duration, velocity) of a note tied onward
        self.depth = 0

    def status(self, kind):
        return kind | (self.channel - 1)

    def setup(self, owner):
        """The channel's set-up at tick 0. The first part on a channel owns it and always sets
        reverb and chorus, so neither carries over from a track played before on the same
        synthesizer."""
        ch, opts = self.channel, dict(self.options)
        if owner:
            opts.setdefault("reverb", DEFAULT_REVERB)
            opts.setdefault("chorus", DEFAULT_CHORUS)
        if "program" in opts:
            program = int(opts["program"])
            if ch == DRUM_CHANNEL or not 0 <= program <= 127:
                raise ScoreError(f"{self.score.where(opts['line'])}: bad program for {self.name}")
            self.add(0, 1, bytes([self.status(0xB0), 121, 0]))
            self.add(0, 1, bytes([self.status(0xC0), program]))
        elif ch == DRUM_CHANNEL and "volume" in opts:
            self.add(0, 1, bytes([self.status(0xB0), 121, 0]))
        for key, controller in (("volume", 7), ("pan", 10), ("reverb", 91), ("chorus", 93)):
            if key in opts:
                value = int(opts[key])
                if not 0 <= value <= 127:
                    raise ScoreError(f"{self.score.where(opts['line'])}: {key} out of range")
                self.add(0, 1, bytes([self.status(0xB0), controller, value]))
        if "program" in opts or "volume" in opts:
            self.add(0, 1, bytes([self.status(0xB0), 11, 127]))   # expression full
            self.add(0, 1, bytes([self.status(0xE0), 0, 0x40]))  # pitch bend centred
        if "program" in opts:
            # Bend range two semitones, whatever an earlier track on this synthesizer left behind.
            for controller, value in ((101, 0), (100, 0), (6, 2), (38, 0), (101, 127), (100, 127)):
                self.add(0, 1, bytes([self.status(0xB0), controller, value]))

    def add(self, tick, order, data):
        self.events.append((tick, order, data))

    def pitch(self, text, transpose, where):
        if self.drums:
            if text not in DRUMS:
                raise ScoreError(f"{where}: unknown drum '{text}'")
            return DRUMS[text]
        match = NOTE_RE.match(text)
        if not match:
            raise ScoreError(f"{where}: cannot read note '{text}'")
        letter, accidental, octave = match.groups()
        value = (int(octave) + 1) * 12 + SEMITONE[letter] + {"#": 1, "b": -1, None: 0}[accidental]
        value += transpose
        if not 0 <= value <= 127:
            raise ScoreError(f"{where}: note '{text}' out of range")
        return value

    def bend(self, tick, amount, where):
        value = amount + 8192
        if not 0 <= value <= 16383:
            raise ScoreError(f"{where}: bend out of range")
        self.add(tick, 1, bytes([self.status(0xE0), value & 0x7F, value >> 7]))

    def glide(self, start, stop, length, where):
        steps = max(1, length // GLIDE_STEP)
        for step in range(steps):
            self.bend(self.time + step * length // steps,
                      round(start + (stop - start) * step / (steps - 1 or 1)), where)
        self.time += length

    def accent_for(self, tick):
        if tick % self.score.bar_ticks == 0:
            return self.accent
        if tick % self.score.beat_ticks == 0:
            return self.accent // 2
        return 0

    def jitter(self, start, note):
        """A small loudness variation, the same on every run, so repeats do not sound stamped."""
        if not self.humanize:
            return 0
        seed = zlib.crc32(f"{self.score.name}/{self.name}/{start}/{note}".encode("ascii"))
        return seed % (2 * self.humanize + 1) - self.humanize

    def sound(self, pitches, start, length, velocity):
        sounding = max(min(length, 30), int(length * self.gate))
        velocity += self.accent_for(start)
        for note in pitches:
            level = max(1, min(127, velocity + self.jitter(start, note)))
            self.add(start, 2, bytes([self.status(0x90), note, level]))
            self.add(start + sounding, 0, bytes([self.status(0x80), note, 0]))

    def note(self, pitches, length, tied, where):
        if self.tie is not None:
            held, start, held_length, velocity = self.tie
            if held != pitches:
                raise ScoreError(f"{where}: a tie must continue into the same pitches")
            self.tie = None
            pitches, length, start_tick, velocity = held, held_length + length, start, velocity
        else:
            start_tick, velocity = self.time, self.velocity
        if tied:
            self.tie = (pitches, start_tick, length, velocity)
        else:
            self.sound(pitches, start_tick, length, velocity)

    def run(self, tokens, transpose=0):
        self.depth += 1
        if self.depth > 20:
            raise ScoreError(f"{self.score.path.name}: phrases nest too deeply in {self.name}")
        for token, line in tokens:
            self.step(token, transpose, self.score.where(line))
        self.depth -= 1

    def step(self, token, transpose, where):
        if token == "|":
            if self.time % self.score.bar_ticks:
                bar, rest = divmod(self.time, self.score.bar_ticks)
                raise ScoreError(f"{where}: {self.name} is {rest} ticks into bar {bar + 1}, "
                                 "not on a bar line")
            return
        if token.startswith("!"):
            word = token[1:]
            if word in DYNAMICS:
                self.velocity = DYNAMICS[word]
            elif word.startswith("v="):
                self.velocity = int(word[2:])
            elif word.startswith("gate="):
                self.gate = float(word[5:])
            else:
                raise ScoreError(f"{where}: unknown mark '{token}'")
            return
        if token.startswith("$"):
            match = PHRASE_RE.match(token)
            if not match or match.group(1) not in self.score.phrases:
                raise ScoreError(f"{where}: unknown phrase '{token}'")
            shift = int(match.group(2) or 0)
            for _ in range(int(match.group(3) or 1)):
                self.run(self.score.phrases[match.group(1)], transpose + shift)
            return
        if token.startswith("@"):
            match = CALL_RE.match(token)
            if not match:
                raise ScoreError(f"{where}: cannot read '{token}'")
            kind, args = match.group(1), [a.strip() for a in match.group(2).split(",")]
            if (match.group(3) is not None) != (kind == "glide"):
                raise ScoreError(f"{where}: only @glide takes a duration")
            if kind == "glide":
                self.glide(int(args[0]), int(args[1]), parse_duration(match.group(3), where), where)
            elif kind == "tempo":
                self.tempos.append((self.time, float(args[0])))
            elif kind == "cc":
                self.add(self.time, 1, bytes([self.status(0xB0), int(args[0]), int(args[1])]))
            elif kind == "prog":
                self.add(self.time, 1, bytes([self.status(0xC0), int(args[0])]))
            else:
                self.bend(self.time, int(args[0]), where)
            return
        repeat = REPEAT_RE.match(token)
        if repeat:
            for _ in range(int(repeat.group(2))):
                self.step(repeat.group(1), transpose, where)
            return
        tied = token.endswith("~")
        body = token[:-1] if tied else token
        if body.startswith("<"):
            inside, _, suffix = body[1:].partition(">")
            names = inside.split()
            if suffix and not suffix.startswith(":"):
                raise ScoreError(f"{where}: cannot read '{token}'")
            duration = suffix[1:]
        else:
            text, _, duration = body.partition(":")
            names = [text]
        if duration:
            self.duration = parse_duration(duration, where)
        if names == ["r"]:
            if self.tie is not None:
                raise ScoreError(f"{where}: a tie runs into a rest")
            self.time += self.duration
            return
        pitches = tuple(self.pitch(name, transpose, where) for name in names)
        self.note(pitches, self.duration, tied, where)
        self.time += self.duration


def track_chunk(events, end_tick):
    """Events sorted by (tick, order), stable, become one MTrk chunk ending at end_tick."""
    data = bytearray()
    now = 0
    for tick, _, payload in sorted(events, key=lambda event: event[:2]):
        data += vlq(tick - now) + payload
        now = tick
    data += vlq(end_tick - now) + meta(0x2F, b"")
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def tempo_event(bpm):
    return meta(0x51, struct.pack(">I", round(60_000_000 / bpm))[1:])


def seconds(tempos, end_tick):
    total, last_tick, bpm = 0.0, 0, tempos[0][1]
    for tick, value in tempos[1:] + [(end_tick, None)]:
        total += (tick - last_tick) / PPQ * 60.0 / bpm
        last_tick, bpm = tick, value
    return total


def compile_score(path):
    score = Score(path)
    end_tick = score.bars * score.bar_ticks
    tempos = [(0, score.tempo)]
    chunks = []
    notes = 0
    owned = set()
    for name, options, tokens in score.parts:
        voice = Voice(score, name, options)
        voice.setup(voice.channel not in owned)
        owned.add(voice.channel)
        voice.run(tokens)
        if voice.tie is not None:
            raise ScoreError(f"{path.name}: {name} ends on an open tie")
        if voice.time != end_tick:
            raise ScoreError(f"{path.name}: {name} lasts {voice.time / score.bar_ticks:g} bars, "
                             f"not {score.bars}")
        tempos += voice.tempos
        notes += sum(1 for _, order, _ in voice.events if order == 2)
        events = [(0, -1, meta(0x03, name.encode("ascii")))] + voice.events
        chunks.append(track_chunk(events, end_tick))
    tempos.sort()
    num, den = score.meter
    sharps, minor = KEYS[score.key]
    conductor = [
        (0, -3, meta(0x03, score.title.encode("ascii"))),
        (0, -2, meta(0x02, b"(c) the Tulie project")),
        (0, -1, meta(0x58, bytes([num, den.bit_length() - 1, 24, 8]))),
        (0, -1, meta(0x59, bytes([sharps & 0xFF, minor]))),
    ] + [(tick, 0, tempo_event(bpm)) for tick, bpm in tempos]
    chunks.insert(0, track_chunk(conductor, end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    length = seconds(tempos, end_tick)
    summary = f"{path.stem + '.mid':12} {score.bars:3} bars  {length:6.1f} s  {notes:5} notes"
    return header + b"".join(chunks), summary


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scores", type=pathlib.Path, default=root / "music" / "scores")
    parser.add_argument("--out", type=pathlib.Path, default=root / "music")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    scores = sorted(args.scores.glob("*.score"))
    if not scores:
        print(f"no .score files in {args.scores}", file=sys.stderr)
        return 1
    stale = []
    for path in scores:
        try:
            data, summary = compile_score(path)
        except (ScoreError, ValueError, IndexError) as error:
            print(f"error: {error}", file=sys.stderr)
            return 1
        target = args.out / (path.stem + ".mid")
        if args.check:
            if not target.exists() or target.read_bytes() != data:
                stale.append(target.name)
        else:
            target.write_bytes(data)
            print(summary)
    if stale:
        print("out of date with their scores: " + ", ".join(stale)
              + " (run tools/music/compile_music.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
