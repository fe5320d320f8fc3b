#!/usr/bin/python3
"""Synthesises every sound of the game and the looping music into assets/audio/.

Run from anywhere:  /usr/bin/python3 tools/audio/generate_audio.py [--wav]
Needs numpy and the `oggenc` encoder (vorbis-tools); with --wav (or without oggenc)
it writes 16-bit WAV files instead. The same script always gives the same samples.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "audio")
SR = 44100
RNG = np.random.default_rng(20261223)


# ---------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------


def ns(dur):
    """Seconds to a sample count."""
    return int(round(dur * SR))


def t_axis(dur):
    return np.arange(int(round(dur * SR))) / SR


def env_ad(n, attack, decay_tau):
    """Attack in seconds, then an exponential decay with time constant decay_tau."""
    t = np.arange(n) / SR
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay_tau)


def fades(x, fin=0.002, fout=0.015):
    n = len(x)
    i, o = ns(fin), ns(fout)
    if i:
        x[:i] *= np.linspace(0, 1, i) ** 2
    if o:
        x[n - o :] *= np.linspace(1, 0, o) ** 2
    return x


def sweep(f0, f1, dur, curve="exp"):
    """Phase of a sine whose frequency goes from f0 to f1."""
    t = t_axis(dur)
    if curve == "exp":
        f = f0 * (f1 / f0) ** (t / dur)
    else:
        f = f0 + (f1 - f0) * t / dur
    return 2 * np.pi * np.cumsum(f) / SR


def band(x, lo, hi):
    """Zero-phase band-pass by masking frequency bins (fine for short sounds and loops)."""
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    m = np.ones_like(f)
    if lo:
        m *= 1 / (1 + (lo / np.maximum(f, 1e-3)) ** 4)
    if hi:
        m *= 1 / (1 + (f / hi) ** 4)
    return np.fft.irfft(X * m, len(x))


def noise(dur):
    return RNG.standard_normal(int(round(dur * SR)))


def bell(freq, dur, decay=0.35, bright=1.0):
    """A struck bar or bell: a few inharmonic partials, the high ones dying sooner."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for ratio, amp, dk in [(1.0, 1.0, 1.0), (2.76, 0.45 * bright, 0.45), (5.40, 0.22 * bright, 0.25), (8.93, 0.10 * bright, 0.15)]:
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (decay * dk))
    return out * np.clip(t / 0.002, 0, 1)


def normalise(x, peak=0.89):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def mixin(dst, src, at):
    src = fades(np.array(src, dtype=np.float64), 0.0005, 0.012)  # a tail cut short would click
    i = int(round(at * SR))
    n = min(len(src), len(dst) - i)
    if n > 0:
        dst[i : i + n] += src[:n]


def note_hz(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12)


# ---------------------------------------------------------------------------
# Sound effects (each <= 1 s, peak -1 dBFS, faded at both ends)
# ---------------------------------------------------------------------------


def sfx_contact():
    d = 0.09
    t = t_axis(d)
    tone = np.sin(2 * np.pi * 1650 * t) * env_ad(len(t), 0.001, 0.012)
    tone += 0.5 * np.sin(2 * np.pi * 2900 * t) * env_ad(len(t), 0.001, 0.006)
    click = band(noise(d), 1500, 6000) * env_ad(len(t), 0.0005, 0.004)
    return normalise(tone + 0.6 * click, 0.55)  # a contact plays often: keep it quieter


def sfx_lose():
    d = 0.62
    out = np.zeros(ns(d))
    for i, n in enumerate([76, 72, 67, 60]):
        dur = 0.16 if i < 3 else 0.30
        t = t_axis(dur)
        f = note_hz(n)
        ph = 2 * np.pi * f * t - 2 * np.pi * f * 0.06 * t * t / dur  # each blip sags a little
        v = np.sin(ph) + 0.30 * np.sin(3 * ph) + 0.12 * np.sin(5 * ph)  # soft square
        v *= env_ad(len(t), 0.004, dur * 0.45)
        mixin(out, v, i * 0.13)
    return normalise(out, 0.75)


