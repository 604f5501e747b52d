/*
 * Checks where placeExpandedEditor puts an editor: 12 px in from the top right corner of the menu
 * layer, or of the parent if there is no layer, and scaled down when it would not fit with 12 px
 * left on each side. The layer is found among the parent's children by its component ID.
 */
#include "editor/artboard/ExpandedEditorPlacement.h"

#include "editor/looks/MenuLayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvelo::ui
{
TEST (ExpandedEditorPlacement, TopRightOfTheMenuLayerScaledDownToFit)
{
    struct Case
    {
        const char* name;
        std::optional<juce::Rectangle<int>> menuLayer;
        int width, height;
        float scale;
        float right, top;
    };
    // The first layer ends at 64 + 1888 = 1952, so the editor's right edge is 1940 and its top 112
    // + 12 = 124. The envelope editor is 740 high with 710 - 24 = 686 available, hence 686 / 740 =
    // 0.92703. In the bare 800 x 600 parent the height limits more than the width: 576 / 588
    // against 776 / 784.
    const Case cases[] {
        { "wireframe layer", juce::Rectangle<int> { 64, 112, 1888, 982 }, 784, 588, 1.0f, 1940.0f, 124.0f },
        { "production layer", juce::Rectangle<int> { 97, 111, 1342, 710 }, 784, 588, 1.0f, 1427.0f, 123.0f },
        { "production, envelope editor", juce::Rectangle<int> { 97, 111, 1342, 710 }, 784, 740, 0.92703f, 1427.0f, 123.0f },
        { "no layer: the parent", std::nullopt, 784, 588, 576.0f / 588.0f, 788.0f, 12.0f },
    };
    for (const auto& c : cases)
    {
        juce::Component parent, layer, editor;
        parent.setBounds (0, 0, 800, 600);
        if (c.menuLayer)
        {
            parent.setBounds (0, 0, 2016, 1206);
            layer.setComponentID (kMenuLayerId);
            layer.setBounds (*c.menuLayer);
            // This adds the layer without showing it, so the placement must also work from a
            // hidden layer.
            parent.addChildComponent (layer);
        }
        placeExpandedEditor (editor, parent, c.width, c.height);
        const auto placed = editor.getBoundsInParent().toFloat();
        // The component keeps its full size at the origin; scale and position live in the
        // transform, which only getBoundsInParent includes.
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height)) << c.name;
        EXPECT_NEAR (editor.getTransform().mat00, c.scale, 1.0e-5f) << c.name;
        EXPECT_NEAR (editor.getTransform().mat11, c.scale, 1.0e-5f) << c.name;
        EXPECT_NEAR (placed.getRight(), c.right, 1.0f) << c.name;
        EXPECT_NEAR (placed.getY(), c.top, 1.0f) << c.name;
    }
}

TEST (ExpandedEditorPlacement, TheWireframeLayerPutsItsLeftEdgeAt1156)
{
    juce::Component parent, layer, editor;
    parent.setBounds (0, 0, 2016, 1206);
    layer.setComponentID (kMenuLayerId);
    layer.setBounds (64, 112, 1888, 982);
    parent.addChildComponent (layer);
    placeExpandedEditor (editor, parent, 784, 588);
    // The left edge follows from the right one: 1952 - 12 - 784 = 1156.
    EXPECT_EQ (editor.getBoundsInParent(), juce::Rectangle<int> (1156, 124, 784, 588));
}
} // namespace tarvelo::ui
