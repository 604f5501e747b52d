/*
 * Checks the geometry and the painted look of the import card in a parent of a given size. The
 * fake operations stand in for the real work: the tests answer the inspection or the installation
 * by hand, pump messages until the card shows the outcome, and then examine bounds or pixels.
 * openIn has to come first, because it creates the card and the view that gives access to its
 * child controls.
 */
#include "FakeContentOperations.h"

#include "support/ImageSnapshots.h"
#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
using state::ContentKind;
constexpr int kWaitMs = 20000;

class ContentImportLayout : public ::testing::Test
{
protected:
    ui::ContentImportPanel& openIn (int parentWidth, int parentHeight)
    {
        parent.setSize (parentWidth, parentHeight);
        panel = std::make_unique<ui::ContentImportPanel> (juce::File ("/tmp/Night Drive.quorvaneskin"),
                                                          juce::File ("/tmp/User Presets"), nullptr);
        parent.addAndMakeVisible (*panel);
        // Placed by hand this once; after later changes of the parent's size the card has to
        // follow by itself.
        panel->setBounds (ui::ContentImportPanel::placementIn (parent.getLocalBounds()));
        view = std::make_unique<PanelView> (*panel);
        return *panel;
    }

    juce::Image snapshot (const char* name) const
    {
        // At scale 1.0 an image pixel equals a component coordinate, which the pixel checks rely
        // on.
        const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f);
        saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", name);
        return image;
    }

    ScopedWatchdog watchdog { "a content import layout test", 120000 };
    // Declared before the panel, so the fake is still there when the panel is destroyed.
    FakeContentOperations fake;
    juce::Component parent;
    std::unique_ptr<ui::ContentImportPanel> panel;
    std::unique_ptr<PanelView> view;
};

TEST_F (ContentImportLayout, TheCardIsCentredAtMost700By490AndFollowsItsParent)
{
    // The card leaves 16 px on each side and stops growing at 700 x 490: 600 - 32 = 568, while
    // 1600 gives (1600 - 700) / 2 = 450. At 733 half of the remaining 33 px is cut to 16, and at
    // 735 half of 35 to 17.
    const struct
    {
        int width, height;
        juce::Rectangle<int> expected;
    } cases[] = {
        { 600, 400, { 16, 16, 568, 368 } },
        { 1600, 1000, { 450, 255, 700, 490 } },
        { 733, 523, { 16, 16, 700, 490 } },
        { 701, 301, { 16, 16, 669, 269 } },
        { 735, 525, { 17, 17, 700, 490 } }, // integer halves
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::ContentImportPanel::placementIn ({ c.width, c.height }), c.expected) << c.width << " x " << c.height;

    openIn (600, 400);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (16, 16, 568, 368));
    parent.setSize (1600, 1000);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (450, 255, 700, 490)) << "placed again when the parent resizes";
}

