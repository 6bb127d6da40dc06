"""Synthesised sound effects. Every effect is a small function of time built
from sines, filtered noise and envelopes; noise comes from fixed seeds, so the
output is the same on every build."""

import numpy as np

RATE = 44100

# Effects share one loudness: the loudest 50 ms window sits at this RMS, and
# no sample goes above the peak ceiling.
EFFECT_RMS_DB = -13.0
EFFECT_PEAK = 0.89
# The jet hiss holds for as long as a key is down, so it sits lower.
THRUST_RMS_DB = -17.0


def level(audio, rms_db=EFFECT_RMS_DB):
    audio = np.asarray(audio, dtype=np.float64)
    power = audio * audio if audio.ndim == 1 else np.mean(audio * audio, axis=1)
    win = min(len(power), int(0.05 * RATE))
    sums = np.concatenate([[0.0], np.cumsum(power)])
    loudest = np.sqrt((sums[win:] - sums[:-win]).max() / win)
    gain = min(10 ** (rms_db / 20) / loudest, EFFECT_PEAK / np.abs(audio).max())
    return audio * gain


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def fft_filter(x, response):
    """Filters x with a zero-phase frequency response given as a function of Hz."""
    n = len(x)
    size = 1 << int(np.ceil(np.log2(n * 2)))
    spectrum = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    return np.fft.irfft(spectrum * response(freqs), size)[:n]


def lowpass(x, fc, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order)))


def highpass(x, fc, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, fc, q):
    return fft_filter(x, lambda f: 1.0 / (1.0 + (q * (f / fc - fc / np.maximum(f, 1e-3))) ** 2))


def osc(freq, t):
    """Sine whose frequency may change over time (freq is an array or a number)."""
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), t.shape)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    return np.sin(phase)


def attack_decay(t, attack, tau):
    return np.minimum(t / attack, 1.0) * np.exp(-t / tau)


def fade_out(x, seconds):
    n = min(len(x), int(seconds * RATE))
    x = x.copy()
    ramp = np.linspace(1.0, 0.0, n) ** 2
    x[-n:] *= ramp if x.ndim == 1 else ramp[:, None]
    return x


def stereo(left, right):
    return np.stack([left, right], axis=1)


def widen(mono, amount=0.25, fc=2500):
    """Makes a stereo pair whose high band leans a little to each side."""
    side = highpass(mono, fc) * amount
    return stereo(mono + side, mono - side)


