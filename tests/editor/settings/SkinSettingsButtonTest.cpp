/*
 * Checks the settings button from menu building to result dispatch, painting and delayed opening,
 * with no popup on screen. A fixture owns a temporary settings file, a skin preference on that
 * file and a button that records menus instead of showing them. The menu tests set callbacks and
 * state, build a menu and read its items back through small lookup helpers. The dispatch tests
 * feed item ids straight to the button and compare a log of callback calls or the stored
 * preference. Clicks and refresh completions travel through the message queue, so those tests must
 * pump it before they look at the outcome.
 */
#include "editor/looks/UiPalette.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/SkinSettingsButton.h"
#include "editor/settings/VisualizerPreference.h"

#include "support/ImageSnapshots.h"
#include "support/EditorSettingsFolder.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace tarvelo::skin
{
namespace
{
// Counts the menus the button would show, with the ids they were built with.
class RecordingButton : public SkinSettingsButton
{
public:
    using SkinSettingsButton::SkinSettingsButton;
    // Takes the place of the real popup, so a click can run to its end in a test. The menu is
    // dropped and one id list is stored per call, which makes shown.size() the number of requests
    // that got through.
    void showMenu (juce::PopupMenu, juce::StringArray skinIds) override { shown.push_back (skinIds); }
    std::vector<juce::StringArray> shown;
};

// Holds copies and flags rather than pointers into the menu, so a list taken from a temporary
// menu, as in entriesOf (build()), stays valid after that menu is gone.
struct Entry
{
    int id;
    juce::String text;
    bool enabled, ticked, hasImage, isSeparator, hasSubMenu;
};

// Reads one level only: the false passed to the iterator keeps it out of submenus, so an index in
// the result is the position in that menu, separators included. The initializer is positional and
// must follow the field order of Entry.
std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.image != nullptr,
                             item.isSeparator, item.subMenu != nullptr });
    }
    return entries;
}

// Returns the first match on this level, or nullptr. The pointer leads into the menu, so the menu
// must be kept in a variable for as long as the item is used.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

// Unlike findItem this descends into submenus, so an entry can be found from the top menu wherever
// it is nested. The result points into the menu here too.
const juce::PopupMenu::Item* findId (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID == id)
            return &it.getItem();
    return nullptr;
}

// Looks up a submenu by the text of its parent entry. When there is none, the test is marked as
// failed but goes on with an empty menu, so callers can use the reference without a null check.
const juce::PopupMenu& subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    const auto* item = findItem (menu, text);
    if (item == nullptr || item->subMenu == nullptr)
    {
        ADD_FAILURE() << "no submenu " << text;
        // Static, because the reference handed out must outlive this call.
        static const juce::PopupMenu empty;
        return empty;
    }
    return *item->subMenu;
}

ExpansionSkin expansion (const juce::String& id, const juce::String& name)
{
    ExpansionSkin skin;
    skin.id = id;
    skin.name = name;
    return skin;
}

// Declaration order matters: the preference takes its file from the folder, and the button is
// built on the preference, so destruction runs in the reverse order. The button sits in an
// optional so that a test can replace it with emplace or destroy it early with reset.
class SettingsButtonTest : public ::testing::Test
{
protected:
    test::EditorSettingsFolder folder;
    SkinPreference preference { folder.temp.file ("appearance.settings") };
    std::optional<RecordingButton> button { std::in_place, preference };
    juce::StringArray ids;

    // ids is handed over without being cleared, and it then holds the ids of the latest build.
    // Tests that build repeatedly and check its size rely on buildMenu replacing the contents, not
    // appending.
    juce::PopupMenu build() { return button->buildMenu (ids); }
};

TEST_F (SettingsButtonTest, TheConstructorSetsNamesFocusTooltipAndTheMenuColours)
{
    EXPECT_EQ (button->getName(), "Settings");
    EXPECT_EQ (button->getComponentID(), "quorvane.settings");
    EXPECT_EQ (button->getTitle(), "QUORVANE settings");
    EXPECT_EQ (button->getDescription(), "Choose a skin, visualizer or interface size");
    EXPECT_EQ (button->getTooltip(), "Settings");
    EXPECT_TRUE (button->getWantsKeyboardFocus());
    EXPECT_EQ (button->currentSkinId, "silver-console");
    // A new button offers no built-in skin until it is told which are available. Index 0 to 2 of
    // this array belongs to menu ids 1 to 3.
    EXPECT_EQ (button->builtInAvailable, (std::array<bool, 3> {}));

    auto& look = button->getMenuLook();
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff121211));
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), juce::Colour (0xffdce0de));
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xffef8e84));
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xffef8e84).withAlpha (0.18f));
}