TEST_F (ContentImportLayout, RowsTitleTogglesDetailsAndButtonsInsideTheInset)
{
    openIn (600, 400); // 568 x 368: inner 528 x 328 from (20, 20)
    // The inner right edge is 20 + 528 = 548 and the bottom 348. The spinner thus starts at 548 -
    // 30 = 518, Cancel at 548 - 100 = 448, and Import 12 px further left at 448 - 12 - 120 = 316;
    // the button row begins at 348 - 32 = 316.
    EXPECT_EQ (view->spinner().getBounds(), juce::Rectangle<int> (518, 20, 30, 30));
    EXPECT_EQ (view->cancelButton().getBounds(), juce::Rectangle<int> (448, 316, 100, 32));
    EXPECT_EQ (view->importButton().getBounds(), juce::Rectangle<int> (316, 316, 120, 32));
    EXPECT_EQ (view->oneShotButton().getBounds(), juce::Rectangle<int> (20, 316, 110, 32));
    EXPECT_EQ (view->wavetableButton().getBounds(), juce::Rectangle<int> (140, 316, 110, 32));
    // Four toggles share the inner width evenly: 528 / 4 = 132.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (view->toggle (i).getBounds(), juce::Rectangle<int> (20 + 132 * i, 60, 132, 34)) << i;
    const auto& details = view->child<juce::TextEditor> (ui::importtext::kDetailsId);
    EXPECT_EQ (details.getBounds(), juce::Rectangle<int> (20, 102, 528, 202));
    EXPECT_EQ (details.getBottom(), view->cancelButton().getY() - 12) << "the details end 12 px above the buttons";
    EXPECT_TRUE (details.isReadOnly());
    EXPECT_TRUE (details.isMultiLine());

    parent.setSize (300, 300); // 268 x 268: inner 228 wide, each toggle at least 100 until the row runs out
    // An even share would be 228 / 4 = 57, below the minimum, so two toggles take 100 each, the
    // third gets the remaining 28 and the fourth nothing.
    const int widths[] { 100, 100, 28, 0 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (view->toggle (i).getWidth(), widths[i]) << i;
    EXPECT_EQ (details.getBottom(), view->cancelButton().getY() - 12);
}

TEST_F (ContentImportLayout, TheDarkCardFillsTheInsideAndOutlinesTheEdge)
{
    openIn (600, 400);
    const auto inspecting = snapshot ("content-import-inspecting.png");
    const int middle = inspecting.getHeight() / 2;
    // x = 8 lies between the outline and the 20 px inset, so no child covers the background there.
    EXPECT_EQ (inspecting.getPixelAt (8, middle).getARGB(), 0xff121211u);
    EXPECT_EQ (inspecting.getPixelAt (1, middle).getARGB(), 0xff3c3b3au);
    EXPECT_EQ (inspecting.getPixelAt (inspecting.getWidth() / 2, 1).getARGB(), 0xff3c3b3au);
    EXPECT_GT (inkPixels (inspecting, { 20, 20, 200, 30 }), 20) << "the title";

    PlanBuilder b;
    b.named ("Night Drive", 734003, "2").item (ContentKind::oneShots, "kick").item (ContentKind::skins, "night");
    // The preset depends on item 0, the one-shot added first, and this is what locks the one-shots
    // toggle checked below.
    b.item (ContentKind::presets, "p", "Night", { b.dependencyOn (0, "oneShots") });
    b.plan->notes.add ("Your current sound stays unchanged. A single selected skin is applied after a successful import; "
                       "you can switch skins in Settings.");
    fake.answerPlan (0, b.plan);
    // The answer reaches the card through the message loop, so hasPlan can only turn true while
    // messages are pumped.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return panel->hasPlan(); }, kWaitMs));
    const auto review = snapshot ("content-import-review.png");
    EXPECT_GT (inkPixels (review, view->toggle (2).getBounds()), 20) << "the locked one-shots toggle";

    parent.setSize (1600, 1000);
    panel->install();
    // Answers are numbered by request: 0 was the inspection and 1 is the installation just
    // started.
    fake.answerFailure (1, "Not enough free disk space. This needs about 700 KB free; 12 KB is available. Nothing was installed.");
    ASSERT_TRUE (pumpMessagesUntil ([this] { return view->importButton().getButtonText() == "Retry"; }, kWaitMs));
    snapshot ("content-import-failed.png");
}

TEST_F (ContentImportLayout, TheAudioKindQuestionShowsBothAnswers)
{
    openIn (600, 400);
    // The AUDIO_KIND_REQUIRED prefix makes the card ask for the audio kind and bring up the two
    // answer buttons.
    fake.answerFailure (0, "AUDIO_KIND_REQUIRED: Choose whether unlabelled audio is a One-shot or Wavetable. Use library.json for mixed audio types.");
    ASSERT_TRUE (pumpMessagesUntil ([this] { return view->wavetableButton().isVisible(); }, kWaitMs));
    const auto question = snapshot ("content-import-question.png");
    EXPECT_GT (inkPixels (question, view->oneShotButton().getBounds()), 10);
    EXPECT_GT (inkPixels (question, view->wavetableButton().getBounds()), 10);
}
} // namespace
} // namespace tarvelo::test
