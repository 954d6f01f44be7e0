#!/usr/bin/env python3
"""Checks that the folders of src/game include one way only.

Each folder may include its own files and those of the folders below it in
LAYERS (lowest first), never one above. Prints every include that runs back
up and fails when there is one. Run from anywhere:
    python3 tools/check_game_layers.py
"""

import os
import re
import sys

# Lowest first; the order is explained in each folder's main header and in the README.
LAYERS = ["common", "data", "services", "rewards", "puzzle", "screens", "scenes"]

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "game")
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/')


def main():
    rank = {name: i for i, name in enumerate(LAYERS)}
    problems = []
    for folder in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        if folder not in rank:
            problems.append(f"src/game/{folder}/ has no place in the layer order of tools/check_game_layers.py")
            continue
        for base, _, files in os.walk(path):
            for name in sorted(files):
                file = os.path.join(base, name)
                with open(file, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if target not in rank:
                            problems.append(f"{os.path.relpath(file, os.path.join(ROOT, '..', '..'))}:{number}: "
                                            f"includes the unknown folder game/{target}/")
                        elif rank[target] > rank[folder]:
                            problems.append(f"{os.path.relpath(file, os.path.join(ROOT, '..', '..'))}:{number}: "
                                            f"{folder}/ includes {target}/, which lies above it")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the order {' -> '.join(LAYERS)}")
        return 1
    print(f"src/game/ includes one way: {' -> '.join(LAYERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