// The palette is shared state, so the test works on a copy and puts the saved one back at the end.
// The checks are EXPECT, which do not return early, so a failed one still lets the restoring line
// run.
TEST_F (SettingsButtonTest, TheMenuAccentIsReadAtConstructionFromThePalette)
{
    const auto saved = ui::uiPalette();
    auto palette = saved;
    palette.accent = juce::Colour (0xff112233); // the skins' orange: not the menu's
    ui::applyUiPalette (palette);
    EXPECT_EQ (RecordingButton (preference).getMenuLook().findColour (juce::PopupMenu::highlightedTextColourId),
               juce::Colour (0xffef8e84));

    palette.menuAccent = juce::Colour (0xff30a0c0);
    ui::applyUiPalette (palette);
    RecordingButton fresh (preference);
    EXPECT_EQ (fresh.getMenuLook().findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xff30a0c0));
    // The fixture's button was built before the palette changed and must keep its old accent,
    // while the one built afterwards has the new one.
    EXPECT_EQ (button->getMenuLook().findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xffef8e84))
        << "read once";
    juce::StringArray freshIds;
    const auto menu = fresh.buildMenu (freshIds);
    // The update entry carries a colour of its own besides the look's colours, and it has to match
    // the accent of the button that built the menu.
    EXPECT_EQ (findId (menu, settingsmenu::kCheckForUpdate)->colour, juce::Colour (0xff30a0c0));
    ui::applyUiPalette (saved);
}

TEST_F (SettingsButtonTest, TheSkinSubmenuFollowsAvailabilityExpansionsAndStatus)
{
    // One row is the state given to a new button and the exact list of entries its Skin submenu
    // must then have, in order. The flag means ticked for skin ids, enabled for 30 and -2, and is
    // not looked at for 0 and -1.
    struct Setup
    {
        const char* name;
        std::array<bool, 3> available;
        juce::String current;
        int expansions;
        bool canRemove;
        juce::String status;
        std::vector<std::pair<int, bool>> expected; // id (0 separator, -1 status, -2 remove submenu), enabled or ticked
    };
    // In the "expansions" row only the first built-in is available, giving id 1. The expansions
    // are numbered from 6000 by position, so expansion.b is 6001 and ticked as the current skin.
    // In "nothing" the separator before the install entry stays although no skin precedes it. In
    // "expansions, no removal" the current skin is not available, so no entry is ticked.
    const std::vector<Setup> setups {
        { "nothing", {}, "silver-console", 0, false, {}, { { 0, false }, { 30, true } } },
        { "built-ins", { true, true, true }, "ember-walnut", 0, false, {},
          { { 1, false }, { 2, true }, { 3, false }, { 0, false }, { 30, true } } },
        { "black only", { false, false, true }, "black-console", 0, false, {}, { { 3, true }, { 0, false }, { 30, true } } },
        { "expansions", { true, false, false }, "expansion.b", 2, true, {},
          { { 1, false }, { 0, false }, { 6000, false }, { 6001, true }, { 0, false }, { 30, true }, { -2, true } } },
        { "expansions, no removal", {}, "silver-console", 2, false, {},
          { { 0, false }, { 6000, false }, { 6001, false }, { 0, false }, { 30, true }, { -2, false } } },
        { "status", { true, false, false }, "silver-console", 0, false, "Loading black-console; loading screen shown",
          { { -1, false }, { 0, false }, { 1, true }, { 0, false }, { 30, true } } },
    };
    for (const auto& setup : setups)
    {
        SCOPED_TRACE (setup.name);
        // A new button for each row, so that a callback set for one row, such as
        // removeSkinRequested, cannot enable entries in the next.
        button.emplace (preference);
        // Needed in each row, since the install entry is expected to be enabled throughout.
        button->installSkin = [] {};
        button->builtInAvailable = setup.available;
        button->currentSkinId = setup.current;
        button->setStatusText (setup.status);
        std::vector<ExpansionSkin> skins;
        for (int i = 0; i < setup.expansions; ++i)
            skins.push_back (expansion (i == 0 ? "expansion.a" : "expansion.b", i == 0 ? "Alpha" : "Beta"));
        button->setExpansionSkins (std::move (skins));
        if (setup.canRemove)
            button->removeSkinRequested = [] (const juce::String&, const juce::String&) {};

        const auto menu = build();
        const auto entries = entriesOf (subMenu (menu, "Skin"));
        // An ASSERT, because the loop below uses one index for both lists and would read past the
        // end of expected if the menu were longer.
        ASSERT_EQ (entries.size(), setup.expected.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto [id, flag] = setup.expected[i];
            const auto& e = entries[i];
            if (id == 0)
                EXPECT_TRUE (e.isSeparator) << i;
            else if (id == -1)
            {
                EXPECT_EQ (e.text, setup.status);
                EXPECT_FALSE (e.enabled);
            }
            else if (id == -2)
            {
                EXPECT_EQ (e.text, "Remove skin");
                EXPECT_TRUE (e.hasSubMenu);
                EXPECT_EQ (e.enabled, flag);
            }
            else if (id == 30)
            {
                // The ending is the single character U+2026, not three full stops as in "Import
                // content...", so the two spellings do not compare equal.
                EXPECT_EQ (e.text, juce::String ("Install skin") + juce::String::charToString (0x2026));
                EXPECT_EQ (e.enabled, flag);
            }
            else
            {
                EXPECT_EQ (e.id, id) << i;
                EXPECT_EQ (e.ticked, flag) << i;
                EXPECT_TRUE (e.enabled);
            }
        }
        // The id list covers expansions only; built-in skins have fixed ids and add nothing to it.
        EXPECT_EQ (ids.size(), setup.expansions);
    }
}

