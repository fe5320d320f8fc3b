#!/usr/bin/python3
"""Draws every sprite of the game into assets/sprites/ and writes its manifest.

Run from anywhere:  /usr/bin/python3 tools/art/generate_sprites.py [--contact-sheet]
Output is deterministic: the same script always gives the same pixels.
"""

import json
import math
import os
import random
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artkit import (  # noqa: E402
    FONT_BOLD,
    Canvas,
    arrow_pts,
    chevron,
    mix,
    regular,
    rgba,
    rotate_pts,
    shade,
    star_points,
    stripes,
    with_alpha,
)
import palette as P  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites")

PPU_BOARD = 256  # board sprites: 256 pixels per world unit (2x the reference screen)
PPU_BACKGROUND = 120  # 1080 x 1920 covers the 9 x 16 unit board exactly
PPU_UI = 1  # UI sprites: one pixel per pixel of the 1080 x 1920 reference canvas

MANIFEST = {}


def save(canvas, path, kind="board", pivot=(0.5, 0.5), border=None, note=None):
    img = canvas.finish() if isinstance(canvas, Canvas) else canvas
    full = os.path.join(OUT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img.save(full, optimize=True)
    ppu = {"board": PPU_BOARD, "background": PPU_BACKGROUND, "ui": PPU_UI}[kind]
    entry = {"kind": kind, "size": [img.width, img.height], "pixelsPerUnit": ppu, "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
    if border:
        entry["border"] = {"left": border[0], "top": border[1], "right": border[2], "bottom": border[3]}
    if note:
        entry["note"] = note
    MANIFEST[path] = entry
    return img


def U(units):
    """World units to board pixels."""
    return int(round(units * PPU_BOARD))


# ---------------------------------------------------------------------------
# Shared bits
# ---------------------------------------------------------------------------


def sphere_shade(c, cx, cy, r, glass=False):
    """Lights a flat-painted disc as a sphere and cuts everything outside it."""
    a = c.array()
    xs, ys = c.coords()
    u, v = (xs - cx) / r, (ys - cy) / r
    r2 = u * u + v * v
    inside = np.clip((1.0 - np.sqrt(r2)) * r * c.k, 0, 1)  # 1 px soft edge at supersampled scale
    nz = np.sqrt(np.clip(1 - r2, 0, 1))
    L = np.array([-0.45, -0.55, 0.70])
    L /= np.linalg.norm(L)
    diff = np.clip(u * L[0] + v * L[1] + nz * L[2], 0, 1)
    H = L + np.array([0, 0, 1.0])
    H /= np.linalg.norm(H)
    gloss = np.clip(u * H[0] + v * H[1] + nz * H[2], 0, 1) ** (60 if glass else 36)
    f = 0.60 + 0.48 * diff
    rgb = a[..., :3] * f[..., None]
    s = (0.85 if glass else 0.45) * gloss
    rgb = rgb + s[..., None] * (255 - rgb)
    # a faint bounce light along the lower right rim keeps dark skins readable
    rim = np.clip((u * 0.6 + v * 0.8) * np.sqrt(r2) - 0.55, 0, 1) * 0.35
    rgb = rgb + rim[..., None] * (255 - rgb) * 0.5
    alpha = a[..., 3] * inside
    if glass:
        alpha = alpha * (0.80 + 0.20 * np.sqrt(r2)) + 255 * s * inside
    a[..., :3] = rgb
    a[..., 3] = np.clip(alpha, 0, 255)
    c.set_array(a)


def grip_dots(c, x0, y0, x1, y1, spacing, r, color):
    """The player-piece pattern: a row (or grid) of small round grip dots."""
    w, h = x1 - x0, y1 - y0
    nx = max(1, int(w // spacing))
    ny = max(1, int(h // spacing))
    for i in range(nx):
        for j in range(ny):
            x = x0 + (i + 0.5) * w / nx
            y = y0 + (j + 0.5) * h / ny
            c.circle(x, y, r, fill=color)


def hazard_fill(c, x0, y0, x1, y1, rad, base, stripe, spacing=56, width=22):
    m = c.mask()
    m.rrect(x0, y0, x1, y1, rad, fill=255)
    layer = c.blank()
    layer.rrect(x0, y0, x1, y1, rad, fill=base)
    stripes(layer, stripe, spacing, width, angle=-45)
    c.over(layer, m)


def spike_band(c, x0, y0, x1, y1, h, w, fill, ink, lw):
    """Saw-tooth spikes standing out of every side of a box."""
    tris = []
    for side in range(4):
        if side in (0, 2):
            length, n = x1 - x0, max(2, int((x1 - x0) / w))
        else:
            length, n = y1 - y0, max(2, int((y1 - y0) / w))
        step = length / n
        for i in range(n):
            a, b, m = i * step + step * 0.1, (i + 1) * step - step * 0.1, (i + 0.5) * step
            if side == 0:  # top
                tris.append([(x0 + a, y0 + 2), (x0 + m, y0 - h), (x0 + b, y0 + 2)])
            elif side == 2:  # bottom
                tris.append([(x0 + a, y1 - 2), (x0 + m, y1 + h), (x0 + b, y1 - 2)])
            elif side == 1:  # right
                tris.append([(x1 - 2, y0 + a), (x1 + h, y0 + m), (x1 - 2, y0 + b)])
            else:  # left
                tris.append([(x0 + 2, y0 + a), (x0 - h, y0 + m), (x0 + 2, y0 + b)])
    for t in tris:
        c.poly(t, fill=ink)
    for t in tris:
        # inner lighter spike keeps an ink rim
        cx = sum(p[0] for p in t) / 3
        cy = sum(p[1] for p in t) / 3
        inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55) for x, y in t]
        c.poly(inner, fill=fill)


def bolt(c, x, y, r, fill=P.STEEL_LIGHT, ink=P.INK_SOFT):
    c.circle(x, y, r, fill=fill, outline=ink, width=max(1.5, r * 0.3))
    c.line([(x - r * 0.5, y - r * 0.5), (x + r * 0.5, y + r * 0.5)], ink, max(1.2, r * 0.25))


def highlight_bar(c, x0, y0, x1, y1, rad, alpha=70):
    c.rrect(x0, y0, x1, y1, rad, fill=with_alpha(P.WHITE, alpha))


# ---------------------------------------------------------------------------
# Balls
# ---------------------------------------------------------------------------

BALL = U(0.5)  # 128
BR = BALL / 2


def ball(name, paint, glass=False, outline=P.INK):
    c = Canvas(BALL, BALL, ss=6)
    paint(c, BR, BR, BR)
    sphere_shade(c, BR, BR, BR - 1, glass=glass)
    c.circle(BR, BR, BR - 1, outline=outline, width=4.5)
    save(c, "Balls/" + name, note="ball skin, radius 0.25")


def p_default(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill=P.PAPER)
    c.ring(cx, cy, r * 0.42, r * 0.34, with_alpha(P.PIECE_LIGHT, 255))


def p_stripes(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#FBF7EE")
    stripes(c, "#E4572E", 34, 13, angle=-35)


def p_dots(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#27496D")
    for j in range(-1, 6):
        for i in range(-1, 6):
            x = i * 28 + (14 if j % 2 else 0) + 4
            y = j * 25 + 8
            c.circle(x, y, 7.5, fill="#F6F1E7")


def p_eight(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#1C1C22")
    c.circle(cx - 6, cy - 8, r * 0.42, fill="#F8F6F0")
    c.text(cx - 6, cy - 7, "8", 34, "#1C1C22")


def p_nine(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#F8F6F0")
    c.rect(0, cy - r * 0.5, BALL, cy + r * 0.5, fill="#F2B705")
    c.circle(cx - 4, cy - 4, r * 0.36, fill="#F8F6F0")
    c.text(cx - 4, cy - 3, "9", 28, "#1C1C22")


def p_planet(c, cx, cy, r):
    bands = ["#F6D9A8", "#E9A762", "#D9774A", "#F3C98B", "#B8583A", "#EFC27E", "#E08E55", "#F6D9A8"]
    h = BALL / len(bands)
    for i, col in enumerate(bands):
        pts = []
        for k in range(33):
            x = k * BALL / 32
            pts.append((x, i * h + 3 * math.sin(x / 15 + i)))
        for k in range(32, -1, -1):
            x = k * BALL / 32
            pts.append((x, (i + 1) * h + 3 * math.sin(x / 15 + i + 1) + 1))
        c.poly(pts, fill=col)
    c.ellipse(cx + 6, cy + 10, cx + 34, cy + 26, fill="#A8452E")
    c.ellipse(cx + 11, cy + 13, cx + 29, cy + 23, fill="#C96A48")


def p_eye(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#FAF8F4")
    rnd = random.Random(7)
    for i in range(9):
        a = rnd.uniform(0, 2 * math.pi)
        x0, y0 = cx + math.cos(a) * r, cy + math.sin(a) * r
        x1, y1 = cx + math.cos(a + 0.2) * r * 0.62, cy + math.sin(a + 0.2) * r * 0.62
        xm, ym = (x0 + x1) / 2 + rnd.uniform(-5, 5), (y0 + y1) / 2 + rnd.uniform(-5, 5)
        c.line([(x0, y0), (xm, ym), (x1, y1)], "#E9A0A0", 1.6)
    ix, iy = cx + 4, cy + 2
    c.circle(ix, iy, r * 0.52, fill="#1D7A8C")
    c.circle(ix, iy, r * 0.40, fill="#2AA3A6")
    for k in range(16):
        a = k * math.pi / 8
        c.line([(ix + math.cos(a) * r * 0.22, iy + math.sin(a) * r * 0.22), (ix + math.cos(a) * r * 0.48, iy + math.sin(a) * r * 0.48)], "#1B6677", 1.8)
    c.circle(ix, iy, r * 0.22, fill="#111116")
    c.circle(ix - 8, iy - 9, r * 0.09, fill="#FFFFFF")


def p_football(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#FBFBF8")
    pr = r * 0.30
    centre = regular(cx, cy, pr, 5, rot=-90)
    c.poly(centre, fill="#1E1E24")
    for i in range(5):
        a = -90 + 36 + i * 72
        ox, oy = cx + math.cos(math.radians(a)) * r * 0.92, cy + math.sin(math.radians(a)) * r * 0.92
        c.poly(regular(ox, oy, pr * 0.95, 5, rot=a + 180), fill="#1E1E24")
    for i in range(5):
        vx, vy = centre[i]
        a = math.atan2(vy - cy, vx - cx)
        c.line([(vx, vy), (cx + math.cos(a) * r * 0.70, cy + math.sin(a) * r * 0.70)], "#1E1E24", 3)
    c.circle(cx, cy, r * 0.72, outline="#1E1E24", width=2.5)


def p_tennis(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#D4E34A")
    c.arc(cx - r * 1.25, cy, r * 1.0, -60, 60, "#FFFFFF", 7)
    c.arc(cx + r * 1.25, cy, r * 1.0, 120, 240, "#FFFFFF", 7)


def p_basket(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#E5782F")
    ink = "#2A1A12"
    c.line([(cx, 0), (cx, BALL)], ink, 3.2, caps=False)
    c.line([(0, cy), (BALL, cy)], ink, 3.2, caps=False)
    c.arc(cx - r * 1.05, cy, r * 0.95, -70, 70, ink, 3.2)
    c.arc(cx + r * 1.05, cy, r * 0.95, 110, 250, ink, 3.2)


def p_marble(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#8FD0F0")
    c.circle(cx, cy, r * 0.95, fill="#5AB0E0")
    for k, col in enumerate(["#FFFFFF", "#F29E4C", "#FFFFFF"]):
        pts = []
        for t in range(40):
            s = t / 39
            a = s * math.pi * 1.6 + k * 2.1
            rr = r * (0.15 + 0.70 * s)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.75))
        c.line(pts, with_alpha(col, 200), 7 - 2 * (k == 1))


def p_beach(c, cx, cy, r):
    cols = ["#E63946", "#FFFFFF", "#2F6FDB", "#FFFFFF", "#F4C430", "#FFFFFF"]
    for i, col in enumerate(cols):
        c.pieslice(cx, cy, r * 1.5, -90 + i * 60 - 10, -90 + (i + 1) * 60 - 10, col)
    c.circle(cx - 8, cy - 10, r * 0.2, fill="#FFFFFF", outline="#DDDDDD", width=1.5)


def p_melon(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#3E9C4B")
    for i in range(-1, 9):
        x0 = i * 17
        pts = [(x0 + 4 * math.sin(y / 9.0 + i), y) for y in range(-4, BALL + 8, 4)]
        c.line(pts, "#1F5E2B", 6, caps=False)


def p_cookie(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#D6A05A")
    rnd = random.Random(3)
    for _ in range(14):
        x, y = rnd.uniform(10, 118), rnd.uniform(10, 118)
        pts = regular(x, y, rnd.uniform(5, 8), rnd.randint(5, 7), rot=rnd.uniform(0, 360))
        pts = [(px + rnd.uniform(-1.5, 1.5), py + rnd.uniform(-1.5, 1.5)) for px, py in pts]
        c.poly(pts, fill="#4A2A17")
    for _ in range(30):
        x, y = rnd.uniform(0, 128), rnd.uniform(0, 128)
        c.circle(x, y, 1.3, fill="#B9843F")


def p_moon(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#C4C8CF")
    for x, y, s in [(44, 42, 14), (86, 58, 10), (58, 88, 17), (92, 96, 7), (30, 80, 6), (74, 26, 6)]:
        c.circle(x + 1.5, y + 1.5, s, fill="#E2E5EA")
        c.circle(x, y, s, fill="#9EA4AE")
        c.circle(x + 1.5, y + 1.5, s * 0.7, fill="#AEB3BC")


def p_sun(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#F08A24")
    c.star(cx, cy, r * 0.98, r * 0.70, fill="#F7A833", points=12, rot=-90)
    c.circle(cx, cy, r * 0.66, fill="#FFC93C")
    c.circle(cx, cy, r * 0.45, fill="#FFE17A")


def p_smiley(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#FFD23F")
    ink = "#3B2A12"
    c.ellipse(cx - 22, cy - 26, cx - 10, cy - 6, fill=ink)
    c.ellipse(cx + 10, cy - 26, cx + 22, cy - 6, fill=ink)
    c.arc(cx, cy + 2, r * 0.52, 25, 155, ink, 6, caps=True)


def p_checker(c, cx, cy, r):
    for j in range(8):
        for i in range(8):
            col = "#D7263D" if (i + j) % 2 else "#FAF6EE"
            c.rect(i * 16, j * 16, i * 16 + 16, j * 16 + 16, fill=col)


def p_target(c, cx, cy, r):
    for k, col in enumerate(["#D7263D", "#FFFFFF", "#D7263D", "#FFFFFF", "#D7263D"]):
        c.circle(cx, cy, r * (1.05 - k * 0.21), fill=col)


def p_galaxy(c, cx, cy, r):
    c.rect(0, 0, BALL, BALL, fill="#1A1B3A")
    c.ellipse(10, 40, 110, 90, fill=with_alpha("#6B3FA0", 150))
    c.ellipse(34, 30, 118, 70, fill=with_alpha("#2E7FB8", 110))
    rnd = random.Random(11)
    for _ in range(36):
        x, y = rnd.uniform(4, 124), rnd.uniform(4, 124)
        c.circle(x, y, rnd.choice([0.9, 1.2, 1.8]), fill="#FFFFFF")
    c.star(78, 44, 6, 1.8, fill="#FFFFFF", points=4, rot=0)


BALL_SKINS = [
    ("Default", p_default, False),
    ("Stripes", p_stripes, False),
    ("Dots", p_dots, False),
    ("EightBall", p_eight, False),
    ("NineBall", p_nine, False),
    ("Planet", p_planet, False),
    ("Eye", p_eye, False),
    ("Football", p_football, False),
    ("Tennis", p_tennis, False),
    ("Basketball", p_basket, False),
    ("Marble", p_marble, True),
    ("BeachBall", p_beach, False),
    ("Watermelon", p_melon, False),
    ("Cookie", p_cookie, False),
    ("Moon", p_moon, False),
    ("Sun", p_sun, False),
    ("Smiley", p_smiley, False),
    ("Checker", p_checker, False),
    ("Target", p_target, False),
    ("Galaxy", p_galaxy, False),
]


def make_balls():
    for name, paint, glass in BALL_SKINS:
        ball(name, paint, glass)


# ---------------------------------------------------------------------------
# Goal, obstacles, walls, breakables
# ---------------------------------------------------------------------------


def make_goal():
    s = 320
    c = Canvas(s, s)
    cx = cy = s / 2
    ro, ri = 104, 74
    # flag first so the ring overlaps the pole's foot
    px = cx + ro * math.cos(math.radians(-45))
    c.line([(px, cy - ro * 0.70), (px, 10)], P.INK, 9)
    c.line([(px, cy - ro * 0.70), (px, 10)], P.STEEL_LIGHT, 4)
    flag = [(px + 3, 10), (px + 70, 31), (px + 3, 54)]
    c.poly(flag, fill=P.STAR, outline=P.INK, width=6)
    c.star(px + 25, 32, 10, 4.5, fill=P.INK)
    c.circle(cx, cy, ri, fill=with_alpha(P.GOAL_LIGHT, 110))
    c.circle(cx, cy, ri - 14, outline=with_alpha(P.GOAL, 150), width=4)
    c.ring(cx, cy, ro, ri, P.GOAL)
    for i in range(8):  # life-ring bands make the ring readable without its hue
        a0 = i * 45 + 10
        c.arc(cx, cy, (ro + ri) / 2, a0, a0 + 18, "#E8FFF6", ro - ri - 8)
    c.circle(cx, cy, ro, outline=P.INK, width=8)
    c.circle(cx, cy, ri, outline=P.INK, width=6)
    c.star(cx, cy, 40, 17, fill=P.STAR, outline=P.INK, width=6)
    save(c, "Elements/Goal", note="ring centre is the pivot; ring outer radius 0.41 units")

    g = Canvas(s, s)
    for k in range(24):
        t = k / 23
        g.circle(cx, cy, 150 - t * 80, fill=with_alpha(P.GOAL_LIGHT, int(10 + 8 * t)))
    save(g, "Elements/Goal_Glow", note="additive halo behind the goal")


def obstacle_box(w, h, name):
    sp = 16  # spike height; the solid box is inset by it on every side
    c = Canvas(w, h)
    x0, y0, x1, y1 = sp, sp, w - sp, h - sp
    spike_band(c, x0, y0, x1, y1, sp - 1, 34, P.DANGER, P.INK, 3)
    hazard_fill(c, x0, y0, x1, y1, 12, P.DANGER, P.INK, spacing=52, width=20)
    highlight_bar(c, x0 + 10, y0 + 7, x1 - 10, y0 + 15, 4, 60)
    c.rrect(x0, y0, x1, y1, 12, outline=P.INK, width=8)
    save(c, "Elements/" + name, note="solid part is inset 16 px (0.0625 units) inside the spikes")


def make_obstacles():
    obstacle_box(U(1), U(1), "Obstacle_Square")
    obstacle_box(U(1), U(0.5), "Obstacle_Bar1")
    obstacle_box(U(2), U(0.5), "Obstacle_Bar2")
    obstacle_box(U(3), U(0.5), "Obstacle_Bar3")
    obstacle_box(U(4), U(0.5), "Obstacle_Bar4")
    obstacle_box(U(0.5), U(2), "Obstacle_Post2")
    obstacle_box(U(0.5), U(3), "Obstacle_Post3")

    s = U(1)
    c = Canvas(s, s)
    cx = cy = s / 2
    c.star(cx, cy, 126, 96, fill=P.INK, points=14, rot=-90)
    c.star(cx, cy, 112, 96, fill=P.DANGER, points=14, rot=-90)
    m = c.mask()
    m.circle(cx, cy, 96, fill=255)
    layer = c.blank()
    layer.circle(cx, cy, 96, fill=P.DANGER)
    stripes(layer, P.INK, 46, 17, angle=-45)
    c.over(layer, m)
    c.circle(cx, cy, 96, outline=P.INK, width=8)
    c.circle(cx - 30, cy - 34, 16, fill=with_alpha(P.WHITE, 70))
    save(c, "Elements/Obstacle_Round", note="solid disc radius 0.375 units; spikes to 0.49")

    # a floor of spikes
    w, h = U(2), U(0.25)
    c = Canvas(w, h)
    n = 8
    for i in range(n):
        a, b = i * w / n, (i + 1) * w / n
        c.poly([(a + 3, h - 14), ((a + b) / 2, 4), (b - 3, h - 14)], fill=P.DANGER, outline=P.INK, width=5)
    c.rrect(0, h - 18, w, h, 6, fill=P.INK)
    stripes_l = c.blank()
    stripes_l.rect(4, h - 15, w - 4, h - 3, fill=P.DANGER)
    stripes(stripes_l, P.INK, 24, 8, angle=-45)
    m = c.mask()
    m.rect(4, h - 15, w - 4, h - 3, fill=255)
    c.over(stripes_l, m)
    save(c, "Elements/Obstacle_Spikes", pivot=(0.5, 0.0), note="pivot on the base line")

    # seamless hazard tile: 45-degree stripes with a period that divides the tile
    t = 256
    c = Canvas(t, t)
    c.rect(0, 0, t, t, fill=P.DANGER)
    for k in range(-6, 10):
        x = k * 64
        c.line([(x - 40, -40), (x + t + 40, t + 40)], P.INK, 26, caps=False)
    save(c, "Elements/Obstacle_Tile", note="tiles seamlessly in x and y")


def wall_box(c, x0, y0, x1, y1, rad=10):
    m = c.mask()
    m.rrect(x0, y0, x1, y1, rad, fill=255)
    layer = c.blank()
    layer.rrect(x0, y0, x1, y1, rad, fill=P.WALL)
    stripes(layer, P.WALL_HATCH, 22, 3.5, angle=45)
    c.over(layer, m)
    highlight_bar(c, x0 + 6, y0 + 5, x1 - 6, y0 + 11, 3, 90)
    c.rrect(x0, y0, x1, y1, rad, outline=P.INK_SOFT, width=6)
    br = 7
    if (x1 - x0) >= 60 and (y1 - y0) >= 60:
        for bx, by in [(x0 + 20, y0 + 20), (x1 - 20, y0 + 20), (x0 + 20, y1 - 20), (x1 - 20, y1 - 20)]:
            bolt(c, bx, by, br)
    else:
        for bx, by in [(x0 + 20, (y0 + y1) / 2), (x1 - 20, (y0 + y1) / 2)]:
            bolt(c, bx, by, br * 0.8)


def make_walls():
    for name, w, h in [
        ("Wall_Square", 1, 1),
        ("Wall_Bar1", 1, 0.25),
        ("Wall_Bar2", 2, 0.25),
        ("Wall_Bar4", 4, 0.25),
        ("Wall_Post2", 0.25, 2),
        ("Wall_Post4", 0.25, 4),
    ]:
        c = Canvas(U(w), U(h))
        wall_box(c, 0, 0, U(w), U(h))
        save(c, "Elements/" + name, note="fixed, neutral; fills its whole rectangle")
    c = Canvas(192, 192)
    wall_box(c, 0, 0, 192, 192, rad=14)
    save(c, "Elements/Wall_Slice", border=(40, 40, 40, 40), note="9-slice; the hatch in the centre stretches")
    t = 256
    c = Canvas(t, t)
    c.rect(0, 0, t, t, fill=P.WALL)
    for k in range(-6, 10):
        x = k * 32
        c.line([(x + t + 40, -40), (x - 40, t + 40)], P.WALL_HATCH, 3.5, caps=False)
    save(c, "Elements/Wall_Tile", note="tiles seamlessly in x and y")


def breakable(c, x0, y0, x1, y1, fill, crack, ink, piece):
    c.rrect(x0, y0, x1, y1, 10, fill=fill)
    # brick seams
    h = y1 - y0
    c.line([(x0 + 6, y0 + h / 2), (x1 - 6, y0 + h / 2)], shade(fill, 0.82), 3, caps=False)
    for i, x in enumerate([0.33, 0.66]):
        c.line([(x0 + (x1 - x0) * x, y0 + 6), (x0 + (x1 - x0) * x, y0 + h / 2)], shade(fill, 0.82), 3, caps=False)
    c.line([(x0 + (x1 - x0) * 0.5, y0 + h / 2), (x0 + (x1 - x0) * 0.5, y1 - 6)], shade(fill, 0.82), 3, caps=False)
    # cracks: the breakable's pattern
    w = x1 - x0
    cr = [
        [(0.42, 0.0), (0.47, 0.28), (0.40, 0.46), (0.50, 0.66), (0.46, 1.0)],
        [(0.47, 0.28), (0.62, 0.36), (0.72, 0.30)],
        [(0.40, 0.46), (0.26, 0.58), (0.14, 0.54)],
        [(0.50, 0.66), (0.63, 0.78), (0.70, 1.0)],
        [(0.90, 0.0), (0.86, 0.22), (0.93, 0.40)],
        [(0.08, 1.0), (0.12, 0.80), (0.05, 0.68)],
    ]
    for line in cr:
        pts = [(x0 + px * w, y0 + py * h) for px, py in line]
        c.line(pts, crack, 5)
        c.line([(x + 1.5, y + 2) for x, y in pts], with_alpha(P.WHITE, 90), 1.8)
    highlight_bar(c, x0 + 8, y0 + 6, x1 - 8, y0 + 13, 3, 80)
    if piece:
        for gx, gy in [(x0 + 18, y0 + 18), (x1 - 18, y0 + 18), (x0 + 18, y1 - 18), (x1 - 18, y1 - 18)]:
            c.circle(gx, gy, 6, fill=P.PIECE_DOTS)
    c.rrect(x0, y0, x1, y1, 10, outline=ink, width=8 if piece else 7)


def make_breakables():
    w, h = U(1), U(0.5)
    c = Canvas(w, h)
    breakable(c, 0, 0, w, h, P.BREAK, P.BREAK_DARK, P.INK, piece=False)
    save(c, "Elements/Breakable", note="fixed breakable block; its sprite colour tints the shatter burst")
    c = Canvas(w, h)
    breakable(c, 0, 0, w, h, P.PIECE_FILL, "#8C96A8", P.PIECE_LINE, piece=True)
    save(c, "Pieces/Breakable", note="tint with the tray colour")


# ---------------------------------------------------------------------------
# Springs, launchers, movers
# ---------------------------------------------------------------------------


def spring(c, w, h, compressed, piece):
    fill = P.PIECE_FILL if piece else P.STEEL_LIGHT
    coil = "#6F7A8C" if piece else P.STEEL_DARK
    ink = P.PIECE_LINE if piece else P.INK
    base_h, pad_h = 30, 34
    top = h * (0.42 if compressed else 0.0) + 4
    # base plate
    c.rrect(12, h - base_h - 2, w - 12, h - 2, 10, fill=fill, outline=ink, width=7)
    # coil: back strands darker, front strands lighter, so it reads as a helix
    y_a, y_b = top + pad_h - 2, h - base_h
    n = 3 if compressed else 4
    xl, xr = w / 2 - w * 0.30, w / 2 + w * 0.30
    step = (y_b - y_a) / n
    for i in range(n):
        y0 = y_b - i * step
        c.line([(xr, y0 - step * 0.5), (xl, y0 - step)], ink, 15)
        c.line([(xr, y0 - step * 0.5), (xl, y0 - step)], shade(coil, 0.8), 8)
    for i in range(n):
        y0 = y_b - i * step
        c.line([(xl, y0), (xr, y0 - step * 0.5)], ink, 16)
        c.line([(xl, y0), (xr, y0 - step * 0.5)], shade(coil, 1.35), 9)
    # top pad with an up chevron
    c.rrect(6, top, w - 6, top + pad_h, 12, fill=fill, outline=ink, width=7)
    c.poly(chevron(w / 2, top + pad_h / 2, 22, 7, angle=-90), fill=ink)
    c.poly(chevron(w / 2 - 50, top + pad_h / 2, 16, 6, angle=-90), fill=ink)
    c.poly(chevron(w / 2 + 50, top + pad_h / 2, 16, 6, angle=-90), fill=ink)
    if piece:
        for x in (34, w - 34):
            c.circle(x, h - base_h / 2 - 2, 6, fill=P.PIECE_DOTS)


def make_springs():
    w, h = U(1), U(0.625)
    for name, comp, piece in [
        ("Elements/Spring", False, False),
        ("Elements/Spring_Compressed", True, False),
        ("Pieces/Spring", False, True),
        ("Pieces/Spring_Compressed", True, True),
    ]:
        c = Canvas(w, h)
        spring(c, w, h, comp, piece)
        save(c, name, note="kicks along its up direction")


def launcher_base(angle, piece):
    s = U(1)
    c = Canvas(s, s)
    cx = cy = s / 2
    fill = P.PIECE_FILL if piece else P.STEEL
    ink = P.PIECE_LINE if piece else P.INK
    c.circle(cx, cy, 118, fill=fill, outline=ink, width=8)
    c.circle(cx, cy, 104, outline=shade(fill, 0.85), width=4)
    # angle gauge: a wedge from the horizontal to the firing angle
    c.pieslice(cx, cy, 96, -angle, 0, with_alpha(P.STAR if not piece else "#FFFFFF", 230))
    for a in range(0, 91, 15):
        r0 = 84 if a % 45 else 74
        c.line([(cx + math.cos(math.radians(-a)) * r0, cy + math.sin(math.radians(-a)) * r0),
                (cx + math.cos(math.radians(-a)) * 98, cy + math.sin(math.radians(-a)) * 98)], ink, 4)
    ex, ey = cx + math.cos(math.radians(-angle)) * 100, cy + math.sin(math.radians(-angle)) * 100
    c.line([(cx, cy), (ex, ey)], ink, 7)
    c.poly(arrow_pts(cx, cy, cx + math.cos(math.radians(-angle)) * 116, cy + math.sin(math.radians(-angle)) * 116, 0, 24, 20)[1:6], fill=ink)
    c.circle(cx, cy, 42, fill=P.STEEL_DARK if not piece else P.PIECE_SHADE, outline=ink, width=6)
    c.text(cx + 6, cy + 76, f"{angle}°", 34, ink)
    if piece:
        for a in (170, 190, 210):
            c.circle(cx + math.cos(math.radians(a)) * 86, cy + math.sin(math.radians(a)) * 86, 6, fill=P.PIECE_DOTS)
    else:
        for a in (160, 200):
            bolt(c, cx + math.cos(math.radians(a)) * 84, cy + math.sin(math.radians(a)) * 84, 8)
    return c


def launcher_barrel(piece):
    s = U(1)
    c = Canvas(s, s)
    cx = cy = s / 2
    fill = P.PIECE_SHADE if piece else P.STEEL_LIGHT
    ink = P.PIECE_LINE if piece else P.INK
    c.rrect(cx + 30, cy - 36, s - 6, cy + 36, 10, fill=fill, outline=ink, width=7)
    c.rrect(s - 34, cy - 44, s - 4, cy + 44, 8, fill=shade(fill, 0.9), outline=ink, width=7)
    for x in (cx + 60, cx + 80):
        c.line([(x, cy - 30), (x, cy + 30)], shade(fill, 0.7), 5, caps=False)
    c.ring(cx, cy, 58, 40, fill)
    c.circle(cx, cy, 58, outline=ink, width=7)
    c.circle(cx, cy, 40, outline=ink, width=5)
    return c


def make_launchers():
    for a in (25, 45, 90):
        save(launcher_base(a, False), f"Elements/Launcher{a}_Base", note="gauge shows the firing angle")
        save(launcher_base(a, True), f"Pieces/Launcher{a}_Base", note="tint with the tray colour")
    save(launcher_barrel(False), "Elements/Launcher_Barrel", note="turns about its centre, muzzle along +x")
    save(launcher_barrel(True), "Pieces/Launcher_Barrel", note="turns about its centre, muzzle along +x")


def rect_piece(w, h, mobile):
    c = Canvas(w, h)
    rad = h * 0.3
    c.rrect(0, 0, w, h, rad, fill=P.PIECE_FILL)
    c.rrect(4, h * 0.62, w - 4, h - 4, rad * 0.7, fill=P.PIECE_SHADE)
    highlight_bar(c, 12, 8, w - 12, 15, 3, 200)
    if mobile:
        # wheels at both ends and a two-way arrow: it rolls, the plain rectangle does not
        for x in (h * 0.75, w - h * 0.75):
            c.circle(x, h / 2, h * 0.32, fill="#6F7A8C", outline=P.PIECE_LINE, width=5)
            c.circle(x, h / 2, h * 0.11, fill=P.PIECE_FILL)
        m = w / 2
        c.poly(arrow_pts(m - 20, h / 2, m - 110, h / 2, 12, 34, 26), fill=P.PIECE_LINE)
        c.poly(arrow_pts(m + 20, h / 2, m + 110, h / 2, 12, 34, 26), fill=P.PIECE_LINE)
        grip_dots(c, h * 1.3, h * 0.3, m - 120, h * 0.7, 36, 6, P.PIECE_DOTS)
        grip_dots(c, m + 120, h * 0.3, w - h * 1.3, h * 0.7, 36, 6, P.PIECE_DOTS)
    else:
        grip_dots(c, 16, h * 0.3, w - 16, h * 0.7, 40, 6.5, P.PIECE_DOTS)
    c.rrect(0, 0, w, h, rad, outline=P.PIECE_LINE, width=8)
    return c


def make_rects():
    save(rect_piece(U(2), 80, False), "Pieces/Rect", note="2 x 0.3125 units; tint with the tray colour")
    save(rect_piece(U(2), 80, True), "Pieces/MobileRect", note="2 x 0.3125 units; wheels mark the mobile kind")
    save(rect_piece(U(1), 80, False), "Pieces/Rect_Short", note="1 x 0.3125 units")
    save(rect_piece(U(3), 80, False), "Pieces/Rect_Long", note="3 x 0.3125 units")


def mover(w, h, piece, platform):
    c = Canvas(w, h)
    fill = P.PIECE_FILL if piece else P.STEEL_LIGHT
    ink = P.PIECE_LINE if piece else P.INK
    if platform:
        deck_h = h * 0.55
        for x in (w * 0.18, w * 0.5, w * 0.82):
            c.circle(x, deck_h, h * 0.26, fill=P.STEEL_DARK if not piece else "#6F7A8C", outline=ink, width=5)
            c.circle(x, deck_h, h * 0.08, fill=fill)
        c.rrect(0, 2, w, deck_h, 12, fill=fill, outline=ink, width=7)
        mid = deck_h / 2 + 1
    else:
        c.rrect(0, 0, w, h, 16, fill=fill)
        stripe_l = c.blank()
        stripe_l.rect(0, h - 26, w, h, fill=P.SPEED if not piece else P.PIECE_SHADE)
        stripes(stripe_l, ink, 28, 10, angle=-45)
        m = c.mask()
        m.rrect(0, 0, w, h, 16, fill=255)
        m2 = c.mask()
        m2.rect(0, h - 26, w, h, fill=255)
        stripe_l.clip_alpha(m2)
        c.over(stripe_l, m)
        c.rrect(0, 0, w, h, 16, outline=ink, width=7)
        mid = (h - 26) / 2 + 2
    if platform:
        L = min(w * 0.32, 130)
        c.poly(arrow_pts(w / 2 - 8, mid, w / 2 - L, mid, 11, 30, 22), fill=ink)
        c.poly(arrow_pts(w / 2 + 8, mid, w / 2 + L, mid, 11, 30, 22), fill=ink)
    else:
        # a moving rect travels along its up axis: the arrows say so
        L = mid - 12
        c.poly(arrow_pts(w / 2, mid - 4, w / 2, mid - L, 11, 30, 20), fill=ink)
        c.poly(arrow_pts(w / 2, mid + 4, w / 2, mid + L, 11, 30, 20), fill=ink)
    if piece:
        for x in (22, w - 22):
            c.circle(x, mid, 6, fill=P.PIECE_DOTS)
    else:
        for x in (22, w - 22):
            bolt(c, x, mid, 7)
    return c



# The lift piece (Pieces/MovingRect.json uses the same numbers): a bucket, a deck 1.25 x 0.375 units
# tilted LIFT_TILT degrees about its centre, and a back wall (the lip) at its low end that holds the ball while
# the deck travels straight up and down.
LIFT_TILT = -20.0
LIFT_DECK = (1.25, 0.375)
LIFT_LIP = (0.475, -0.1875, 0.625, 1.0875)  # x0, y0, x1, y1 in the deck's own frame


def lift_piece():
    a = math.radians(LIFT_TILT)
    ca, sa = math.cos(a), math.sin(a)

    def turned(pts):
        return [(x * ca - y * sa, x * sa + y * ca) for x, y in pts]

    hw, hh = LIFT_DECK[0] / 2, LIFT_DECK[1] / 2
    deck = turned([(-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)])
    x0, y0, x1, y1 = LIFT_LIP
    lip = turned([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    pad = 0.05
    xs = [x for x, _ in deck + lip]
    ys = [y for _, y in deck + lip]
    xmin, xmax, ymin, ymax = min(xs) - pad, max(xs) + pad, min(ys) - pad, max(ys) + pad
    c = Canvas(U(xmax - xmin), U(ymax - ymin))

    def px(pts):
        return [((x - xmin) * PPU_BOARD, (ymax - y) * PPU_BOARD) for x, y in pts]

    c.poly(px(deck), fill=P.PIECE_FILL)
    # the underside band, as on the fixed moving rects
    band = turned([(-hw, -hh), (hw, -hh), (hw, -hh + 0.1), (-hw, -hh + 0.1)])
    c.poly(px(band), fill=P.PIECE_SHADE)
    c.poly(px(deck), outline=P.PIECE_LINE, width=7)
    c.poly(px(lip), fill=P.PIECE_SHADE, outline=P.PIECE_LINE, width=7)
    for gx in (-0.45, 0.3):
        (dx, dy), = turned([(gx, 0.0)])
        (cx, cy), = px([(dx, dy)])
        c.circle(cx, cy, 6, fill=P.PIECE_DOTS)
    # the arrows point along the travel, straight up and down whatever the deck's tilt
    (mx, my), = px([(-0.08, 0.0)])
    L = U(0.15)
    c.poly(arrow_pts(mx, my - 4, mx, my - L, 11, 30, 20), fill=P.PIECE_LINE)
    c.poly(arrow_pts(mx, my + 4, mx, my + L, 11, 30, 20), fill=P.PIECE_LINE)
    pivot = ((0 - xmin) / (xmax - xmin), (0 - ymin) / (ymax - ymin))
    return c, pivot


def make_movers():
    save(mover(U(2), U(0.375), False, True), "Elements/MovingPlatform", note="deck is the top 0.2 units")
    save(mover(U(2), U(0.375), True, True), "Pieces/MovingPlatform", note="tint with the tray colour")
    save(mover(U(1), U(0.5), False, False), "Elements/MovingRect")
    img, pivot = lift_piece()
    save(img, "Pieces/MovingRect", pivot=pivot,
         note="the lift piece: deck tilted -8 degrees with its lip at the low end; pivot at the deck's centre; tint with the tray colour")
    c = Canvas(64, 64)
    c.circle(32, 32, 26, fill=with_alpha(P.WHITE, 160), outline=P.INK, width=4)
    c.line([(32, 16), (32, 48)], P.INK, 4)
    c.line([(16, 32), (48, 32)], P.INK, 4)
    save(c, "Elements/PathMarker", note="end point of a mover's path")
    c = Canvas(128, 32)
    for i in range(4):
        c.circle(16 + i * 32, 16, 5, fill=with_alpha(P.INK, 140))
    save(c, "Elements/PathDots", note="tiles along x to draw a mover's path")


def gravity(piece):
    s = U(1)
    c = Canvas(s, s)
    fill = P.PIECE_FILL if piece else P.GRAVITY
    ink = P.PIECE_LINE if piece else P.INK
    dark = "#8C96A8" if piece else P.GRAVITY_DARK
    c.rrect(4, 4, s - 4, s - 4, 36, fill=with_alpha(fill, 235 if piece else 200))
    for col, x in enumerate((s * 0.22, s * 0.5, s * 0.78)):
        for row in range(3):
            y = s * (0.78 - row * 0.26) + (12 if col != 1 else 0)
            c.poly(chevron(x, y, 30, 9, angle=-90), fill=dark)
    c.poly(arrow_pts(s / 2, s * 0.86, s / 2, s * 0.14, 24, 66, 50), fill=P.WHITE if not piece else P.PIECE_SHADE, outline=ink, width=6)
    c.rrect(4, 4, s - 4, s - 4, 36, outline=ink, width=8)
    if piece:
        for x, y in [(28, 28), (s - 28, 28), (28, s - 28), (s - 28, s - 28)]:
            c.circle(x, y, 6, fill=P.PIECE_DOTS)
    return c


def make_gravity():
    save(gravity(False), "Elements/GravityModifier", note="gravity pulls along its up direction after a touch")
    save(gravity(True), "Pieces/GravityModifier", note="tint with the tray colour")
    c = Canvas(128, 128)
    c.poly(chevron(64, 64, 70, 20, angle=-90), fill=with_alpha(P.WHITE, 255))
    save(c, "Particles/GravityChevron", note="white, tint and scroll upward for the field animation")


def portal(round_shape, col, dark):
    s = U(1)
    c = Canvas(s, s)
    cx = cy = s / 2
    m = c.mask()
    if round_shape:
        m.circle(cx, cy, 82, fill=255)
    else:
        m.rrect(cx - 80, cy - 80, cx + 80, cy + 80, 22, fill=255)
    swirl = c.blank()
    swirl.rect(0, 0, s, s, fill=shade(dark, 0.6))
    for k in range(3):
        pts = []
        for t in range(60):
            u = t / 59
            a = u * math.pi * 2.2 + k * math.pi * 2 / 3
            r = 6 + 100 * u
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        swirl.line(pts, with_alpha(col, 230), 14)
    swirl.circle(cx, cy, 16, fill=shade(col, 1.5))
    c.over(swirl, m)
    if round_shape:
        c.ring(cx, cy, 116, 82, col)
        for i in range(12):
            c.arc(cx, cy, 99, i * 30, i * 30 + 12, shade(col, 1.45), 14)
        c.circle(cx, cy, 116, outline=P.INK, width=8)
        c.circle(cx, cy, 82, outline=P.INK, width=6)
    else:
        c.rrect(cx - 116, cy - 116, cx + 116, cy + 116, 36, fill=col)
        c.over(swirl, m)
        for (x, y) in [(-90, -90), (90, -90), (-90, 90), (90, 90)]:
            c.star(cx + x * 1.02, cy + y * 1.02, 12, 5, fill=shade(col, 1.5), points=4, rot=45)
        for i in range(4):
            ang = i * 90
            x, y = cx + math.cos(math.radians(ang)) * 98, cy + math.sin(math.radians(ang)) * 98
            c.circle(x, y, 7, fill=shade(col, 1.5))
        c.rrect(cx - 116, cy - 116, cx + 116, cy + 116, 36, outline=P.INK, width=8)
        c.rrect(cx - 80, cy - 80, cx + 80, cy + 80, 22, outline=P.INK, width=6)
    return c


def make_portals():
    save(portal(True, P.PORTAL_A, P.PORTAL_A_DARK), "Elements/Portal_A", note="round opening of a pair")
    save(portal(False, P.PORTAL_B, P.PORTAL_B_DARK), "Elements/Portal_B", note="square opening of a pair")
    c = Canvas(128, 128)
    c.poly(arrow_pts(14, 64, 118, 64, 26, 70, 46), fill=P.WHITE, outline=P.INK, width=6)
    save(c, "Elements/Portal_Exit", note="points along +x; turn it to the exit direction")


def make_speed():
    c = Canvas(96, 96)
    c.poly(chevron(48, 48, 64, 22), fill=P.SPEED, outline=P.INK, width=5)
    save(c, "Elements/SpeedArc_Chevron", note="points along +x, along the ride")
    w, h = 128, 64
    c = Canvas(w, h)
    c.rect(0, 6, w, h - 6, fill=P.STEEL_DARK)
    c.line([(0, 8), (w, 8)], P.INK, 5, caps=False)
    c.line([(0, h - 8), (w, h - 8)], P.INK, 5, caps=False)
    for x in (32, 96):
        c.poly(chevron(x, h / 2, 36, 12), fill=P.SPEED)
    save(c, "Elements/SpeedArc_Segment", note="track piece; tiles along x")
    c = Canvas(64, 64)
    c.circle(32, 32, 24, fill=P.SPEED, outline=P.INK, width=5)
    c.poly(chevron(33, 32, 22, 7), fill=P.INK)
    save(c, "Elements/SpeedArc_Dot", note="marks a path point")


def make_rotating():
    w, h = U(3), U(0.375)
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, fill=P.STEEL)
    highlight_bar(c, h / 2, 8, w - h / 2, 16, 4, 80)
    for x0 in (0, w - 110):
        m = c.mask()
        m.rrect(0, 0, w, h, h / 2, fill=255)
        m2 = c.mask()
        m2.rect(x0, 0, x0 + 110, h, fill=255)
        lay = c.blank()
        lay.rect(x0, 0, x0 + 110, h, fill=P.STAR)
        stripes(lay, P.INK, 30, 11, angle=-45)
        lay.clip_alpha(m2)
        c.over(lay, m)
    c.rrect(0, 0, w, h, h / 2, outline=P.INK, width=8)
    c.circle(w / 2, h / 2, 40, fill=P.STEEL_LIGHT, outline=P.INK, width=7)
    bolt(c, w / 2, h / 2, 12)
    save(c, "Elements/RotatingBar", note="3 x 0.375 units, turns about its centre")

    w, h = U(2), U(0.375)
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, fill=P.STEEL)
    highlight_bar(c, h / 2, 8, w - h / 2, 16, 4, 80)
    c.rrect(0, 0, w, h, h / 2, outline=P.INK, width=8)
    c.circle(h / 2, h / 2, 34, fill=P.STEEL_LIGHT, outline=P.INK, width=6)
    bolt(c, h / 2, h / 2, 10)
    c.poly(chevron(w - 70, h / 2, 34, 11), fill=P.INK)
    c.poly(chevron(w - 110, h / 2, 34, 11), fill=P.INK)
    save(c, "Elements/RotatorArm", pivot=(h / 2 / w, 0.5), note="turns about the hub at its left end")

    s = U(2)
    c = Canvas(s, s)
    cx = cy = s / 2
    for i in range(6):
        a = math.radians(i * 60)
        c.line([(cx, cy), (cx + math.cos(a) * 210, cy + math.sin(a) * 210)], P.INK, 30)
        c.line([(cx, cy), (cx + math.cos(a) * 210, cy + math.sin(a) * 210)], P.STEEL, 18)
    c.ring(cx, cy, 250, 206, P.STEEL)
    for i in range(24):
        c.arc(cx, cy, 228, i * 15, i * 15 + 6, P.STEEL_LIGHT, 30)
    c.circle(cx, cy, 250, outline=P.INK, width=9)
    c.circle(cx, cy, 206, outline=P.INK, width=7)
    c.circle(cx, cy, 50, fill=P.STEEL_LIGHT, outline=P.INK, width=8)
    bolt(c, cx, cy, 16)
    save(c, "Elements/Wheel", note="radius 1 unit, spins about its centre")

    s = U(1.5)
    c = Canvas(s, s)
    cx = cy = s / 2
    c.star(cx, cy, 190, 176, fill=P.INK, points=36, rot=0)
    c.circle(cx, cy, 178, fill="#2F8F83")
    c.circle(cx, cy, 150, fill="#62B5A8")
    for k in range(3):
        a0 = k * 120
        c.arc(cx, cy, 110, a0 + 10, a0 + 90, P.WHITE, 16)
        ex, ey = cx + math.cos(math.radians(a0 + 90)) * 110, cy + math.sin(math.radians(a0 + 90)) * 110
        tang = a0 + 90 + 90
        c.poly(rotate_pts([(ex - 22, ey - 16), (ex + 22, ey - 16), (ex, ey + 20)], ex, ey, tang - 90 + 180), fill=P.WHITE)
    c.circle(cx, cy, 178, outline=P.INK, width=8)
    c.circle(cx, cy, 44, fill=P.STEEL_LIGHT, outline=P.INK, width=7)
    bolt(c, cx, cy, 14)
    save(c, "Elements/RotatingCircle", note="radius 0.75 units; rubber rim slows the ball")

    c = Canvas(96, 96)
    c.circle(48, 48, 40, fill=P.STEEL_LIGHT, outline=P.INK, width=7)
    bolt(c, 48, 48, 14)
    save(c, "Elements/Hub", note="axle cap for anything that turns")

    # The rotator's switch: the place the ball must pass to turn the arm. A dashed ring in the
    # arm's steel with a turning arrow, so it reads as "passing here turns something".
    s = U(0.75)
    c = Canvas(s, s)
    cx = cy = s / 2
    c.circle(cx, cy, s / 2 - 6, fill=with_alpha(P.STEEL_LIGHT, 110))
    for i in range(12):
        c.arc(cx, cy, s / 2 - 14, i * 30, i * 30 + 18, P.INK, 9)
    c.arc(cx, cy, s * 0.24, 200, 470, P.INK, 13)
    ex, ey = cx + math.cos(math.radians(470)) * s * 0.24, cy + math.sin(math.radians(470)) * s * 0.24
    c.poly(rotate_pts([(ex - 20, ey - 14), (ex + 20, ey - 14), (ex, ey + 20)], ex, ey, 470 + 90), fill=P.INK)
    save(c, "Elements/RotatorSwitch", note="marks a rotator's trigger; the ball passing it turns the arm")


def make_arrows():
    s = U(1)
    c = Canvas(s, s)
    hazard_fill(c, 8, 8, s - 8, s - 8, 26, P.DANGER, P.INK, spacing=56, width=20)
    c.rrect(40, 56, s - 8, s - 56, 18, fill=P.STEEL_DARK, outline=P.INK, width=6)
    c.poly(arrow_pts(70, s / 2, s - 30, s / 2, 18, 50, 40), fill=P.WHITE, outline=P.INK, width=5)
    c.rrect(8, 8, s - 8, s - 8, 26, outline=P.INK, width=8)
    save(c, "Elements/ArrowSpawner", note="fires along +x from its right side")
    c = Canvas(160, 24)
    c.rrect(0, 4, 160, 20, 6, fill=P.WHITE, outline="#6A7384", width=3)
    for x in (10, 24):
        c.line([(x, 3), (x + 8, 12), (x, 21)], "#6A7384", 3)
    save(c, "Elements/Arrow_Shaft", note="white: tinted by the spawner's colour")
    c = Canvas(56, 56)
    c.poly([(4, 6), (52, 28), (4, 50), (14, 28)], fill=P.WHITE, outline="#6A7384", width=4)
    save(c, "Elements/Arrow_Head", note="white: tinted by the spawner's colour; tip at +x")
    c = Canvas(208, 56)
    c.rrect(0, 20, 168, 36, 6, fill=P.WHITE, outline="#6A7384", width=3)
    c.poly([(156, 6), (204, 28), (156, 50), (166, 28)], fill=P.WHITE, outline="#6A7384", width=4)
    save(c, "Elements/Arrow", note="whole arrow in one sprite, tip at +x")


def make_launch_platform():
    w, h = U(0.5), U(0.125)
    for side in ("Left", "Right"):
        c = Canvas(w, h + 8)
        c.rrect(0, 4, w, h + 4, 10, fill=P.STEEL_LIGHT, outline=P.INK, width=6)
        stripes_l = c.blank()
        stripes_l.rect(6, 10, w - 6, h - 2, fill=P.STAR)
        stripes(stripes_l, P.INK, 24, 8, angle=-45 if side == "Left" else 45)
        m = c.mask()
        m.rect(8, 12, w - 8, h - 4, fill=255)
        c.over(stripes_l, m)
        hx = 14 if side == "Left" else w - 14
        c.circle(hx, h / 2 + 4, 9, fill=P.STEEL_DARK, outline=P.INK, width=4)
        save(c, "Elements/LaunchPlatform_" + side, pivot=((14 / w) if side == "Left" else (1 - 14 / w), 0.5),
             note="one half of the trapdoor; pivot at its hinge")
    w, h = U(1.25), U(0.375)
    c = Canvas(w, h)
    for x in (20, w - 20):
        c.rrect(x - 16, 0, x + 16, h, 10, fill=P.STEEL, outline=P.INK, width=6)
        bolt(c, x, 24, 7)
    c.rrect(0, h - 28, w, h, 10, fill=P.STEEL_DARK, outline=P.INK, width=6)
    save(c, "Elements/LaunchPlatform_Frame", note="the frame the two halves hang in")


def make_frame():
    t = 256
    c = Canvas(t, 32)
    c.rect(0, 0, t, 32, fill=P.STAR)
    for k in range(-2, 10):
        x = k * 32
        c.line([(x, 40), (x + 40, -8)], P.INK, 12, caps=False)
    c.line([(0, 1.5), (t, 1.5)], P.INK, 3, caps=False)
    c.line([(0, 30.5), (t, 30.5)], P.INK, 3, caps=False)
    save(c, "Elements/EdgeFrame_Tile", note="hazard strip, tiles along x; marks the screen-edge frame")
    c = Canvas(256, 256)
    c.rrect(0, 0, 256, 256, 36, outline=with_alpha(P.INK, 200), width=18)
    c.rrect(9, 9, 247, 247, 28, outline=with_alpha(P.STAR, 220), width=6)
    save(c, "Elements/EdgeFrame_Slice", kind="ui", border=(40, 40, 40, 40), note="9-slice; hollow centre")


# ---------------------------------------------------------------------------
# Particles
# ---------------------------------------------------------------------------


def make_particles():
    c = Canvas(48, 48)
    c.poly([(6, 10), (42, 4), (30, 44)], fill=P.WHITE, outline="#C9CED6", width=3)
    c.line([(14, 12), (30, 10)], with_alpha("#FFFFFF", 255), 2)
    save(c, "Particles/Shard", note="white, tinted with the block's colour")
    c = Canvas(48, 48)
    c.poly([(4, 20), (26, 4), (44, 30), (18, 44)], fill=P.WHITE, outline="#C9CED6", width=3)
    save(c, "Particles/Shard2", note="white, tinted with the block's colour")
    c = Canvas(64, 64)
    for k in range(20):
        t = k / 19
        c.circle(32, 32, 30 - t * 26, fill=with_alpha(P.WHITE, int(14 + 30 * t)))
    save(c, "Particles/Spark", note="soft round glow")
    c = Canvas(64, 64)
    c.star(32, 32, 30, 13, fill=P.WHITE)
    save(c, "Particles/Star", note="white, tint it")
    c = Canvas(128, 128)
    c.circle(64, 64, 56, outline=P.WHITE, width=10)
    save(c, "Particles/Ring", note="white expanding ring")
    c = Canvas(32, 16)
    c.rrect(0, 0, 32, 16, 4, fill=P.WHITE)
    save(c, "Particles/Confetti", note="white, tint it")
    c = Canvas(96, 96)
    for k in range(14):
        t = k / 13
        c.circle(48, 48, 44 - t * 30, fill=with_alpha(P.WHITE, int(10 + 22 * t)))
    save(c, "Particles/Puff", note="soft dust puff")


# ---------------------------------------------------------------------------
# Backgrounds
# ---------------------------------------------------------------------------


def gradient(c, top, bottom):
    a = c.array()
    t = np.linspace(0, 1, a.shape[0], dtype=np.float32)[:, None]
    ct, cb = np.array(rgba(top), np.float32), np.array(rgba(bottom), np.float32)
    a[...] = (ct[None, None, :] * (1 - t[..., None]) + cb[None, None, :] * t[..., None])
    c.set_array(a)


def make_backgrounds():
    W, H = 1080, 1920
    for name, (base, pat) in P.BACKGROUNDS.items():
        c = Canvas(W, H, ss=2)
        gradient(c, shade(base, 1.25), shade(base, 0.97))
        pc = with_alpha(pat, 150)
        if name == "Workshop":
            for y in range(60, H, 90):
                for x in range(60, W, 90):
                    c.circle(x, y, 9, fill=pc)
            for x in range(15, W, 360):
                c.line([(x, 0), (x, H)], with_alpha(pat, 70), 3, caps=False)
        elif name == "Motion":
            rnd = random.Random(5)
            for _ in range(70):
                x, y = rnd.uniform(-200, W), rnd.uniform(0, H)
                L = rnd.uniform(120, 380)
                c.line([(x, y), (x + L, y - L * 0.27)], with_alpha(pat, rnd.randint(80, 170)), rnd.choice([6, 10, 14]))
        elif name == "Danger":
            for y in range(0, H + 240, 240):
                for x in range(0, W + 120, 120):
                    c.poly(chevron(x, y, 70, 16, angle=-90), fill=with_alpha(pat, 110))
        elif name == "Gravity":
            for r in range(160, 1700, 150):
                c.circle(W * 0.5, H * 0.42, r, outline=with_alpha(pat, 120), width=5)
            rnd = random.Random(9)
            for _ in range(130):
                c.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.choice([3, 4, 6]), fill=with_alpha(pat, 200))
        elif name == "Mastery":
            R = 70
            dx, dy = R * math.sqrt(3), R * 1.5
            row = 0
            y = 0.0
            while y < H + R:
                x = (dx / 2 if row % 2 else 0.0)
                while x < W + R:
                    pts = regular(x, y, R - 4, 6, rot=-90)
                    c.poly(pts, outline=with_alpha(pat, 120), width=4)
                    x += dx
                y += dy
                row += 1
        # a soft vignette keeps the edges calm
        a = c.array()
        xs, ys = c.coords()
        vx, vy = (xs / W - 0.5) * 2, (ys / H - 0.5) * 2
        v = np.clip((vx * vx + vy * vy) - 0.6, 0, 1) * 0.10
        a[..., :3] *= (1 - v)[..., None]
        c.set_array(a)
        save(c, "Backgrounds/" + name, kind="background", note="covers the 9 x 16 unit board")


# ---------------------------------------------------------------------------
# UI
# ---------------------------------------------------------------------------


def button(w, h, col, rad=44, depth=12):
    c = Canvas(w, h)
    c.rrect(0, depth, w, h, rad, fill=P.INK)
    c.rrect(4, depth, w - 4, h - 4, rad - 4, fill=shade(col, 0.7))
    c.rrect(4, 4, w - 4, h - depth - 4, rad - 4, fill=col)
    c.rrect(16, 12, w - 16, 26, 7, fill=with_alpha(P.WHITE, 80))
    c.rrect(0, 0, w, h, rad, outline=P.INK, width=6)
    return c


def make_ui():
    for name, col in [("Green", P.UI_GREEN), ("Blue", P.UI_BLUE), ("Orange", P.UI_ORANGE), ("White", P.UI_PANEL), ("Grey", P.UI_GREY)]:
        save(button(320, 128, col), "UI/Button_" + name, kind="ui", border=(56, 40, 56, 52), note="9-slice button, pressed depth 12 px at the bottom")
        c = Canvas(160, 160)
        c.circle(80, 86, 76, fill=P.INK)
        c.circle(80, 84, 70, fill=shade(col, 0.7))
        c.circle(80, 76, 70, fill=col)
        c.ellipse(38, 22, 122, 52, fill=with_alpha(P.WHITE, 70))
        c.circle(80, 80, 76, outline=P.INK, width=6)
        save(c, "UI/RoundButton_" + name, kind="ui", note="round button for an icon of 96-128 px")

    c = Canvas(256, 256)
    c.rrect(0, 8, 256, 256, 56, fill=with_alpha(P.INK, 90))
    c.rrect(0, 0, 256, 248, 56, fill=P.UI_PANEL, outline=P.INK, width=7)
    c.rrect(14, 14, 242, 234, 44, outline=with_alpha(P.STEEL_LIGHT, 255), width=3)
    save(c, "UI/Panel", kind="ui", border=(72, 72, 72, 80), note="9-slice panel with its shadow at the bottom")
    c = Canvas(256, 256)
    c.rrect(0, 0, 256, 256, 48, fill=with_alpha(P.UI_TRAY, 235), outline=P.INK, width=6)
    save(c, "UI/Panel_Dark", kind="ui", border=(64, 64, 64, 64), note="9-slice dark panel")
    c = Canvas(512, 128)
    c.rrect(0, 0, 512, 128, 40, fill=P.UI_GREEN, outline=P.INK, width=6)
    c.rrect(18, 12, 494, 28, 8, fill=with_alpha(P.WHITE, 70))
    save(c, "UI/Ribbon", kind="ui", border=(56, 40, 56, 40), note="9-slice title ribbon for panels")
    c = Canvas(8, 8)
    c.rect(0, 0, 8, 8, fill=P.WHITE)
    save(c, "UI/White", kind="ui", border=(2, 2, 2, 2), note="tint for backdrops and bars")
    c = Canvas(64, 64)
    c.circle(32, 32, 30, fill=P.WHITE)
    save(c, "UI/Dot", kind="ui", note="page dot; tint it")

    # tray
    W, H = 1080, 300
    c = Canvas(W, H)
    c.rrect(0, 0, W, H + 60, 48, fill=with_alpha(P.UI_TRAY, 240))
    c.rrect(0, 0, W, H + 60, 48, outline=P.INK, width=6)
    c.rrect(20, 10, W - 20, 18, 4, fill=with_alpha(P.WHITE, 40))
    for x in range(40, W, 60):
        c.circle(x, H - 22, 4, fill=with_alpha(P.WHITE, 30))
    save(c, "UI/Tray", kind="ui", pivot=(0.5, 0.0), border=(64, 64, 64, 0), note="bottom strip, 2.4 units tall at the reference scale; 9-slice")
    c = Canvas(208, 208)
    c.rrect(0, 0, 208, 208, 36, fill=with_alpha(P.WHITE, 36))
    c.rrect(6, 6, 202, 202, 32, outline=with_alpha(P.WHITE, 120), width=5)
    c.rrect(14, 150, 194, 196, 18, fill=with_alpha(P.INK, 150))
    save(c, "UI/TraySlot", kind="ui", note="tray entry; the bottom band holds the label")
    c = Canvas(208, 208)
    c.rrect(0, 0, 208, 208, 36, fill=with_alpha(P.WHITE, 14))
    for i in range(16):
        a = i * 22.5
        c.arc(104, 104, 96, a, a + 11, with_alpha(P.WHITE, 110), 5)
    save(c, "UI/TraySlot_Empty", kind="ui", note="tray entry whose piece is on the board")
    # small piece icons for the tray entries (tint them like the pieces)
    icons = {
        "Rect": ("Pieces/Rect", 150),
        "MobileRect": ("Pieces/MobileRect", 150),
        "Spring": ("Pieces/Spring", 110),
        "Breakable": ("Pieces/Breakable", 120),
        "MovingPlatform": ("Pieces/MovingPlatform", 150),
        "MovingRect": ("Pieces/MovingRect", 120),
        "GravityModifier": ("Pieces/GravityModifier", 110),
    }
    for name, (src, size) in icons.items():
        img = Image.open(os.path.join(OUT, src + ".png"))
        tray_icon(img, "UI/TrayIcon_" + name, size)
    # a tray entry that hands out its lift mirrored shows it so: the lip on the other side
    img = Image.open(os.path.join(OUT, "Pieces/MovingRect.png")).transpose(Image.FLIP_LEFT_RIGHT)
    tray_icon(img, "UI/TrayIcon_MovingRect_Mirrored", 120)
    for a in (25, 45, 90):
        base = Image.open(os.path.join(OUT, f"Pieces/Launcher{a}_Base.png"))
        barrel = Image.open(os.path.join(OUT, "Pieces/Launcher_Barrel.png")).rotate(a, resample=Image.BICUBIC)
        comb = base.copy()
        comb.alpha_composite(barrel)
        tray_icon(comb, f"UI/TrayIcon_Launcher{a}", 120)

    # stars and lock
    for name, fill, s in [("Star_Filled", P.STAR, 256), ("Star_Empty", "#D3D8E0", 256), ("StarSmall_Filled", P.STAR, 64), ("StarSmall_Empty", "#D3D8E0", 64)]:
        c = Canvas(s, s)
        k = s / 256
        c.star(128 * k, 136 * k, 118 * k, 52 * k, fill=P.INK)
        c.star(128 * k, 136 * k, 104 * k, 44 * k, fill=fill)
        if fill == P.STAR:
            hl = star_points(128 * k, 136 * k, 104 * k, 44 * k)
            c.poly([hl[8], hl[9], hl[0], (128 * k, 136 * k)], fill=with_alpha(P.WHITE, 90))
            c.poly([hl[0], hl[1], hl[2], (128 * k, 136 * k)], fill=with_alpha(shade(P.STAR_DEEP, 1.0), 120))
        else:
            c.star(128 * k, 136 * k, 70 * k, 30 * k, fill=with_alpha(P.WHITE, 90))
        save(c, "UI/" + name, kind="ui", note="filled star on top of the empty one shows a partial fill")
    c = Canvas(128, 128)
    draw_lock(c, 64, 66, 1.0, P.UI_PANEL, P.INK)
    save(c, "UI/Lock", kind="ui")

    # level buttons
    for name, col, label in [("LevelButton", P.UI_BLUE, "12"), ("LevelButton_Completed", P.UI_GREEN, "7"), ("LevelButton_Locked", P.UI_GREY, None)]:
        c = Canvas(176, 176)
        c.rrect(0, 10, 176, 176, 40, fill=P.INK)
        c.rrect(4, 10, 172, 172, 36, fill=shade(col, 0.7))
        c.rrect(4, 4, 172, 160, 36, fill=col)
        c.rrect(18, 14, 158, 30, 8, fill=with_alpha(P.WHITE, 70))
        c.rrect(0, 0, 176, 176, 40, outline=P.INK, width=6)
        if label is None:
            draw_lock(c, 88, 84, 0.62, P.UI_PANEL, P.INK)
        save(c, "UI/" + name, kind="ui", note="the number is a text label on top")
    save(button(420, 140, P.UI_BLUE, rad=48), "UI/RangeButton", kind="ui", border=(60, 44, 60, 56), note="level-range button, 9-slice")

    # rotation handle: a ring with 15-degree ticks and two turning arrows
    s = 512
    c = Canvas(s, s)
    cx = cy = s / 2
    c.ring(cx, cy, 240, 196, with_alpha(P.WHITE, 200))
    for i in range(24):
        a = math.radians(i * 15)
        r0 = 200 if i % 6 else 192
        c.line([(cx + math.cos(a) * r0, cy + math.sin(a) * r0), (cx + math.cos(a) * 222, cy + math.sin(a) * 222)], P.INK, 4 if i % 6 else 6)
    for a0 in (200, 20):
        c.arc(cx, cy, 218, a0, a0 + 60, P.PIECE, 18)
        ex = cx + math.cos(math.radians(a0 + 60)) * 218
        ey = cy + math.sin(math.radians(a0 + 60)) * 218
        tip = rotate_pts([(ex - 26, ey - 4), (ex + 26, ey - 4), (ex, ey + 34)], ex, ey, a0 + 60)
        c.poly(tip, fill=P.PIECE, outline=P.INK, width=4)
    c.circle(cx, cy, 240, outline=P.INK, width=6)
    c.circle(cx, cy, 196, outline=P.INK, width=4)
    save(c, "UI/RotationHandle", kind="board", note="radius 1 unit at board scale; each tick is one 15-degree step")

    # tutorial hand
    save(hand(), "UI/Hand", kind="board", pivot=(0.40, 0.93), note="pivot at the fingertip")

    # shop bits
    c = Canvas(192, 192)
    c.rrect(0, 0, 192, 192, 32, fill=P.UI_PANEL, outline=P.INK, width=6)
    c.rrect(10, 10, 182, 182, 26, outline=P.STEEL_LIGHT, width=3)
    save(c, "UI/SkinCell", kind="ui", border=(40, 40, 40, 40), note="shop grid cell")
    c = Canvas(192, 192)
    c.rrect(3, 3, 189, 189, 32, outline=P.UI_GREEN, width=12)
    c.rrect(0, 0, 192, 192, 34, outline=P.INK, width=4)
    c.circle(162, 30, 24, fill=P.UI_GREEN, outline=P.INK, width=4)
    c.line([(150, 30), (159, 40), (174, 22)], P.WHITE, 6)
    save(c, "UI/SkinSelected", kind="ui", note="selected mark over a shop cell")
    c = Canvas(160, 64)
    c.rrect(0, 0, 160, 64, 30, fill=P.INK)
    c.rrect(4, 4, 156, 60, 26, fill=P.UI_PANEL)
    c.star(34, 33, 20, 9, fill=P.STAR, outline=P.INK, width=3)
    save(c, "UI/PriceTag", kind="ui", border=(64, 30, 30, 30), note="star price; the number is text on the right")


def tray_icon(img, path, size):
    w, h = img.size
    f = size / max(w, h)
    small = img.convert("RGBa").resize((max(1, int(w * f)), max(1, int(h * f))), Image.LANCZOS).convert("RGBA")
    out = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    out.alpha_composite(small, ((160 - small.width) // 2, (160 - small.height) // 2))
    save(out, path, kind="ui", note="tray entry picture; tint like the piece")


def draw_lock(c, cx, cy, k, body, ink):
    c.arc(cx, cy - 18 * k, 26 * k, 180, 360, ink, 20 * k)
    c.arc(cx, cy - 18 * k, 26 * k, 180, 360, P.STEEL_LIGHT, 9 * k)
    c.line([(cx - 26 * k, cy - 18 * k), (cx - 26 * k, cy)], ink, 20 * k, caps=False)
    c.line([(cx + 26 * k, cy - 18 * k), (cx + 26 * k, cy)], ink, 20 * k, caps=False)
    c.line([(cx - 26 * k, cy - 18 * k), (cx - 26 * k, cy)], P.STEEL_LIGHT, 9 * k, caps=False)
    c.line([(cx + 26 * k, cy - 18 * k), (cx + 26 * k, cy)], P.STEEL_LIGHT, 9 * k, caps=False)
    c.rrect(cx - 46 * k, cy - 6 * k, cx + 46 * k, cy + 52 * k, 14 * k, fill=P.STAR, outline=ink, width=7 * k)
    c.circle(cx, cy + 18 * k, 9 * k, fill=ink)
    c.poly([(cx - 5 * k, cy + 20 * k), (cx + 5 * k, cy + 20 * k), (cx + 7 * k, cy + 38 * k), (cx - 7 * k, cy + 38 * k)], fill=ink)


def hand():
    s = 256
    c = Canvas(s, s)
    ink, skin, cuff = P.INK, "#FFE2C6", P.UI_BLUE

    def shapes(d, fill, grow):
        g = grow
        d.rrect(88 - g, 14 - g, 122 + g, 150 + g, 17 + g, fill=fill)  # index finger
        d.rrect(118 - g, 92 - g, 150 + g, 162 + g, 16 + g, fill=fill)  # middle
        d.rrect(146 - g, 102 - g, 176 + g, 168 + g, 15 + g, fill=fill)  # ring
        d.rrect(172 - g, 114 - g, 198 + g, 172 + g, 13 + g, fill=fill)  # little
        d.rrect(84 - g, 120 - g, 198 + g, 222 + g, 34 + g, fill=fill)  # palm
        d.line([(104, 196), (58, 140)], fill, 36 + 2 * g)  # thumb

    shapes(c, ink, 6)
    shapes(c, skin, 0)
    c.line([(122, 150), (122, 170)], shade(skin, 0.8), 3)
    c.line([(150, 160), (150, 176)], shade(skin, 0.8), 3)
    c.line([(176, 166), (176, 182)], shade(skin, 0.8), 3)
    c.rrect(96, 24, 114, 40, 8, fill=with_alpha(P.WHITE, 140))
    c.rrect(96, 206, 202, 250, 10, fill=cuff, outline=ink, width=6)
    return c


# ---------------------------------------------------------------------------
# Icons (white glyphs, 128 px, tint them)
# ---------------------------------------------------------------------------

ICON = 128
W_ = P.WHITE


def icon(name, draw):
    c = Canvas(ICON, ICON)
    draw(c)
    save(c, "Icons/" + name, kind="ui", note="white glyph; tint or place on a button")


def speaker(c):
    c.poly([(18, 50), (40, 50), (66, 26), (66, 102), (40, 78), (18, 78)], fill=W_)


def slash(c):
    c.line([(18, 112), (112, 18)], P.INK, 22)
    c.line([(18, 112), (112, 18)], W_, 11)


def notes(c):
    c.line([(50, 30), (50, 92)], W_, 10)
    c.line([(98, 20), (98, 82)], W_, 10)
    c.poly([(45, 26), (103, 14), (103, 38), (45, 50)], fill=W_)
    c.ellipse(22, 80, 56, 106, fill=W_)
    c.ellipse(70, 70, 104, 96, fill=W_)


def phone(c):
    c.rrect(42, 14, 86, 114, 12, fill=W_)
    c.rrect(50, 26, 78, 94, 5, fill=(0, 0, 0, 0))
    c.circle(64, 104, 4, fill=(0, 0, 0, 0))


def buzz(c):
    for side in (-1, 1):
        x = 64 + side * 36
        c.line([(x, 36), (x + side * 8, 48), (x, 60), (x + side * 8, 72), (x, 84), (x + side * 8, 96)], W_, 7)


def gear(c, cx=64, cy=64, ro=54, ri=40, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90)
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    c.poly(pts, fill=W_)
    c.circle(cx, cy, ri * 0.92, fill=W_)
    c.circle(cx, cy, ri * 0.42, fill=(0, 0, 0, 0))


def trophy(c):
    c.poly([(32, 18), (96, 18), (92, 56), (64, 78), (36, 56)], fill=W_)
    c.pieslice(64, 40, 30, 0, 180, W_)
    c.arc(32, 40, 16, 90, 270, W_, 9)
    c.arc(96, 40, 16, -90, 90, W_, 9)
    c.rect(56, 74, 72, 96, fill=W_)
    c.rrect(38, 94, 90, 112, 5, fill=W_)
    c.star(64, 42, 13, 6, fill=(0, 0, 0, 0))


def make_icons():
    def sound_on(c):
        speaker(c)
        c.arc(66, 64, 22, -50, 50, W_, 9, caps=True)
        c.arc(66, 64, 42, -50, 50, W_, 9, caps=True)

    def sound_off(c):
        speaker(c)
        c.line([(80, 46), (112, 82)], W_, 10)
        c.line([(112, 46), (80, 82)], W_, 10)

    def music_off(c):
        notes(c)
        slash(c)

    def vib_on(c):
        phone(c)
        buzz(c)

    def vib_off(c):
        phone(c)
        slash(c)

    def globe(c):
        c.circle(64, 64, 50, outline=W_, width=9)
        c.ellipse(42, 14, 86, 114, outline=W_, width=8)
        c.line([(64, 14), (64, 114)], W_, 8, caps=False)
        c.line([(14, 64), (114, 64)], W_, 8, caps=False)
        c.arc(64, -2, 62, 52, 128, W_, 7)
        c.arc(64, 130, 62, 232, 308, W_, 7)

    def arrow_left(c):
        c.line([(82, 18), (38, 64), (82, 110)], W_, 20)

    def arrow_right(c):
        c.line([(46, 18), (90, 64), (46, 110)], W_, 20)

    def pause(c):
        c.rrect(30, 20, 56, 108, 8, fill=W_)
        c.rrect(72, 20, 98, 108, 8, fill=W_)

    def play(c):
        c.line([(38, 24), (104, 64), (38, 104), (38, 24)], W_, 14)
        c.poly([(38, 24), (104, 64), (38, 104)], fill=W_)

    def restart(c):
        c.arc(64, 66, 40, -30, 250, W_, 16)
        ex, ey = 64 + math.cos(math.radians(-30)) * 40, 66 + math.sin(math.radians(-30)) * 40
        c.poly([(ex - 24, ey - 8), (ex + 18, ey - 22), (ex + 8, ey + 22)], fill=W_)

    def next_(c):
        c.poly(arrow_pts(16, 64, 114, 64, 30, 80, 50), fill=W_)

    def home(c):
        c.poly([(64, 14), (116, 60), (102, 60), (102, 112), (26, 112), (26, 60), (12, 60)], fill=W_)
        c.rrect(52, 74, 76, 112, 6, fill=(0, 0, 0, 0))

    def hint(c):
        c.circle(64, 52, 34, fill=W_)
        c.rrect(46, 70, 82, 92, 6, fill=W_)
        c.rrect(48, 96, 80, 104, 4, fill=W_)
        c.rrect(52, 108, 76, 116, 4, fill=W_)
        c.arc(64, 52, 20, 200, 260, (0, 0, 0, 0), 6)
        for a in (-150, -120, -90, -60, -30):
            x, y = math.cos(math.radians(a)), math.sin(math.radians(a))
            c.line([(64 + x * 44, 52 + y * 44), (64 + x * 58, 52 + y * 58)], W_, 6)

    def skip(c):
        c.poly([(16, 24), (60, 64), (16, 104)], fill=W_)
        c.poly([(58, 24), (102, 64), (58, 104)], fill=W_)
        c.rrect(100, 24, 114, 104, 4, fill=W_)

    def shop(c):
        c.arc(64, 42, 22, 180, 360, W_, 9)
        c.line([(42, 42), (42, 52)], W_, 9, caps=False)
        c.line([(86, 42), (86, 52)], W_, 9, caps=False)
        c.poly([(20, 46), (108, 46), (100, 114), (28, 114)], fill=W_)
        c.circle(46, 64, 5, fill=(0, 0, 0, 0))
        c.circle(82, 64, 5, fill=(0, 0, 0, 0))

    def leaderboard(c):
        c.rrect(14, 64, 46, 112, 4, fill=W_)
        c.rrect(48, 34, 80, 112, 4, fill=W_)
        c.rrect(82, 80, 114, 112, 4, fill=W_)
        c.star(64, 18, 13, 6, fill=W_)

    def close(c):
        c.line([(28, 28), (100, 100)], W_, 20)
        c.line([(100, 28), (28, 100)], W_, 20)

    def video(c):
        c.rrect(8, 26, 96, 102, 16, fill=W_)
        c.poly([(92, 50), (120, 32), (120, 96), (92, 78)], fill=W_)
        c.poly([(38, 44), (70, 64), (38, 84)], fill=(0, 0, 0, 0))

    def social(c):
        pts = [(92, 26), (34, 64), (92, 102)]
        c.line([pts[0], pts[1]], W_, 9)
        c.line([pts[1], pts[2]], W_, 9)
        for x, y in pts:
            c.circle(x, y, 19, fill=W_)

    def heart(c):
        c.circle(44, 48, 28, fill=W_)
        c.circle(84, 48, 28, fill=W_)
        c.poly([(18, 60), (110, 60), (64, 112)], fill=W_)

    def star_i(c):
        c.star(64, 68, 58, 25, fill=W_)

    def lock_i(c):
        c.arc(64, 50, 24, 180, 360, W_, 14)
        c.line([(40, 50), (40, 62)], W_, 14, caps=False)
        c.line([(88, 50), (88, 62)], W_, 14, caps=False)
        c.rrect(24, 58, 104, 116, 12, fill=W_)
        c.circle(64, 82, 9, fill=(0, 0, 0, 0))
        c.rect(60, 84, 68, 100, fill=(0, 0, 0, 0))

    def check(c):
        c.line([(22, 66), (52, 96), (108, 34)], W_, 20)

    def info(c):
        c.circle(64, 28, 12, fill=W_)
        c.rrect(52, 48, 76, 112, 8, fill=W_)

    def link(c):
        for dx in (-1, 1):
            pts = rotate_pts([(64 + dx * 22 - 22, 50), (64 + dx * 22 + 22, 78)], 64, 64, -45)
            (x0, y0), (x1, y1) = pts
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            r = rotate_pts([(cx - 30, cy - 16), (cx + 30, cy - 16), (cx + 30, cy + 16), (cx - 30, cy + 16)], cx, cy, -45)
            c.poly(r, outline=W_, width=10)

    def timer(c):
        # a stopwatch: the face, the crown on top, the side button and a hand at ten past
        c.circle(64, 72, 42, outline=W_, width=14)
        c.rrect(50, 4, 78, 18, 5, fill=W_)
        c.line([(64, 16), (64, 28)], W_, 11, caps=False)
        c.line([(98, 32), (108, 22)], W_, 11)
        c.line([(64, 74), (64, 48)], W_, 11)
        c.line([(64, 74), (82, 86)], W_, 11)

    def left_hand(c):
        # an open left palm seen from the front: four fingers up, the thumb out to the right
        for x, top in ((30, 26), (47, 16), (64, 14), (81, 22)):
            c.rrect(x, top, x + 14, 70, 7, fill=W_)
        c.rrect(28, 54, 96, 112, 20, fill=W_)
        c.line([(90, 88), (112, 60)], W_, 15)

    def left_hand_off(c):
        left_hand(c)
        slash(c)

    def large_text(c):
        # a big letter beside a small one
        c.line([(14, 112), (44, 18), (74, 112)], W_, 13)
        c.line([(28, 80), (60, 80)], W_, 11, caps=False)
        c.line([(80, 112), (98, 62), (116, 112)], W_, 9)
        c.line([(88, 96), (108, 96)], W_, 8, caps=False)

    def large_text_off(c):
        large_text(c)
        slash(c)

    def motion(c):
        # a ball with the streaks of its speed behind it
        c.circle(86, 64, 26, fill=W_)
        for y, x0 in ((40, 22), (64, 10), (88, 22)):
            c.line([(x0, y), (50, y)], W_, 10)

    def motion_off(c):
        motion(c)
        slash(c)

    table = [
        ("LeftHandedOn", left_hand), ("LeftHandedOff", left_hand_off), ("LargeTextOn", large_text),
        ("LargeTextOff", large_text_off), ("ReducedMotionOn", motion), ("ReducedMotionOff", motion_off),
        ("SoundOn", sound_on), ("SoundOff", sound_off), ("MusicOn", notes), ("MusicOff", music_off),
        ("VibrationOn", vib_on), ("VibrationOff", vib_off), ("Language", globe), ("ArrowLeft", arrow_left),
        ("ArrowRight", arrow_right), ("Pause", pause), ("Play", play), ("Restart", restart), ("Next", next_),
        ("Home", home), ("Hint", hint), ("Skip", skip), ("Shop", shop), ("Achievements", trophy),
        ("Leaderboard", leaderboard), ("Settings", gear), ("Close", close), ("Video", video), ("Social", social),
        ("Like", heart), ("Star", star_i), ("Lock", lock_i), ("Check", check), ("Info", info), ("Link", link),
        ("Timer", timer),
    ]
    for name, fn in table:
        icon(name, fn)

    # badges: coloured discs carrying a glyph, for the shop cells
    for name, col, fn in [("Badge_Video", P.UI_ORANGE, video), ("Badge_Social", P.UI_BLUE, social), ("Badge_Star", P.UI_GREEN, star_i)]:
        c = Canvas(96, 96)
        c.circle(48, 48, 46, fill=P.INK)
        c.circle(48, 48, 40, fill=col)
        g = Canvas(ICON, ICON)
        fn(g)
        glyph = g.finish().resize((56, 56), Image.LANCZOS)
        out = c.finish()
        out.alpha_composite(glyph, (20, 20))
        save(out, "UI/" + name, kind="ui", note="unlock-kind badge on a shop cell")


# ---------------------------------------------------------------------------
# App icon and logo
# ---------------------------------------------------------------------------


def app_icon(s):
    c = Canvas(s, s, ss=4 if s <= 512 else 2)
    k = s / 1024
    gradient(c, "#3FA9E8", "#0B5E99")
    m = c.mask()
    m.rrect(0, 0, s, s, 200 * k, fill=255)
    lay = c
    # pegboard dots
    for y in range(96, 1024, 128):
        for x in range(96, 1024, 128):
            lay.circle(x * k, y * k, 10 * k, fill=with_alpha(P.WHITE, 30))
    # ramp (a player piece) from upper left down to the goal
    ramp = rotate_pts([(150 * k, 470 * k), (700 * k, 470 * k), (700 * k, 550 * k), (150 * k, 550 * k)], 425 * k, 510 * k, 22)
    lay.poly(ramp, fill=P.PIECE_FILL, outline=P.INK, width=16 * k)
    for i in range(5):
        t = (i + 0.5) / 5
        x = 150 * k + t * 550 * k
        px, py = rotate_pts([(x, 510 * k)], 425 * k, 510 * k, 22)[0]
        lay.circle(px, py, 12 * k, fill=P.PIECE_DOTS)
    # goal ring
    gx, gy = 760 * k, 760 * k
    lay.ring(gx, gy, 150 * k, 100 * k, P.GOAL)
    for i in range(8):
        lay.arc(gx, gy, 125 * k, i * 45 + 10, i * 45 + 28, "#E8FFF6", 36 * k)
    lay.circle(gx, gy, 150 * k, outline=P.INK, width=16 * k)
    lay.circle(gx, gy, 100 * k, outline=P.INK, width=12 * k)
    lay.star(gx, gy, 62 * k, 27 * k, fill=P.STAR, outline=P.INK, width=10 * k)
    # ball with motion streaks
    bx, by = 300 * k, 330 * k
    for i, L in enumerate((150, 110, 80)):
        y = by - 40 * k + i * 40 * k
        lay.line([(bx - 110 * k - L * k, y - 40 * k), (bx - 110 * k, y)], with_alpha(P.WHITE, 170), 18 * k)
    bc = Canvas(256, 256, ss=4)
    bc.rect(0, 0, 256, 256, fill=P.PAPER)
    bc.ring(128, 128, 54, 44, P.PIECE_LIGHT)
    sphere_shade(bc, 128, 128, 126)
    bc.circle(128, 128, 121, outline=P.INK, width=10)
    bimg = bc.finish().resize((int(220 * k * lay.k), int(220 * k * lay.k)), Image.LANCZOS)
    lay.img.alpha_composite(bimg, (int((bx - 110 * k) * lay.k), int((by - 110 * k) * lay.k)))
    lay.rrect(0, 0, s, s, 200 * k, outline=with_alpha(P.WHITE, 60), width=12 * k)
    out = Canvas(s, s, ss=lay.k)
    out.over(lay, m)
    return out


def make_app():
    save(app_icon(1024), "App/Icon_1024", kind="ui", note="store icon")
    save(app_icon(512), "App/Icon_512", kind="ui", note="launcher icon")
    W, H = 1000, 440
    c = Canvas(W, H)
    from PIL import ImageFont

    size = 190
    while ImageFont.truetype(FONT_BOLD, size).getlength("Ballworks") > W - 80:
        size -= 2
    c.text(W / 2 + 5, 160 + 10, "Ballworks", size, P.INK, stroke=16, stroke_fill=P.INK)
    c.text(W / 2, 160, "Ballworks", size, P.WHITE, stroke=14, stroke_fill=P.INK)
    # a ramp under the word with the ball rolling down it towards a star
    ramp = rotate_pts([(100, 350), (900, 350), (900, 384), (100, 384)], 500, 367, 2.5)
    c.poly(ramp, fill=P.PIECE_LIGHT, outline=P.INK, width=9)
    for i in range(14):
        t = (i + 0.5) / 14
        px, py = rotate_pts([(100 + t * 800, 367)], 500, 367, 2.5)[0]
        c.circle(px, py, 5, fill=with_alpha(P.WHITE, 210))
    bc = Canvas(128, 128, ss=4)
    p_default(bc, 64, 64, 64)
    sphere_shade(bc, 64, 64, 63)
    bc.circle(64, 64, 63, outline=P.INK, width=4.5)
    bimg = bc.finish().resize((84 * c.k, 84 * c.k), Image.LANCZOS)
    bx, by = 230, 296
    c.img.alpha_composite(bimg, (int((bx - 42) * c.k), int((by - 42) * c.k)))
    for dx, dy in [(-58, -16), (-72, 2), (-56, 20)]:
        c.line([(bx + dx - 50, by + dy), (bx + dx, by + dy)], P.INK, 7)
    c.star(880, 292, 44, 19, fill=P.STAR, outline=P.INK, width=8)
    save(c, "App/Logo", kind="ui", note="splash and home logo")


DESKTOP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOW_ICON_SIZE = 128  # a window's icon travels to the display whole: 512 pixels is too much for X11


def make_desktop_icons():
    """The launcher icon at the desktop's icon-theme sizes, for the install, and the window's own
    icon in assets/icons/ (neither is a game sprite)."""
    big = app_icon(1024).finish()
    folder = os.path.join(ROOT, "packaging", "icons")
    os.makedirs(folder, exist_ok=True)
    for n in DESKTOP_ICON_SIZES:
        big.resize((n, n), Image.LANCZOS).save(os.path.join(folder, f"ballworks-{n}.png"), optimize=True)
    window = os.path.join(ROOT, "assets", "icons")
    os.makedirs(window, exist_ok=True)
    big.resize((WINDOW_ICON_SIZE, WINDOW_ICON_SIZE), Image.LANCZOS).save(os.path.join(window, "Window.png"), optimize=True)


# ---------------------------------------------------------------------------


def contact_sheet(path):
    """All sprites on one sheet (over a checkerboard), for looking at them, not for the game."""
    from PIL import ImageDraw, ImageFont

    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12)
    items = sorted(MANIFEST.keys())
    cell = 176
    cols = 12
    rows = (len(items) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * cell), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for i, key in enumerate(items):
        x, y = (i % cols) * cell, (i // cols) * cell
        for yy in range(0, cell - 24, 16):
            for xx in range(0, cell, 16):
                col = (214, 214, 220, 255) if ((xx + yy) // 16) % 2 else (236, 236, 240, 255)
                if key.startswith("Icons/"):
                    col = (60, 70, 90, 255) if ((xx + yy) // 16) % 2 else (72, 84, 106, 255)
                d.rectangle([x + xx, y + yy, x + xx + 15, y + yy + 15], fill=col)
        img = Image.open(os.path.join(OUT, key + ".png")).convert("RGBA")
        if key.startswith("Pieces/") or key.startswith("UI/TrayIcon_"):
            # show pieces as the tray tints them
            tint = np.array(rgba(P.PIECE_LIGHT), np.float32) / 255
            img = Image.fromarray((np.asarray(img).astype(np.float32) * tint).astype(np.uint8), "RGBA")
        f = min((cell - 8) / img.width, (cell - 30) / img.height, 1.0)
        im2 = img.resize((max(1, int(img.width * f)), max(1, int(img.height * f))), Image.LANCZOS)
        sheet.alpha_composite(im2, (x + (cell - im2.width) // 2, y + (cell - 24 - im2.height) // 2))
        d.text((x + 4, y + cell - 20), key.split("/", 1)[1][:24], fill=(0, 0, 0, 255), font=font)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.convert("RGB").save(path)



# ---------------------------------------------------------------------------
# Range looks
# ---------------------------------------------------------------------------


def range_pattern(c, name, col, w, h, step):
    """The range's backdrop pattern at a small scale over the whole canvas (clip it afterwards)."""
    if name == "Workshop":
        for y in range(int(step * 0.5), int(h + step), step):
            for x in range(int(step * 0.5), int(w + step), step):
                c.circle(x, y, step * 0.14, fill=col)
    elif name == "Motion":
        stripes(c, col, step * 0.9, step * 0.22, angle=-15)
    elif name == "Danger":
        for x in range(0, int(w + step), step):
            for y in (h * 0.5,) if h < step * 1.6 else range(int(step * 0.5), int(h + step), step):
                c.poly(chevron(x, y, step * 0.62, step * 0.16), fill=col)
    elif name == "Gravity":
        for x in range(int(step * 0.5), int(w + step), step):
            c.circle(x, h * 0.5, step * 0.3, outline=col, width=max(2, step * 0.08))
            c.circle(x + step * 0.5, h * 0.5, step * 0.07, fill=col)
    elif name == "Mastery":
        r = step * 0.36
        for i, x in enumerate(range(int(step * 0.5), int(w + step), int(step * 0.9))):
            c.poly(regular(x, h * 0.5 + (r * 0.5 if i % 2 else -r * 0.5), r, 6), outline=col, width=max(2, step * 0.07))


def range_band(name, accent):
    """The strip along the tray's top edge that wears the range's accent."""
    w, h = 256, 32
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, fill=accent)
    layer = c.blank()
    range_pattern(layer, name, with_alpha(shade(accent, 1.45), 200), w, h, 32)
    m = c.mask()
    m.rrect(3, 3, w - 3, h - 3, h / 2 - 3, fill=255)
    c.over(layer, m)
    c.rrect(0, 0, w, h, h / 2, outline=P.INK, width=4)
    return c


def range_button(name, accent):
    """The range's button on Level Selection, drawn at the size it is shown."""
    w, h, depth = 700, 190, 14
    c = button(w, h, accent, rad=56, depth=depth)
    layer = c.blank()
    range_pattern(layer, name, with_alpha(shade(accent, 1.35), 150), w, h, 64)
    m = c.mask()
    m.rrect(10, 10, w - 10, h - depth - 8, 48, fill=255)
    c.over(layer, m)
    return c


def make_range_looks():
    names, accents, bands = [], [], []
    for name, _first, _last, accent in P.RANGES:
        save(range_band(name, accent), "UI/RangeBand_" + name, kind="ui", border=(20, 0, 20, 0),
             note="the range's accent strip along the tray's top edge, 32 px tall as shown; 9-slice across")
        save(range_button(name, accent), "UI/RangeButton_" + name, kind="ui", border=(60, 44, 60, 56),
             note="the range's button on Level Selection, 700 x 190 as shown")
        names.append(name)
        accents.append(accent)
        bands.append("Sprites/UI/RangeBand_" + name)
    # The game reads the looks from a prefab that every level shell and Level Selection place.
    prefab = {
        "name": "RangeLooks",
        "components": {
            "RangeLook": {
                "ranges": names,
                "firstLevels": [first for _, first, _, _ in P.RANGES],
                "accents": accents,
                "bands": bands,
            },
            "SceneBinding": {},
        },
    }
    with open(os.path.join(ROOT, "assets", "prefabs", "RangeLooks.json"), "w") as f:
        json.dump(prefab, f, indent=1)
        f.write("\n")


def main():
    steps = [
        make_balls, make_goal, make_obstacles, make_walls, make_breakables, make_springs, make_launchers,
        make_rects, make_movers, make_gravity, make_portals, make_speed, make_rotating, make_arrows,
        make_launch_platform, make_frame, make_particles, make_backgrounds, make_ui, make_range_looks, make_icons, make_app,
        make_desktop_icons,
    ]
    only = [a for a in sys.argv[1:] if not a.startswith("--")]
    for step in steps:
        if only and step.__name__ not in only:
            continue
        step()
        print("done", step.__name__, flush=True)
    if not only:
        about = (
            "Sprites of the game, by path under assets/sprites without .png. kind: board (pixelsPerUnit 256), "
            "background (pixelsPerUnit 120: 1080x1920 covers the 9x16-unit board) or ui (pixelsPerUnit 1: pixels "
            "of the 1080x1920 reference canvas). size in pixels; pivot as fractions of width and height from the "
            "bottom-left corner; border, where present, is the 9-slice inset in pixels."
        )
        lines = [f"  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in sorted(MANIFEST.items())]
        with open(os.path.join(OUT, "manifest.json"), "w") as f:
            f.write('{\n "about": ' + json.dumps(about) + ',\n "sprites": {\n' + ",\n".join(lines) + "\n }\n}\n")
    if "--contact-sheet" in sys.argv:
        contact_sheet(os.path.join(ROOT, "build", "art-contact-sheet.png"))


if __name__ == "__main__":
    main()
