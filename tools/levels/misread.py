#!/usr/bin/python3
"""Solves a level as a reader who has one rule wrong would, then replays that plan on the real rules.

usage: tools/levels/misread.py PATH-TO-tulie-levels LEVEL-FILE... [--samples N]

A designer's helper, not part of the build. The misreadings:
  a  a picked flower still shades, the one she stands on too (she forgets that a pick takes the cover away)
  b  the cell she pushes from is judged with the pushed piece still in it (so every push looks dry)
  c  picking the last flower wins even in an open jet line
For each one it finds the shortest plan that wins under the misread rules (a breadth-first search on
this file's own copy of the move rules), replays it with "tulie-levels replay" and prints the real
outcome and the move after which the real game could no longer be won (by "tulie-levels solve" on the
position reached). It then draws N more shortest misread plans at random and counts how many the real
rules lose: a trap that only one lucky plan walks into is weaker than one every such plan meets.
Exit status 2 when a level cannot be read or a search grows too large.
"""
import os
import random
import subprocess
import sys
import tempfile

COLS, ROWS = 11, 8
WIDE = COLS + 2  # a border of empty cells round the board: no letter, so it blocks every move
STEPS = {'U': -WIDE, 'D': WIDE, 'L': -1, 'R': 1}
BLOCKERS = set('BXWMPFZ')
MISREADINGS = {'a': 'a picked flower still shades', 'b': 'the push is judged with the piece still in her cell',
               'c': 'the last flower wins even in an open line'}
LIMIT = 1_500_000  # positions; beyond this the search gives up rather than fill the memory


def load(path):
    """The board with its border, as a bytearray, and Tulie's cell, or a ValueError naming the fault."""
    with open(path, 'rb') as f:
        lines = f.read().decode('ascii', 'replace').split('\r\n')
    if len(lines) < ROWS:
        raise ValueError(f'{path}: fewer than {ROWS} lines')
    board = bytearray(b'#' * (WIDE * (ROWS + 2)))
    for r in range(ROWS):
        row = lines[r][:COLS].ljust(COLS, '#')
        board[(r + 1) * WIDE + 1:(r + 1) * WIDE + 1 + COLS] = row.encode('ascii', 'replace')
    if board.count(b'G') != 1:
        raise ValueError(f'{path}: needs exactly one G')
    return board, board.index(b'G')


def drenched(board, at, shades):
    """Whether a spraying hydrant reaches cell AT along a row or column; SHADES are extra blocker cells.
    A jet is judged over a range that holds her own cell too, so a shade there covers her from every side."""
    if at in shades:
        return False
    for step in STEPS.values():
        cell = at + step
        while board[cell] != ord('#'):
            letter = chr(board[cell])
            if letter == 'L' and cell not in shades:
                return True
            if letter in BLOCKERS or cell in shades:
                break
            cell += step
    return False


def move(board, at, letter):
    """One move request: the new board and cell, whether it pushed a piece, or None when nothing moves."""
    step = STEPS[letter]
    t, u = at + step, at + 2 * step
    target, beyond = chr(board[t]), chr(board[u])
    if target in ' F':
        written = None
    elif (target in 'BWM' and beyond == ' ') or (target == 'W' and beyond == 'L') or (target == 'M' and beyond == 'P'):
        written = 'Z' if target == 'W' and beyond == 'L' else target
    else:
        return None
    new = bytearray(board)
    new[at], new[t] = ord(' '), ord('G')
    if written:
        new[u] = ord(written)
    return new, t, written is not None


def outcome(board, at, pushed, misreading, flowers):
    """'won', 'lost' or None after a move, as the reader with MISREADING (None: the real rules) judges it."""
    shades = flowers if misreading == 'a' else ()
    if misreading == 'b' and pushed:
        shades = (at,)  # the pushed piece is still thought to stand in her cell
    wet = drenched(board, at, shades)
    done = ord('F') not in board
    if misreading == 'c' and done:
        return 'won'
    if wet:
        return 'lost'
    return 'won' if done else None


