#!/usr/bin/env python3
"""Checks the sound part of a built data pack: dat/SE and dat/BGM.

Run: check_sounds.py --repo REPO --data PACK   (PACK holds dat/)

Every effect and track the game loads must be there in the format the game
reads (PCM 16-bit, 44100 Hz, stereo WAV; one MP3). The music loops must join
without a click or a gap, both loop to loop and intro to loop, last at least
40 s, and all tracks must sit at about the same loudness.
"""

import argparse
import array
import math
import operator
import os
import struct
import sys

RATE = 44100

EFFECTS = [
    "Mau_Act_Miss2.wav", "miniExplo仮.wav",
    "ShakC.wav", "ShakD.wav", "ShakE.wav", "ShakF.wav", "ShakG.wav", "ShakA.wav",
    "ShakB.wav", "ShakHiC.wav", "ShakHiHiC.wav",
    "ごっ.wav", "どごーん.wav", "ぱーん.wav", "ぴぽっ.wav", "ぴゅーん.wav", "ぼよん.wav",
    "ぽろろん.wav", "がらっ.wav",
]
JINGLE = "MouActFin2.mp3"

# Thrust tones from the highest energy to the lowest: C D E F G A B, high C, higher C.
THRUST = [("ShakC.wav", -9), ("ShakD.wav", -7), ("ShakE.wav", -5), ("ShakF.wav", -4),
          ("ShakG.wav", -2), ("ShakA.wav", 0), ("ShakB.wav", 2), ("ShakHiC.wav", 3),
          ("ShakHiHiC.wav", 15)]  # semitones from A5

# (intro or None, loop) for each music track.
TRACKS = [(None, "OP.wav"), (None, "Map.wav"), ("Stage_a.wav", "Stage_b.wav"),
          ("Boss_a.wav", "Boss_b.wav"), ("ED_a.wav", "ED_b.wav")]

MIN_LOOP_SECONDS = 40.0
MAX_SILENCE_SECONDS = 0.3
SILENCE_LEVEL = 100          # |sample| below this (about -50 dBFS) counts as silent
TRACK_LOUDNESS_SPREAD_DB = 3.0
EFFECT_PEAK_DB = -0.3           # no effect reaches full scale
EFFECT_LOUDNESS_DB = (-19.0, -10.0)  # RMS of an effect's loudest 50 ms


class WavError(Exception):
    pass


