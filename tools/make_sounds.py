#!/usr/bin/env python3
"""Synthesizes every sound effect of Sidetrack and composes its music into data/Sounds/, with the manifest
(manifest.json) the game loads its clips from.

Nothing is recorded or sampled: every clip is built here from oscillators (band-limited wavetables, FM),
seeded noise, one-pole and biquad filters, envelopes, echo and a small reverb, in the Python standard
library alone. Run it from anywhere:

    python3 tools/make_sounds.py                 # regenerates data/Sounds/
    python3 tools/make_sounds.py /tmp/Sounds     # writes into /tmp/Sounds instead
    python3 tools/make_sounds.py --check [DIR]   # decodes the written files and verifies them and the manifest
    python3 tools/make_sounds.py --report [DIR]  # prints every clip's level and energy per band

Decisions:
- Short effects stay 16-bit mono WAV at 22050 Hz; anything longer than half a second, the loops and the
  music are OGG Vorbis (oggenc, from vorbis-tools). Jingles, music and ambience are rendered at 32000 Hz.
- Every clip is verified before it is written and again once decoded: no clipping (peak under 0.89), no DC,
  not silent; one-shots start and end at zero behind a fade of a few milliseconds; loops join without a
  step. A clip that fails stops the generator with the reason.
- Loops are seamless by construction rather than by a cross-fade: their notes and noise bursts are added
  around a ring (what spills past the end lands at the start), every oscillator runs a whole number of
  cycles per loop, and filters and reverbs run over two turns of the ring so that the kept second turn
  starts in the state the first one ended in.
- The ambience layers are all one length with the master, in A minor pentatonic and without a beat, so
  that the layered music can start a layer at the master's time and any mix sits over the main music.
- Output is reproducible: every clip draws from its own random source seeded by its name, and oggenc gets
  a fixed stream serial number.
"""
import argparse
import array
import hashlib
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "Sounds")
SR_FX = 22050
SR_MUSIC = 32000
TAU = 2.0 * math.pi
OGG_QUALITY = "5"
OGG_SERIAL = "20270101"

# Levels (linear): effects peak at about -3 dBFS, the music is mastered to about -18 dBFS RMS.
FX_PEAK = 0.708
MUSIC_RMS = 0.126
MUSIC_CEILING = 0.84
PEAK_LIMIT = 0.89
DC_LIMIT = 0.005
SILENT_RMS = 0.01


# ---------------------------------------------------------------- basic buffers

def n_of(seconds, sr):
    return int(round(seconds * sr))


def zeros(n):
    return [0.0] * n


def add(dst, src, offset=0, gain=1.0):
    """Adds src into dst from offset; what falls outside dst is dropped."""
    n = len(dst)
    start = max(0, -offset)
    stop = min(len(src), n - offset)
    for i in range(start, stop):
        dst[offset + i] += gain * src[i]


def add_ring(dst, src, offset, gain=1.0):
    """Adds src into dst as a ring: what runs past the end continues at the start."""
    n = len(dst)
    j = offset % n
    for v in src:
        dst[j] += gain * v
        j += 1
        if j == n:
            j = 0


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scaled(a, g):
    return [x * g for x in a]


def mix(*parts):
    """Sums (gain, buffer) pairs of equal length."""
    n = len(parts[0][1])
    out = zeros(n)
    for g, buf in parts:
        for i in range(n):
            out[i] += g * buf[i]
    return out


def peak_of(x):
    return max(max(x), -min(x)) if x else 0.0


