#!/usr/bin/env python3
"""Composes the One Note source phrase tables and writes them as C++ data.

  generate_source_phrases.py --output DIR   writes SourcePhrasesV11.cpp ... V15.cpp into DIR
  generate_source_phrases.py --check DIR    exits 1 when a file in DIR differs from the output

Chord rows are short chord performances over diatonic natural-minor timelines; pattern rows are
ornamental lines (arpeggios, steps, dyads, pedals with a line above, stabs) written over a
timeline of their own or, in the version 15 table, over a chord row of their category. Every
choice comes from a SplitMix64 stream keyed by table, so every machine writes the same bytes.
"""
import argparse
import pathlib
import sys

BAR = 3840
BEAT = 960
MINOR = [0, 2, 3, 5, 7, 8, 10]
MASK64 = (1 << 64) - 1

# Degree moves of a minor progression: from each degree, the degrees that may follow.
MOVES = {0: [5, 3, 6, 2, 4, 5], 1: [4, 6, 0], 2: [5, 3, 6], 3: [0, 4, 6, 1], 4: [0, 5, 3],
         5: [6, 2, 3, 0], 6: [0, 2, 5, 3]}
CHORD_SHAPES = {"triad": [0, 2, 4], "seventh": [0, 2, 4, 6], "sus2": [0, 1, 4], "sus4": [0, 3, 4],
                "add9": [0, 2, 4, 1]}

# Per table: rows (category, harmony rows, pattern rows) in table order.
COVERAGE = {
    "V12": [(2, 16, 6), (3, 17, 28), (4, 33, 19), (5, 6, 6)],
    "V13": [(0, 28, 31), (1, 1, 9), (2, 19, 6), (3, 14, 27), (4, 34, 19), (5, 38, 38)],
    "V15": [(1, 3, 9), (2, 33, 13), (3, 21, 42), (4, 47, 23), (5, 40, 40)],
}
V15_CURATED_PATTERNS = {1: 0, 2: 7, 3: 15, 4: 4, 5: 2}
NOTE_SLOTS = {"V11": 128, "V12": 128, "V13": 128, "V15": 192}

# Mood of a category: chord rhythm styles, pattern figures and the subdivision they favour.
MOODS = {
    -1: (["hold", "restrike", "push", "roll"], ["arp", "steps", "pedal", "dyads"], [480, 240]),
    0: (["hold", "push", "roll", "restrike"], ["arp", "steps", "pedal", "stabs"], [480, 240]),
    1: (["roll", "hold", "restrike"], ["steps", "arp", "dyads"], [480, 960]),
    2: (["hold", "roll", "push"], ["pedal", "steps", "dyads"], [960, 480]),
    3: (["pulse", "restrike", "push"], ["arp", "stabs", "steps"], [240, 480]),
    4: (["restrike", "hold", "pulse"], ["arp", "dyads", "pedal"], [480, 240]),
    5: (["push", "pulse", "roll", "hold"], ["stabs", "arp", "steps", "pedal"], [240, 480, 320]),
}


