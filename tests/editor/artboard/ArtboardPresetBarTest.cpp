/*
 * Tests the preset bar and the matrix button as they sit on an artboard. The fixture installs a
 * maker first, then builds a processor and an artboard, whose bar comes from that maker. Tests
 * call the bar's callbacks directly and read the effect back from the processor, its undo history
 * or the artboard's open pages. The button is driven by synthetic mouse events and checked through
 * page state and pixels. Timers of artboards built here are stopped, so their ticks happen where a
 * test asks for one.
 */
#include "editor/artboard/ArtboardFixture.h"

#include "editor/EditorPresetBar.h"
#include "editor/controls/SyntheticMouse.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "engine/notes/ArpSettings.h"
#include "pages/presets/PresetBar.h"
#include "parameters/ParameterLookup.h"

#include "support/ImageSnapshots.h"

#include <stdexcept>

namespace tarvelo::ui::test
{
namespace
{
// Bit 0 is the arpeggiator's on bit. OR-ing it into the default word changes nothing else, so a
// test can show that switching off restores exactly the default word.
constexpr std::uint32_t kArpeggiatorOn = 1u;
constexpr std::uint32_t kArpeggiatorWordOn = dsp::ArpSettings::kDefaultWord | kArpeggiatorOn;

// Installs the shell's preset bar maker for the fixture's artboards and removes it afterwards.
struct ScopedPresetBarMaker
{
    // An artboard gets its bar when it is built, so this object has to exist before the artboard
    // does. The empty maker installed at the end keeps later tests from inheriting this one.
    ScopedPresetBarMaker() { installEditorPresetBar(); }
    ~ScopedPresetBarMaker() { installPresetBarMaker ({}); }
};

// An editor that counts the bank files it is asked to import.
class CountingEditor : public TarveloAudioProcessorEditor
{
public:
    using TarveloAudioProcessorEditor::TarveloAudioProcessorEditor;
    // Records the request and does not call the base class, so no bank is read and the file's
    // contents do not matter.
    void importPresetBank (const juce::File& file) override
    {
        ++imports;
        lastImport = file;
    }

    int imports = 0;
    juce::File lastImport;
};

// Members are built in declaration order and destroyed in reverse, and the tests depend on that.
// The folder exists before the environment variable names it, the variable is set before the
// processor is built, and the maker is installed before the artboard. At the end the artboard goes
// before the processor it refers to.
class ArtboardPresetBarTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so the artboard already exists. With its timer
    // stopped, refresh counts and undo counts depend only on what the test does.
    ArtboardPresetBarTest() { artboard->stopTimer(); }

    PresetBar& bar()
    {
        // The cast gives null both for a missing bar and for a component of another type. Throwing
        // turns either case into a test failure, and callers can use the reference without a
        // check.
        auto* found = dynamic_cast<PresetBar*> (artboard->getPresetBar());
        if (found == nullptr)
            throw std::logic_error ("no preset bar");
        return *found;
    }

    static int darkPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Counts what the ink helper leaves out at threshold 0.5. An area of 210 by 28 has 5880
        // pixels, so if the helper counts 5700 of them the result is 180. The area's full size is
        // used without clipping, so keep it inside the image.
        return area.getWidth() * area.getHeight() - tarvelo::test::inkPixels (image, area, 0.5f);
    }

    // Tests compare this with a value read just before the action, so steps left by their own
    // setup do not matter.
    std::size_t undoSteps() { return processor.getEditHistory().undoSize(); }

    juce::AudioProcessorParameter& parameter (const char* id)
    {
        // The looked-up index goes straight into the parameter list, so the id must be one the
        // lookup knows.
        return *processor.getParameters()[state::parameterIndexOf (std::string_view (id))];
    }

    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    ScopedPresetBarMaker maker;
    TarveloAudioProcessor processor;
    std::unique_ptr<EditorArtboard> artboard = std::make_unique<EditorArtboard> (processor, false);
};
} // namespace

//================================================================================= preset bar

TEST_F (ArtboardPresetBarTest, TheBarSitsOnTheArtboardWithItsVersionAndEveryCallback)
{
    auto& presetBar = bar();
    EXPECT_EQ (presetBar.getParentComponent(), artboard.get());
    EXPECT_TRUE (presetBar.isVisible());
    // The text is a literal, so it has to change together with the version the bar shows.
    EXPECT_EQ (presetBar.getVersionText(), "v1.2.0");
    EXPECT_EQ (presetBar.host.getComponent(), artboard.get());
    // Compares addresses: the bar must use the artboard's own look-and-feel object, not an equal
    // copy.
    EXPECT_EQ (&presetBar.getLookAndFeel(), &artboard->getLookAndFeel());
    // All ten callbacks are joined in one condition, so a failure says that at least one is empty
    // but not which.
    EXPECT_TRUE (presetBar.menuAreaFor && presetBar.getPitchWheelRange && presetBar.setPitchWheelRange
                 && presetBar.isLightCpuMode && presetBar.toggleLightCpuMode && presetBar.isOneNoteEnabled
                 && presetBar.toggleOneNote && presetBar.importBank && presetBar.showEffects && presetBar.showMainPanel);
}

