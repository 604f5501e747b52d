/*
 * Drives an OutputScopeView with synthetic frames and checks what it paints, along with its frame
 * number, sample count and gain. The fixture points the visualiser settings at a temporary file
 * and holds the shared preference; makeView stores a choice there before it builds a view. A
 * choice made later reaches a view through the message queue, so those tests pump messages until
 * the view reports it. paintedImage renders a view without a window, and the images are then
 * compared with one another or probed at single pixels.
 */
#include "editor/scope/OutputScopeView.h"

#include "editor/looks/LookTestSupport.h"
#include "editor/looks/UiPalette.h"
#include "editor/scope/LightOscilloscope.h"
#include "editor/scope/ScopeTestSupport.h"
#include "editor/settings/SettingsFiles.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
namespace
{
using test::silentSnapshot;
using test::sineSnapshot;
using test::snapshotOf;

constexpr int kWidth = 320, kHeight = 188;

// Each test gets its own visualiser settings file, so the shared preference starts afresh.
class OutputScopeViewTest : public ::testing::Test
{
protected:
    // The order of these members matters: the override needs the folder's path, and the preference
    // must be fetched once the override is in place, or it would look at another settings file.
    // Destruction runs backwards, so the preference is released before the override and the folder
    // go.
    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment settings { ui::kVisualizerSettingsVariable,
                                                temp.file ("QuorvaneVisualizers.settings").getFullPathName().toStdString() };
    std::shared_ptr<ui::lunavist::Preference> preference = ui::lunavist::Preference::shared();

    std::unique_ptr<OutputScopeView> makeView (int visualizer)
    {
        preference->setVisualizer (visualizer);
        // A changed choice is broadcast asynchronously. It is delivered before the view exists,
        // because a message left pending could reach the new view and disturb the frame numbers
        // that the tests count from 1.
        tarvelo::test::pumpPendingMessages();
        auto view = std::make_unique<OutputScopeView>();
        view->setBounds (0, 0, kWidth, kHeight);
        return view;
    }
};

juce::Image paintedImage (OutputScopeView& view)
{
    // The image starts transparent, so pixels the view leaves alone can be told from painted ones
    // by their alpha.
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g (image);
    view.paintEntireComponent (g, false);
    return image;
}

// Whether any pixel of the column differs from the panel, apart from the centre line.
bool columnHasTrace (const juce::Image& image, int x)
{
    // Searches rows 9 to 178, which leaves out the border, and skips rows 93 to 95 around the
    // centre line at 94. A flat trace at zero therefore counts as no trace.
    const int centre = kHeight / 2;
    for (int y = 9; y < kHeight - 9; ++y)
        if (std::abs (y - centre) > 1 && image.getPixelAt (x, y) != juce::Colour (0xfff5f5f5))
            return true;
    return false;
}

struct PaletteRestorer
{
    // The palette is global, so a test that changes it must declare this object before its first
    // applyUiPalette; the saved copy is put back however the test ends.
    ui::UiPalette saved = ui::uiPalette();
    ~PaletteRestorer() { ui::applyUiPalette (saved); }
};

// The brightest pixel of the block around the point, where a thin line is surely drawn.
juce::Colour brightestNear (const juce::Image& image, int cx, int cy)
{
    // The default colour is transparent with brightness 0. A block with nothing brighter returns
    // it, and it has the hue of no coloured reference.
    juce::Colour brightest;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
            if (test::brightness (image.getPixelAt (x, y)) > test::brightness (brightest))
                brightest = image.getPixelAt (x, y);
    return brightest;
}
} // namespace

TEST_F (OutputScopeViewTest, IdentityAndPreference)
{
    auto view = makeView (ui::lunavist::Preference::kLissajous);
    EXPECT_EQ (view->getComponentID(), "output.scope");
    bool self = true, children = true;
    view->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (view->visualizerSelection(), 1);
    EXPECT_EQ (view->visualizerFrame(), 1u);
    // Without a frame there is no level to divide by, so the gain stands at its ceiling of 20.
    EXPECT_FLOAT_EQ (view->gain(), 20.0f);
}

TEST_F (OutputScopeViewTest, TwoViewsFollowOneChoice)
{
    auto first = makeView (ui::lunavist::Preference::kRibbon);
    auto second = makeView (ui::lunavist::Preference::kRibbon);
    first->pushFrame (sineSnapshot (0.5f));
    // Read after the push, so the check below pins the change of choice to exactly one further
    // frame number.
    const auto frameBefore = first->visualizerFrame();
    preference->setVisualizer (ui::lunavist::Preference::kWaveform);
    // The wait is for the second view; the first gets no wait of its own and must have followed by
    // then.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return second->visualizerSelection() == 0; }, 2000));
    EXPECT_EQ (first->visualizerSelection(), 0);
    EXPECT_EQ (first->visualizerFrame(), frameBefore + 1);
    EXPECT_NEAR (first->gain(), 2.0f, 1e-3f) << "the level is measured again after the reset";
}