TEST_F (SettingsButtonTest, ExpansionEntriesCarryOnlyValidPreviewsAndTheirRemovalEntries)
{
    // The order given here sets the numbers: Alpha at position 0 becomes 6000 for choosing and
    // 7000 for removing, Beta 6001 and 7001.
    button->setExpansionSkins ({ expansion ("expansion.a", "Alpha"), expansion ("expansion.b", "Beta") });
    juce::Image preview (juce::Image::ARGB, 64, 64, true);
    // Beta has a map entry, but its image is a null one. That must leave the menu item without a
    // picture, just as if no preview had been given.
    button->setPreviewImages ({ { "expansion.a", preview }, { "expansion.b", juce::Image() } });
    const auto menu = build();
    EXPECT_EQ (ids, juce::StringArray ({ "expansion.a", "expansion.b" }));
    const auto& skins = subMenu (menu, "Skin");
    EXPECT_NE (findId (skins, 6000)->image, nullptr);
    EXPECT_EQ (findId (skins, 6001)->image, nullptr);
    EXPECT_EQ (findId (skins, 6000)->text, "Alpha");

    const auto& removal = subMenu (skins, "Remove skin");
    const auto entries = entriesOf (removal);
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_EQ (entries[0].id, 7000);
    EXPECT_EQ (entries[1].text, "Beta");
    EXPECT_FALSE (entries[1].enabled) << "without its callback";
}

