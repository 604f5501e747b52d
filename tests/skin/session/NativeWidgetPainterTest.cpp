/*
 * Checks paintNativeWidget and snapshotControl by drawing controls into transparent images and
 * measuring the pixels left there. The tests share one route: paint() renders a control under a
 * given ref, the test rebuilds the expected text outline or geometry with the same text and layout
 * helpers, imageArea() converts that to pixels, and the alpha, brightness or colour found there is
 * compared. Controls come either from a page held by a session rig or are built bare with a size
 * and properties. The scope tests add a fixture that redirects the visualizer settings before the
 * view exists. The last test composes a whole page from the single pictures.
 */
#include "skin/session/NativeWidgetPainter.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ParameterValue.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/looks/LookTestSupport.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/preview/OscillatorSource.h"
#include "editor/preview/PreviewTestModel.h"
#include "editor/scope/OutputScopeView.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/r73/PageWidgetPainting.h"
#include "skin/session/ControlSnapshot.h"
#include "skin/session/NativeSkinSessionRig.h"
#include "skin/session/NativeWidgetAreas.h"
#include "skin/session/NativeWidgetLook.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

// Widgets painted at scale 2 and read back at chosen pixels and inside the bounds of the paths
// the painter builds; glyph shapes themselves are never compared.
namespace tarvelo::skin::native
{
namespace
{
using test::NativeSkinSessionRig;
using ui::test::sameImages;
using ui::test::saveSnapshot;

// The image sizes below use a literal 2 instead of this constant, so a change here has to be made
// there as well.
constexpr float kScale = 2.0f;
constexpr auto kCentred = juce::Justification::centred;

// The result of one paint call: the painter's answer and the pixels it left.
struct Painted
{
    // True means the painter took the control on, not that it left ink: an idle piano key returns
    // true with an empty picture.
    bool drawn = false;
    juce::Image image;
};

// Needs a component that already has a size, since the image is taken from its width and height.
// Nothing is drawn by the component itself, so each visible pixel comes from the painter.
Painted paint (juce::Component& component, const juce::String& ref)
{
    // The image starts cleared, so alpha 0 later means that nothing was drawn there. The software
    // type keeps the pixels in plain memory, where getPixelAt can read them.
    Painted painted { false, { juce::Image::ARGB, component.getWidth() * 2, component.getHeight() * 2, true,
                               juce::SoftwareImageType() } };
    juce::Graphics g (painted.image);
    // The transform lets the painter work in local units: a point at (20, 14) lands on pixel (40,
    // 28).
    g.addTransform (juce::AffineTransform::scale (kScale));
    painted.drawn = paintNativeWidget (g, component, ref);
    return painted;
}

juce::Rectangle<int> imageArea (juce::Rectangle<float> local)
{
    // Rounds outward, so partly covered edge pixels belong to the area. A local span from 3.2 to
    // 7.6 becomes 6.4 to 15.2 and then pixels 6 up to, but not including, 16.
    return (local * kScale).getSmallestIntegerContainer();
}

// Whether every pixel outside the area is fully transparent.
bool clearOutside (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! area.contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

// The pixel of the area that ranks highest by the key.
template <typename Key>
juce::Colour bestIn (const juce::Image& image, juce::Rectangle<int> area, Key&& key)
{
    // Transparent black is the starting rank, and the comparison is strict. An area without ink
    // therefore returns alpha 0, and among equal pixels the first in reading order wins.
    juce::Colour best (0x00000000);
    // Areas grown by a margin may reach past the image edge, so they are clipped before the scan.
    // An area wholly outside leaves nothing to scan and gives transparent black.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (key (image.getPixelAt (x, y)) > key (best))
                best = image.getPixelAt (x, y);
    return best;
}

// The most opaque pixel inside the area, which inside a filled outline is text ink.
juce::Colour strongestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    return bestIn (image, area, [] (juce::Colour c) { return c.getAlpha(); });
}

int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    return strongestIn (image, area).getAlpha();
}

// The brightest pixel inside the area: text ink over an opaque panel.
juce::Colour brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    // Over an opaque panel all alphas are 255 and cannot separate text from background, so this
    // ranks by brightness. It works for light ink on a dark panel, not the reverse.
    return bestIn (image, area, [] (juce::Colour c) { return c.getPerceivedBrightness(); });
}