def sfx_goal():
    d = 1.0
    out = np.zeros(ns(d))
    for i, n in enumerate([84, 88, 91, 96]):
        mixin(out, bell(note_hz(n), d - i * 0.07, decay=0.30, bright=0.8) * (0.8 if i < 3 else 1.0), i * 0.07)
    mixin(out, 0.4 * bell(note_hz(103), 0.6, decay=0.15), 0.28)
    return normalise(out)


def sfx_launch():
    d = 0.55
    n = ns(d)
    thump = np.sin(sweep(140, 42, 0.22)) * env_ad(ns(0.22), 0.002, 0.06)
    out = np.zeros(n)
    mixin(out, thump, 0)
    wh = noise(d)
    # whoosh: noise whose band climbs, cross-fading through four bands
    bands = [band(wh, lo, lo * 3) for lo in (300, 600, 1200, 2400)]
    pos = np.linspace(0, len(bands) - 1, n)
    parts = sum(bd * np.clip(1 - np.abs(pos - i), 0, 1) for i, bd in enumerate(bands))
    sw = np.sin(np.pi * np.clip(np.arange(n) / n, 0, 1)) ** 1.5
    out += 0.55 * normalise(parts, 1.0) * sw
    return normalise(out)


def sfx_spring():
    d = 0.6
    t = t_axis(d)
    f = 200 + 230 * (1 - np.exp(-t / 0.05)) + 60 * np.sin(2 * np.pi * 14 * t) * np.exp(-t / 0.2)
    ph = 2 * np.pi * np.cumsum(f) / SR
    v = (np.sin(ph) + 0.25 * np.sin(2 * ph)) * env_ad(len(t), 0.003, 0.18)
    twang = band(noise(d), 2000, 7000) * env_ad(len(t), 0.0005, 0.01) * 0.4
    return normalise(v + twang)


def tick(freq=2400, dur=0.05, level=1.0):
    t = t_axis(dur)
    v = np.sin(2 * np.pi * freq * t) * env_ad(len(t), 0.0008, 0.008)
    v += 0.35 * band(noise(dur), 2000, 9000) * env_ad(len(t), 0.0003, 0.003)
    return v * level


def sfx_tick():
    return normalise(tick(), 0.7)


def sfx_count():
    """A one-second roll of ticks that climbs; the panel stops it when the star is full."""
    d = 1.0
    out = np.zeros(ns(d))
    k = 0
    at = 0.0
    while at < d - 0.06:
        mixin(out, tick(1500 * 2 ** (k / 14), 0.05, 0.8 + 0.2 * (k % 2)), at)
        at += 0.065
        k += 1
    return normalise(out, 0.7)


def sfx_reward():
    d = 1.0
    out = np.zeros(ns(d))
    for i, n in enumerate([79, 84, 88, 91, 96]):
        mixin(out, bell(note_hz(n), 0.7, decay=0.22, bright=0.6) * 0.7, i * 0.05)
    r = np.random.default_rng(5)
    for _ in range(26):
        at = r.uniform(0.05, 0.75)
        f = r.uniform(2500, 6500)
        mixin(out, 0.22 * bell(f, 0.2, decay=0.05, bright=0.2), at)
    shimmer = band(noise(d), 6000, 12000) * env_ad(ns(d), 0.05, 0.25) * 0.08
    return normalise(out + shimmer)


def sfx_click():
    d = 0.06
    t = t_axis(d)
    v = np.sin(2 * np.pi * 900 * t) * env_ad(len(t), 0.0008, 0.010)
    v += 0.6 * np.sin(2 * np.pi * 1800 * t) * env_ad(len(t), 0.0005, 0.004)
    v += 0.3 * band(noise(d), 1000, 5000) * env_ad(len(t), 0.0003, 0.002)
    return normalise(v, 0.8)


