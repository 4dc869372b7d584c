#!/usr/bin/env python3
"""Runs every benchmark of a Release build, prints the table and writes bench/RESULTS.md.

Usage: bench/run.py BUILD_BIN_DIR RESULTS_FILE [--pairs N] [--quick] [--only TEXT] [--site DIR]

Whole processes run in a private Xvfb display under openbox, one at a time, the game and the bare
window alternating; figures inside one process come from Google Benchmark's JSON output.
"""
import argparse
import datetime
import json
import os
import platform
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


# The soundfonts the music is measured with, each named to the game through TULIE_SOUNDFONT: the
# one the game installs, and the large one many systems make their default.
SOUNDFONTS = {"TimGM6mb": "/usr/share/sounds/sf2/TimGM6mb.sf2",
              "FluidR3": "/usr/share/sounds/sf2/FluidR3_GM.sf2"}


def log(text):
    print(text, file=sys.stderr, flush=True)


def spread(values):
    """Median and the range the middle half lies in (all of them when fewer than 5)."""
    ordered = sorted(values)
    if len(ordered) >= 5:
        q = statistics.quantiles(ordered, n=4)
        return statistics.median(ordered), q[0], q[2]
    return statistics.median(ordered), ordered[0], ordered[-1]


class Display:
    """A private X server with a window manager, for the whole run."""

    def __init__(self, work):
        # An explicit number: X servers of other users may hold the low ones in the abstract
        # socket namespace, where -displayfd's own choice would collide with them.
        for number in random.sample(range(200, 900), 20):
            read_end, write_end = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            os.close(write_end)
            ready = b""
            while not ready.endswith(b"\n"):  # the server writes the number and its newline apart
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                ready += chunk
            os.close(read_end)
            ready = ready.decode().strip()
            if ready:
                break
            self.xvfb.wait()
        else:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + ready
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
                        XDG_RUNTIME_DIR=str(work))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                break
            time.sleep(0.1)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()


class Launch:
    """One program started through map_wait: the time to its first mapped window, and what the
    kernel counted for it once it has ended."""

    def __init__(self, bindir, env, command, timeout=20):
        self.errors = tempfile.TemporaryFile(mode="w+")  # a file never fills up and blocks
        self.process = subprocess.Popen([str(bindir / "map_wait"), "--timeout", str(timeout)] + command,
                                        env=env, stdout=subprocess.PIPE, stderr=self.errors,
                                        text=True)
        first = self.process.stdout.readline().split()
        if len(first) != 2:
            self.process.wait()
            raise RuntimeError(f"{command[0]} showed no window: {self.said()}")
        self.map_ms = float(first[0])
        self.pid = int(first[1])

    def said(self):
        """What the program and map_wait wrote on standard error so far."""
        self.errors.seek(0)
        return self.errors.read().strip()

    def cpu_seconds(self):
        """User and system time of all the program's threads so far."""
        fields = Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop(self, gently=False):
        """Ends the program (unless it is ending by itself) and returns its peak resident kB."""
        if not gently:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            self.process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            os.kill(self.pid, signal.SIGKILL)
            self.process.wait()
        last = self.process.stdout.read().split()
        return int(last[0]) if last else None


class Game:
    """Drives the game's windows with xdotool, as the end-to-end test does."""

    def __init__(self, env):
        self.env = env

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout

    def window(self, name, size=None, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for window in self.xdotool("search", "--onlyvisible", "--name", f"^{name}$").split():
                if size is None or f"Geometry: {size}" in self.xdotool("getwindowgeometry", window):
                    time.sleep(0.3)  # mapped is not yet painted and listening
                    return window
            time.sleep(0.1)
        raise RuntimeError(f"no window '{name}' {size or ''}")

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.2)
        self.xdotool("click", "1")

    def keys(self, window, *keys):
        self.xdotool("windowactivate", "--sync", window)
        time.sleep(0.2)
        self.xdotool("key", "--delay", "80", *keys)

    def menu_from_title(self):
        self.click(self.window("Tulie", "639x479"), 320, 240)
        return self.window("Tulie", "710x512")


