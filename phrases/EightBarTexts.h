/*
 * Keeps the wording of generator failures in one place as constant C strings. Throwing code such
 * as checkCategory and placeSplit wraps them in std::runtime_error, so an edit here changes the
 * text that callers get from what().
 */
#pragma once

// The messages of the eight-bar generators and their pattern builders, as the user sees them.
namespace tarvelo::onenote::texts
{
// Goes with the accepted range 2..5 in kEightBarVersions; the next two go with 0..5 and 1..5.
// Wording and range have to change together.
constexpr const char* kV12Categories = "V12 requires Emotional, Wavy, Smooth or Experimental";
constexpr const char* kV13Categories = "V13 requires a reviewed category";
constexpr const char* kV15Categories = "V15 is additive non-Dark only";

constexpr const char* kV11ContextCapacity = "V11 context exceeds capacity";
constexpr const char* kContextCapacity = "Context capacity";
constexpr const char* kV15ContextCapacity = "V15 coarse context capacity";

constexpr const char* kV11ChordCapacity = "V11 chord performance exceeds capacity";
constexpr const char* kChordCapacity = "Chord event capacity";

constexpr const char* kHeldPolyphony = "Source polyphony cannot fit harmonic register";
constexpr const char* kPatternCapacity = "Pattern event capacity";
constexpr const char* kV11HeldPolyphony = "V11 source polyphony cannot fit harmonic register";
constexpr const char* kV11PatternCapacity = "V11 pattern exceeds capacity";
constexpr const char* kV11EmptyInterval = "V11 empty harmonic interval";

constexpr const char* kV15Polyphony = "V15 polyphony has no compatible register";
} // namespace tarvelo::onenote::texts
