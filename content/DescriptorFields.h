#pragma once

#include "platform/BoundedJson.h"

#include <juce_core/juce_core.h>

#include <optional>

// Typed fields of a parsed descriptor. Only JSON texts are texts and only JSON integers are
// numbers: the framework's conversions would read the text "1" as 1 and cut 5.7 to 5. [any]
namespace tarvelo::state
{
// The field's text; empty when it is absent or not a text.
inline juce::String textField (const juce::var& object, const juce::Identifier& key)
{
    const auto& value = object[key];
    return value.isString() ? value.toString() : juce::String();
}

// The field's integer; `absent` when there is no such field, nullopt when it is not an integer.
inline std::optional<juce::int64> integerField (const juce::var& object, const juce::Identifier& key,
                                                std::optional<juce::int64> absent = std::nullopt)
{
    const auto* objectFields = object.getDynamicObject();
    if (objectFields == nullptr || ! objectFields->hasProperty (key))
        return absent;
    const auto& value = object[key];
    return platform::isJsonInteger (value) ? std::optional<juce::int64> (juce::int64 (value)) : std::nullopt;
}
} // namespace tarvelo::state
