/*
 * Renders the waveform editor to an image and checks single pixels for the range band, marker
 * lines, loop, waveform columns, play line and empty prompt. In the default view a fraction v lies
 * at x = 10 + 608 v, and the tests use that to choose pixels. Records with one full bin light a
 * single known column, which shows exactly where a bin is drawn. Expected band colours are built
 * with the same overlay order as the painting, and makeWaveformColumns is also tested directly
 * through the bounds of its result.
 */
#include "editor/looks/LookTestSupport.h"
#include "editor/text/EmbeddedFonts.h"
#include "pages/oneshot/OneShotEditorRig.h"
#include "pages/oneshot/OneShotPaintChecks.h"
#include "pages/oneshot/OneShotWaveformColumns.h"
#include "pages/oneshot/OneShotWaveformTexts.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::ui
{
namespace
{
using test::EditorRig;
using test::kShift;
using test::rangeOf;
using test::sampleRecord;
using test::singleBinRecord;

using test::near;

const juce::Colour kFill (0xff101211);
const juce::Colour kAccent = test::kBuiltInAccent;
const juce::Colour kLoop (0xff8fc3be);

// Plot of the rig's editor: (10, 23, 608, 87); centre line at 66.5; the top of a full column at
// 66.5 - 87 x 0.44.
constexpr int kAboveCentre = 56;
// A row inside the plot, which spans 23 to 110, where the bands and marker lines are sampled.
constexpr int kInBand = 40;

// The range band is the accent at 7 percent over the fill, so its expected colour follows
// whichever accent is in use.
juce::Colour bandOver (juce::Colour accent) { return kFill.overlaidWith (accent.withAlpha (0.07f)); }

// Compares brightness instead of an exact colour, so a column that is blended with the band still
// counts as lit.
bool litAbove (const juce::Image& image, int x, int y, juce::Colour plain)
{
    return image.getPixelAt (x, y).getBrightness() > plain.getBrightness() + 0.1f;
}

void saveForLooking (const juce::Image& image, const char* name)
{
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", name);
}
} // namespace

TEST (OneShotWaveformPaint, RangeBandAndStartLineAtTheirPixels)
{
    EditorRig rig;
    // The loop points are set but loop mode is 0, so the range alone is expected. Pixel 80 is at
    // about 0.115 and 540 at about 0.872, both outside 0.25 to 0.75.
    rig.show (rangeOf (0.25, 0.75, 0, 0.4, 0.6));
    const auto image = rig.render();
    saveForLooking (image, "oneshot-range.png");

    EXPECT_TRUE (near (image.getPixelAt (314, kInBand), bandOver (kAccent))) << "inside the range band";
    EXPECT_TRUE (near (image.getPixelAt (80, kInBand), kFill)) << "left of the range";
    EXPECT_TRUE (near (image.getPixelAt (540, kInBand), kFill)) << "right of the range";
    EXPECT_TRUE (near (image.getPixelAt (162, kInBand), kAccent)) << "the START line at x(0.25) = 162";
    EXPECT_TRUE (near (image.getPixelAt (466, kInBand), kAccent)) << "the END line at x(0.75) = 466";
    EXPECT_TRUE (near (image.getPixelAt (162, 16), kAccent)) << "START's knob above the plot";
}

TEST (OneShotWaveformPaint, LoopBandAndMarkersOnlyWithALoopMode)
{
    EditorRig off;
    off.show (rangeOf (0.0, 1.0, 0, 0.4, 0.6));
    // Differs from the first editor in its loop points alone, so equal images prove that they are
    // not drawn.
    EditorRig otherLoop;
    otherLoop.show (rangeOf (0.0, 1.0, 0, 0.1, 0.2));
    EXPECT_TRUE (test::sameImages (off.render(), otherLoop.render())) << "the loop points draw nothing with loop mode 0";

    EditorRig on;
    on.show (rangeOf (0.0, 1.0, 1, 0.4, 0.6));
    const auto image = on.render();
    saveForLooking (image, "oneshot-loop.png");
    // 0.4 gives 253, 0.5 gives 314 and 0.6 gives 375.
    const auto x = [] (double v) { return juce::roundToInt (v * 608.0 + 10.0); };
    // The loop band lies over the range band, so the colours are stacked in that order: fill,
    // accent, then loop.
    EXPECT_TRUE (near (image.getPixelAt (x (0.5), kInBand), bandOver (kAccent).overlaidWith (kLoop.withAlpha (0.15f))));
    EXPECT_TRUE (near (image.getPixelAt (x (0.4), kInBand), kLoop)) << "LOOP IN's line";
    // Row 117 is below the plot's bottom edge at 110, where the loop knobs sit; START's knob is
    // above the plot.
    EXPECT_TRUE (near (image.getPixelAt (x (0.6), 117), kLoop)) << "LOOP OUT's knob below the plot";
    EXPECT_TRUE (near (off.render().getPixelAt (x (0.6), 117), kFill));
}

TEST (OneShotWaveformPaint, AFullBinReachesPointFourFourOfThePlotAboveTheCentre)
{
    EditorRig rig;
    rig.show (rangeOf (0.0, 1.0), singleBinRecord ("kick", 2048)); // column 304, at x = 314
    const auto image = rig.render();
    const auto plain = bandOver (kAccent);
    // The height for a bin of 1, the largest value drawn.
    const auto top = 66.5f - 87.0f * 0.44f; // 28.22
    for (const auto x : { 313, 314 })
    {
        // Row 29 is the first one fully below the top at 28.22. Row 28 is only partly covered and
        // is left out, while row 27 must be plain.
        EXPECT_TRUE (litAbove (image, x, int (std::ceil (top)), plain)) << x;
        EXPECT_TRUE (litAbove (image, x, kAboveCentre, plain)) << x;
        EXPECT_TRUE (near (image.getPixelAt (x, int (top) - 1), plain)) << x << ": nothing above the top";
        EXPECT_TRUE (near (image.getPixelAt (x, 70), plain)) << x << ": nothing below the centre for a minimum of 0";
    }
    // The column is centred on x = 314 and covers pixels 313 and 314, so the neighbours on both
    // sides must stay plain.
    for (const auto x : { 312, 315 })
        EXPECT_TRUE (near (image.getPixelAt (x, kAboveCentre), plain)) << x;
}

TEST (OneShotWaveformPaint, TheColumnsFollowTheView)
{
    EditorRig rig;
    rig.show (rangeOf (0.0, 1.0), singleBinRecord ("kick", 1536));
    const auto plot = rig.editor.plotArea();
    const juce::Point<float> left (plot.getX(), rig.upperY());
    rig.wheel (0.25f, left);          // 0 .. 0.5
    // The pan makes the view start away from 0, so the drawing has to subtract the view's start as
    // well as scale by its length: (0.375 - 0.25) / 0.25 = 0.5 of the plot.
    rig.wheel (-1.0f, left, kShift);  // 0.25 .. 0.75
    rig.wheel (0.25f, left);          // 0.25 .. 0.5
    ASSERT_EQ (rig.editor.getView(), juce::Range<double> (0.25, 0.5));

    const auto image = rig.render();
    saveForLooking (image, "oneshot-view.png");
    // Bin 1536 is 0.375 of the sample: column 304 of 608, the middle of the plot, at x = 314.
    const auto plain = bandOver (kAccent); // the range 0..1 spans the whole view
    for (const auto x : { 313, 314 })
        EXPECT_TRUE (litAbove (image, x, kAboveCentre, plain)) << x;
    for (const auto x : { 312, 315 })
        EXPECT_TRUE (near (image.getPixelAt (x, kAboveCentre), plain)) << x;
    // Without the view the bin would be at 10 + 228 = 238, which must show only the band.
    EXPECT_TRUE (near (image.getPixelAt (10 + 1536 * 608 / 4096, kAboveCentre), plain))
        << "where the bin would be without the view";

    const auto columns = makeWaveformColumns (*singleBinRecord ("kick", 1536), rig.editor.getView(), plot);
    const auto bounds = columns.getBounds();
    EXPECT_FLOAT_EQ (bounds.getX(), 10.0f);
    // Columns stand one pixel apart from x = 10, so the last of 608 is at 617.
    EXPECT_FLOAT_EQ (bounds.getRight(), 617.0f) << "608 columns";
}

TEST (OneShotWaveformPaint, ColumnsCoverEveryBinOnceWithZeroIncluded)
{
    preview::OneShotPreview record;
    record.hasSample = true;
    for (int b = 0; b < preview::OneShotPreview::kDetailColumns; ++b)
    {
        // Only the last bin differs, so the top edge shows whether it is included: without it the
        // columns would stop at 50 - 22 = 28 instead of 6.
        record.detailMax[size_t (b)] = b == 4095 ? 2.0f : 0.5f;  // clamped to 1
        // With minima of 0.25 a column drawn from minimum to maximum would end at y = 39; reaching
        // 50 proves that zero is included. The NaN must not spread into the bounds.
        record.detailMin[size_t (b)] = b == 0 ? std::nanf ("") : 0.25f; // above zero: the column still starts at 0
    }
    const juce::Rectangle<float> plot (0.0f, 0.0f, 100.0f, 100.0f);
    const auto columns = makeWaveformColumns (record, { 0.0, 1.0 }, plot);
    const auto bounds = columns.getBounds();
    EXPECT_FLOAT_EQ (bounds.getY(), 50.0f - 44.0f) << "the last bin's 2 drawn as 1";
    EXPECT_FLOAT_EQ (bounds.getBottom(), 50.0f) << "zero always included; a NaN is skipped";
    EXPECT_FLOAT_EQ (bounds.getRight(), 99.0f);

    // A plot 0.2 wide has no whole pixel, yet the path must not be empty.
    const auto narrow = makeWaveformColumns (record, { 0.0, 1.0 }, { 5.0f, 0.0f, 0.2f, 100.0f });
    EXPECT_FLOAT_EQ (narrow.getBounds().getX(), 5.0f) << "at least one column";
}

TEST (OneShotWaveformPaint, WithoutARecordOnlyThePromptDiffersFromTheFill)
{
    for (const auto& record : { std::shared_ptr<preview::OneShotPreview>(), sampleRecord ("kick", false) })
    {
        EditorRig rig;
        // Range and loop are both set, so a band or marker drawn without a sample would break the
        // comparison with the fill.
        rig.show (rangeOf (0.25, 0.75, 1, 0.4, 0.6), record);
        const auto image = rig.render();
        saveForLooking (image, "oneshot-prompt.png");
        // The prompt's width is measured in its font and padded by 4 in total, then rounded
        // outwards, so antialiased edges of the text stay inside the box.
        const auto textWidth = makeUiFont (9.0f, 0).getStringWidthFloat (kWaveformPrompt);
        const auto prompt = juce::Rectangle<float> (textWidth + 4.0f, 20.0f)
                                .withCentre (image.getBounds().toFloat().getCentre())
                                .getSmallestIntegerContainer();
        int inked = 0;
        for (int y = 4; y < image.getHeight() - 4; ++y) // inside the rounded outline
            for (int x = 4; x < image.getWidth() - 4; ++x)
            {
                // Outside the prompt's box the colour must match exactly, without the tolerance of
                // near.
                const auto pixel = image.getPixelAt (x, y);
                if (prompt.contains (x, y))
                    inked += pixel != kFill ? 1 : 0;
                else
                    ASSERT_EQ (pixel, kFill) << x << ", " << y;
            }
        EXPECT_GT (inked, 100) << "the prompt is drawn";
    }
}

TEST (OneShotWaveformPaint, ThePlayingSampleShowsWhilePlayingAndNoMarkerIsDragged)
{
    EditorRig rig;
    rig.show (rangeOf (0.0, 1.0), sampleRecord ("kick"));
    // A different sample from the set's own record, with its only column at x = 314, so that pixel
    // tells which of the two is drawn.
    rig.editor.playingPreview = singleBinRecord ("kick 2", 2048);
    const auto plain = bandOver (kAccent);
    // Renders afresh on each call, since the tests below change the editor between calls.
    const auto columnLit = [&] { return litAbove (rig.render(), 314, kAboveCentre, plain); };

    EXPECT_FALSE (columnLit()) << "nothing plays";
    rig.editor.playPosition = 0.3;
    EXPECT_TRUE (columnLit()) << "the round-robin sample playing";
    const auto image = rig.render();
    // 0.3 x 608 + 10 = 192.4, rounded to 192.
    EXPECT_TRUE (near (image.getPixelAt (juce::roundToInt (0.3 * 608.0 + 10.0), kInBand), juce::Colours::white))
        << "the play line";
    // Playback is still on during the drag; the press alone switches the drawing back to the set's
    // record, and the release undoes it.
    rig.mouse.press ({}, { rig.xOf (0.1), rig.upperY() });
    EXPECT_FALSE (columnLit()) << "a marker drag shows the set";
    rig.mouse.release();
    EXPECT_TRUE (columnLit());
}

TEST (OneShotWaveformPaint, ADecayingSampleStaysWithinItsShareOfThePlot)
{
    auto record = sampleRecord ("pluck");
    for (int b = 0; b < preview::OneShotPreview::kDetailColumns; ++b)
    {
        // Falls to about 37 percent every 900 bins. The wobble runs from 0.1 to 1, so maxima stay
        // at or below 1 and minima at or above -0.97, and no clamping is involved.
        const auto envelope = std::exp (-float (b) / 900.0f);
        const auto wobble = 0.55f + 0.45f * std::sin (float (b) * 0.05f);
        record->detailMax[size_t (b)] = envelope * wobble;
        record->detailMin[size_t (b)] = -envelope * (1.0f - 0.3f * wobble);
    }
    EditorRig rig;
    rig.show (rangeOf (0.05, 0.8, 1, 0.3, 0.55), record);
    rig.editor.playPosition = 0.42;
    const auto image = rig.render();
    saveForLooking (image, "oneshot-sample.png");

    const auto waveform = juce::Colour (0xffdce0de);
    // Full scale reaches 38.28 above and below the centre, from 28.22 to 104.78. The checks allow
    // one more row for antialiased edges.
    const auto top = 66.5f - 87.0f * 0.44f;
    int inked = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 12; x < 616; ++x)
            if (near (image.getPixelAt (x, y), waveform, 24))
            {
                ++inked;
                EXPECT_GE (float (y), top - 1.0f) << x << ", " << y;
                EXPECT_LE (float (y), 66.5f + 87.0f * 0.44f + 1.0f) << x << ", " << y;
            }
    // Without enough waveform pixels the limits above would hold for an empty picture too.
    EXPECT_GT (inked, 5000);
}

TEST (OneShotWaveformPaint, RangeColoursFollowPaletteEntrySixOnly)
{
    test::PaletteRestorer restorer;
    for (const auto& c : test::accentCases())
    {
        // The accent is set before the editor is made and rendered, and the next pass replaces it.
        test::useAccentCase (c);
        EditorRig rig;
        rig.show (rangeOf (0.25, 0.75));
        const auto image = rig.render();
        EXPECT_TRUE (near (image.getPixelAt (162, kInBand), c.expected)) << c.name << ": the START line";
        // The band's expected colour is computed from the case's accent, so the line and the band
        // must both follow the change.
        EXPECT_TRUE (near (image.getPixelAt (314, kInBand), bandOver (c.expected))) << c.name << ": the range band";
    }
}
} // namespace tarvelo::ui
