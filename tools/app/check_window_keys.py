#!/usr/bin/python3
"""Plays the real window build under a virtual display and presses the desktop player's keys.

The game opens a window on an Xvfb display (xvfb-run); key presses reach it through the X
server's test extension (libXtst, driven through ctypes), exactly as a keyboard's would. The
check reads what the game logs:

- in a level, Esc pauses and Esc again resumes; R plays the level again; F11 goes fullscreen
  and back; the window losing its focus pauses the level;
- on Level Selection, Esc goes back;
- a window opened with no size given fits the display (9:16, at most 90 % of its height),
  remembers its size in the preferences when the game ends, and opens at that size next time.

    /usr/bin/python3 tools/app/check_window_keys.py               # build/dev/ballworks
    /usr/bin/python3 tools/app/check_window_keys.py --game build/release/ballworks

Needs xvfb (xvfb-run) and libxtst6. Exit status 0 when every check held.
"""

import argparse
import ctypes
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Run inside xvfb-run: press keys once the window is up, then let the game end by itself.
PRESSER = r"""
import ctypes, sys, time, subprocess
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
game = subprocess.Popen(sys.argv[2:])
time.sleep(float(sys.argv[1]))
for step in sys.stdin.read().split():
    if step.startswith("wait:"):
        time.sleep(float(step[5:]))
    elif step == "unfocus":
        x11.XSetInputFocus(display, 0, 0, 0)  # focus to nothing: the window loses it
        x11.XFlush(display)
    else:
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(step.encode()))
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XFlush(display)
    time.sleep(0.3)
sys.exit(game.wait())
"""


def run(game, data, scene, keys, frames, size=None):
    args = [game, "--scene", scene, "--frames", str(frames), "--data-dir", data]
    if size:
        args += ["--width", str(size[0]), "--height", str(size[1])]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    result = subprocess.run(
        ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, "-c", PRESSER, "1.5"] + args,
        input=" ".join(keys), capture_output=True, text=True, env=env, timeout=120)
    return result.returncode, result.stdout + result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "ballworks"))
    options = parser.parse_args()
    failures = []

    def expect(what, held, log):
        print(("ok      " if held else "FAILED  ") + what)
        if not held:
            failures.append(what)
            print("\n".join("        " + line for line in log.splitlines()[-25:]))

    with tempfile.TemporaryDirectory() as data:
        # A level: Esc, Esc, R, F11, F11, then the focus goes elsewhere.
        code, log = run(options.game, data, "2", ["Escape", "wait:0.3", "Escape", "r", "F11", "wait:0.5", "F11",
                                                   "wait:0.5", "unfocus"], 600, size=(540, 960))
        expect("the game ran and ended by itself", code == 0, log)
        expect("Esc pauses a level", "back: level pauses" in log, log)
        expect("Esc again resumes it", "back: level resumes" in log, log)
        expect("R plays the level again", "restart: level 2 again" in log, log)
        lines = [line.strip() for line in log.splitlines()]
        expect("F11 goes fullscreen", any(line.endswith(" fullscreen") for line in lines), log)
        expect("F11 again goes back to the window", "windowed" in log, log)
        expect("losing the focus pauses the level", "the game went away: level 2 paused" in log, log)

        code, log = run(options.game, data, "LevelSelection", ["Escape"], 240, size=(540, 960))
        expect("Esc on Level Selection goes back", "back: level selection goes back" in log, log)

    with tempfile.TemporaryDirectory() as data:
        # No size given: 90 % of the 1024 rows Xvfb has, 9:16.
        code, log = run(options.game, data, "Home", [], 120)
        prefs = json.load(open(os.path.join(data, "prefs.json")))
        height = prefs.get("WindowHeight", 0)
        width = prefs.get("WindowWidth", 0)
        expect("a window with no size fits the display at 9:16 (%dx%d)" % (width, height),
               0 < height <= 0.9 * 1024 and abs(width * 16 - height * 9) <= 16, log)
        # The next session opens where the last one ended.
        prefs.update({"WindowWidth": 450, "WindowHeight": 800, "WindowX": 100, "WindowY": 50})
        json.dump(prefs, open(os.path.join(data, "prefs.json"), "w"))
        code, log = run(options.game, data, "Home", [], 120)
        expect("the window opens at its remembered size", "window 450x800 points" in log, log)
        prefs = json.load(open(os.path.join(data, "prefs.json")))
        expect("and still remembers it", (prefs.get("WindowWidth"), prefs.get("WindowHeight")) == (450, 800), log)

    print("%d check(s) failed" % len(failures) if failures else "every check held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
