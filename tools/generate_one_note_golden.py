#!/usr/bin/env python3
"""Writes tests/fixtures/phrases/recipe-golden.txt: golden One Note draws for the recipe tests.

Written from the recipe tables, independently of the C++ code: SplitMix64 and the labelled
streams, the part sound recipes, the sound touches A, B and C, the effect recipe and its copy
into the scene, the bag shuffle and the random key. Every float operation is rounded to single
precision (a double holds the exact product or sum of two singles closely enough that one
rounding to single gives the single-precision result). Floats are written with nine significant
digits, which identify a single exactly; the tests format their values the same way.

Usage: generate_one_note_golden.py [output.txt]   (default: tests/fixtures/phrases/recipe-golden.txt)
"""

import os
import struct
import sys

MASK = (1 << 64) - 1
GAMMA = 0x9E3779B97F4A7C15


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def add(a, b):
    return f32(f32(a) + f32(b))


def mul(a, b):
    return f32(f32(a) * f32(b))


class Stream:
    def __init__(self, state):
        self.state = state & MASK

    def next(self):
        self.state = (self.state + GAMMA) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def float(self):
        return f32((self.next() >> 40) * 2.0 ** -24)

    def uniform(self, low, width):
        return add(low, mul(width, self.float()))

    def bounded(self, n):
        if n == 0:
            return 0
        threshold = ((1 << 64) - n) % n
        z = self.next()
        while z < threshold:
            z = self.next()
        return z % n


def stream_seed(seed, label, n):
    h = 0xCBF29CE484222325
    for b in label.encode("ascii") + struct.pack("<I", n):
        h = ((h ^ b) * 0x100000001B3) & MASK
    return seed ^ h


CHORDS, BASS, PATTERN = 2, 1, 8
ROLES = [CHORDS, BASS, PATTERN]

RECIPE_FIELDS = [
    ("waveform", 0), ("attack", 0.01), ("decay", 0.2), ("sustain", 0.6), ("release", 0.3),
    ("cutoff", 3500), ("resonance", 0.1), ("filterEnvAmount", 1.0), ("filterEnvDecay", 0.3),
    ("auxOscLevel", 0), ("shiftAmount", 0), ("shiftTime", 0.05), ("oscLevel", 0.2), ("oscBipolar", 0),
    ("rateHz", 0.3), ("depth", 0.1), ("blend", 0.12), ("detune", 0), ("mode", 0), ("modeAmount", 0),
    ("gain", 1.0), ("monophonic", 0), ("routeCount", 0),
]
INT_FIELDS = {"waveform", "mode", "monophonic", "routeCount"}


def blank_recipe():
    r = {name: (value if name in INT_FIELDS else f32(value)) for name, value in RECIPE_FIELDS}
    r["routes"] = [[0, 0, 0.0, 1] for _ in range(8)]
    return r


def add_route(r, source, destination, amount, flag):
    r["routes"][r["routeCount"]] = [source, destination, f32(amount), flag]
    r["routeCount"] += 1


def base_sound_recipe(role, s):
    r = blank_recipe()
    r["oscLevel"] = f32(0.13)
    r["waveform"] = s.next() & 3
    r["oscBipolar"] = mul(add(s.float(), -0.5), 0.5)
    r["cutoff"] = s.uniform(1500, 4500)
    r["release"] = s.uniform(0.18, 0.4)
    if role == BASS:
        a = s.bounded(2)
        r.update(waveform=2 if a == 0 else 0, attack=f32(0.004), decay=f32(0.17), sustain=f32(0.5),
                 release=f32(0.12))
        r["cutoff"] = s.uniform(500, 900)
        r.update(monophonic=1, oscLevel=f32(0.26), oscBipolar=0.0, depth=0.0, blend=f32(0.015))
    elif role == CHORDS:
        r.update(waveform=2, attack=f32(0.025), decay=f32(0.3), sustain=f32(0.45), release=f32(0.8))
        r["cutoff"] = s.uniform(1600, 1800)
        r.update(oscLevel=f32(0.095), detune=4.0)
    elif role == PATTERN:
        r.update(waveform=2, attack=f32(0.005), decay=f32(0.13), sustain=f32(0.15), release=f32(0.14),
                 cutoff=2500.0, oscLevel=f32(0.12), depth=f32(0.3))
    r["filterEnvDecay"] = r["decay"] if r["decay"] > f32(0.06) else f32(0.06)
    return r