def level_solution(number):
    for line in (ROOT / "levels" / "solutions.txt").read_text().splitlines():
        if line.startswith(f"lvl{number}.dat "):
            return [{"U": "Up", "D": "Down", "L": "Left", "R": "Right"}[c] for c in line.split()[1]]
    raise RuntimeError(f"no solution for level {number}")


def fresh_env(display, work, name):
    config = work / name
    shutil.rmtree(config, ignore_errors=True)
    config.mkdir()
    return dict(display.env, XDG_CONFIG_HOME=str(config))


def startup(bindir, display, work, pairs):
    """Exec to the title window mapped, the game and the bare window alternating (AB, BA, ...)."""
    programs = {"tulie": [str(bindir / "tulie")], "bare": [str(bindir / "bare_window")]}
    times = {"tulie": [], "bare": []}
    ratios = []
    for round_ in range(pairs + 1):  # the first pair only warms the caches
        order = ["tulie", "bare"] if round_ % 2 else ["bare", "tulie"]
        pair = {}
        for name in order:
            launch = Launch(bindir, fresh_env(display, work, "startup"), programs[name])
            pair[name] = launch.map_ms
            launch.stop()
            time.sleep(0.2)
        if round_ == 0:
            continue
        for name in pair:
            times[name].append(pair[name])
        ratios.append(pair["tulie"] / pair["bare"])
        log(f"  start-up pair {round_}: tulie {pair['tulie']:.1f} ms, bare {pair['bare']:.1f} ms")
    return times, ratios


def bare_peak(bindir, display, work):
    """Peak resident kB of the bare window shown for 2 s."""
    launch = Launch(bindir, fresh_env(display, work, "memory"), [str(bindir / "bare_window")])
    time.sleep(2)
    return launch.stop()


def memory(bindir, display, work, rounds):
    """Peak resident size: the bare window shown 2 s, against a scripted session of the game."""
    bare, game = [], []
    for _ in range(rounds):
        bare.append(bare_peak(bindir, display, work))

        env = fresh_env(display, work, "memory")
        launch = Launch(bindir, env, [str(bindir / "tulie")])
        drive = Game(env)
        menu = drive.menu_from_title()
        drive.click(menu, 528, 428)  # credits, and back
        drive.click(drive.window("Credits"), 208, 272)
        menu = drive.window("Tulie", "710x512")
        drive.click(menu, 48, 92)  # level 1, won
        drive.keys(drive.window("Tulie! Level 1"), *level_solution(1))
        drive.click(drive.window("You Win!"), 232, 121)  # on to level 2: a few steps, then the menu
        play = drive.window("Tulie! Level 2")
        drive.keys(play, *level_solution(2)[:6])
        drive.click(play, 600, 548)
        menu = drive.window("Tulie", "710x512")
        time.sleep(0.5)
        drive.keys(menu, "alt+F4")
        game.append(launch.stop(gently=True))
        log(f"  memory: bare {bare[-1]} kB, game session {game[-1]} kB")
    return bare, game


def title_memory(bindir, display, work, soundfont, rounds):
    """Peak resident size: the bare window shown 2 s, against the game pointed at `soundfont`
    showing its title and then its menu, with the music playing for 3 s."""
    bare, game = [], []
    for _ in range(rounds):
        bare.append(bare_peak(bindir, display, work))
        env = dict(fresh_env(display, work, "memory"), TULIE_SOUNDFONT=soundfont)
        launch = Launch(bindir, env, [str(bindir / "tulie")])
        menu = Game(env).menu_from_title()
        time.sleep(3)
        Game(env).keys(menu, "alt+F4")
        game.append(launch.stop(gently=True))
        log(f"  memory on the title, {Path(soundfont).name}: bare {bare[-1]} kB, game {game[-1]} kB")
    return bare, game


