/*
 * Reads variables through getenv; the file lookup builds on the text lookup, so a value refused as
 * text never becomes a path.
 */
#include "platform/EnvironmentText.h"

#include "platform/ShownUtf8.h"

#include <cstdlib>
#include <cstring>

namespace tarvelo::platform
{
std::optional<juce::String> environmentText (const char* name)
{
    const auto* value = std::getenv (name);
    if (value == nullptr)
        return std::nullopt;
    const auto bytes = std::strlen (value);
    if (! isStrictUtf8 (value, bytes))
        return std::nullopt;
    return juce::String::fromUTF8 (value, int (bytes));
}

std::optional<juce::File> environmentFile (const char* name)
{
    const auto path = environmentText (name);
    // The optional is tested first because the path check dereferences it.
    if (! path || ! juce::File::isAbsolutePath (*path))
        return std::nullopt;
    return juce::File (*path);
}
} // namespace tarvelo::platform