TEST_F (ArtboardPresetBarTest, WithoutAnInstalledMakerThereIsNoBar)
{
    // Affects only artboards built from here on; the fixture's artboard already has its bar. That
    // is why a second artboard is needed for the null check and for the tick without a bar.
    installPresetBarMaker ({});
    EditorArtboard bare (processor, false);
    bare.stopTimer();
    EXPECT_EQ (bare.getPresetBar(), nullptr);
    bare.refreshTick(); // no bar to refresh
}

TEST_F (ArtboardPresetBarTest, TurningOneNoteOnSwitchesTheArpeggiatorOffInOneUndoStep)
{
    processor.setArpeggiatorWord (kArpeggiatorWordOn);
    ASSERT_FALSE (processor.getOneNote().isEnabled());
    // Read after the arpeggiator word is set, so a step made by that setup is not counted as part
    // of the toggle.
    const auto before = undoSteps();

    bar().toggleOneNote();
    EXPECT_TRUE (bar().isOneNoteEnabled());
    EXPECT_EQ (processor.getArpeggiatorWord(), dsp::ArpSettings::kDefaultWord) << "only bit 0 is cleared";
    EXPECT_EQ (undoSteps(), before + 1);

    // A single undo has to bring back both changes. If the toggle recorded One Note and the
    // arpeggiator word separately, one of the two expectations below would fail.
    ASSERT_TRUE (processor.undo());
    EXPECT_FALSE (processor.getOneNote().isEnabled());
    EXPECT_EQ (processor.getArpeggiatorWord(), kArpeggiatorWordOn);
}

TEST_F (ArtboardPresetBarTest, TurningOneNoteOffLeavesTheArpeggiatorWordAsItWas)
{
    // One Note goes on before the arpeggiator does, because turning it on clears bit 0 and would
    // undo the setup. The second toggle then shows that turning it off neither sets nor clears
    // that bit.
    bar().toggleOneNote();
    ASSERT_TRUE (processor.getOneNote().isEnabled());
    processor.setArpeggiatorWord (kArpeggiatorWordOn);
    const auto before = undoSteps();

    bar().toggleOneNote();
    EXPECT_FALSE (bar().isOneNoteEnabled());
    EXPECT_EQ (processor.getArpeggiatorWord(), kArpeggiatorWordOn);
    EXPECT_EQ (undoSteps(), before + 1);
}

TEST_F (ArtboardPresetBarTest, LightCpuTogglesAsOneUndoStep)
{
    ASSERT_FALSE (bar().isLightCpuMode());
    const auto before = undoSteps();
    bar().toggleLightCpuMode();
    EXPECT_TRUE (bar().isLightCpuMode());
    EXPECT_TRUE (processor.isLightCpuModeRequested());
    EXPECT_EQ (undoSteps(), before + 1);

    ASSERT_TRUE (processor.undo());
    EXPECT_FALSE (processor.isLightCpuModeRequested());
}

TEST_F (ArtboardPresetBarTest, ThePitchWheelRangeReadsAndWritesTwentyFourths)
{
    artboard->setUiModel (&processor);
    // The parameters hold the range as a fraction of 24: 0.5 reads back as 12 and 0.25 as 6. Using
    // different values for up and down shows that the flag picks the right one.
    parameter ("pitchbend.range.up").setValueNotifyingHost (0.5f);
    parameter ("pitchbend.range.down").setValueNotifyingHost (0.25f);
    EXPECT_EQ (bar().getPitchWheelRange (true), 12);
    EXPECT_EQ (bar().getPitchWheelRange (false), 6);

    const auto before = undoSteps();
    // Writes 18 / 24 = 0.75 to the downward parameter. The upward one has to stay at 0.5, and the
    // write may add just one undo step.
    bar().setPitchWheelRange (false, 18);
    EXPECT_FLOAT_EQ (parameter ("pitchbend.range.down").getValue(), 18.0f / 24.0f);
    EXPECT_FLOAT_EQ (parameter ("pitchbend.range.up").getValue(), 0.5f);
    EXPECT_EQ (bar().getPitchWheelRange (false), 18);
    EXPECT_EQ (undoSteps(), before + 1) << "one gesture";
}

