#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The one XML reader for texts that come from outside (presets, banks, install documents). The
// framework's parser expands inline DOCTYPE entities without a limit, can resolve SYSTEM entities
// through a file's input source and recurses once per element level, so a text that is not valid
// UTF-8, holds "<!DOCTYPE" in any letter case or nests elements deeper than kMaxXmlDepth levels
// is refused before it is parsed. Parses from a String only. [any]
namespace tarvelo::platform
{
constexpr int kMaxXmlDepth = 64;

// The document element, or null for a refused or malformed text.
std::unique_ptr<juce::XmlElement> parseBoundedXml (const juce::String& text);
} // namespace tarvelo::platform
