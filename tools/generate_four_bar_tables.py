#!/usr/bin/env python3
"""Writes the generated tables of the four-bar One Note generators (versions 9 and 10):

  phrases/FourBarHarmonyTables.cpp  the 11 harmony templates and the 46 progressions
  phrases/FourBarFigureTables.cpp   the 28 arpeggio figures, the 10 arpeggio families and the
                                    9 phrase patterns

The shapes (counts, families, step units, figure and loop lengths, half-bar masks) and the rows
printed as examples (templates 0 and 6, progression 0, figure 0, phrase pattern 2) are kept as
given; every other row is drawn from musical pools by SplitMix64 from a fixed seed, so the
output is the same on every run and every Python 3. Each row is checked against the rules the
generators and validators rely on before anything is written.

Usage: generate_four_bar_tables.py [output folder]   (default: phrases/ of this repository)
"""

import os
import sys

from generate_one_note_golden import Stream as SplitMix64

SEED = 0x51A7E2C4F0B38D69

S = [0, 2, 3, 5, 7, 8, 10]  # natural minor
NATURAL_MINOR = set(S)
PHRASE_TICKS = 15360


class Stream(SplitMix64):
    def below(self, n):
        return self.next() % n

    def choice(self, items):
        return items[self.below(len(items))]

    def chance(self, percent):
        return self.below(100) < percent


# ---------------------------------------------------------------------------------------------
# Harmony templates (version 9): degrees 0, 4 and 6 only, natural minor chords of 2 to 4 pitch
# classes that hold their degree's pitch class.

GIVEN_TEMPLATES = {
    0: [(0, 11520, 0, (0, 2, 3, 7)), (11520, 3840, 0, (0, 2))],
    6: [(0, 7680, 0, (0, 3, 7)), (7680, 7680, 6, (2, 5, 10))],
}

TEMPLATE_CHORDS = {
    0: [(0, 3, 7), (0, 3, 7, 10), (0, 2, 3, 7), (0, 7), (0, 2, 7), (0, 5, 7), (0, 3)],
    4: [(2, 7, 10), (2, 5, 7, 10), (2, 7), (7, 10), (3, 7, 10), (0, 2, 7)],
    6: [(2, 5, 10), (2, 5, 8, 10), (5, 10), (2, 10), (0, 5, 10), (2, 3, 5, 10)],
}

TEMPLATE_RHYTHMS = [
    [7680, 7680],
    [11520, 3840],
    [3840, 3840, 3840, 3840],
    [7680, 3840, 3840],
    [3840, 3840, 7680],
    [5760, 1920, 5760, 1920],
    [1920] * 8,
    [3840, 1920, 1920, 3840, 3840],
    [7680, 1920, 1920, 1920, 1920],
    [3840, 3840, 3840, 1920, 1920],
]

TEMPLATE_DEGREE_LINES = [
    [0, 6, 4, 0], [0, 4, 6, 4], [0, 0, 6, 6], [0, 6, 0, 4], [6, 0, 4, 0], [0, 4, 0, 6],
]


def template_row(rng):
    rhythm = rng.choice(TEMPLATE_RHYTHMS)
    line = rng.choice(TEMPLATE_DEGREE_LINES)
    slots, start = [], 0
    for i, length in enumerate(rhythm):
        degree = line[i % len(line)]
        chord = rng.choice(TEMPLATE_CHORDS[degree])
        if slots and slots[-1][2] == degree and slots[-1][3] == chord:
            chord = TEMPLATE_CHORDS[degree][(TEMPLATE_CHORDS[degree].index(chord) + 1) % len(TEMPLATE_CHORDS[degree])]
        slots.append((start, length, degree, chord))
        start += length
    return slots


def check_template(slots):
    assert 1 <= len(slots) <= 8
    check_tiling(slots)
    for _, _, degree, chord in slots:
        assert degree in (0, 4, 6)
        assert 2 <= len(set(chord)) <= 4 and set(chord) <= NATURAL_MINOR and S[degree] in chord


def check_tiling(slots):
    end = 0
    for slot in slots:
        assert slot[0] == end and slot[1] >= 1
        end += slot[1]
    assert end == PHRASE_TICKS