TEST_F (ArtboardPresetBarTest, ShowMainPageFollowsTheProductionFlagAndShowEffectsOpensEffects)
{
    bar().showMainPanel();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::classicMain));
    bar().showEffects();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::classicEffects));

    // Opening a production page sets a flag that closing it does not clear. After these two calls
    // no effects page is open, yet the same two callbacks now lead to the production pages instead
    // of the classic ones.
    artboard->openProductionEffects();
    artboard->closeEffects();
    bar().showMainPanel();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::productionMain));
    bar().showEffects();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::productionEffects));
}

TEST_F (ArtboardPresetBarTest, TheMenuAreaIsTheEnvironmentsOrEmpty)
{
    auto& presetBar = bar();
    // With no provider set, the callback has to answer with an empty rectangle rather than call an
    // empty function.
    EXPECT_TRUE (presetBar.menuAreaFor (&presetBar).isEmpty());
    juce::Component* asked = nullptr;
    artboard->setMenuAreaProvider ([&asked] (juce::Component& component)
                                   {
                                       asked = &component;
                                       return juce::Rectangle<int> (10, 20, 300, 400);
                                   });
    EXPECT_EQ (presetBar.menuAreaFor (&presetBar), juce::Rectangle<int> (10, 20, 300, 400));
    EXPECT_EQ (asked, &presetBar);
    // The provider is still set here, so the empty result comes from the null component alone: the
    // provider takes a reference and cannot be asked about null.
    EXPECT_TRUE (presetBar.menuAreaFor (nullptr).isEmpty());
}

TEST_F (ArtboardPresetBarTest, ABankFileReachesTheEditorOnceAndNothingWithoutOne)
{
    const auto file = temp.file ("bank.qvbank");
    bar().importBank (file); // no editor above this artboard: nothing happens

    // The editor builds its own artboard, so this bar does have an editor above it. The earlier
    // call was made before this editor existed and cannot have added to its count.
    CountingEditor editor (processor, TarveloAudioProcessorEditor::standardLayout);
    auto* editorBar = dynamic_cast<PresetBar*> (editor.getArtboard().getPresetBar());
    ASSERT_NE (editorBar, nullptr);
    editorBar->importBank (file);
    EXPECT_EQ (editor.imports, 1);
    EXPECT_EQ (editor.lastImport, file);
}

TEST_F (ArtboardPresetBarTest, TheEditorsLightCpuToggleRefreshesItsButton)
{
    CountingEditor editor (processor, TarveloAudioProcessorEditor::standardLayout);
    auto* editorBar = dynamic_cast<PresetBar*> (editor.getArtboard().getPresetBar());
    ASSERT_NE (editorBar, nullptr);
    // The search covers only the editor's direct children, so the button has to stay one of them
    // to be found.
    auto* button = dynamic_cast<juce::Button*> (editor.findChildWithID ("quorvane.light-cpu"));
    ASSERT_NE (button, nullptr);
    const auto before = undoSteps();
    // The change goes through the bar, not the button, and no tick is run in between, so the
    // toggle itself has to bring the button's state up to date.
    editorBar->toggleLightCpuMode();
    EXPECT_TRUE (processor.isLightCpuModeRequested());
    EXPECT_TRUE (button->getToggleState());
    EXPECT_EQ (undoSteps(), before + 1);
}

TEST_F (ArtboardPresetBarTest, TheTickRefreshesTheBarsPresetName)
{
    int refreshes = 0;
    // The replacement maker returns a plain component with a counting refresh callback. The
    // counter is declared before the artboard that uses it, so the captured reference stays valid
    // for that artboard's whole life.
    installPresetBarMaker ([&refreshes] (wireframe::QuorvaneLookAndFeel&, state::PresetManager&, const juce::String&,
                                         juce::Component&, PresetBarCallbacks)
                           {
                               PresetBarView made;
                               made.component = std::make_unique<juce::Component>();
                               made.refreshName = [&refreshes] { ++refreshes; };
                               return made;
                           });
    EditorArtboard counted (processor, false);
    counted.stopTimer();
    counted.refreshTick();
    counted.refreshTick();
    // Exactly two, so building the artboard must not refresh the name by itself.
    EXPECT_EQ (refreshes, 2);
}

//============================================================================== matrix button

TEST_F (ArtboardPresetBarTest, TheMatrixButtonSitsBesideTheKeyboard)
{
    auto& button = artboard->getMatrixButton();
    EXPECT_EQ (button.getComponentID(), "mod.matrix");
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (1754, 838, 128, 42));
    EXPECT_EQ (button.getParentComponent(), artboard.get());
    EXPECT_TRUE (button.isVisible());
    EXPECT_EQ (artboard->findChildWithID ("mod.matrix"), &button);
}