// A selector's shown text without its trailing menu mark, as the painter draws it.
juce::String withoutMark (const juce::String& text)
{
    // 0x25be is the small down-pointing triangle. The blank before it goes too, because a trailing
    // space would widen the expected outline and shift centred text.
    return text.getLastCharacter() == 0x25be ? text.dropLastCharacters (1).trimEnd() : text;
}

// Alpha is ignored, so callers check it separately. The tolerance absorbs rounding in
// premultiplied pixels: at alpha 82 one stored step spans 255/82, about 3 colour levels.
bool sameRgb (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Depth-first search that tests the root before its children and returns null when there is no
// match. Callers assert on the result before using it.
template <typename Kind>
Kind* firstOfKind (juce::Component& root)
{
    if (auto* found = dynamic_cast<Kind*> (&root))
        return found;
    for (auto* child : root.getChildren())
        if (auto* found = firstOfKind<Kind> (*child))
            return found;
    return nullptr;
}

} // namespace

TEST (NativeWidgetPainter, ASliderAndUnknownComponentsAreDeclinedUndrawn)
{
    juce::Slider knob;
    juce::Component custom;
    // The cast gives both list entries the same pointer type, which the braced list needs for
    // deduction.
    for (auto* component : { static_cast<juce::Component*> (&knob), &custom })
    {
        component->setSize (30, 20);
        // The refs include ones that other tests here draw with, such as BU-300 on a button. A
        // matching ref is thus not enough when the component is of the wrong kind.
        for (const auto* ref : { "KN-001", "BU-300", "VAL-002", "" })
        {
            const auto painted = paint (*component, ref);
            EXPECT_FALSE (painted.drawn) << ref;
            // Declining has to leave the image untouched, because the caller then falls back to
            // the control's own picture and stray ink would show through.
            EXPECT_EQ (maxAlpha (painted.image, painted.image.getBounds()), 0) << ref;
        }
    }
    // A plain component is drawn by the wheels' refs.
    custom.setSize (20, 60);
    EXPECT_TRUE (paint (custom, "SH-654").drawn);
}

TEST (NativeWidgetPainter, AValueBoxDrawsItsPrefixAndTrimmedValueInsideItsTextArea)
{
    NativeSkinSessionRig rig;
    // A missing ref gives null and so does a control of another type, so the assertion below
    // covers both.
    auto* box = dynamic_cast<ui044::ParameterValue*> (rig.page->findVisibleComponentByRef ("VAL-033"));
    ASSERT_NE (box, nullptr);
    // The prefix belongs to the ref VAL-033 and is not part of the box's own value text, which is
    // why the test adds it by hand.
    const auto text = "OCT " + trimValueText (box->formatValue (box->getShownValue()));
    const auto area = insetArea (box->getLocalBounds().toFloat(), { 3, 2, 3, 2 });
    // Repeats the painter's font, inset, centring and tracking. A change to one of these in the
    // painter has to be repeated here, or the outline moves away from the ink.
    const auto expected = ui::makeTrackedTextPath (text, ui::makeFont (7.0f, 1), area, kCentred, 1.0f).getBounds();
    ASSERT_FALSE (expected.isEmpty());

    const auto painted = paint (*box, "VAL-033");
    ASSERT_TRUE (painted.drawn);
    // One extra pixel on each side leaves room for antialiased edges.
    const auto within = imageArea (expected).expanded (1);
    EXPECT_TRUE (clearOutside (painted.image, within));
    const auto ink = strongestIn (painted.image, within);
    // Full alpha shows that at least one pixel is completely covered and that an enabled box is
    // not dimmed.
    EXPECT_EQ (ink.getAlpha(), 255);
    EXPECT_TRUE (sameRgb (ink, juce::Colour (kNativeInk)));

    // Without a prefix the same box draws the value alone, a narrower outline.
    const auto bare = ui::makeTrackedTextPath (trimValueText (box->formatValue (box->getShownValue())),
                                               ui::makeFont (7.0f, 1), area, kCentred, 1.0f).getBounds();
    // The bare outline is narrower than the prefixed one, so leftover prefix ink would fall
    // outside it and fail this check.
    EXPECT_TRUE (clearOutside (paint (*box, "VAL-999").image, imageArea (bare).expanded (1)));
    EXPECT_LT (bare.getWidth(), expected.getWidth());
}