def level_memory(bindir, display, work, soundfont, rounds, starts=13):
    """Peak resident size: the bare window shown 2 s, against the game pointed at `soundfont`
    going from its title and menu into level 1 and starting it over and over, each start with a
    newly drawn level track (13 starts miss a given one of the five 1 time in 18)."""
    bare, game = [], []
    for _ in range(rounds):
        bare.append(bare_peak(bindir, display, work))
        env = dict(fresh_env(display, work, "memory"), TULIE_SOUNDFONT=soundfont)
        launch = Launch(bindir, env, [str(bindir / "tulie")])
        drive = Game(env)
        drive.click(drive.menu_from_title(), 48, 92)
        play = drive.window("Tulie! Level 1")
        for _ in range(starts - 1):
            time.sleep(0.6)
            drive.click(play, 616, 524)  # Start Over
        time.sleep(1)
        drive.keys(play, "alt+F4")
        game.append(launch.stop(gently=True))
        log(f"  memory in a level, {Path(soundfont).name}: bare {bare[-1]} kB, game {game[-1]} kB")
    return bare, game


def idle_cpu(bindir, display, work, soundfont, seconds=10):
    """Share of one core the game takes with the menu shown and nothing happening; `soundfont`
    True for the system's own, a path for that one, False for none."""
    command = [str(bindir / "tulie")]
    if not soundfont:
        # Every place the system keeps soundfonts hidden in a mount namespace of the game's own:
        # exactly a machine without one.
        hide = "for d in /usr/share/sounds /usr/share/soundfonts; do [ ! -d $d ] || " \
               "mount -t tmpfs none $d || exit 1; done; exec \"$0\""
        command = ["unshare", "--map-root-user", "--mount", "sh", "-c", hide, command[0]]
    env = fresh_env(display, work, "idle")
    if isinstance(soundfont, str):
        env["TULIE_SOUNDFONT"] = soundfont
    launch = Launch(bindir, env, command)
    try:
        Game(env).menu_from_title()
        time.sleep(1)
        before, start = launch.cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        used = launch.cpu_seconds() - before
        share = 100 * used / (time.monotonic() - start)
    finally:
        launch.stop()
    if not soundfont and "soundfont" not in launch.said():
        raise RuntimeError(f"the game found a soundfont where none should be: {launch.said()}")
    return share


def google_benchmark(bindir, display, program, *arguments):
    out = Path(tempfile.mkstemp(suffix=".json")[1])
    subprocess.run([str(bindir / program), f"--benchmark_out={out}", "--benchmark_out_format=json",
                    *arguments], env=display.env, check=True, stdout=sys.stderr)
    runs = json.loads(out.read_text())["benchmarks"]
    out.unlink()
    return runs


def figure(runs, name, key="real_time"):
    """Median and spread of one benchmark: over its repetitions, or from its aggregates."""
    mine = [r for r in runs if r["run_name"].split("/")[0] == name]
    own = [r for r in mine if r.get("run_type") == "iteration" and not r.get("error_occurred")]
    if own:
        return spread([r[key] for r in own]) + (own[0]["time_unit"],)
    aggregate = {r["aggregate_name"]: r for r in mine if r.get("run_type") == "aggregate"}
    if "median" not in aggregate:
        raise RuntimeError(f"no figure for {name}")
    median, deviation = aggregate["median"][key], aggregate.get("stddev", {}).get(key, 0)
    return median, max(0, median - deviation), median + deviation, aggregate["median"]["time_unit"]


def in_unit(value, unit, wanted):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}
    return value * scale[unit] / scale[wanted]


