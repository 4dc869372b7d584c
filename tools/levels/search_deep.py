#!/usr/bin/python3
"""Hill-climbs a cramped room towards a long, forced shuffle: the score is first the number of
pushes in the shortest win and how many pieces it pushes more than once, then the trap figures of
"tulie-levels analyze". Only the cells inside the room's frame change (pieces move, stones come
and go); a layout survives only if it is solvable, needs every piece kind it holds, starts dry and
leaves no dead lawn. The output is raw material, curated by hand after.

usage: search_deep.py TOOL OUT-FILE SECONDS SEED-LEVEL [--seed N] [--frame C1 R1 C2 R2] [--branching]
  --frame      the room's corners, 1-based columns and rows (default: the bounding box of its grass)
  --branching  score for a win that only search finds instead (see score_branching)
"""
import math
import os
import random
import subprocess
import sys
import tempfile
import time

from search_gardens import analyze, read, starts_in_jet, write

STEP = {'U': (-1, 0), 'D': (1, 0), 'L': (0, -1), 'R': (0, 1)}


def pushes_of(grid, moves):
    """Replays MOVES on the move rules alone: the pushes made, and how often each piece was pushed."""
    g = [row[:] for row in grid]
    ident = {(r, c): i for i, (r, c) in enumerate((r, c) for r in range(8) for c in range(11) if g[r][c] in 'BWM')}
    r, c = next((r, c) for r in range(8) for c in range(11) if g[r][c] == 'G')
    pushes, per_piece = 0, {}
    for m in moves:
        dr, dc = STEP[m]
        t = (r + dr, c + dc)
        u = (r + 2 * dr, c + 2 * dc)
        tv = g[t[0]][t[1]] if 0 <= t[0] < 8 and 0 <= t[1] < 11 else None
        uv = g[u[0]][u[1]] if 0 <= u[0] < 8 and 0 <= u[1] < 11 else None
        if tv in (' ', 'F'):
            pass
        elif tv in 'BWM' and tv and (uv == ' ' or (tv == 'W' and uv == 'L') or (tv == 'M' and uv == 'P')):
            piece = ident.pop(t)
            g[u[0]][u[1]] = 'Z' if uv == 'L' else tv
            if uv != 'L':
                ident[u] = piece
            pushes += 1
            per_piece[piece] = per_piece.get(piece, 0) + 1
        else:
            continue
        g[r][c], g[t[0]][t[1]] = ' ', 'G'
        r, c = t
    return pushes, per_piece


def score(f, grid):
    if f is None or starts_in_jet(grid):
        return None
    if any(f.get(f'without {k}', ['x'])[0] == 'solves' for k in ('box', 'wrench', 'mower')):
        return None
    if int(f.get('dead-lawn', ['1'])[0]) > 0:
        return None
    length = int(f['optimal'][0])
    if length > 120:
        return None
    pushes, per_piece = pushes_of(grid, f['optimal'][1])
    again = sum(1 for n in per_piece.values() if n >= 2)
    value = 12 * min(pushes, 45) + 10 * min(again, 6) - 0.3 * max(0, length - 2 * pushes)
    if pushes >= 20 and again >= 4:
        value += 40  # the depth asked for: a long shuffle with several pieces moved back and forth
    value += 20 * float(f['lost'][1]) + min(int(f['decisions'][0]), 15)
    value += 0.5 * min(int(f.get('live-traps', ['0'])[0]), 20)
    last = int(f['last-decision'][0])
    if last > 0.8 * length:
        value -= 25  # a trap near the end of a long level costs the whole level
    if f.get('first-move-can-lose', ['no'])[0] == 'yes':
        value -= 6
    value -= 8 * int(f.get('wrong-starts', ['0'])[0])
    for action in ('closing', 'mowing'):
        if f.get(f'without {action}', ['x'])[0] == 'solves':
            value -= 30  # the hydrant or weed the pieces promise never matters
    return value