def sfx_shatter():
    d = 0.7
    n = ns(d)
    out = 0.8 * band(noise(d), 1800, 10000) * env_ad(n, 0.001, 0.07)
    r = np.random.default_rng(8)
    for _ in range(14):
        at = r.uniform(0.0, 0.35) ** 1.5
        f = r.uniform(1800, 5200)
        mixin(out, 0.5 * bell(f, 0.3, decay=0.04 + r.uniform(0, 0.05), bright=0.5), at)
    crack = band(noise(0.03), 200, 3000) * env_ad(ns(0.03), 0.0005, 0.008)
    mixin(out, 1.5 * crack, 0)
    return normalise(out)


def sfx_portal():
    d = 0.8
    t = t_axis(d)
    f = 260 * (3.2 ** (t / d))
    ph = 2 * np.pi * np.cumsum(f) / SR
    mod = np.sin(2 * np.pi * 7 * t)
    v = np.sin(ph + 2.2 * np.sin(ph * 1.5) * (0.5 + 0.5 * mod))
    v += 0.5 * np.sin(ph * 2.01)
    e = np.sin(np.pi * np.clip(t / d, 0, 1)) ** 0.8
    air = band(noise(d), 1500, 5000) * e * 0.25
    return normalise(v * e * 0.7 + air, 0.75)


def sfx_burst():
    """The ball popping when a run is lost (plays beside the descending lose blip)."""
    d = 0.35
    n = ns(d)
    pop = np.sin(sweep(600, 120, 0.12)) * env_ad(ns(0.12), 0.001, 0.03)
    out = 0.7 * band(noise(d), 400, 4000) * env_ad(n, 0.001, 0.05)
    mixin(out, pop, 0)
    return normalise(out, 0.8)


def sfx_place():
    d = 0.16
    t = t_axis(d)
    v = np.sin(sweep(260, 150, d)) * env_ad(len(t), 0.002, 0.035)
    v += 0.4 * band(noise(d), 300, 2500) * env_ad(len(t), 0.0005, 0.01)
    return normalise(v, 0.75)


def sfx_rotate():
    return normalise(tick(3200, 0.04, 1.0), 0.55)


def sfx_unlock():
    d = 0.9
    out = np.zeros(ns(d))
    for i, n in enumerate([72, 76, 79, 84]):
        mixin(out, bell(note_hz(n), 0.6, decay=0.25, bright=0.7), i * 0.09)
    return normalise(out)


def sfx_pause():
    d = 0.2
    out = np.zeros(ns(d))
    mixin(out, bell(note_hz(79), 0.18, decay=0.06, bright=0.3), 0)
    mixin(out, bell(note_hz(74), 0.12, decay=0.05, bright=0.3), 0.07)
    return normalise(out, 0.75)


SFX = [
    ("Contact", sfx_contact),
    ("Lose", sfx_lose),
    ("Burst", sfx_burst),
    ("Goal", sfx_goal),
    ("Launch", sfx_launch),
    ("Spring", sfx_spring),
    ("Count", sfx_count),
    ("Tick", sfx_tick),
    ("Reward", sfx_reward),
    ("Click", sfx_click),
    ("Shatter", sfx_shatter),
    ("Portal", sfx_portal),
    ("Place", sfx_place),
    ("Rotate", sfx_rotate),
    ("Unlock", sfx_unlock),
    ("Pause", sfx_pause),
]


# ---------------------------------------------------------------------------
# Music: 28 bars at 100 bpm (67.2 s), rendered circularly so the end runs into the start
# ---------------------------------------------------------------------------

BPM = 100
BEAT = 60 / BPM
BAR = 4 * BEAT

# chord = (root MIDI note, intervals)
MAJ, MIN = (0, 4, 7), (0, 3, 7)
C, Am, F, G, Dm, Em = (60, MAJ), (57, MIN), (53, MAJ), (55, MAJ), (62, MIN), (64, MIN)
SONG = (
    [C, Am, F, G, C, Am, Dm, G]  # A: arpeggios only
    + [F, G, Em, Am, F, G, C, C]  # B: melody enters
    + [Am, F, C, G, Am, F, Dm, G]  # C: melody, fuller drums
    + [C, Am, F, G]  # A': calm again, leading back to the top
)
SECTION = ["A"] * 8 + ["B"] * 8 + ["C"] * 8 + ["A"] * 4


