#!/usr/bin/env python3
"""Writes phrases/LayerSoundPresetRows.cpp: the 31 layer sound presets of the legacy sound bank
(10 Chords, 10 Bass, 11 Lead), each the values of parameters 0..388 of parameters/ParameterTable.cpp.

Every preset starts from the parameter defaults and sets its role's voicing below; each value is
clamped into its parameter's range and put on its grid. The digests are read from
tools/layer_preset_digests.txt, one per row: they name the presets in stored performances and stay
as shipped when a preset is retuned. --make-digests writes that list once (SHA-256 of each row's
text); it is never rerun for presets already shipped.

Usage: generate_layer_presets.py [--check FILE | --write FILE] [--make-digests]
"""

import hashlib
import pathlib
import re
import sys

from generated_output import arguments, write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "parameters" / "ParameterTable.cpp"
DIGESTS = ROOT / "tools" / "layer_preset_digests.txt"
VALUE_COUNT = 389

ROW = re.compile(r'\{ "([a-z0-9.A-Z]+)", ([-0-9.e]+)f, ([-0-9.e]+)f, ([-0-9.e]+)f, ([-0-9.e]+)f \}, // (\d+)')

NAMES = [
    ["Glass Pad", "Warm Keys", "Soft Strings", "Velvet Stack", "Hollow Organ",
     "Dusk Choir", "Pluck Chords", "Silk Brass", "Wide Haze", "Tape Keys"],
    ["Round Sub", "Rubber Bass", "Deep Square", "Mellow Pick", "Growl Bass",
     "Soft Saw Bass", "Punch Bass", "Hollow Bass", "Wood Bass", "Glide Bass"],
    ["Bright Lead", "Soft Whistle", "Saw Lead", "Square Lead", "Glass Bell",
     "Reed Lead", "Sync Line", "Mellow Flute", "Wire Lead", "Hollow Lead", "Glide Lead"],
]


def parameters():
    rows = [ROW.search(line) for line in TABLE.read_text().splitlines()]
    rows = [m for m in rows if m]
    return [(m[1], float(m[2]), float(m[3]), float(m[4]), float(m[5])) for m in rows][:VALUE_COUNT]


def voicing(layer, r):
    """The values a preset sets over the defaults: a role's shape, varied by its row."""
    waves = [1, 2, 0, 3, 4, 1, 2, 5, 1, 0, 2]
    v = {
        "osc1.type": waves[r],
        "osc2.type": waves[(r + 3) % len(waves)],
        "osc2.fine": 7 + r,
        "filter.resonance": 0.1 + 0.05 * (r % 5),
        "amp.curve.release": -0.2 + 0.1 * (r % 4),
    }
    if layer == 0:
        v.update({"osc1.voices": 1 + r % 4, "osc1.unison": 10 * (r % 4), "filter.frequency": 1200 + 350 * r,
                  "amp.attack": 0.02 + 0.08 * (r % 5), "amp.sustain": 0.8, "amp.release": 0.6 + 0.2 * r,
                  "filter.env.amount": 20 + 4 * r})
    elif layer == 1:
        v.update({"osc1.octave": -1, "osc2.octave": -1, "osc3.level": 0, "filter.frequency": 300 + 90 * r,
                  "amp.attack": 0.003, "amp.decay": 0.3 + 0.05 * r, "amp.sustain": 0.6, "amp.release": 0.08 + 0.02 * r,
                  "filter.env.amount": 40 + 5 * r, "voice.glide": 10 * (r % 3)})
    else:
        v.update({"osc2.level": 0.4, "filter.frequency": 2500 + 600 * r, "amp.attack": 0.005 + 0.01 * (r % 3),
                  "amp.sustain": 0.75, "amp.release": 0.2 + 0.05 * r, "voice.glide": 5 * (r % 4),
                  "voice.glide.mode": r % 2, "filter.env.amount": 15 + 3 * r})
    return v


def valid_value(value, low, high, step):
    value = min(max(value, low), high)
    if step > 0:
        value = low + round((value - low) / step) * step
    return min(max(round(value, 6), low), high)


def text_of(value):
    s = "%.9g" % value
    if "." not in s and "e" not in s:
        s += ".0"
    return s + "f"


def preset_rows():
    params = parameters()
    assert len(params) == VALUE_COUNT, "parameter table: expected %d rows" % VALUE_COUNT
    ids = [p[0] for p in params]
    rows = []
    for layer, names in enumerate(NAMES):
        for r, name in enumerate(names):
            values = [p[3] for p in params]
            for pid, value in voicing(layer, r).items():
                values[ids.index(pid)] = value
            values = [valid_value(v, p[1], p[2], p[4]) for v, p in zip(values, params)]
            rows.append((name, layer, values))
    return rows


def row_text(name, layer, values):
    return '"%s", %d, { %s }' % (name, layer, ", ".join(text_of(v) for v in values))


def render(rows, digests):
    out = ["// Written by tools/generate_layer_presets.py: name, digest, layer, parameter values 0..388.",
           '#include "phrases/LayerSoundPresets.h"', "", "namespace tarvelo::onenote", "{",
           "const std::array<LayerSoundPreset, kLayerSoundPresetCount> kLayerSoundPresets { {"]
    for (name, layer, values), digest in zip(rows, digests):
        out.append('    { "%s", "%s", %d,\n      { %s } },' % (name, digest, layer, ", ".join(text_of(v) for v in values)))
    out += ["} };", "} // namespace tarvelo::onenote", ""]
    return "\n".join(out)


def main():
    args = arguments(lambda parser: parser.add_argument("--make-digests", action="store_true"))
    rows = preset_rows()
    if args.make_digests:
        DIGESTS.write_text("".join(hashlib.sha256(row_text(*row).encode()).hexdigest() + "\n" for row in rows))
    digests = DIGESTS.read_text().split()
    assert len(digests) == len(rows), "digest list: expected %d lines" % len(rows)
    return write_or_check(args, render(rows, digests))


if __name__ == "__main__":
    sys.exit(main())