def harmony_templates(rng):
    rows = []
    for index in range(11):
        if index in GIVEN_TEMPLATES:
            row = GIVEN_TEMPLATES[index]
        else:
            row = template_row(rng)
            while row in rows or row in GIVEN_TEMPLATES.values():
                row = template_row(rng)
        check_template(row)
        rows.append(row)
    assert {0, 4, 6} == {slot[2] for row in rows for slot in row}
    return rows


# ---------------------------------------------------------------------------------------------
# Progressions (version 10): minor-key progressions whose chords hold their root. The
# identifier ties a row to a mood: 16 and 25 are the anthemic rows, 28 the one emotional row.

GIVEN_PROGRESSION = (6, [(0, 3840, 0, (0, 3, 7), 0), (3840, 3840, 0, (0, 2, 7), 0), (7680, 3840, 0, (0, 5, 7), 0),
                         (11520, 1920, 0, (0, 5, 8), 0), (13440, 1920, 0, (0, 3, 7), 0)])

# Rows per identifier 6..30: 16 and 25 three each, 28 one, 9, 13, 19, 22 and 29 one, the rest two.
IDENTIFIER_ROWS = {i: 2 for i in range(6, 31)}
IDENTIFIER_ROWS.update({16: 3, 25: 3, 28: 1, 9: 1, 13: 1, 19: 1, 22: 1, 29: 1})
ANTHEMIC, EMOTIONAL = (16, 25), (28,)

# Chord shapes over a root, by how they sound: the dark rows keep to natural minor, the anthemic
# rows lean on major triads and suspensions, the emotional row on sevenths and added ninths.
DARK_SHAPES = {
    0: [(0, 3, 7), (0, 7), (0, 3, 7, 10), (0, 2, 3, 7), (0, 2, 7), (0, 5, 7)],
    1: [(0, 3, 6), (0, 3, 6, 10)],
    2: [(0, 4, 7), (0, 4, 7, 11), (0, 7)],
    3: [(0, 3, 7), (0, 3, 7, 10), (0, 7)],
    4: [(0, 3, 7), (0, 3, 7, 10), (0, 4, 7), (0, 7)],
    5: [(0, 4, 7), (0, 4, 7, 11), (0, 7), (0, 2, 7)],
    6: [(0, 4, 7), (0, 4, 7, 10), (0, 7), (0, 5, 7)],
}
BRIGHT_SHAPES = {
    0: [(0, 3, 7), (0, 2, 7), (0, 3, 7, 2), (0, 5, 7)],
    2: [(0, 4, 7), (0, 4, 7, 2), (0, 2, 7)],
    3: [(0, 3, 7), (0, 3, 7, 2)],
    4: [(0, 4, 7), (0, 5, 7), (0, 3, 7)],
    5: [(0, 4, 7), (0, 4, 7, 2), (0, 2, 7), (0, 4, 7, 11)],
    6: [(0, 4, 7), (0, 2, 7), (0, 5, 7), (0, 4, 7, 2)],
}
EMOTIONAL_SHAPES = {
    0: [(0, 3, 7, 10), (0, 3, 7, 2), (0, 3, 7, 10, 2)],
    2: [(0, 4, 7, 11), (0, 4, 7, 2)],
    5: [(0, 4, 7, 11), (0, 4, 7, 11, 2)],
    6: [(0, 4, 7, 2), (0, 4, 7, 10)],
}

DARK_LINES = [[0, 5, 6, 0], [0, 5, 2, 6], [0, 3, 4, 0], [0, 6, 5, 6], [0, 5, 3, 4], [0, 2, 6, 5], [0, 0, 5, 5],
              [0, 1, 4, 0], [0, 4, 5, 3], [0, 6, 3, 5], [0, 3, 5, 4], [0, 5, 0, 4], [0, 3, 0, 5], [0, 6, 5, 4]]
BRIGHT_LINES = [[5, 6, 0, 0], [0, 5, 2, 6], [5, 2, 6, 0], [2, 6, 0, 5], [0, 6, 5, 6]]
EMOTIONAL_LINES = [[0, 5, 2, 6]]

PROGRESSION_RHYTHMS = [
    [3840] * 4, [3840] * 4, [3840] * 4,
    [1920] * 8,
    [7680, 3840, 3840],
    [3840, 3840, 1920, 1920, 3840],
    [3840, 3840, 3840, 1920, 1920],
    [5760, 1920, 5760, 1920],
    [7680, 7680],
    [960] * 16,
    [1920, 1920, 3840, 1920, 1920, 3840],
]


