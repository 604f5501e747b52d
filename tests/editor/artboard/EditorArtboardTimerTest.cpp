/*
 * Drives the artboard's timer callback by hand and checks what one tick does to the scope capture,
 * the scope view, the open pages and the meters. The fixture prepares the processor; a test then
 * mixes tick, which runs the callback under a forced showing state, with renderBlock, which feeds
 * one block. In the scope tests a showing tick has to enable the capture before a block is
 * rendered, and a further tick picks up the frame.
 */
#include "editor/artboard/ArtboardFixture.h"

#include <limits>

namespace tarvelo::ui::test
{
namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 256;

class EditorArtboardTimerTest : public ArtboardFixture
{
protected:
    EditorArtboardTimerTest()
    {
        processor.prepareToPlay (kRate, kBlock);
        midi.ensureSize (256);
    }

    void renderBlock()
    {
        midi.clear();
        processor.processBlock (buffer, midi);
    }

    // The override lasts only for this call, so each tick states its own visibility and nothing
    // carries over to the next.
    void tick (bool showing)
    {
        tarvelo::test::ScopedShowingOverride check (showing);
        artboard->timerCallback();
    }

    // The 48000.0 tells a handed-on empty frame from one captured here, which carries kRate,
    // 44100.0.
    [[nodiscard]] bool handedAnEmptyFrame() const
    {
        const auto& frame = artboard->lastScopeFrame();
        return frame.count == 0 && frame.sampleRate == 48000.0;
    }

    juce::AudioBuffer<float> buffer { 2, kBlock };
    juce::MidiBuffer midi;
};
} // namespace

TEST_F (EditorArtboardTimerTest, AShowingArtboardCapturesAndAHiddenOneSwitchesTheCaptureOff)
{
    auto& feed = processor.getScopeFeed();
    tick (true);
    EXPECT_TRUE (feed.isCaptureEnabled());
    // Taken after the first tick, so the comparison below covers only the second; the later switch
    // to hidden adds exactly one.
    const auto generation = feed.getGeneration();
    tick (true);
    EXPECT_EQ (feed.getGeneration(), generation); // no change, no new generation

    tick (false);
    EXPECT_FALSE (feed.isCaptureEnabled());
    EXPECT_EQ (feed.getGeneration(), generation + 1);
}

TEST_F (EditorArtboardTimerTest, ANewFrameReachesTheViewAndATickWithoutOneHandsOnAnEmptyFrame)
{
    tick (true);
    renderBlock();
    tick (true);
    EXPECT_EQ (artboard->lastScopeFrame().count, (std::uint64_t) kBlock);
    EXPECT_EQ (artboard->lastScopeFrame().sampleRate, kRate);
    EXPECT_EQ (artboard->getScopeView().sampleCount(), (std::uint64_t) kBlock);

    tick (true); // nothing rendered since
    EXPECT_TRUE (handedAnEmptyFrame());
    for (int i = 0; i < 3; ++i)
        tick (true);
    EXPECT_EQ (artboard->getScopeView().sampleCount(), 0u); // blanked by the fourth empty frame
}

TEST_F (EditorArtboardTimerTest, AFrameOfAnOlderGenerationGoesOnAsAnEmptyFrame)
{
    tick (true);
    renderBlock();            // published under this generation
    // Rate and block size are unchanged, so only the generation can tell that the waiting frame is
    // stale.
    processor.prepareToPlay (kRate, kBlock); // a new generation
    tick (true);
    EXPECT_TRUE (handedAnEmptyFrame());

    renderBlock();
    tick (false); // hidden: capture off, and the frame is dropped with its generation
    tick (true);
    EXPECT_TRUE (handedAnEmptyFrame());
}

TEST_F (EditorArtboardTimerTest, WithLightCpuModeRequestedNoFramesArrive)
{
    tick (true);
    processor.setLightCpuModeRequested (true);
    tick (true);
    EXPECT_FALSE (processor.getScopeFeed().isCaptureEnabled());
    renderBlock();
    tick (true);
    EXPECT_TRUE (handedAnEmptyFrame());

    processor.setLightCpuModeRequested (false);
    // The capture has to be on again before the block is rendered, so this tick comes first and
    // the next one collects the frame.
    tick (true);
    renderBlock();
    tick (true);
    EXPECT_EQ (artboard->lastScopeFrame().count, (std::uint64_t) kBlock);
}

