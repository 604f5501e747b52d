/*
 * Checks the button that shows an oscillator's one-shot and opens its panel, in its file and root
 * variants. A counting model stands behind the selectors: tests publish records or flip an
 * oscillator's switch, call refreshFromModel or openPanel, then look at the texts, the window's
 * children and the recorded requests. The selector owns its panel while the window merely parents
 * it, so many checks separate a hidden panel from a deleted one. One test needs the message loop,
 * because there the panel has to close by its own tick.
 */
#include "pages/oneshot/OneShotPanelRig.h"
#include "pages/oneshot/OneShotSelector.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ScopedTempFolder.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
using test::OneShotRequest;
using test::Record;

// Upper limit for waiting on a panel's tick, in milliseconds.
constexpr int kTickTimeoutMs = 2000;

// Keeps the model, the list of registered controls and the parent window alive for the selectors.
// Declare it before them in a test: locals are destroyed in reverse order, and a dying selector
// still removes itself from the list and the window.
struct SelectorRig
{
    SelectorRig()
    {
        // The environment points at sibling members, so a copied rig would still refer to the
        // original's model and list.
        environment.model = &model;
        environment.registeredControls = &registered;
        window.setSize (1210, 724);
    }

    // The caller owns the selector; the window only becomes its parent. Columns are 130 apart and
    // 120 wide, so the root variant of oscillator 1 sits at x = 150, y = 60 and overlaps no other.
    std::unique_ptr<OneShotSelector> make (int oscillator, bool rootVariant)
    {
        auto selector = std::make_unique<OneShotSelector> (environment, oscillator, rootVariant);
        selector->setBounds (20 + 130 * oscillator, rootVariant ? 60 : 20, 120, 24);
        window.addAndMakeVisible (*selector);
        return selector;
    }

    juce::String tooltipLine (OneShotSelector& selector, int line)
    {
        juce::StringArray lines;
        lines.addLines (selector.getTooltip());
        return lines[line];
    }

    test::CountingOneShotModel model;
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    juce::Component window;
};

Record failedLoad()
{
    Record record;
    record.message = "The file could not be read as audio.";
    return record;
}
} // namespace

TEST (OneShotSelector, TextsAndTooltipsFollowTheRecord)
{
    SelectorRig rig;
    rig.model.switchOn (0);
    auto root = rig.make (0, true);
    auto file = rig.make (0, false);
    EXPECT_EQ (root->getButtonText(), "EDIT C4");
    EXPECT_EQ (file->getButtonText(), "LOAD ONE-SHOT");
    EXPECT_EQ (root->getComponentID(), "osc1.oneshot.root");
    EXPECT_EQ (file->getComponentID(), "osc1.oneshot.file");
    EXPECT_TRUE (root->isCompact());
    EXPECT_FALSE (file->isCompact());
    // Both variants add themselves to the shared list.
    EXPECT_EQ (rig.registered.size(), 2u);
    EXPECT_EQ (file->getTooltip(), "Browse one-shots, or drop a WAV, AIFF or FLAC here");

    // The rows run in order on the same two selectors, so each must also replace what the previous
    // one left: the failed load has to turn "LOADING..." back into "LOAD ONE-SHOT".
    struct Case
    {
        const char* name;
        Record record;
        const char* fileText;
        const char* rootText;
        const char* secondLine;
    };
    auto busy = Record {};
    busy.busy = true;
    auto kick = test::loadedRecord ("KICK");
    // Ten semitones above C4, which is note 60 in this numbering, hence "A#4" below.
    kick.rootNote = 70;
    const Case cases[] {
        { "loading", busy, "LOADING...", "EDIT C4", "" },
        { "failed with no previous set", failedLoad(), "LOAD ONE-SHOT", "EDIT C4", "The file could not be read as audio." },
        { "half a second of KICK", kick, "KICK", "EDIT A#4", "KICK (0.50 s)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.model.publish (0, c.record);
        root->refreshFromModel();
        file->refreshFromModel();
        EXPECT_EQ (file->getButtonText(), c.fileText);
        EXPECT_EQ (root->getButtonText(), c.rootText);
        EXPECT_EQ (rig.tooltipLine (*file, 1), c.secondLine);
        EXPECT_EQ (rig.tooltipLine (*root, 1), c.secondLine);
        EXPECT_EQ (rig.tooltipLine (*root, 0), "Edit root note, sample range, playback direction and looping");
    }

    // A marker text that the record could not produce: had the refresh rebuilt the button, "KICK"
    // would be back.
    file->setButtonText ("UNCHANGED");
    file->refreshFromModel();
    EXPECT_EQ (file->getButtonText(), "UNCHANGED") << "the same record is not shown again";
}

TEST (OneShotSelector, OpeningAnotherOscillatorsPanelClosesTheFirst)
{
    SelectorRig rig;
    rig.model.switchOn (0);
    rig.model.switchOn (1);
    auto first = rig.make (0, false);
    // The root variant, whose panel opens in edit mode; the file variant above opens its panel
    // without it.
    auto second = rig.make (1, true);
    first->openPanel();
    auto* firstPanel = first->getPanel();
    ASSERT_NE (firstPanel, nullptr);
    EXPECT_EQ (firstPanel->getParentComponent(), &rig.window);
    EXPECT_TRUE (firstPanel->isVisible());
    EXPECT_TRUE (firstPanel->isAlwaysOnTop());
    EXPECT_FALSE (firstPanel->isEditMode());
    // JUCE draws children in index order, so the last index is the frontmost.
    EXPECT_EQ (rig.window.getIndexOfChildComponent (firstPanel), rig.window.getNumChildComponents() - 1);

    second->openPanel();
    ASSERT_NE (second->getPanel(), nullptr);
    EXPECT_TRUE (second->getPanel()->isEditMode());
    EXPECT_TRUE (second->getPanel()->isVisible());
    // Reading through firstPanel is still valid here, since closing hides the panel without
    // deleting it.
    EXPECT_FALSE (firstPanel->isVisible()) << "closed, though its selector still owns it";
    EXPECT_FALSE (firstPanel->canEdit());
    EXPECT_EQ (first->getPanel(), firstPanel);

    // Opening again replaces the selector's panel, so firstPanel must not be used after this call.
    first->openPanel();
    EXPECT_NE (first->getPanel(), nullptr);
    EXPECT_FALSE (second->getPanel()->isVisible());
    // Counts hidden panels too: the new one of the first selector and the closed one of the
    // second. Three would mean that the replaced panel was left behind.
    const auto panels = std::count_if (rig.window.getChildren().begin(), rig.window.getChildren().end(),
                                       [] (juce::Component* c) { return dynamic_cast<OneShotPanel*> (c) != nullptr; });
    EXPECT_EQ (panels, 2) << "the first selector's old panel was deleted";
}

TEST (OneShotSelector, WithTheSwitchOffNothingOpensAndAnOpenPanelGoes)
{
    SelectorRig rig;
    auto file = rig.make (2, false);
    file->openPanel();
    EXPECT_EQ (file->getPanel(), nullptr);

    rig.model.switchOn (2);
    file->openPanel();
    // Turns null when the panel is deleted, which lets the test tell closing from deletion without
    // touching freed memory.
    juce::Component::SafePointer<OneShotPanel> panel (file->getPanel());
    ASSERT_NE (panel, nullptr);
    rig.model.switchOn (2, false);
    // Messages have to be pumped for the tick to run; the selector is deliberately not refreshed
    // yet, because its refresh would delete the panel and hide who closed it.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! panel->isVisible(); }, kTickTimeoutMs))
        << "the panel's own tick closes it";
    EXPECT_NE (panel, nullptr);
    file->refreshFromModel();
    EXPECT_EQ (panel, nullptr) << "the selector's refresh deletes it";
    EXPECT_EQ (file->getPanel(), nullptr);
}

TEST (OneShotSelector, DroppedFilesStartWithDefaultSettings)
{
    tarvelo::test::ScopedTempFolder folder;
    // The mixed-case extension must be accepted. Four letters of content are no decodable audio,
    // so the answer cannot depend on reading the file.
    const auto wav = folder.file ("Kick.Wav");
    wav.replaceWithText ("RIFF");
    const auto mp3 = folder.file ("kick.mp3");
    mp3.replaceWithText ("ID3");

    SelectorRig rig;
    auto record = test::loadedRecord ("KICK");
    // A range other than the default, so settings carried over from the old record would show in
    // the request.
    record.playback = test::settingsOf (0.3, 0.6);
    rig.model.publish (0, record);
    auto file = rig.make (0, false);
    EXPECT_TRUE (file->isInterestedInFileDrag ({ wav.getFullPathName() })) << "the switch is not asked";
    EXPECT_FALSE (file->isInterestedInFileDrag ({ mp3.getFullPathName() }));
    // Two paths in one drop must give one request, not one per path.
    file->filesDropped ({ wav.getFullPathName(), wav.getFullPathName() }, 0, 0);
    const auto& calls = rig.model.calls;
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].request, OneShotRequest::loadFiles);
    EXPECT_EQ (calls[0].settings, test::Settings {});
}

