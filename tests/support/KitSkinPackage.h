#pragma once

#include "skin/package/Package.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/SkinManifestWriter.h"

// A native skin package written by the skin kit into a folder of its own and loaded as the
// package loader does: two rotaries side by side, a display and the tiny profile.
namespace tarvelo::test
{
struct KitSkinPackage
{
    ScopedTempFolder folder;
    skin::kit::SkinManifestWriter writer;
    skin::kit::SkinManifestWriter::Written written;

    // Two rotaries, one 5 frames and one 3, and a display, in native coordinates.
    void addStandardContents()
    {
        writer.addControl ("BU-300", { 400, 200, 120, 120 }, 5, { "osc1.level" });
        writer.addControl ("BU-301", { 520, 200, 120, 120 }, 3, { "osc2.level", "osc2.pan" });
        writer.addDisplay ("display-main", { 800, 160, 320, 160 });
    }

    const skin::kit::SkinManifestWriter::Written& write() { return written = writer.write (folder.file ("skin")); }

    // The manifest's digest as the file is now, after any post-write edit.
    [[nodiscard]] juce::String currentSha256() const { return skin::kit::sha256OfFile (written.manifest); }

    [[nodiscard]] std::shared_ptr<const skin::native::Package> load (const state::CancelCheck& cancel = {}) const
    {
        return skin::native::Package::load (written.manifest, currentSha256(), cancel);
    }

    [[nodiscard]] std::string loadFailure (const state::CancelCheck& cancel = {}) const
    {
        return failureOf ([&] { (void) load (cancel); });
    }
};
} // namespace tarvelo::test
