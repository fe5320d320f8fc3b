"""Small supersampling drawing kit for the sprite generator.

Every shape is drawn on a canvas several times larger than the sprite and reduced
with an area filter on premultiplied alpha at the end, which gives clean
anti-aliased edges without dark fringes. Coordinates are always given in final
sprite pixels, so drawing code never has to know the supersampling factor.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def rgba(hex_or_tuple, a=255):
    """'#RRGGBB' or an RGB(A) tuple to an RGBA tuple; `a` overrides alpha for hex."""
    if isinstance(hex_or_tuple, tuple):
        return hex_or_tuple if len(hex_or_tuple) == 4 else hex_or_tuple + (a,)
    h = hex_or_tuple.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1, towards white) a colour."""
    r, g, b, a = rgba(c)
    if f <= 1:
        return (int(r * f), int(g * f), int(b * f), a)
    t = min(f - 1, 1)
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


def with_alpha(c, a):
    r, g, b, _ = rgba(c)
    return (r, g, b, a)


class Canvas:
    """An RGBA (or L, for masks) drawing surface, supersampled by `ss`."""

    def __init__(self, w, h, ss=None, mode="RGBA", bg=None):
        if ss is None:
            ss = 4 if max(w, h) <= 1100 else 2
        self.w, self.h, self.k, self.mode = w, h, ss, mode
        if bg is None:
            bg = (0, 0, 0, 0) if mode == "RGBA" else 0
        self.img = Image.new(mode, (w * ss, h * ss), bg)
        self.d = ImageDraw.Draw(self.img)

    # -- helpers ---------------------------------------------------------
    def blank(self, mode=None):
        return Canvas(self.w, self.h, self.k, mode or self.mode)

    def mask(self):
        return Canvas(self.w, self.h, self.k, "L")

    def _s(self, v):
        return v * self.k

    def _pts(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def _col(self, c):
        if c is None:
            return None
        if self.mode == "L":
            return c if isinstance(c, int) else 255
        return rgba(c)

    def _translucent(self, *cols):
        if self.mode != "RGBA":
            return False
        return any(c is not None and 0 < rgba(c)[3] < 255 for c in cols)

    def _run(self, fn, fill, outline):
        """Runs a draw call; translucent colours are composited instead of replacing pixels."""
        fill, outline = self._col(fill), self._col(outline)
        if self._translucent(fill, outline):
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            fn(ImageDraw.Draw(layer), fill, outline)
            self.img.alpha_composite(layer)
        else:
            fn(self.d, fill, outline)

    # -- shapes ----------------------------------------------------------
    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        b = [self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1]
        self._run(lambda d, f, o: d.rectangle(b, fill=f, outline=o, width=int(self._s(width))), fill, outline)

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        b = [self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1]
        rr = max(0, min(self._s(r), (b[2] - b[0]) / 2, (b[3] - b[1]) / 2))
        self._run(
            lambda d, f, o: d.rounded_rectangle(b, radius=rr, fill=f, outline=o, width=int(self._s(width))),
            fill,
            outline,
        )

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        b = [self._s(x0), self._s(y0), self._s(x1), self._s(y1)]
        self._run(lambda d, f, o: d.ellipse(b, fill=f, outline=o, width=int(self._s(width))), fill, outline)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def ring(self, cx, cy, r_out, r_in, fill):
        """A filled annulus, drawn as a thick circle outline."""
        self.circle(cx, cy, r_out, outline=fill, width=r_out - r_in)

    def poly(self, pts, fill=None, outline=None, width=0):
        p = self._pts(pts)
        if outline is not None and width > 0:
            # PIL's polygon outline is thin; close the loop with a thick line instead.
            self._run(lambda d, f, o: d.polygon(p, fill=f), fill, None)
            self.line(list(pts) + [pts[0], pts[1]], outline, width)
        else:
            self._run(lambda d, f, o: d.polygon(p, fill=f), fill, None)

    def line(self, pts, fill, width, caps=True):
        p = self._pts(pts)
        wpx = max(1, int(round(self._s(width))))
        col = self._col(fill)

        def draw(d, f, o):
            d.line(p, fill=f, width=wpx, joint="curve")
            if caps:
                r = wpx / 2
                for x, y in (p[0], p[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=f)

        self._run(draw, col, None)

    def arc(self, cx, cy, r, a0, a1, fill, width, caps=False):
        """Arc centred on (cx, cy) with its stroke centred on radius r; angles in degrees,
        clockwise from +x (screen space)."""
        ro = r + width / 2
        b = [self._s(cx - ro), self._s(cy - ro), self._s(cx + ro), self._s(cy + ro)]
        wpx = int(round(self._s(width)))
        self._run(lambda d, f, o: d.arc(b, a0, a1, fill=f, width=wpx), fill, None)
        if caps:
            for a in (a0, a1):
                x = cx + r * math.cos(math.radians(a))
                y = cy + r * math.sin(math.radians(a))
                self.circle(x, y, width / 2, fill=fill)

    def pieslice(self, cx, cy, r, a0, a1, fill):
        b = [self._s(cx - r), self._s(cy - r), self._s(cx + r), self._s(cy + r)]
        self._run(lambda d, f, o: d.pieslice(b, a0, a1, fill=f), fill, None)

    def star(self, cx, cy, r_out, r_in, fill=None, outline=None, width=0, points=5, rot=-90):
        self.poly(star_points(cx, cy, r_out, r_in, points, rot), fill, outline, width)

    def text(self, x, y, s, size, fill, anchor="mm", stroke=0, stroke_fill=None, font=FONT_BOLD):
        f = ImageFont.truetype(font, int(self._s(size)))
        args = dict(font=f, fill=self._col(fill), anchor=anchor)
        if stroke:
            args.update(stroke_width=int(self._s(stroke)), stroke_fill=self._col(stroke_fill))
        if self._translucent(fill):
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            ImageDraw.Draw(layer).text((self._s(x), self._s(y)), s, **args)
            self.img.alpha_composite(layer)
        else:
            self.d.text((self._s(x), self._s(y)), s, **args)

    # -- compositing -----------------------------------------------------
    def over(self, other, mask=None):
        """Composites another canvas of the same size on top, optionally clipped by a mask canvas."""
        src = other.img
        if mask is not None:
            src = clip(src, mask.img)
        self.img.alpha_composite(src)

    def clip_alpha(self, mask):
        self.img = clip(self.img, mask.img)
        self.d = ImageDraw.Draw(self.img)

    def array(self):
        return np.asarray(self.img).astype(np.float32)

    def set_array(self, a):
        self.img = Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), self.mode)
        self.d = ImageDraw.Draw(self.img)

    def coords(self):
        """Pixel-centre coordinates of the supersampled grid, in final sprite pixels."""
        ys, xs = np.mgrid[0 : self.img.size[1], 0 : self.img.size[0]].astype(np.float32)
        return (xs + 0.5) / self.k, (ys + 0.5) / self.k

    def finish(self):
        if self.mode == "L":
            return self.img.resize((self.w, self.h), Image.BOX)
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")


