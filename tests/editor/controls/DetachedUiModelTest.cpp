/*
 * Writes parameter values, keys, sources and a macro name into a DetachedUiModel and checks that
 * reads still give neutral answers: zero, empty, null or a default name. The writes for a slot
 * come before its reads, so a model that kept any of them would fail here.
 */
#include "editor/controls/DetachedUiModel.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
TEST (DetachedUiModel, AnswersEverySlotWithItsNeutralValue)
{
    DetachedUiModel model;
    const dsp::oneshot::PlaybackSettings playback {};

    model.beginEdit (5);
    model.setValue (5, 0.8f);
    model.endEdit (5);
    model.pressKey (60, 1.0f);
    // Index 5 was just set to 0.8 and must still read 0. 65535 is the largest std::uint16_t, so a
    // lookup that trusted its index would run far past any table.
    for (const std::uint16_t index : { 0, 5, 505, 506, 65535 })
    {
        EXPECT_EQ (model.getValue (index), 0.0f) << index;
        EXPECT_EQ (model.getDisplayValue (index), 0.0f) << index;
        EXPECT_TRUE (model.getChoiceText (index).isEmpty()) << index;
    }
    // Key 60 is still down at this point, as releaseKey comes next, so false shows that the press
    // was not kept.
    EXPECT_FALSE (model.isKeyHeld (60));
    model.releaseKey (60);
    EXPECT_EQ (model.takeOutputPeak (0), 0.0f);
    EXPECT_EQ (model.takeOutputPeak (1), 0.0f);

    for (std::size_t osc = 0; osc < 3; ++osc)
    {
        model.loadOneShotFiles (osc, { "/nonexistent/a.wav" }, playback);
        model.loadOneShotFromLibrary (osc, "id", playback);
        model.loadWavetableFile (osc, "/nonexistent/table.wav");
        model.selectBuiltInWavetable (osc, 3);
        EXPECT_EQ (model.getOneShotPreview (osc), nullptr);
        EXPECT_EQ (model.getOneShotSamplePreview (osc, 1), nullptr);
        EXPECT_EQ (model.getOneShotPlayPosition (osc), -1.0);
        EXPECT_EQ (model.getOneShotPlayingSample (osc), 0);
        EXPECT_EQ (model.getWavetablePreview (osc), nullptr);
        EXPECT_EQ (model.getWavetableSnapshot (osc), nullptr);
    }
    EXPECT_TRUE (model.listOneShotLibrary().empty());
    EXPECT_TRUE (model.listLibraryWavetables().empty());

    // The stored name is dropped: macro 0 must still read "MACRO 1", its index plus one.
    model.setMacroName (0, "BASS");
    for (std::size_t macro = 0; macro < 4; ++macro)
        EXPECT_EQ (model.getMacroName (macro), "MACRO " + juce::String (macro + 1));
}
} // namespace
} // namespace tarvelo::ui
