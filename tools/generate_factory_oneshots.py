#!/usr/bin/env python3
"""Synthesises the 105 factory one-shots and writes their catalogue.

  generate_factory_oneshots.py --samples DIR     writes the .wav files below DIR
  generate_factory_oneshots.py --catalogue FILE  writes the C++ catalogue table

Only +, -, * and / on floats and integer noise are used, so every machine writes the same
bytes and the SHA-256 column of the table matches the files.
"""
import argparse
import hashlib
import io
import struct
import wave

RATE = 44100
PER_CATEGORY = 15
CATEGORIES = ["Bass", "Kick", "Snare", "Hat", "Percussion", "Keys", "FX"]
WORDS = ["Deep", "Round", "Bright", "Dark", "Soft", "Hard", "Warm", "Cold", "Short",
         "Long", "Dusty", "Clean", "Wide", "Tight", "Hollow"]


def sine(phase):
    """sin(2 pi phase) by a 7th-order odd polynomial on the reduced phase."""
    x = phase - int(phase) if phase >= 0 else phase - int(phase) + 1.0
    sign = 1.0
    if x >= 0.5:
        x -= 0.5
        sign = -1.0
    if x > 0.25:
        x = 0.5 - x
    t = x * 6.283185307179586
    t2 = t * t
    return sign * t * (1.0 - t2 / 6.0 * (1.0 - t2 / 20.0 * (1.0 - t2 / 42.0)))


class Noise:
    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483648.0 - 1.0


def decay_factor(seconds):
    return 1.0 - 1.0 / (seconds * RATE)


def render(category, variant):
    noise = Noise(CATEGORIES.index(category) * 100 + variant + 1)
    v = variant / (PER_CATEGORY - 1)
    length = int(RATE * (0.25 + 0.3 * v))
    out = []
    amp, phase, low = 1.0, 0.0, 0.0
    if category == "Bass":
        freq = 41.2 * (1.0 + v)
        fall = decay_factor(0.15 + 0.3 * v)
        for _ in range(length):
            phase += freq / RATE
            s = sine(phase) + 0.35 * sine(2.0 * phase) + 0.15 * sine(3.0 * phase)
            out.append(0.6 * amp * s)
            amp *= fall
    elif category == "Kick":
        freq, start = 45.0 + 20.0 * v, 180.0 + 120.0 * v
        sweep, fall = decay_factor(0.02 + 0.02 * v), decay_factor(0.08 + 0.12 * v)
        extra = start - freq
        for _ in range(length):
            phase += (freq + extra) / RATE
            extra *= sweep
            out.append(0.9 * amp * sine(phase))
            amp *= fall
    elif category in ("Snare", "Hat"):
        tone = 180.0 + 80.0 * v
        fall = decay_factor((0.06 if category == "Snare" else 0.02) + 0.08 * v)
        keep = 0.5 if category == "Snare" else 0.05
        for _ in range(length):
            phase += tone / RATE
            n = noise.next()
            low += (n - low) * keep
            body = n - low if category == "Hat" else 0.6 * n + 0.4 * sine(phase)
            out.append(0.7 * amp * body)
            amp *= fall
    elif category == "Percussion":
        freq = 220.0 * (1.0 + 2.0 * v)
        fall = decay_factor(0.03 + 0.1 * v)
        for _ in range(length):
            phase += freq / RATE
            out.append(0.7 * amp * (sine(phase) + 0.5 * sine(1.59 * phase)) * 0.7)
            amp *= fall
    elif category == "Keys":
        freq = 130.81 * (1.0 + v)
        fall = decay_factor(0.2 + 0.4 * v)
        for _ in range(length):
            phase += freq / RATE
            s = sine(phase) + 0.5 * amp * sine(2.0 * phase) + 0.25 * amp * sine(4.0 * phase)
            out.append(0.45 * amp * s)
            amp *= fall
    else:  # FX: a filtered noise sweep with a rising tone
        freq = 200.0 + 600.0 * v
        fall = decay_factor(0.3)
        for i in range(length):
            phase += (freq + 2000.0 * i / length) / RATE
            low += (noise.next() - low) * (0.02 + 0.3 * i / length)
            out.append(0.6 * amp * (0.7 * low + 0.3 * sine(phase)))
            amp *= fall
    fade = min(length, 256)
    for i in range(fade):
        out[length - 1 - i] *= i / fade
    return out


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767.0))))) for s in samples)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buffer.getvalue()


def rows():
    if not _rows:
        _rows.extend(_render_rows())
    return _rows


_rows = []


def _render_rows():
    for category in CATEGORIES:
        for variant in range(PER_CATEGORY):
            name = f"{WORDS[variant]} {category}"
            data = wav_bytes(render(category, variant))
            yield hashlib.sha256(data).hexdigest(), name, category, f"{category}/{name}.wav", data


def write_samples(folder):
    import os
    for _, _, _, path, data in rows():
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)


def write_catalogue(path):
    lines = ["// Generated by tools/generate_factory_oneshots.py; do not edit.",
             '#include "presets/FactoryOneShotCatalogue.h"', "",
             "namespace tarvelo::state", "{",
             "const std::array<FactoryOneShot, kNumFactoryOneShots> kFactoryOneShots { {"]
    for sha, name, category, relative, _ in rows():
        lines.append(f'    {{ "{sha}", "{name}", "{category}", "{relative}" }},')
    lines += ["} };", "} // namespace tarvelo::state", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--samples")
    parser.add_argument("--catalogue")
    args = parser.parse_args()
    if args.samples:
        write_samples(args.samples)
    if args.catalogue:
        write_catalogue(args.catalogue)
