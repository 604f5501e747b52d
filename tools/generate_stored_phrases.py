#!/usr/bin/env python3
"""Writes phrases/StoredPhraseTables.cpp: the stored phrases of the catalogue.

First table, indices 2080..2347: 268 headers, 8,163 notes and 17 sustain-pedal records (indices
2090..2100). Second table, indices 3436..3475, all mood 6 and major: 20 chord rows and 20 lead
rows, 807 notes and two pitch-wheel runs of 197 records (indices 3471 and 3472).

Moods, keys, layers and lengths follow the catalogue's index table; notes are drawn by SplitMix64
from a fixed seed, so the output is the same on every run. Some rows carry the flaws the catalogue
corrections mend: 2262, 2272 and 2305 an octave low, 2342 off the 480-tick grid, 2220, 2255, 2281
and 2282 overlapping. The overlapping rows are Lead rows, one note at a time, so the legato
correction shortens each note without cutting any to nothing (a chord's tones share a start);
2221 and 2283 carry Chords in place of 2220 and 2282. Every note of the first table and of the lead rows ends by its header's
length; the chord rows of the second table end by their notes (row 9 at 30,720 ticks, while some
chord rows declare 34,560), and lead row 29 lasts 61,440 ticks.

Usage: generate_stored_phrases.py [--check FILE | --write FILE]
"""

import math
import sys

from generate_one_note_golden import Stream
from generated_output import arguments, write_or_check

SEED = 0x3C6EF372FE94F82B
BAR = 3840
FIRST_INDEX, FIRST_COUNT, FIRST_NOTES = 2080, 268, 8163
SECOND_INDEX, SECOND_COUNT, SECOND_NOTES = 3436, 40, 807
MAJOR = {2080, 2098, 2099, 2137, 2271, 2305, 2324}
OCTAVE_LOW = {2262, 2272, 2305}
OFF_GRID = {2342}
OVERLAPPING = {2220, 2255, 2281, 2282}  # Lead rows
MOODS = [(2080, 2162, 0), (2163, 2185, 2), (2285, 2305, 2), (2186, 2238, 4), (2310, 2325, 4),
         (2239, 2284, 3), (2326, 2347, 3), (2306, 2309, 5)]
MINOR_SCALE = [0, 2, 3, 5, 7, 8, 10]
MAJOR_SCALE = [0, 2, 4, 5, 7, 9, 11]


def mood_of(index):
    return next(m for low, high, m in MOODS if low <= index <= high)


def alternating_layer(row):
    return 0 if row % 2 == 0 or row < 10 else 2  # 139 Chords rows, 129 Lead rows


def first_layer(index):
    """An overlapping row is Lead; the row after one that would have been Chords takes its Chords."""
    row = index - FIRST_INDEX
    if index in OVERLAPPING:
        return 2
    if index - 1 in OVERLAPPING and alternating_layer(row - 1) == 0:
        return 0
    return alternating_layer(row)


