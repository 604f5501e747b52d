/*
 * Opens the One Note part editor on an engine and checks its layout, texts, toggles, refresh and
 * painting. The rig restores a performance text into the engine, builds actions on it and creates
 * the editor from those actions when open() is called. Tests therefore set up the engine and any
 * replacement actions before opening, unless they are about the refresh itself. Controls are found
 * by component id, and clicks take effect once the message queue is pumped.
 */
#include "editor/onenote/OneNotePartEditor.h"

#include "editor/onenote/LayerSoundLine.h"
#include "editor/text/DefaultTypeface.h"
#include "phrases/LayerSoundPresets.h"
#include "phrases/OneNoteEngine.h"
#include "support/MessagePump.h"
#include "support/PerformanceTexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using tarvelo::onenote::Actions;
using tarvelo::onenote::Engine;

struct PartEditorRig
{
    explicit PartEditorRig (juce::String performance = tarvelo::test::enginePerformanceText (60))
    {
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE (engine.restorePerformance (performance));
    }

    // Each call replaces the previous editor, so references to it or its children end there. The
    // editor is built from the current actions object; swapping that object has to come first.
    Actions::Editor& open (float scale = 1.0f)
    {
        editor = std::make_unique<Actions::Editor> (*actions, scale);
        return *editor;
    }

    // open() must have run and the id must exist, as the pointer is dereferenced directly.
    juce::Component& child (const juce::String& id) { return *editor->findChildWithID (id); }
    juce::String tooltipOf (const juce::String& id)
    {
        return dynamic_cast<Actions::PartButton&> (child (id)).getTooltip();
    }

    // Declared in order of dependence: the editor is destroyed before the actions, and the actions
    // before the engine.
    Engine engine { 5 };
    // The randomizer does nothing but is not empty, and that is what keeps the sound toggle
    // enabled.
    std::unique_ptr<Actions> actions = std::make_unique<Actions> (engine, Actions::Callback(), Actions::Callback(),
                                                                   Actions::Callback ([] {}));
    std::unique_ptr<Actions::Editor> editor;
};

// Position and size are rounded separately, not the right and bottom edges. At 0.6 the rectangle
// (16, 293, 30, 30) becomes (10, 176, 18, 18).
juce::Rectangle<int> scaled (juce::Rectangle<int> design, float scale)
{
    return { juce::roundToInt (float (design.getX()) * scale), juce::roundToInt (float (design.getY()) * scale),
             juce::roundToInt (float (design.getWidth()) * scale), juce::roundToInt (float (design.getHeight()) * scale) };
}

TEST (OneNotePartEditor, ButtonsSitAtTheDesignRectanglesTimesTheScale)
{
    // The three part rows are 48 apart, with mute at x 157 and sound lock at x 263.
    const std::pair<const char*, juce::Rectangle<int>> layout[] {
        { "one-note.randomize.pattern", { 16, 293, 30, 30 } }, { "one-note.randomize.sound", { 170, 293, 30, 30 } },
        { "one-note.part0.mute", { 157, 115, 34, 30 } },       { "one-note.part1.mute", { 157, 163, 34, 30 } },
        { "one-note.part2.mute", { 157, 211, 34, 30 } },       { "one-note.part0.sound-lock", { 263, 115, 34, 30 } },
        { "one-note.part1.sound-lock", { 263, 163, 34, 30 } }, { "one-note.part2.sound-lock", { 263, 211, 34, 30 } },
    };
    for (const float scale : { 1.0f, 1.5f, 0.6f })
    {
        SCOPED_TRACE (scale);
        PartEditorRig rig;
        auto& editor = rig.open (scale);
        EXPECT_EQ (editor.getComponentID(), "quorvane.one-note-editor");
        EXPECT_EQ (editor.getWidth(), juce::roundToInt (344.0f * scale));
        EXPECT_EQ (editor.getHeight(), editor.getWidth());
        for (const auto& [id, design] : layout)
            EXPECT_EQ (rig.child (id).getBounds(), scaled (design, scale)) << id;
        int closeButtons = 0;
        for (auto* c : editor.getChildren())
            if (auto* button = dynamic_cast<Actions::PartButton*> (c);
                button != nullptr && button->getKind() == Actions::PartButton::Kind::close)
            {
                ++closeButtons;
                EXPECT_EQ (button->getBounds(), scaled ({ 295, 15, 30, 30 }, scale));
                EXPECT_EQ (button->getTooltip(), "Close One Note editor");
            }
        EXPECT_EQ (closeButtons, 1);
    }
}