TEST_F (SettingsButtonTest, TheTopMenuHeaderLinksAndEmptyCallbacks)
{
    auto entries = entriesOf (build());
    ASSERT_FALSE (entries.empty());
    EXPECT_EQ (entries[0].text, "Check for Update") << "an empty version text gives no header";
    EXPECT_FALSE (entries[0].enabled) << "no address in this build";

    // The full top level when no callback is set. Empty strings stand for separators. The welcome
    // tour and About entries do not appear at all in this state, whereas the other commands are
    // listed but disabled.
    const std::vector<juce::String> texts { "Check for Update", "Expansions", "", "Skin", "Interface size", "Visualizer",
                                            "Macro MIDI mapping", "Pitch wheel range", "Light CPU Mode", "",
                                            "Open user presets folder", "Initialize preset", "Set as default",
                                            "Import content...", "Export user presets..." };
    ASSERT_EQ (entries.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ (entries[i].text, texts[i]) << i;
        // Skin and Visualizer can be opened without a callback, and separators report themselves
        // as enabled, so these are the exceptions to the disabled rest.
        const auto alwaysEnabled = texts[i] == "Skin" || texts[i] == "Visualizer" || texts[i].isEmpty();
        EXPECT_EQ (entries[i].enabled, alwaysEnabled) << texts[i];
    }

    button->setVersionText ("v1.2.0");
    button->replayWelcomeTour = [] {};
    button->showAbout = [] {};
    button->openUserPresetsFolder = [] {};
    button->toggleLightCpuMode = [] {};
    // Two callbacks serve one entry: isLightCpuMode supplies the tick and toggleLightCpuMode makes
    // the entry usable.
    button->isLightCpuMode = [] { return true; };
    const auto menu = build();
    entries = entriesOf (menu);
    const auto* header = findItem (menu, "QUORVANE v1.2.0");
    ASSERT_NE (header, nullptr);
    EXPECT_TRUE (header->isSectionHeader);
    EXPECT_EQ (entries.back().id, settingsmenu::kAbout);
    EXPECT_EQ (entries.back().text, "About QUORVANE");
    // Counted from the end, because the header that the version text adds shifts the positions
    // from the front. The last three entries are the tour, a separator and About.
    EXPECT_TRUE (entries[entries.size() - 2].isSeparator);
    EXPECT_EQ (entries[entries.size() - 3].text, "Replay welcome tour");
    EXPECT_TRUE (findId (menu, settingsmenu::kOpenUserPresetsFolder)->isEnabled);
    EXPECT_TRUE (findId (menu, settingsmenu::kLightCpuMode)->isTicked);
    EXPECT_TRUE (findId (menu, settingsmenu::kLightCpuMode)->isEnabled);
}

TEST_F (SettingsButtonTest, MacroSubmenusShowTheMappingAndTheLearn)
{
    // Macros are counted from 0 in callbacks and from 1 in the menu, so index 2 appears as "Macro
    // 3". A controller of -1 means unassigned.
    button->macroControllerFor = [] (int m) { return m == 2 ? 7 : -1; };
    button->learnMacroController = [] (int) {};
    button->learningMacro = [] { return 2; };
    const auto menu = build();
    const auto& mapping = subMenu (menu, "Macro MIDI mapping");
    EXPECT_TRUE (findItem (menu, "Macro MIDI mapping")->isEnabled);
    EXPECT_NE (findItem (mapping, "Macro 1 - Unassigned"), nullptr);
    const auto& third = subMenu (mapping, "Macro 3 - CC 7");
    const auto entries = entriesOf (third);
    // 123 is the learn entry, the unassign entry, a separator and the controllers 0 to 119. MIDI
    // keeps 120 to 127 for channel mode messages.
    ASSERT_EQ (entries.size(), 123u);
    // Learn ids are 100 plus the macro index and unassign ids 110 plus it, hence 102 and 112 for
    // index 2.
    EXPECT_EQ (entries[0].id, 102);
    EXPECT_EQ (entries[0].text, "Waiting for MIDI CC...");
    EXPECT_TRUE (entries[0].ticked);
    EXPECT_EQ (entries[1].id, 112);
    EXPECT_FALSE (entries[1].enabled) << "no setter";
    EXPECT_TRUE (entries[2].isSeparator);
    for (int k = 0; k < 120; ++k)
    {
        // A mapping id is 1000 + 128 * macro + controller. For index 2 the block starts at 1256,
        // so the ticked controller 7 has id 1263.
        EXPECT_EQ (entries[size_t (3 + k)].id, 1000 + 256 + k);
        EXPECT_EQ (entries[size_t (3 + k)].text, "CC " + juce::String (k));
        EXPECT_EQ (entries[size_t (3 + k)].ticked, k == 7);
    }
    // Only the macro being learned shows the waiting text; another one still offers to start a
    // learn.
    EXPECT_EQ (entriesOf (subMenu (mapping, "Macro 1 - Unassigned"))[0].text, "Learn next MIDI controller");
    const auto top = entriesOf (mapping);
    EXPECT_EQ (top.back().id, settingsmenu::kCancelMidiLearn);
    EXPECT_EQ (top.back().text, "Cancel MIDI Learn");

    // With no callback to ask, a macro counts as unassigned, though learning is still active here.
    button->macroControllerFor = nullptr;
    const auto unassigned = build();
    EXPECT_NE (findItem (subMenu (unassigned, "Macro MIDI mapping"), "Macro 3 - Unassigned"), nullptr);
}

