#pragma once

#include <string_view>

// The labels of the generation streams. They are hash inputs of streamSeed: a changed byte
// changes every phrase drawn from the stream, so they stay exactly as written here.
namespace tarvelo::onenote::labels
{
// Versions 9, 10 and 11 (version 10 builds its base scene with the version 9 labels).
constexpr std::string_view kPocket = "pocket";
constexpr std::string_view kV7Harmony = "v7 harmony";
constexpr std::string_view kFx = "fx";
constexpr std::string_view kPart = "part";
constexpr std::string_view kV7Voicing = "v7 voicing";
constexpr std::string_view kV9SourceDerivedArp = "v9 source-derived arp";
constexpr std::string_view kV10DarkAtlSound = "v10 dark atl sound";
constexpr std::string_view kV10ExplicitHarmony = "v10 explicit harmony";
constexpr std::string_view kV10VoiceSpacing = "v10 voice spacing";
constexpr std::string_view kV10CompletePhrases = "v10 complete phrases";
constexpr std::string_view kV11DarkTrapSound = "v11 dark trap sound";
constexpr std::string_view kV11SourceChordPerformance = "v11 source chord performance";
constexpr std::string_view kV11CompleteEarCandy = "v11 complete ear candy";

// The mood versions 12, 13 and 15.
constexpr std::string_view kV12MoodSound = "v12 mood sound";
constexpr std::string_view kV12Fx = "v12 fx";
constexpr std::string_view kV12Sound = "v12 sound";
constexpr std::string_view kV12SourceHarmony = "v12 source harmony";
constexpr std::string_view kV12CompleteEarCandy = "v12 complete ear candy";
constexpr std::string_view kV13MoodSound = "v13 mood sound";
constexpr std::string_view kV13Fx = "v13 fx";
constexpr std::string_view kV13Sound = "v13 sound";
constexpr std::string_view kV13SourceHarmony = "v13 source harmony";
constexpr std::string_view kV13CompleteEarCandy = "v13 complete ear candy";
constexpr std::string_view kV15PreviewSound = "v15 preview sound";
constexpr std::string_view kV15Fx = "v15 fx";
constexpr std::string_view kV15Sound = "v15 sound";
constexpr std::string_view kV15SourceHarmony = "v15 source harmony";
constexpr std::string_view kV15ExactTimeEarCandy = "v15 exact-time ear candy";
} // namespace tarvelo::onenote::labels
