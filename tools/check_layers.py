#!/usr/bin/env python3
"""Checks that src/ includes one way only.

The layers, each a folder of src/ and a library of the build:

    app -> game -> platform -> engine
    app -> backend -> engine

A layer includes its own headers and those of the layers it points at,
never one above it or beside it: nothing below the game includes the game,
the game never includes a backend, and only the backend includes SDL. Inside
the backend the headless runtime draws with the SDL painter, never the other
way. Inside src/game the folders include one way as well, each its own and
those below it in GAME_FOLDERS (lowest first).

The build enforces the layers too (each library's include folder shows only
its own layer); this check names every wrong include at once, with its line,
and also covers the game's folders, which share one library, and the tests
of each layer (TEST_FOLDERS). Prints every
include that runs the wrong way and fails when there is one. Run from
anywhere:
    python3 tools/check_layers.py
"""

import os
import re
import sys

# What each layer may include, its own folder included.
LAYERS = {
    "engine": {"engine"},
    "backend": {"backend", "engine"},
    "platform": {"platform", "engine"},
    "game": {"game", "platform", "engine"},
    "app": {"app", "game", "platform", "backend", "engine"},
}
# Inside the backend: what each of its folders may include.
BACKEND_FOLDERS = {"sdl": {"sdl"}, "headless": {"headless", "sdl"}}
# Lowest first; the order is explained in each folder's main header and in the README.
GAME_FOLDERS = ["common", "data", "services", "rewards", "puzzle", "screens", "scenes"]
# Only these layers include the platform's media library.
SDL_LAYERS = {"backend"}
# The tests of each layer: their own layer, what it links, and the headless
# runtime they run it on (each folder is a test program of its own).
TEST_FOLDERS = {
    "engine": {"engine", "backend"},
    "backend": {"backend", "engine"},
    "platform": {"platform", "engine", "backend"},
    "game": {"game", "platform", "engine", "backend"},
    "app": set(LAYERS),
    "tools": set(LAYERS),
    "e2e": set(LAYERS),
}

SRC = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src"))
PROJECT = os.path.dirname(SRC)
TESTS = os.path.join(PROJECT, "tests")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/(?:([^/"]+)/)?')
SYSTEM_SDL = re.compile(r"^\s*#\s*include\s+<SDL[^>]*>")


def problems_of(file, layer, folder):
    rank = {name: i for i, name in enumerate(GAME_FOLDERS)}
    where = os.path.relpath(file, PROJECT)
    found = []
    with open(file, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if SYSTEM_SDL.match(line) and layer not in SDL_LAYERS:
                found.append(f"{where}:{number}: {layer}/ includes SDL, which only the backend may")
                continue
            match = INCLUDE.match(line)
            if not match:
                continue
            target, sub = match.group(1), match.group(2)
            if target not in LAYERS:
                continue  # a library's own folder (nlohmann/, fmt/...), or a file beside this one
            if target not in LAYERS[layer]:
                found.append(f"{where}:{number}: {layer}/ includes {target}/, "
                             f"which {layer}/ may not (it may include {', '.join(sorted(LAYERS[layer]))})")
            elif layer == "backend" and target == "backend" and sub not in BACKEND_FOLDERS.get(folder, set()):
                found.append(f"{where}:{number}: backend/{folder}/ includes backend/{sub}/")
            elif layer == "game" and target == "game":
                if sub not in rank:
                    found.append(f"{where}:{number}: includes the unknown folder game/{sub}/")
                elif folder in rank and rank[sub] > rank[folder]:
                    found.append(f"{where}:{number}: {folder}/ includes {sub}/, which lies above it")
    return found


def test_problems_of(file, folder):
    where = os.path.relpath(file, PROJECT)
    found = []
    with open(file, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in LAYERS and match.group(1) not in TEST_FOLDERS[folder]:
                found.append(f"{where}:{number}: the tests of {folder}/ include {match.group(1)}/, "
                             f"which their program does not link")
    return found


def main():
    problems = []
    for folder in sorted(TEST_FOLDERS):
        for base, _, files in os.walk(os.path.join(TESTS, folder)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    problems.extend(test_problems_of(os.path.join(base, name), folder))
    for layer in sorted(os.listdir(SRC)):
        path = os.path.join(SRC, layer)
        if not os.path.isdir(path):
            continue
        if layer not in LAYERS:
            problems.append(f"src/{layer}/ has no place in the layers of tools/check_layers.py")
            continue
        for base, _, files in os.walk(path):
            relative = os.path.relpath(base, path)
            folder = "" if relative == "." else relative.split(os.sep)[0]
            if layer == "game" and folder and folder not in GAME_FOLDERS:
                problems.append(f"src/game/{folder}/ has no place in the folder order of tools/check_layers.py")
                continue
            if layer == "backend" and folder and folder not in BACKEND_FOLDERS:
                problems.append(f"src/backend/{folder}/ has no place in tools/check_layers.py")
                continue
            for name in sorted(files):
                if name.endswith((".h", ".cpp", ".in")):
                    problems.extend(problems_of(os.path.join(base, name), layer, folder))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print("src/ and each layer's tests include one way: app -> game -> platform -> engine, app -> backend -> engine; "
          f"src/game/: {' -> '.join(GAME_FOLDERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
