#pragma once

#include "skin/art/ArtPackage.h"
#include "skin/package/Package.h"

// The steps of a skin manifest's reading after its identity: each reads one part of the manifest
// into the package, charging decoded bytes to its counter, and throws std::runtime_error with the
// sentence shown. [the loading worker thread]
namespace tarvelo::skin::native
{
struct PackageReading
{
    const juce::var& manifest;
    const juce::File& folder;          // the root of every relative path
    const ArtPackage::Decoded* art;    // null without an art package
    const state::CancelCheck& cancel;
    Package& package;
};

// Whether two rectangles of positive size share a pixel; touching edges do not.
bool patchesOverlap (juce::Rectangle<int> a, juce::Rectangle<int> b);

void readControls (const PackageReading& reading);
void readRequiredControls (const PackageReading& reading);
void readDisplays (const PackageReading& reading);
void readOptics (const PackageReading& reading);
void readKeyboard (const PackageReading& reading);
} // namespace tarvelo::skin::native