TEST_F (ArtboardPresetBarTest, ClickingTheMatrixButtonTwiceOpensThenClosesTheMatrixPage)
{
    auto& button = artboard->getMatrixButton();
    SyntheticMouse mouse (button);
    mouse.press();
    mouse.release();
    // One press and release is a click that opens the page; the same click again closes it. The
    // button's active state has to follow the page both times.
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::modMatrix));
    EXPECT_TRUE (button.isActive());

    mouse.press();
    mouse.release();
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::modMatrix));
    EXPECT_FALSE (button.isActive());
    // No production page was opened in this test, so closing the matrix page leaves nothing in its
    // place. The next test covers the other case.
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::productionMain));
}

TEST_F (ArtboardPresetBarTest, WithTheProductionFlagTheCloseReopensTheProductionPage)
{
    // Opening the production panel sets the flag that decides what closing the matrix page does.
    // The first click replaces the panel and the second one brings it back.
    artboard->openProductionPanel();
    SyntheticMouse mouse (artboard->getMatrixButton());
    mouse.press();
    mouse.release();
    ASSERT_TRUE (artboard->isOpen (ArtboardPage::modMatrix));
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::productionMain));

    mouse.press();
    mouse.release();
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::modMatrix));
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::productionMain));
}

TEST_F (ArtboardPresetBarTest, AReleaseOutsideTheMatrixButtonOpensNothing)
{
    SyntheticMouse mouse (artboard->getMatrixButton());
    // One point left of the button, one below and one to its right. The button is 128 by 42, and
    // its right and bottom edges are exclusive, so x = 128 and y = 42 are the first coordinates
    // outside.
    for (const auto outside : { juce::Point<float> (-3.0f, 20.0f), juce::Point<float> (20.0f, 42.0f),
                                juce::Point<float> (128.0f, 10.0f) })
    {
        mouse.press();
        mouse.releaseAt (outside);
    }
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::modMatrix));
    // The list of openings also rules out a page that was opened and closed again, which the check
    // above would miss.
    EXPECT_TRUE (artboard->getOpenings().empty());
}

TEST_F (ArtboardPresetBarTest, HoverFollowsTheMouse)
{
    auto& button = artboard->getMatrixButton();
    SyntheticMouse mouse (button);
    // Calls the handler directly with a hand-made event, so hover does not depend on where the
    // real pointer is.
    button.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                         0.0f, 0.0f, &button, &button, juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_TRUE (button.isHovered());
    mouse.exit();
    EXPECT_FALSE (button.isHovered());
}

TEST_F (ArtboardPresetBarTest, TheActiveButtonIsLitInsideItsPanel)
{
    auto& button = artboard->getMatrixButton();
    // At scale 1 without clipping, image pixels match component coordinates, which the fixed
    // sample points below rely on. The first image must be taken before the button is made active.
    const auto render = [&button]
    { return button.createComponentSnapshot (button.getLocalBounds(), false, 1.0f); };
    const auto inactive = render();
    button.setActive (true);
    const auto active = render();
    tarvelo::test::saveSnapshotIfAsked (inactive, "QUORVANE_SNAPSHOT_DIR", "matrix-button-inactive.png");
    tarvelo::test::saveSnapshotIfAsked (active, "QUORVANE_SNAPSHOT_DIR", "matrix-button-active.png");

    // (6, 6): inside the lit rectangle, clear of the caption.
    EXPECT_EQ (active.getPixelAt (6, 6), juce::Colour (0xffe8e8e8));
    EXPECT_NE (inactive.getPixelAt (6, 6), active.getPixelAt (6, 6));
    // The outline one pixel in from the lit rectangle's top edge.
    EXPECT_LT (active.getPixelAt (64, 2).getBrightness(), 0.5f);
    // The caption is drawn in both states.
    const juce::Rectangle<int> captionBand { 20, 14, 88, 14 };
    EXPECT_GT (tarvelo::test::inkPixels (inactive, captionBand, 0.0f), 0);
}

TEST_F (ArtboardPresetBarTest, TheArtboardWithItsBarAndMatrixButtonRenders)
{
    // Opening and closing the matrix page first checks that the artboard still draws its bar and
    // button afterwards. No production page was opened, so none comes back to cover them.
    artboard->openModMatrix (-1);
    artboard->closeModMatrix();
    const auto image = artboard->createComponentSnapshot (artboard->getLocalBounds(), true, 1.0f);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "artboard-preset-bar.png");
    EXPECT_EQ (image.getWidth(), 2016);
    // Dark ink in the bar's wordmark and in the matrix button's caption.
    EXPECT_GT (darkPixels (image, { 64 + 616, 826 + 19, 210, 28 }), 100);
    // The area starts at 1764, 850, which is 10 and 12 pixels inside the button's bounds, so the
    // button's edges do not count as caption ink.
    EXPECT_GT (darkPixels (image, { 1754 + 10, 838 + 12, 108, 18 }), 50);
}
} // namespace tarvelo::ui::test
