"""Sound effects 101-107, synthesised from fixed seeds so every run writes the same samples."""
import numpy as np

RATE = 11025

# id -> (channels, bits, frames): the exact layout each effect is stored in.
LAYOUT = {
    101: (1, 16, 4976),
    102: (1, 16, 11738),
    103: (1, 16, 1488),
    104: (1, 8, 3407),
    105: (1, 16, 2624),
    106: (1, 16, 19200),
    107: (2, 16, 12480),
}


def _t(n):
    return np.arange(n) / RATE


def biquad(x, kind, freq, q=0.707):
    """One RBJ biquad section (lowpass, highpass or bandpass); freq may vary per sample."""
    n = len(x)
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    w = 2 * np.pi * np.clip(f, 20, RATE * 0.45) / RATE
    alpha = np.sin(w) / (2 * q)
    cw = np.cos(w)
    if kind == "low":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "high":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:
        b0, b1, b2 = alpha, np.zeros(n), -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = np.zeros(n)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(n):
        xi = x[i]
        yi = b0[i] * xi + b1[i] * x1 + b2[i] * x2 - a1[i] * y1 - a2[i] * y2
        x2, x1, y2, y1 = x1, xi, y1, yi
        y[i] = yi
    return y


def _env(n, attack, release_at=None, release=0.0, curve=1.0):
    """Linear attack in seconds, then a hold, then a decay of `release` seconds ending at the last sample."""
    t = _t(n)
    e = np.clip(t / max(attack, 1e-4), 0, 1)
    if release > 0:
        start = (n / RATE - release) if release_at is None else release_at
        e *= np.clip(1 - (t - start) / release, 0, 1) ** curve
    return e


def _fade_edges(x, ms=3):
    k = int(RATE * ms / 1000)
    ramp = np.linspace(0, 1, k)
    x = x.copy()
    if x.ndim == 1:
        x[:k] *= ramp
        x[-k:] *= ramp[::-1]
    else:
        x[:k] *= ramp[:, None]
        x[-k:] *= ramp[::-1, None]
    return x


def _normalise(x, peak_db):
    return x / np.max(np.abs(x)) * 10 ** (peak_db / 20)


def push(n, rng):
    """101: a box scraping across one cell: rough stone-on-ground friction with stick-slip judder, then a soft stop."""
    t = _t(n)
    noise = rng.standard_normal(n)
    judder = 0.55 + 0.45 * np.abs(np.sin(2 * np.pi * 23 * t + 2 * np.sin(2 * np.pi * 3.1 * t)))
    body = biquad(noise, "band", 520 + 140 * np.sin(2 * np.pi * 2.2 * t), q=1.6)
    grit = biquad(noise, "band", 1900, q=0.9) * 0.35
    scrape = (body + grit) * judder * _env(n, 0.03, release=0.09, curve=1.5)
    thud_t = np.clip(t - 0.36, 0, None)
    thud = np.sin(2 * np.pi * 95 * thud_t) * np.exp(-thud_t * 40) * (t > 0.36) * 1.6
    return _normalise(_fade_edges(scrape + thud), -4)


def mower(n, rng):
    """102: a small two-stroke motor revving up, a quick double snip as the weed goes, then the motor fading."""
    t = _t(n)
    rpm_hz = 24 + 10 * _smooth_rise(t, 0.05, 0.35) - 4 * _smooth_rise(t, 0.8, 1.05)
    phase = 2 * np.cumsum(np.pi * rpm_hz / RATE)
    pulses = np.maximum(0, np.sin(phase)) ** 6
    motor = biquad(pulses + 0.08 * rng.standard_normal(n), "low", 900, q=1.2)
    motor += 0.25 * biquad(pulses, "band", 2100, q=3)
    motor *= _env(n, 0.06, release=0.25, curve=1.3)
    snip = np.zeros(n)
    for start in (0.55, 0.63):
        k = (t >= start) & (t < start + 0.05)
        tt = t[k] - start
        ring = np.sin(2 * np.pi * 3200 * tt) + 0.6 * np.sin(2 * np.pi * 4700 * tt)
        snip[k] = (ring * 0.6 + rng.standard_normal(k.sum())) * np.exp(-tt * 90)
    snip = biquad(snip, "high", 1800, q=0.8)
    mix = motor / np.max(np.abs(motor)) + 0.9 * snip / np.max(np.abs(snip))
    return _normalise(_fade_edges(mix), -4)


def _smooth_rise(t, a, b):
    x = np.clip((t - a) / (b - a), 0, 1)
    return x * x * (3 - 2 * x)


def click(n, rng):
    """103: a short crisp click with a tiny wooden knock under it."""
    t = _t(n)
    tick = biquad(rng.standard_normal(n), "high", 2500, q=0.7) * np.exp(-t * 600)
    knock = np.sin(2 * np.pi * 1400 * t) * np.exp(-t * 120) * 0.6
    return _normalise(_fade_edges(tick + knock, ms=1), -6)


