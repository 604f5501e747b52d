/*
 * Tracks which keys are down or kept by the pedal and turns them into the arpeggiator's step list.
 * Key and pedal events change the per-key tables, whose channel masks let a search visit only
 * active slots. From these, chooseSlot picks one slot per note, while mergedNotes holds the chord
 * that latch keeps after the keys are released. sortArpeggiatorNotes reads one source or the other
 * and must run again after a change before the steps reflect it.
 */
#include "engine/notes/ArpNoteTables.h"

#include <algorithm>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
bool isActive (const ArpNoteSlot& slot) noexcept
{
    return slot.keyCount > 0;
}

// Across the channels set in mask: the lowest one, or in as-played order the smallest press
// stamp (equal stamps keep the lower channel). best carries over between tables.
const ArpNoteSlot* pickChannel (const std::array<ArpNoteSlot, ArpNoteTables::kNumKeys>& table, std::uint16_t mask,
                                int note, bool asPlayed, const ArpNoteSlot* best) noexcept
{
    // Shifting the mask ends the loop after its highest set bit: a mask of 0b100100 looks up
    // channels 3 and 6 only.
    for (int channel = 1; mask != 0; ++channel, mask >>= 1)
    {
        if ((mask & 1u) == 0)
            continue;
        const ArpNoteSlot& slot = table[static_cast<std::size_t> (ArpNoteTables::keyIndex (channel, note))];
        if (! asPlayed)
            return &slot;
        if (best == nullptr || slot.pressStamp < best->pressStamp)
            best = &slot;
    }
    return best;
}
} // namespace

// Leaves pressCounter running, so later presses still get larger stamps, and leaves the step list
// alone; clearSteps empties that.
void ArpNoteTables::reset() noexcept
{
    heldNotes.fill (ArpNoteSlot {});
    sustainedNotes.fill (ArpNoteSlot {});
    heldChannels.fill (0);
    sustainedChannels.fill (0);
    clearMergedNotes();
    sustainPedal.fill (0);
}

// Must follow a change to the key's slot in either table. The searches trust the masks alone, so a
// stale bit would offer a released key or hide a held one.
void ArpNoteTables::updateChannelMasks (int channel, int note) noexcept
{
    const auto bit = static_cast<std::uint16_t> (1u << (channel - 1));
    const auto update = [bit] (std::uint16_t& mask, const ArpNoteSlot& slot) {
        mask = static_cast<std::uint16_t> (isActive (slot) ? (mask | bit) : (mask & ~bit));
    };
    const auto key = static_cast<std::size_t> (keyIndex (channel, note));
    update (heldChannels[static_cast<std::size_t> (note)], heldNotes[key]);
    update (sustainedChannels[static_cast<std::size_t> (note)], sustainedNotes[key]);
}

void ArpNoteTables::clearMergedNotes() noexcept
{
    mergedNotes.fill (ArpNoteSlot {});
}

// Does not touch mergedNotes, so a latched chord survives until clearMergedNotes or a rebuild.
void ArpNoteTables::clearChannel (int channel, bool liftPedal) noexcept
{
    const auto first = heldNotes.begin() + keyIndex (channel, 0);
    std::fill (first, first + 128, ArpNoteSlot {});
    const auto firstSustained = sustainedNotes.begin() + keyIndex (channel, 0);
    std::fill (firstSustained, firstSustained + 128, ArpNoteSlot {});
    for (int note = 0; note < 128; ++note)
        updateChannelMasks (channel, note);
    if (liftPedal)
        sustainPedal[static_cast<std::size_t> (channel - 1)] = 0;
}

// A held key wins over a sustained one, except in as-played order, where the slot from the held
// table goes on to compete by stamp with the sustained ones. Returns null when no channel has the
// note.
const ArpNoteSlot* ArpNoteTables::chooseSlot (int note, bool asPlayed) const noexcept
{
    const auto n = static_cast<std::size_t> (note);
    const ArpNoteSlot* slot = pickChannel (heldNotes, heldChannels[n], note, asPlayed, nullptr);
    if (slot == nullptr || asPlayed)
        slot = pickChannel (sustainedNotes, sustainedChannels[n], note, asPlayed, slot);
    return slot;
}

// With latch on, the merged chord is the only source, so keys already released still play.
const ArpNoteSlot* ArpNoteTables::patternSlot (int note, bool latch, bool asPlayed) const noexcept
{
    if (! latch)
        return chooseSlot (note, asPlayed);
    const ArpNoteSlot& slot = mergedNotes[static_cast<std::size_t> (note)];
    return isActive (slot) ? &slot : nullptr;
}

void ArpNoteTables::keyDown (int channel, int note, int velocity, bool latch, bool asPlayed) noexcept
{
    const int key = keyIndex (channel, note);
    // A key pressed again while the pedal kept it moves back to the held table, so it is never
    // active in both.
    sustainedNotes[static_cast<std::size_t> (key)] = ArpNoteSlot {};
    ArpNoteSlot& slot = heldNotes[static_cast<std::size_t> (key)];
    // Only the first of several presses takes a stamp; a repeated note-on without a release keeps
    // the key's place in the as-played order.
    if (slot.keyCount == 0)
        slot.pressStamp = ++pressCounter;
    // Stops at the type's maximum, as wrapping to a negative count would make a held key look
    // released.
    if (slot.keyCount < std::numeric_limits<std::int16_t>::max())
        ++slot.keyCount;
    slot.velocity = velocity;
    slot.channel = channel;
    updateChannelMasks (channel, note);

    ArpNoteSlot& merged = mergedNotes[static_cast<std::size_t> (note)];
    // In as-played latch mode an earlier press keeps its place in the chord: a merged stamp of 5
    // stays when the same note arrives on another channel with stamp 9. In other cases the latest
    // press replaces the entry.
    if (! (asPlayed && latch && isActive (merged) && merged.pressStamp <= slot.pressStamp))
        merged = slot;
}