def scale_pitch(scale, degree):
    return 12 * (degree // 7) + scale[degree % 7]


def note_counts(rng, count, total, low, high):
    """count numbers in low..high summing to total."""
    counts = [low + rng.bounded(high - low + 1) for _ in range(count)]
    k = 0
    while sum(counts) != total:
        step = 1 if sum(counts) < total else -1
        if low <= counts[k % count] + step <= high:
            counts[k % count] += step
        k += 1
    return counts


def chord_notes(rng, count, span, scale, octave):
    """Chords of three (the last may be smaller) evenly spread over span ticks."""
    groups = (count + 2) // 3
    notes = []
    for g in range(groups):
        start = g * span // groups // 240 * 240
        end = (g + 1) * span // groups // 240 * 240 if g + 1 < groups else span
        root = rng.bounded(7)
        for j in range(min(3, count - 3 * g)):
            pitch = scale_pitch(scale, root + 2 * j) + octave
            notes.append([start, end - start, pitch, 60 + rng.bounded(50)])
    return notes


def lead_notes(rng, count, span, scale, octave):
    """A stepwise line of single notes evenly spread over span ticks."""
    degree = 7 + rng.bounded(7)
    notes = []
    for k in range(count):
        start = k * span // count // 120 * 120
        end = (k + 1) * span // count // 120 * 120 if k + 1 < count else span
        degree = min(max(degree + rng.bounded(5) - 2, 0), 20)
        notes.append([start, max(60, (end - start) * 3 // 4), scale_pitch(scale, degree) + octave,
                      50 + rng.bounded(70)])
    return notes


def flawed(index, notes, length):
    if index in OCTAVE_LOW:
        for n in notes:
            n[2] -= 12
    if index in OFF_GRID:
        for k, n in enumerate(notes):
            n[0] = k * 360 - (k % 2)
            n[1] = min(n[1], length - n[0])
    if index in OVERLAPPING:
        for k, n in enumerate(notes):
            following = notes[k + 1][0] if k + 1 < len(notes) else length
            n[1] = min(2 * max(following - n[0], 240), length - n[0])
    return notes


def first_table(rng):
    counts = note_counts(rng, FIRST_COUNT, FIRST_NOTES, 8, 60)
    headers, notes, controllers = [], [], []
    for row in range(FIRST_COUNT):
        index = FIRST_INDEX + row
        major = 1 if index in MAJOR else 0
        layer = first_layer(index)
        length = 4 * BAR if index % 5 == 0 else 8 * BAR
        scale = MAJOR_SCALE if major else MINOR_SCALE
        make = chord_notes if layer == 0 else lead_notes
        row_notes = flawed(index, make(rng, counts[row], length, scale, -12), length)
        pedal = []
        if 2090 <= index <= 2100:
            pedal = [(110, 64, 127), (15310, 64, 0)] if index <= 2095 else [(110, 64, 127)]
        headers.append([rng.next(), mood_of(index), major, layer, length, len(notes), len(row_notes),
                        len(controllers), len(pedal)])
        notes += row_notes
        controllers += pedal
    return headers, notes, controllers


def second_table(rng):
    chord_spans = [(8 if r % 2 else 4) * BAR for r in range(20)]
    chord_counts = [24 if r % 2 else 12 for r in range(20)]
    lead_spans = [16 * BAR if r == 9 else 8 * BAR for r in range(20)]
    lead_counts = note_counts(rng, 20, SECOND_NOTES - sum(chord_counts), 12, 40)
    headers, notes, controllers = [], [], []
    for row in range(SECOND_COUNT):
        layer = 0 if row < 20 else 2
        r = row % 20
        if layer == 0:
            row_notes = chord_notes(rng, chord_counts[r], chord_spans[r], MAJOR_SCALE, -12)
            length = 9 * BAR if r % 3 == 0 else 8 * BAR
        else:
            length = lead_spans[r]
            row_notes = lead_notes(rng, lead_counts[r], length, MAJOR_SCALE, 0)
        wheel = []
        if SECOND_INDEX + row in (3471, 3472):
            phase = 0.0 if SECOND_INDEX + row == 3471 else math.pi
            wheel = [(k * 80, 128, 8192 + int(round(4000 * math.sin(phase + k * math.pi / 49)))) for k in range(197)]
        headers.append([rng.next(), 6, 1, layer, length, len(notes), len(row_notes), len(controllers), len(wheel)])
        notes += row_notes
        controllers += wheel
    return headers, notes, controllers


def legato_lengths(row):
    """The lengths the catalogue's legato correction leaves: sorted by start (stable), each note
    but the last ends by the next one's start."""
    ordered = sorted(row, key=lambda n: n[0])
    return [min(n[1], following[0] - n[0]) for n, following in zip(ordered, ordered[1:])] + [ordered[-1][1]]


def check(headers, notes, controllers, first, first_index):
    for k, h in enumerate(headers):
        row = notes[h[5]:h[5] + h[6]]
        assert 1 <= h[6] <= 128
        if first_index + k in OVERLAPPING:
            assert h[3] == 2 and min(legato_lengths(row)) >= 1
        for start, length, pitch, velocity in row:
            assert start >= 0 and length >= 1 and -36 <= pitch <= 36 and 1 <= velocity <= 127
            if first or h[3] != 0:
                assert start + length <= h[4]
    assert sum(h[8] for h in headers) == len(controllers)


def render_table(name, headers, notes, controllers):
    out = ["const StoredPhraseHeader k%sHeaders[] {" % name]
    out += ["    { 0x%016xull, %d, %d, %d, %d, %d, %d, %d, %d }," % tuple(h) for h in headers]
    out += ["};", "const StoredNote k%sNotes[] {" % name]
    out += ["    { %d, %d, %d, %d }," % tuple(n) for n in notes]
    out += ["};", "const StoredController k%sControllers[] {" % name]
    out += ["    { %d, %d, %d }," % tuple(c) for c in controllers]
    out += ["};"]
    return out


def render():
    rng = Stream(SEED)
    first = first_table(rng)
    second = second_table(rng)
    check(*first, True, FIRST_INDEX)
    check(*second, False, SECOND_INDEX)
    assert (len(first[0]), len(first[1]), len(first[2])) == (268, 8163, 17)
    assert (len(second[0]), len(second[1]), len(second[2])) == (40, 807, 394)
    assert sum(1 for h in first[0] if h[3] == 0) == 139
    out = ["// Written by tools/generate_stored_phrases.py.", '#include "phrases/StoredPhrases.h"', "",
           "namespace tarvelo::onenote", "{", "namespace", "{"]
    out += render_table("First", *first) + render_table("Second", *second)
    out += ["} // namespace", "",
            "const StoredPhraseTable kFirstStoredTable { kFirstHeaders, kFirstNotes, kFirstControllers };",
            "const StoredPhraseTable kSecondStoredTable { kSecondHeaders, kSecondNotes, kSecondControllers };",
            "} // namespace tarvelo::onenote", ""]
    return "\n".join(out)


def main():
    return write_or_check(arguments(), render())


if __name__ == "__main__":
    sys.exit(main())
