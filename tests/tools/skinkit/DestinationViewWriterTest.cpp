#include "skin/LosslessOrderArchive.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/DestinationViewWriter.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo::skin::kit;

TEST (SkinKitDestinationViews, DrawsEachBackgroundUnderTheRotariesAtFrame32)
{
    tarvelo::test::ScopedTempFolder folder;
    DestinationViewWriter writer (syntheticEffectsMeasurement());
    const EngineOrder order { 2, 3, 4, 0, 1 };
    writer.addBaseline (order);
    writer.addBaseline ({ 0, 1, 2, 3, 4 });
    writer.useOrderArchive();
    writer.tint (3, { 40, -300, 0 });
    const auto written = writer.write (folder.file ("fx"), { tarvelo::skin::native::kDefaultPedalPlacement });

    // Only the views of the placement are written; each names its slot and its package.
    for (int e = 0; e < 5; ++e)
        for (int s = 0; s < 5; ++s)
        {
            const auto& view = written.views[std::size_t (e)][std::size_t (s)];
            EXPECT_EQ (view.nativeX, pedalNativeX (s));
            EXPECT_EQ (view.manifest.existsAsFile(), order[std::size_t (s)] == e) << e << ", " << s;
        }
    const auto& lofi = written.views[3][1];
    EXPECT_EQ (valueAtPath (lofi.package.document, "id").toString(), "silver-console-view-3-1");
    EXPECT_EQ (valueAtPath (lofi.package.document, "controls").size(), 5);
    EXPECT_EQ (written.root.getChildFile (valueAtPath (lofi.shadow, "path").toString()).existsAsFile(), true);

    // Under a rotary the background is its frame at 0.25, tinted and clamped.
    const auto background = writer.background (order);
    const auto knob = writer.rotaryBounds (3, 1)[1];
    const auto colour = SkinManifestWriter::frameColour (1, 0.25);
    const auto* p = background.pixel (knob.getX(), knob.getY());
    EXPECT_EQ (p[0], ((colour >> 24) & 0xFF) + 40);
    EXPECT_EQ (p[1], 0);
    EXPECT_EQ (p[2], (colour >> 8) & 0xFF);
    const auto untinted = writer.rotaryBounds (2, 0)[0];
    EXPECT_EQ (background.pixel (untinted.getX(), untinted.getY())[0], (SkinManifestWriter::frameColour (0, 0.25) >> 24) & 0xFF);

    // The archive holds the baselines in order, each under its PNG's digest and engine order.
    ASSERT_EQ (written.baselines.size(), 2u);
    const tarvelo::skin::native::LosslessOrderArchive archive (written.archive, written.archiveIndexSha256, writer.profile().canvasWidth(),
                                                               writer.profile().canvasHeight(), {});
    ASSERT_EQ (archive.entries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (archive.entries[i].engineOrder, written.baselines[i].engineOrder);
        EXPECT_EQ (archive.entries[i].sourceSha256, written.baselines[i].sha256);
        EXPECT_EQ (sha256OfFile (written.baselines[i].png), written.baselines[i].sha256);
    }
}
} // namespace