TEST (NativeWidgetPainter, TheLfoDestinationBoxShowsDestTextLeftOfItsChevron)
{
    NativeSkinSessionRig rig;
    auto* selector = dynamic_cast<ui::ChoiceSelector*> (rig.page->findVisibleComponentByRef ("R74-LFO-DESTINATION"));
    ASSERT_NE (selector, nullptr);
    const auto bounds = selector->getLocalBounds().toFloat();
    auto textArea = insetArea (bounds, { 5, 2, 5, 2 });
    // removeFromRight shrinks textArea as it returns the slice, so the order matters: first 10
    // units for the chevron, then a gap of 2. With the insets of 5, the text keeps the width less
    // 22.
    const auto box = textArea.removeFromRight (10.0f);
    textArea.removeFromRight (2.0f);
    const auto font = ui::makeFont (8.0f, 1);
    const auto shown = withoutMark (selector->getShownText());
    // The prefix is added before eliding, so the prefix and the choice share the available width
    // and a long choice is cut sooner.
    const auto text = ui::elideText ("DEST: " + shown, font, textArea.getWidth());
    const auto expected = fitTextPath (text, font, textArea, kCentred).getBounds();
    ASSERT_FALSE (expected.isEmpty());
    const auto plain = fitTextPath (ui::elideText (shown, font, textArea.getWidth()), font, textArea, kCentred);
    EXPECT_GT (expected.getWidth(), plain.getBounds().getWidth()); // "DEST: " comes first

    const auto painted = paint (*selector, "R74-LFO-DESTINATION");
    ASSERT_TRUE (painted.drawn);
    saveSnapshot (painted.image, "native-lfo-destination");
    // Pixel column 4 is local x = 2, left of the text inset of 5, so it shows the box fill without
    // any text.
    EXPECT_EQ (painted.image.getPixelAt (4, painted.image.getHeight() / 2), juce::Colour (0xff101211));
    EXPECT_TRUE (sameRgb (brightestIn (painted.image, imageArea (expected)), juce::Colour (kNativeInk)));
    // The chevron is looked for in the middle 4 by 2 units of its slice, which is 8 by 4 pixels,
    // away from the edges of the box.
    const auto chevron = brightestIn (painted.image, imageArea (box.withSizeKeepingCentre (4.0f, 2.0f)));
    EXPECT_GT (chevron.getAlpha(), 200);
    EXPECT_GT (chevron.getRed(), 0xc0);
    // The small allowance covers float rounding in the outline bounds. The rule is that text ends
    // at least 2 units before the chevron slice.
    EXPECT_LE (expected.getRight(), box.getX() - 2.0f + 1e-3f);

    // Under any other ref the same selector has no box and no "DEST: ".
    const auto other = paint (*selector, "SEL-1");
    // The same pixel that held the box fill above is now transparent, so the background depends on
    // the ref and not on the selector type.
    EXPECT_EQ (other.image.getPixelAt (4, other.image.getHeight() / 2).getAlpha(), 0);
}

TEST (NativeWidgetPainter, DisabledTextDimsWhileGraphStrokesKeepFullStrength)
{
    juce::Label label;
    label.setSize (60, 14);
    label.setText ("ABC", juce::dontSendNotification);
    label.setEnabled (false);
    const auto dimmed = paint (label, "TXT-1");
    ASSERT_TRUE (dimmed.drawn);
    // 0.42 * 255 is 107.1, so alpha 106 to 108 passes. It also requires some pixel with full
    // coverage, as an edge pixel would be fainter still.
    EXPECT_NEAR (maxAlpha (dimmed.image, dimmed.image.getBounds()), 0.42f * 255.0f, 1.5f);
    label.setEnabled (true);
    EXPECT_EQ (maxAlpha (paint (label, "TXT-1").image, dimmed.image.getBounds()), 255);

    NativeSkinSessionRig rig;
    auto* graph = firstOfKind<ui044::EnvelopeGraph> (*rig.page);
    ASSERT_NE (graph, nullptr);
    graph->setEnabled (false);
    const auto painted = paint (*graph, "ENV-1");
    ASSERT_TRUE (painted.drawn);
    // This compares the whole colour, alpha included, so a dimmed stroke would fail even with the
    // right hue.
    EXPECT_EQ (strongestIn (painted.image, painted.image.getBounds()), juce::Colour (kNativeInk));
}

