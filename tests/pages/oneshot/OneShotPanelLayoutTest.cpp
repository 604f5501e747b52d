/*
 * Checks where the panel puts its controls, how it scales inside its parent and what it paints.
 * The layout tests compare component bounds with rectangles worked out here in the panel's own 660
 * by 440 units. The paint tests publish a record, open the panel in sample or edit mode, render it
 * and probe single pixels or count coloured ones, so their coordinates depend on that same layout.
 */
#include "pages/oneshot/OneShotPaintChecks.h"
#include "pages/oneshot/OneShotPanelRig.h"
#include "support/ImageSnapshots.h"

namespace tarvelo::ui
{
namespace
{
using test::PanelRig;
using test::near;

// The toolbar row cut from both ends as the rule says, not read from a table.
struct Toolbar
{
    juce::Rectangle<int> browse, edit, previous, label, next, audition, import, clear;
};

// Each removeFrom call shortens row and returns the strip cut off, so the order of the calls is
// the layout. The calls that drop their result are gaps.
Toolbar cutToolbar()
{
    juce::Rectangle<int> row (16, 66, 628, 30);
    Toolbar t;
    t.browse = row.removeFromLeft (100);
    row.removeFromLeft (6);
    t.edit = row.removeFromLeft (70);
    row.removeFromLeft (10);
    t.previous = row.removeFromLeft (28);
    row.removeFromLeft (4);
    // The right end of the row stays empty for 76 units, so clear ends at 644 - 76 = 568.
    row.removeFromRight (68 + 8);
    t.clear = row.removeFromRight (68);
    row.removeFromRight (6);
    t.import = row.removeFromRight (80);
    row.removeFromRight (6);
    t.audition = row.removeFromRight (34);
    row.removeFromRight (6);
    t.next = row.removeFromRight (28);
    row.removeFromRight (4);
    // The label takes what is left between the two ends: from 234 to 336, which is 102 wide.
    t.label = row;
    return t;
}

// Three sliders to a row, with whole-number columns of 628 / 3 = 209. Slider 4 is in column 1 of
// row 1, at x = 16 + 209 + 11 = 236 and y = 311 + 52 = 363.
juce::Rectangle<int> sliderCell (int i)
{
    const auto column = 628 / 3;
    return { 16 + column * (i % 3) + 11, 311 + 52 * (i / 3), 181, 27 };
}
} // namespace

// The list and the waveform overlap, yet both are checked after a single open, so the bounds must
// be set for the controls of both modes whichever one is showing.
TEST (OneShotPanelLayout, TheToolbarIsCutFromBothEndsAndTheSlidersSitOnAGridOfThirds)
{
    PanelRig rig;
    rig.open();
    const auto t = cutToolbar();
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] {
        { &rig.button (kOneShotBrowseId), t.browse },
        { &rig.button (kOneShotEditId), t.edit },
        { &rig.button (kOneShotPreviousId), t.previous },
        { &rig.sampleName(), t.label },
        { &rig.button (kOneShotNextId), t.next },
        { &rig.button (kOneShotAuditionId), t.audition },
        { &rig.buttonWithText (kImportText), t.import },
        { &rig.buttonWithText (kClearText), t.clear },
        { &rig.button (kOneShotCloseId), { 660 - 52, 16, 28, 28 } },
        { &rig.button (kOneShotCategoryId), { 16, 108, 628, 30 } },
        { &rig.list(), { 16, 146, 628, 260 } },
        { &rig.waveform(), { 16, 108, 628, 133 } },
        { &rig.button (kOneShotRootId), { 16, 251, 168, 30 } },
        { &rig.button (kOneShotDirectionId), { 192, 251, 168, 30 } },
        { &rig.button (kOneShotLoopModeId), { 368, 251, 276, 30 } },
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds) << component->getComponentID() << " " << bounds.toString();
    // A fixed rectangle beside the computed one, so that a mistake in the cutting above cannot go
    // unnoticed.
    EXPECT_EQ (t.label, juce::Rectangle<int> (234, 66, 102, 30));
    for (int i = 0; i < OneShotPanel::kSliderCount; ++i)
        EXPECT_EQ (rig.slider (i).getBounds(), sliderCell (i)) << i;
}

// The scale is the smaller of (width - 24) / 660 and (height - 24) / 440, at most 1. For 400 by
// 300 the width decides: 376 / 660 is about 0.57 against 276 / 440, about 0.63. A parent of 1 by 1
// leaves no room at all, and the fitted width then stops at one unit, giving 1 / 660.
TEST (OneShotPanelLayout, FitToParentShrinksToLeaveTwelveUnitsAndCentresButNeverEnlarges)
{
    struct Case
    {
        int width, height;
        float scale;
    };
    const Case cases[] { { 400, 300, 376.0f / 660.0f }, { 2000, 1000, 1.0f }, { 1, 1, 1.0f / 660.0f } };
    for (const auto& c : cases)
    {
        PanelRig rig;
        rig.open();
        rig.owner.setSize (c.width, c.height);
        rig.owner.addAndMakeVisible (*rig.panel);
        const auto transform = rig.panel->getTransform();
        EXPECT_FLOAT_EQ (transform.mat00, c.scale) << c.width;
        EXPECT_FLOAT_EQ (transform.mat11, c.scale) << c.width;
        EXPECT_FLOAT_EQ (transform.mat02, (float (c.width) - 660.0f * c.scale) / 2.0f) << c.width;
        EXPECT_FLOAT_EQ (transform.mat12, (float (c.height) - 440.0f * c.scale) / 2.0f) << c.width;
        // Fitting works through the transform alone; the bounds stay at the design size, which the
        // layout coordinates rely on.
        EXPECT_EQ (rig.panel->getBounds(), juce::Rectangle<int> (0, 0, 660, 440));
        // Only the parent changes here, from 400 to 500 wide in the first case. The scale is read
        // back from the panel because it may change too.
        rig.owner.setSize (c.width / 2 + 300, c.height);
        EXPECT_FLOAT_EQ (rig.panel->getTransform().mat02,
                         (float (c.width / 2 + 300) - 660.0f * rig.panel->getTransform().mat00) / 2.0f)
            << "follows the parent's size";
    }
}