class Stream:
    """SplitMix64, as the engine's random streams."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]

    def chance(self, percent):
        return self.below(100) < percent


def table_seed(name):
    seed = 0xCBF29CE484222325
    for byte in name.encode():
        seed = ((seed ^ byte) * 0x100000001B3) & MASK64
    return seed


def chord(degree, shape):
    """(root, pitch-class mask, pitch classes root first) of a diatonic chord."""
    classes = [MINOR[(degree + step) % 7] for step in CHORD_SHAPES[shape]]
    mask = 0
    for pc in classes:
        mask |= 1 << pc
    return MINOR[degree], mask, classes


def timeline(rng, bars, busy):
    """Contexts tiling bars x BAR: chords of one or two bars, a bar or half a bar."""
    lengths = [BAR // 2, BAR, BAR, 2 * BAR] if busy else [BAR, BAR, 2 * BAR, BAR // 2]
    contexts, start, degree = [], 0, 0
    while start < bars * BAR:
        length = min(rng.pick(lengths), bars * BAR - start)
        if start % BAR and length > BAR // 2:
            length = BAR // 2
        shape = rng.pick(["triad", "triad", "seventh", "sus2", "add9", "triad", "sus4"])
        root, mask, classes = chord(degree, shape)
        contexts.append({"start": start, "length": length, "degree": degree, "mask": mask,
                         "root": root, "classes": classes})
        start += length
        degree = rng.pick(MOVES[degree])
    return contexts


def voicing(classes, centre, previous):
    """Pitches of the chord classes near the centre, moving least from the previous voicing."""
    best = None
    for rotation in range(len(classes)):
        order = classes[rotation:] + classes[:rotation]
        for base in range(centre - 18, centre + 6):
            if (base % 12) != order[0]:
                continue
            pitches, last = [base], base
            for pc in order[1:]:
                last += (pc - last) % 12 or 12
                pitches.append(last)
            mean = sum(pitches) / len(pitches)
            target = sum(previous) / len(previous) if previous else centre
            cost = abs(mean - target) + 0.25 * (pitches[-1] - pitches[0])
            if best is None or cost < best[0]:
                best = (cost, pitches)
    return best[1]


def strike_times(style, rng, length):
    """(offset, gate) pairs of the chord strikes inside one context."""
    if style == "hold":
        return [(0, length - rng.pick([0, 60, 120]))]
    if style == "restrike":
        step = BEAT * 2 if length > BAR // 2 else BEAT
        return [(t, step - 90) for t in range(0, length, step)]
    if style == "push":
        hits = [(0, min(length, 1440) - 40)]
        if length > 1440 + 240:
            hits.append((1440, length - 1440 - 60))
        return hits
    if style == "pulse":
        return [(t, 300) for t in range(0, length, BEAT) if rng.chance(85) or t == 0]
    return [(0, length - 30)]  # roll: the strike is spread across the voices


def harmony_notes(rng, contexts, style, centre):
    notes, previous = [], None
    for ctx in contexts:
        pitches = voicing(ctx["classes"], centre, previous)
        if style == "pulse" and len(pitches) > 3:
            pitches = pitches[:3]
        previous = pitches
        accent = 70 + rng.below(40)
        for offset, gate in strike_times(style, rng, ctx["length"]):
            for voice, pitch in enumerate(pitches):
                delay = voice * 40 if style == "roll" else 0
                start = ctx["start"] + offset + delay
                gate_left = max(1, gate - delay)
                velocity = min(127, accent + 6 * (voice == len(pitches) - 1) - (offset > 0) * 12
                               + rng.below(9))
                notes.append((start, gate_left, pitch, velocity))
    return sorted(notes, key=lambda n: (n[0], n[2]))


def ctx_at(contexts, tick):
    for ctx in contexts:
        if ctx["start"] <= tick < ctx["start"] + ctx["length"]:
            return ctx
    return contexts[-1]


def safe_classes(ctx, exact_time):
    """Chord classes a line may use; away from a semitone of the root under exact-time voicing."""
    classes = ctx["classes"]
    if exact_time:
        classes = [pc for pc in classes if (pc - ctx["root"]) % 12 not in (1, 11)]
    return classes


def place(pc, near):
    """The pitch of class pc nearest to near."""
    low = near - ((near - pc) % 12)
    return low if near - low <= low + 12 - near else low + 12


def pattern_notes(rng, contexts, bars, figure, step, centre, exact_time, anchored):
    """An ornamental line over the contexts; at most three notes sound at once."""
    notes, line, held_until = [], centre, 0
    for tick in range(0, bars * BAR, step):
        ctx = ctx_at(contexts, tick)
        classes = safe_classes(ctx, exact_time)
        base = ctx["root"] + 12 if anchored else 0
        position = (tick // step) % 8
        velocity = 64 + rng.below(40) + (12 if tick % BEAT == 0 else 0)
        end_room = min(ctx["start"] + ctx["length"], bars * BAR) - tick
        if figure == "arp":
            pc = classes[position % len(classes)]
            line = place(pc, centre + (position % 4) * 3)
            notes.append((tick, max(1, min(step - 20, end_room)), line - base, velocity))
        elif figure == "steps":
            if rng.chance(25) and tick % BEAT:
                continue
            scale = [pc for pc in MINOR if not exact_time or pc in classes]
            index = min(range(len(scale)), key=lambda i: abs(place(scale[i], line) - line))
            index = (index + rng.pick([-1, 1, 1, 2, -2])) % len(scale)
            line = place(scale[index], line)
            if abs(line - centre) > 7:
                line = place(scale[index], centre)
            notes.append((tick, max(1, min(step - 10, end_room)), line - base, velocity))
        elif figure == "dyads":
            if tick < held_until:
                continue
            low = place(classes[position % len(classes)], centre)
            high = place(classes[(position + 1) % len(classes)], low + 3)
            if high <= low:
                high += 12
            gate = max(1, min(rng.pick([step, 2 * step]) - 40, end_room))
            held_until = tick + gate
            notes += [(tick, gate, low - base, velocity), (tick, gate, high - base, velocity - 8)]
        elif figure == "pedal":
            if tick == ctx["start"]:
                notes.append((tick, ctx["length"] - 20, place(classes[0], centre - 7) - base,
                              velocity - 10))
            pc = classes[(position + 1) % len(classes)]
            line = place(pc, centre + 2 + (position % 3) * 2)
            notes.append((tick, max(1, min(step - 30, end_room)), line - base, velocity))
        else:  # stabs: short three-note chords on the off-beats, a single tone elsewhere
            if tick % (2 * step):
                pitches = voicing(classes[:3], centre + 4, None)
                notes += [(tick, max(1, min(step // 2, end_room)), p - base, velocity - 4 * i)
                          for i, p in enumerate(pitches)]
            elif rng.chance(60):
                notes.append((tick, max(1, min(step - 30, end_room)),
                              place(classes[0], centre) - base, velocity))
    return dedupe(notes)


def dedupe(notes):
    """Sorted notes without a repeated pitch overlapping itself."""
    kept = []
    for note in sorted(notes, key=lambda n: (n[0], n[2])):
        if any(k[2] == note[2] and k[0] + k[1] > note[0] for k in kept):
            continue
        kept.append((note[0], note[1], note[2], max(1, min(127, note[3]))))
    return kept


def polyphony(notes):
    return max(sum(1 for o in notes if o[0] <= n[0] < o[0] + o[1]) for n in notes)


def row(category, harmony, bars, contexts, notes, **flags):
    entry = {"category": category, "isHarmony": harmony, "bars": bars, "contexts": contexts,
             "notes": notes, "curated": 0, "rootAnchored": 0, "pairGroup": 0, "unreadA": 0,
             "unreadB": 0, "origin": 0}
    entry.update(flags)
    return entry


def fits(notes, limit):
    """Within the slots, the table's pitch bounds and a span every caller's register holds."""
    low, high = min(n[2] for n in notes), max(n[2] for n in notes)
    return len(notes) <= limit and -36 <= low and high <= 43 and high - low <= 30


def compose_harmony(rng, category, slots, seen):
    styles = MOODS[category][0]
    centre_low = -2 if category == 2 else 4
    while True:
        bars = rng.pick([4, 4, 8])
        contexts = timeline(rng, bars, busy=rng.chance(40))
        style = rng.pick(styles)
        notes = harmony_notes(rng, contexts, style, centre_low + rng.below(9))
        key = (bars, tuple(notes))
        # Repeated to eight bars a row holds at most 192 notes.
        if fits(notes, min(slots, 192 * bars // 8)) and key not in seen:
            seen.add(key)
            return row(category, 1, bars, contexts, notes)


def compose_pattern(rng, category, slots, seen, over=None, exact_time=False, anchored=False):
    figures, steps = MOODS[category][1], MOODS[category][2]
    while True:
        bars = over["bars"] if over else rng.pick([4, 4, 8])
        contexts = over["contexts"] if over else timeline(rng, bars, busy=rng.chance(50))
        figure = rng.pick(figures)
        centre = (10 if category == 2 else 16) + rng.below(9)
        notes = pattern_notes(rng, contexts, bars, figure, rng.pick(steps), centre, exact_time,
                              anchored)
        key = (bars, tuple(notes), anchored)
        if notes and fits(notes, slots) and polyphony(notes) <= 3 and key not in seen:
            seen.add(key)
            return row(category, 0, bars, contexts, notes, rootAnchored=int(anchored))


def table_v11():
    rng, seen, slots = Stream(table_seed("V11")), set(), NOTE_SLOTS["V11"]
    harmony = [compose_harmony(rng, -1, slots, seen) for _ in range(27)]
    patterns = [compose_pattern(rng, -1, slots, seen) for _ in range(31)]
    rows = harmony[:20] + patterns + harmony[20:]
    for entry in rows:
        entry.update(category=-1, isHarmony=0)
    return rows


def table_v12():
    rng, seen, rows = Stream(table_seed("V12")), set(), []
    slots = NOTE_SLOTS["V12"]
    for category, chords, lines in COVERAGE["V12"]:
        rows += [compose_harmony(rng, category, slots, seen) for _ in range(chords)]
        rows += [compose_pattern(rng, category, slots, seen) for _ in range(lines)]
    return rows


def table_v13():
    rng, seen, rows = Stream(table_seed("V13")), set(), []
    slots = NOTE_SLOTS["V13"]
    for category, chords, lines in COVERAGE["V13"]:
        harmony = [compose_harmony(rng, category, slots, seen) for _ in range(chords)]
        patterns = [compose_pattern(rng, category, slots, seen) for _ in range(lines)]
        for index, entry in enumerate(harmony + patterns):
            entry["curated"] = int(category != 0 or not entry["isHarmony"] or index == chords - 1)
        if category == 5:
            for index, entry in enumerate(harmony):
                entry["pairGroup"] = index % 4
            for index, entry in enumerate(patterns):
                entry["pairGroup"] = index % 4
        rows += harmony + patterns
    return rows


def table_v15():
    rng, seen, rows = Stream(table_seed("V15")), set(), []
    slots = NOTE_SLOTS["V15"]
    origin = 1118
    for category, chords, lines in COVERAGE["V15"]:
        harmony = [compose_harmony(rng, category, slots, seen) for _ in range(chords)]
        for index, entry in enumerate(harmony):
            entry["curated"] = index % 2
            entry["origin"] = origin
            origin += 1 + rng.below(9)
        patterns = []
        for index in range(lines):
            over = harmony[index % chords]
            entry = compose_pattern(rng, category, slots, seen, over=over, exact_time=True,
                                    anchored=index % 5 == 3)
            entry["origin"] = over["origin"] if index % 3 != 2 else 0
            entry["curated"] = int(index < V15_CURATED_PATTERNS[category])
            patterns.append(entry)
        rows += harmony + patterns
    for entry in rows:
        entry["unreadA"] = rng.below(8) - 1
        entry["unreadB"] = rng.below(5)
    assert origin <= 2192
    return rows


def emit(name, rows):
    lines = ["// Generated by tools/generate_source_phrases.py; do not edit.",
             '#include "phrases/SourcePhraseTables.h"', "", "namespace tarvelo::onenote", "{",
             "namespace", "{", "constexpr SourceNote kNotes[] {"]
    note_offsets, context_offsets, notes_so_far, contexts_so_far = [], [], 0, 0
    for entry in rows:
        assert len(entry["notes"]) <= NOTE_SLOTS[name] and len(entry["contexts"]) <= 32
        note_offsets.append(notes_so_far)
        notes = entry["notes"]
        for first in range(0, len(notes), 8):
            lines.append("    " + " ".join("{ %d, %d, %d, %d }," % n for n in notes[first:first + 8]))
        notes_so_far += len(notes)
    # Rows written over the same timeline share its context slots.
    lines += ["};", "", "constexpr HarmonyContext kContexts[] {"]
    timelines = {}
    for entry in rows:
        key = tuple((c["start"], c["length"], c["degree"], c["mask"], c["root"])
                    for c in entry["contexts"])
        if key not in timelines:
            timelines[key] = contexts_so_far
            lines += ["    { %d, %d, %d, 0x%03x, %d }," % c for c in key]
            contexts_so_far += len(key)
        context_offsets.append(timelines[key])
    lines += ["};", "} // namespace", "",
              "const std::array<SourcePhrase, %d> kSourcePhrases%s { {" % (len(rows), name)]
    for index, entry in enumerate(rows):
        lines.append("    { %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, kNotes + %d, kContexts + %d },"
                     % (index, entry["category"], entry["bars"], len(entry["notes"]),
                        len(entry["contexts"]), entry["isHarmony"], entry["curated"],
                        entry["rootAnchored"], entry["pairGroup"], entry["unreadA"],
                        entry["unreadB"], entry["origin"], note_offsets[index],
                        context_offsets[index]))
    lines += ["} };", "} // namespace tarvelo::onenote", ""]
    return "\n".join(lines)


def outputs():
    tables = {"V11": table_v11(), "V12": table_v12(), "V13": table_v13(), "V15": table_v15()}
    return {"SourcePhrases%s.cpp" % name: emit(name, rows) for name, rows in tables.items()}


def main():
    parser = argparse.ArgumentParser()
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--output", type=pathlib.Path)
    group.add_argument("--check", type=pathlib.Path)
    args = parser.parse_args()
    differing = []
    for file_name, text in outputs().items():
        if args.output:
            (args.output / file_name).write_text(text)
        elif not (args.check / file_name).is_file() or (args.check / file_name).read_text() != text:
            differing.append(file_name)
    for file_name in differing:
        print("%s differs from the generator's output" % file_name, file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