def clip(img, mask_img):
    r, g, b, a = img.split()
    a = Image.fromarray((np.asarray(a).astype(np.uint16) * np.asarray(mask_img) // 255).astype(np.uint8))
    return Image.merge("RGBA", (r, g, b, a))


def star_points(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, rot=-90):
    return [
        (cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
        for i in range(n)
    ]


def rotate_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def stripes(canvas, color, spacing, width, angle=45, offset=0):
    """Parallel straight stripes over the whole canvas (clip them afterwards)."""
    w, h = canvas.w, canvas.h
    diag = math.hypot(w, h)
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    n = int(diag / spacing) + 2
    for i in range(-n, n + 1):
        o = i * spacing + offset
        cx, cy = w / 2 + nx * o, h / 2 + ny * o
        canvas.line([(cx - dx * diag, cy - dy * diag), (cx + dx * diag, cy + dy * diag)], color, width, caps=False)


def chevron(cx, cy, size, thick, angle=0):
    """Outline of a '>' chevron pointing along `angle` (degrees, screen space)."""
    s, t = size, thick
    pts = [(-s * 0.5, -s * 0.6), (-s * 0.5 + t, -s * 0.6), (s * 0.5, 0), (-s * 0.5 + t, s * 0.6), (-s * 0.5, s * 0.6), (s * 0.5 - t, 0)]
    return rotate_pts([(cx + x, cy + y) for x, y in pts], cx, cy, angle)


def arrow_pts(x0, y0, x1, y1, shaft, head_w, head_l):
    """Polygon of a straight arrow from (x0, y0) to its tip (x1, y1)."""
    L = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    hs = shaft / 2
    pts = [(0, -hs), (L - head_l, -hs), (L - head_l, -head_w / 2), (L, 0), (L - head_l, head_w / 2), (L - head_l, hs), (0, hs)]
    return rotate_pts([(x0 + x, y0 + y) for x, y in pts], x0, y0, ang)