TEST_F (SettingsButtonTest, PitchWheelEntriesNameSemitonesAndTickTheCurrentRange)
{
    // Different values for the two directions, so that a mixed-up argument would tick the wrong
    // entry. Using 1 for down also lands on the one count with a singular name.
    button->pitchWheelRange = [] (bool up) { return up ? 12 : 1; };
    const auto menu = build();
    EXPECT_FALSE (findItem (menu, "Pitch wheel range")->isEnabled) << "no setter";
    const auto& range = subMenu (menu, "Pitch wheel range");
    for (const auto up : { true, false })
    {
        const auto entries = entriesOf (subMenu (range, up ? "Up" : "Down"));
        ASSERT_EQ (entries.size(), 25u);
        for (int n = 0; n <= 24; ++n)
        {
            const auto& e = entries[size_t (n)];
            // Up takes 200 to 224 and down 250 to 274, so the two blocks of 25 ids do not overlap.
            EXPECT_EQ (e.id, (up ? 200 : 250) + n);
            EXPECT_EQ (e.text, juce::String (n) + (n == 1 ? " semitone" : " semitones"));
            EXPECT_EQ (e.ticked, n == (up ? 12 : 1));
        }
    }
    button->pitchWheelRange = nullptr;
    const auto unticked = build();
    // Recursive this time, because the entries that could be ticked lie one level further down,
    // under Up and Down.
    for (juce::PopupMenu::MenuItemIterator it (subMenu (unticked, "Pitch wheel range"), true); it.next();)
        EXPECT_FALSE (it.getItem().isTicked);
}

TEST_F (SettingsButtonTest, TheVisualizerSubmenuTicksThePreference)
{
    // The choice is held by a shared preference, not by the button. It changes here after the
    // fixture has built the button, so the tick must follow the later value.
    ui::lunavist::Preference::shared()->setVisualizer (ui::lunavist::Preference::kLissajous);
    const auto entries = entriesOf (subMenu (build(), "Visualizer"));
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].text, "Waveform");
    EXPECT_TRUE (entries[1].ticked);
    EXPECT_FALSE (entries[2].ticked);
}

// The area of the pixel (c, r) that a 1.5 px line of width m centred at (cx, y) covers.
float lineCoverage (int c, int r, float left, float m, float y)
{
    // Overlap of the pixel's span with the line's, first across and then down; the clamp turns a
    // negative overlap into 0. A line centred at y = 18.42 spans 17.67 to 19.17 and so covers row
    // 17 by 0.33, row 18 fully and row 19 by 0.17.
    const auto w = std::clamp (std::min (float (c + 1), left + m) - std::max (float (c), left), 0.0f, 1.0f);
    const auto h = std::clamp (std::min (float (r + 1), y + 0.75f) - std::max (float (r), y - 0.75f), 0.0f, 1.0f);
    return w * h;
}

// Ten times larger over the chrome's black, for a person to look at.
void saveOnBlack (const juce::Image& button, const char* fileName)
{
    // Ten pixels for each of the 28, with low-quality resampling so that the pixel edges stay
    // sharp.
    juce::Image shown (juce::Image::RGB, 280, 280, true);
    juce::Graphics g (shown);
    g.fillAll (juce::Colours::black);
    g.drawImage (button.rescaled (280, 280, juce::Graphics::lowResamplingQuality), shown.getBounds().toFloat());
    test::saveSnapshotIfAsked (shown, "QUORVANE_SNAPSHOT_DIR", fileName);
}

