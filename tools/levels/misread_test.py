#!/usr/bin/python3
"""Checks misread.py on tiny gardens where a misread plan is known to win or lose on the real rules.

usage: tools/levels/misread_test.py PATH-TO-tulie-levels
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WALL = 'XXXXXXXXXXX'
# Each garden, then the real outcome ('won' or 'lost') of each misreading's plan (None: no plan wins even so).
CASES = [
    # The only flower is its own cover: picked, it leaves her in the hydrant's row.
    ([WALL, 'XL  F  G  X'] + [WALL] * 6, {'a': 'lost', 'b': None, 'c': 'lost'}),
    # The box beneath the hydrant is a lid: pushed aside, it leaves her beside the hydrant. The
    # way round below is longer but dry, and no flower covers anything.
    ([WALL, 'XXXXLXXXFXX', 'XG  B     X', 'XX XXXXX XX', 'XX       XX'] + [WALL] * 3,
     {'a': 'won', 'b': 'lost', 'c': 'won'}),
]


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for number, (rows, wanted) in enumerate(CASES, 1):
            path = os.path.join(folder, f'case{number}.dat')
            with open(path, 'w', newline='') as f:
                f.write(''.join(row + '\r\n' for row in rows))
            out = subprocess.run([sys.executable, os.path.join(HERE, 'misread.py'), tool, path, '--samples', '3'],
                                 capture_output=True, text=True, check=True).stdout
            for misreading, outcome in wanted.items():
                line = next(l for l in out.splitlines() if l.startswith(f'  {misreading} ('))
                got = re.search(r'-> (\w+)', line)
                if (got.group(1) if got else None) != outcome:
                    failures.append(f'case {number}, misreading {misreading}: wanted {outcome}, got: {line.strip()}')
                elif outcome == 'lost' and not line.endswith('3 of 3 other shortest misread plans fail'):
                    failures.append(f'case {number}, misreading {misreading}: not every plan fails: {line.strip()}')
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
