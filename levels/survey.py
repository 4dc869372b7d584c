#!/usr/bin/python3
"""Analyses every level with tulie-levels and rewrites solutions.txt, the table in README.md and curve.png.

usage: levels/survey.py PATH-TO-tulie-levels   (needs gnuplot for the plot)
Fails on two levels that are the same garden, and on a decade whose medians fall below the last.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'build', 'bin', 'tulie-levels')

MECHANICS = [('X', 'stones'), ('B', 'boxes'), ('W', 'wrenches'), ('M', 'mowers'), ('P', 'weeds'), ('L', 'hydrants')]


def ideas():
    """Level number -> (its idea, whether it was played by hand), from ideas.txt ("N<TAB>idea[<TAB>played]")."""
    table = {}
    with open(os.path.join(HERE, 'ideas.txt'), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                fields = line.rstrip('\n').split('\t')
                table[int(fields[0])] = (fields[1], len(fields) > 2 and fields[2] == 'played')
    return table


def levels():
    found = [int(m.group(1)) for name in os.listdir(HERE) if (m := re.fullmatch(r'lvl(\d+)\.dat', name))]
    return sorted(found)


def analyze(number):
    """The figures "tulie-levels analyze" prints, as a dict of name -> list of words."""
    path = os.path.join(HERE, f'lvl{number}.dat')
    out = subprocess.run([TOOL, 'analyze', path], capture_output=True, text=True, check=True).stdout
    figures = {}
    for line in out.splitlines():
        name, *words = line.split()
        figures[name if name != 'without' else 'without ' + words.pop(0)] = words
    with open(path, 'rb') as f:
        letters = f.read().decode('ascii')
    figures['used'] = [name for letter, name in MECHANICS if letter in letters]
    return figures


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def same_gardens(numbers):
    """Pairs of levels whose stones match, up to a mirror or a half turn, within four cells, and
    that hold the same kinds of piece: the same garden twice."""
    def load(n):
        with open(os.path.join(HERE, f'lvl{n}.dat'), 'rb') as f:
            return f.read().decode('ascii').split('\r\n')[:8]

    def views(rows):
        stones = [[ch == 'X' for ch in row] for row in rows]
        return [[row[::-1] if across else row for row in (stones[::-1] if down else stones)]
                for across in (False, True) for down in (False, True)]

    boards = {n: load(n) for n in numbers}
    kinds = {n: {ch for row in b for ch in row if ch in 'BWMLP'} for n, b in boards.items()}
    pairs = []
    for i, a in enumerate(numbers):
        for b in numbers[i + 1:]:
            if kinds[a] != kinds[b]:
                continue
            mine = views(boards[a])[0]
            apart = min(sum(x != y for ra, rb in zip(mine, other) for x, y in zip(ra, rb)) for other in views(boards[b]))
            if apart <= 4:
                pairs.append((a, b, apart))
    return pairs


def main():
    idea = ideas()
    twins = same_gardens(levels())
    for a, b, apart in twins:
        print(f'lvl{a}.dat and lvl{b}.dat are the same garden ({apart} stones apart) with the same pieces', file=sys.stderr)
    if twins:
        sys.exit(1)
    rows = []
    for n in levels():
        f = analyze(n)
        rows.append((n, f))
        print(f'lvl{n}.dat {f["optimal"][0]} moves, lost {f["lost"][1]}, decisions {f["decisions"][0]}', file=sys.stderr)

    with open(os.path.join(HERE, 'solutions.txt'), 'w', encoding='ascii') as f:
        f.write('# One shortest solution per level, found by "tulie-levels solve"; U D L R as in "tulie-levels replay".\n')
        for n, fig in rows:
            f.write(f'lvl{n}.dat {fig["optimal"][1]}\n')

    table = ['| Level | Idea | Mechanics | Optimal moves | Positions | Lost share | Losing decisions | Last decision at move | Walking | Pieces moved | Switches | Traps that play on | Doom depth | Played by hand |',
             '|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|']
    for n, f in rows:
        text, played = idea.get(n, ('', False))
        table.append(f'| {n} | {text} | {", ".join(f["used"]) or "walking"} | {f["optimal"][0]} | {f["positions"][0]} '
                     f'| {float(f["lost"][1]):.0%} | {f["decisions"][0]} | {f["last-decision"][0]} '
                     f'| {float(f["walking"][0]):.0%} | {f["pieces-moved"][0]} | {f["switches"][0]} '
                     f'| {f["live-traps"][0]} | {f["doom-depth"][0]} | {"yes" if played else "no"} |')
    table += ['', '| Levels | Median lost share | Median losing decisions | Median optimal moves | Median pieces moved | Median switches | Median traps that play on |',
              '|---|---:|---:|---:|---:|---:|---:|']
    medians = {}
    for first in range(1, 81, 10):
        band = [f for n, f in rows if first <= n < first + 10]
        if band:
            medians[first] = {'lost share': median([float(f["lost"][1]) for f in band]),
                              'losing decisions': median([int(f["decisions"][0]) for f in band]),
                              'pieces moved': median([int(f["pieces-moved"][0]) for f in band]),
                              'switches': median([int(f["switches"][0]) for f in band])}
            m = medians[first]
            table.append(f'| {first}–{first + 9} | {m["lost share"]:.0%} | {m["losing decisions"]:g} '
                         f'| {median([int(f["optimal"][0]) for f in band]):g} '
                         f'| {m["pieces moved"]:g} | {m["switches"]:g} '
                         f'| {median([int(f["live-traps"][0]) for f in band]):g} |')
    # The set gets harder decade by decade: a decade whose median falls below the one before it
    # is out of order. The files are still written, so the table shows where.
    falls = [f'{first}–{first + 9} has a lower median {name} than {first - 10}–{first - 1}'
             for first in medians if first - 10 in medians
             for name, value in medians[first].items() if value < medians[first - 10][name]]
    readme = os.path.join(HERE, 'README.md')
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    start, end = '<!-- table -->\n', '<!-- end of table -->\n'
    text = text[:text.index(start) + len(start)] + '\n'.join(table) + '\n' + text[text.index(end):]
    with open(readme, 'w', encoding='utf-8') as f:
        f.write(text)

    # Columns: level, optimal moves, losing decisions, lost share (%), pieces moved, switches.
    data = '\n'.join(f'{n} {f["optimal"][0]} {f["decisions"][0]} {100 * float(f["lost"][1]):.1f} '
                     f'{f["pieces-moved"][0]} {f["switches"][0]}' for n, f in rows) + '\ne\n'
    script = f"""
