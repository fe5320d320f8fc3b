#!/usr/bin/python3
"""Plays short scripted levels in the real window build and checks what reaches the speakers.

Each case is a small level (the level shell and one element under the ball) with a script of
taps, drags and turns. The game runs in a window on a virtual X display (xvfb-run) with SDL's
disk audio driver, which writes the mixer's output (16-bit stereo at 44.1 kHz) to a file. The
check then looks for every sound the case should make: it decodes the clip (oggdec) and slides
it along the output; a sound counts as heard where the output matches the clip's shape
(normalised cross-correlation) and is loud enough to hear.

    /usr/bin/python3 tools/audio/check_window_sound.py            # build/dev/ballworks
    /usr/bin/python3 tools/audio/check_window_sound.py --game build/release/ballworks --keep /tmp/snd

Needs xvfb (xvfb-run), vorbis-tools (oggdec) and python3-numpy. The level files are written
into assets/scenes under a name of their own for the length of the run and removed after it.
Exit status 0 when every clip was heard.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RATE = 44100
# A clip counts as heard where the output has its shape this closely...
MIN_MATCH = 0.6
# ...and is at least this loud there (RMS in full scale: about -50 dBFS).
MIN_LEVEL = 0.003
# Clips longer than this are looked for by their opening only (the music).
LONGEST = 1.5

BALL = [0, 6.7]
PAUSE_BUTTON = [-3.575, 7.075]  # the shell's pause button, in world units
RESUME_BUTTON = [0, 1.167]  # the pause panel's resume button
TRAY_ENTRY = [0, -6.75]  # the tray's middle slot

def shell(entries=None):
    overrides = {"GameManager": {"components": {"GameManager": {
        "levelSettings": {"MaxTries": 3, "MaxDuration": 60}, "maxGameDuration": 10}}}}
    if entries:
        overrides["Canvas/Tray/Entries"] = {"children": [
            {"name": kind, "prefab": "TrayItem",
             "components": {"RectTransform": {"anchoredPosition": [0, 0]},
                            "DraggableUIItem": {"_draggableType": kind}},
             "overrides": {"Icon": {"components": {"Image": {"color": [0.34, 0.71, 0.91, 1]}}}}}
            for kind in entries]}
    return {"name": "Shell", "prefab": "LevelShell", "overrides": overrides}


def tap(frame, at, hold=2):
    return {"frame": frame, "action": "tap", "at": at, "holdFrames": hold}


FLOOR = {"name": "Floor", "position": [0, 5], "components": {"BoxCollider2D": {"size": [3, 0.4]}}}

# name: (extra objects, or the name of a shipped scene to play instead; tray entries; script;
# frames; clips that must be heard)
CASES = {
    # A fresh start turns the music on; the home screen plays it from its first bar.
    "home-music": ("Home", None, [], 150, ["Music"]),
    # The ball lands on a floor and lies still: contacts, then the lost try 1.5 s later.
    "contact-and-lose": ([FLOOR], None, [tap(20, BALL)], 260, ["Contact", "Lose"]),
    # Straight into the goal with a full star: the goal, the panel's count and its reward.
    "goal-and-result": ([{"name": "Goal", "prefab": "Goal", "position": [0, 1]}], None,
                        [tap(20, BALL)], 420, ["Goal", "Count", "Reward"]),
    "launcher": ([{"name": "Launcher", "prefab": "Elements/Launcher45", "position": [0, 3]}], None,
                 [tap(20, BALL)], 300, ["Launch"]),
    "spring": ([{"name": "Spring", "prefab": "Elements/Spring", "position": [0, 2]}], None,
               [tap(20, BALL)], 200, ["Spring"]),
    "portal": ([{"name": "Portals", "prefab": "Elements/Portals",
                 "overrides": {"PortalA": {"position": [0, 3]}, "PortalB": {"position": [2.5, 0]}}}],
               None, [tap(20, BALL)], 200, ["Portal"]),
    # A breakable block from the tray under the ball, turned a few steps, then the run: the
    # drop, the turns, the shatter.
    "pieces": ([], ["Breakable"], [
        {"frame": 20, "action": "drag", "from": TRAY_ENTRY, "to": [0, 2.5], "frames": 20},
        tap(60, [0, 3.0]),
        {"frame": 90, "action": "turn", "center": [0, 3.0], "radius": 0.8, "fromDegrees": 0,
         "toDegrees": 50, "frames": 30},
        tap(140, [3.5, -2.0]),
        tap(180, BALL),
    ], 300, ["Place", "Rotate", "Shatter"]),
    # The pause button (a click and the panel's sound at once), then the resume button (a click
    # alone), with no run going that could sound over them.
    "pause": ([], None, [tap(30, PAUSE_BUTTON), tap(80, RESUME_BUTTON)], 130, ["Pause", "Click"]),
}


def read_wav(path):
    with wave.open(path) as w:
        frames = w.readframes(w.getnframes())
        data = np.frombuffer(frames, dtype=np.int16).astype(np.float64) / 32768.0
        if w.getnchannels() == 2:
            data = data.reshape(-1, 2).mean(axis=1)
        return data


def read_raw(path):
    data = np.fromfile(path, dtype="<i2").astype(np.float64) / 32768.0
    if len(data) % 2:
        data = data[:-1]
    return data.reshape(-1, 2).mean(axis=1)


def best_match(output, clip):
    """Where `clip` sits best in `output`: (normalised correlation, time in s, RMS there)."""
    n = len(clip)
    if len(output) < n:
        return 0.0, 0.0, 0.0
    size = 1 << int(np.ceil(np.log2(len(output) + n)))
    corr = np.fft.irfft(np.fft.rfft(output, size) * np.conj(np.fft.rfft(clip, size)), size)[: len(output) - n + 1]
    energy = np.concatenate([[0.0], np.cumsum(output * output)])
    window = energy[n:] - energy[: len(output) - n + 1]
    clip_norm = np.sqrt(np.sum(clip * clip))
    score = corr / (np.sqrt(np.maximum(window, 1e-12)) * clip_norm)
    # Silence divides nothing by nothing: only places with sound count.
    score[window / n < MIN_LEVEL ** 2] = 0.0
    i = int(np.argmax(score))
    return float(score[i]), i / RATE, float(np.sqrt(window[i] / n))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build/dev/ballworks"))
    parser.add_argument("--keep", help="keep the raw outputs and decoded clips in this folder")
    parser.add_argument("--only", nargs="+", choices=sorted(CASES), help="play only these cases")
    args = parser.parse_args()
    for tool in ("xvfb-run", "oggdec"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install -y xvfb vorbis-tools")
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game at {args.game}: build it first (cmake --build --preset dev)")

    work = args.keep or tempfile.mkdtemp(prefix="bw-sound-")
    os.makedirs(work, exist_ok=True)
    clips = {}
    for name in sorted({c for case in CASES.values() for c in case[4]}):
        wav = os.path.join(work, name + ".wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, os.path.join(ROOT, "assets/audio", name + ".ogg")], check=True)
        clips[name] = read_wav(wav)[: int(LONGEST * RATE)]

    scenes = os.path.join(ROOT, "assets/scenes")
    failures = 0
    for case, (objects, entries, script, frames, expected) in CASES.items():
        if args.only and case not in args.only:
            continue
        shipped = isinstance(objects, str)
        scene_name = objects if shipped else f"SoundCheck-{os.getpid()}-{case}"
        scene_file = None if shipped else os.path.join(scenes, scene_name + ".json")
        script_file = os.path.join(work, case + ".script.json")
        raw = os.path.join(work, case + ".raw")
        data_dir = os.path.join(work, case + ".data")
        shutil.rmtree(data_dir, ignore_errors=True)
        with open(script_file, "w") as f:
            json.dump({"commands": script}, f)
        try:
            if scene_file:
                with open(scene_file, "w") as f:
                    json.dump({"objects": [shell(entries)] + objects}, f)
            env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
            run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", args.game, "--scene", scene_name,
                                  "--frames", str(frames), "--script", script_file, "--data-dir", data_dir],
                                 env=env, capture_output=True, text=True, timeout=300)
        finally:
            if scene_file:
                os.remove(scene_file)
        if run.returncode != 0 or not os.path.exists(raw):
            print(f"{case}: the game failed (exit {run.returncode})\n{run.stderr[-2000:]}")
            failures += 1
            continue
        output = read_raw(raw)
        peak = float(np.max(np.abs(output))) if len(output) else 0.0
        rms = float(np.sqrt(np.mean(output * output))) if len(output) else 0.0
        print(f"{case}: {len(output) / RATE:.1f} s of output, peak {20 * np.log10(max(peak, 1e-9)):.1f} dBFS, "
              f"RMS {20 * np.log10(max(rms, 1e-9)):.1f} dBFS")
        for name in expected:
            match, at, level = best_match(output, clips[name])
            heard = match >= MIN_MATCH and level >= MIN_LEVEL
            failures += not heard
            print(f"  {'ok  ' if heard else 'MISS'} {name:8s} match {match:.2f} at {at:5.2f} s, "
                  f"level {20 * np.log10(max(level, 1e-9)):.1f} dBFS")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    print("every sound was heard" if failures == 0 else f"{failures} sound(s) missing")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
