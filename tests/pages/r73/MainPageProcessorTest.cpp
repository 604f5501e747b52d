#include "editor/artboard/PianoKey.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SyntheticMouse.h"
#include "pages/r73/MainPage.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tarvelo::ui::r73
{
namespace
{
constexpr const char* kAttackId = "r34-6e6e03a5e1ae80d7e86e4fa8";
constexpr int kBlock = 256;

// The page is declared last and so destroyed first, before the environment and the processor that
// it was given pointers to.
struct ProcessorPage
{
    ProcessorPage()
    {
        processor.prepareToPlay (48000.0, kBlock);
        environment.model = &processor;
        environment.parameters = &processor.parameters;
        page = std::make_unique<MainPage> (environment);
        page->setVisible (true);
        // Cleared after the page is built, so the undo count in a test covers just the test's own
        // edits.
        processor.clearEditHistory();
    }

    void processOneBlock()
    {
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    float attack() { return processor.parameters.getRawParameterValue ("amp.attack")->load(); }

    TarveloAudioProcessor processor;
    ControlEnvironment environment;
    std::unique_ptr<MainPage> page;
};

// Looks at direct children of the page only, and returns null when the note has no key there.
PianoKey* keyFor (MainPage& page, int note)
{
    for (auto* child : page.getChildren())
        if (child->getComponentID() == "r73.key." + juce::String (note))
            return dynamic_cast<PianoKey*> (child);
    return nullptr;
}
} // namespace

TEST (R73MainPageOnTheProcessor, AnAttackDragIsOneUndoStep)
{
    ProcessorPage rig;
    const auto before = rig.attack();
    auto* knob = dynamic_cast<ParameterRotary*> (rig.page->findComponentBySourceId (kAttackId));
    ASSERT_NE (knob, nullptr);
    test::SyntheticMouse mouse (*knob);
    mouse.press();
    // Three moves within one press must merge into one undo entry that goes straight back to the
    // value before the press.
    for (const float dy : { -10.0f, -30.0f, -60.0f })
        mouse.dragBy (dy);
    mouse.release();
    EXPECT_NE (rig.attack(), before);
    EXPECT_EQ (rig.processor.getEditHistory().undoSize(), 1u);
    ASSERT_TRUE (rig.processor.undo());
    EXPECT_FLOAT_EQ (rig.attack(), before);
}

TEST (R73MainPageOnTheProcessor, APressedKeySoundsAndIsDrawnHeld)
{
    ProcessorPage rig;
    auto* key = keyFor (*rig.page, 60);
    ASSERT_NE (key, nullptr);
    test::SyntheticMouse mouse (*key);
    mouse.press();
    // The key is read after a processed block and a refresh, in that order, so that the processor
    // has handled the note before the page asks about it. The release goes the same way.
    rig.processOneBlock();
    rig.page->refresh();
    EXPECT_TRUE (key->isHeldBySound());
    mouse.release();
    rig.processOneBlock();
    rig.page->refresh();
    EXPECT_FALSE (key->isHeldBySound());
}

TEST (R73MainPageConcurrency, RefreshAndDragWhileTheAudioThreadRenders)
{
    ProcessorPage rig;
    tarvelo::test::ScopedWatchdog watchdog ("main page refresh against processBlock", 60000);
    std::atomic<bool> running { true };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer midi;
        while (running.load())
        {
            midi.clear();
            rig.processor.processBlock (buffer, midi);
        }
    });
    auto* knob = dynamic_cast<ParameterRotary*> (rig.page->findComponentBySourceId (kAttackId));
    ASSERT_NE (knob, nullptr);
    // Even rounds drag up and odd rounds down, so the value keeps changing, and round % 6 walks
    // through all the envelope views.
    for (int round = 0; round < 40; ++round)
    {
        test::SyntheticMouse mouse (*knob);
        mouse.press();
        mouse.dragBy (round % 2 == 0 ? -20.0f : 20.0f);
        mouse.release();
        rig.page->setEnvelopeView (round % 6);
        rig.page->refresh();
    }
    // The flag must fall before the join, or the audio loop would not end. The join in turn comes
    // before the rig and its processor are destroyed.
    running = false;
    audio.join();
    // Round 39 leaves the page at view 3, and the attack knob must still be the visible widget for
    // its ref there.
    EXPECT_EQ (rig.page->findVisibleComponentByRef ("KN-087"), rig.page->findComponentBySourceId (kAttackId));
}
} // namespace tarvelo::ui::r73
