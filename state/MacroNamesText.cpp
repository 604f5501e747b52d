/*
 * Writes the macro names as one line of JSON, reads them back strictly and cleans up typed input.
 * The two ways in differ on purpose in strictness: readMacroNames refuses a text when one name
 * breaks the rules of isValidMacroName, while sanitizeMacroName bends the input until it fits or
 * returns the fallback unchanged.
 */
#include "state/MacroNamesText.h"

#include "platform/BoundedJson.h"

#include <array>

namespace tarvelo::state
{
namespace
{
constexpr int kMaxNameLength = 12;
constexpr size_t kMaxTextBytes = 1024;

bool isControl (juce::juce_wchar c) noexcept { return c < 32 || c == 127; }
} // namespace

MacroNames defaultMacroNames()
{
    return { "MACRO 1", "MACRO 2", "MACRO 3", "MACRO 4" };
}

bool isValidMacroName (const juce::String& name)
{
    if (name.isEmpty() || ! platform::isValidUtf8 (name) || name.length() > kMaxNameLength || name.trim() != name)
        return false;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (isControl (*p))
            return false;
    return true;
}

juce::String writeMacroNames (const MacroNames& names)
{
    juce::Array<juce::var> list;
    for (const auto& name : names)
        list.add (name);
    return juce::JSON::toString (juce::var (list), true, 15);
}

bool readMacroNames (const juce::var& value, MacroNames& names)
{
    names = defaultMacroNames();
    if (value.isVoid())
        return true;
    if (! value.isString())
        return false;
    const auto text = value.toString();
    juce::var parsed;
    if (text.getNumBytesAsUTF8() > kMaxTextBytes || ! platform::parseBoundedJson (text, parsed))
        return false;
    const auto* list = parsed.getArray();
    if (list == nullptr || list->size() != int (names.size()))
        return false;

    // Names collect in a local array, so a bad fourth name leaves four defaults and not three read
    // names beside one default.
    MacroNames read;
    for (int i = 0; i < list->size(); ++i)
    {
        const auto& entry = list->getReference (i);
        if (! entry.isString() || ! isValidMacroName (entry.toString()))
            return false;
        read[size_t (i)] = entry.toString();
    }
    names = read;
    return true;
}

// Reads only up to the kept length: a pasted text of any size costs no more than a name.
juce::String sanitizeMacroName (const juce::String& input, const juce::String& fallback)
{
    std::array<juce::juce_wchar, kMaxNameLength> kept {};
    int length = 0;
    auto p = input.getCharPointer();
    // Skipped control characters and leading white space do not count towards the 12. The cut can
    // land just after a space: "FILTER TONE LOW" keeps "FILTER TONE " and trimEnd below removes
    // the last character.
    while (! p.isEmpty() && length < kMaxNameLength)
        if (const auto c = p.getAndAdvance(); ! isControl (c) && (length > 0 || ! juce::CharacterFunctions::isWhitespace (c)))
            kept[size_t (length++)] = c;
    // Decoding stops at the end of a text cut inside a character, but what it read must be UTF-8.
    const auto* start = input.toRawUTF8();
    // The length passed is the number of bytes the loop consumed, so malformed bytes beyond the
    // cut do not cause the fallback.
    if (! juce::CharPointer_UTF8::isValidString (start, int (p.getAddress() - start)))
        return fallback;
    const auto name = juce::String (juce::CharPointer_UTF32 (kept.data()), size_t (length)).trimEnd();
    return name.isEmpty() ? fallback : name;
}
} // namespace tarvelo::state