def build_part_sound(role, palette, division, s):
    r = base_sound_recipe(role, s)
    r["routeCount"] = 0
    r["modeAmount"] = f32([4, 8, 2, 1, 6, 3][division])
    r["mode"] = division % 4
    r["gain"] = s.uniform(1.15, 1.5)
    r["resonance"] = s.uniform(0.12, 0.26)
    r["detune"] = s.uniform(3, 9)
    r["depth"] = s.uniform(0.16, 0.22)
    r["blend"] = s.uniform(0.12, 0.22)
    if role == BASS:
        r.update(sustain=f32(0.85), oscLevel=f32(0.21), release=f32(0.075), detune=0.0)
        r["gain"] = s.uniform(1.1, 0.6)
        r.update(resonance=f32(0.08), mode=0, modeAmount=8.0, depth=0.0, blend=0.0, oscBipolar=0.0)
        add_route(r, 0, 0, 0.25, 1)
        add_route(r, 2, 0, 0.45, 0)
        return r
    if role == CHORDS:
        r["waveform"] = 1 + s.bounded(3)
        r["attack"] = s.uniform(0.025, 0.085)
        r["sustain"] = s.uniform(0.58, 0.22)
        r["oscLevel"] = f32(0.065)
        r["release"] = s.uniform(0.25, 0.65)
        r["cutoff"] = s.uniform(950, 2600)
        r["filterEnvAmount"] = s.uniform(0.5, 0.8)
    elif role == PATTERN:
        r["oscLevel"] = f32(0.105)
        r["waveform"] = 2 if (s.next() & 1) == 0 else 1
        r["depth"] = s.uniform(0.22, 0.18)
        r["cutoff"] = s.uniform(1800, 4200)
    add_route(r, 0, 0, s.uniform(0.55, 1.15), 1)
    add_route(r, 2, 0, r["filterEnvAmount"], 0)
    add_route(r, 1, 2, s.uniform(0.15, 0.32), 1)
    add_route(r, 1, 1, s.uniform(0.03, 0.11), 1)
    if division in (2, 3) or palette == 5:
        add_route(r, 0, 3, -s.uniform(3, 4), 0)
        if palette == 5:
            r["gain"] = s.uniform(2.2, 1.2)
            r["cutoff"] = mul(r["cutoff"], 1.25)
    else:
        add_route(r, 0, 2, s.uniform(0.12, 0.2), 1)
    return r


# Touch sets: (gain draw or None, fixed gain, resonance cap, blend scale, cutoff draw, depth scale,
# route scale, aux to 0, pattern envelope oscLevel/attack/decay/sustain/release)
TOUCHES = {
    "A": ((1.05, 0.55), None, 0.2, 0.7, (1000, 2300), 0.65, 0.55, False, (0.082, 0.009, 0.21, 0.3, 0.12)),
    "B": ((1.03, 0.35), None, 0.16, 0.65, (1200, 2600), 0.55, 0.5, False, (0.075, 0.008, 0.23, 0.25, 0.18)),
    "C": (None, 1.04, 0.16, 0.65, (1200, 2600), 0.55, 0.5, True, (0.075, 0.008, 0.23, 0.25, 0.18)),
}
VERSIONS = {
    # version: (fx label, fx amountA scale, part label, touch set, pattern monophonic)
    9: ("fx", 0.75, "part", "A", True),
    10: ("fx", 0.75, "part", "A", True),
    11: ("fx", 0.75, "part", "A", False),
    12: ("v12 fx", 0.7, "v12 sound", "B", False),
    13: ("v13 fx", 0.7, "v13 sound", "B", False),
    15: ("v15 fx", 0.7, "v15 sound", "C", False),
}


def touch(r, name, pattern_part, monophonic, s):
    gain_draw, fixed_gain, res_cap, blend_scale, cutoff_draw, depth_scale, route_scale, clear_aux, env = TOUCHES[name]
    if gain_draw:
        r["gain"] = s.uniform(*gain_draw)
    r["resonance"] = min(r["resonance"], f32(res_cap))
    r["blend"] = mul(r["blend"], blend_scale)
    r["cutoff"] = s.uniform(*cutoff_draw)
    r["depth"] = mul(r["depth"], depth_scale)
    for route in r["routes"][: r["routeCount"]]:
        route[2] = mul(route[2], route_scale)
    if clear_aux:
        r["auxOscLevel"] = 0.0
    if fixed_gain is not None:
        r["gain"] = f32(fixed_gain)
    if pattern_part:
        for field, value in zip(("oscLevel", "attack", "decay", "sustain", "release"), env):
            r[field] = f32(value)
        if monophonic:
            r["monophonic"] = 1


