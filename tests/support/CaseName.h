#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace tarvelo::test
{
// A table case's readable name as a test name: letters, digits and underscores for spaces.
inline std::string caseName (const char* name)
{
    return juce::String (name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
        .replaceCharacter (' ', '_')
        .toStdString();
}
} // namespace tarvelo::test