def rms_of(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def ring_freq(f, seconds):
    """The frequency nearest f that runs a whole number of cycles in a loop of that length."""
    return max(1, round(f * seconds)) / seconds


def cents(f, c):
    return f * 2.0 ** (c / 1200.0)


# ---------------------------------------------------------------- oscillators

TABLE_SIZE = 8192
TABLE_MASK = TABLE_SIZE - 1
_tables = {}


def wavetable(partials):
    """One cycle of the sum of (harmonic, amplitude) partials, normalized to a peak of 1."""
    key = tuple(partials)
    t = _tables.get(key)
    if t is None:
        t = zeros(TABLE_SIZE)
        for k, a in partials:
            w = TAU * k / TABLE_SIZE
            for i in range(TABLE_SIZE):
                t[i] += a * math.sin(w * i)
        p = peak_of(t) or 1.0
        t = [v / p for v in t]
        _tables[key] = t
    return t


def harmonics_for(freq, sr, limit=40, ceiling=9000.0):
    return max(1, min(limit, int(min(0.45 * sr, ceiling) / max(freq, 1.0))))


def saw_table(freq, sr, limit=40, ceiling=9000.0):
    nh = harmonics_for(freq, sr, limit, ceiling)
    return wavetable([(k, 1.0 / k) for k in range(1, nh + 1)])


def square_table(freq, sr, limit=40, ceiling=9000.0):
    nh = harmonics_for(freq, sr, limit, ceiling)
    return wavetable([(k, 1.0 / k) for k in range(1, nh + 1, 2)])


def tri_table(freq, sr, limit=15, ceiling=9000.0):
    nh = harmonics_for(freq, sr, limit, ceiling)
    return wavetable([(k, (-1.0) ** ((k - 1) // 2) / (k * k)) for k in range(1, nh + 1, 2)])


SINE = None


def sine_table():
    global SINE
    if SINE is None:
        SINE = wavetable([(1, 1.0)])
    return SINE


def osc(table, freq, n, sr, phase=0.0):
    """Reads a wavetable at freq (a number, or one value per sample) for n samples."""
    out = zeros(n)
    scale = TABLE_SIZE / sr
    p = (phase % 1.0) * TABLE_SIZE
    if isinstance(freq, (int, float)):
        inc = freq * scale
        for i in range(n):
            out[i] = table[int(p) & TABLE_MASK]
            p += inc
            if p >= TABLE_SIZE:
                p -= TABLE_SIZE
    else:
        for i in range(n):
            out[i] = table[int(p) & TABLE_MASK]
            p += freq[i] * scale
            if p >= TABLE_SIZE:
                p -= TABLE_SIZE
    return out


def sine(freq, n, sr, phase=0.0):
    return osc(sine_table(), freq, n, sr, phase)


def glide(f0, f1, n, shape=1.0):
    """Exponential sweep from f0 to f1; shape > 1 reaches f1 sooner."""
    if n <= 1:
        return [f0] * n
    r = math.log(f1 / f0)
    return [f0 * math.exp(r * (1.0 - (1.0 - i / (n - 1)) ** shape)) for i in range(n)]


def fm(fc, ratio, index, n, sr, phase=0.0):
    """Two-operator FM: a sine carrier at fc (number or per-sample list) modulated at fc * ratio."""
    out = zeros(n)
    const_f = isinstance(fc, (int, float))
    const_i = isinstance(index, (int, float))
    pc = phase * TAU
    pm = 0.0
    k = TAU / sr
    sin = math.sin
    for i in range(n):
        f = fc if const_f else fc[i]
        idx = index if const_i else index[i]
        out[i] = sin(pc + idx * sin(pm))
        pc += k * f
        pm += k * f * ratio
    return out


def noise(n, rng):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def partials_tone(freq, n, sr, partials, decay, phase_rng=None):
    """Additive tone: (ratio, amplitude, decay factor) partials, each with its own exponential decay."""
    out = zeros(n)
    for ratio, amp, dk in partials:
        f = freq * ratio
        if f > min(0.45 * sr, 9500.0):
            continue
        ph = phase_rng.random() if phase_rng else 0.0
        add(out, mul(sine(f, n, sr, ph), env_perc(n, sr, 0.002, decay * dk)), 0, amp)
    return out


# ---------------------------------------------------------------- envelopes

def env_perc(n, sr, attack, decay):
    """Linear attack, then an exponential decay with time constant `decay` seconds."""
    a = max(1, n_of(attack, sr))
    k = math.exp(-1.0 / max(1e-4, decay * sr))
    out = zeros(n)
    v = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = v
            v *= k
    return out


def env_lines(n, sr, points, power=1.0):
    """Piecewise-linear envelope through (seconds, value) points, optionally raised to a power."""
    out = zeros(n)
    pts = [(t * sr, v) for t, v in points]
    j = 0
    for i in range(n):
        while j + 1 < len(pts) - 1 and i >= pts[j + 1][0]:
            j += 1
        t0, v0 = pts[j]
        t1, v1 = pts[min(j + 1, len(pts) - 1)]
        if i <= t0 or t1 <= t0:
            v = v0 if i <= t0 else v1
        elif i >= t1:
            v = v1
        else:
            v = v0 + (v1 - v0) * (i - t0) / (t1 - t0)
        out[i] = v ** power if power != 1.0 else v
    return out


def env_adsr(n, sr, a, d, s, r):
    """Attack, decay to sustain, release over the last r seconds."""
    na = max(1, n_of(a, sr))
    nr = max(1, min(n_of(r, sr), n - na))
    kd = math.exp(-1.0 / max(1e-4, d * sr))
    out = zeros(n)
    v = 1.0
    for i in range(n - nr):
        if i < na:
            v = i / na
        else:
            v = s + (v - s) * kd
        out[i] = v
    for i in range(nr):
        out[n - nr + i] = v * (1.0 - i / nr)
    return out


def fade(x, sr, fade_in=0.003, fade_out=0.02):
    """Raised-cosine fades at both ends, so a clip starts and ends at zero."""
    n = len(x)
    ni = min(n // 2, max(1, n_of(fade_in, sr)))
    no = min(n // 2, max(1, n_of(fade_out, sr)))
    for i in range(ni):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / ni)
    for i in range(no):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / no)
    return x


# ---------------------------------------------------------------- filters and effects

def lowpass1(x, fc, sr):
    out = zeros(len(x))
    y = 0.0
    a = 1.0 - math.exp(-TAU * fc / sr)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass1(x, fc, sr):
    lp = lowpass1(x, fc, sr)
    return [a - b for a, b in zip(x, lp)]


def _biquad_coefs(kind, f, q, sr):
    f = min(max(f, 10.0), 0.47 * sr)
    w = TAU * f / sr
    c = math.cos(w)
    al = math.sin(w) / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    else:  # band-pass with a peak gain of 1
        b0, b1, b2 = al, 0.0, -al
    a0 = 1 + al
    return b0 / a0, b1 / a0, b2 / a0, -2 * c / a0, (1 - al) / a0


def biquad(x, kind, f, q, sr, step=16):
    """RBJ biquad (lp, hp, bp); f is a number or one cutoff per sample (coefficients follow it every
    `step` samples)."""
    n = len(x)
    out = zeros(n)
    x1 = x2 = y1 = y2 = 0.0
    if isinstance(f, (int, float)):
        b0, b1, b2, a1, a2 = _biquad_coefs(kind, f, q, sr)
        for i in range(n):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        return out
    for s in range(0, n, step):
        b0, b1, b2, a1, a2 = _biquad_coefs(kind, f[s], q, sr)
        for i in range(s, min(n, s + step)):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
    return out


def ring_filter(fn, x, *lists):
    """Runs fn over two turns of a ring (x and any per-sample parameter lists doubled) and keeps the second,
    which starts in the state the first ended in: the result loops without a seam."""
    n = len(x)
    doubled = [lst + lst for lst in lists]
    return fn(x + x, *doubled)[n:]


def echo(x, sr, delay, feedback, wet):
    d = max(1, n_of(delay, sr))
    buf = zeros(d)
    out = zeros(len(x))
    j = 0
    for i, v in enumerate(x):
        e = buf[j]
        buf[j] = v + e * feedback
        out[i] = v + wet * e
        j += 1
        if j == d:
            j = 0
    return out


def reverb(x, sr, room=0.82, damp=0.35, wet=0.25, dry=1.0):
    """A small Schroeder reverb: four damped combs in parallel, two all-passes in series."""
    n = len(x)
    acc = zeros(n)
    for length in (1116, 1277, 1422, 1557):
        d = max(1, int(length * sr / 44100))
        buf = zeros(d)
        j = 0
        store = 0.0
        for i in range(n):
            o = buf[j]
            store = o * (1.0 - damp) + store * damp
            buf[j] = x[i] + store * room
            acc[i] += o
            j += 1
            if j == d:
                j = 0
    for length in (556, 341):
        d = max(1, int(length * sr / 44100))
        buf = zeros(d)
        j = 0
        for i in range(n):
            b = buf[j]
            v = acc[i]
            acc[i] = b - v
            buf[j] = v + b * 0.5
            j += 1
            if j == d:
                j = 0
    g = wet * 0.25
    return [dry * a + g * b for a, b in zip(x, acc)]


def soft_clip(x, ceiling, knee=0.7):
    """Leaves samples below knee * ceiling alone and bends the rest smoothly towards the ceiling."""
    t = knee * ceiling
    room = ceiling - t
    out = zeros(len(x))
    tanh = math.tanh
    for i, v in enumerate(x):
        a = abs(v)
        if a > t:
            a = t + room * tanh((a - t) / room)
            v = a if v > 0 else -a
        out[i] = v
    return out


def normalize_peak(x, target):
    p = peak_of(x) or 1.0
    return scaled(x, target / p)


def remove_mean(x):
    m = sum(x) / len(x)
    return [v - m for v in x]


# ---------------------------------------------------------------- finishing

def finish_oneshot(x, sr, peak=FX_PEAK, fade_in=0.003, fade_out=0.02):
    x = highpass1(x, 25.0, sr)
    x = fade(x, sr, fade_in, fade_out)
    return normalize_peak(x, peak)


def finish_loop(x, peak=FX_PEAK):
    return normalize_peak(remove_mean(x), peak)


def finish_to_rms(x, target_rms, ceiling):
    x = remove_mean(x)
    x = scaled(x, target_rms / (rms_of(x) or 1.0))
    if peak_of(x) > ceiling:
        x = soft_clip(x, ceiling)
        x = remove_mean(x)
    return x


# ---------------------------------------------------------------- sound sources shared by the effects

def band_noise(n, sr, rng, f, q, kind="bp"):
    """Seeded white noise through a biquad whose cutoff f is a number or a per-sample list."""
    return biquad(noise(n, rng), kind, f, q, sr)


def grain_am(n, sr, rng, rate, floor=0.0):
    """A rough, grainy amplitude: rectified noise smoothed at `rate` Hz, from floor to about 1."""
    g = lowpass1(lowpass1(noise(n, rng), rate, sr), rate, sr)
    p = peak_of(g) or 1.0
    return [floor + (1.0 - floor) * abs(v) / p for v in g]


def thump(sr, f0, f1, dur, decay, drop=0.03):
    """A pitched body hit: a sine falling from f0 to f1 with a quick decay."""
    n = n_of(dur, sr)
    freqs = [f1 + (f0 - f1) * math.exp(-i / (drop * sr)) for i in range(n)]
    tone = osc(wavetable([(1, 1.0), (2, 0.12)]), freqs, n, sr)
    return mul(tone, env_perc(n, sr, 0.002, decay))


def click(sr, rng, f, q, dur, decay):
    n = n_of(dur, sr)
    return mul(band_noise(n, sr, rng, f, q), env_perc(n, sr, 0.0005, decay))


def bell(freq, dur, sr, decay, bright=1.0, rng=None):
    """A glassy bell: harmonic partials with a faint inharmonic shimmer, upper partials dying sooner."""
    parts = [(1.0, 1.0, 1.0), (2.0, 0.32 * bright, 0.55), (3.0, 0.14 * bright, 0.4),
             (4.16, 0.07 * bright, 0.25), (5.43, 0.03 * bright, 0.18)]
    return partials_tone(freq, n_of(dur, sr), sr, parts, decay, rng)


def metal(freq, dur, sr, decay, rng):
    """Struck sheet metal: inharmonic partials in beating pairs."""
    parts = []
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (2.32, 0.7, 0.7), (3.87, 0.5, 0.5), (5.12, 0.35, 0.35),
                           (7.3, 0.2, 0.25), (9.6, 0.12, 0.18)):
        parts.append((ratio, amp, dk))
        parts.append((ratio * 1.013, amp * 0.6, dk * 0.9))
    return partials_tone(freq, n_of(dur, sr), sr, parts, decay, rng)


def synth_voice(freq, n, sr, shape="saw", detune=8.0, voices=2, cutoff=3000.0, q=0.8, env=None,
                vibrato=0.0, vib_rate=5.5, rng=None):
    """Detuned unison of band-limited saws or squares through a low-pass; cutoff may follow a list."""
    out = zeros(n)
    fmax = freq * 2.0 ** (max(detune, 0.0) / 1200.0)
    table = (saw_table if shape == "saw" else square_table)(fmax * (1 + vibrato), sr)
    for v in range(voices):
        c = 0.0 if voices == 1 else detune * (2.0 * v / (voices - 1) - 1.0)
        f = cents(freq, c)
        if vibrato:
            lfo = sine(vib_rate, n, sr, 0.25 * v)
            delay = n_of(0.12, sr)
            fr = [f * (1.0 + vibrato * lfo[i] * min(1.0, i / delay)) for i in range(n)]
        else:
            fr = f
        ph = rng.random() if rng else 0.37 * v
        add(out, osc(table, fr, n, sr, ph), 0, 1.0 / voices)
    out = biquad(out, "lp", cutoff, q, sr)
    if env is not None:
        out = mul(out, env)
    return out


# ---------------------------------------------------------------- one-shot effects (22050 Hz)

def fx_coin_pickup(rng):
    sr = SR_FX
    out = zeros(n_of(0.25, sr))

    def chime(f, dur, decay):
        # Four harmonics only: sped up two and a half times for a long coin chain, it still stays clear of
        # the top of the audible range.
        x = partials_tone(f, n_of(dur, sr), sr, [(1, 1.0, 1.0), (2, 0.55, 0.8), (3, 0.5, 0.65), (4, 0.22, 0.5)],
                          decay)
        return fade(x, sr, 0.002, 0.012)

    add(out, chime(987.77, 0.085, 0.05), 0, 0.8)    # B5 ...
    add(out, chime(1318.51, 0.19, 0.07), n_of(0.06, sr))  # ... up to E6
    return finish_oneshot(out, sr, fade_out=0.03)


def arpeggio(sr, notes, spacing, dur, voice):
    out = zeros(n_of(dur, sr))
    for i, m in enumerate(notes):
        add(out, voice(hz(m), i), n_of(i * spacing, sr), 1.0)
    return out


def fx_powerup_pickup(rng):
    sr = SR_FX
    n = n_of(0.6, sr)
    notes = [69, 72, 76, 81, 84, 88]   # A minor climbing two octaves

    def voice(f, i):
        m = n_of(0.3, sr)
        body = mul(fm(f, 2.0, [1.5 * math.exp(-j / (0.04 * sr)) for j in range(m)], m, sr),
                   env_perc(m, sr, 0.003, 0.09))
        return add_to(body, bell(f * 2.0, 0.3, sr, 0.06), 0.25)

    out = arpeggio(sr, notes, 0.055, 0.6, voice)
    sparkle = mul(band_noise(n, sr, rng, glide(2500, 7000, n), 2.0),
                  env_lines(n, sr, [(0, 0), (0.25, 1.0), (0.6, 0)], 2.0))
    add(out, sparkle, 0, 0.12)
    out = echo(out, sr, 0.09, 0.3, 0.35)
    return finish_oneshot(out, sr, fade_out=0.06)


def add_to(a, b, gain):
    add(a, b, 0, gain)
    return a


def fx_powerup_down(rng):
    sr = SR_FX
    n = n_of(0.6, sr)
    f = glide(880.0, 110.0, n, 0.8)
    trem = [0.75 + 0.25 * math.cos(TAU * (9.0 + 10.0 * i / n) * i / sr) for i in range(n)]
    cutoff = glide(5000.0, 400.0, n)
    tone = zeros(n)
    add(tone, osc(saw_table(880, sr), f, n, sr), 0, 0.6)
    add(tone, osc(square_table(880, sr), [v * 1.006 for v in f], n, sr, 0.3), 0, 0.4)
    tone = biquad(tone, "lp", cutoff, 2.0, sr)
    out = mul(mul(tone, trem), env_lines(n, sr, [(0, 0), (0.01, 1), (0.35, 0.7), (0.6, 0)]))
    return finish_oneshot(out, sr, fade_out=0.05)


def whoosh(sr, rng, dur, f0, f1, q, points, power=2.0, shape=1.0):
    n = n_of(dur, sr)
    x = band_noise(n, sr, rng, glide(f0, f1, n, shape), q)
    return mul(x, env_lines(n, sr, points, power))


def fx_dodge_left(rng):
    sr = SR_FX
    out = whoosh(sr, rng, 0.22, 520, 2300, 1.4, [(0, 0), (0.07, 1), (0.22, 0)])
    add(out, whoosh(sr, rng, 0.22, 260, 700, 1.0, [(0, 0), (0.05, 1), (0.18, 0)]), 0, 0.35)
    return finish_oneshot(lowpass1(out, 7000, sr), sr)


def fx_dodge_right(rng):
    sr = SR_FX
    out = whoosh(sr, rng, 0.22, 640, 2800, 1.2, [(0, 0), (0.085, 1), (0.22, 0)], shape=1.4)
    add(out, whoosh(sr, rng, 0.22, 300, 820, 1.0, [(0, 0), (0.06, 1), (0.19, 0)]), 0, 0.3)
    return finish_oneshot(lowpass1(out, 7000, sr), sr)


def fx_jump(rng):
    sr = SR_FX
    n = n_of(0.3, sr)
    out = whoosh(sr, rng, 0.3, 380, 3000, 1.3, [(0, 0), (0.05, 1), (0.3, 0)], shape=0.8)
    base = glide(170.0, 520.0, n, 1.6)
    wob = [base[i] * (1.0 + 0.08 * math.sin(TAU * 28 * i / sr) * math.exp(-i / (0.06 * sr))) for i in range(n)]
    spring = mul(osc(tri_table(520, sr), wob, n, sr), env_perc(n, sr, 0.003, 0.07))
    add(out, spring, 0, 0.8)
    return finish_oneshot(out, sr, fade_out=0.04)


def fx_roll(rng):
    sr = SR_FX
    n = n_of(0.35, sr)
    out = whoosh(sr, rng, 0.35, 650, 220, 0.9, [(0, 0), (0.06, 1), (0.22, 0.7), (0.35, 0)], power=1.5)
    rumble = mul(lowpass1(lowpass1(noise(n, rng), 180, sr), 180, sr), grain_am(n, sr, rng, 35, 0.3))
    add(out, mul(rumble, env_lines(n, sr, [(0, 0), (0.04, 1), (0.3, 0.5), (0.35, 0)])), 0, 2.5)
    return finish_oneshot(out, sr)


def fx_land(rng):
    sr = SR_FX
    n = n_of(0.15, sr)
    out = zeros(n)
    add(out, thump(sr, 130, 52, 0.15, 0.045), 0, 0.45)
    add(out, click(sr, rng, 900, 0.7, 0.15, 0.02), 0, 0.9)
    add(out, click(sr, rng, 260, 2.5, 0.15, 0.03), 0, 1.6)   # the shoes' soles and the ground's thud
    add(out, mul(lowpass1(noise(n, rng), 2500, sr), env_perc(n, sr, 0.001, 0.008)), 0, 0.15)
    return finish_oneshot(out, sr)


def fx_stumble(rng):
    sr = SR_FX
    n = n_of(0.4, sr)
    out = zeros(n)
    add(out, thump(sr, 110, 45, 0.3, 0.08), 0, 1.0)
    scuff = mul(band_noise(n, sr, rng, glide(2200, 1100, n), 0.9), grain_am(n, sr, rng, 45, 0.1))
    add(out, mul(scuff, env_lines(n, sr, [(0, 0), (0.03, 1), (0.12, 0.8), (0.4, 0)], 1.5)), 0, 1.8)
    add(out, thump(sr, 180, 90, 0.2, 0.04), n_of(0.11, sr), 0.35)  # the second foot catching the fall
    return finish_oneshot(out, sr, fade_out=0.04)


def grains(n, sr, rng, count, span, length, decay, amp_decay, start=0.0):
    """Sparse noise grains, denser and louder at first: crackle for leaves, debris and shards."""
    out = zeros(n)
    for _ in range(count):
        t = start + span * rng.random() ** 1.8
        m = n_of(length * (0.5 + rng.random()), sr)
        g = mul(noise(m, rng), env_perc(m, sr, 0.0005, decay * (0.5 + rng.random())))
        add(out, g, n_of(t, sr), (0.3 + 0.7 * rng.random()) * math.exp(-(t - start) / amp_decay))
    return out


def fx_stumble_bush(rng):
    sr = SR_FX
    n = n_of(0.45, sr)
    leaves = grains(n, sr, rng, 140, 0.38, 0.012, 0.004, 0.18)
    leaves = biquad(biquad(leaves, "hp", 1400, 0.7, sr), "lp", 6500, 0.7, sr)
    swish = mul(band_noise(n, sr, rng, 3000, 0.6), env_lines(n, sr, [(0, 0), (0.03, 1), (0.4, 0)], 2.0))
    out = zeros(n)
    add(out, leaves, 0, 1.0)
    add(out, swish, 0, 0.35)
    add(out, thump(sr, 95, 50, 0.2, 0.05), 0, 0.45)
    add(out, click(sr, rng, 1300, 3.0, 0.05, 0.01), n_of(0.025, sr), 0.6)  # a twig snaps
    return finish_oneshot(out, sr, fade_out=0.04)


def fx_stumble_side(rng):
    sr = SR_FX
    n = n_of(0.4, sr)
    src = mul(noise(n, rng), grain_am(n, sr, rng, 70, 0.2))
    scrape = zeros(n)
    for f, q, g in ((1250, 4.0, 0.5), (2350, 9.0, 1.0), (3450, 11.0, 0.7)):
        add(scrape, biquad(src, "bp", f, q, sr), 0, g)
    scrape = mul(scrape, env_lines(n, sr, [(0, 0), (0.02, 1), (0.25, 0.6), (0.4, 0)]))
    out = zeros(n)
    add(out, scrape, 0, 1.0)
    add(out, metal(520, 0.4, sr, 0.16, rng), 0, 0.55)
    add(out, thump(sr, 120, 60, 0.2, 0.05), 0, 0.5)
    return finish_oneshot(out, sr, fade_out=0.04)


def fx_die(rng):
    sr = SR_FX
    n = n_of(1.0, sr)
    out = zeros(n)
    add(out, thump(sr, 90, 32, 0.8, 0.22, 0.05), 0, 1.0)
    add(out, mul(lowpass1(lowpass1(noise(n, rng), 1100, sr), 1100, sr), env_perc(n, sr, 0.001, 0.09)), 0, 1.4)
    add(out, metal(210, 1.0, sr, 0.42, rng), 0, 0.5)
    add(out, metal(330, 0.8, sr, 0.2, rng), n_of(0.13, sr), 0.3)  # it bounces once
    add(out, thump(sr, 70, 35, 0.4, 0.1), n_of(0.13, sr), 0.4)
    debris = grains(n, sr, rng, 60, 0.8, 0.01, 0.004, 0.35, start=0.08)
    debris = biquad(biquad(debris, "bp", 2600, 0.6, sr), "lp", 6000, 0.7, sr)
    add(out, debris, 0, 0.8)
    out = reverb(out, sr, room=0.78, damp=0.45, wet=0.35)
    return finish_oneshot(out, sr, fade_out=0.12)


def fx_helmet_start(rng):
    sr = SR_FX
    n = n_of(0.6, sr)
    out = zeros(n)
    z = n_of(0.11, sr)
    zap = mul(fm(glide(1900, 260, z, 1.5), 1.41, 3.0, z, sr), env_perc(z, sr, 0.001, 0.05))
    add(out, zap, 0, 0.6)
    m = n - n_of(0.05, sr)
    rise = glide(90.0, 180.0, m, 0.9)
    hum = zeros(m)
    for c in (-9.0, 0.0, 9.0):
        add(hum, osc(saw_table(190, sr, 30, 6000), [cents(f, c) for f in rise], m, sr, rng.random()), 0, 0.33)
    hum = biquad(hum, "lp", glide(250, 3200, m, 0.7), 1.6, sr)
    hum = mul(hum, env_lines(m, sr, [(0, 0), (0.25, 0.8), (0.45, 1), (0.55, 0)]))
    add(out, hum, n_of(0.05, sr), 0.9)
    for k, t in enumerate((0.3, 0.38, 0.46)):
        add(out, bell(hz(81 + 3 * k), 0.12, sr, 0.03), n_of(t, sr), 0.12)
    return finish_oneshot(out, sr, fade_out=0.05)


def fx_helmet_powerdown(rng):
    sr = SR_FX
    n = n_of(0.6, sr)
    fall = glide(200.0, 45.0, n, 0.8)
    hum = zeros(n)
    for c in (-10.0, 0.0, 10.0):
        add(hum, osc(saw_table(210, sr, 30, 6000), [cents(f, c) for f in fall], n, sr, rng.random()), 0, 0.33)
    hum = biquad(hum, "lp", glide(2800, 180, n), 1.4, sr)
    stutter = [0.6 + 0.4 * math.cos(TAU * (7.0 * i / sr + 9.0 * (i / sr) ** 2)) for i in range(n)]
    out = mul(mul(hum, stutter), env_lines(n, sr, [(0, 0), (0.01, 1), (0.3, 0.8), (0.6, 0)]))
    fizz = mul(band_noise(n, sr, rng, 3200, 1.5), env_perc(n, sr, 0.001, 0.05))
    add(out, fizz, 0, 0.3)
    return finish_oneshot(out, sr, fade_out=0.05)


def fx_helmet_crash(rng):
    sr = SR_FX
    n = n_of(0.7, sr)
    # Crunch: noise with a rough, stepped amplitude, as the board's shell cracks.
    steps = zeros(n)
    i = 0
    while i < n:
        length = n_of(0.003 + 0.006 * rng.random(), sr)
        level = rng.random() ** 2
        for j in range(i, min(n, i + length)):
            steps[j] = level
        i += length
    crunch = mul(noise(n, rng), steps)
    crunch = biquad(biquad(crunch, "lp", 3800, 0.7, sr), "hp", 250, 0.7, sr)
    crunch = mul(crunch, env_lines(n, sr, [(0, 0), (0.005, 1), (0.18, 0.5), (0.3, 0)]))
    out = zeros(n)
    add(out, crunch, 0, 1.0)
    add(out, thump(sr, 140, 50, 0.4, 0.07), 0, 0.9)
    # Plastic shards: short high ticks scattered and fading.
    for _ in range(26):
        t = 0.02 + 0.55 * rng.random() ** 1.6
        f = 2400 + 4000 * rng.random()
        m = n_of(0.04, sr)
        tick = mul(sine(f, m, sr), env_perc(m, sr, 0.0005, 0.006 + 0.01 * rng.random()))
        add(out, tick, n_of(t, sr), 0.5 * math.exp(-t / 0.3) * (0.4 + 0.6 * rng.random()))
    out = reverb(out, sr, room=0.7, damp=0.5, wet=0.2)
    return finish_oneshot(out, sr, fade_out=0.08)


def fx_turbo_headstart(rng):
    sr = SR_FX
    n = n_of(0.8, sr)
    cutoff = env_lines(n, sr, [(0, 300), (0.04, 4500), (0.25, 1800), (0.8, 900)])
    roar = biquad(noise(n, rng), "lp", cutoff, 0.9, sr)
    roar = mul(roar, env_lines(n, sr, [(0, 0), (0.015, 1), (0.15, 0.75), (0.55, 0.55), (0.8, 0)]))
    rumble = lowpass1(lowpass1(noise(n, rng), 110, sr), 110, sr)
    rumble = mul(rumble, env_lines(n, sr, [(0, 0), (0.03, 1), (0.6, 0.6), (0.8, 0)]))
    whine = zeros(n)
    rise = glide(180.0, 720.0, n, 1.2)
    for c in (-7.0, 7.0):
        add(whine, osc(saw_table(760, sr, 20, 5000), [cents(f, c) for f in rise], n, sr, rng.random()), 0, 0.5)
    whine = mul(biquad(whine, "lp", 2200, 0.9, sr), env_lines(n, sr, [(0, 0), (0.1, 0.6), (0.5, 1), (0.8, 0)]))
    pop = mul(band_noise(n, sr, rng, 1200, 0.8), env_perc(n, sr, 0.0005, 0.025))
    out = mix((1.0, roar), (6.0, rumble), (0.25, whine), (0.9, pop))
    out = reverb(out, sr, room=0.7, damp=0.5, wet=0.2)
    return finish_oneshot(out, sr, fade_out=0.08)


def fx_spring(rng):
    sr = SR_FX
    n = n_of(0.5, sr)
    base = glide(190.0, 310.0, n, 1.5)
    f = [base[i] * (1.0 + 0.3 * math.sin(TAU * 12 * i / sr) * math.exp(-i / (0.2 * sr))) for i in range(n)]
    body = osc(wavetable([(1, 1.0), (2, 0.25), (3, 0.3), (5, 0.08)]), f, n, sr)
    body = mul(body, env_perc(n, sr, 0.003, 0.16))
    twang = mul(osc(tri_table(800, sr), [v * 2.37 for v in f], n, sr), env_perc(n, sr, 0.002, 0.05))
    out = zeros(n)
    add(out, body, 0, 1.0)
    add(out, twang, 0, 0.25)
    add(out, thump(sr, 150, 60, 0.1, 0.02), 0, 0.5)
    return finish_oneshot(out, sr, fade_out=0.05)


def fx_key_pickup(rng):
    sr = SR_FX
    n = n_of(0.4, sr)
    out = zeros(n)
    for t, m in ((0.0, 88), (0.045, 93), (0.09, 96), (0.16, 91), (0.21, 100)):
        f = cents(hz(m), 6.0 * (rng.random() - 0.5))
        add(out, partials_tone(f, n_of(0.2, sr), sr, [(1, 1.0, 1.0), (2.41, 0.35, 0.5), (3.93, 0.15, 0.3)],
                               0.06, rng), n_of(t, sr), 0.8)
        add(out, click(sr, rng, 5000, 2.0, 0.02, 0.002), n_of(t, sr), 0.3)
    out = echo(out, sr, 0.06, 0.25, 0.3)
    return finish_oneshot(out, sr, fade_out=0.05)


def fx_mystery_box(rng):
    sr = SR_FX
    n = n_of(0.5, sr)
    out = zeros(n)
    pent = [81, 84, 86, 88, 91, 93, 96, 98]
    for i, m in enumerate(pent):
        m_ = n_of(0.25, sr)
        tone = bell(hz(m), 0.25, sr, 0.08, 0.6)
        trem = [0.7 + 0.3 * math.sin(TAU * 18 * j / sr) for j in range(m_)]
        add(out, mul(tone, trem), n_of(0.004 + i * 0.03, sr), 0.5)
    shimmer = whoosh(sr, rng, 0.5, 2000, 6500, 2.5, [(0, 0), (0.2, 1), (0.5, 0)])
    add(out, shimmer, 0, 0.3)
    out = echo(out, sr, 0.075, 0.3, 0.35)
    return finish_oneshot(out, sr, fade_out=0.06)


def fx_button_click(rng):
    sr = SR_FX
    n = n_of(0.06, sr)
    out = zeros(n)
    add(out, mul(fm(1850, 1.5, 1.2, n, sr), env_perc(n, sr, 0.0015, 0.006)), 0, 1.0)
    add(out, mul(sine(2900, n, sr), env_perc(n, sr, 0.0015, 0.004)), 0, 0.5)
    add(out, click(sr, rng, 3400, 1.5, 0.06, 0.003), 0, 0.9)
    return finish_oneshot(out, sr, fade_in=0.0015, fade_out=0.01)


def fx_slide_in(rng):
    sr = SR_FX
    out = whoosh(sr, rng, 0.3, 600, 2400, 1.2, [(0, 0), (0.15, 1), (0.22, 0.2), (0.3, 0)])
    m = n_of(0.12, sr)
    pop = mul(osc(wavetable([(1, 1.0), (2, 0.2)]), glide(520, 1050, m, 2.0), m, sr), env_perc(m, sr, 0.002, 0.03))
    add(out, pop, n_of(0.16, sr), 1.3)
    return finish_oneshot(out, sr, fade_out=0.04)


def fx_mission_complete(rng):
    sr = SR_FX
    n = n_of(0.9, sr)
    out = zeros(n)

    def pluck(m, dur):
        k = n_of(dur, sr)
        cut = [500 + 4000 * math.exp(-j / (0.08 * sr)) for j in range(k)]
        return synth_voice(hz(m), k, sr, "square", 10, 2, cut, 1.0, env_perc(k, sr, 0.003, 0.12), rng=rng)

    for i, m in enumerate((72, 76, 79)):   # C E G ...
        add(out, pluck(m, 0.2), n_of(i * 0.08, sr), 0.6)
    for m in (72, 76, 79, 84):             # ... and the C major chord with the octave on top
        add(out, pluck(m, 0.6), n_of(0.26, sr), 0.4)
    for i, m in enumerate((96, 100, 103)):
        add(out, bell(hz(m), 0.3, sr, 0.07, 0.5), n_of(0.28 + 0.05 * i, sr), 0.18)
    out = reverb(echo(out, sr, 0.12, 0.25, 0.25), sr, room=0.75, wet=0.25)
    return finish_oneshot(out, sr, fade_out=0.15)


def fx_saveme_tick(rng):
    sr = SR_FX
    n = n_of(0.08, sr)
    out = zeros(n)
    add(out, mul(sine(1650, n, sr), env_perc(n, sr, 0.0015, 0.009)), 0, 1.0)
    add(out, mul(sine(2640, n, sr, 0.2), env_perc(n, sr, 0.0015, 0.006)), 0, 0.8)
    add(out, mul(sine(4120, n, sr, 0.5), env_perc(n, sr, 0.0015, 0.003)), 0, 0.35)
    add(out, click(sr, rng, 4200, 2.0, 0.08, 0.002), 0, 0.9)
    return finish_oneshot(out, sr, fade_in=0.0015, fade_out=0.015)


def fx_countup_tick(rng):
    sr = SR_FX
    n = n_of(0.04, sr)
    out = zeros(n)
    add(out, mul(sine(1568, n, sr), env_perc(n, sr, 0.002, 0.008)), 0, 1.0)
    add(out, mul(sine(3136, n, sr), env_perc(n, sr, 0.002, 0.006)), 0, 0.55)
    add(out, mul(sine(4704, n, sr), env_perc(n, sr, 0.002, 0.004)), 0, 0.35)
    add(out, mul(sine(4327, n, sr), env_perc(n, sr, 0.002, 0.003)), 0, 0.2)
    return finish_oneshot(out, sr, fade_in=0.002, fade_out=0.01)


def fx_popup_open(rng):
    sr = SR_FX
    n = n_of(0.2, sr)
    out = zeros(n)
    tone = osc(wavetable([(1, 1.0), (2, 0.45), (3, 0.3), (4, 0.12)]), glide(280, 780, n, 3.0), n, sr)
    add(out, mul(tone, env_perc(n, sr, 0.003, 0.05)), 0, 1.0)
    add(out, whoosh(sr, rng, 0.2, 900, 2500, 1.5, [(0, 0), (0.03, 1), (0.12, 0)]), 0, 0.3)
    return finish_oneshot(out, sr, fade_out=0.03)


# ---------------------------------------------------------------- instruments (jingles and music)

def brass(freq, dur, sr, rng, swell=0.04, bright=3200.0):
    """A synth brass: three detuned saws behind a low-pass that opens with the attack."""
    n = n_of(dur, sr)
    cut = [min(1.0, i / max(1, swell * sr)) for i in range(n)]
    cut = [350 + (bright - 350) * c * (0.75 + 0.25 * math.exp(-i / (0.2 * sr))) for i, c in enumerate(cut)]
    env = env_adsr(n, sr, swell * 0.6, 0.15, 0.75, min(0.12, dur * 0.4))
    return synth_voice(freq, n, sr, "saw", 9.0, 3, cut, 1.1, env, vibrato=0.003, vib_rate=5.0, rng=rng)


def kick(sr):
    n = n_of(0.32, sr)
    freqs = [46.0 + 120.0 * math.exp(-i / (0.03 * sr)) for i in range(n)]
    body = mul(osc(wavetable([(1, 1.0), (2, 0.08)]), freqs, n, sr), env_perc(n, sr, 0.001, 0.13))
    body = [math.tanh(1.6 * v) / math.tanh(1.6) for v in body]
    clk = mul(lowpass1(noise(n, random.Random(11)), 3000, sr), env_perc(n, sr, 0.0005, 0.004))
    return fade(mix((1.0, body), (0.6, clk)), sr, 0.0005, 0.02)


def snare(sr):
    rng = random.Random(12)
    n = n_of(0.28, sr)
    tone = mix((1.0, sine(186, n, sr)), (0.5, sine(332, n, sr, 0.3)))
    tone = mul(tone, env_perc(n, sr, 0.001, 0.05))
    rattle = biquad(biquad(noise(n, rng), "bp", 2600, 0.6, sr), "lp", 8000, 0.7, sr)
    rattle = mul(rattle, env_perc(n, sr, 0.001, 0.09))
    return fade(mix((0.7, tone), (1.3, rattle)), sr, 0.0005, 0.03)


def hat(sr, open_=False):
    rng = random.Random(13 if open_ else 14)
    n = n_of(0.3 if open_ else 0.08, sr)
    x = biquad(biquad(noise(n, rng), "hp", 6500, 0.7, sr), "lp", 10000, 0.7, sr)
    ring = mix((1.0, sine(6810, n, sr)), (0.7, sine(8290, n, sr, 0.4)))
    x = mix((1.0, x), (0.15, ring))
    return fade(mul(x, env_perc(n, sr, 0.0005, 0.1 if open_ else 0.025)), sr, 0.0005, 0.01)


def crash(sr):
    rng = random.Random(15)
    n = n_of(1.6, sr)
    x = biquad(biquad(noise(n, rng), "hp", 4200, 0.7, sr), "lp", 9500, 0.7, sr)
    return fade(mul(x, env_perc(n, sr, 0.001, 0.45)), sr, 0.001, 0.1)


def tom(sr, f):
    n = n_of(0.5, sr)
    freqs = [f + f * 0.6 * math.exp(-i / (0.04 * sr)) for i in range(n)]
    body = mul(osc(wavetable([(1, 1.0), (2, 0.15), (3, 0.05)]), freqs, n, sr), env_perc(n, sr, 0.002, 0.16))
    skin = mul(lowpass1(noise(n, random.Random(16)), 1500, sr), env_perc(n, sr, 0.001, 0.02))
    return fade(mix((1.0, body), (0.3, skin)), sr, 0.001, 0.05)


def finish_jingle(x, sr):
    return finish_oneshot(x, sr, fade_in=0.004, fade_out=0.15)


# ---------------------------------------------------------------- jingles (32000 Hz)

def jingle_start(rng):
    sr = SR_MUSIC
    n = n_of(1.2, sr)
    out = zeros(n)
    for t in (0.0, 0.2):                       # "rea-dy": two short stabs
        for m in (64, 69):
            add(out, brass(hz(m), 0.14, sr, rng, 0.02, 2600), n_of(t, sr), 0.55)
    for m in (57, 69, 72, 76, 81):             # "go!": the A minor chord, held and bright
        add(out, brass(hz(m), 0.62, sr, rng, 0.03, 4200), n_of(0.45, sr), 0.3)
    add(out, kick(sr), n_of(0.45, sr), 0.7)
    add(out, snare(sr), n_of(0.45, sr), 0.45)
    add(out, crash(sr)[:n_of(0.75, sr)], n_of(0.45, sr), 0.25)
    for t in (0.0, 0.2):
        add(out, snare(sr), n_of(t, sr), 0.18)
    out = reverb(out, sr, room=0.8, damp=0.4, wet=0.3)
    return finish_jingle(out, sr)


def jingle_revive(rng):
    sr = SR_MUSIC
    n = n_of(1.6, sr)
    out = zeros(n)
    notes = [69, 72, 74, 76, 79, 81, 84, 86, 88, 91, 93]
    t = 0.0
    for i, m in enumerate(notes):
        add(out, bell(hz(m), 0.6, sr, 0.22, 0.8, rng), n_of(t, sr), 0.35)
        t += 0.11 - 0.005 * i
    pad = zeros(n)
    for m in (57, 64, 69, 72):
        add(pad, synth_voice(hz(m), n, sr, "saw", 12, 2, glide(300, 2600, n, 1.2), 0.9, rng=rng), 0, 0.25)
    pad = mul(pad, env_lines(n, sr, [(0, 0), (0.9, 1), (1.25, 0.8), (1.6, 0)], 1.5))
    add(out, pad, 0, 0.8)
    shimmer = mul(band_noise(n, sr, rng, glide(3000, 7500, n), 3.0),
                  [0.5 + 0.5 * math.sin(TAU * (6 + 10 * i / n) * i / sr) for i in range(n)])
    add(out, mul(shimmer, env_lines(n, sr, [(0, 0), (1.0, 1), (1.6, 0)], 2.0)), 0, 0.12)
    out = reverb(out, sr, room=0.84, damp=0.3, wet=0.4)
    return finish_jingle(out, sr)


def jingle_unlock(rng):
    sr = SR_MUSIC
    n = n_of(2.5, sr)
    out = zeros(n)
    lead = [(0.0, 0.1, 67), (0.12, 0.1, 67), (0.24, 0.1, 67), (0.36, 0.44, 72), (0.84, 0.12, 76),
            (1.0, 1.1, 79)]                    # ta-ta-ta TAA ta TAAAA
    for t, d, m in lead:
        add(out, brass(hz(m), d, sr, rng, 0.02, 4200), n_of(t, sr), 0.4)
        add(out, brass(hz(m - 12), d, sr, rng, 0.02, 2500), n_of(t, sr), 0.2)
    for m in (48, 60, 64, 67, 72):             # the C major chord under the last note
        add(out, brass(hz(m), 1.1, sr, rng, 0.06, 3000), n_of(1.0, sr), 0.22)
    add(out, tom(sr, 65.4), n_of(0.36, sr), 0.4)
    for k in range(6):                         # timpani roll into the last note
        add(out, tom(sr, 98.0 if k % 2 else 65.4), n_of(0.78 + 0.035 * k, sr), 0.15 + 0.05 * k)
    add(out, tom(sr, 65.4), n_of(1.0, sr), 0.5)
    add(out, crash(sr), n_of(1.0, sr), 0.3)
    for i, m in enumerate((84, 88, 91, 96)):
        add(out, bell(hz(m), 0.8, sr, 0.2, 0.7, rng), n_of(1.05 + 0.07 * i, sr), 0.15)
    out = reverb(out, sr, room=0.84, damp=0.35, wet=0.35)
    return finish_jingle(out, sr)


def jingle_chest_open(rng):
    sr = SR_MUSIC
    n = n_of(2.0, sr)
    out = zeros(n)
    # The creak: a stick-slip pulse train (its rate wanders) ringing the lid's wooden resonances.
    creak_n = n_of(0.9, sr)
    pulses = zeros(creak_n)
    t = 0.02
    while t < 0.85:
        rate = 28 + 45 * math.sin(math.pi * t / 0.85) + 8 * rng.random()
        pulses[n_of(t, sr)] = 1.0 + 0.5 * rng.random()
        t += 1.0 / rate
    creak = zeros(creak_n)
    for f, q, g in ((480, 10, 1.0), (1120, 12, 0.7), (1900, 14, 0.4)):
        add(creak, biquad(pulses, "bp", f, q, sr), 0, g)
    creak = mul(creak, env_lines(creak_n, sr, [(0, 0), (0.1, 1), (0.7, 0.8), (0.9, 0)]))
    add(out, creak, 0, 6.0)
    add(out, thump(sr, 140, 60, 0.3, 0.07), n_of(0.9, sr), 0.25)
    add(out, click(sr, rng, 900, 1.0, 0.1, 0.015), n_of(0.9, sr), 0.5)
    # The sparkle burst as the lid falls open.
    pent = [81, 84, 86, 88, 91, 93, 96, 98, 100]
    for _ in range(26):
        t = 0.95 + 0.7 * rng.random() ** 1.7
        m = pent[rng.randrange(len(pent))]
        add(out, bell(hz(m), 0.5, sr, 0.12, 0.6, rng), n_of(t, sr), 0.16 * (0.5 + 0.5 * rng.random()))
    burst = whoosh(sr, rng, 1.0, 1200, 6000, 1.5, [(0, 0), (0.15, 1), (1.0, 0)])
    add(out, burst, n_of(0.92, sr), 0.25)
    out = reverb(out, sr, room=0.82, damp=0.35, wet=0.35)
    return finish_jingle(out, sr)


def jingle_chest_show(rng):
    sr = SR_MUSIC
    n = n_of(1.5, sr)
    out = zeros(n)
    pad = zeros(n)
    for m in (69, 72, 76, 79):                 # A minor seventh, wide open
        add(pad, synth_voice(hz(m), n, sr, "saw", 14, 2, glide(600, 3800, n, 2.0), 0.8, rng=rng), 0, 0.2)
    add(out, mul(pad, env_lines(n, sr, [(0, 0), (0.3, 1), (0.9, 0.8), (1.5, 0)], 1.5)), 0, 0.8)
    for i, m in enumerate((81, 84, 88, 91, 93, 96, 100, 103, 105)):
        add(out, bell(hz(m), 0.6, sr, 0.16, 0.6, rng), n_of(0.08 + 0.055 * i, sr), 0.16)
    add(out, bell(hz(93), 1.0, sr, 0.35, 1.0, rng), 0, 0.35)   # the reveal's ding
    shimmer = zeros(n)
    for m in (100, 103, 105):
        add(shimmer, sine(hz(m), n, sr, rng.random()), 0, 0.33)
    trem = [0.5 + 0.5 * math.sin(TAU * 11 * i / sr) for i in range(n)]
    add(out, mul(mul(shimmer, trem), env_lines(n, sr, [(0, 0), (0.6, 1), (1.5, 0)], 2.0)), 0, 0.08)
    out = reverb(out, sr, room=0.84, damp=0.3, wet=0.4)
    return finish_jingle(out, sr)


# ---------------------------------------------------------------- effect loops (22050 Hz)

def loop_flypack(rng):
    sr = SR_FX
    L = 2.0
    n = n_of(L, sr)
    wob = [620 + 160 * math.sin(TAU * 3 * i / n) + 60 * math.sin(TAU * 7 * i / n + 1.0) for i in range(n)]
    roar = ring_filter(lambda x, f: biquad(x, "lp", f, 0.8, sr), noise(n, rng), wob)
    hiss = ring_filter(lambda x: biquad(x, "bp", 4200, 0.8, sr), noise(n, rng))
    rumble = ring_filter(lambda x: biquad(lowpass1(lowpass1(x, 90, sr), 90, sr), "hp", 40, 0.7, sr), noise(n, rng))
    flutter = [1.0 + 0.12 * math.sin(TAU * 48 * i / n) + 0.08 * math.sin(TAU * 5 * i / n) for i in range(n)]
    out = mul(mix((1.0, roar), (0.2, hiss), (2.5, rumble)), flutter)
    return finish_loop(out)


def loop_magnet(rng):
    sr = SR_FX
    L = 2.0
    n = n_of(L, sr)
    hum = zeros(n)
    add(hum, osc(saw_table(110, sr, 30, 5000), 110.0, n, sr), 0, 0.5)
    add(hum, osc(saw_table(110, sr, 30, 5000), 110.5, n, sr, 0.3), 0, 0.4)   # beats once a second
    add(hum, sine(55.0, n, sr), 0, 0.35)
    add(hum, osc(square_table(165, sr, 15, 4000), 165.0, n, sr, 0.1), 0, 0.15)
    cut = [950 + 600 * math.sin(TAU * 2 * i / n) for i in range(n)]
    hum = ring_filter(lambda x, f: biquad(x, "lp", f, 3.0, sr), hum, cut)
    wobble = [0.8 + 0.2 * math.sin(TAU * 3 * i / n + 0.5) for i in range(n)]
    crackle = zeros(n)
    for _ in range(14):
        add_ring(crackle, click(sr, rng, 2800 + 1500 * rng.random(), 2.0, 0.02, 0.002),
                 n_of(L * rng.random(), sr), 0.2 + 0.3 * rng.random())
    out = mix((1.0, mul(hum, wobble)), (0.6, crackle))
    return finish_loop(out)


def loop_guard(rng):
    sr = SR_FX
    L = 2.0
    n = n_of(L, sr)
    out = zeros(n)
    # No step falls on the loop's first or last few milliseconds, so both ends of the loop sound alike.
    for k in range(8):                          # hurried steps, four a second, left foot heavier
        t = 0.12 + k * 0.25 + 0.004 * (rng.random() - 0.5)
        g = 1.0 if k % 2 == 0 else 0.8
        step = zeros(n_of(0.2, sr))
        add(step, thump(sr, 100 if k % 2 else 90, 50, 0.2, 0.035), 0, 0.5)
        gravel = mul(band_noise(len(step), sr, rng, 2000, 0.7), env_perc(len(step), sr, 0.002, 0.03))
        add(step, gravel, 0, 1.3)
        add_ring(out, step, n_of(t, sr), g)
    for k in range(4):                          # panting: in (brighter), out (darker)
        m = n_of(0.22, sr)
        f = 1500 if k % 2 == 0 else 950
        breath = mul(band_noise(m, sr, rng, f, 1.3), env_lines(m, sr, [(0, 0), (0.06, 1), (0.22, 0)], 1.5))
        add_ring(out, breath, n_of(k * 0.5 + 0.1, sr), 0.8)
    jingle = zeros(n)
    for k in range(8):                          # keys on his belt, shaken by every step
        add_ring(jingle, click(sr, rng, 4200 + 800 * rng.random(), 6.0, 0.04, 0.01), n_of(k * 0.25 + 0.15, sr))
    add(out, jingle, 0, 0.4)
    return finish_loop(out)


def loop_train_pass(rng):
    sr = SR_FX
    L = 3.0
    n = n_of(L, sr)
    rumble = ring_filter(lambda x: biquad(lowpass1(lowpass1(x, 130, sr), 130, sr), "hp", 40, 0.7, sr), noise(n, rng))
    body = ring_filter(lambda x: biquad(x, "bp", 380, 0.8, sr), noise(n, rng))
    motor = ring_filter(lambda x: biquad(x, "lp", 300, 0.7, sr), osc(saw_table(55, sr, 12), 55.0, n, sr))
    swell = [1.0 + 0.15 * math.sin(TAU * 2 * i / n) + 0.1 * math.sin(TAU * 5 * i / n + 2.0) for i in range(n)]
    out = mul(mix((7.0, rumble), (0.5, body), (0.18, motor)), swell)
    for t0 in (0.25, 1.75):                     # clackety-clack: the bogies over the rail joints
        for dt, g in ((0.0, 1.0), (0.13, 0.85)):
            hit = zeros(n_of(0.12, sr))
            add(hit, click(sr, rng, 1700, 3.0, 0.12, 0.012), 0, 1.0)
            add(hit, partials_tone(880, len(hit), sr, [(1, 1.0, 1.0), (2.4, 0.6, 0.6)], 0.03), 0, 0.35)
            add(hit, thump(sr, 110, 60, 0.12, 0.03), 0, 0.8)
            add_ring(out, hit, n_of(t0 + dt, sr), 0.5 * g)
    return finish_loop(out)


# ---------------------------------------------------------------- the main music (32000 Hz)

BPM = 120
STEP = SR_MUSIC * 60 // BPM // 4            # a sixteenth note, in samples
BAR = 16 * STEP
MUSIC_LEAD_IN = 0.02   # seconds of the last bar before the first downbeat
CHORDS = {"Am": (57, 60, 64), "F": (53, 57, 60), "C": (55, 60, 64), "G": (55, 59, 62), "Em": (55, 59, 64)}
ROOTS = {"Am": 45, "F": 41, "C": 48, "G": 43, "Em": 40}
PROGRESSION = ["Am", "F", "C", "G"] * 2 + ["F", "G", "Em", "Am"] + ["Am", "F", "C", "G"]
# (step, length in steps, interval above the root) for every bar.
BASS_LINE = [(0, 3, 0), (3, 1, 0), (6, 2, 12), (8, 2, 0), (10, 1, 0), (11, 1, 12), (12, 2, 0), (14, 2, 7)]
# The hook (over Am F C G) and its answer (over F G Em Am): (step, length in steps, note).
HOOK = [
    [(0, 2, 76), (2, 2, 74), (4, 2, 72), (6, 1, 74), (7, 3, 76), (10, 2, 79), (12, 4, 76)],
    [(0, 2, 72), (2, 2, 74), (4, 4, 72), (8, 2, 69), (10, 2, 72), (12, 4, 69)],
    [(0, 2, 76), (2, 2, 74), (4, 2, 72), (6, 1, 74), (7, 3, 76), (10, 2, 79), (12, 4, 81)],
    [(0, 3, 79), (3, 3, 76), (6, 2, 74), (8, 6, 74), (14, 2, 72)],
]
ANSWER = [
    [(0, 6, 81), (6, 2, 79), (8, 4, 77), (12, 4, 76)],
    [(0, 6, 79), (6, 2, 77), (8, 4, 74), (12, 4, 71)],
    [(0, 6, 76), (6, 2, 74), (8, 4, 71), (12, 4, 67)],
    [(0, 8, 69), (8, 2, 72), (10, 2, 74), (12, 4, 76)],
]


class NoteCache:
    """Renders each distinct note once: the music repeats its notes many times."""

    def __init__(self, render):
        self.render = render
        self.notes = {}

    def __call__(self, *key):
        if key not in self.notes:
            self.notes[key] = self.render(*key)
        return self.notes[key]


def music_main(rng):
    sr = SR_MUSIC
    n = BAR * len(PROGRESSION)
    drums = zeros(n)
    bass = zeros(n)
    keys = zeros(n)   # pad, stabs and arpeggio: ducked under the kick
    lead = zeros(n)
    k_smp, s_smp, h_smp, o_smp, c_smp = kick(sr), snare(sr), hat(sr), hat(sr, True), crash(sr)

    def bass_note(m, steps):
        k = steps * STEP
        cut = [230 + 1500 * math.exp(-i / (0.05 * sr)) for i in range(k)]
        env = env_adsr(k, sr, 0.003, 0.12, 0.75, 0.03)
        body = synth_voice(hz(m), k, sr, "saw", 6, 2, cut, 1.3, env, rng=random.Random(m))
        sub = mul(sine(hz(m), k, sr), env)
        return mix((1.0, body), (0.35, sub))

    def pad_chord(name):
        k = BAR + STEP * 2
        out = zeros(k)
        for m in CHORDS[name]:
            add(out, synth_voice(hz(m), k, sr, "saw", 9, 2, 1300, 0.7, rng=random.Random(m)), 0, 0.33)
        return mul(out, env_adsr(k, sr, 0.12, 0.4, 0.8, STEP * 2 / sr))

    def stab(name):
        k = STEP * 2
        cut = [600 + 3400 * math.exp(-i / (0.035 * sr)) for i in range(k)]
        out = zeros(k)
        for m in CHORDS[name]:
            add(out, synth_voice(hz(m + 12), k, sr, "square", 8, 2, cut, 1.0, rng=random.Random(m)), 0, 0.33)
        return mul(out, env_perc(k, sr, 0.002, 0.07))

    def pluck(m):
        k = STEP * 2
        cut = [700 + 3000 * math.exp(-i / (0.03 * sr)) for i in range(k)]
        return synth_voice(hz(m), k, sr, "saw", 5, 2, cut, 1.2, env_perc(k, sr, 0.002, 0.08), rng=random.Random(m))

    def lead_note(m, steps):
        k = steps * STEP
        env = env_adsr(k, sr, 0.008, 0.15, 0.7, 0.06)
        tone = synth_voice(hz(m), k, sr, "square", 7, 2, 3000, 0.9, env, vibrato=0.004, rng=random.Random(m))
        saw = synth_voice(hz(m), k, sr, "saw", 0, 1, 2200, 0.7, env, rng=random.Random(m + 1))
        return mix((0.7, tone), (0.35, saw))

    bass_note, pad_chord, stab, pluck, lead_note = (NoteCache(f) for f in (bass_note, pad_chord, stab, pluck,
                                                                          lead_note))
    kicks = []
    for b, name in enumerate(PROGRESSION):
        at = b * BAR
        fill = b == len(PROGRESSION) - 1
        for s in (0, 3, 8, 10):
            add_ring(drums, k_smp, at + s * STEP, 1.0 if s in (0, 8) else 0.7)
            kicks.append(at + s * STEP)
        for s in (4, 12):
            add_ring(drums, s_smp, at + s * STEP, 0.75)
        if fill:                                # a roll of snares back into the top
            for s, g in ((13, 0.3), (14, 0.45), (15, 0.6)):
                add_ring(drums, s_smp, at + s * STEP, g)
        for s in range(0, 16, 2):
            if s == 14:
                add_ring(drums, o_smp, at + s * STEP, 0.5)
            else:
                add_ring(drums, h_smp, at + s * STEP, 0.8 if s % 4 == 2 else 0.55)
            if b >= 4 and not (fill and s >= 12):
                add_ring(drums, h_smp, at + (s + 1) * STEP, 0.25)
        if b in (0, 8):
            add_ring(drums, c_smp, at, 0.3)
        for s, steps, iv in BASS_LINE:
            add_ring(bass, bass_note(ROOTS[name] + iv, steps), at + s * STEP, 1.0)
        add_ring(keys, pad_chord(name), at, 0.5)
        if b >= 4:
            for s in (2, 6, 10, 14):
                add_ring(keys, stab(name), at + s * STEP, 0.35)
        if b < 4 or 8 <= b < 12:
            tones = list(CHORDS[name]) + [CHORDS[name][0] + 12]
            for s in range(16):
                m = tones[[0, 1, 2, 3, 2, 1][s % 6]] + 12
                add_ring(keys, pluck(m), at + s * STEP, 0.8 if b < 4 else 0.35)
        phrase = HOOK if 4 <= b < 8 or b >= 12 else ANSWER if 8 <= b < 12 else None
        if phrase:
            for s, steps, m in phrase[b % 4]:
                add_ring(lead, lead_note(m, steps), at + s * STEP, 1.0)

    # The keys duck under every kick, which makes the groove breathe.
    duck = zeros(n)
    onsets = set(k % n for k in kicks)
    e = 0.0
    kd = math.exp(-1.0 / (0.12 * sr))
    for _ in range(2):                          # the second turn starts with the last bar's kick decaying
        for i in range(n):
            if i in onsets:
                e = 1.0
            duck[i] = 1.0 - 0.35 * e
            e *= kd
    keys = mul(keys, duck)
    lead = ring_filter(lambda x: echo(x, sr, 3 * STEP / sr, 0.3, 0.3), lead)
    send = mix((0.6, keys), (0.5, lead), (0.15, drums))
    wet = ring_filter(lambda x: reverb(x, sr, room=0.8, damp=0.4, wet=1.0, dry=0.0), send)
    out = mix((1.0, drums), (0.42, bass), (1.0, keys), (0.8, lead), (0.45, wet))
    # The file starts a moment before the downbeat, so that its join falls between two notes rather than on
    # the loudest kick of the loop.
    lead_in = n_of(MUSIC_LEAD_IN, sr)
    out = out[n - lead_in:] + out[:n - lead_in]
    return finish_to_rms(out, MUSIC_RMS, MUSIC_CEILING)


# ---------------------------------------------------------------- the ambience (32000 Hz, 16 s each)

AMBIENCE_SECONDS = 16.0
PENTATONIC_HIGH = [81, 84, 86, 88, 91, 93, 96, 98]   # A5 C6 D6 E6 G6 A6 C7 D7
AMBIENCE_RMS = 0.063
AMBIENCE_MASTER_RMS = 0.05


def slow(n, cycles, phase=0.0):
    """A sine of a whole number of cycles over the ring: for swells that loop."""
    return [math.sin(TAU * cycles * i / n + phase) for i in range(n)]


def spread_times(count, length, rng, margin=0.15):
    """Event times spread over a loop, one in each equal slot at a random place, none at the ends."""
    slot = (length - 2 * margin) / count
    return [margin + slot * (k + 0.15 + 0.7 * rng.random()) for k in range(count)]


def amb_master(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    wind = ring_filter(lambda x: lowpass1(lowpass1(x, 320, sr), 500, sr), noise(n, rng))
    swell = [0.65 + 0.2 * a + 0.15 * b for a, b in zip(slow(n, 2), slow(n, 3, 1.3))]
    city = ring_filter(lambda x: biquad(x, "bp", 700, 0.5, sr), noise(n, rng))
    city = mul(city, [(0.55 + 0.45 * v) ** 2 for v in slow(n, 5, 0.7)])
    hum = mix((1.0, sine(55.0, n, sr)), (0.5, sine(110.0, n, sr, 0.2)), (0.25, sine(165.0, n, sr, 0.6)))
    hum = mul(hum, [0.8 + 0.2 * v for v in slow(n, 1, 2.0)])
    out = mix((1.0, mul(wind, swell)), (0.08, city), (0.012, hum))
    return finish_to_rms(out, AMBIENCE_MASTER_RMS, 0.8)


def amb_pad(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    out = zeros(n)
    for (m, g), cycles in zip(((45, 1.0), (52, 0.7), (57, 0.6), (60, 0.45), (64, 0.3)), (1, 2, 3, 1, 2)):
        voice = zeros(n)
        for c in (-5.0, 5.0):
            f = ring_freq(cents(hz(m), c), L)
            add(voice, osc(saw_table(f, sr, 30, 2500), f, n, sr, rng.random()), 0, 0.5)
        breathe = [0.6 + 0.4 * v for v in slow(n, cycles, TAU * rng.random())]
        add(out, mul(voice, breathe), 0, g)
    cut = [650 + 250 * v for v in slow(n, 1)]
    out = ring_filter(lambda x, f: biquad(x, "lp", f, 0.7, sr), out, cut)
    out = ring_filter(lambda x: reverb(x, sr, room=0.8, damp=0.5, wet=0.3), out)
    return finish_to_rms(out, AMBIENCE_RMS, 0.8)


def amb_chimes(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    out = ring_filter(lambda x: biquad(x, "bp", 3000, 0.7, sr), noise(n, rng))
    out = scaled(out, 0.01)
    for t in spread_times(22, L, rng):
        m = PENTATONIC_HIGH[rng.randrange(len(PENTATONIC_HIGH))]
        g = 0.3 + 0.4 * rng.random()
        decay = 0.6 + 0.4 * rng.random()
        add_ring(out, bell(hz(m), 2.5, sr, decay, 1.6, rng), n_of(t, sr), g)
        add_ring(out, bell(cents(hz(m), 4.0), 2.5, sr, decay, 1.6, rng), n_of(t, sr), 0.5 * g)
    out = ring_filter(lambda x: reverb(lowpass1(x, 7000, sr), sr, room=0.86, damp=0.3, wet=0.5), out)
    return finish_to_rms(out, AMBIENCE_RMS, 0.8)


def bird_call(sr, rng):
    kind = rng.randrange(3)
    out = zeros(n_of(0.8, sr))
    if kind == 0:                               # tweets: quick falling chirps
        top = 3600 + 900 * rng.random()
        for k in range(3 + rng.randrange(3)):
            m = n_of(0.05, sr)
            chirp = mul(sine(glide(top, hz(100), m, 1.5), m, sr), env_lines(m, sr, [(0, 0), (0.01, 1), (0.05, 0)]))
            add(out, chirp, n_of(k * 0.09, sr), 1.0)
    elif kind == 1:                             # a trill
        m = n_of(0.3, sr)
        rate = 28 + 8 * rng.random()
        f = [hz(98) * (1.0 + 0.1 * math.sin(TAU * rate * i / sr)) for i in range(m)]
        add(out, mul(sine(f, m, sr), env_lines(m, sr, [(0, 0), (0.05, 1), (0.25, 0.8), (0.3, 0)])), 0, 0.7)
    else:                                       # a two-note whistle, C7 up to E7
        for k, (a, b) in enumerate(((96, 100), (96, 100))):
            m = n_of(0.16, sr)
            tone = sine(glide(hz(a), hz(b), m, 2.0), m, sr)
            add(out, mul(tone, env_lines(m, sr, [(0, 0), (0.03, 1), (0.16, 0)])), n_of(k * 0.24, sr), 0.8)
    return out


def amb_birds(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    leaves = ring_filter(lambda x: biquad(biquad(x, "hp", 1500, 0.7, sr), "lp", 4000, 0.7, sr), noise(n, rng))
    out = mul(leaves, [0.02 * (0.6 + 0.4 * v) for v in slow(n, 3)])
    for t in spread_times(9, L - 0.8, rng):
        add_ring(out, bird_call(sr, rng), n_of(t, sr), 0.4 + 0.4 * rng.random())
    out = ring_filter(lambda x: reverb(lowpass1(x, 5000, sr), sr, room=0.84, damp=0.4, wet=0.6), out)
    return finish_to_rms(out, AMBIENCE_RMS * 0.8, 0.8)


def amb_gusts(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    gust = [min(1.0, max(0.05, 0.4 + 0.3 * a + 0.2 * b + 0.1 * c))
            for a, b, c in zip(slow(n, 2, 0.3), slow(n, 3, 2.1), slow(n, 7))]
    src = noise(n, rng)
    centre = [250 + 900 * g for g in gust]
    air = ring_filter(lambda x, f: biquad(x, "bp", f, 0.9, sr), src, centre)
    whistle = zeros(n)
    for f in (880.0, 1318.5):
        add(whistle, ring_filter(lambda x: biquad(x, "bp", f, 30.0, sr), src), 0, 1.0)
    out = mix((1.0, mul(air, [g ** 1.5 for g in gust])), (0.8, mul(whistle, [g ** 3 for g in gust])))
    return finish_to_rms(out, AMBIENCE_RMS, 0.8)


def amb_strings(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    out = zeros(n)
    vib = sine(5.0, n, sr)
    for voicing, swell in (((45, 52, 57, 60), [0.5 + 0.5 * math.cos(TAU * i / n) for i in range(n)]),
                           ((48, 55, 62, 64), [0.5 - 0.5 * math.cos(TAU * i / n) for i in range(n)])):
        chord = zeros(n)
        for m in voicing:
            for c in (-7.0, 7.0):
                f = ring_freq(cents(hz(m), c), L)
                fr = [f * (1.0 + 0.003 * v) for v in vib]
                add(chord, osc(saw_table(f, sr, 30, 3000), fr, n, sr, rng.random()), 0, 0.25)
        add(out, mul(chord, swell), 0, 1.0)
    out = mul(out, [0.8 + 0.2 * v for v in slow(n, 2)])
    out = ring_filter(lambda x: biquad(x, "lp", 1500, 0.7, sr), out)
    out = ring_filter(lambda x: reverb(x, sr, room=0.84, damp=0.45, wet=0.35), out)
    return finish_to_rms(out, AMBIENCE_RMS, 0.8)


def amb_shimmer(rng):
    sr, L = SR_MUSIC, AMBIENCE_SECONDS
    n = n_of(L, sr)
    out = zeros(n)
    rates = rng.sample(range(3, 12), 6)
    for m, cycles in zip((93, 96, 98, 100, 103, 105), rates):
        twinkle = [(0.5 + 0.5 * v) ** 3 for v in slow(n, cycles, TAU * rng.random())]
        add(out, mul(sine(ring_freq(hz(m), L), n, sr, rng.random()), twinkle), 0, 0.25)
    for t in spread_times(40, L, rng):
        m = PENTATONIC_HIGH[rng.randrange(len(PENTATONIC_HIGH))] + 12
        add_ring(out, bell(hz(m), 0.3, sr, 0.05, 0.4, rng), n_of(t, sr), 0.12)
    air = ring_filter(lambda x: biquad(x, "bp", 6000, 0.7, sr), noise(n, rng))
    add(out, mul(air, [0.5 + 0.5 * v for v in slow(n, 2)]), 0, 0.02)
    out = ring_filter(lambda x: reverb(lowpass1(x, 8000, sr), sr, room=0.86, damp=0.3, wet=0.5), out)
    return finish_to_rms(out, AMBIENCE_RMS * 0.8, 0.8)


# ---------------------------------------------------------------- the clips the game refers to by name

# name: (render, sample rate, kind). Kinds: "oneshot" (effects and jingles), "loop", "music" (a loop
# mastered as music).
CLIPS = {
    "coin_pickup": (fx_coin_pickup, SR_FX, "oneshot"),
    "powerup_pickup": (fx_powerup_pickup, SR_FX, "oneshot"),
    "powerup_down": (fx_powerup_down, SR_FX, "oneshot"),
    "dodge_left": (fx_dodge_left, SR_FX, "oneshot"),
    "dodge_right": (fx_dodge_right, SR_FX, "oneshot"),
    "jump": (fx_jump, SR_FX, "oneshot"),
    "roll": (fx_roll, SR_FX, "oneshot"),
    "land": (fx_land, SR_FX, "oneshot"),
    "stumble": (fx_stumble, SR_FX, "oneshot"),
    "stumble_bush": (fx_stumble_bush, SR_FX, "oneshot"),
    "stumble_side": (fx_stumble_side, SR_FX, "oneshot"),
    "die": (fx_die, SR_FX, "oneshot"),
    "helmet_start": (fx_helmet_start, SR_FX, "oneshot"),
    "helmet_powerdown": (fx_helmet_powerdown, SR_FX, "oneshot"),
    "helmet_crash": (fx_helmet_crash, SR_FX, "oneshot"),
    "turbo_headstart": (fx_turbo_headstart, SR_FX, "oneshot"),
    "spring": (fx_spring, SR_FX, "oneshot"),
    "key_pickup": (fx_key_pickup, SR_FX, "oneshot"),
    "mystery_box": (fx_mystery_box, SR_FX, "oneshot"),
    "button_click": (fx_button_click, SR_FX, "oneshot"),
    "slide_in": (fx_slide_in, SR_FX, "oneshot"),
    "mission_complete": (fx_mission_complete, SR_FX, "oneshot"),
    "saveme_tick": (fx_saveme_tick, SR_FX, "oneshot"),
    "countup_tick": (fx_countup_tick, SR_FX, "oneshot"),
    "popup_open": (fx_popup_open, SR_FX, "oneshot"),
    "start": (jingle_start, SR_MUSIC, "oneshot"),
    "revive": (jingle_revive, SR_MUSIC, "oneshot"),
    "unlock": (jingle_unlock, SR_MUSIC, "oneshot"),
    "chest_open": (jingle_chest_open, SR_MUSIC, "oneshot"),
    "chest_show": (jingle_chest_show, SR_MUSIC, "oneshot"),
    "flypack_loop": (loop_flypack, SR_FX, "loop"),
    "magnet_loop": (loop_magnet, SR_FX, "loop"),
    "guard_loop": (loop_guard, SR_FX, "loop"),
    "train_pass": (loop_train_pass, SR_FX, "loop"),
    "music_main": (music_main, SR_MUSIC, "music"),
    "ambience_master": (amb_master, SR_MUSIC, "loop"),
    "ambience_1": (amb_pad, SR_MUSIC, "loop"),
    "ambience_2": (amb_chimes, SR_MUSIC, "loop"),
    "ambience_3": (amb_birds, SR_MUSIC, "loop"),
    "ambience_4": (amb_gusts, SR_MUSIC, "loop"),
    "ambience_5": (amb_strings, SR_MUSIC, "loop"),
    "ambience_6": (amb_shimmer, SR_MUSIC, "loop"),
}
WAV_MAX_SECONDS = 0.5   # one-shots up to this long stay WAV; the rest is OGG


def file_name(name, samples, sr, kind):
    short = kind == "oneshot" and samples / sr <= WAV_MAX_SECONDS + 1e-9
    return name + (".wav" if short else ".ogg")


# ---------------------------------------------------------------- verification

def band_energy(x, sr, lo, hi):
    """Share of the clip's energy between lo and hi Hz (fourth-order slopes; lo 0 or hi None: open)."""
    y = x
    if lo:
        y = biquad(biquad(y, "hp", lo, 0.707, sr), "hp", lo, 0.707, sr)
    if hi and hi < 0.47 * sr:
        y = biquad(biquad(y, "lp", hi, 0.707, sr), "lp", hi, 0.707, sr)
    total = sum(v * v for v in x) or 1.0
    return sum(v * v for v in y) / total


def lpc(x, order):
    """Linear-prediction coefficients of x (autocorrelation method, Levinson-Durbin)."""
    r = [sum(x[i] * x[i - k] for i in range(k, len(x))) for k in range(order + 1)]
    if r[0] <= 0.0:
        return [0.0] * order
    r[0] *= 1.0 + 1e-9
    a = [0.0] * order
    err = r[0]
    for i in range(order):
        k = (r[i + 1] - sum(a[j] * r[i - j] for j in range(i))) / err
        a = [a[j] - k * a[i - 1 - j] for j in range(i)] + [k] + a[i + 1:]
        err *= 1.0 - k * k
        if err <= 0.0:
            break
    return a


def join_surprise(x, order=16, span=2048):
    """How unexpected the loop's join is: the largest prediction error at the join, over the prediction
    errors around it (the 99th percentile, so that the sharp edges a wave has anyway count as expected).
    A wave that continues through the join scores about 1 or less; a cut that breaks it scores higher."""
    span = min(span, len(x) // 2)
    ring = x[-span:] + x[:span]
    a = lpc(ring, order)
    res = [ring[i] - sum(a[k] * ring[i - 1 - k] for k in range(order)) for i in range(order, len(ring))]
    join = span - order
    around = sorted(abs(v) for v in res[:join - 1] + res[join + 3:])
    typical = max(around[int(0.99 * (len(around) - 1))], 1e-3)   # errors under -60 dBFS are inaudible
    return max(abs(v) for v in res[join - 1:join + 3]) / typical


def db(v):
    return 20.0 * math.log10(max(v, 1e-9))


def verify(name, x, sr, kind, lossy=False):
    """What is wrong with a clip, as a list of sentences (empty when it is fine). A lossy clip (decoded
    OGG) may start and end a little off zero: the codec's noise reaches its first and last samples."""
    problems = []
    n = len(x)
    if n < 2:
        return ["is empty"]
    peak, mean, rms = peak_of(x), sum(x) / n, rms_of(x)
    if peak >= PEAK_LIMIT:
        problems.append("peaks at %.3f and would clip (limit %.2f)" % (peak, PEAK_LIMIT))
    if abs(mean) >= DC_LIMIT:
        problems.append("has a DC offset of %.4f" % mean)
    if rms <= SILENT_RMS:
        problems.append("is nearly silent (RMS %.1f dBFS)" % db(rms))
    if kind == "oneshot":
        edge = 0.03 if lossy else 0.01
        if abs(x[0]) > edge or abs(x[-1]) > edge:
            problems.append("does not start and end at zero (%.3f, %.3f)" % (x[0], x[-1]))
        head = x[:max(1, n_of(0.0005, sr))]
        if peak_of(head) > 0.5 * peak:
            problems.append("starts with a click: no fade-in")
        if peak_of(x[-max(1, n_of(0.005, sr)):]) > 0.05:
            problems.append("ends in a click: its tail is not faded")
    else:
        # Where the end leads into the start, the wave may move no further than it does around the join.
        around = x[-17:] + x[:17]
        step = max(abs(around[i + 1] - around[i]) for i in range(len(around) - 1) if i != 16)
        jump = abs(x[0] - x[-1])
        if jump > max(0.01, 1.5 * step):
            problems.append("jumps by %.3f where the loop joins (the samples around it move by %.3f at most)"
                            % (jump, step))
        surprise = join_surprise(x)
        if surprise > 2.5:
            problems.append("breaks its wave where the loop joins (%.1f times its usual prediction error)"
                            % surprise)
        k = max(1, n_of(0.01, sr))
        a, b = rms_of(x[:k]), rms_of(x[-k:])
        ratio = (a + 0.003) / (b + 0.003)
        if not 0.5 <= ratio <= 2.0:
            problems.append("is %.1f dB louder at its start than at its end: the loop would pulse" % db(ratio))
    if kind == "music" and not db(MUSIC_RMS) - 3.0 <= db(rms) <= db(MUSIC_RMS) + 3.0:
        problems.append("is mastered to %.1f dBFS RMS, not about %.0f" % (db(rms), db(MUSIC_RMS)))
    if sr > 20000:
        high = band_energy(x, sr, 10000, None)
        if high > (0.03 if kind == "music" else 0.01):
            problems.append("has %.1f%% of its energy above 10 kHz: harsh" % (100 * high))
    return ["%s %s" % (name, p) for p in problems]


# ---------------------------------------------------------------- files

def quantize(x):
    return array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767.0)) for v in x))


def write_wav(path, pcm, sr):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError("%s is not 16-bit mono" % path)
        sr = w.getframerate()
        pcm = array.array("h")
        pcm.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return [v / 32767.0 for v in pcm], sr


def decode(path, tmp):
    """The samples and rate of a written clip (OGG through oggdec)."""
    if path.endswith(".wav"):
        return read_wav(path)
    out = os.path.join(tmp, os.path.basename(path) + ".wav")
    subprocess.run(["oggdec", "-Q", "-o", out, path], check=True)
    try:
        return read_wav(out)
    finally:
        os.remove(out)


def render_clip(job):
    """Renders, verifies, writes and re-verifies one clip; returns its manifest entry or its problems."""
    name, out_dir = job
    render, sr, kind = CLIPS[name]
    rng = random.Random(zlib.crc32(name.encode()))
    x = render(rng)
    pcm = quantize(x)
    samples = [v / 32767.0 for v in pcm]
    problems = verify(name, samples, sr, kind)
    if problems:
        return name, None, problems
    fname = file_name(name, len(pcm), sr, kind)
    target = os.path.join(out_dir, fname)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, pcm, sr)
        if fname.endswith(".ogg"):
            ogg = os.path.join(tmp, fname)
            subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", OGG_SERIAL, "-o", ogg, wav], check=True)
            shutil.move(ogg, target)
        else:
            shutil.move(wav, target)
        decoded, dsr = decode(target, tmp)
    problems = verify(name + " (decoded)", decoded, dsr, kind, fname.endswith(".ogg"))
    if len(decoded) != len(pcm) or dsr != sr:
        problems.append("%s decodes to %d samples at %d Hz, not %d at %d" % (name, len(decoded), dsr, len(pcm), sr))
    entry = {"name": name, "file": fname, "length": len(pcm) / sr, "loop": kind != "oneshot",
             "rate": sr, "peak": round(peak_of(decoded), 4), "rms": round(rms_of(decoded), 4)}
    return name, entry, problems


def generator_hash():
    with open(os.path.abspath(__file__), "rb") as f:
        return hashlib.sha1(f.read()).hexdigest()


def generate(out_dir, jobs):
    if not shutil.which("oggenc") or not shutil.which("oggdec"):
        sys.exit("make_sounds: oggenc and oggdec (vorbis-tools) are needed: run scripts/setup")
    os.makedirs(out_dir, exist_ok=True)
    work = [(name, out_dir) for name in CLIPS]
    if jobs > 1:
        import multiprocessing
        with multiprocessing.Pool(jobs) as pool:
            results = pool.map(render_clip, work, chunksize=1)
    else:
        results = [render_clip(w) for w in work]
    problems = [p for _, _, ps in results for p in ps]
    if problems:
        sys.exit("make_sounds: clips failed their checks:\n  " + "\n  ".join(problems))
    entries = [entry for _, entry, _ in results]
    keep = {e["file"] for e in entries} | {"manifest.json"}
    for f in os.listdir(out_dir):
        if f not in keep and (f.endswith(".wav") or f.endswith(".ogg")):
            os.remove(os.path.join(out_dir, f))
    manifest = {"generator": generator_hash(), "clips": entries}
    with open(os.path.join(out_dir, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    total = sum(os.path.getsize(os.path.join(out_dir, e["file"])) for e in entries)
    print("make_sounds: wrote %d clips (%.2f MB) into %s" % (len(entries), total / 1e6, out_dir))


# ---------------------------------------------------------------- checking what is written

def load_manifest(folder):
    path = os.path.join(folder, "manifest.json")
    with open(path) as f:
        manifest = json.load(f)
    if not isinstance(manifest, dict) or not isinstance(manifest.get("clips"), list):
        raise ValueError("%s has no clip list" % path)
    return manifest


def check(folder):
    """Decodes every clip of the manifest and verifies it; returns the problems found and whether every
    clip could be decoded (OGG needs oggdec)."""
    try:
        manifest = load_manifest(folder)
    except (OSError, ValueError) as e:
        return ["the sound manifest cannot be read: %s" % e], True
    have_oggdec = shutil.which("oggdec") is not None
    if not have_oggdec:
        print("make_sounds --check: oggdec (vorbis-tools) is not installed; OGG clips are not decoded")
    problems = []
    seen = {}
    for entry in manifest["clips"]:
        name = entry.get("name") if isinstance(entry, dict) else None
        if not isinstance(name, str):
            problems.append("an entry of the manifest has no name: %s" % json.dumps(entry)[:80])
            continue
        if name in seen:
            problems.append("%s is listed twice" % name)
        seen[name] = entry
    for name in CLIPS:
        if name not in seen:
            problems.append("%s is missing from the manifest" % name)
    for name in seen:
        if name not in CLIPS:
            problems.append("%s is in the manifest but no sound of the game" % name)
    with tempfile.TemporaryDirectory() as tmp:
        for name, (_, sr, kind) in CLIPS.items():
            entry = seen.get(name)
            if entry is None:
                continue
            fname = entry.get("file")
            fname = fname if isinstance(fname, str) else ""
            path = os.path.join(folder, fname)
            if not fname or os.path.basename(fname) != fname or not os.path.isfile(path):
                problems.append("%s: its file '%s' does not exist" % (name, fname))
                continue
            if entry.get("loop") != (kind != "oneshot"):
                problems.append("%s: its loop flag should be %s" % (name, kind != "oneshot"))
            if fname.endswith(".ogg") and not have_oggdec:
                with open(path, "rb") as f:
                    if f.read(4) != b"OggS":
                        problems.append("%s: %s is not an OGG file" % (name, fname))
                continue
            try:
                x, dsr = decode(path, tmp)
            except (subprocess.CalledProcessError, ValueError, wave.Error, EOFError) as e:
                problems.append("%s: %s does not decode (%s)" % (name, fname, e))
                continue
            length = entry.get("length")
            if not isinstance(length, (int, float)) or abs(len(x) / dsr - length) > 0.001:
                problems.append("%s: decodes to %.4f s, the manifest says %s" % (name, len(x) / dsr, length))
            problems += verify(name, x, dsr, kind, fname.endswith(".ogg"))
    return problems, have_oggdec


def report(folder):
    manifest = load_manifest(folder)
    bands = ((0, 150), (150, 600), (600, 2500), (2500, 6000), (6000, 10000), (10000, None))
    print("%-17s %6s %6s %6s  %s" % ("clip", "length", "peak", "rms", "energy % <150 -600 -2.5k -6k -10k >10k"))
    with tempfile.TemporaryDirectory() as tmp:
        for entry in manifest["clips"]:
            x, sr = decode(os.path.join(folder, entry["file"]), tmp)
            shares = [band_energy(x, sr, lo, hi) if lo or hi else 1.0 for lo, hi in bands]
            print("%-17s %6.2f %6.1f %6.1f  %s" % (entry["name"], len(x) / sr, db(peak_of(x)), db(rms_of(x)),
                                                   " ".join("%4.0f" % (100 * s) for s in shares)))


def main():
    parser = argparse.ArgumentParser(description="Synthesizes the game's sounds and music and their manifest.")
    parser.add_argument("folder", nargs="?", default=OUT,
                        help="the sound folder to write or check (default: %(default)s)")
    parser.add_argument("--check", action="store_true", help="decode and verify the written clips instead")
    parser.add_argument("--report", action="store_true", help="print every written clip's levels and bands")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1),
                        help="clips rendered at once (default: %(default)s)")
    args = parser.parse_args()
    if args.check:
        problems, decoded_all = check(args.folder)
        if problems:
            sys.exit("make_sounds --check: the sound folder is not right:\n  " + "\n  ".join(problems))
        if decoded_all:
            print("make_sounds --check: every clip of %s decodes and passes" % args.folder)
        else:
            print("make_sounds --check: the manifest and the WAV clips of %s pass; the OGG clips were not"
                  " decoded (skipped)" % args.folder)
    elif args.report:
        report(args.folder)
    else:
        generate(args.folder, max(1, args.jobs))


if __name__ == "__main__":
    main()