// Calls the paint method directly on a transparent image, so a pixel the button leaves alone keeps
// alpha 0. The button's bounds must already be 28 x 28, as the image size is fixed.
juce::Image paintedButton (SkinSettingsButton& b, bool highlighted, bool down)
{
    juce::Image image (juce::Image::ARGB, 28, 28, true);
    juce::Graphics g (image);
    b.paintButton (g, highlighted, down);
    return image;
}

TEST_F (SettingsButtonTest, TheIconIsThreeLinesInTheSelectionColour)
{
    button->setBounds (0, 0, 28, 28);
    const auto idle = paintedButton (*button, false, false);
    saveOnBlack (idle, "settings-button-idle.png");

    // r = the bounds less 1 px: 26 x 26 centred at 14; m = 0.62 x 26; the lines 0.17 x 26 apart.
    const auto m = 0.62f * 26.0f, gap = 0.17f * 26.0f, left = 14.0f - m / 2.0f;
    // With these sizes the lines run from x = 5.94 to 22.06 at y = 9.58, 14 and 18.42. The middle
    // one spans 13.25 to 14.75 and fills no row completely, so the fully covered pixels checked
    // below are in rows 9 and 18, columns 6 to 21.
    const auto selection = ui::uiPalette().selection;
    for (int r = 0; r < 28; ++r)
        for (int c = 0; c < 28; ++c)
        {
            // The lines are 4.42 apart and 1.5 thick, so no pixel is touched by two of them and
            // the sum stays within 0 to 1.
            float covered = 0.0f;
            for (int i = -1; i <= 1; ++i)
                covered += lineCoverage (c, r, left, m, 14.0f + float (i) * gap);
            const auto pixel = idle.getPixelAt (c, r);
            // Only untouched and fully covered pixels are checked. Partly covered edges are
            // skipped, as their value depends on the renderer's antialiasing.
            if (covered == 0.0f)
                EXPECT_EQ (pixel.getAlpha(), 0) << c << ", " << r;
            else if (covered == 1.0f)
            {
                EXPECT_GE (pixel.getAlpha(), 250) << c << ", " << r;
                EXPECT_EQ (pixel.withAlpha (1.0f), selection) << c << ", " << r;
            }
        }

    const auto hovered = paintedButton (*button, true, false);
    saveOnBlack (hovered, "settings-button-highlighted.png");
    // Pixel (4, 4) lies inside the highlight but outside the lines, which begin at column 5 and
    // row 8, so it shows the fill alone.
    const auto fill = hovered.getPixelAt (4, 4);
    EXPECT_NEAR (fill.getFloatAlpha(), 0.13f, 0.01f);
    // At alpha 0.13 a channel is stored premultiplied in about 33 steps, so one step is nearly 8
    // in the recovered colour and rounding can move it by about 4.
    for (const auto [got, want] : { std::pair { fill.getRed(), selection.getRed() }, { fill.getGreen(), selection.getGreen() },
                                    { fill.getBlue(), selection.getBlue() } })
        EXPECT_NEAR (got, want, 4) << "the base colour, up to premultiplied rounding";
    EXPECT_EQ (hovered.getPixelAt (0, 0).getAlpha(), 0) << "inset by one pixel";
    EXPECT_NEAR (paintedButton (*button, false, true).getPixelAt (4, 4).getFloatAlpha(), 0.24f, 0.01f) << "pressed";
}