def read_wav(path):
    """Parses a RIFF/WAVE file by hand and returns (format fields, samples)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise WavError("no RIFF/WAVE header")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            if size < 16:
                raise WavError("short fmt chunk")
            tag, channels, rate, _, align, bits = struct.unpack("<HHIIHH", body[:16])
            fmt = {"tag": tag, "channels": channels, "rate": rate, "align": align, "bits": bits}
        elif cid == b"data":
            if len(body) != size:
                raise WavError("data chunk runs past the end of the file")
            samples = body
        pos += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise WavError("missing fmt or data chunk")
    want = {"tag": 1, "channels": 2, "rate": RATE, "align": 4, "bits": 16}
    for key, value in want.items():
        if fmt[key] != value:
            raise WavError("%s is %d, expected %d" % (key, fmt[key], value))
    if len(samples) == 0 or len(samples) % 4:
        raise WavError("empty or ragged data chunk")
    pcm = array.array("h")
    pcm.frombytes(samples)
    if sys.byteorder != "little":
        pcm.byteswap()
    return fmt, pcm


def frames(pcm):
    return len(pcm) // 2


def peak(pcm):
    return max(max(pcm), -min(pcm))


def db(x):
    return 20 * math.log10(max(x, 1e-9) / 32768.0)


def rms(pcm, step=7):
    part = pcm[::step]
    return math.sqrt(sum(map(operator.mul, part, part)) / len(part))


def loudest_window_rms(pcm, seconds=0.05):
    win = int(seconds * RATE) * 2
    best = 0.0
    for i in range(0, max(1, len(pcm) - win), win // 2):
        part = pcm[i:i + win]
        best = max(best, sum(map(operator.mul, part, part)) / len(part))
    return math.sqrt(best)


def longest_silence(pcm):
    """Longest run of 10 ms windows whose samples all stay below SILENCE_LEVEL, in s."""
    win = RATE // 100 * 2
    run = longest = 0
    for i in range(0, len(pcm) - win + 1, win):
        part = pcm[i:i + win]
        if max(part) < SILENCE_LEVEL and -min(part) < SILENCE_LEVEL:
            run += 1
            longest = max(longest, run)
        else:
            run = 0
    return longest / 100.0


def percentile_abs(values, q):
    part = sorted(map(abs, values[::3]))
    return part[min(len(part) - 1, int(q * len(part)))]


def seam_problems(head_pcm, tail_pcm, music):
    """Compares the step from the last frame of tail_pcm to the first of head_pcm
    with the steps inside the music, for the jump and for the bend (second
    difference), channel by channel."""
    problems = []
    for ch, name in ((0, "left"), (1, "right")):
        inner = music[ch::2]
        d1 = array.array("i", map(operator.sub, inner[1:], inner[:-1]))
        d2 = array.array("i", map(operator.sub, d1[1:], d1[:-1]))
        limit1 = percentile_abs(d1, 0.999)
        limit2 = percentile_abs(d2, 0.999)
        a, b = tail_pcm[ch::2][-2:], head_pcm[ch::2][:2]
        x = list(a) + list(b)
        jump = abs(x[2] - x[1])
        bend = max(abs(x[2] - 2 * x[1] + x[0]), abs(x[3] - 2 * x[2] + x[1]))
        if jump > limit1:
            problems.append("%s jump %d > %d" % (name, jump, limit1))
        if bend > limit2:
            problems.append("%s bend %d > %d" % (name, bend, limit2))
    return problems


def mp3_problems(path):
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        size = (data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]
        pos = 10 + size
    bitrates = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
    rates = [44100, 48000, 32000]
    count, start = 0, pos
    while pos + 4 <= len(data):
        h = struct.unpack(">I", data[pos:pos + 4])[0]
        if (h >> 21) & 0x7FF != 0x7FF:
            break
        version, layer = (h >> 19) & 3, (h >> 17) & 3
        br_index, sr_index, padding = (h >> 12) & 15, (h >> 10) & 3, (h >> 9) & 1
        if version != 3 or layer != 1 or br_index in (0, 15) or sr_index == 3:
            break  # only MPEG-1 layer III is expected from the encoder
        if count == 0 and rates[sr_index] != RATE:
            return ["sample rate %d" % rates[sr_index]]
        length = 144000 * bitrates[br_index] // rates[sr_index] + padding
        pos += length
        count += 1
    if count == 0:
        return ["no MPEG-1 layer III frame header at byte %d" % start]
    seconds = count * 1152 / RATE
    problems = []
    if pos < len(data) - 128:  # an ID3v1 tag may follow the frames
        problems.append("frames stop at byte %d of %d" % (pos, len(data)))
    if not 1.0 <= seconds <= 10.0:
        problems.append("lasts %.2f s" % seconds)
    return problems


def goertzel(samples, freq):
    k = 2 * math.cos(2 * math.pi * freq / RATE)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def case(self, name, problems):
        if problems:
            self.failed += 1
            print("FAIL %s: %s" % (name, "; ".join(problems)))
        else:
            self.passed += 1
            print("ok   %s" % name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repo", required=True)
    parser.add_argument("--data", required=True)
    args = parser.parse_args()
    se = os.path.join(args.data, "dat", "SE")
    bgm = os.path.join(args.data, "dat", "BGM")
    report = Report()

    # Sources only: nothing rendered is kept in the repository.
    rendered = []
    for base, _, files in os.walk(os.path.join(args.repo, "assets", "sounds")):
        rendered += [os.path.join(base, f) for f in files
                     if f.lower().endswith((".wav", ".mp3", ".ogg", ".flac", ".mid"))]
    report.case("no rendered audio among the sources", ["found " + p for p in rendered])

    loaded = {}

    def load(folder, name, problems):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            problems.append(name + " missing")
            return None
        try:
            loaded[name] = read_wav(path)[1]
        except WavError as e:
            problems.append("%s: %s" % (name, e))
            return None
        return loaded[name]

    # Effects: format, length and level.
    problems = []
    for name in EFFECTS:
        pcm = load(se, name, problems)
        if pcm is None:
            continue
        seconds = frames(pcm) / RATE
        if not 0.05 <= seconds <= 5.0:
            problems.append("%s lasts %.2f s" % (name, seconds))
        if db(peak(pcm)) > EFFECT_PEAK_DB:
            problems.append("%s peaks at %.1f dBFS" % (name, db(peak(pcm))))
        level = db(loudest_window_rms(pcm))
        if not EFFECT_LOUDNESS_DB[0] <= level <= EFFECT_LOUDNESS_DB[1]:
            problems.append("%s is at %.1f dBFS RMS" % (name, level))
    report.case("effects are 16-bit 44.1 kHz stereo WAV at a common level", problems)

    path = os.path.join(se, JINGLE)
    report.case("clear jingle is an MP3 of a few seconds",
                mp3_problems(path) if os.path.isfile(path) else [JINGLE + " missing"])

    # Thrust tones: each file's strongest scale note is its own, so the scale rises.
    problems = []
    freqs = [880.0 * 2 ** (semis / 12) for _, semis in THRUST]
    for i, (name, _) in enumerate(THRUST):
        pcm = loaded.get(name)
        if pcm is None:
            problems.append(name + " unreadable")
            continue
        start = min(frames(pcm) // 4, RATE // 10)
        mono = pcm[2 * start:2 * (start + 8192):2]
        energy = [goertzel(mono, f) for f in freqs]
        best = max(range(len(freqs)), key=lambda j: energy[j])
        if best != i:
            problems.append("%s sounds like %s" % (name, THRUST[best][0]))
    report.case("thrust tones rise C D E F G A B C C", problems)

    # Music: format, loop length, seams, silence, loudness.
    loudness = {}
    for intro_name, loop_name in TRACKS:
        title = os.path.splitext(loop_name)[0].split("_")[0]
        problems = []
        loop = load(bgm, loop_name, problems)
        intro = load(bgm, intro_name, problems) if intro_name else None
        if problems:
            report.case(title + " files", problems)
            continue
        seconds = frames(loop) / RATE
        if seconds < MIN_LOOP_SECONDS:
            problems.append("loop lasts %.1f s" % seconds)
        problems += ["loop to loop: " + p for p in seam_problems(loop, loop, loop)]
        head = loop[:RATE]
        twice = loop + head
        silent = longest_silence(twice)
        if silent > MAX_SILENCE_SECONDS:
            problems.append("loop played twice has %.2f s of silence" % silent)
        whole = loop
        if intro is not None:
            problems += ["intro to loop: " + p for p in seam_problems(loop, intro, loop)]
            silent = longest_silence(intro[2 * RATE // 10:] + head)
            if silent > MAX_SILENCE_SECONDS:
                problems.append("intro into loop has %.2f s of silence" % silent)
            whole = intro + loop
        loudness[title] = db(rms(whole))
        report.case(title + ": loops cleanly and lasts %.0f s" % seconds, problems)

    problems = []
    if loudness:
        ordered = sorted(loudness.values())
        middle = ordered[len(ordered) // 2]
        for title, level in loudness.items():
            if abs(level - middle) > TRACK_LOUDNESS_SPREAD_DB:
                problems.append("%s at %.1f dBFS RMS, the others near %.1f" % (title, level, middle))
    else:
        problems.append("no track readable")
    report.case("music tracks share one loudness", problems)

    print("%d passed, %d failed" % (report.passed, report.failed))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