void ArpNoteTables::keyUp (int channel, int note, bool latch, bool asPlayed) noexcept
{
    const int key = keyIndex (channel, note);
    ArpNoteSlot& slot = heldNotes[static_cast<std::size_t> (key)];
    // A release without a matching press is ignored, and with a count of 2 the first release
    // leaves the key held. Only the last release, with the pedal above 63, hands the key to the
    // sustained table.
    if (slot.keyCount > 0 && --slot.keyCount == 0 && sustainPedal[static_cast<std::size_t> (channel - 1)] > 63)
    {
        sustainedNotes[static_cast<std::size_t> (key)] = slot;
        // The copied slot has just counted down to 0, which would read as inactive.
        sustainedNotes[static_cast<std::size_t> (key)].keyCount = 1;
    }
    updateChannelMasks (channel, note);
    if (! latch)
    {
        const ArpNoteSlot* chosen = chooseSlot (note, asPlayed);
        mergedNotes[static_cast<std::size_t> (note)] = chosen != nullptr ? *chosen : ArpNoteSlot {};
    }
}

// Lifting the pedal drops this channel's sustained keys but not its held ones. With latch on the
// merged chord stays as it is, so the pattern outlives the pedal.
void ArpNoteTables::setPedal (int channel, int value, bool latch, bool asPlayed) noexcept
{
    sustainPedal[static_cast<std::size_t> (channel - 1)] = value;
    if (value <= 63)
        for (int note = 0; note < 128; ++note)
        {
            sustainedNotes[static_cast<std::size_t> (keyIndex (channel, note))] = ArpNoteSlot {};
            updateChannelMasks (channel, note);
        }
    if (! latch)
        rebuildMergedNotes (asPlayed);
}

// Replaces the whole merged chord with the keys that are live now; notes that only latch was
// keeping disappear.
void ArpNoteTables::rebuildMergedNotes (bool asPlayed) noexcept
{
    for (int note = 0; note < 128; ++note)
    {
        const ArpNoteSlot* chosen = chooseSlot (note, asPlayed);
        mergedNotes[static_cast<std::size_t> (note)] = chosen != nullptr ? *chosen : ArpNoteSlot {};
    }
}

bool ArpNoteTables::anyKeyHeld() const noexcept
{
    return std::any_of (heldChannels.begin(), heldChannels.end(), [] (std::uint16_t mask) { return mask != 0; });
}

void ArpNoteTables::appendStep (const ArpNoteSlot& slot, int note, int pass) noexcept
{
    stepList[static_cast<std::size_t> (stepCount++)] = { note, slot.velocity, slot.channel, slot.pressStamp, pass };
}

// Ascending modes list each note once, from the lowest octave pass that reaches it. As played
// goes pass by pass in press order and also keeps the first step of each note. A note's slot is
// the same in every pass, so one ordered list of the notes serves all passes.
void ArpNoteTables::sortArpeggiatorNotes (const ArpSettings& settings) noexcept
{
    stepCount = 0;
    const bool asPlayed = settings.mode == ArpSettings::kAsPlayedMode;
    std::array<const ArpNoteSlot*, 128> slots {};
    std::array<std::uint8_t, 128> order {};
    int active = 0;
    for (int note = 0; note < 128; ++note)
        if ((slots[static_cast<std::size_t> (note)] = patternSlot (note, settings.latch, asPlayed)) != nullptr)
            order[static_cast<std::size_t> (active++)] = static_cast<std::uint8_t> (note);

    if (! asPlayed)
    {
        // Asks for each sounding note which pass reaches it first. With 48 and 60 active over two
        // octaves, 60 comes from pass 0 and 72 from pass 1, giving 48, 60, 72. The bound pass * 12
        // <= target keeps the index from going negative.
        for (int target = 0; target < 128; ++target)
            for (int pass = 0; pass < settings.octaves && pass * 12 <= target; ++pass)
                if (const ArpNoteSlot* slot = slots[static_cast<std::size_t> (target - pass * 12)])
                {
                    appendStep (*slot, target, pass);
                    break;
                }
        return;
    }

    // Marks notes already listed, which also limits the list to 128 steps. With 60 pressed before
    // 48 over two octaves the steps are 60, 48, 72; the second 60 is skipped.
    std::array<bool, 128> used {};
    // The note number breaks ties, so the order does not depend on how std::sort treats equal
    // stamps.
    std::sort (order.begin(), order.begin() + active, [&slots] (std::uint8_t a, std::uint8_t b) {
        const auto stampA = slots[a]->pressStamp;
        const auto stampB = slots[b]->pressStamp;
        return stampA != stampB ? stampA < stampB : a < b;
    });
    for (int pass = 0; pass < settings.octaves; ++pass)
        for (int i = 0; i < active; ++i)
        {
            const int target = order[static_cast<std::size_t> (i)] + pass * 12;
            if (target > 127 || used[static_cast<std::size_t> (target)])
                continue;
            used[static_cast<std::size_t> (target)] = true;
            appendStep (*slots[order[static_cast<std::size_t> (i)]], target, pass);
        }
}
} // namespace tarvelo::dsp