// What each callback got, one line per call.
struct CallLog
{
    juce::StringArray calls;
    // Fills the callbacks that act on a choice; those that only supply state for the menu, such as
    // pitchWheelRange, are left alone. The closures hold a pointer to this log, so it must stay
    // alive and in place while the button may call them.
    void bind (SkinSettingsButton& b)
    {
        b.learnMacroController = [this] (int m) { calls.add ("learn " + juce::String (m)); };
        b.setMacroController = [this] (int m, int k) { calls.add ("map " + juce::String (m) + " " + juce::String (k)); };
        b.setPitchWheelRange = [this] (bool up, int n) { calls.add (juce::String (up ? "up " : "down ") + juce::String (n)); };
        b.setInterfaceScale = [this] (float s) { calls.add ("scale " + juce::String (s)); };
        b.skinChosen = [this] (bool saved) { calls.add ("skin " + juce::String (saved ? "saved" : "unsaved")); };
        b.removeSkinRequested = [this] (const juce::String& id, const juce::String& name) { calls.add ("remove " + id + " " + name); };
        b.openUrl = [this] (const juce::URL& url) { calls.add ("url " + url.toString (false)); return true; };
        // Pointers to members let one loop bind the callbacks that share the plain void()
        // signature.
        const std::vector<std::pair<std::function<void()> SkinSettingsButton::*, const char*>> commands {
            { &SkinSettingsButton::installSkin, "install" },       { &SkinSettingsButton::openUserPresetsFolder, "folder" },
            { &SkinSettingsButton::initializePreset, "init" },     { &SkinSettingsButton::setAsDefault, "default" },
            { &SkinSettingsButton::importContent, "import" },      { &SkinSettingsButton::exportUserPresets, "export" },
            { &SkinSettingsButton::toggleLightCpuMode, "light" },  { &SkinSettingsButton::replayWelcomeTour, "tour" },
            { &SkinSettingsButton::showAbout, "about" },
        };
        // The text is copied into each closure, so the calls do not depend on the table, which
        // ends with this function.
        for (const auto& [member, text] : commands)
            b.*member = [this, name = juce::String (text)] { calls.add (name); };
    }
};

TEST_F (SettingsButtonTest, EachEntryDispatchesToItsCallback)
{
    // An empty string means no call at all. Mapping ids split as 1000 + 128 * macro + controller:
    // 1503 is 3 * 128 + 119, thus "map 3 119", while 1120 would be controller 120 and 1512 macro
    // 4, both out of range. 120 cancels a learn by sending -1, and 110 to 113 unassign by mapping
    // to -1. 6002 and 7002 lie past the two listed expansions, and 2 names a built-in that is not
    // available.
    const std::vector<std::pair<int, juce::String>> cases {
        { 1128, "map 1 0" },    { 1120, "" },         { 1511, "" },          { 1503, "map 3 119" },   { 1000, "map 0 0" },
        { 1119, "map 0 119" },  { 1512, "" },         { 999, "" },           { 100, "learn 0" },      { 103, "learn 3" },
        { 104, "" },            { 110, "map 0 -1" },  { 113, "map 3 -1" },   { 120, "learn -1" },     { 11, "scale 0.85" },
        { 12, "scale 1" },      { 13, "scale 1.25" }, { 14, "scale 1.5" },   { 15, "" },              { 200, "up 0" },
        { 224, "up 24" },       { 225, "" },          { 250, "down 0" },     { 274, "down 24" },      { 275, "" },
        { 30, "install" },      { 21, "folder" },     { 24, "init" },        { 25, "default" },       { 26, "import" },
        { 27, "export" },       { 29, "light" },      { 32, "tour" },        { 33, "about" },         { 6000, "skin saved" },
        { 6002, "" },           { 7001, "remove expansion.b Beta" },               { 7002, "" },            { 2, "" },
        { 22, "" },             { 23, "" },           { 0, "" },             { -5, "" },              { 31, "" },
    };
    CallLog log;
    log.bind (*button);
    button->setExpansionSkins ({ expansion ("expansion.a", "Alpha"), expansion ("expansion.b", "Beta") });
    const juce::StringArray menuIds { "expansion.a", "expansion.b" };
    for (const auto& [id, expected] : cases)
    {
        // Cleared for each id, and the calls are joined, so a second unexpected call would show up
        // in the comparison as well.
        log.calls.clear();
        button->dispatchMenuResult (id, menuIds);
        EXPECT_EQ (log.calls.joinIntoString ("|"), expected) << "id " << id;
    }
    // Set by the 6000 row; the rows after it, including the refused built-in 2, must not have
    // changed it.
    EXPECT_EQ (preference.getSkinId(), "expansion.a");
    EXPECT_EQ (preference.skinName(), "Alpha");
}