def splash(n, rng):
    """104: a splash: a broad burst of water noise falling in pitch, with bubbles rising out of it."""
    t = _t(n)
    burst = biquad(rng.standard_normal(n), "band", 3000 * np.exp(-t * 4) + 500, q=0.6)
    burst *= np.exp(-t * 9) * _env(n, 0.004)
    hiss = biquad(rng.standard_normal(n), "high", 3500) * np.exp(-t * 14) * 0.5
    bubbles = np.zeros(n)
    for _ in range(9):
        start = rng.uniform(0.02, 0.22)
        f0 = rng.uniform(500, 1100)
        k = t >= start
        tt = t[k] - start
        bubbles[k] += np.sin(2 * np.pi * (f0 * tt + 1400 * tt * tt)) * np.exp(-tt * 45) * rng.uniform(0.3, 0.7)
    mix = burst / np.max(np.abs(burst)) + hiss / np.max(np.abs(hiss)) * 0.4 + bubbles * 0.35
    return _normalise(_fade_edges(mix), -3)


def step(n, rng):
    """105: a light footstep on grass: a soft heel thump and the swish and crackle of blades."""
    t = _t(n)
    thump = np.sin(2 * np.pi * 110 * t * (1 - 0.4 * t)) * np.exp(-t * 45)
    swish = biquad(rng.standard_normal(n), "band", 2600 - 3000 * t, q=0.8) * np.exp(-((t - 0.045) / 0.05) ** 2)
    crackle = np.zeros(n)
    for _ in range(14):
        i = int(rng.uniform(0.01, 0.16) * RATE)
        crackle[i] = rng.uniform(-1, 1)
    crackle = biquad(crackle, "band", 4200, q=2.0) * 6
    mix = thump * 0.9 + swish / np.max(np.abs(swish)) * 0.6 + crackle * np.exp(-t * 12)
    return _normalise(_fade_edges(mix), -6)


def clank(n, rng):
    """106: a wrench striking the valve, a metallic clank ringing out while the water's hiss dies away."""
    t = _t(n)
    partials = [(311, 1.0, 5.0), (742, 0.7, 7.0), (1187, 0.55, 9.0), (1803, 0.4, 12.0), (2561, 0.3, 16.0),
                (3320, 0.2, 22.0)]
    ring = sum(a * np.sin(2 * np.pi * f * t + rng.uniform(0, 6.28)) * np.exp(-t * d) for f, a, d in partials)
    strike = biquad(rng.standard_normal(n), "band", 2500, q=0.8) * np.exp(-t * 70)
    clank_part = ring * 0.8 + strike * 2.0
    second = np.zeros(n)
    k = t >= 0.16
    tt = t[k] - 0.16
    second[k] = sum(a * np.sin(2 * np.pi * f * 1.02 * tt) * np.exp(-tt * d * 1.5) for f, a, d in partials)
    hiss = biquad(rng.standard_normal(n), "band", 5200 - 2600 * _smooth_rise(t, 0.1, 1.6), q=0.5)
    hiss *= (1 - _smooth_rise(t, 0.15, 1.7)) ** 1.5 * 0.55
    mix = clank_part / np.max(np.abs(clank_part)) + second * 0.25 + hiss / np.max(np.abs(hiss)) * 0.5
    return _normalise(_fade_edges(mix), -3)


def sparkle(n, rng):
    """107: a bright rising arpeggio of bell tones with glints scattered across the stereo field."""
    t = _t(n)
    left, right = np.zeros(n), np.zeros(n)
    notes = [1046.5, 1318.5, 1568.0, 2093.0, 2637.0]
    for i, f in enumerate(notes):
        start = 0.07 * i
        k = t >= start
        tt = t[k] - start
        bell = (np.sin(2 * np.pi * f * tt) + 0.35 * np.sin(2 * np.pi * f * 2.76 * tt) * np.exp(-tt * 8)
                ) * np.exp(-tt * 4.5) * np.minimum(1, tt / 0.003)
        pan = 0.2 + 0.6 * i / (len(notes) - 1)
        left[k] += bell * np.cos(pan * np.pi / 2)
        right[k] += bell * np.sin(pan * np.pi / 2)
    for _ in range(26):
        start = rng.uniform(0.05, 0.75)
        f = rng.uniform(3000, 5200)
        k = t >= start
        tt = t[k] - start
        g = np.sin(2 * np.pi * f * tt) * np.exp(-tt * 30) * rng.uniform(0.12, 0.3)
        pan = rng.uniform(0, 1)
        left[k] += g * np.cos(pan * np.pi / 2)
        right[k] += g * np.sin(pan * np.pi / 2)
    st = np.stack([left, right], axis=1)
    return _normalise(_fade_edges(st), -3)


GENERATORS = {101: push, 102: mower, 103: click, 104: splash, 105: step, 106: clank, 107: sparkle}


def effect(sound_id):
    channels, bits, frames = LAYOUT[sound_id]
    rng = np.random.default_rng(1000 + sound_id)
    x = GENERATORS[sound_id](frames, rng)
    assert (x.ndim == 1 and channels == 1) or x.shape[1] == channels
    return x