TEST_F (EditorArtboardTimerTest, TheOpenPagesGetTheOneNoteSwitch)
{
    // Set before either page opens, so a page must show the current state after one tick and not
    // wait for a change.
    processor.oneNote.setEnabled (true);
    for (const auto page : { ArtboardPage::productionMain, ArtboardPage::productionEffects })
    {
        page == ArtboardPage::productionMain ? artboard->openProductionPanel() : artboard->openProductionEffects();
        tick (true);
        EXPECT_TRUE (artboard->pageIn (page)->showsOneNoteOn()) << int (page);
    }
}

TEST_F (EditorArtboardTimerTest, AHiddenArtboardDoesNoWork)
{
    PeakModel model;
    model.peaks = { 1.0f, 1.0f };
    artboard->setUiModel (&model);
    CountingControl control (artboard->getEnvironment());
    // The model already reports full scale, so a level of 0 shows that the hidden tick skipped the
    // meters; the showing tick then jumps straight to 1.
    tick (false);
    EXPECT_EQ (control.refreshes, 0);
    EXPECT_EQ (artboard->meterLevel (0), 0.0f);
    tick (true);
    EXPECT_EQ (control.refreshes, 1);
    EXPECT_EQ (artboard->meterLevel (0), 1.0f);
}

TEST_F (EditorArtboardTimerTest, MetersFollowThePeaksOfTheModel)
{
    struct Case
    {
        const char* name;
        float peak;
        float shown;
    };
    // Half scale is 20 log10 (0.5) = -6.02 dB, which on a 60 dB range gives 1 - 6.02 / 60 =
    // 0.8997.
    const Case cases[] {
        { "full scale", 1.0f, 1.0f },
        { "half", 0.5f, 0.8997f },
        { "zero", 0.0f, 0.0f },
        { "negative", -0.3f, 0.0f },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };
    for (const auto& c : cases)
    {
        PeakModel model;
        model.peaks = { c.peak, c.peak };
        // A new artboard per case starts at zero. On a shared one the hold from the full-scale
        // case would still show 1.0 when the 0.5 case is checked.
        auto a = makeArtboard();
        a->setUiModel (&model);
        tarvelo::test::ScopedShowingOverride showing (true);
        a->timerCallback();
        EXPECT_NEAR (a->meterLevel (0), c.shown, 1.0e-4f) << c.name;
        EXPECT_NEAR (a->meterLevel (1), c.shown, 1.0e-4f) << c.name;
    }

    auto detached = makeArtboard(); // no model bound
    tarvelo::test::ScopedShowingOverride showing (true);
    detached->timerCallback();
    EXPECT_EQ (detached->meterLevel (0), 0.0f);
}

TEST_F (EditorArtboardTimerTest, AFullScalePeakThenSilenceHoldsAndFalls)
{
    PeakModel model;
    model.peaks = { 1.0f, 1.0f };
    artboard->setUiModel (&model);
    tick (true);
    model.peaks = { 0.0f, 0.0f };
    // The hold covers these eight silent ticks, so the ninth is the first to fall, by 1/75.
    for (int i = 0; i < 8; ++i)
        tick (true);
    EXPECT_EQ (artboard->meterLevel (0), 1.0f);
    tick (true);
    EXPECT_FLOAT_EQ (artboard->meterLevel (0), 1.0f - 0.013333334f);
    // One of the 75 steps is done, so 80 more run past the bottom and show that the level stops at
    // zero.
    for (int i = 0; i < 80; ++i)
        tick (true);
    EXPECT_EQ (artboard->meterLevel (0), 0.0f);
}

TEST_F (EditorArtboardTimerTest, TheMainPageGetsTheMeterLevels)
{
    PeakModel model;
    // The channels differ so that swapped levels would fail.
    model.peaks = { 0.5f, 1.0f };
    artboard->setUiModel (&model);
    artboard->openProductionPanel();
    tick (true);
    const auto levels = artboard->pageIn (ArtboardPage::productionMain)->meterLevels();
    EXPECT_NEAR (levels[0], 0.8997f, 1.0e-4f);
    EXPECT_EQ (levels[1], 1.0f);
}

TEST_F (EditorArtboardTimerTest, DestroyingTheArtboardSwitchesTheCaptureOff)
{
    tick (true);
    // Without this the last check would also pass if the capture had never been on.
    ASSERT_TRUE (processor.getScopeFeed().isCaptureEnabled());
    artboard.reset();
    EXPECT_FALSE (processor.getScopeFeed().isCaptureEnabled());
}
} // namespace tarvelo::ui::test