TEST (OneShotPanelPaint, DividerSelectedRowAndErrorText)
{
    PanelRig rig;
    rig.model.library = { { "a@1", "Alpha", "DRUMS" }, { "b@1", "Bravo", "FX" } };
    auto record = test::loadedRecord ("Alpha");
    // This ID matches the first library entry, which is what makes row 0 the selected one.
    record.factoryId = "a@1";
    rig.model.publish (0, record);
    rig.open (false);

    const auto image = rig.render();
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", "oneshot-panel-samples.png");
    EXPECT_TRUE (near (image.getPixelAt (300, 58), juce::Colour (0xff3c3b3a)));
    EXPECT_TRUE (near (image.getPixelAt (300, 57), juce::Colour (0xff121211)));
    // Row 0 of the list, inside its 1-unit outline: selected.
    EXPECT_TRUE (near (image.getPixelAt (18, 160), test::kBuiltInAccent));
    // The selected row has a lighter fill as well as the accent at its left edge. The probes 31
    // units lower fall in the next row, which must show neither.
    EXPECT_TRUE (near (image.getPixelAt (300, 149), juce::Colour (0xff282726)));
    EXPECT_TRUE (near (image.getPixelAt (300, 149 + 31), juce::Colour (0xff121211)));
    EXPECT_FALSE (near (image.getPixelAt (18, 160 + 31), test::kBuiltInAccent));

    // The strip runs from y = 417 to 435, below the list's end at 406, so the accent of the
    // selected row is never counted as error text.
    const juce::Rectangle<int> errorArea (16, 440 - 23, 628, 18);
    // The wide tolerance of 24 lets slightly blended edge pixels of the text count as well.
    const auto accentPixels = [&] (const juce::Image& shown, juce::Colour accent) {
        int n = 0;
        for (int y = errorArea.getY(); y < errorArea.getBottom(); ++y)
            for (int x = errorArea.getX(); x < errorArea.getRight(); ++x)
                n += near (shown.getPixelAt (x, y), accent, 24) ? 1 : 0;
        return n;
    };
    EXPECT_EQ (accentPixels (image, test::kBuiltInAccent), 0);

    for (const auto& c : test::accentCases())
    {
        SCOPED_TRACE (c.name);
        // Must be constructed before the palette is replaced, since it saves the current one. It
        // puts that back at the end of each pass, even when a check fails.
        test::PaletteRestorer restore;
        test::useAccentCase (c);
        // A copy of the current record with only the message added, so the selection stays on row
        // 0 and can be probed again below.
        auto failed = rig.model.current (0);
        failed.message = "The file is not a WAV, AIFF or FLAC file.";
        rig.show (failed);
        const auto shown = rig.render();
        tarvelo::test::saveSnapshotIfAsked (shown, "QUORVANE_LOOK_SNAPSHOTS", "oneshot-panel-error.png");
        EXPECT_GT (accentPixels (shown, c.expected), 20);
        EXPECT_TRUE (near (shown.getPixelAt (18, 160), c.expected));
    }
}

// The decaying wave only gives the snapshot a shape to show; the checks look at the caption area
// above the first slider.
TEST (OneShotPanelPaint, EditModeCaptionsTheSlidersWithTheirPercentages)
{
    PanelRig rig;
    auto record = test::loadedRecord ("KICK");
    record.playback = test::settingsOf (0.25, 0.75, 1);
    for (int i = 0; i < preview::OneShotPreview::kDetailColumns; ++i)
        record.detailMax[size_t (i)] = 0.6f * std::sin (float (i) * 0.05f) * std::exp (-float (i) / 1500.0f);
    for (int i = 0; i < preview::OneShotPreview::kDetailColumns; ++i)
        record.detailMin[size_t (i)] = -record.detailMax[size_t (i)];
    rig.model.publish (0, record);
    rig.open (true);
    const auto image = rig.render();
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", "oneshot-panel-edit.png");
    // The caption of START sits 20 above its slider, in secondary grey.
    const auto caption = juce::Rectangle<int> (27, 291, 181, 18);
    EXPECT_GT (tarvelo::test::inkPixels (image, caption, 0.4f), 20);
    // The caption area is 18 high, so moving it up by 19 gives a strip that ends just above it
    // without touching it.
    EXPECT_EQ (tarvelo::test::inkPixels (image, caption.translated (0, -19), 0.4f), 0) << "nothing above the caption";
}
} // namespace tarvelo::ui