TEST_F (OutputScopeViewTest, FourthEmptyFrameBlanksTheView)
{
    auto view = makeView (ui::lunavist::Preference::kWaveform);
    const auto blank = paintedImage (*view);
    auto empty = sineSnapshot (0.5f);
    // The samples stay in place and the count alone says there are none, so a view that ignored
    // the count would go on drawing the sine.
    empty.count = 0;

    view->pushFrame (sineSnapshot (0.5f));
    const auto shown = paintedImage (*view);
    ui::test::saveSnapshot (shown, "scope-waveform");
    ASSERT_FALSE (ui::test::sameImages (shown, blank));
    // Three empty frames in a row are bridged with the last picture; the fourth one clears it.
    for (int i = 0; i < 3; ++i)
    {
        view->pushFrame (empty);
        EXPECT_EQ (view->sampleCount(), 1024u);
        EXPECT_TRUE (ui::test::sameImages (paintedImage (*view), shown)) << "empty frame " << i + 1;
    }
    view->pushFrame (empty);
    EXPECT_EQ (view->sampleCount(), 0u);
    EXPECT_TRUE (ui::test::sameImages (paintedImage (*view), blank));
    const auto frame = view->visualizerFrame();
    view->pushFrame (empty);
    EXPECT_EQ (view->visualizerFrame(), frame) << "a fifth empty frame changes nothing";

    view->pushFrame (sineSnapshot (0.5f));
    EXPECT_TRUE (ui::test::sameImages (paintedImage (*view), shown));
}

TEST_F (OutputScopeViewTest, EmptyFramesLeaveAViewWithoutDataAlone)
{
    auto view = makeView (ui::lunavist::Preference::kWaveform);
    // Six is past the fourth frame, at which a view with data would blank and take a new frame
    // number. With nothing to clear, the number stays at 1.
    for (int i = 0; i < 6; ++i)
        view->pushFrame (dsp::ScopeFrame {});
    EXPECT_EQ (view->visualizerFrame(), 1u);
}

TEST_F (OutputScopeViewTest, SingleSampleDrawsOnlyPanelAndCentreLine)
{
    auto view = makeView (ui::lunavist::Preference::kWaveform);
    const auto blank = paintedImage (*view);
    // Three probes pin the blank view: the panel, the border at column 0 and the centre line at
    // row 94.
    EXPECT_EQ (blank.getPixelAt (40, 30), juce::Colour (0xfff5f5f5));
    EXPECT_EQ (blank.getPixelAt (0, 30), juce::Colour (0xffb6b6b6));
    EXPECT_EQ (blank.getPixelAt (40, kHeight / 2).getARGB(), 0xffbcbcbcu);
    // The sample is loud, but a line needs two points, so not even a dot may appear.
    view->pushFrame (snapshotOf ([] (int) { return 0.9f; }, [] (int) { return -0.9f; }, 1));
    EXPECT_TRUE (ui::test::sameImages (paintedImage (*view), blank));
}

TEST_F (OutputScopeViewTest, TraceStartsAtTheTrigger)
{
    // The trigger is the index of the first sample above zero whose predecessor is zero or below.
    // A step at 300 gives 300, and a rise from exact zero at 40 gives 40. Without such a step, or
    // with one as late as 600 of 1024 samples, the trace starts at 0.
    const struct
    {
        const char* name;
        std::function<float (int)> left;
        std::size_t trigger;
    } cases[] {
        { "upward at 300", [] (int i) { return i < 300 ? -0.5f : 0.5f; }, 300 },
        { "zeros", [] (int) { return 0.0f; }, 0 },
        { "upward past the first half", [] (int i) { return i < 600 ? -0.5f : 0.5f; }, 0 },
        { "from zero upward", [] (int i) { return i < 40 ? 0.0f : 0.5f; }, 40 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (scopeTrigger (snapshotOf (c.left, c.left)), c.trigger) << c.name;

    // Triggered at 300, the trace's first column shows the sample after the crossing: above the
    // centre, not the negative half before it.
    auto view = makeView (ui::lunavist::Preference::kWaveform);
    view->pushFrame (snapshotOf (cases[0].left, [] (int) { return 0.0f; }));
    const auto image = paintedImage (*view);
    // The peak of 0.5 makes the gain 2, so scale is 86 * 0.88 * 2 = 151.36 and the sample lies
    // 75.68 pixels above the centre at 94, which rounds to row 18. Column 8 is the first one
    // inside the margin.
    const float scale = (kHeight - 16) / 2.0f * 0.88f * view->gain();
    const int above = juce::roundToInt (kHeight / 2 - 0.5f * scale);
    // The line may fall across two rows, so the darker of the two decides; the bare panel has a
    // brightness of about 0.96.
    EXPECT_LT (std::min (test::brightness (image.getPixelAt (8, above)), test::brightness (image.getPixelAt (8, above + 1))),
               0.5f);
    EXPECT_TRUE (columnHasTrace (image, kWidth / 2));
}

TEST_F (OutputScopeViewTest, PaintScopeLeavesTheWaveformToTheSkin)
{
    auto view = makeView (ui::lunavist::Preference::kWaveform);
    view->pushFrame (sineSnapshot (0.5f));
    juce::Image image (juce::Image::ARGB, 100, 60, true);
    juce::Graphics g (image);
    // False tells the caller that nothing was drawn and the waveform is its own job. In the other
    // mode the answer is true even for an area without width.
    EXPECT_FALSE (view->paintScope (g, { 0.0f, 0.0f, 100.0f, 60.0f }, juce::Colours::white));

    preference->setVisualizer (ui::lunavist::Preference::kLissajous);
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return view->visualizerSelection() == 1; }, 2000));
    EXPECT_TRUE (view->paintScope (g, { 10.0f, 10.0f, 0.0f, 40.0f }, juce::Colours::white));
    EXPECT_TRUE (image.getPixelAt (10, 20).isTransparent());
    EXPECT_EQ (view->visualizerRenderer().visualizerState(), nullptr) << "nothing rendered for an empty area";

    // The area spans x 10 to 60 and y 10 to 50, so (35, 30) is its centre, which a sine around
    // zero crosses; the two other probes lie outside.
    EXPECT_TRUE (view->paintScope (g, { 10.0f, 10.0f, 50.0f, 40.0f }, juce::Colours::white));
    EXPECT_FALSE (image.getPixelAt (35, 30).isTransparent());
    EXPECT_TRUE (image.getPixelAt (5, 5).isTransparent()) << "clipped to the area";
    EXPECT_TRUE (image.getPixelAt (70, 30).isTransparent());
}

