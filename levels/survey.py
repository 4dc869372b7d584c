#!/usr/bin/python3
"""Solves every level with tulie-levels and rewrites solutions.txt, the table in README.md and curve.png.

usage: levels/survey.py PATH-TO-tulie-levels   (needs gnuplot for the plot)
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'build', 'bin', 'tulie-levels')

MECHANICS = [('X', 'stones'), ('B', 'boxes'), ('W', 'wrenches'), ('M', 'mowers'), ('P', 'weeds'), ('L', 'hydrants')]


def ideas():
    """Level number -> its idea, from ideas.txt ("N<TAB>idea")."""
    table = {}
    with open(os.path.join(HERE, 'ideas.txt'), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                number, idea = line.rstrip('\n').split('\t', 1)
                table[int(number)] = idea
    return table


def levels():
    found = [int(m.group(1)) for name in os.listdir(HERE) if (m := re.fullmatch(r'lvl(\d+)\.dat', name))]
    return sorted(found)


def solve(number):
    path = os.path.join(HERE, f'lvl{number}.dat')
    out = subprocess.run([TOOL, 'solve', path], capture_output=True, text=True, check=True).stdout
    moves = re.search(r'^solution (\d+) ([UDLR]+)$', out, re.M).group(2)
    states = int(re.search(r'^states (\d+)$', out, re.M).group(1))
    with open(path, 'rb') as f:
        letters = f.read().decode('ascii')
    used = [name for letter, name in MECHANICS if letter in letters]
    return moves, states, used


def main():
    idea = ideas()
    rows = []
    for n in levels():
        moves, states, used = solve(n)
        rows.append((n, moves, states, used))
        print(f'lvl{n}.dat {len(moves)} moves, {states} states', file=sys.stderr)

    with open(os.path.join(HERE, 'solutions.txt'), 'w', encoding='ascii') as f:
        f.write('# One shortest solution per level, found by "tulie-levels solve"; U D L R as in "tulie-levels replay".\n')
        for n, moves, _, _ in rows:
            f.write(f'lvl{n}.dat {moves}\n')

    table = ['| Level | Idea | Mechanics | Optimal moves | States explored |', '|---:|---|---|---:|---:|']
    for n, moves, states, used in rows:
        table.append(f'| {n} | {idea.get(n, "")} | {", ".join(used) or "walking"} | {len(moves)} | {states} |')
    readme = os.path.join(HERE, 'README.md')
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    start, end = '<!-- table -->\n', '<!-- end of table -->\n'
    text = text[:text.index(start) + len(start)] + '\n'.join(table) + '\n' + text[text.index(end):]
    with open(readme, 'w', encoding='utf-8') as f:
        f.write(text)

    data = '\n'.join(f'{n} {len(moves)}' for n, moves, _, _ in rows) + '\ne\n'
    script = f"""
set terminal pngcairo size 960,480 font "Liberation Sans,11"
set output "{os.path.join(HERE, 'curve.png')}"
set title "Optimal solution length by level"
set xlabel "level"
set ylabel "moves"
set xrange [0:81]
set yrange [0:*]
set grid ytics
set key off
set style fill solid 0.85
set boxwidth 0.8
set obj 1 rect from 0.5, graph 0 to 10.5, graph 1 fc rgb "#eef6ee" behind fs solid noborder
set obj 2 rect from 40.5, graph 0 to 80.5, graph 1 fc rgb "#f6eef6" behind fs solid noborder
set label 1 "teaching" at 5.5, graph 0.95 center
set label 2 "combining" at 25.5, graph 0.95 center
set label 3 "puzzles" at 60.5, graph 0.95 center
plot "-" using 1:2 with boxes lc rgb "#3b7dd8"
{data}"""
    subprocess.run(['gnuplot'], input=script, text=True, check=True)


if __name__ == '__main__':
    main()