def note(name):
    """Frequency of a note name like 'C5' or 'F#4'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# --------------------------------------------------------------------- effects

def boing():
    """Soft spring bounce: a round tone that slides up and wobbles."""
    t = t_axis(0.5)
    f = 170 + 150 * (1 - np.exp(-t / 0.035)) + 40 * np.sin(2 * np.pi * 13 * t) * np.exp(-t / 0.18)
    tone = osc(f, t) + 0.25 * osc(2 * f, t) + 0.08 * osc(3 * f, t)
    x = tone * attack_decay(t, 0.006, 0.16)
    return fade_out(x, 0.08)


def thud():
    """Hard knock: a falling low thump, a short woody crack and a dull burst."""
    t = t_axis(0.32)
    f = 55 + 120 * np.exp(-t / 0.025)
    body = osc(f, t) * attack_decay(t, 0.001, 0.07)
    crack = osc(520, t) * np.exp(-t / 0.012) * 0.5 + osc(870, t) * np.exp(-t / 0.008) * 0.3
    burst = lowpass(noise(len(t), 11), 900) * np.exp(-t / 0.02) * 0.15
    x = np.tanh(2.2 * (body + crack + burst))
    return fade_out(x, 0.05)


def crack():
    """Bright pop with a short room tail."""
    t = t_axis(0.6)
    n = noise(len(t), 21)
    snap = bandpass(n, 2200, 1.2) * np.exp(-t / 0.025) * 6
    tail = lowpass(highpass(noise(len(t), 22), 400), 4000) * np.exp(-t / 0.12) * 0.25
    body = osc(330 * np.exp(-t / 0.2), t) * np.exp(-t / 0.05) * 0.6
    x = snap + tail + body
    return fade_out(widen(x), 0.1)


def bell(freq, t, tau):
    partials = [(1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (2.76, 0.25, 0.4), (5.4, 0.1, 0.25)]
    x = np.zeros_like(t)
    for ratio, amp, decay in partials:
        x += amp * osc(freq * ratio, t) * np.exp(-t / (tau * decay))
    return x * np.minimum(t / 0.002, 1.0)


def chime():
    """Sweet pick-up: two bright bell notes, the second one higher."""
    t = t_axis(0.7)
    first = bell(note("G6"), t, 0.08)
    second_t = np.maximum(t - 0.075, 0.0)
    second = bell(note("D7"), second_t, 0.22) * (t >= 0.075)
    x = 0.7 * first + second
    return fade_out(stereo(x * 0.9 + 0.1 * second, x), 0.1)


def shot():
    """Bullet: a short pop followed by a falling whistle."""
    t = t_axis(0.45)
    pop = osc(900 * np.exp(-t / 0.01) + 200, t) * np.exp(-t / 0.012)
    click = highpass(noise(len(t), 31), 2000) * np.exp(-t / 0.004) * 0.6
    f = 1900 * np.exp(-t / 0.18) + 380
    whistle = (osc(f, t) + 0.2 * osc(2 * f, t)) * attack_decay(t, 0.01, 0.14) * 0.55
    x = pop + click + whistle
    return fade_out(x, 0.06)


def explosion(seconds, body_tau, bright_tau, dark_fc, thump_hz, seed):
    t = t_axis(seconds)
    n = len(t)
    left = noise(n, seed)
    right = noise(n, seed + 1)
    common = noise(n, seed + 2)
    out = []
    for ch in (left, right):
        src = 0.6 * common + 0.4 * ch
        dark = lowpass(src, dark_fc, 3) * attack_decay(t, 0.004, body_tau)
        bright = lowpass(highpass(src, 300), 5000) * attack_decay(t, 0.001, bright_tau) * 0.5
        # slow crackle: the rumble swells and dips
        slow = lowpass(noise(n, seed + 5), 12, 2)
        wobble = 1.0 + 0.35 * slow / slow.std()
        out.append((dark * np.clip(wobble, 0.3, 1.8) + bright))
    thump_f = thump_hz * (0.5 + 0.5 * np.exp(-t / 0.08))
    thump = osc(thump_f, t) * attack_decay(t, 0.002, body_tau * 0.6) * 0.9
    norm = max(np.abs(out[0]).max(), np.abs(out[1]).max())
    x = stereo(out[0] / norm + thump, out[1] / norm + thump)
    return fade_out(np.tanh(1.5 * x), seconds * 0.3)


def small_explosion():
    return explosion(0.7, 0.12, 0.04, 1800, 90, 41)


def big_explosion():
    return explosion(2.2, 0.55, 0.12, 700, 60, 51)


def crate_break():
    """Wooden crate falling apart: a cluster of dry clacks and boards."""
    t = t_axis(0.55)
    n = len(t)
    rng = np.random.default_rng(61)
    left = np.zeros(n)
    right = np.zeros(n)
    hits = [0.0] + sorted(rng.uniform(0.01, 0.28, 11))
    for k, start in enumerate(hits):
        i = int(start * RATE)
        tt = t[: n - i]
        freq = rng.uniform(380, 1400)
        amp = 1.0 if k == 0 else rng.uniform(0.25, 0.7) * (1 - start * 2)
        tau = rng.uniform(0.008, 0.025)
        knock = osc(freq, tt) * np.exp(-tt / tau) + 0.5 * osc(freq * 2.3, tt) * np.exp(-tt / (tau * 0.6))
        grit = bandpass(noise(len(tt), 70 + k), freq * 1.5, 2.0) * np.exp(-tt / (tau * 0.7)) * 2
        hit = (knock + grit) * amp
        pan = rng.uniform(0.3, 0.7)
        left[i:] += hit * (1 - pan) * 2
        right[i:] += hit * pan * 2
    low = osc(140 * np.exp(-t / 0.1) + 60, t) * np.exp(-t / 0.05) * 0.8
    x = stereo(left + low, right + low)
    return fade_out(np.tanh(x), 0.08)


def pluck(freq, t, tau=0.35):
    x = np.zeros_like(t)
    for k in range(1, 8):
        x += (1.0 / k ** 1.3) * osc(freq * k * (1 + 0.0008 * k * k), t) * np.exp(-t * (1.0 / tau + 6.0 * k))
    return x * np.minimum(t / 0.0015, 1.0)


def menu_click():
    """'Pororon': three quick koto-like plucks rising through a pentatonic chord."""
    t = t_axis(0.6)
    x = np.zeros_like(t)
    for k, name in enumerate(["A5", "D6", "E6"]):
        start = 0.045 * k
        tt = np.maximum(t - start, 0.0)
        x += pluck(note(name), tt) * (t >= start) * (1.0 - 0.1 * k)
    return fade_out(stereo(x, np.roll(x, 40)), 0.1)


def warning():
    """The clock's warning: two falling double beeps, bright enough to cut through the music."""
    t = t_axis(0.9)
    x = np.zeros_like(t)
    for start, name in ((0.0, "E6"), (0.14, "E6"), (0.45, "B5"), (0.59, "B5")):
        tt = np.maximum(t - start, 0.0)
        beep = (osc(note(name), tt) + 0.3 * osc(2 * note(name), tt)) * attack_decay(tt, 0.004, 0.06)
        x += beep * (t >= start)
    return fade_out(stereo(x, np.roll(x, 30)), 0.08)