namespace
{
// Member order matters here. The folder comes first, then the environment variable naming a file
// in it, then the shared preference, then the view, so the preference is fetched with the
// redirected path in place. Destruction runs the other way, and the folder goes last.
class ScopePainting : public ::testing::Test
{
protected:
    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment settings { ui::kVisualizerSettingsVariable,
                                                temp.file ("QuorvaneVisualizers.settings").getFullPathName().toStdString() };
    std::shared_ptr<ui::lunavist::Preference> preference = ui::lunavist::Preference::shared();
    ui044::OutputScopeView view;

    void SetUp() override
    {
        // The preference is a shared object, so the waveform is chosen explicitly instead of
        // relying on what an earlier test selected. Pending messages run before the view gets its
        // size and before a test paints.
        preference->setVisualizer (ui::lunavist::Preference::kWaveform);
        tarvelo::test::pumpPendingMessages();
        view.setSize (216, 100); // the trace area is 200 x 84 from (8, 8)
    }

    // Fills just the left channel and its count. The vector must fit into the fixed storage of
    // frame.left, as std::copy does not check that.
    void push (std::vector<float> left)
    {
        dsp::ScopeFrame frame;
        frame.count = left.size();
        std::copy (left.begin(), left.end(), frame.left.begin());
        view.pushFrame (frame);
    }

    // The image row of the left trace's first point for a sample.
    [[nodiscard]] int rowOf (float sample) const
    {
        // Half the 84-unit trace height times 0.88 is 36.96 units for a sample of 1 at gain 1. The
        // centre is 8 + 42 = 50, so sample 0.5 at gain 1 lies at 31.52, which is pixel row 63.
        // Larger samples give smaller rows.
        const auto amplitude = 84.0f * 0.5f * 0.88f * view.gain();
        return juce::roundToInt ((50.0f - amplitude * sample) * kScale);
    }
};
} // namespace

TEST_F (ScopePainting, OneSampleDrawsTheFaintFlatLine)
{
    // A single sample cannot form a trace, so its value of 0.3 must not move the line away from
    // the centre.
    push ({ 0.3f });
    ASSERT_EQ (view.visualizerSelection(), 0);
    const auto painted = paint (view, "SCOPE-1");
    ASSERT_TRUE (painted.drawn);
    // Rows 98 to 101 surround row 100, the centre of the trace area at scale 2.
    const auto line = strongestIn (painted.image, { 40, 98, 4, 4 }); // away from the grid's columns
    EXPECT_GT (line.getRed(), line.getGreen()); // the line's red over the grid's green
    EXPECT_LT (line.getAlpha(), 0.5f * 255.0f);
    EXPECT_EQ (maxAlpha (painted.image, { 40, 50, 4, 18 }), 0); // between the grid's rows above it
}

TEST_F (ScopePainting, TheTraceStartsAtTheFirstRisingCrossingOfTheFirstHalf)
{
    std::vector<float> crossing (16, 0.02f);
    crossing[0] = crossing[1] = -0.04f; // rises between samples 1 and 2
    push (crossing);
    const auto triggered = paint (view, "SCOPE-1");
    const auto leftEdge = juce::roundToInt (8.0f * kScale);
    // The probe is 2 pixels wide and 3 rows high around the expected row, enough for the stroke
    // and its rounding. The trace must begin at 0.02, the level after the crossing.
    EXPECT_GT (maxAlpha (triggered.image, { leftEdge, rowOf (0.02f) - 1, 2, 3 }), 200);
    // Sample 0 is -0.04. Strong ink at that row on the left edge would mean the trace had started
    // at the beginning of the frame.
    EXPECT_LT (maxAlpha (triggered.image, { leftEdge, rowOf (-0.04f) - 1, 2, 3 }), 60);

    std::vector<float> falling (16, 0.04f);
    // Samples 0 to 8 stay at 0.04, sample 9 is 0.02, 10 is -0.02 and 11 is 0.02. The first rise
    // through zero is thus between 10 and 11, beyond the half at 8, so the trace has to start at
    // sample 0.
    for (std::size_t i = 9; i < falling.size(); ++i)
        falling[i] = i % 2 == 0 ? -0.02f : 0.02f; // crossings only in the second half
    push (falling);
    const auto untriggered = paint (view, "SCOPE-1");
    EXPECT_GT (maxAlpha (untriggered.image, { leftEdge, rowOf (0.04f) - 1, 2, 3 }), 200);
}

