/*
 * Chooses the text and type settings of a caption from its wording. The text is abbreviated first
 * and later tests see the short form; then the wordmark is split off, and the rest becomes a
 * section or an ordinary caption. The requested height only decides between those two and is not
 * used as a size.
 */
#include "editor/looks/CaptionStyle.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvelo::wireframe
{
namespace
{
// Matched against the whole caption, case included, so "MACRO 5" or "Feedback" passes through
// unchanged.
constexpr std::array<std::pair<const char*, const char*>, 7> kAbbreviations { {
    { "FEEDBACK", "FDBK" },
    { "RESONANCE", "RESO" },
    { "PREDELAY", "P.DLY" },
    { "MACRO 1", "M1" },
    { "MACRO 2", "M2" },
    { "MACRO 3", "M3" },
    { "MACRO 4", "M4" },
} };

// The trailing space belongs to the match: "OSC 1" is a section, "OSC" alone is not.
constexpr std::array<const char*, 2> kSectionPrefixes { "OSC ", "FILTER " };
constexpr std::array<const char*, 10> kSectionNames { "VOICE", "ENVELOPES", "LFO",  "MASTER", "OUTPUT",
                                                      "SAT",   "LOFI",      "MOD",  "DELAY",  "REVERB" };

constexpr const char* kWordmark = "QUORVANE";
constexpr int kWordmarkFace = 2;
constexpr float kWordmarkHeight = 16.0f;
constexpr float kWordmarkTracking = 1.0f;
constexpr float kSectionRequestThreshold = 10.0f;
constexpr float kSectionHeight = 11.5f;
constexpr float kCaptionHeight = 9.29f;
constexpr float kCaptionTracking = 1.08f;
constexpr int kCaptionFace = 0;

juce::String abbreviated (const juce::String& text)
{
    for (const auto& [name, abbreviation] : kAbbreviations)
        if (text == name)
            return abbreviation;
    return text;
}

bool isSectionCaption (const juce::String& text)
{
    return std::any_of (kSectionPrefixes.begin(), kSectionPrefixes.end(),
                        [&] (const char* prefix) { return text.startsWith (prefix); })
           || std::any_of (kSectionNames.begin(), kSectionNames.end(), [&] (const char* name) { return text == name; });
}
} // namespace

CaptionStyle captionStyle (const juce::String& text, float requestedHeight)
{
    const auto shown = abbreviated (text);
    if (shown == kWordmark)
        return { shown, kWordmarkFace, kWordmarkHeight, kWordmarkTracking, false };
    // Both conditions are needed: "DELAY" requested at 14 is set at 11.5, but requested at 9 it
    // gets 9.29, like any ordinary caption.
    const auto section = requestedHeight >= kSectionRequestThreshold && isSectionCaption (shown);
    return { shown, kCaptionFace, section ? kSectionHeight : kCaptionHeight, kCaptionTracking, true };
}
} // namespace tarvelo::wireframe