class Loop:
    """A stereo buffer that wraps: a note running past the end continues at the start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * SR))
        self.buf = np.zeros((2, self.n))

    def add(self, sig, at, pan=0.0, gain=1.0):
        sig = fades(np.array(sig, dtype=np.float64), 0.0005, 0.012)
        i0 = int(round(at * SR)) % self.n
        idx = (np.arange(len(sig)) + i0) % self.n
        l, r = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
        np.add.at(self.buf[0], idx, sig * gain * l)
        np.add.at(self.buf[1], idx, sig * gain * r)


def pad_voice(freq, dur):
    t = t_axis(dur + 0.8)
    v = np.zeros_like(t)
    for k, a in [(1, 1.0), (2, 0.30), (3, 0.12), (4, 0.05)]:
        v += a * np.sin(2 * np.pi * freq * k * t * (1 + 0.0015 * (k - 1)))
    v += 0.6 * np.sin(2 * np.pi * freq * 1.004 * t)  # gentle chorus
    att = np.clip(t / 0.35, 0, 1)
    rel = np.clip((dur + 0.8 - t) / 0.8, 0, 1)
    return v * att * rel * (1 - 0.15 * np.clip(t / dur, 0, 1))


def pluck(freq, dur=0.6):
    t = t_axis(dur)
    v = np.sin(2 * np.pi * freq * t) * np.exp(-t / 0.25)
    v += 0.35 * np.sin(2 * np.pi * freq * 4 * t) * np.exp(-t / 0.03)
    v += 0.15 * np.sin(2 * np.pi * freq * 2 * t) * np.exp(-t / 0.12)
    return fades(v, 0.001, 0.05)


def bass(freq, dur):
    t = t_axis(dur)
    v = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(4 * np.pi * freq * t) * np.exp(-t / 0.1)
    return fades(v * np.exp(-t / 0.9), 0.004, 0.06)


def lead(freq, dur):
    t = t_axis(dur + 0.25)
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
    ph = 2 * np.pi * freq * np.cumsum(vib) / SR
    v = np.sin(ph) + 0.18 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
    att = np.clip(t / 0.03, 0, 1)
    rel = np.clip((dur + 0.25 - t) / 0.25, 0, 1)
    return v * att * rel * np.exp(-t / 2.0)


def kick():
    d = 0.35
    return np.sin(sweep(120, 45, d)) * env_ad(ns(d), 0.002, 0.09)


def snare():
    d = 0.25
    n = ns(d)
    return 0.6 * band(noise(d), 900, 7000) * env_ad(n, 0.001, 0.05) + 0.4 * np.sin(2 * np.pi * 190 * t_axis(d)) * env_ad(n, 0.001, 0.04)


def hat(open_=False):
    d = 0.12 if not open_ else 0.3
    return band(noise(d), 7000, 14000) * env_ad(ns(d), 0.0005, 0.015 if not open_ else 0.08)


def melody_for_bar(bar, chord, rng, prev):
    """A short phrase over one bar: chord tones on strong beats, steps between them."""
    root, iv = chord
    scale = [0, 2, 4, 5, 7, 9, 11]
    tones = [root + 12 + i for i in iv] + [root + 24 + iv[0]]
    rhythms = [
        [(0, 1), (1, 1), (2, 2)],
        [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
        [(0, 2), (2, 1), (3, 1)],
        [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)],
        [(0, 3), (3, 1)],
    ]
    rh = rhythms[(bar * 3 + (bar // 4)) % len(rhythms)]
    notes = []
    cur = prev
    for k, (pos, length) in enumerate(rh):
        strong = pos in (0, 2)
        if strong:
            cand = sorted(tones, key=lambda n: abs(n - cur))
            n = cand[0] if rng.random() < 0.6 or len(cand) < 2 else cand[1]
        else:
            step = rng.choice([-2, -1, 1, 2])
            n = cur + step
            while (n % 12) not in scale:
                n += 1 if step > 0 else -1
        n = int(min(max(n, 67), 86))
        notes.append((pos, length, n))
        cur = n
    return notes, cur


def music():
    bars = len(SONG)
    total = bars * BAR
    song = Loop(total)
    rng = np.random.default_rng(42)
    prev = 76
    for b, chord in enumerate(SONG):
        at = b * BAR
        sec = SECTION[b]
        root, iv = chord
        # pad: the chord held for the bar
        for j, i in enumerate(iv):
            song.add(pad_voice(note_hz(root + i), BAR), at, pan=(-0.5, 0.0, 0.5)[j], gain=0.055)
        # bass on 1, 3 and the and-of-4
        for pos, length in [(0, 1.5), (2, 1.2), (3.5, 0.5)]:
            n = root - 24 if pos != 3.5 else root - 24 + (7 if b % 2 else 12)
            song.add(bass(note_hz(n), length * BEAT), at + pos * BEAT, gain=0.26)
        # arpeggio in eighths
        pattern = [0, 1, 2, 1, 3, 1, 2, 1]
        arp = [root + i for i in iv] + [root + 12]
        for k, p in enumerate(pattern):
            g = 0.10 if sec == "A" else 0.07
            song.add(pluck(note_hz(arp[p] + 12)), at + k * BEAT / 2, pan=0.35 if k % 2 else -0.35, gain=g)
        # melody in B and C
        if sec in ("B", "C"):
            phrase, prev = melody_for_bar(b, chord, rng, prev)
            for pos, length, n in phrase:
                song.add(lead(note_hz(n), length * BEAT * 0.95), at + pos * BEAT, pan=0.1, gain=0.16)
        # drums
        song.add(kick(), at, gain=0.45)
        song.add(kick(), at + 2 * BEAT, gain=0.38)
        if sec != "A" or b % 4 == 3:
            song.add(snare(), at + BEAT, gain=0.16)
            song.add(snare(), at + 3 * BEAT, gain=0.18)
        for k in range(8):
            song.add(hat(open_=(k == 7 and sec == "C")), at + k * BEAT / 2, pan=0.4, gain=0.05 + 0.02 * (k % 2 == 0))
    # circular reverb: convolving around the loop keeps the seam seamless
    ir_len = ns(1.6)
    ir = RNG.standard_normal(ir_len) * np.exp(-np.arange(ir_len) / (0.45 * SR))
    ir = band(ir, 200, 6000)
    ir /= np.sqrt(np.sum(ir * ir))
    out = np.zeros_like(song.buf)
    for ch in range(2):
        h = np.zeros(song.n)
        h[:ir_len] = np.roll(ir, ch * 37)
        wet = np.fft.irfft(np.fft.rfft(song.buf[ch]) * np.fft.rfft(h), song.n)
        out[ch] = song.buf[ch] + 0.22 * wet
    out = np.tanh(out * 1.2) / 1.2
    return out * (0.85 / np.max(np.abs(out)))


# ---------------------------------------------------------------------------


def write(name, data, use_wav):
    data = np.atleast_2d(data)
    pcm = (np.clip(data, -1, 1) * 32767).astype("<i2")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(pcm.shape[0])
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.T.tobytes())
        if use_wav:
            shutil.copy(wav, os.path.join(OUT, name + ".wav"))
            return name + ".wav"
        q = "3" if pcm.shape[0] == 2 else "5"
        subprocess.run(
            ["oggenc", "-Q", "-q", q, "-s", "1", "-o", os.path.join(OUT, name + ".ogg"), wav],
            check=True,
        )
        return name + ".ogg"


def main():
    use_wav = "--wav" in sys.argv or shutil.which("oggenc") is None
    for name, fn in SFX:
        raw = fn().astype(np.float64)
        x = fades(raw.copy())
        x *= np.max(np.abs(raw)) / np.max(np.abs(x))  # the fades must not lower the level
        assert len(x) <= SR, name + " is longer than a second"
        print(write(name, x, use_wav), f"{len(x) / SR:.2f}s", flush=True)
    m = music()
    print(write("Music", m, use_wav), f"{m.shape[1] / SR:.1f}s", flush=True)


if __name__ == "__main__":
    main()
