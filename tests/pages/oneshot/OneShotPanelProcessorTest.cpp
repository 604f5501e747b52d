#include "pages/oneshot/OneShotPanel.h"
#include "pages/oneshot/OneShotPanelTexts.h"
#include "support/OneShotJobSupport.h"
#include "support/OneShotProcessorFixture.h"
#include "support/OneShotWavFiles.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
struct OneShotPanelOnAProcessor : ::testing::Test, tarvelo::test::OneShotProcessorFixture
{
    // Every job has run and the processor has taken the results.
    void finishJobs()
    {
        ASSERT_TRUE (tarvelo::test::waitForOneShotJobs());
        p.getEditHistory();
    }
};
} // namespace

// The audio display counts round-robin samples from 0, the panel asks for them from 1: the
// second file plays, the second file's record is drawn.
TEST_F (OneShotPanelOnAProcessor, TheSecondFileOfASetIsShownWhileItPlays)
{
    std::vector<std::string> paths;
    for (const auto* name : { "first.wav", "second.wav", "third.wav" })
        paths.push_back (tarvelo::test::writeOneShotWav (folder.file (name), 1, 4800).getFullPathName().toStdString());
    p.loadOneShotFiles (0, paths, {});
    finishJobs();
    ASSERT_EQ (p.getOneShotPreview (0)->sampleCount, 3);

    juce::Component owner;
    OneShotPanel panel (&p, 0, owner, true);
    auto* waveform = dynamic_cast<OneShotWaveformEditor*> (panel.findChildWithID (kOneShotWaveformId));
    ASSERT_NE (waveform, nullptr);
    EXPECT_EQ (waveform->playingPreview, nullptr);

    dsp::OneShotPlayDisplay::VoiceState voice;
    voice.active = voice.sounding = true;
    voice.oneShotStamp = 1;
    voice.oneShotMode = { true, false, false };
    voice.playPosition = { 0.3, -1.0, -1.0 };
    voice.roundRobinIndex = { 1, 0, 0 };
    p.getOneShotPlayDisplay().update (&voice, 1);
    panel.refresh();
    ASSERT_NE (waveform->playingPreview, nullptr);
    EXPECT_EQ (waveform->playingPreview, p.getOneShotSamplePreview (0, 2));
    EXPECT_EQ (waveform->playingPreview->name, "second.wav");
    EXPECT_DOUBLE_EQ (waveform->playPosition, 0.3);
}
} // namespace tarvelo::ui