THRUST_NOTES = [
    ("ShakC.wav", "C5"), ("ShakD.wav", "D5"), ("ShakE.wav", "E5"), ("ShakF.wav", "F5"),
    ("ShakG.wav", "G5"), ("ShakA.wav", "A5"), ("ShakB.wav", "B5"), ("ShakHiC.wav", "C6"),
    ("ShakHiHiC.wav", "C7"),
]


def thrust(freq, seed):
    """Jet: a steady hiss with a soft tone on top; level stays flat so the
    sound holds while the jet is firing."""
    seconds = 1.2
    t = t_axis(seconds)
    n = len(t)
    hiss = lowpass(bandpass(noise(n, seed), 3000, 1.0), 7000) * 0.9 + lowpass(noise(n, seed + 1), 900) * 0.5
    hiss /= np.abs(hiss).max()
    vibrato = 1 + 0.004 * np.sin(2 * np.pi * 6 * t)
    tone = osc(freq * vibrato, t) + 0.12 * osc(3 * freq * vibrato, t)
    x = 0.45 * hiss + 0.55 * tone
    env = np.minimum(t / 0.012, 1.0) * np.minimum((seconds - t) / 0.08, 1.0)
    return stereo(x * env, np.roll(x, 23) * env)


def all_effects():
    """Every synthesised effect by file name, levelled."""
    effects = {
        "miniExplo仮.wav": small_explosion(),
        "ごっ.wav": thud(),
        "どごーん.wav": big_explosion(),
        "ぱーん.wav": crack(),
        "ぴぽっ.wav": chime(),
        "ぴゅーん.wav": shot(),
        "ぼよん.wav": boing(),
        "ぽろろん.wav": menu_click(),
        "がらっ.wav": crate_break(),
        "けいこく.wav": warning(),
    }
    effects = {name: level(audio) for name, audio in effects.items()}
    for k, (name, pitch) in enumerate(THRUST_NOTES):
        effects[name] = level(thrust(note(pitch), 100 + k), THRUST_RMS_DB)
    return effects
