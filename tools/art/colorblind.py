#!/usr/bin/python3
"""Shows a picture the way players with red-green colour blindness see it.

Writes, beside each PNG given (or into --out-dir), `<name>-deuteranopia.png` and
`<name>-protanopia.png` (and with --tritanopia also `<name>-tritanopia.png`), and with --sheet
one `<name>-colorblind.png` with the original and the simulations side by side, scaled down.

The simulation is the model of Machado, Oliveira and Fernandes (2009, "A Physiologically-based
Model for Simulation of Color Vision Deficiency", IEEE TVCG 15(6)) at severity 1.0, that is
full dichromacy: each pixel's linear RGB is multiplied by the published 3 x 3 matrix of the
deficiency; sRGB is decoded before and encoded after, and alpha is kept.

    /usr/bin/python3 tools/art/colorblind.py build/shots/level.png --sheet
    /usr/bin/python3 tools/art/colorblind.py assets/sprites/Elements/*.png --out-dir /tmp/cvd
"""

import argparse
import os
import sys

import numpy as np
from PIL import Image

MATRICES = {
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}


def to_linear(srgb):
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def to_srgb(linear):
    linear = np.clip(linear, 0.0, 1.0)
    return np.where(linear <= 0.0031308, linear * 12.92, 1.055 * linear ** (1 / 2.4) - 0.055)


def simulate(image, kind):
    """The picture as seen with `kind`; an RGBA image of the same size."""
    rgba = np.asarray(image.convert("RGBA"), dtype=np.float64) / 255.0
    rgb = to_linear(rgba[..., :3])
    seen = to_srgb(rgb @ MATRICES[kind].T)
    out = np.concatenate([seen, rgba[..., 3:]], axis=-1)
    return Image.fromarray(np.round(out * 255.0).astype(np.uint8), "RGBA")


def sheet(images, height=960):
    """The pictures side by side at `height` pixels, on a white ground."""
    scaled = [im.resize((max(1, round(im.width * height / im.height)), height), Image.LANCZOS) for im in images]
    gap = 16
    out = Image.new("RGBA", (sum(im.width for im in scaled) + gap * (len(scaled) - 1), height), "white")
    x = 0
    for im in scaled:
        out.alpha_composite(im, (x, 0))
        x += im.width + gap
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("pictures", nargs="+", help="PNG files")
    parser.add_argument("--out-dir", help="write here instead of beside each picture")
    parser.add_argument("--tritanopia", action="store_true", help="also the blue-yellow deficiency")
    parser.add_argument("--sheet", action="store_true", help="also the original and the simulations side by side")
    args = parser.parse_args()
    kinds = ["deuteranopia", "protanopia"] + (["tritanopia"] if args.tritanopia else [])
    if args.out_dir:
        os.makedirs(args.out_dir, exist_ok=True)
    failed = 0
    for path in args.pictures:
        try:
            original = Image.open(path)
            original.load()
        except (OSError, ValueError) as e:
            print(f"{path}: cannot read the picture: {e}", file=sys.stderr)
            failed += 1
            continue
        base = os.path.splitext(os.path.basename(path))[0]
        folder = args.out_dir or os.path.dirname(path) or "."
        seen = []
        for kind in kinds:
            simulated = simulate(original, kind)
            seen.append(simulated)
            out = os.path.join(folder, f"{base}-{kind}.png")
            simulated.save(out)
            print(out)
        if args.sheet:
            out = os.path.join(folder, f"{base}-colorblind.png")
            sheet([original.convert("RGBA")] + seen).save(out)
            print(out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