def machine():
    model = next((line.split(":", 1)[1].strip() for line in Path("/proc/cpuinfo").read_text().splitlines()
                  if line.startswith("model name")), platform.machine())
    memory_kb = int(Path("/proc/meminfo").read_text().split()[1])
    os_name = next((line.split("=", 1)[1].strip('"') for line in Path("/etc/os-release").read_text().splitlines()
                    if line.startswith("PRETTY_NAME=")), platform.system())
    return f"{model}, {os.cpu_count()} cores, {memory_kb // 1048576} GB; {os_name}, Linux {platform.release()}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bindir", type=Path)
    parser.add_argument("results", type=Path)
    parser.add_argument("--pairs", type=int, default=21)
    parser.add_argument("--quick", action="store_true", help="fewer rounds, for trying the script")
    parser.add_argument("--only", help="measure only the figures whose name contains this")
    parser.add_argument("--site", type=Path, default=ROOT / "build-web" / "site",
                        help="the browser build's site (scripts/web)")
    args = parser.parse_args()
    bindir = args.bindir.resolve()
    quick = args.quick
    load_before = os.getloadavg()
    rows = []  # (figure, how, median text, spread text, target text, holds)

    misses = []  # one line per figure that does not hold, or could not be taken

    def row(name, how, value, low, high, unit, target_text, holds):
        fmt = (lambda v: f"{v:.3g}") if unit != "%" else (lambda v: f"{v:.2f}")
        rows.append((name, how, f"{fmt(value)} {unit}", f"{fmt(low)}–{fmt(high)} {unit}", target_text,
                     "yes" if holds else "**no**"))
        if not holds:
            misses.append(f"- {name}: {fmt(value)} {unit} against {target_text}.")

    def measure(name, take):
        """Runs one part; a part that fails leaves its row saying why, and the rest goes on."""
        log(name + " ...")
        try:
            take()
        except Exception as error:  # noqa: BLE001 - any failure is reported in the table
            rows.append((name, str(error), "—", "—", "—", "**not measured**"))
            misses.append(f"- {name}: not measured: {error}")

    work = Path(tempfile.mkdtemp(prefix="tulie-bench-"))
    display = Display(work)
    repetitions = "--benchmark_repetitions=" + ("3" if quick else "9")

    def startup_ratio():
        times, ratios = startup(bindir, display, work, 4 if quick else args.pairs)
        ratio, low, high = spread(ratios)
        bare_ms, tulie_ms = statistics.median(times["bare"]), statistics.median(times["tulie"])
        row("start to the title mapped", f"{len(ratios)} alternating pairs; game {tulie_ms:.0f} ms, "
            f"bare window {bare_ms:.0f} ms (medians)", ratio, low, high, "×", "≤ 1.25 ×", ratio <= 1.25)

    def peak_memory():
        bare_kb, game_kb = memory(bindir, display, work, 1 if quick else 3)
        extra = [(g - b) / 1024 for g, b in zip(game_kb, bare_kb)]
        value, low, high = spread(extra)
        row("memory: peak resident above the bare window",
            f"title, menu, credits, level 1 won, level 2 begun, menu, exit; game "
            f"{statistics.median(game_kb) / 1024:.0f} MB, bare window "
            f"{statistics.median(bare_kb) / 1024:.0f} MB", value, low, high, "MB", "≤ 40 MB", value <= 40)

    def soundfont_memory(soundfont, where="on the title"):
        def take():
            if where == "on the title":
                bare_kb, game_kb = title_memory(bindir, display, work, SOUNDFONTS[soundfont],
                                                1 if quick else 3)
                how = "title then menu, 3 s of music"
            else:
                bare_kb, game_kb = level_memory(bindir, display, work, SOUNDFONTS[soundfont],
                                                1 if quick else 3)
                how = "title, menu, level 1 started 13 times (a level track drawn each time)"
            extra = [(g - b) / 1024 for g, b in zip(game_kb, bare_kb)]
            value, low, high = spread(extra)
            row(f"memory: peak resident {where} with music, {soundfont}",
                f"TULIE_SOUNDFONT set, {how}; game "
                f"{statistics.median(game_kb) / 1024:.0f} MB, bare window "
                f"{statistics.median(bare_kb) / 1024:.0f} MB", value, low, high, "MB",
                "≤ 40 MB", value <= 40)
        return take

    def idle(soundfont, target):
        def take():
            seconds = 4 if quick else 10
            shares = [idle_cpu(bindir, display, work, SOUNDFONTS.get(soundfont, soundfont), seconds)
                      for _ in range(1 if quick else 3)]
            value, low, high = spread(shares)
            which = soundfont if isinstance(soundfont, str) else "with music" if soundfont else "no soundfont"
            row(f"idle CPU, menu shown, {which}",
                f"{len(shares)} × {seconds} s, user + system time of all threads",
                value, low, high, "%", f"≤ {target:g} % of a core", value <= target)
        return take

    def play_screen():
        runs = google_benchmark(bindir, display, "play_bench", repetitions,
                                "--benchmark_report_aggregates_only=false")
        for name, title, limit in (("BM_ArrowKeyToRepaint", "arrow key to repainted board", 2),
                                   ("BM_LevelStart", "level start (file, 88 pictures, music call)", 5)):
            value, low, high, unit = figure(runs, name)
            value, low, high = (in_unit(v, unit, "ms") for v in (value, low, high))
            cpu = in_unit(figure(runs, name, "cpu_time")[0], unit, "ms")
            row(title, f"real frmPlay in an X window, wall time; CPU {cpu:.2f} ms (X server's not counted)",
                value, low, high, "ms", f"≤ {limit} ms", value <= limit)

    def rules():
        runs = google_benchmark(bindir, display, "game_bench", "--benchmark_filter=BM_MoveRequest",
                                repetitions)
        value, low, high, unit = figure(runs, "BM_MoveRequest")
        value, low, high = (in_unit(v, unit, "us") for v in (value, low, high))
        cpu = in_unit(figure(runs, "BM_MoveRequest", "cpu_time")[0], unit, "us")
        row("MovePlayer + DrawBoard", f"game_bench BM_MoveRequest, wall time; CPU {cpu:.2f} µs",
            value, low, high, "µs", "≤ 20 µs", value <= 20)

    def music():
        runs = google_benchmark(bindir, display, "audio_bench")
        ours = figure(runs, "Tulie_PlayMusic")
        plain = figure(runs, "PlainMixer_LoadAndPlay")
        ours_ms = [in_unit(v, ours[3], "ms") for v in ours[:3]]
        plain_ms = in_unit(plain[0], plain[3], "ms")
        speedup = plain_ms / ours_ms[0]
        row("PlayMusic", f"audio_bench; plain SDL2_mixer {plain_ms:.1f} ms, {speedup:.0f} × slower",
            *ours_ms, "ms", "≤ 1 ms and ≥ 10 × faster", ours_ms[0] <= 1 and speedup >= 10)
        gap = figure(runs, "Tulie_LoopGap")
        gap_ms = [in_unit(v, gap[3], "ms") for v in gap[:3]]
        row("music loop gap", "audio_bench, 25 loops", *gap_ms, "ms", "≤ 50 ms", gap_ms[0] <= 50)

    def solver():
        program = "levels_bench" if (bindir / "levels_bench").exists() else "bench_levels"
        runs = google_benchmark(bindir, display, program, "--benchmark_filter=^SolveAll/",
                                "--benchmark_repetitions=" + ("1" if quick else "3"))
        value, low, high, unit = figure(runs, "SolveAll")
        value, low, high = (in_unit(v, unit, "s") for v in (value, low, high))
        cpu = in_unit(figure(runs, "SolveAll", "cpu_time")[0], unit, "s")
        row("solver, all 80 levels", f"{program} SolveAll, wall time; CPU {cpu:.2f} s", value, low,
            high, "s", "≤ 10 s", value <= 10)

    def analysis():
        program = "levels_bench" if (bindir / "levels_bench").exists() else "bench_levels"
        runs = google_benchmark(bindir, display, program, "--benchmark_filter=^Analyze", repetitions)
        for name, what in (("AnalyzeSlowest", "slowest shipped level"),
                           ("AnalyzeGarden", "open garden")):
            value, low, high, unit = figure(runs, name)
            value, low, high = (in_unit(v, unit, "ms") for v in (value, low, high))
            cpu = in_unit(figure(runs, name, "cpu_time")[0], unit, "ms")
            own = next(r for r in runs if r["run_name"].split("/")[0] == name)
            positions = int(own["positions"])
            row(f"level analysis, {what}",
                f"{program} {name} ({own.get('label', '')}, {positions:,} positions), wall time; "
                f"CPU {cpu:.0f} ms, {own['positions_per_s'] / 1e6:.2f} M positions/s",
                value, low, high, "ms", "< 200 ms under 100,000 positions",
                positions >= 100_000 or value < 200)

    def browser():
        if not (args.site / "index.html").is_file():
            raise RuntimeError(f"no site in {args.site}: run scripts/web first")
        result = subprocess.run(["node", str(ROOT / "bench/web/bench.mjs"), str(args.site),
                                 "5" if quick else "9"],
                                check=True, capture_output=True, text=True, timeout=600)
        found = json.loads(result.stdout)
        size, music = found["size"]["all"] / 1e6, found["size"]["music"] / 1e6
        row("browser site, gzip, without the music", f"each file gzip -9; with the rendered music "
            f"(Opus, which stands in for the soundfont) {size:.2f} MB",
            size - music, size - music, size - music, "MB", "≤ 3 MB", size - music <= 3)
        value, low, high = spread(found["title_ms"])
        row("browser: title shown after navigation", f"headless chromium, server on 127.0.0.1, empty "
            f"cache, {len(found['title_ms'])} loads; to the frame after its picture is decoded",
            value, low, high, "ms", "≤ 1000 ms", value <= 1000)
        value, low, high = spread(found["key_ms"])
        row("browser: arrow key to repainted board", f"headless chromium, {len(found['key_ms'])} "
            "moves; the key event's time to the task after the next frame",
            value, low, high, "ms", "≤ 16 ms", value <= 16)

    parts = [("start to the title mapped", startup_ratio),
             ("memory: peak resident above the bare window", peak_memory)]
    parts += [(f"memory: peak resident {where} with music, {name}", soundfont_memory(name, where))
              for where in ("on the title", "in a level") for name in SOUNDFONTS]
    parts += [("idle CPU, menu shown, with music", idle(True, 5.0))]
    parts += [(f"idle CPU, menu shown, {name}", idle(name, 5.0)) for name in SOUNDFONTS]
    parts += [("idle CPU, menu shown, no soundfont", idle(False, 1.0)),
              ("arrow key and level start", play_screen),
              ("MovePlayer + DrawBoard", rules),
              ("PlayMusic and loop gap", music),
              ("solver, all 80 levels", solver),
              ("level analysis", analysis),
              ("browser", browser)]
    try:
        for name, take in parts:
            if not args.only or args.only in name:
                measure(name, take)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)

    load_after = os.getloadavg()
    header = ["figure", "median", "spread", "target", "holds", "how"]
    table = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for name, how, median, spread_text, target, holds in rows:
        table.append(f"| {name} | {median} | {spread_text} | {target} | {holds} | {how} |")
    print("\n".join(table))
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip()
    args.results.write_text(
        "# Benchmark results\n\n"
        f"Written by `scripts/bench` on {now}, commit {commit or 'unknown'}{' (quick run)' if quick else ''}.\n\n"
        f"Machine: {machine()}. Load average {load_before[0]:.1f} at the start, "
        f"{load_after[0]:.1f} at the end.\n\n"
        "Spread: the middle half of the runs (quartiles) where there are 5 or more, otherwise the "
        "lowest and highest; for `audio_bench`, whose benchmarks report only aggregates, the median "
        "± one standard deviation. How each figure is taken: `bench/README.md`.\n\n"
        + "\n".join(table) + "\n\n"
        + ("## Not holding\n\n" + "\n".join(misses) + "\n\nWhy: `bench/README.md`, \"Where the "
           "figures stand\".\n" if misses else "Every figure holds.\n"))
    log(f"wrote {args.results}")


if __name__ == "__main__":
    main()