TEST_F (SettingsButtonTest, BuiltInSkinsAndTheVisualizerGoToThePreferences)
{
    CallLog log;
    log.bind (*button);
    // Built-in ids need no id list, so an empty one is passed. Availability is checked at dispatch
    // too, not just when the menu is built.
    button->dispatchMenuResult (2, {});
    EXPECT_EQ (preference.getSkinId(), "silver-console") << "ember is not available";
    button->builtInAvailable = { true, true, false };
    button->dispatchMenuResult (2, {});
    EXPECT_EQ (preference.getSkinId(), "ember-walnut");
    button->dispatchMenuResult (3, {});
    EXPECT_EQ (preference.getSkinId(), "ember-walnut");
    button->dispatchMenuResult (1, {});
    EXPECT_EQ (preference.getSkinId(), "silver-console");
    // Five choices were not made here but four, and the two refused ones must not report a skin;
    // only the accepted ember and silver do.
    EXPECT_EQ (log.calls, juce::StringArray ({ "skin saved", "skin saved" }));

    // Ids are 40 plus the visualizer number, and each step picks a value different from the one
    // before. The shared preference is left at 1, so a test that depends on it has to set its own
    // value first.
    for (const auto [id, visualizer] : { std::pair { 40, 0 }, { 42, 2 }, { 41, 1 } })
    {
        button->dispatchMenuResult (id, {});
        EXPECT_EQ (ui::lunavist::Preference::shared()->visualizerId(), visualizer);
    }
}

TEST_F (SettingsButtonTest, EmptyCallbacksMakeEveryEntryDoNothing)
{
    // The range spans the fixed ids, the four mapping blocks up to 1511 and some unused ids on
    // both sides. An exception from an empty std::function would fail the test, so there is
    // nothing further to compare.
    for (int id = -1; id < 1600; ++id)
        button->dispatchMenuResult (id, { "expansion.a" }); // must not throw bad_function_call
    button->dispatchMenuResult (7000, { "expansion.a" });
    SUCCEED();
}

TEST_F (SettingsButtonTest, AResultAfterTheButtonIsGoneDoesNothing)
{
    CallLog log;
    log.bind (*button);
    // The handler is created while the button exists and called once before and once after its
    // end. The log outlives the button, so a late call would be counted.
    const auto handler = SkinSettingsButton::resultHandler (*button, { "expansion.a" });
    handler (120);
    EXPECT_EQ (log.calls, juce::StringArray ({ "learn -1" }));
    button.reset();
    handler (120);
    EXPECT_EQ (log.calls.size(), 1);
}

TEST_F (SettingsButtonTest, OnlyTheLatestRequestShowsAMenuAfterTheRefresh)
{
    std::vector<std::function<void()>> pending;
    // Stores the completion instead of running it, which lets the test decide when the refresh
    // ends and in what order.
    button->beforeMenuOpens = [&pending] (std::function<void()> done)
    {
        pending.push_back (done);
    };
    button->triggerClick();
    button->triggerClick();
    // triggerClick only posts the click, so without pumping neither request would have started.
    test::pumpPendingMessages();
    ASSERT_EQ (pending.size(), 2u);
    EXPECT_TRUE (button->shown.empty());
    EXPECT_EQ (button->getMenuRequest(), 2u);

    button->setExpansionSkins ({ expansion ("expansion.a", "Alpha") }); // what the refresh brought
    // Both completions arrive in click order. The first belongs to request 1 while the counter is
    // at 2, so it is dropped, and only the second shows a menu. Its id list has the skin set after
    // the clicks, so the menu is built on completion and not on the click.
    for (auto& done : pending)
        juce::MessageManager::callAsync (done);
    test::pumpPendingMessages();
    ASSERT_EQ (button->shown.size(), 1u) << "the first completion is outdated";
    EXPECT_EQ (button->shown[0], juce::StringArray ({ "expansion.a" }));

    pending.clear();
    button->triggerClick();
    test::pumpPendingMessages();
    ASSERT_EQ (pending.size(), 1u);
    button.reset(); // the editor closed while the list refresh ran
    // The completion runs without its button and must return without touching it; getting through
    // this and the last pump is the check.
    pending[0]();
    test::pumpPendingMessages();
}

TEST_F (SettingsButtonTest, WithoutARefreshTheMenuShowsAtOnce)
{
    button->triggerClick();
    test::pumpPendingMessages();
    EXPECT_EQ (button->shown.size(), 1u);
    // The counter moves only when a refresh is awaited. The pump above is still needed for the
    // click itself.
    EXPECT_EQ (button->getMenuRequest(), 0u);
}
} // namespace
} // namespace tarvelo::skin
