#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The names the sessions' derived controls share: the prefixes an aliased control id may carry and
// the One Note header a template's plane is carried onto.
namespace tarvelo::skin::native::derived
{
inline constexpr std::array<const char*, 2> kAliasPrefixes { "r54-icon-", "r62-glyph-" };
inline constexpr const char* kOneNoteHeaderId = "r73-one-note-header";
inline constexpr const char* kOneNoteHeaderRef = "R73-ONE-NOTE-HEADER";

// The refs of the controls whose plane the header is derived from.
inline bool isHeaderTemplateRef (const juce::String& ref) { return ref == "TXT-130" || ref == "IMG-282"; }

// The id without one leading alias prefix.
inline juce::String withoutAliasPrefix (const juce::String& id)
{
    for (const auto* prefix : kAliasPrefixes)
        if (id.startsWith (prefix))
            return id.substring (juce::String (prefix).length());
    return id;
}
} // namespace tarvelo::skin::native::derived