// The row counts through the whole preset table. A row within a layer has to go through
// layerPresetTableRow first.
juce::String presetIdOf (int row)
{
    const auto& digest = tarvelo::onenote::kLayerSoundPresets[size_t (row)].digest;
    // The length is passed along, so the text need not end in a null character.
    return { digest.data(), digest.size() };
}

juce::String legacyText (int bank, juce::var presetIds = {})
{
    auto text = tarvelo::test::enginePerformanceText (60, bank);
    // A void presetIds, the default, leaves the generated text unedited.
    return presetIds.isVoid() ? text : tarvelo::test::editedPerformanceText (text, { { "soundPresetIds", presetIds } });
}

TEST (OneNotePartEditor, SoundLinesAndTooltipsFollowTheSoundBank)
{
    using tarvelo::onenote::layerPresetTableRow;
    const auto rowName = [] (int layer, int row)
    {
        const auto& name = tarvelo::onenote::kLayerSoundPresets[size_t (layerPresetTableRow (layer, row))].name;
        return juce::String (name.data(), name.size());
    };
    // Each layer gets a different row (2, 3 and 0), so a line that read another layer's choice
    // would show the wrong name.
    juce::Array<juce::var> chosen { presetIdOf (layerPresetTableRow (0, 2)), presetIdOf (layerPresetTableRow (1, 3)),
                                    presetIdOf (layerPresetTableRow (2, 0)) };
    {
        PartEditorRig rig { legacyText (tarvelo::onenote::kLoadedSoundBank) };
        rig.open();
        for (int layer = 0; layer < 3; ++layer)
        {
            EXPECT_EQ (rig.editor->getSoundLine (layer), "Selected preset");
            // With this bank there is one fixed text and no lock to show, whatever the layer.
            EXPECT_FALSE (rig.child ("one-note.part" + juce::String (layer) + ".sound-lock").isVisible());
        }
        EXPECT_EQ (rig.tooltipOf ("one-note.part1.mute"), "Selected preset - audible");
    }
    {
        PartEditorRig rig { legacyText (tarvelo::onenote::kRecipeSoundBank) };
        rig.open();
        for (int layer = 0; layer < 3; ++layer)
        {
            // The engine counts layer sounds from 0 and the text from 1, so sound 0 reads "Legacy
            // sound 1".
            EXPECT_EQ (rig.editor->getSoundLine (layer), "Legacy sound " + juce::String (rig.engine.getLayerSound (layer) + 1));
            EXPECT_TRUE (rig.child ("one-note.part" + juce::String (layer) + ".sound-lock").isVisible());
        }
    }
    {
        PartEditorRig rig { legacyText (tarvelo::onenote::kPresetSoundBank, chosen) };
        // Set before open(), so the editor has to show these states from the start, without
        // waiting for a refresh.
        rig.engine.setLayerMuted (1, true);
        rig.engine.setLayerSoundLocked (2, true);
        rig.open();
        EXPECT_EQ (rig.editor->getSoundLine (0), rowName (0, 2));
        EXPECT_EQ (rig.editor->getSoundLine (1), rowName (1, 3));
        EXPECT_EQ (rig.editor->getSoundLine (2), rowName (2, 0));
        EXPECT_EQ (rig.tooltipOf ("one-note.part1.mute"), rowName (1, 3) + " - muted");
        EXPECT_EQ (rig.tooltipOf ("one-note.part0.mute"), rowName (0, 2) + " - audible");
        // The lock's tooltip describes the present state: layer 2 is locked and says keep, layer 0
        // is unlocked and says allow.
        EXPECT_EQ (rig.tooltipOf ("one-note.part2.sound-lock"), "Keep this sound on the next roll");
        EXPECT_EQ (rig.tooltipOf ("one-note.part0.sound-lock"), "Allow this sound to change on the next roll");
        EXPECT_TRUE (dynamic_cast<juce::Button&> (rig.child ("one-note.part1.mute")).getToggleState());
    }
}

