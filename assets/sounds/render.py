"""Renders the game's music and sound effects into a data pack.

Usage: render.py OUT WORK
  OUT   the pack's dat folder; BGM/ and SE/ are written below it
  WORK  a scratch folder

Music is written in ABC (music/*.abc), turned into MIDI by abc2midi and
played through fluidsynth with the FluidR3 General MIDI sound font. A track
file holds a header, then sections introduced by comment lines

    %%% intro bars=4
    %%% loop bars=24
    %%% once bars=2

The loop is rendered twice after the intro, and the loop file is cut from the
second pass, so the reverb and release tails of its own end already sound at
its start. The last few milliseconds of the intro and of the loop are blended
into the samples that really precede the loop start, so both joins (intro to
loop, loop to loop) continue the waveform exactly.
"""

import concurrent.futures
import os
import re
import struct
import subprocess
import sys
import wave

import numpy as np

import sfx

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
HERE = os.path.dirname(os.path.abspath(__file__))

# Loudness targets shared by every track and effect (full scale = 1.0).
MUSIC_RMS_DB = -17.0
CEILING = 0.94
SEAM_SAMPLES = 2048

# (output name(s), source) for every music track.
TRACKS = [
    (("OP.wav",), "OP.abc"),
    (("Map.wav",), "Map.abc"),
    (("Stage_a.wav", "Stage_b.wav"), "Stage.abc"),
    (("Boss_a.wav", "Boss_b.wav"), "Boss.abc"),
    (("ED_a.wav", "ED_b.wav"), "ED.abc"),
]


def fail(message):
    sys.stderr.write("sounds: " + message + "\n")
    sys.exit(1)


# ---------------------------------------------------------------- ABC sources

class Score:
    def __init__(self, path):
        self.path = path
        self.header = []
        self.sections = {}
        self.bars = {}
        current = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"%%%\s*(\w+)\s+bars=(\d+)", line)
                if m:
                    current = m.group(1)
                    self.sections[current] = []
                    self.bars[current] = int(m.group(2))
                elif current is None:
                    self.header.append(line)
                else:
                    self.sections[current].append(line)
        head = "".join(self.header)
        tempo = re.search(r"^Q:\s*1/4\s*=\s*(\d+)", head, re.M)
        metre = re.search(r"^M:\s*(\d+)/4", head, re.M)
        if not tempo or not metre:
            fail(path + ": needs Q:1/4=N and M:N/4 in its header")
        self.bpm = int(tempo.group(1))
        self.beats_per_bar = int(metre.group(1))
        if (60 * RATE) % self.bpm or 60_000_000 % self.bpm:
            fail(path + ": tempo must give whole samples and microseconds per beat")
        self.beat_samples = 60 * RATE // self.bpm

    def samples(self, section):
        return self.bars.get(section, 0) * self.beats_per_bar * self.beat_samples

    def text(self, order):
        parts = ["".join(self.header)]
        for name in order:
            parts.append("".join(self.sections[name]))
        return "".join(parts)


def read_varlen(data, i):
    """A MIDI variable-length number at data[i]: its value and the index after it."""
    value = 0
    while True:
        b = data[i]
        i += 1
        value = (value << 7) | (b & 0x7F)
        if b < 0x80:
            return value, i