def progression_row(rng, identifier):
    if identifier in ANTHEMIC:
        shapes, lines = BRIGHT_SHAPES, BRIGHT_LINES
    elif identifier in EMOTIONAL:
        shapes, lines = EMOTIONAL_SHAPES, EMOTIONAL_LINES
    else:
        shapes, lines = DARK_SHAPES, DARK_LINES
    rhythm = rng.choice(PROGRESSION_RHYTHMS)
    line = rng.choice(lines)
    # Short chords move half as fast through the line, so a bar keeps one harmony.
    per_chord = 2 if len(rhythm) >= 8 else 1
    slots, start = [], 0
    for i, length in enumerate(rhythm):
        degree = line[(i // per_chord) % len(line)]
        root = S[degree]
        shape = rng.choice(shapes[degree])
        chord = tuple(sorted({(root + interval) % 12 for interval in shape}))
        slots.append((start, length, degree, chord, root))
        start += length
    return identifier, slots


def check_progression(identifier, slots):
    assert 6 <= identifier <= 30 and 1 <= len(slots) <= 16
    check_tiling(slots)
    for _, _, degree, chord, root in slots:
        assert 0 <= degree <= 6 and 0 <= root <= 11 and root in chord and 1 <= len(set(chord)) <= 5


def progressions(rng):
    identifiers = [i for i in sorted(IDENTIFIER_ROWS) for _ in range(IDENTIFIER_ROWS[i])]
    assert len(identifiers) == 46 and identifiers[0] == GIVEN_PROGRESSION[0]
    rows = [GIVEN_PROGRESSION]
    for identifier in identifiers[1:]:
        row = progression_row(rng, identifier)
        while any(row[1] == other[1] for other in rows):
            row = progression_row(rng, identifier)
        rows.append(row)
    for row in rows:
        check_progression(*row)
    return rows


# ---------------------------------------------------------------------------------------------
# Arpeggio figures (version 9): the shape table, steps drawn as chord arpeggios in degree codes.

FIGURE_SHAPES = [  # family, stepCount, stepUnit, figureLength, by row
    (0, 8, 160, 1280), (0, 4, 160, 2560), (0, 8, 160, 1280), (0, 4, 160, 640),
    (1, 7, 80, 3840), (1, 7, 80, 3840), (2, 8, 480, 3840), (2, 8, 480, 3840),
    (3, 8, 320, 2560), (3, 4, 320, 1280), (3, 8, 320, 2560), (3, 4, 320, 1280),
    (4, 8, 80, 640), (4, 8, 80, 640), (4, 8, 80, 2560), (4, 8, 80, 640), (4, 8, 80, 640), (4, 8, 80, 2560),
    (5, 8, 320, 2560), (5, 4, 320, 1280), (5, 8, 320, 2560), (5, 4, 320, 1280),
    (6, 8, 120, 960), (6, 8, 120, 960), (7, 8, 480, 3840), (8, 8, 240, 1920), (8, 8, 240, 1920),
    (9, 8, 480, 3840),
]
GIVEN_FIGURES = {0: [(0, 160, 2, 80), (160, 160, 1, 80), (320, 160, 0, 80), (480, 160, 4, 80),
                     (640, 160, 2, 80), (800, 160, 1, 80), (960, 160, 9, 80), (1120, 160, 8, 80)]}
HALF_BAR_MASKS = [153, 17, 255, 255, 17, 255, 255, 255, 255, 255]

# Degree-code contours: root, third, fifth, octave and their neighbours.
FIGURE_CONTOURS = [
    [0, 2, 4, 7, 9, 7, 4, 2], [0, 4, 7, 4, 9, 7, 4, 2], [7, 4, 2, 0, 2, 4, 7, 9], [0, 7, 4, 9, 2, 7, 4, 11],
    [0, 2, 4, 2, 7, 4, 2, 4], [4, 2, 0, 2, 4, 7, 4, 2], [0, 4, 2, 7, 4, 9, 7, 11], [2, 0, 4, 2, 7, 4, 9, 7],
    [0, 0, 7, 4, 0, 9, 7, 4], [9, 7, 4, 2, 0, 2, 4, 7], [0, 2, 0, 4, 0, 7, 0, 4], [4, 7, 9, 7, 4, 2, 0, 2],
]
ACCENTS = [[100, 72, 84, 72, 92, 72, 84, 76], [96, 80, 80, 80, 90, 80, 80, 84], [110, 64, 78, 64, 96, 64, 78, 70],
           [88, 88, 76, 88, 88, 76, 88, 80]]


def figure_starts(rng, count, unit, length):
    slots = length // unit
    if slots == count:
        return [k * unit for k in range(count)]
    # Spread over the figure: even spacing with an occasional push forward by one unit.
    spacing = slots // count
    starts = []
    for k in range(count):
        position = k * spacing + (1 if k > 0 and spacing > 1 and rng.chance(30) else 0)
        starts.append(position * unit)
    return starts


def figure_steps(rng, count, unit, length):
    starts = figure_starts(rng, count, unit, length)
    contour = rng.choice(FIGURE_CONTOURS)
    accents = rng.choice(ACCENTS)
    legato = rng.choice([100, 100, 75, 50])
    steps = []
    for k, start in enumerate(starts):
        gap = (starts[k + 1] if k + 1 < count else length) - start
        steps.append((start, max(1, gap * legato // 100), contour[k], accents[k]))
    return steps


def check_figure(shape, steps):
    family, count, unit, length = shape
    assert len(steps) == count and steps[0][0] == 0
    for k, (start, note_length, degree, velocity) in enumerate(steps):
        assert start % unit == 0 and start < length and note_length >= 1 and 1 <= velocity <= 127
        assert 0 <= degree <= 13
        assert k == 0 or start > steps[k - 1][0]


def step_rows(rng, shapes, given, draw, check):
    """(shape, steps) per shape: the given steps, else drawn steps unlike every earlier row's."""
    rows = []
    for index, shape in enumerate(shapes):
        if index in given:
            steps = given[index]
        else:
            steps = draw(rng, *shape[1:])
            while any(other[1] == steps for other in rows):
                steps = draw(rng, *shape[1:])
        check(shape, steps)
        rows.append((shape, steps))
    return rows


def arp_figures(rng):
    return step_rows(rng, FIGURE_SHAPES, GIVEN_FIGURES, figure_steps, check_figure)


def arp_families(figures):
    families = []
    for family, mask in enumerate(HALF_BAR_MASKS):
        shape, steps = next(row for row in figures if row[0][0] == family)
        families.append((shape[1], [step[2] for step in steps], mask))
    return families


# ---------------------------------------------------------------------------------------------
# Phrase patterns (version 10): four-bar melodic lines in semitones above the tonic.

PHRASE_SHAPES = [  # family, stepCount, loopLength, stepUnit, by row
    (0, 32, 15360, 120), (0, 32, 15360, 120), (1, 12, 15360, 320), (2, 32, 15360, 160),
    (3, 24, 7680, 160), (3, 24, 7680, 160), (4, 18, 7680, 160), (5, 24, 3840, 160), (5, 24, 3840, 160),
]
GIVEN_PHRASES = {2: [(0, 334, 3, 50), (320, 334, 2, 50), (640, 334, 0, 50), (960, 334, 7, 50), (1280, 334, 2, 50),
                     (1600, 334, 3, 50), (7680, 334, 8, 50), (8000, 334, 2, 50), (8320, 334, 0, 50),
                     (8640, 334, 7, 50), (8960, 334, 2, 50), (9280, 334, 3, 50)]}
MELODY_PITCHES = [0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19, 20, 22, 24, 26, 27, 31]


def phrase_starts(rng, count, loop, unit):
    slots = loop // unit
    if slots == count:
        return [k * unit for k in range(count)]
    # Motifs of a few notes on every second unit, placed through the loop with rests between.
    chosen = {0}
    while len(chosen) < count:
        position = rng.below(slots // 2) * 2 + (1 if rng.chance(15) else 0)
        chosen.add(min(position, slots - 1))
    return [position * unit for position in sorted(chosen)]


def phrase_steps(rng, count, loop, unit):
    starts = phrase_starts(rng, count, loop, unit)
    index = rng.choice([0, 2, 4, 7])  # into MELODY_PITCHES: tonic, third, fifth or octave
    base = rng.choice([64, 72, 80])
    steps = []
    for k, start in enumerate(starts):
        gap = (starts[k + 1] if k + 1 < count else loop) - start
        held = rng.chance(20)
        length = gap * rng.choice([90, 100, 104]) // 100 if not held else min(gap, 4 * unit) + unit // 2
        accent = 16 if start % (4 * unit) == 0 else 0
        velocity = base + accent + rng.below(17) - 8
        steps.append((start, max(1, length), MELODY_PITCHES[index], velocity))
        # A balanced walk through the scale that turns back at the ends of the register.
        move = rng.choice([-3, -2, -1, -1, 0, 1, 1, 2, 3])
        if not 0 <= index + move < len(MELODY_PITCHES):
            move = -move
        index += move
    return steps


def check_phrase(shape, steps):
    family, count, loop, unit = shape
    assert len(steps) == count
    for k, (start, length, pitch, velocity) in enumerate(steps):
        assert 0 <= start < loop and length >= 1 and 0 <= pitch <= 39 and 1 <= velocity <= 127
        assert k == 0 or start > steps[k - 1][0]


def phrase_patterns(rng):
    return step_rows(rng, PHRASE_SHAPES, GIVEN_PHRASES, phrase_steps, check_phrase)


# ---------------------------------------------------------------------------------------------
# C++ output.

HEADER = "// Generated by tools/generate_four_bar_tables.py; edit the script, not this file.\n"


def classes_text(chord):
    return "pitchClassSet (%s)" % ", ".join(str(c) for c in sorted(set(chord)))


def harmony_source(templates, rows):
    out = [HEADER, '#include "phrases/FourBarHarmonyTables.h"\n', "namespace tarvelo::onenote\n{\n",
           "// clang-format off\n",
           "const std::array<HarmonyTemplate, kHarmonyTemplateCount> kHarmonyTemplates {{\n"]
    for index, slots in enumerate(templates):
        out.append("    // %d\n    { %d, {{\n" % (index, len(slots)))
        for start, length, degree, chord in slots:
            out.append("        { %d, %d, %d, %s, -1 },\n" % (start, length, degree, classes_text(chord)))
        out.append("    }} },\n")
    out.append("}};\n\nconst std::array<Progression, kProgressionCount> kProgressions {{\n")
    for index, (identifier, slots) in enumerate(rows):
        out.append("    // %d\n    { %d, %d, {{\n" % (index, identifier, len(slots)))
        for start, length, degree, chord, root in slots:
            out.append("        { %d, %d, %d, %s, %d },\n" % (start, length, degree, classes_text(chord), root))
        out.append("    }} },\n")
    out.append("}};\n// clang-format on\n} // namespace tarvelo::onenote\n")
    return "".join(out)


def steps_text(steps):
    return ", ".join("{ %d, %d, %d, %d }" % step for step in steps)


def figure_source(figures, families, phrases):
    out = [HEADER, '#include "phrases/FourBarFigureTables.h"\n', "namespace tarvelo::onenote\n{\n",
           "// clang-format off\n",
           "const std::array<ArpFigure, kArpFigureCount> kArpFigures {{\n"]
    for index, ((family, count, unit, length), steps) in enumerate(figures):
        out.append("    // %d\n    { %d, %d, %d, %d, {{\n" % (index, family, count, unit, length))
        for k in range(0, len(steps), 4):
            out.append("        %s,\n" % steps_text(steps[k:k + 4]))
        out.append("    }} },\n")
    out.append("}};\n\nconst std::array<ArpFamily, kArpFamilyCount> kArpFamilies {{\n")
    for index, (count, degrees, mask) in enumerate(families):
        out.append("    /* %d */ { %d, {{ %s }}, %du },\n" % (index, count, ", ".join(map(str, degrees)), mask))
    out.append("}};\n\nconst std::array<PhrasePattern, kPhrasePatternCount> kPhrasePatterns {{\n")
    for index, ((family, count, loop, unit), steps) in enumerate(phrases):
        out.append("    // %d\n    { %d, %d, %d, %d, {{\n" % (index, family, count, loop, unit))
        for k in range(0, len(steps), 4):
            out.append("        %s,\n" % steps_text(steps[k:k + 4]))
        out.append("    }} },\n")
    out.append("}};\n// clang-format on\n} // namespace tarvelo::onenote\n")
    return "".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "phrases")
    rng = Stream(SEED)
    templates = harmony_templates(rng)
    rows = progressions(rng)
    figures = arp_figures(rng)
    families = arp_families(figures)
    phrases = phrase_patterns(rng)
    outputs = {
        "FourBarHarmonyTables.cpp": harmony_source(templates, rows),
        "FourBarFigureTables.cpp": figure_source(figures, families, phrases),
    }
    for name, text in outputs.items():
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
