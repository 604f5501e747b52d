#pragma once

#include "content/integrity/ContentCancellation.h"
#include "content/FileLedgerEntry.h"
#include "state/ProductVersion.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// One expansion skin: re-coloured artwork for the "silver-console" layout, as its descriptor
// "package.json" describes it. Parsing fills the descriptor's fields; the folder reader sets
// `folder` and `packageSha256`. [any]
namespace tarvelo::skin
{
struct ExpansionSkin
{
    juce::String id;
    juce::String name;
    juce::String main;       // always "silver-console/skin.json"
    juce::String projection;
    juce::String effects;    // always "silver-console/effects/effects.json"
    juce::String packageSha256; // of "package.json"; empty after parsing
    juce::String author;
    juce::String preview;
    std::int32_t version = 1;
    state::VersionTriple minimumProductVersion { 0, 0, 0 };

    // ARGB
    std::uint32_t ink = 0xFFEEE9DB;
    std::uint32_t inkOnPanel = 0xFF303330;
    std::uint32_t tabInk = 0xFFEAE2CF;
    std::uint32_t buttonFill = 0xFF242B2B;
    std::uint32_t buttonOnFill = 0xFF737E74;
    std::uint32_t accent = 0xFFFFBB79;
    std::uint32_t menuAccent = 0xFFEF8E84;
    std::uint32_t navigationInk = 0xFFF1EADB;
    std::uint32_t selection = 0xFFEEE9DB;
    std::uint32_t macroCaption = 0xFFEEE9DB;
    std::uint32_t visualizer = 0;
    bool hasVisualizer = false;

    juce::var package;  // deep copy of the parsed descriptor
    juce::File folder;  // empty after parsing
    std::vector<state::FileLedgerEntry> resources; // "files", in file order, paths as written

    ExpansionSkin() = default;
    ExpansionSkin (const ExpansionSkin&) = default;
    ExpansionSkin& operator= (const ExpansionSkin&) = default;
    ExpansionSkin (ExpansionSkin&&) noexcept = default;
    ExpansionSkin& operator= (ExpansionSkin&&) noexcept = default;

    // The "sha256" of the first resource whose path equals the path exactly, else empty.
    [[nodiscard]] juce::String ledgerSha256 (const juce::String& path) const;

    // The preview image when it is a contained file of the folder of 1 to 524,288 bytes, else an
    // empty File.
    [[nodiscard]] juce::File previewFile() const;

    // The fingerprint of this verified state of the skin: the built-in skin root, the proof
    // switch, the id and the resource digest. Throws what expansionResourceDigest throws.
    [[nodiscard]] juce::String verificationKey (const juce::File& skinRoot, bool allowProof,
                                                const state::CancelCheck& cancel) const;
};

// major + "." + minor + "." + patch.
juce::String formatVersionTriple (int major, int minor, int patch);
} // namespace tarvelo::skin