TEST (NativeWidgetPainter, APreviewWithACaptionDrawsTheCaptionAndNoWaveform)
{
    ui::test::PreviewTestModel model;
    ui::ControlEnvironment environment;
    // The preview reads the model through this pointer. Declaring the model and the environment
    // first keeps them alive until the preview is gone.
    environment.model = &model;
    ui044::OscillatorPreview preview { environment, 0 };
    preview.refresh(); // an analog shape: its waveform in ink
    ASSERT_TRUE (preview.caption().isEmpty());
    const auto wave = paint (preview, "DSP-037");
    ASSERT_TRUE (wave.drawn);
    EXPECT_EQ (strongestIn (wave.image, imageArea (preview.createWaveformPath().getBounds())), juce::Colour (kNativeInk));

    // Each change of the model is followed by refresh(), so the preview has taken up the new
    // source before it is painted.
    model.setKind (0, ui::kWavetableSource); // a wavetable's waveform in the accent
    preview.refresh();
    const auto table = paint (preview, "DSP-037");
    EXPECT_EQ (strongestIn (table.image, table.image.getBounds()), juce::Colour (kNativeAccent));

    model.setKind (0, ui::kOneShotSource); // no sample yet: the caption
    preview.refresh();
    const auto caption = preview.caption();
    ASSERT_TRUE (caption.isNotEmpty());
    const auto outline = ui::makeTrackedTextPath (caption, ui::makeFont (7.0f, 1), insetArea (preview.getLocalBounds().toFloat(), { 3, 3, 3, 3 }),
                                                  kCentred, 1.0f).getBounds();
    const auto painted = paint (preview, "DSP-037");
    saveSnapshot (painted.image, "native-preview-caption");
    EXPECT_TRUE (sameRgb (strongestIn (painted.image, imageArea (outline)), juce::Colour (kNativeInk)));
    // Outside the caption only the faint grid: no waveform stroke at full strength.
    auto outside = painted.image.createCopy();
    outside.clear (imageArea (outline).expanded (2));
    // The limit is alpha 51. A waveform stroke, which reaches full strength in the earlier parts
    // of this test, would exceed it.
    EXPECT_LT (maxAlpha (outside, outside.getBounds()), 0.2f * 255.0f);
}

TEST (NativeWidgetPainter, TheDicePipsTurnWithTheRollPhase)
{
    juce::TextButton dice;
    dice.setSize (40, 40);
    // On a 40-unit button the pip is expected 9.6 units right of and below the centre, at (29.6,
    // 29.6).
    const auto corner = juce::Point<float> (20.0f + 0.24f * 40.0f, 20.0f + 0.24f * 40.0f);
    const auto pipAt = [] (const juce::Image& image, juce::Point<float> p) {
        // Probes a 2-unit square around the point. For (29.6, 29.6) that rounds to (29, 29), which
        // becomes the 4 by 4 pixels starting at (58, 58).
        return maxAlpha (image, juce::Rectangle<float> (2.0f, 2.0f).withCentre (p).toNearestInt() * 2);
    };
    EXPECT_GT (pipAt (paint (dice, "BU-300").image, corner), 200);

    float phase = 0.05f;
    // A die corner turned by a multiple of 90 degrees lands on another corner, and the test could
    // not see the turn. The loop looks for a phase whose angle, modulo 90 degrees, is within 0.3
    // radians of 45, so roughly 28 to 62 degrees.
    while (std::abs (std::fmod (ui::r73::diceRollAngle (phase), juce::MathConstants<float>::halfPi)
                     - juce::MathConstants<float>::pi / 4.0f) > 0.3f && phase < 1.0f)
        phase += 0.01f;
    // Fails if the search ran out without a usable angle, since the pixel checks below would then
    // prove nothing.
    ASSERT_LT (phase, 1.0f);
    dice.getProperties().set ("one.note.roll.phase", phase);
    const auto rolled = paint (dice, "BU-300").image;
    EXPECT_LT (pipAt (rolled, corner), 60);
    // Turns the resting corner about the button centre (20, 20) by the same angle, so the old
    // place must be empty and the new one inked.
    const auto turned = corner.transformedBy (juce::AffineTransform::rotation (ui::r73::diceRollAngle (phase), 20.0f, 20.0f));
    EXPECT_GT (pipAt (rolled, turned), 200);
    EXPECT_TRUE (sameRgb (strongestIn (rolled, rolled.getBounds()), juce::Colour (kNativeAmber)));
}

