#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <optional>

// The reader of an effects package's composite source: the manifest that records from which
// rendered source scenes the pedal and chassis artwork was made. The manifest is the one file of an
// effects package whose links are followed: its canonical path must stay inside the canonical
// package root. Stateless. [any]
namespace tarvelo::skin::native
{
// Part id -> the part's source scene digest (lower-case hex), ordered by id.
using CompositeParts = std::map<juce::String, juce::String>;

// The canonical path of an existing item, none when it cannot be resolved.
using Canonicaliser = std::function<std::optional<juce::File> (const juce::File&)>;

inline constexpr const char* kCompositeSourceSchema = "quorvane-native-effects-composite-source/v1";
inline constexpr std::size_t kMaxCompositeSourceBytes = 262'144;

// The part map of the "compositeSource" reference; identity receives its "sha256" text before any
// check. Throws std::runtime_error with the sentence of the first failed check.
CompositeParts readCompositeSource (const juce::File& packageRoot, const juce::var& reference, juce::String& identity);

// As above, with the canonical paths taken from the canonicaliser.
CompositeParts readCompositeSource (const juce::File& packageRoot, const juce::var& reference, juce::String& identity,
                                    const Canonicaliser& canonicalise);
} // namespace tarvelo::skin::native
