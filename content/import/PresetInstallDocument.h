#pragma once

#include "content/ContentLibrary.h"

#include <vector>

// The self-contained document of a reviewed package preset: its own document brought up to date,
// with every sound dependency decoded, proved by its digest and embedded as the one-shot and
// custom-wavetable payloads, so that the installed preset needs no package. Writes nothing.
// [content job threads]
namespace tarvelo::state
{
// The document text, proved by the preset reader. `available` is what dependencies resolve
// against: the plan's items, then the installed ones. Throws std::runtime_error with the sentence
// the user sees.
juce::String presetDocumentForInstall (const ContentLibrary::Item& preset, const std::vector<ContentLibrary::Item>& available);
} // namespace tarvelo::state
