#pragma once

#include <array>

// The names One Note shows for its moods, layers and key tonics, and the track names of its
// MIDI files.
namespace tarvelo::onenote::texts
{
inline constexpr std::array<const char*, 7> kMoodNames { "Dark", "Anthemic", "Emotional", "Wavy",
                                                         "Smooth", "Experimental", "Cinematic" };
inline constexpr std::array<const char*, 3> kLayerNames { "Chords", "Bass", "Lead" };
inline constexpr std::array<const char*, 12> kTonicNames { "C", "C#", "D", "Eb", "E", "F",
                                                           "F#", "G", "Ab", "A", "Bb", "B" };
inline constexpr const char* kRandomKey = "Random";
inline constexpr const char* kMajorSuffix = " Major";
inline constexpr const char* kMinorSuffix = " Minor";
inline constexpr const char* kAllLayersTrackName = "QUORVANE All Layers";
inline constexpr const char* kSingleLayerTrackPrefix = "QUORVANE "; // followed by the layer name
} // namespace tarvelo::onenote::texts