TEST (NativeWidgetPainter, AKeyDrawsItsBandOnlyWhileHeld)
{
    NativeSkinSessionRig rig;
    auto* key = firstOfKind<ui::PianoKey> (*rig.page);
    ASSERT_NE (key, nullptr);
    // The state is set explicitly, so the result does not depend on how the rig left the key.
    key->setHeldBySound (false);
    const auto idle = paint (*key, "KEY-1");
    EXPECT_TRUE (idle.drawn);
    EXPECT_EQ (maxAlpha (idle.image, idle.image.getBounds()), 0);

    key->setHeldBySound (true);
    const auto held = paint (*key, "KEY-1");
    const auto h = float (key->getHeight());
    // The band starts 1 unit below 78 percent of the height. At a height of 100 that is local 79,
    // so pixel row 158.
    const auto bandTop = juce::roundToInt ((0.78f * h + 1.0f) * kScale);
    // Stops one row short of the band, where its antialiased upper edge may begin.
    EXPECT_EQ (maxAlpha (held.image, { 0, 0, held.image.getWidth(), bandTop - 1 }), 0);
    const auto band = held.image.getPixelAt (held.image.getWidth() / 2, bandTop + 2);
    // 0.32 * 255 is 81.6, so alpha 81 to 83 passes. The sample sits two rows below the edge, where
    // coverage is complete.
    EXPECT_NEAR (band.getAlpha(), 0.32f * 255.0f, 1.5f);
    EXPECT_TRUE (sameRgb (band, juce::Colour (kNativeAccent)));
}

TEST (NativeWidgetPainter, AGlideBankMarkIsTheFullAccentEvenWhenDisabled)
{
    juce::TextButton bank ("1/4");
    bank.setSize (40, 16);
    // The bank is recognised through this property: the ref BU-1 says nothing about glide.
    bank.getProperties().set ("r73.sourceId", "r73-glide-bank-2");
    bank.setToggleState (true, juce::dontSendNotification);
    bank.setEnabled (false);
    const auto painted = paint (bank, "BU-1");
    ASSERT_TRUE (painted.drawn);
    // The image is 80 by 32, so (40, 29) is the horizontal middle, close to the bottom edge.
    // Comparing alpha as well shows that the disabled state does not dim the mark.
    EXPECT_EQ (painted.image.getPixelAt (40, 29), juce::Colour (kNativeAccent));
    bank.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (paint (bank, "BU-1").image.getPixelAt (40, 29), juce::Colour (0xff151515));
}

TEST (NativeWidgetPainter, AMenuPanelsLoneBarsSymbolIsStrokedAsTheMark)
{
    // The embedded faces carry no U+2630: drawn as text it would leave an empty glyph box.
    juce::TextButton menu (juce::String::charToString (0x2630));
    menu.setSize (16, 16);
    const auto painted = paint (menu, "BU-029");
    ASSERT_TRUE (painted.drawn);
    const auto centre = painted.image.getBounds().getCentre();
    // The two rows that meet at the centre of the 32-pixel image are added, so a bar counts
    // whether it fills one of them or is split over both.
    const auto ink = painted.image.getPixelAt (centre.x, centre.y - 1).getBrightness()
                     + painted.image.getPixelAt (centre.x, centre.y).getBrightness();
    // The brightness of 0xff141614 is 22/255, about 0.086. The sum of both rows must therefore
    // pass about 0.47, which the dark colour alone cannot reach.
    EXPECT_GT (ink, juce::Colour (0xff141614).getBrightness() * 2.0f + 0.3f); // the middle bar crosses the centre
}