TEST (OneNotePartEditor, AnIdThatNamesNoRowOfTheLayerShowsNoSoundSelected)
{
    // The engine refuses such texts; the line still reads them safely.
    using tarvelo::onenote::layerPresetTableRow;
    Engine engine (2);
    // Three failures in one array: layer 0 has an unknown id, layer 1 has a real id that belongs
    // to layer 0, and layer 2 has no entry because the array holds only two.
    const auto performance = juce::JSON::parse (tarvelo::test::editedPerformanceText (
        engine.getPerformanceJson(),
        { { "soundBankVersion", 1 },
          { "soundPresetIds", juce::var (juce::Array<juce::var> { juce::var ("not-a-digest"),
                                                                  juce::var (presetIdOf (layerPresetTableRow (0, 1))) }) } }));
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ (tarvelo::onenote::layerSoundLine (engine, layer, false, performance), "No sound selected") << layer;
}

TEST (OneNotePartEditor, EveryPresetNameIsShownWithinTheLine)
{
    // Text widths depend on the font, so the typeface is fixed before anything is measured.
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    int widest = 0;
    for (size_t row = 0; row < tarvelo::onenote::kLayerSoundPresets.size(); ++row)
    {
        const auto layer = tarvelo::onenote::kLayerSoundPresets[row].layer;
        // Starts from a full set of ids and replaces only the one for this row's layer, so the
        // engine still accepts the text.
        auto ids = tarvelo::test::presetIdsOf (tarvelo::onenote::kPresetSoundBank);
        ids.getArray()->set (layer, presetIdOf (int (row)));
        PartEditorRig rig { legacyText (tarvelo::onenote::kPresetSoundBank, ids) };
        rig.open();
        const auto full = rig.editor->getSoundLine (layer);
        const auto shown = rig.editor->shownSoundLine (layer);
        const auto font = Actions::Editor::soundLineFont();
        EXPECT_LE (font.getStringWidthFloat (shown), 126.0f) << full;
        // 126 is the room for the line at scale 1. A wider name must be shortened with dots, while
        // a name that fits must appear unchanged.
        if (font.getStringWidthFloat (full) > 126.0f)
        {
            EXPECT_TRUE (shown.endsWith ("...")) << full;
            ++widest;
        }
        else
            EXPECT_EQ (shown, full);
    }
    // The count is only reported with the test result; no number of shortened names is required.
    RecordProperty ("namesWiderThanTheLine", widest);
}

TEST (OneNotePartEditor, TheDiceTogglesApplyTheRulesAndShowTheCorrectedState)
{
    PartEditorRig rig;
    rig.open();
    auto& pattern = dynamic_cast<juce::Button&> (rig.child ("one-note.randomize.pattern"));
    auto& sound = dynamic_cast<juce::Button&> (rig.child ("one-note.randomize.sound"));
    EXPECT_TRUE (pattern.getToggleState());
    EXPECT_FALSE (sound.getToggleState());
    EXPECT_TRUE (sound.isEnabled());

    // Switching off the only active option must turn the other one on, so a roll always has
    // something to do. The second click shows the same rule in the other direction.
    pattern.triggerClick();
    tarvelo::test::pumpPendingMessages();
    EXPECT_FALSE (pattern.getToggleState());
    EXPECT_TRUE (sound.getToggleState());

    sound.triggerClick();
    tarvelo::test::pumpPendingMessages();
    EXPECT_TRUE (pattern.getToggleState());
    EXPECT_FALSE (sound.getToggleState());
}

