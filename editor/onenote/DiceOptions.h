#pragma once

// What the One Note dice changes: the phrase, the synth sound, or both; never neither.
namespace tarvelo::onenote
{
struct DiceOptions
{
    bool pattern = true;
    bool sound = false;

    bool operator== (const DiceOptions& other) const noexcept
    {
        return pattern == other.pattern && sound == other.sound;
    }
};

// The PATTERN toggle set to `on`: with both off, sound comes on when a randomizer exists, else
// pattern stays on.
DiceOptions withPatternToggled (DiceOptions options, bool on, bool hasSoundRandomizer) noexcept;

// The SYNTH SOUND toggle set to `on`: sound off forces pattern on.
DiceOptions withSoundToggled (DiceOptions options, bool on) noexcept;
} // namespace tarvelo::onenote