TEST (OneShotSelector, ADeletedSelectorTakesItsPanelAndItsRegistration)
{
    SelectorRig rig;
    rig.model.switchOn (0);
    auto file = rig.make (0, false);
    file->openPanel();
    juce::Component::SafePointer<OneShotPanel> panel (file->getPanel());
    // Deleting the selector alone has to remove the panel, the registration and both window
    // children.
    file.reset();
    EXPECT_EQ (panel, nullptr);
    EXPECT_TRUE (rig.registered.empty());
    EXPECT_EQ (rig.window.getNumChildComponents(), 0);
}

TEST (OneShotSelector, PaintsItsTextOnAPanelDimmedWhenDisabled)
{
    SelectorRig rig;
    rig.model.switchOn (0);
    rig.model.publish (0, test::loadedRecord ("808 KICK LONG TAIL"));
    auto file = rig.make (0, false);
    auto root = rig.make (0, true);
    // Passing true makes JUCE ignore the component's own alpha, so a dimmed look has to come from
    // the painting itself to appear in the image.
    const auto render = [] (OneShotSelector& selector) {
        juce::Image image (juce::Image::ARGB, selector.getWidth(), selector.getHeight(), true);
        juce::Graphics g (image);
        selector.paintEntireComponent (g, true);
        return image;
    };
    const auto lit = render (*file);
    tarvelo::test::saveSnapshotIfAsked (lit, "QUORVANE_LOOK_SNAPSHOTS", "oneshot-selector-file.png");
    tarvelo::test::saveSnapshotIfAsked (render (*root), "QUORVANE_LOOK_SNAPSHOTS", "oneshot-selector-root.png");
    // The text, 0xffdce0de on the white face, grey enough only at full opacity.
    const auto textPixels = [] (const juce::Image& image) {
        int n = 0;
        for (int y = 2; y < 22; ++y)
            for (int x = 8; x < 112; ++x)
                n += image.getPixelAt (x, y).getRed() < 0xe6 ? 1 : 0;
        return n;
    };
    EXPECT_GT (textPixels (lit), 20);
    file->setEnabled (false);
    EXPECT_EQ (textPixels (render (*file)), 0);
}
} // namespace tarvelo::ui