def shortest_plans(board, start, misreading):
    """Breadth-first search under MISREADING; returns (the layers' parent links, the winning keys) or None."""
    flowers = frozenset(i for i, ch in enumerate(board) if ch == ord('F'))
    first = (bytes(board), start)
    parents = {first: []}
    layer, wins = [first], set()
    while layer and not wins:
        following = {}
        for key in layer:
            b, at = key
            for letter in 'UDLR':
                result = move(b, at, letter)
                if result is None:
                    continue
                new, to, pushed = result
                ending = outcome(new, to, pushed, misreading, flowers)
                if ending == 'lost':
                    continue
                child = (bytes(new), to)
                if child in parents and child not in following:
                    continue
                following.setdefault(child, []).append((key, letter))
                if ending == 'won':
                    wins.add(child)
        for child, links in following.items():
            parents[child] = links
        layer = [child for child in following if child not in wins]
        if len(parents) > LIMIT:
            raise OverflowError(f'more than {LIMIT} positions')
    return (parents, sorted(wins)) if wins else None


def draw_plan(parents, wins, rng):
    """One shortest plan, walking the parent links back from a random win, each branch chosen at random."""
    key, keys = rng.choice(wins), []
    while parents[key]:
        key, letter = rng.choice(parents[key])
        keys.append(letter)
    return ''.join(reversed(keys))


def replay(tool, path, plan):
    """The real outcome ('won N', 'lost N' or 'playing') and the board reached, from tulie-levels replay."""
    run = subprocess.run([tool, 'replay', path, plan], capture_output=True, text=True)
    if run.returncode != 0:
        raise ValueError(f'replay of {plan!r} failed: {run.stderr.strip()}')
    out = run.stdout.splitlines()
    result = next(line for line in out if line.startswith('outcome')).split(maxsplit=1)[1]
    board = out[out.index('board') + 1:out.index('board') + 1 + ROWS]
    return result, [row[1:-1] for row in board]


def winnable(tool, rows):
    """Whether the real rules still win from this board (Tulie's cell is not judged until she moves)."""
    with tempfile.NamedTemporaryFile('w', suffix='.dat', delete=False, newline='') as f:
        f.write('\r\n'.join(rows) + '\r\n')
    try:
        return subprocess.run([tool, 'solve', f.name], capture_output=True).returncode == 0
    finally:
        os.unlink(f.name)


def doomed_after(tool, path, plan):
    """The first move of PLAN after which the real game cannot be won, by bisection (0: lost from the start)."""
    low, high = 0, len(plan)  # winnable after `low` moves, not after `high`
    if not winnable(tool, replay(tool, path, '')[1]):
        return 0
    while high - low > 1:
        middle = (low + high) // 2
        result, rows = replay(tool, path, plan[:middle])
        if result.startswith('playing') and winnable(tool, rows):
            low = middle
        else:
            high = middle
    return high


def report(tool, path, samples, rng):
    board, start = load(path)
    print(f'{os.path.basename(path)}')
    traps = 0
    for misreading, meaning in MISREADINGS.items():
        found = shortest_plans(board, start, misreading)
        if found is None:
            print(f'  {misreading} ({meaning}): no plan wins even so')
            continue
        parents, wins = found
        plan = draw_plan(parents, wins, rng)
        result, _ = replay(tool, path, plan)
        line = f'  {misreading} ({meaning}): {len(plan)} moves {plan} -> {result}'
        if not result.startswith('won'):
            line += f', past saving after move {doomed_after(tool, path, plan)}'
            traps += 1
        failed = sum(not replay(tool, path, draw_plan(parents, wins, rng))[0].startswith('won') for _ in range(samples))
        print(f'{line}; {failed} of {samples} other shortest misread plans fail')
    print(f'  traps {traps} of {len(MISREADINGS)}')


def main():
    args = sys.argv[1:]
    samples = 20
    if '--samples' in args:
        at = args.index('--samples')
        samples = int(args[at + 1])
        del args[at:at + 2]
    if len(args) < 2:
        print(__doc__.split('\n\n')[1], file=sys.stderr)
        sys.exit(2)
    tool, paths = args[0], args[1:]
    rng = random.Random(1)
    status = 0
    for path in paths:
        try:
            report(tool, path, samples, rng)
        except (OSError, ValueError, OverflowError) as e:
            print(f'{path}: {e}', file=sys.stderr)
            status = 2
    sys.exit(status)


if __name__ == '__main__':
    main()
