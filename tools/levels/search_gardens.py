#!/usr/bin/python3
"""Hill-climbs level gardens with "tulie-levels analyze" as the score: pieces, flowers, hydrants,
weeds, the start and a few stones move; a layout survives only if it is solvable and needs every
box, wrench and mower kind it holds. The score favours a shortest win that moves several pieces
and turns between them, lost positions and losing decisions, and wrong pushes after which the
garden plays on, and penalises walking, length, late traps and dead lawn. The output is raw material, curated by hand after.

usage: search_gardens.py TOOL OUT-DIR SECONDS-PER-LEVEL [--add LETTERS] [--walls SHARE] LEVEL-FILE...
       search_gardens.py TOOL OUT-DIR --simplify LEVEL-FILE...
  --add LETTERS   first put these letters on random grass cells (new pieces for a bare garden)
  --walls SHARE   share of steps that add or remove a stone (default 0.15)
  --max-length N  longest shortest win accepted (default 70): a long level may only get shorter
  --seed N        random seed (default 14): another seed climbs another way
"""
import os
import random
import subprocess
import sys
import tempfile
import time

MOVABLE = 'BWMFLPG'


def read(path):
    with open(path, 'rb') as f:
        return [list(line) for line in f.read().decode('ascii').split('\r\n')[:8]]


def write(path, grid):
    with open(path, 'wb') as f:
        f.write(''.join(''.join(row) + '\r\n' for row in grid).encode('ascii'))


def analyze(tool, grid, scratch):
    write(scratch, grid)
    try:
        run = subprocess.run([tool, 'analyze', scratch], capture_output=True, text=True, timeout=4)
    except subprocess.TimeoutExpired:
        return None
    if run.returncode != 0:
        return None
    figures = {}
    for line in run.stdout.splitlines():
        name, *words = line.split()
        figures[name if name != 'without' else 'without ' + words.pop(0)] = words
    return figures


MAX_LENGTH = 70


def score(f):
    """None when the layout breaks a rule; otherwise higher is a better puzzle."""
    if f is None:
        return None
    if any(f.get(f'without {k}', ['x'])[0] == 'solves' for k in ('box', 'wrench', 'mower')):
        return None
    length = int(f['optimal'][0])
    if length > MAX_LENGTH or length < 8:
        return None
    lost, decisions = float(f['lost'][1]), int(f['decisions'][0])
    walking, last = float(f['walking'][0]), int(f['last-decision'][0])
    value = 30 * lost + 2.5 * min(decisions, 14) - 30 * max(0.0, walking - 0.5) - 0.2 * max(0, length - 45)
    if length > 35 and last > 0.8 * length:
        value -= 8  # a trap near the end of a long level costs the whole level
    # Depth comes from turning between pieces, not from pushing one piece a long way.
    pieces, switches = int(f.get('pieces-moved', ['0'])[0]), int(f.get('switches', ['0'])[0])
    value += 3 * min(pieces, 5) + 3 * min(switches, 8) - (12 if pieces < 2 else 0)
    # A careful reader sees a trap that shows at once; what resists a first read is a wrong push
    # after which the garden plays on, picks and cuts still open, until the plan runs dry.
    value += 0.5 * min(int(f.get('live-traps', ['0'])[0]), 24) + min(int(f.get('doom-depth', ['0'])[0]), 8)
    value -= 4 * int(f.get('dead-lawn', ['0'])[0])  # lawn no play reaches reads as a place to go
    for action in ('closing', 'mowing'):
        if f.get(f'without {action}', ['x'])[0] == 'solves':
            value -= 4  # the action the pieces promise is never needed
    return value


def mutate(grid, rng, walls=0.15):
    g = [row[:] for row in grid]
    cells = [(r, c) for r in range(8) for c in range(11)]
    grass = [(r, c) for r, c in cells if g[r][c] == ' ']
    pieces = [(r, c) for r, c in cells if g[r][c] in MOVABLE]
    roll = rng.random()
    if roll < 0.85 - walls and grass and pieces:
        (r, c), (r2, c2) = rng.choice(pieces), rng.choice(grass)
        g[r2][c2], g[r][c] = g[r][c], ' '
    elif roll < 0.85:  # a stone comes or goes
        r, c = rng.randrange(1, 7), rng.randrange(1, 10)
        if g[r][c] in ' X':
            g[r][c] = 'X' if g[r][c] == ' ' else ' '
    elif grass:
        r, c = rng.choice(grass)
        g[r][c] = rng.choice('FFXP' if any('P' in row for row in g) else 'FFX')
    return g


