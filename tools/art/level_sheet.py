#!/usr/bin/python3
"""Draws a range of levels side by side, to look a range over as a player meets it.

    /usr/bin/python3 tools/art/level_sheet.py 21-40                 # build/sheets/21-40-start.png
    /usr/bin/python3 tools/art/level_sheet.py 41-60 --solved        # also 41-60-solved.png
    /usr/bin/python3 tools/art/level_sheet.py 61 62 63 --columns 3 --out /tmp/sheets

Each level is drawn headless at its start (the ball on its platform, the tray full), and with
--solved also at the end of its solution run: the level check plays the hints and keeps the
replay, and the game plays that replay back and draws its last frame. The pictures are tiled
with the level's number over each, in rows of --columns. Levels that fail to draw are named and
left as a grey tile; the tool then ends with 1.

Needs the dev build (build/dev/ballworks and ballworks-levelcheck) and python3-pil.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def level_names(requests):
    """'21-40' and '7' to scene names, in the order given."""
    names = []
    for request in requests:
        first, _, last = request.partition("-")
        if not first.isdigit() or (last and not last.isdigit()):
            raise ValueError(f"a level is a number or a range such as 21-40, not {request!r}")
        low, high = int(first), int(last or first)
        if high < low:
            raise ValueError(f"the range {request!r} runs backwards")
        names += [str(n) for n in range(low, high + 1)]
    return names


def run(command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        return f"exit {done.returncode}: {(done.stderr or done.stdout).strip()[-400:]}"
    return None


def draw_start(game, level, size, scratch):
    picture = os.path.join(scratch, f"{level}-start.png")
    error = run([game, "--headless", "--scene", level, "--frames", "40", "--width", str(size[0]),
                 "--height", str(size[1]), "--screenshot", picture,
                 "--data-dir", os.path.join(scratch, f"data-{level}-start")])
    return picture, error


def draw_solved(game, level, size, scratch, replays):
    picture = os.path.join(scratch, f"{level}-solved.png")
    replay = os.path.join(replays, f"{level}.json")
    if not os.path.exists(replay):
        return picture, "the level check kept no replay of its solution"
    with open(replay) as f:
        result = json.load(f).get("result") or {}
    # The frame the ball reaches the goal, before the result panel covers the board.
    frames = ["--frames", str(result["tick"] + 2)] if "tick" in result else []
    error = run([game, "--headless", "--replay", replay] + frames + ["--width", str(size[0]),
                 "--height", str(size[1]), "--screenshot", picture,
                 "--data-dir", os.path.join(scratch, f"data-{level}-solved")])
    return picture, error


def tile(pictures, size, columns):
    """The pictures in rows, each under a band with its level's number."""
    band = max(24, size[1] // 16)
    gap = 8
    rows = (len(pictures) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * (size[0] + gap) + gap, rows * (size[1] + band + gap) + gap), "white")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, band * 3 // 4) if os.path.exists(FONT) else ImageFont.load_default()
    for i, (level, path) in enumerate(pictures):
        x = gap + (i % columns) * (size[0] + gap)
        y = gap + (i // columns) * (size[1] + band + gap)
        draw.text((x + 4, y), level, fill="black", font=font)
        if path:
            with Image.open(path) as picture:
                sheet.paste(picture.convert("RGB").resize(size), (x, y + band))
        else:
            draw.rectangle([x, y + band, x + size[0] - 1, y + band + size[1] - 1], fill="#9a9a9a")
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("levels", nargs="+", help="level numbers or ranges, e.g. 21-40")
    parser.add_argument("--solved", action="store_true", help="also a sheet of the solved runs' last frames")
    parser.add_argument("--out", default=os.path.join(ROOT, "build/sheets"))
    parser.add_argument("--size", default="270x480", help="each picture's WIDTHxHEIGHT in pixels")
    parser.add_argument("--columns", type=int, default=5)
    parser.add_argument("--game", default=os.path.join(ROOT, "build/dev/ballworks"))
    parser.add_argument("--levelcheck", default=os.path.join(ROOT, "build/dev/ballworks-levelcheck"))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    try:
        levels = level_names(args.levels)
        size = tuple(int(v) for v in args.size.lower().split("x"))
        if len(size) != 2 or min(size) < 1:
            raise ValueError(f"--size wants WIDTHxHEIGHT, such as 270x480, not {args.size}")
    except ValueError as e:
        sys.exit(str(e))
    if args.columns < 1:
        sys.exit("--columns wants at least 1")
    for tool in [args.game] + ([args.levelcheck] if args.solved else []):
        if not os.access(tool, os.X_OK):
            sys.exit(f"no {tool}: build it first (cmake --build --preset dev)")
    os.makedirs(args.out, exist_ok=True)
    name = args.levels[0] if len(args.levels) == 1 else f"{levels[0]}-{levels[-1]}"
    failed = 0
    with tempfile.TemporaryDirectory(prefix="bw-sheet-") as scratch:
        kinds = [("start", lambda level: draw_start(args.game, level, size, scratch))]
        if args.solved:
            replays = os.path.join(scratch, "replays")
            # The check's own verdict does not matter here: a failing level still keeps its run.
            subprocess.run([args.levelcheck, "--drops", "0", "-j", str(args.jobs), "--replays", replays] + levels,
                           capture_output=True, text=True)
            kinds.append(("solved", lambda level: draw_solved(args.game, level, size, scratch, replays)))
        for kind, draw in kinds:
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                drawn = list(pool.map(draw, levels))
            pictures = []
            for level, (path, error) in zip(levels, drawn):
                if error or not os.path.exists(path):
                    print(f"level {level} ({kind}): {error or 'no picture'}", file=sys.stderr)
                    failed += 1
                    path = None
                pictures.append((level, path))
            out = os.path.join(args.out, f"{name}-{kind}.png")
            tile(pictures, size, min(args.columns, len(pictures))).save(out)
            print(out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