def score_branching(f, grid):
    """A win that reading cannot find: a large position graph, a long win that pushes three or more
    pieces three or more times each, and many points where several pushes keep the garden alive but
    only one keeps it winnable, with wrong plans that play on long before they run dry."""
    if f is None or starts_in_jet(grid):
        return None
    if any(f.get(f'without {k}', ['x'])[0] == 'solves' for k in ('box', 'wrench', 'mower', 'closing', 'mowing')):
        return None
    if int(f.get('dead-lawn', ['1'])[0]) > 0 or int(f['optimal'][0]) > 90:
        return None
    pushes, per_piece = pushes_of(grid, f['optimal'][1])
    busy = sum(1 for n in per_piece.values() if n >= 3)
    value = 40 * min(math.log10(max(int(f['positions'][0]), 1)), 5.3)
    value += 4 * min(pushes, 35) + 12 * min(busy, 4)
    value += 2 * min(int(f['decisions'][0]), 20) + 1.0 * min(int(f.get('live-traps', ['0'])[0]), 40)
    value += 5 * min(int(f.get('doom-depth', ['0'])[0]), 10)
    value -= 500 * max(0.0, 0.87 - float(f['lost'][1]))  # the late decade's lost share must not fall
    if int(f['last-decision'][0]) > 0.8 * int(f['optimal'][0]):
        value -= 25  # a trap near the end of a long level costs the whole level
    if f.get('first-move-can-lose', ['no'])[0] == 'yes':
        value -= 6
    return value


def mutate(grid, rng, frame):
    c1, r1, c2, r2 = frame
    g = [row[:] for row in grid]
    cells = [(r, c) for r in range(r1, r2 + 1) for c in range(c1, c2 + 1)]
    grass = [(r, c) for r, c in cells if g[r][c] == ' ']
    pieces = [(r, c) for r, c in cells if g[r][c] in 'BWMFLPG']
    roll = rng.random()
    if roll < 0.8 and grass and pieces:
        (r, c), (r2_, c2_) = rng.choice(pieces), rng.choice(grass)
        g[r2_][c2_], g[r][c] = g[r][c], ' '
    else:
        r, c = rng.choice(cells)
        if g[r][c] in ' X':
            g[r][c] = 'X' if g[r][c] == ' ' else ' '
    return g


def main():
    args = sys.argv[1:]
    seed = 22
    if '--seed' in args:
        i = args.index('--seed')
        seed = int(args[i + 1])
        del args[i:i + 2]
    rate = score
    if '--branching' in args:
        args.remove('--branching')
        rate = score_branching
    frame = None
    if '--frame' in args:
        i = args.index('--frame')
        c1, r1, c2, r2 = (int(a) - 1 for a in args[i + 1:i + 5])
        frame = (c1, r1, c2, r2)
        del args[i:i + 5]
    tool, out, seconds, level = args[0], args[1], float(args[2]), args[3]
    rng = random.Random(seed)
    grid = read(level)
    if frame is None:
        open_cells = [(r, c) for r in range(8) for c in range(11) if grid[r][c] != 'X']
        frame = (min(c for _, c in open_cells), min(r for r, _ in open_cells),
                 max(c for _, c in open_cells), max(r for r, _ in open_cells))
    scratch = tempfile.NamedTemporaryFile(suffix='.dat', delete=False).name
    best, best_value = grid, rate(analyze(tool, grid, scratch), grid)
    current, current_value = best, best_value
    end = time.time() + seconds
    while time.time() < end:
        candidate = mutate(current, rng, frame)
        if rng.random() < 0.3:
            candidate = mutate(candidate, rng, frame)
        value = rate(analyze(tool, candidate, scratch), candidate)
        if value is None:
            continue
        if current_value is None or value >= current_value - rng.random() * 4:
            current, current_value = candidate, value
            if best_value is None or value > best_value:
                best, best_value = candidate, value
                write(out, best)
                print(f'{value:.1f}', flush=True)
    os.unlink(scratch)
    print('best', best_value)


if __name__ == '__main__':
    main()