TEST_F (OutputScopeViewTest, VisualizerLeavesTheMarginUnpainted)
{
    auto view = makeView (ui::lunavist::Preference::kRibbon);
    view->pushFrame (sineSnapshot (0.5f));
    const auto image = paintedImage (*view);
    ui::test::saveSnapshot (image, "scope-ribbon");
    // The waveform view paints right up to its edge, but here pixels 3 in from the left and right
    // edges must stay transparent while the picture at (12, 12) is opaque.
    EXPECT_TRUE (image.getPixelAt (3, 3).isTransparent());
    EXPECT_TRUE (image.getPixelAt (kWidth - 4, kHeight / 2).isTransparent());
    EXPECT_EQ (image.getPixelAt (12, 12).getAlpha(), 255);
}

TEST_F (OutputScopeViewTest, SwitchingFromRibbonToLissajousDropsTheTrail)
{
    auto view = makeView (ui::lunavist::Preference::kRibbon);
    for (int i = 0; i < 5; ++i)
    {
        view->pushFrame (sineSnapshot (0.8f));
        // The image is thrown away; the call is there so that five loud frames are rendered and
        // have a trail to leave.
        paintedImage (*view);
    }
    preference->setVisualizer (ui::lunavist::Preference::kLissajous);
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return view->visualizerSelection() == 1; }, 2000));
    view->pushFrame (silentSnapshot());

    // makeView stores the choice already in force, which broadcasts nothing, so the first view is
    // not reset again before the comparison.
    auto fresh = makeView (ui::lunavist::Preference::kLissajous);
    fresh->pushFrame (silentSnapshot());
    EXPECT_TRUE (ui::test::sameImages (paintedImage (*view), paintedImage (*fresh)));
}

TEST_F (OutputScopeViewTest, TraceColourComesFromThePalette)
{
    PaletteRestorer restorer;
    auto palette = ui::uiPalette();
    palette.hasVisualizerColour = false;
    ui::applyUiPalette (palette);

    auto view = makeView (ui::lunavist::Preference::kLissajous);
    // With a margin of 8 all round, 216 leaves a square of 200 centred on 108. The probed point
    // below is then 108 + 22 = 130 across and 108 - 22 = 86 down.
    view->setBounds (0, 0, 216, 216);
    const auto ramp = [] (int i) { return float (i - 512) / 1024.0f; };
    view->pushFrame (snapshotOf (ramp, ramp));
    // The gain scales the peak 0.5 to 1, so the diagonal passes through a quarter of the reach.
    const int x = juce::roundToInt (108.0f + 0.25f * 0.44f * 200.0f), y = juce::roundToInt (108.0f - 0.25f * 0.44f * 200.0f);
    EXPECT_TRUE (test::hasHueOf (brightestNear (paintedImage (*view), x, y), juce::Colour (0xffef8b61)));

    palette.visualizerColour = juce::Colour (0xff3fa0ff);
    palette.hasVisualizerColour = true;
    ui::applyUiPalette (palette);
    // The trail of the old colour fades over a few frames of a 30 Hz tick.
    for (int frame = 0; frame < 4; ++frame)
    {
        // The fade depends on real time between paints, so the loop waits a little more than one
        // tick of 33.3 ms.
        juce::Thread::sleep (34);
        view->pushFrame (snapshotOf (ramp, ramp));
        paintedImage (*view);
    }
    const auto recoloured = paintedImage (*view);
    ui::test::saveSnapshot (recoloured, "scope-lissajous");
    const auto pixel = brightestNear (recoloured, x, y);
    EXPECT_TRUE (test::hasHueOf (pixel, juce::Colour (0xff3fa0ff))) << pixel.toDisplayString (true);
}
} // namespace tarvelo::ui044