TEST (NativeWidgetPainter, ALabelSnapshotIsThePaintersPictureAndADeclinedControlItsOwn)
{
    juce::Label label;
    label.setSize (80, 14);
    label.setText ("INIT", juce::dontSendNotification);
    const auto snapshot = snapshotControl (label, "TXT-1", kScale);
    EXPECT_EQ (snapshot.getBounds(), label.getLocalBounds() * 2);
    EXPECT_TRUE (sameImages (snapshot, paint (label, "TXT-1").image));
    // The component's own picture is converted to the software type, so both sides of the
    // comparison have the same kind of storage.
    const auto own = juce::SoftwareImageType().convert (label.createComponentSnapshot (label.getLocalBounds(), true, kScale));
    // Shows that the two routes differ for a label. Without this, the equality above would hold
    // even if the snapshot had used the component's own painting.
    EXPECT_FALSE (sameImages (snapshot, own));
    const auto outline = ui::makeTrackedTextPath ("INIT", ui::makeFont (8.0f, 1), insetArea (label.getLocalBounds().toFloat(), { 4, 1, 4, 1 }),
                                                  kCentred, 1.0f).getBounds();
    EXPECT_TRUE (clearOutside (snapshot, imageArea (outline).expanded (1)));
    EXPECT_TRUE (sameRgb (strongestIn (snapshot, imageArea (outline)), juce::Colour (kNativeInk)));

    juce::Slider knob;
    knob.setSize (30, 30);
    const auto declined = snapshotControl (knob, "KN-1", kScale);
    // The painter declines a slider, so snapshotControl has to return the picture that the
    // component paints of itself.
    EXPECT_TRUE (sameImages (declined, juce::SoftwareImageType().convert (knob.createComponentSnapshot (knob.getLocalBounds(), true, kScale))));
}
} // namespace tarvelo::skin::native

namespace tarvelo::skin::native
{
namespace
{
// Appends the shown descendants that carry a source id, parents before their children, so drawing
// in list order puts children on top. The root itself is not considered.
void collectShown (juce::Component& root, std::vector<juce::Component*>& out)
{
    for (auto* child : root.getChildren())
    {
        // A hidden child ends the walk for its whole subtree, because its descendants cannot be
        // seen even if their own flag says visible.
        if (! child->isVisible())
            continue;
        if (child->getProperties().contains ("r73.sourceId"))
            out.push_back (child);
        // Recurses also below children without a source id, since plain containers can hold listed
        // controls.
        collectShown (*child, out);
    }
}
} // namespace

// The whole page as the skins redraw it, on black: every shown control of a listed kind is drawn
// and stays inside its own bounds. Set QUORVANE_LOOK_SNAPSHOTS to look at the picture.
TEST (NativeWidgetPainter, ThePagesControlsAreDrawnInsideTheirBounds)
{
    NativeSkinSessionRig rig;
    std::vector<juce::Component*> controls;
    collectShown (*rig.page, controls);
    ASSERT_FALSE (controls.empty());

    // The page picture uses the same factor of 2 as paint(), so the single pictures can be copied
    // in without resampling.
    juce::Image page (juce::Image::ARGB, rig.page->getWidth() * 2, rig.page->getHeight() * 2, true, juce::SoftwareImageType());
    juce::Graphics g (page);
    g.fillAll (juce::Colours::black);
    int drawn = 0;
    for (auto* control : controls)
    {
        // A control without an area has no image to paint into, so it is passed over.
        if (control->getWidth() <= 0 || control->getHeight() <= 0)
            continue;
        // A control without this property yields an empty ref and is still offered to the painter,
        // which may go by its type.
        const auto ref = control->getProperties()["r73.sourceRef"].toString();
        const auto painted = paint (*control, ref);
        if (! painted.drawn)
            continue;
        ++drawn;
        EXPECT_EQ (painted.image.getBounds(), control->getLocalBounds() * 2) << ref;
        // The control's origin is first taken to page coordinates through its nested parents and
        // then doubled to image pixels.
        const auto at = rig.page->getLocalPoint (control, juce::Point<int>()) * 2;
        g.drawImageAt (painted.image, at.x, at.y);
    }
    // Guards against a pass where the painter declines nearly everything and the loop checks
    // almost nothing.
    EXPECT_GT (drawn, 20);
    saveSnapshot (page, "native-painted-page");
    // The rectangle is in image pixels. In page units it starts at (940, 540) and measures 500 by
    // 80.
    saveSnapshot (page.getClippedImage ({ 1880, 1080, 1000, 160 }), "native-painted-one-note");
}
} // namespace tarvelo::skin::native
