#!/usr/bin/python3
"""Draws the screens a player meets, headless, at the reference size, to look them over.

    /usr/bin/python3 tools/art/screenshots.py                   # into build/screens/
    /usr/bin/python3 tools/art/screenshots.py --out /tmp/shots --size 540x960 --colorblind
    /usr/bin/python3 tools/art/screenshots.py --locale pl --large-text  # in Polish, larger text

Home, the settings panel and the credits, the shop and a skin's unlock offer, level selection and a range of
levels, level 1 at its start, a level in mid-run, a piece dragged out of the tray, the rotation
handle open, the pause panel, the result panel with a full star, and the last level's panel,
which says the game is finished. Each is a run of `build/dev/ballworks --headless` with a
script of taps and drags; the result panels are played on a small level of their own (the shell
and a goal under the ball), written over a middle level and over the last level of the build
order in a scratch copy of the assets for those runs only, so that their titles read like real
levels' and the game's own levels are left alone. With --colorblind every picture also
gets its deuteranopia and protanopia sheet (colorblind.py).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

BALL = [0, 6.7]
SETTINGS_BUTTON = [-2.875, -5.667]  # home screen, bottom row
SHOP_BUTTON = [-0.958, -5.667]
CREDITS_BUTTON = [1.667, -5.417]  # settings panel, beside its close button
FIRST_RANGE = [0, 3.17]  # level selection, "1-20"
FIRST_CELL = [-1.05, 3.09]  # shop, second skin of the first row
TRAY_ENTRY = [0, -6.75]
PAUSE_BUTTON = [-3.575, 7.075]
# A level in the middle of the game: its panel leads on to the next one.
RESULT_LEVEL = "42"
# Stands for the last level of the build order, whose panel ends the game.
LAST_LEVEL = "last"


def tap(frame, at):
    return {"frame": frame, "action": "tap", "at": at, "holdFrames": 2}


def drag(frame, start, end, frames):
    return {"frame": frame, "action": "drag", "from": start, "to": end, "frames": frames}


# name: (scene, frames, script)
SHOTS = {
    "home": ("Home", 40, []),
    "settings": ("Home", 60, [tap(10, SETTINGS_BUTTON)]),
    "credits": ("Home", 110, [tap(10, SETTINGS_BUTTON), tap(60, CREDITS_BUTTON)]),
    "shop": ("Home", 90, [tap(10, SHOP_BUTTON)]),
    "shop-unlock": ("Home", 130, [tap(10, SHOP_BUTTON), tap(80, FIRST_CELL)]),
    "level-selection": ("LevelSelection", 40, []),
    "levels-1-20": ("LevelSelection", 60, [tap(10, FIRST_RANGE)]),
    "level-1-start": ("1", 40, []),
    "mid-run": ("TestLauncher", 80, [tap(20, BALL)]),
    # The finger is still down when the picture is taken.
    "tray-drag": ("TrayDemo", 50, [drag(10, TRAY_ENTRY, [-1.5, -1.0], 60)]),
    "rotation-handle": ("TrayDemo", 100, [drag(10, TRAY_ENTRY, [-1.5, -1.0], 30), tap(60, [-1.5, -0.4])]),
    "pause": ("TrayDemo", 40, [tap(10, PAUSE_BUTTON)]),
    "result-full-star": (RESULT_LEVEL, 400, [tap(20, BALL)]),
    "result-game-finished": (LAST_LEVEL, 400, [tap(20, BALL)]),
}


def result_level():
    return {"objects": [
        {"name": "Background", "components": {"SpriteRenderer": {"sprite": "Sprites/Backgrounds/Workshop",
                                                                 "sortingOrder": -100}}},
        {"name": "Shell", "prefab": "LevelShell", "overrides": {"GameManager": {"components": {"GameManager": {
            "levelSettings": {"MaxTries": 3, "MaxDuration": 90}}}}}},
        {"name": "Goal", "prefab": "Goal", "position": [0, 1]},
    ]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build/dev/ballworks"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build/screens"))
    parser.add_argument("--size", default="1080x1920", help="WIDTHxHEIGHT in pixels")
    parser.add_argument("--only", nargs="+", choices=sorted(SHOTS))
    parser.add_argument("--colorblind", action="store_true")
    parser.add_argument("--locale", help="the language to draw the screens in, by its code (de, pl, ru...)")
    parser.add_argument("--large-text", action="store_true", help="with the larger-text setting on")
    args = parser.parse_args()
    try:
        width, height = (int(v) for v in args.size.lower().split("x"))
    except ValueError:
        sys.exit(f"--size wants WIDTHxHEIGHT, such as 1080x1920, not {args.size}")
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game at {args.game}: build it first (cmake --build --preset dev)")
    os.makedirs(args.out, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="bw-screens-")
    failed = 0
    try:
        for name, (scene, frames, script) in SHOTS.items():
            if args.only and name not in args.only:
                continue
            assets = []
            if scene in (RESULT_LEVEL, LAST_LEVEL):
                copy = os.path.join(scratch, "assets")
                if not os.path.isdir(copy):
                    # The assets the build staged beside the game, with their manifest.
                    shutil.copytree(os.path.join(os.path.dirname(args.game), "assets"), copy)
                    with open(os.path.join(copy, "build-order.json")) as f:
                        last = json.load(f)[-1]
                    for level in (RESULT_LEVEL, last):
                        scene_file = "scenes/" + level + ".json"
                        with open(os.path.join(copy, scene_file), "w") as f:
                            json.dump(result_level(), f)
                        with open(os.path.join(copy, "asset-manifest.txt")) as f:
                            listed = f.read().split("\n")
                        if scene_file not in listed:
                            with open(os.path.join(copy, "asset-manifest.txt"), "a") as f:
                                f.write(scene_file + "\n")
                if scene == LAST_LEVEL:
                    with open(os.path.join(copy, "build-order.json")) as f:
                        scene = json.load(f)[-1]
                assets = ["--assets", copy]
            data = os.path.join(scratch, name)
            prefs = {"SoundEnabled": 1, "VibrationEnabled": 1}
            if args.locale:
                prefs["SelectedLocale"] = args.locale
            if args.large_text:
                prefs["LargeText"] = 1
            os.makedirs(data, exist_ok=True)
            with open(os.path.join(data, "prefs.json"), "w") as f:
                json.dump(prefs, f)
            command = [args.game, "--headless", "--scene", scene, "--frames", str(frames), "--width", str(width),
                       "--height", str(height), "--screenshot", os.path.join(args.out, name + ".png"),
                       "--data-dir", data] + assets
            if script:
                script_file = os.path.join(scratch, name + ".json")
                with open(script_file, "w") as f:
                    json.dump({"commands": script}, f)
                command += ["--script", script_file]
            run = subprocess.run(command, capture_output=True, text=True, timeout=300)
            if run.returncode != 0:
                print(f"{name}: the game failed (exit {run.returncode})\n{run.stderr[-1500:]}")
                failed += 1
                continue
            print(os.path.join(args.out, name + ".png"))
        if args.colorblind:
            pictures = [os.path.join(args.out, n + ".png") for n in SHOTS if os.path.exists(os.path.join(args.out, n + ".png"))]
            subprocess.run([sys.executable, os.path.join(ROOT, "tools/art/colorblind.py"), "--sheet",
                            "--out-dir", os.path.join(args.out, "colorblind")] + pictures, check=True,
                           stdout=subprocess.DEVNULL)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