def part_sounds(seed, version, palette, division):
    _, _, part_label, touches, monophonic = VERSIONS[version]
    parts = []
    for i, role in enumerate(ROLES):
        s = Stream(stream_seed(seed, part_label, i))
        r = build_part_sound(role, palette, division, s)
        if i != 1:
            touch(r, touches, i == 2, monophonic, s)
        parts.append((role, 1 << i, r))
    return parts


def fx_recipe(palette, s):
    division = s.bounded(6)
    fx = {"timeBeats": f32([0.5, 0.75, 1.0, 1.5, 1.0 / 3.0, 0.25][division]), "division": division}
    fx["amountA"] = s.uniform(0.25, 0.32)
    fx["toneHz"] = s.uniform(1200, 6500)
    fx["amountB"] = s.uniform(0.35, 0.65)
    fx["amountC"] = s.uniform(0.58, 0.23)
    fx["amountD"] = s.uniform(0.35, 0.5)
    fx["scale"] = s.uniform(0.65, 0.8)
    if palette == 5:
        fx["toneHz"] = s.uniform(2200, 7000)
        fx["amountC"] = min(fx["amountC"], f32(0.72))
    elif palette == 3:
        fx["amountA"] = mul(fx["amountA"], 0.8)
    return fx


def scene_fx(seed, version, category, palette):
    label, scale, _, _, _ = VERSIONS[version]
    n = category if version in (12, 13, 15) else 0
    fx = fx_recipe(palette, Stream(stream_seed(seed, label, n)))
    fx["amountA"] = mul(fx["amountA"], scale)
    fx["amountC"] = min(fx["amountC"], f32(0.72))
    return fx


FX_FIELDS = ["timeBeats", "amountA", "toneHz", "amountB", "amountC", "amountD", "scale", "division"]


def text(value):
    return str(value) if isinstance(value, int) else "%.9g" % value


def recipe_lines(r, prefix=""):
    lines = ["%s%s %s" % (prefix, name, text(r[name])) for name, _ in RECIPE_FIELDS]
    for k, (source, destination, amount, flag) in enumerate(r["routes"]):
        lines.append("%sroutes[%d] %d %d %s %d" % (prefix, k, source, destination, text(amount), flag))
    return lines


def fx_lines(fx):
    return ["%s %s" % (name, text(fx[name])) for name in FX_FIELDS]


SEEDS = [0x0000000000000001, 0xA5F0C3E1D2B49687]


def blocks():
    for seed in SEEDS:
        for part in range(3):
            for palette in (0, 5):
                for division in (2, 4):
                    s = Stream(stream_seed(seed, "part", part))
                    r = build_part_sound(ROLES[part], palette, division, s)
                    yield ("partSound 0x%016x %d %d %d" % (seed, part, palette, division),
                           recipe_lines(r) + ["stateAfter 0x%016x" % s.state])
        for version, palette, division in ((9, 0, 2), (11, 5, 4), (12, 6, 1), (13, 1, 0), (15, 3, 3)):
            lines = []
            for i, (role, mask, r) in enumerate(part_sounds(seed, version, palette, division)):
                lines += ["part%d.role %d" % (i, role), "part%d.layerMask %d" % (i, mask)]
                lines += recipe_lines(r, "part%d.sound." % i)
            yield ("partSounds 0x%016x %d %d %d" % (seed, version, palette, division), lines)
        for palette in (3, 5, 0):
            s = Stream(stream_seed(seed, "fx", 0))
            fx = fx_recipe(palette, s)
            yield ("fxRecipe 0x%016x %d" % (seed, palette), fx_lines(fx) + ["stateAfter 0x%016x" % s.state])
        for version, category, palette in ((11, -1, 5), (15, 2, 6)):
            yield ("sceneFx 0x%016x %d %d %d" % (seed, version, category, palette),
                   fx_lines(scene_fx(seed, version, category, palette)))
        s = Stream(seed)
        bag = list(range(10))
        for i in range(len(bag) - 1, 0, -1):
            j = s.next() % (i + 1)
            bag[i], bag[j] = bag[j], bag[i]
        keys = [s.next() % 24 + 1 for _ in range(4)]
        yield ("bag 0x%016x 10" % seed, ["bag " + " ".join(map(str, bag)), "keys " + " ".join(map(str, keys)),
                                         "stateAfter 0x%016x" % s.state])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "fixtures", "phrases",
                                                             "recipe-golden.txt")
    with open(out, "w") as f:
        f.write("# Golden One Note draws, written by tools/generate_one_note_golden.py; do not edit.\n")
        for header, lines in blocks():
            f.write("\n" + header + "\n")
            f.write("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main()