def starts_in_jet(grid):
    """Whether a hydrant sees the heroine's start cell across grass: a first move would have to save her."""
    r, c = next((r, c) for r in range(8) for c in range(11) if grid[r][c] == 'G')
    for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)):
        y, x = r + dr, c + dc
        while 0 <= y < 8 and 0 <= x < 11 and grid[y][x] == ' ':
            y, x = y + dr, x + dc
        if 0 <= y < 8 and 0 <= x < 11 and grid[y][x] == 'L':
            return True
    return False


def too_many(candidate, seed):
    """Flowers and weeds may grow by two over the seed's; every other piece keeps its count."""
    for letter in 'BWMLPFG':
        count = lambda g: sum(row.count(letter) for row in g)
        if count(candidate) > count(seed) + (2 if letter in 'FP' else 0):
            return True
    return False


def climb(tool, path, out_dir, seconds, rng, add='', walls=0.15):
    best = read(path)
    for letter in add:
        grass = [(r, c) for r in range(8) for c in range(11) if best[r][c] == ' ']
        r, c = rng.choice(grass)
        best[r][c] = letter
    seed = [row[:] for row in best]
    scratch = os.path.join(tempfile.gettempdir(), f'garden-{os.getpid()}.dat')
    best_score = score(analyze(tool, best, scratch))
    deadline = time.time() + seconds
    while time.time() < deadline:
        candidate = mutate(best, rng, walls)
        if sum(row.count('F') for row in candidate) == 0 or too_many(candidate, seed) or starts_in_jet(candidate):
            continue
        s = score(analyze(tool, candidate, scratch))
        if s is not None and (best_score is None or s >= best_score):
            best, best_score = candidate, s
        elif best_score is None and rng.random() < 0.5:
            best = candidate  # no valid layout yet: wander until one turns up
    write(os.path.join(out_dir, os.path.basename(path)), best)
    print(f'{os.path.basename(path)} {best_score}', flush=True)


def simplify(tool, path, out_dir):
    """Takes away what the puzzle does not need: a hydrant or weed that turns into a stone, or a
    flower that turns into grass, without lowering the score, goes."""
    grid = read(path)
    scratch = os.path.join(tempfile.gettempdir(), f'garden-{os.getpid()}.dat')
    current = score(analyze(tool, grid, scratch))
    changed = True
    while changed and current is not None:
        changed = False
        for r in range(8):
            for c in range(11):
                tries = {'L': 'X', 'P': 'X', 'F': ' X'}.get(grid[r][c], '')
                for letter in tries:
                    candidate = [row[:] for row in grid]
                    candidate[r][c] = letter
                    if sum(row.count('F') for row in candidate) == 0:
                        continue
                    s = score(analyze(tool, candidate, scratch))
                    if s is not None and s >= current - 0.5:
                        grid, current, changed = candidate, s, True
                        break
    write(os.path.join(out_dir, os.path.basename(path)), grid)
    print(f'{os.path.basename(path)} simplified {current}', flush=True)


def main():
    if sys.argv[3] == '--simplify':
        os.makedirs(sys.argv[2], exist_ok=True)
        for path in sys.argv[4:]:
            simplify(sys.argv[1], path, sys.argv[2])
        return
    tool, out_dir, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    args, add, walls, seed = sys.argv[4:], '', 0.15, 14
    while args and args[0].startswith('--'):
        if args[0] == '--add':
            add = args[1]
        elif args[0] == '--walls':
            walls = float(args[1])
        elif args[0] == '--seed':
            seed = int(args[1])
        elif args[0] == '--max-length':
            global MAX_LENGTH
            MAX_LENGTH = int(args[1])
        args = args[2:]
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(seed)
    for path in args:
        climb(tool, path, out_dir, seconds, rng, add, walls)


if __name__ == '__main__':
    main()
