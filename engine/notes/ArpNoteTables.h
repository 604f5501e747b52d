#pragma once

#include "engine/notes/ArpSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The arpeggiator's key tables: keys held now and keys kept by the sustain pedal on every
// channel, one representative slot per note (the latched chord), and the step pattern built
// from them over one to four octaves.
namespace tarvelo::dsp
{
struct ArpNoteSlot
{
    std::int16_t keyCount = 0;      // outstanding note-ons of this key; 0 = not held
    std::int32_t velocity = 100;    // 1..127
    std::int32_t channel = 1;       // 1..16
    std::uint64_t pressStamp = 0;   // press counter when the key went down; smaller = earlier
};

struct ArpStep
{
    std::int32_t note = 0; // transposed by its octave pass
    std::int32_t velocity = 0;
    std::int32_t channel = 1;
    std::uint64_t pressStamp = 0;
    std::int32_t octavePass = 0; // 0..3
};

class ArpNoteTables
{
public:
    static constexpr int kNumKeys = 16 * 128;
    static constexpr int kMaxSteps = 128 * ArpSettings::kMaxOctaves;

    [[nodiscard]] static int keyIndex (int channel, int note) noexcept { return (channel - 1) * 128 + note; }

    // Every slot to the default, pedals up.
    void reset() noexcept;
    void clearMergedNotes() noexcept;
    // Held and sustained keys of one channel 1..16 to the default; the pedal value is kept
    // unless liftPedal.
    void clearChannel (int channel, bool liftPedal) noexcept;

    // Channel 1..16, note 0..127.
    void keyDown (int channel, int note, int velocity, bool latch, bool asPlayed) noexcept;
    void keyUp (int channel, int note, bool latch, bool asPlayed) noexcept;
    // Controller 64 value, or 0 for reset-all-controllers.
    void setPedal (int channel, int value, bool latch, bool asPlayed) noexcept;

    void rebuildMergedNotes (bool asPlayed) noexcept;
    void sortArpeggiatorNotes (const ArpSettings& settings) noexcept;
    void clearSteps() noexcept { stepCount = 0; }

    [[nodiscard]] bool anyKeyHeld() const noexcept;
    [[nodiscard]] const ArpNoteSlot& held (int key) const noexcept { return heldNotes[static_cast<std::size_t> (key)]; }
    [[nodiscard]] const ArpNoteSlot& sustained (int key) const noexcept { return sustainedNotes[static_cast<std::size_t> (key)]; }
    [[nodiscard]] const ArpNoteSlot& merged (int note) const noexcept { return mergedNotes[static_cast<std::size_t> (note)]; }
    [[nodiscard]] int pedal (int channel) const noexcept { return sustainPedal[static_cast<std::size_t> (channel - 1)]; }
    [[nodiscard]] int steps() const noexcept { return stepCount; }
    [[nodiscard]] const ArpStep& step (int index) const noexcept { return stepList[static_cast<std::size_t> (index)]; }

private:
    [[nodiscard]] const ArpNoteSlot* chooseSlot (int note, bool asPlayed) const noexcept;
    [[nodiscard]] const ArpNoteSlot* patternSlot (int note, bool latch, bool asPlayed) const noexcept;
    void appendStep (const ArpNoteSlot& slot, int note, int pass) noexcept;
    void updateChannelMasks (int channel, int note) noexcept;

    std::array<ArpNoteSlot, kNumKeys> heldNotes {};
    std::array<ArpNoteSlot, kNumKeys> sustainedNotes {};
    std::array<ArpNoteSlot, 128> mergedNotes {};
    // Per note, bit c - 1 set while channel c's slot is active: the searches skip empty notes.
    std::array<std::uint16_t, 128> heldChannels {};
    std::array<std::uint16_t, 128> sustainedChannels {};
    std::array<std::int32_t, 16> sustainPedal {};
    std::array<ArpStep, kMaxSteps> stepList {};
    int stepCount = 0;
    std::uint64_t pressCounter = 0;
};
} // namespace tarvelo::dsp