def midi_length_beats(path):
    """Length of the longest track of a MIDI file, in quarter notes."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd":
        fail(path + ": not a MIDI file")
    division = struct.unpack(">H", data[12:14])[0]
    pos = 8 + struct.unpack(">I", data[4:8])[0]
    longest = 0
    while pos < len(data):
        size = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        track = data[pos + 8:pos + 8 + size]
        pos += 8 + size
        i, tick, status = 0, 0, 0
        while i < len(track):
            delta, i = read_varlen(track, i)
            tick += delta
            b = track[i]
            if b in (0xFF, 0xF0, 0xF7):
                # meta events carry a type byte before their length; system exclusive ones do not
                i += 2 if b == 0xFF else 1
                length, i = read_varlen(track, i)
                i += length
            else:
                if b & 0x80:
                    status = b
                    i += 1
                i += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        longest = max(longest, tick)
    return longest / division


def make_midi(text, name, work, expected_beats):
    abc = os.path.join(work, name + ".abc")
    mid = os.path.join(work, name + ".mid")
    with open(abc, "w", encoding="utf-8") as f:
        f.write(text)
    run = subprocess.run(["abc2midi", abc, "-o", mid], capture_output=True, text=True)
    log = run.stdout + run.stderr
    if run.returncode != 0 or re.search(r"^(Error|Warning)", log, re.M):
        fail(name + ": abc2midi reported problems:\n" + log)
    beats = midi_length_beats(mid)
    # abc2midi closes its tracks a few ticks after the last bar line
    if not expected_beats <= beats < expected_beats + 0.25:
        fail("%s: score lasts %.3f beats, its bar counts say %d" % (name, beats, expected_beats))
    return mid


def synthesise(mid):
    raw = mid[:-4] + ".raw"
    run = subprocess.run(
        ["fluidsynth", "-ni", "-q", "-C0", "-R1", "-g", "0.5", "-r", str(RATE),
         "-o", "player.timing-source=sample", "-o", "synth.cpu-cores=1",
         "-O", "float", "-T", "raw", "-F", raw, SOUND_FONT, mid],
        capture_output=True, text=True)
    if run.returncode != 0:
        fail(mid + ": fluidsynth failed:\n" + run.stdout + run.stderr)
    audio = np.fromfile(raw, dtype="<f4").astype(np.float64).reshape(-1, 2)
    os.remove(raw)
    return audio


def synthesise_all(mids):
    """Runs fluidsynth on every MIDI file, as many at once as there are cores."""
    workers = max(1, min(len(mids), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return list(pool.map(synthesise, mids))


# ------------------------------------------------------------- audio helpers

def blend_into(segment, target):
    """Crossfades the end of segment into target (same length, raised cosine)."""
    n = len(target)
    w = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, n))[:, None]
    out = segment.copy()
    out[-n:] = segment[-n:] * (1.0 - w) + target * w
    return out


def soft_limit(x, ceiling=CEILING, knee=0.75):
    """Leaves samples below the knee untouched and bends larger ones smoothly
    towards the ceiling; memoryless, so joins stay continuous."""
    a = np.abs(x)
    over = a > knee
    span = ceiling - knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + span * np.tanh((a[over] - knee) / span))
    return y


def rms_db(x):
    return 10 * np.log10(np.mean(x * x) + 1e-20)


def write_wav(path, audio):
    audio = np.asarray(audio, dtype=np.float64)
    if audio.ndim == 1:
        audio = np.stack([audio, audio], axis=1)
    pcm = np.clip(np.round(audio * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def trim_tail(audio, floor_db=-50.0, fade=0.05):
    level = np.max(np.abs(audio), axis=1)
    loud = np.nonzero(level > 10 ** (floor_db / 20) * level.max())[0]
    end = min(len(audio), loud[-1] + int(fade * RATE))
    out = audio[:end].copy()
    n = int(fade * RATE)
    out[-n:] *= np.linspace(1.0, 0.0, n)[:, None]
    return out


# --------------------------------------------------------------------- music

def prepare_track(source, names, work):
    score = Score(os.path.join(HERE, "music", source))
    if "loop" not in score.sections:
        fail(source + ": has no loop section")
    has_intro = "intro" in score.sections
    if has_intro != (len(names) == 2):
        fail(source + ": intro section does not match the file list")
    order = (["intro"] if has_intro else []) + ["loop", "loop"]
    beats = sum(score.bars[s] for s in order) * score.beats_per_bar
    stem = os.path.splitext(source)[0]
    return score, make_midi(score.text(order), stem, work, beats)


def finish_track(score, audio, names, bgm):
    na = score.samples("intro")
    nb = score.samples("loop")
    if len(audio) < na + 2 * nb:
        audio = np.concatenate([audio, np.zeros((na + 2 * nb - len(audio), 2))])
    f = SEAM_SAMPLES
    # The loop file is the second pass; its last samples blend into what comes
    # just before the first pass ends, which flows into the loop start.
    loop = blend_into(audio[na + nb:na + 2 * nb], audio[na + nb - f:na + nb])
    pieces = [loop]
    if na:
        intro = blend_into(audio[:na], audio[na + nb - f:na + nb])
        pieces = [intro, loop]
    gain = 10 ** ((MUSIC_RMS_DB - rms_db(np.concatenate(pieces))) / 20)
    for name, piece in zip(names, pieces):
        write_wav(os.path.join(bgm, name), soft_limit(piece * gain))


# ------------------------------------------------------------------- jingles

def prepare_jingle(source, work):
    score = Score(os.path.join(HERE, "music", source))
    stem = os.path.splitext(source)[0]
    return make_midi(score.text(["once"]), stem, work, score.bars["once"] * score.beats_per_bar)


def encode_mp3(audio, wav_path, mp3_path):
    write_wav(wav_path, audio)
    run = subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", "160", "-q", "2",
                          wav_path, mp3_path], capture_output=True, text=True)
    if run.returncode != 0:
        fail("lame failed:\n" + run.stdout + run.stderr)
    os.remove(wav_path)


def main():
    if len(sys.argv) != 3:
        fail("usage: render.py OUT WORK")
    out, work = sys.argv[1], sys.argv[2]
    bgm = os.path.join(out, "BGM")
    se = os.path.join(out, "SE")
    for d in (bgm, se, work):
        os.makedirs(d, exist_ok=True)
    only = os.environ.get("SOUNDS_ONLY")  # render a single track while composing
    tracks = [(names, source) for names, source in TRACKS if not only or only == source]
    prepared = [prepare_track(source, names, work) for names, source in tracks]
    jingles = [] if only else [prepare_jingle(s, work) for s in ("miss.abc", "clear.abc")]
    audio = synthesise_all([mid for _, mid in prepared] + jingles)
    for (names, _), (score, _), rendered in zip(tracks, prepared, audio):
        finish_track(score, rendered, names, bgm)
    if only:
        return
    miss, clear = (trim_tail(a) for a in audio[len(prepared):])
    effects = sfx.all_effects()
    effects["Mau_Act_Miss2.wav"] = sfx.level(miss)
    for name, sound in effects.items():
        write_wav(os.path.join(se, name), sound)
    encode_mp3(sfx.level(clear), os.path.join(work, "clear.wav"),
               os.path.join(se, "MouActFin2.mp3"))


if __name__ == "__main__":
    main()
