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


def _fade_edges(x, ms=2, tail_ms=25):
    """Short ramps at both ends so no effect starts or stops with a click."""
    k, m = int(RATE * ms / 1000), int(RATE * tail_ms / 1000)
    x = x.copy()
    head = np.linspace(0, 1, k)
    tail = np.linspace(1, 0, m) ** 2
    if x.ndim == 2:
        head, tail = head[:, None], tail[:, None]
    x[:k] *= head
    x[-m:] *= tail
    return x


def _normalise(x, peak_db):
    return x / np.max(np.abs(x)) * 10 ** (peak_db / 20)


def _impulses(n, times, amps):
    x = np.zeros(n)
    for t0, a in zip(times, amps):
        i = int(t0 * RATE)
        if 0 <= i < n:
            x[i] += a
    return x


def push(n, rng):
    """101: a box dragged one cell: a gritty stick-slip scrape over a low rumble, then the box settles."""
    t = _t(n)
    times, t0 = [], 0.02
    while t0 < 0.34:
        times.append(t0)
        t0 += rng.uniform(0.006, 0.018)
    grains = _impulses(n, times, rng.uniform(0.4, 1.0, len(times)))
    grit = biquad(grains, "band", 900, q=2.5) + 0.5 * biquad(grains, "band", 1750, q=3)
    rumble = biquad(biquad(rng.standard_normal(n), "band", 420 + 90 * np.sin(2 * np.pi * 1.7 * t), q=1.0),
                    "low", 1600)
    env = _env(n, 0.03, release_at=0.31, release=0.07, curve=1.5)
    scrape = (rumble / np.abs(rumble).max() * 0.7 + grit / np.abs(grit).max()) * env
    tt = np.clip(t - 0.365, 0, None)
    settle = (np.sin(2 * np.pi * 95 * tt) + 0.5 * np.sin(2 * np.pi * 170 * tt)) * np.exp(-tt * 32) * (t > 0.365)
    return _normalise(_fade_edges(scrape + settle * 0.8), -4)


def mower(n, rng):
    """102: a small motor putt-putting up to speed, a quick double snip through the weed, the motor fading."""
    t = _t(n)
    rate = 17 + 15 * _smooth_rise(t, 0.04, 0.35) - 5 * _smooth_rise(t, 0.78, 1.06)
    phase = np.cumsum(rate / RATE)
    fire = np.flatnonzero(np.diff(np.floor(phase)) > 0) / RATE
    pops = _impulses(n, fire, rng.uniform(0.8, 1.0, len(fire)))
    putt = biquad(pops, "band", 150, q=4) + 0.7 * biquad(pops, "band", 320, q=3)
    # Each firing also blows a puff of exhaust: noise that dies away before the next one.
    puff = np.zeros(n)
    level = 0.0
    for i in range(n):
        level = max(pops[i], level * 0.993)
        puff[i] = level
    putt += 0.35 * biquad(biquad(rng.standard_normal(n), "high", 700), "low", 2800) * puff
    putt += 0.15 * biquad(rng.standard_normal(n), "band", 700, q=0.7)
    putt *= _env(n, 0.06, release=0.25, curve=1.3)
    snip = np.zeros(n)
    for start, crunch in ((0.55, 0.6), (0.63, 1.0)):
        k = (t >= start) & (t < start + 0.06)
        tt = t[k] - start
        ring = np.sin(2 * np.pi * 3200 * tt) + 0.6 * np.sin(2 * np.pi * 4700 * tt)
        snip[k] += (ring * 0.6 + rng.standard_normal(k.sum())) * np.exp(-tt * 90)
        snip[k] += crunch * biquad(rng.standard_normal(k.sum()), "low", 2200) * np.exp(-tt * 45) * 0.8
    snip = biquad(snip, "high", 600, q=0.8)
    mix = putt / np.max(np.abs(putt)) + 0.9 * snip / np.max(np.abs(snip))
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
    """104: a splash: a heavy slap of water, spray hissing away, droplets pattering down and a few bubbles."""
    t = _t(n)
    slap = biquad(rng.standard_normal(n), "low", 1400) * np.exp(-t * 28) * np.minimum(1, t / 0.003)
    spray = biquad(rng.standard_normal(n), "band", 2600 * np.exp(-t * 3) + 900, q=0.7)
    spray *= np.minimum(1, t / 0.012) * np.exp(-t * 11)
    times = np.sort(rng.uniform(0.03, 0.29, 40))
    drops = biquad(_impulses(n, times, rng.uniform(0.3, 1.0, 40) * np.exp(-times * 7)), "band", 3400, q=1.4)
    bubbles = np.zeros(n)
    for _ in range(6):
        start = rng.uniform(0.04, 0.2)
        f0 = rng.uniform(600, 1000)
        k = t >= start
        tt = t[k] - start
        bubbles[k] += np.sin(2 * np.pi * (f0 * tt + 2500 * tt * tt)) * np.exp(-tt * 50) * np.minimum(1, tt / 0.002)
    mix = (slap / np.abs(slap).max() + 0.8 * spray / np.abs(spray).max() + 0.5 * drops / np.abs(drops).max()
           + 0.2 * bubbles / np.abs(bubbles).max())
    return _normalise(_fade_edges(mix), -3)


def step(n, rng):
    """105: a light footstep on grass: a soft heel thud under a brief rustle and crackle of blades."""
    t = _t(n)
    thud = np.sin(2 * np.pi * (90 * t - 60 * t * t)) * np.exp(-t * 38) * np.minimum(1, t / 0.003)
    rustle = biquad(rng.standard_normal(n), "high", 1500) * np.minimum(1, t / 0.006) * np.exp(-t * 26)
    times = np.sort(rng.uniform(0.004, 0.09, 10))
    crackle = biquad(_impulses(n, times, rng.uniform(0.5, 1.0, 10) * np.exp(-times * 20)), "band", 3600, q=1.5)
    mix = thud + 0.45 * rustle / np.abs(rustle).max() + 0.5 * crackle / np.abs(crackle).max()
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
    # The gush under the clank narrows and fades as the valve closes.
    hiss = biquad(rng.standard_normal(n), "band", 3400 - 1800 * _smooth_rise(t, 0.1, 1.6), q=0.7)
    hiss *= (1 - _smooth_rise(t, 0.1, 1.65)) ** 2
    mix = clank_part / np.max(np.abs(clank_part)) + second * 0.3 + hiss / np.max(np.abs(hiss)) * 0.3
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
        g = np.sin(2 * np.pi * f * tt) * np.exp(-tt * 30) * np.minimum(1, tt / 0.002) * rng.uniform(0.12, 0.3)
        pan = rng.uniform(0, 1)
        left[k] += g * np.cos(pan * np.pi / 2)
        right[k] += g * np.sin(pan * np.pi / 2)
    st = np.stack([left, right], axis=1)
    # Bells ring on where the other effects are short knocks: a lower peak keeps the sparkle, heard
    # at every flower, as loud as the rest of the effects rather than above them.
    return _normalise(_fade_edges(st), -8.5)


GENERATORS = {101: push, 102: mower, 103: click, 104: splash, 105: step, 106: clank, 107: sparkle}


def effect(sound_id):
    channels, bits, frames = LAYOUT[sound_id]
    rng = np.random.default_rng(1000 + sound_id)
    x = GENERATORS[sound_id](frames, rng)
    assert (x.ndim == 1 and channels == 1) or x.shape[1] == channels
    return x
