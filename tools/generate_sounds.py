#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/Sounds/.

Run from anywhere: python3 tools/generate_sounds.py
Standard library and oggenc (Debian's vorbis-tools) only, and no randomness (noise comes from a fixed linear
congruential generator, the Ogg stream's serial number is fixed), so every run writes the same files.

Every sound is synthesised as 16-bit PCM and stored as Ogg Vorbis, which every target's mixer plays: a tenth of
the PCM's size, which a phone downloading the page feels most.
Effects: mono at 44.1 kHz, peak-normalised to -6 dBFS, with short raised-cosine fades at both ends.
Music: mono at 22.05 kHz (it holds no high partials), peak-normalised to -16 dBFS so it
sits well under the effects. It is exactly 8 bars at 90 BPM (470400 frames, 21.33 s) and loops on the whole file:
every note tail and echo past the end is mixed back into the start, so the last frame runs straight into the first.
"""

import array
import math
import os
import subprocess
import sys
import tempfile
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")

SR = 44100
MUSIC_SR = 22050
TWO_PI = 2.0 * math.pi


def note(name):
    """Frequency of a note name like "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        steps, rest = steps + 1, rest[1:]
    elif rest.startswith("b"):
        steps, rest = steps - 1, rest[1:]
    return 440.0 * 2.0 ** ((steps + 12 * (int(rest) - 4)) / 12.0)


class Noise:
    """Fixed linear congruential generator: white noise in [-1, 1) that is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


# ---------------------------------------------------------------------------------------------------------------
# Building blocks


def silence(seconds, sr=SR):
    return [0.0] * int(round(seconds * sr))


def add(buf, samples, at=0):
    """Mixes samples into buf from index at, growing buf if needed."""
    end = at + len(samples)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, v in enumerate(samples):
        buf[at + i] += v
    return buf


def tone(freq, seconds, partials=((1.0, 1.0, 1.0),), attack=0.003, sr=SR, glide_to=None, vibrato=(0.0, 0.0)):
    """Sum of sine partials (ratio, amplitude, decay time in seconds) with a short linear attack.

    glide_to bends the pitch exponentially from freq to that frequency over the tone; vibrato is (rate Hz, depth as
    a fraction of the frequency)."""
    n = int(round(seconds * sr))
    out = [0.0] * n
    phases = [0.0] * len(partials)
    rate, depth = vibrato
    attack_n = max(1, int(attack * sr))
    for i in range(n):
        t = i / sr
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / seconds)
        if depth:
            f *= 1.0 + depth * math.sin(TWO_PI * rate * t)
        v = 0.0
        for k, (ratio, amp, decay) in enumerate(partials):
            phases[k] += TWO_PI * f * ratio / sr
            v += amp * math.exp(-t / decay) * math.sin(phases[k])
        if i < attack_n:
            v *= i / attack_n
        out[i] = v
    return out


def one_pole_lowpass(samples, cutoff, sr=SR):
    a = math.exp(-TWO_PI * cutoff / sr)
    y = 0.0
    out = []
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def fades(samples, fade_in=0.002, fade_out=0.015, sr=SR):
    """Raised-cosine fades so the sound starts and ends at silence (no clicks)."""
    n = len(samples)
    fi = max(1, int(fade_in * sr))
    fo = max(1, int(fade_out * sr))
    out = list(samples)
    for i in range(min(fi, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    out[0] = 0.0
    out[-1] = 0.0
    return out


def remove_dc(samples):
    mean = sum(samples) / len(samples)
    return [v - mean for v in samples]


def normalise(samples, peak_dbfs):
    peak = max(abs(v) for v in samples) or 1.0
    gain = 10.0 ** (peak_dbfs / 20.0) / peak
    return [v * gain for v in samples]


# Vorbis quality (oggenc -q): the effects keep their transients, the soft music needs less.
EFFECT_QUALITY = 4
MUSIC_QUALITY = 3


def write_sound(name, samples, sr=SR, quality=EFFECT_QUALITY):
    pcm = array.array("h", (max(-32768, min(32767, int(round(v * 32767.0)))) for v in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    path = os.path.normpath(os.path.join(OUT, name))
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "sound.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(sr)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "--quiet", "--serial", "1", "-q", str(quality), "-o", path, wav], check=True)
    peak = max(abs(v) for v in samples)
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    print(f"{os.path.relpath(path, os.path.join(OUT, '..', '..'))}: {len(samples) / sr * 1000:.0f} ms, "
          f"peak {20 * math.log10(peak):.1f} dBFS, rms {20 * math.log10(rms):.1f} dBFS, {os.path.getsize(path)} bytes")


def effect(name, samples, fade_in=0.002, fade_out=0.015):
    write_sound(name, normalise(fades(remove_dc(samples), fade_in, fade_out), -6.0))


# ---------------------------------------------------------------------------------------------------------------
# Effects


def blup():
    # a bubble-like pop: a sine that rises quickly while it dies away
    s = tone(420.0, 0.060, partials=((1.0, 1.0, 0.020), (2.0, 0.12, 0.010)), attack=0.002, glide_to=900.0)
    effect("blup.ogg", s, 0.001, 0.008)


def coins():
    # two quick bright partials, the second (higher) one rings on
    first = tone(note("E6"), 0.250, partials=((1.0, 0.8, 0.045), (2.76, 0.12, 0.015), (2.0, 0.1, 0.02)), attack=0.001)
    second = tone(note("B6"), 0.180, partials=((1.0, 1.0, 0.085), (2.76, 0.14, 0.02), (2.0, 0.12, 0.03)),
                  attack=0.001)
    buf = silence(0.250)
    add(buf, first, 0)
    add(buf, second, int(0.070 * SR))
    effect("coins.ogg", buf[:int(0.250 * SR)], 0.001, 0.03)


def wrong():
    # soft low buzz (a few harmonics, low-passed) over a falling thud
    n = int(0.200 * SR)
    buzz = tone(140.0, 0.200, partials=tuple((k, 0.8 / k ** 1.4, 0.09) for k in range(1, 8)), attack=0.006,
                glide_to=100.0)
    thud = tone(110.0, 0.200, partials=((1.0, 0.9, 0.05),), attack=0.002, glide_to=55.0)
    mixed = [buzz[i] * 0.8 + thud[i] for i in range(n)]
    effect("wrong.ogg", one_pole_lowpass(mixed, 900.0), 0.002, 0.04)


def delete():
    # noise through a resonant band-pass whose centre falls, with a faint falling sine under it
    seconds = 0.150
    n = int(seconds * SR)
    rng = Noise(12345)
    out = []
    y1 = y2 = 0.0
    sweep = tone(1000.0, seconds, partials=((1.0, 0.25, 0.06),), attack=0.01, glide_to=260.0)
    for i in range(n):
        t = i / n
        fc = 3200.0 * (550.0 / 3200.0) ** t
        q = 2.5
        w = TWO_PI * fc / SR
        r = 1.0 - w / (2.0 * q)
        x = rng.next()
        y = (1.0 - r) * x + 2.0 * r * math.cos(w) * y1 - r * r * y2
        y2, y1 = y1, y
        env = min(1.0, i / (0.015 * SR)) * math.exp(-3.0 * t)
        out.append(y * env + sweep[i])
    effect("delete.ogg", out, 0.004, 0.03)


def chime(freq, seconds, decay):
    return tone(freq, seconds,
                partials=((1.0, 1.0, decay), (1.003, 0.35, decay), (2.0, 0.28, decay * 0.45),
                          (3.0, 0.08, decay * 0.25)),
                attack=0.004)


def start():
    # gentle rising two-note chime (C5 then G5)
    buf = silence(0.400)
    add(buf, chime(note("C5"), 0.400, 0.16), 0)
    add(buf, chime(note("G5"), 0.280, 0.14), int(0.120 * SR))
    effect("start.ogg", buf[:int(0.400 * SR)], 0.002, 0.04)


def reward():
    # happy arpeggio C5 E5 G5 C6 landing on a bright chord with a sparkle on top
    seconds = 0.900
    buf = silence(seconds)
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        at = 0.085 * i
        add(buf, chime(note(name), seconds - at, 0.12), int(at * SR))
    chord_at = 0.36
    for name, amp in (("C5", 0.5), ("E5", 0.45), ("G5", 0.45), ("C6", 0.55), ("E6", 0.3)):
        part = tone(note(name), seconds - chord_at,
                    partials=((1.0, amp, 0.32), (1.004, amp * 0.4, 0.32), (2.0, amp * 0.2, 0.12)), attack=0.01)
        add(buf, part, int(chord_at * SR))
    for i, name in enumerate(("G6", "C7")):
        at = 0.42 + 0.09 * i
        add(buf, tone(note(name), seconds - at, partials=((1.0, 0.22, 0.07),), attack=0.002), int(at * SR))
    effect("reward.ogg", buf[:int(seconds * SR)], 0.002, 0.08)


def wrong_answer():
    # descending "uh-oh": two soft triangle-like tones, the second sagging a little at its end
    def voice(f0, f1, seconds):
        s = tone(f0, seconds, partials=((1.0, 1.0, 0.3), (3.0, 1.0 / 9.0, 0.15), (5.0, 1.0 / 25.0, 0.1)),
                 attack=0.015, glide_to=f1, vibrato=(6.0, 0.006))
        release = int(0.05 * SR)
        for i in range(release):
            s[len(s) - 1 - i] *= i / release
        return s

    buf = silence(0.450)
    add(buf, voice(note("G4"), note("G4") * 0.99, 0.19), 0)
    add(buf, voice(note("D#4"), note("D#4") * 0.94, 0.26), int(0.190 * SR))
    effect("WrongAns.ogg", one_pole_lowpass(buf[:int(0.450 * SR)], 2500.0), 0.003, 0.05)


# ---------------------------------------------------------------------------------------------------------------
# Music: C major, I - vi - IV - V twice, soft pad, round bass, plucked arpeggio and a dotted-eighth echo


BPM = 90
BEAT = MUSIC_SR * 60 // BPM  # 14700 frames, exact
BARS = 8
LENGTH = BEAT * 4 * BARS  # 470400 frames

CHORDS = [  # pad voicing, bass root, arpeggio tones
    (("C4", "E4", "G4"), "C3", ("C5", "E5", "G5", "C6")),
    (("C4", "E4", "A4"), "A2", ("A4", "C5", "E5", "A5")),
    (("C4", "F4", "A4"), "F2", ("F4", "A4", "C5", "F5")),
    (("B3", "D4", "G4"), "G2", ("G4", "B4", "D5", "G5")),
]
PATTERNS = [(0, 1, 2, 1, 3, 2, 1, 2), (0, 2, 1, 3, 2, 1, 2, 0)]


def mix_circular(buf, samples, at):
    n = len(buf)
    for i, v in enumerate(samples):
        buf[(at + i) % n] += v


def pad_note(freq, seconds):
    n = int(seconds * MUSIC_SR)
    attack = int(0.7 * MUSIC_SR)
    release = int(1.1 * MUSIC_SR)
    out = [0.0] * n
    p1 = p2 = p3 = 0.0
    d1 = TWO_PI * freq * 0.9985 / MUSIC_SR
    d2 = TWO_PI * freq * 1.0015 / MUSIC_SR
    d3 = TWO_PI * freq * 2.0 / MUSIC_SR
    for i in range(n):
        p1 += d1
        p2 += d2
        p3 += d3
        if i < attack:
            env = 0.5 - 0.5 * math.cos(math.pi * i / attack)
        elif i > n - release:
            env = 0.5 + 0.5 * math.cos(math.pi * (i - (n - release)) / release)
        else:
            env = 1.0
        out[i] = env * (math.sin(p1) + math.sin(p2) + 0.18 * math.sin(p3))
    return out


def pluck(freq, seconds):
    return tone(freq, seconds, partials=((1.0, 1.0, 0.45), (2.0, 0.35, 0.16), (3.0, 0.12, 0.08)), attack=0.004,
                sr=MUSIC_SR)


def bass(freq, seconds):
    s = tone(freq, seconds, partials=((1.0, 1.0, 0.9), (2.0, 0.3, 0.4)), attack=0.02, sr=MUSIC_SR)
    release = int(0.15 * MUSIC_SR)
    for i in range(release):
        s[len(s) - 1 - i] *= i / release
    return s


def circular_lowpass(samples, cutoff, sr):
    """One-pole low-pass over a loop: the filter starts in the state the end of the loop leaves it in."""
    a = math.exp(-TWO_PI * cutoff / sr)
    y = 0.0
    for x in samples[-2000:]:
        y = (1.0 - a) * x + a * y
    out = []
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def music():
    buf = [0.0] * LENGTH
    bar = BEAT * 4
    for b in range(BARS):
        pad, root, arp = CHORDS[b % 4]
        start_at = b * bar
        # pad: starts a little early and rings past the bar line, so chords cross-fade
        for name in pad:
            mix_circular(buf, [0.085 * v for v in pad_note(note(name), (bar + 0.9 * MUSIC_SR) / MUSIC_SR)],
                         start_at - int(0.35 * MUSIC_SR))
        # bass on beats 1 and 3
        for beat in (0, 2):
            mix_circular(buf, [0.34 * v for v in bass(note(root), 2 * BEAT / MUSIC_SR)], start_at + beat * BEAT)
        # plucked eighth notes; the last bar turns upwards to lead back to the top
        pattern = PATTERNS[b // 4]
        if b == BARS - 1:
            pattern = (0, 1, 2, 3, 2, 3, 1, 3)
        for k, idx in enumerate(pattern):
            accent = 1.0 if k % 2 == 0 else 0.72
            mix_circular(buf, [0.26 * accent * v for v in pluck(note(arp[idx]), 1.2)], start_at + k * BEAT // 2)
        # a soft high bell on the first beat of every other bar
        if b % 2 == 0:
            mix_circular(buf, [0.1 * v for v in pluck(note(arp[3]) * 2.0, 1.6)], start_at)
    # dotted-eighth echo applied around the loop so the tail of the last bar echoes into the first
    delay = BEAT * 3 // 4
    dry = list(buf)
    gain = 1.0
    for k in range(1, 6):
        gain *= 0.3
        shift = k * delay
        for i in range(LENGTH):
            buf[i] += gain * dry[(i - shift) % LENGTH]
    buf = circular_lowpass(buf, 3500.0, MUSIC_SR)
    mean = sum(buf) / LENGTH
    buf = [v - mean for v in buf]
    # start the file on the zero crossing nearest the downbeat so the first play does not click; rotating a loop
    # keeps it seamless
    crossings = [i for i in range(-300, 300) if buf[(i - 1) % LENGTH] * buf[i % LENGTH] <= 0.0]
    first = min(crossings, key=abs) % LENGTH if crossings else 0
    buf = buf[first:] + buf[:first]
    write_sound("music.ogg", normalise(buf, -16.0), MUSIC_SR, MUSIC_QUALITY)


def main():
    os.makedirs(OUT, exist_ok=True)
    blup()
    coins()
    wrong()
    delete()
    start()
    reward()
    wrong_answer()
    music()


if __name__ == "__main__":
    main()
