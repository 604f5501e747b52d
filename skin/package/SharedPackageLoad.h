#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/package/Package.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Loads through the process-wide shared package cache: every caller asking for one manifest and
// digest while its package is alive gets the same object, and concurrent requests decode it once.
// [a loading worker thread; the cancel check is called on it only]
namespace tarvelo::skin::native
{
inline constexpr std::size_t kMaxSharedManifestBytes = 8'388'608;
inline constexpr std::size_t kMaxReusedManifestBytes = 4'194'304;

// Throws missingText unless the manifest is a regular file of 1..maxBytes bytes whose lower-case
// SHA-256 is the digest, changedText when it cannot be read, is empty or hashes differently.
void verifyManifestFile (const juce::File& manifest, const juce::String& expectedSha256, std::size_t maxBytes,
                         const char* missingText, const char* changedText);

// The live package of the manifest and digest, or a new one loaded by Package::load. Throws
// std::runtime_error: "Obsolete skin load request", the manifest's two texts, or the load's text.
std::shared_ptr<const Package> loadSharedPackage (const juce::File& manifest, const juce::String& expectedSha256,
                                                  const state::CancelCheck& cancelCheck);

// Tests only: the number of live entries of the cache (those whose package is alive).
std::size_t liveSharedPackageEntries();
} // namespace tarvelo::skin::native
