/*
 * Writes a package with the shared fixture, reads its projection document back through the bounded
 * JSON parser and the projection reader, then loads the package itself to compare the two.
 */
#include "platform/BoundedJson.h"
#include "skin/projection/ProjectionDocument.h"
#include "support/KitSkinPackage.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo;

// The projection document beside the manifest: one plane per control, its native frame mapped
// onto the control's canvas rectangle.
TEST (SkinManifestWriter, WritesAProjectionDocumentFromItsControls)
{
    test::KitSkinPackage p;
    p.addStandardContents();
    p.write();
    juce::var document;
    ASSERT_TRUE (platform::parseBoundedJson (p.written.projection.loadFileAsString(), document));
    // The last argument maps a ref to a name; here it hands the ref back unchanged.
    const auto projection = skin::r27::readProjectionDocument (document, 2, [] (juce::StringRef ref) { return juce::String (ref); });
    ASSERT_EQ (projection.controls.size(), 2u);
    EXPECT_EQ (projection.controls[1].sourceId, "BU-301");
    ASSERT_EQ (projection.controls[1].planes.size(), 1u);
    EXPECT_EQ (projection.controls[1].planes[0].frame, juce::Rectangle<double> (520, 200, 120, 120));

    const auto package = p.load();
    const auto* control = package->findControl ("BU-301");
    ASSERT_NE (control, nullptr);
    // Ties the two outputs together: the native frame read from the projection, put through the
    // writer's mapping, must give the rectangle that the loaded package holds.
    EXPECT_EQ (p.writer.canvasBounds ({ 520, 200, 120, 120 }), juce::Rectangle<int> (control->x, control->y, control->width, control->height));
}
} // namespace