set terminal pngcairo size 960,1040 font "Liberation Sans,11"
set output "{os.path.join(HERE, 'curve.png')}"
set multiplot layout 3,1
set xrange [0:81]
# Fixed margins keep the three panels' level axes under one another.
set lmargin 10
set rmargin 10
set grid ytics
set style fill solid 0.85
set boxwidth 0.8
set obj 1 rect from 0.5, graph 0 to 10.5, graph 1 fc rgb "#eef6ee" behind fs solid noborder
set obj 2 rect from 20.5, graph 0 to 80.5, graph 1 fc rgb "#f6eef6" behind fs solid noborder
set title "Losing decisions on the shortest win, and the share of positions that can no longer be won"
set ylabel "decisions"
set y2label "lost positions (%)"
set yrange [0:*]
set y2range [0:100]
set ytics nomirror
set y2tics
set key top left
plot "-" using 1:3 with boxes lc rgb "#d8703b" title "losing decisions", \
     "-" using 1:4 axes x1y2 with linespoints pt 7 ps 0.6 lc rgb "#3b7dd8" title "lost positions (%)"
{data}{data}
unset y2label
unset y2tics
set ytics mirror
set title "Pieces the shortest win moves, and how often it turns from one to another"
set ylabel "pieces, switches"
set yrange [0:*]
set key top left
set boxwidth 0.4
plot "-" using ($1 - 0.2):5 with boxes lc rgb "#5a9e4b" fs solid 0.85 title "pieces moved", \
     "-" using ($1 + 0.2):6 with boxes lc rgb "#8a5ab0" fs solid 0.85 title "switches"
{data}{data}
set boxwidth 0.8
set title "Optimal solution length by level"
set xlabel "level"
set ylabel "moves"
set key off
plot "-" using 1:2 with boxes lc rgb "#3b7dd8"
{data}
unset multiplot"""
    subprocess.run(['gnuplot'], input=script, text=True, check=True)
    for fall in falls:
        print(fall, file=sys.stderr)
    if falls:
        sys.exit(1)


if __name__ == '__main__':
    main()
