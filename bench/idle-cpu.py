#!/usr/bin/env python3
"""What an untouched screen costs: a real window under Xvfb, 10 s on the start
menu and 10 s on the puzzle screen, CPU of the whole process (every thread)
and the frames the game ran and painted meanwhile. Runs once with the GPU
renderer SDL picks and once with the software renderer.

  bench/idle-cpu.py [--binary build/release/quillmere] [--seconds 10]

The goals: the start menu at most 1% of a core, the puzzle screen painting
nothing between the share button's slides.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROWS = "Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories/DirectoryButton"
CELLS = "Canvas/SafeArea/ScrollView/Viewport/Grid/GridCell"


class Game:
    def __init__(self, binary, env, data):
        self.process = subprocess.Popen(
            [binary, "--drive", "--data-dir", data, "--seed", "7", "--window", "540x960"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)

    def send(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{command}: {answer.get('error')}")
        return answer

    def until(self, what, check, limit=600):
        for _ in range(limit):
            if check():
                return
            self.send(cmd="frames", n=6)
        raise RuntimeError("never reached: " + what)

    def shown(self, path):
        def check():
            return any(o["path"] == path and o.get("active", True) for o in self.send(cmd="tree")["objects"])
        self.until(path, check)

    def scene(self, name):
        self.until("scene " + name, lambda: self.send(cmd="scene")["scene"] == name)

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def measure(self, seconds):
        before, start = self.cpu_seconds(), time.monotonic()
        answer = self.send(cmd="live", seconds=seconds)
        cpu, wall = self.cpu_seconds() - before, time.monotonic() - start
        return 100 * cpu / wall, answer["frames"] / wall, answer["presented"] / wall

    def quit(self):
        self.send(cmd="quit")
        self.process.wait(timeout=30)


def run(binary, display, software, seconds):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    if software:
        env["SDL_RENDER_DRIVER"] = "software"
    data = tempfile.mkdtemp(prefix="quillmere-idle-")
    game = Game(binary, env, data)
    try:
        game.send(cmd="network", reachable=False)
        game.shown("Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy")
        game.send(cmd="tap", path="Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy")
        game.scene("StartMenu")
        game.send(cmd="live", seconds=2)  # the menu comes in
        menu = game.measure(seconds)
        game.send(cmd="tap", path="Canvas/SafeArea/Home/PlayButton")
        game.shown(ROWS)
        game.send(cmd="tap", path=ROWS)
        game.scene("PuzzlesScene")
        game.shown(CELLS)
        game.send(cmd="tap", path=CELLS)
        game.scene("GameScene")
        game.send(cmd="live", seconds=4)  # the riddle types itself, the tiles come in
        puzzle = game.measure(seconds)
        game.quit()
    finally:
        if game.process.poll() is None:
            game.process.kill()
        shutil.rmtree(data, ignore_errors=True)
    return menu, puzzle


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/release/quillmere")
    parser.add_argument("--seconds", type=int, default=10)
    args = parser.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed (Debian package xvfb)")
    display = ":%d" % (90 + os.getpid() % 500)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        for software in (False, True):
            menu, puzzle = run(args.binary, display, software, args.seconds)
            name = "software" if software else "default "
            for screen, (cpu, frames, painted) in (("start menu", menu), ("puzzle    ", puzzle)):
                print(f"{name} renderer, {screen}: {cpu:5.1f}% of a core, {frames:5.1f} frames/s run, "
                      f"{painted:5.1f} painted/s")
        print("goals: start menu <= 1% of a core; puzzle screen paints only the share button's slides")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