TEST (OneNotePartEditor, MuteAndLockClicksChangeTheEngineInOneEdit)
{
    PartEditorRig rig { legacyText (tarvelo::onenote::kRecipeSoundBank) };
    int brackets = 0;
    // Replaced before open(), because the editor is built from this object. Without a randomizer
    // the sound toggle has to be disabled.
    rig.actions = std::make_unique<Actions> (rig.engine, [&] { ++brackets; }, [&] { ++brackets; }, Actions::Callback());
    rig.open();
    EXPECT_FALSE (rig.child ("one-note.randomize.sound").isEnabled());
    dynamic_cast<juce::Button&> (rig.child ("one-note.part2.mute")).triggerClick();
    dynamic_cast<juce::Button&> (rig.child ("one-note.part1.sound-lock")).triggerClick();
    tarvelo::test::pumpPendingMessages();
    EXPECT_TRUE (rig.engine.isLayerMuted (2));
    EXPECT_TRUE (rig.engine.isLayerSoundLocked (1));
    // Two clicks, each with one call before and one after the change.
    EXPECT_EQ (brackets, 4);
    EXPECT_EQ (rig.tooltipOf ("one-note.part1.sound-lock"), "Keep this sound on the next roll");
}

TEST (OneNotePartEditor, ThePeriodicRefreshFollowsTheEngine)
{
    PartEditorRig rig;
    rig.open();
    auto& mute = dynamic_cast<juce::Button&> (rig.child ("one-note.part2.mute"));
    ASSERT_FALSE (mute.getToggleState());
    // This goes straight to the engine, past the actions and the editor, so only the editor's own
    // refresh can move the button.
    rig.engine.setLayerMuted (2, true);
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return mute.getToggleState(); }, 3000));
    EXPECT_EQ (rig.tooltipOf ("one-note.part2.mute"), "Selected preset - muted");
}

TEST (OneNotePartEditor, ARefreshAfterTheActionsAreGoneDismissesTheCallOut)
{
    PartEditorRig rig;
    auto& editor = rig.open();
    juce::Component parent;
    parent.setBounds (0, 0, 1200, 900);
    // The box refers to its content without owning it; the editor still belongs to the rig, which
    // outlives the box.
    juce::CallOutBox box (editor, { 500, 700, 40, 20 }, &parent);
    ASSERT_TRUE (box.isVisible());
    rig.actions.reset();
    // Called directly, so the test does not depend on when the next periodic refresh comes.
    editor.refresh();
    // The box is hidden through a posted message, hence the wait. The result is ignored because
    // the next line checks the same condition.
    tarvelo::test::pumpMessagesUntil ([&] { return ! box.isVisible(); }, 2000);
    EXPECT_FALSE (box.isVisible());
}

TEST (OneNotePartEditor, TheRenderShowsTheCardTheSeparatorAndAnOnMuteButton)
{
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    PartEditorRig rig;
    rig.engine.setLayerMuted (0, true);
    auto& editor = rig.open();
    // Taken at scale 1, so the pixel positions below are the editor's own coordinates.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    EXPECT_EQ (image.getPixelAt (5, 100).getARGB(), 0xff121211u);
    // Row 172 is halfway down the 344 pixel card, so x 0 there samples the straight left border,
    // clear of the corners.
    EXPECT_EQ (image.getPixelAt (0, 172).getARGB(), 0xff454541u);
    EXPECT_EQ (image.getPixelAt (100, 260).getARGB(), 0xff494946u);
    const auto mute = rig.child ("one-note.part0.mute").getBounds();
    // An active mute button shows its colour mixed half and half with the card. Red is midway
    // between 18 and 239, about 128, and the tolerance of 2 below absorbs rounding in the blend.
    const auto expected = juce::Colour (0xff121211).interpolatedWith (juce::Colour (0xffef8e84), 0.5f);
    const auto pixel = image.getPixelAt (mute.getX() + 3, mute.getY() + 3);
    EXPECT_NEAR (pixel.getRed(), expected.getRed(), 2);
    EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), 2);
    EXPECT_NEAR (pixel.getBlue(), expected.getBlue(), 2);
}
} // namespace
