/*
 * Places the strip's controls at fixed positions, wires their clicks to the preset actions,
 * composes the name text and steps through presets. A step first stores the view of an open
 * browser; if a view is kept it then walks that browser's rows, otherwise the default order of the
 * unhidden presets. Both ways end in the manager's loadPreset, and the arrow handlers refresh the
 * text after a successful load.
 */
#include "pages/presets/PresetBar.h"

#include "pages/presets/FavoriteStore.h"
#include "pages/presets/PresetBarTexts.h"
#include "pages/presets/PresetBrowser.h"
#include "pages/presets/PresetModalCard.h"
#include "pages/presets/PresetStepping.h"

namespace tarvelo::ui
{
namespace
{
using namespace presetbar;

// In the parent's coordinates; the boxes below are in the bar's own.
const juce::Rectangle<int> kBarBounds { 64, 826, 1888, 66 };
const juce::Rectangle<int> kPreviousBounds { 878, 21, 24, 24 };
const juce::Rectangle<int> kDisplayBounds { 946, 22, 240, 22 };
const juce::Rectangle<int> kNextBounds { 1252, 21, 24, 24 };
const juce::Rectangle<int> kSaveBounds { 1314, 12, 42, 42 };
const juce::Rectangle<int> kMenuBounds { 1830, 12, 42, 42 };

const juce::Rectangle<float> kLogoArea { 16.0f, 8.0f, 198.0f, 50.0f };
const juce::Colour kLogoColour { 0xff182425 };
const juce::Rectangle<float> kPanelArea { 589.0f, 12.0f, 710.0f, 42.0f };
constexpr float kPanelCorner = 6.0f;
const juce::Rectangle<int> kWordmarkArea { 616, 19, 210, 28 };
constexpr float kWordmarkHeight = 22.0f;
constexpr float kWordmarkWeight = 6.0f;
const juce::Rectangle<float> kDividerArea { 856.0f, 20.0f, 1.0f, 26.0f };
const juce::Colour kDividerColour = juce::Colour (0xff181818).withAlpha (0.35f);
} // namespace

PresetBar::PresetBar (wireframe::QuorvaneLookAndFeel& look, state::PresetManager* manager, juce::String version)
    : lookAndFeel (look), presetManager (manager), versionText (std::move (version)), displayText (kStartDisplayText)
{
    setComponentID (kBarId);
    setBounds (kBarBounds);

    // stepPreset does not set the text itself, so the arrows do it, and only when a preset was
    // loaded.
    const auto step = [this] (bool next) {
        if (stepPreset (next))
            refreshPresetName();
    };
    // The lambda is captured by copy, since the local one ends with the constructor; a reference
    // would dangle at the first click.
    previousButton.onClick = [step] { step (false); };
    nextButton.onClick = [step] { step (true); };
    nameDisplay.onClick = [this] { openPresetMenu(); };
    saveButton.onClick = [this] { openSaveDialog(); };
    menuButton.onClick = [this] { openPluginMenu (nullptr); };

    const std::pair<juce::Component*, const char*> children[] = {
        { &previousButton, kPreviousId }, { &nextButton, kNextId }, { &nameDisplay, kDisplayId },
        { &saveButton, kSaveId },         { &menuButton, kMenuId },
    };
    for (const auto& [child, id] : children)
    {
        child->setComponentID (id);
        child->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (child);
    }
    resized();
    // Replaces the start text with the manager's present state, or with the init text when there
    // is no manager.
    refreshPresetName();
}

PresetBar::~PresetBar()
{
    // The browser and the card go first, while the bar's other members still exist. The destructor
    // has to be defined here rather than in the header, where PresetBrowser and ModalCard are only
    // declared and unique_ptr could not delete them.
    browser.reset();
    keptBrowserState.reset();
    card.reset();
}

void PresetBar::resized()
{
    previousButton.setBounds (kPreviousBounds);
    nameDisplay.setBounds (kDisplayBounds);
    nextButton.setBounds (kNextBounds);
    saveButton.setBounds (kSaveBounds);
    menuButton.setBounds (kMenuBounds);
}

void PresetBar::paint (juce::Graphics& g)
{
    g.setColour (kLogoColour);
    // The last argument fills the image's alpha channel with the current colour, so the logo
    // appears in kLogoColour whatever colours the image holds.
    g.drawImage (logo->image, kLogoArea, juce::RectanglePlacement::centred, true);
    lookAndFeel.drawPanel (g, kPanelArea, kPanelCorner, true);
    lookAndFeel.drawCaption (g, kWordmark, kWordmarkArea, kWordmarkHeight, kWordmarkWeight, 1.0f,
                             juce::Justification::centredLeft);
    g.setColour (kDividerColour);
    g.fillRect (kDividerArea);
}

void PresetBar::refreshPresetName()
{
    if (browser != nullptr)
        browser->refreshOneNoteButton();

    // Stays when the preset has no name, and then the author is left out as well. An unnamed,
    // modified sound reads "INIT *"; a preset "Pad" by "Lab" reads "Pad / Lab *".
    juce::String text (kInitText);
    if (presetManager != nullptr)
    {
        const auto name = presetManager->getCurrentPresetName();
        const auto author = presetManager->getPreset (presetManager->getCurrentPresetIndex()).author;
        if (name.isNotEmpty())
            text = author.isNotEmpty() ? name + kAuthorSeparator + author : name;
        if (presetManager->isCurrentPresetModified())
            text << kModifiedMark;
    }
    displayText = text;
    nameDisplay.setText (text);
}

bool PresetBar::stepPreset (bool next)
{
    if (presetManager == nullptr)
        return false;
    // Stored on each step while the browser is open, so the step follows the filter and sort it
    // has now, not those of an earlier opening.
    if (browser != nullptr)
        keepBrowserState();
    if (keptBrowserState != nullptr)
        return stepThroughBrowserRows (next);
    return stepThroughDefaultOrder (collectUnhiddenPresets (*presetManager), next);
}

bool PresetBar::stepThroughBrowserRows (bool next)
{
    // stepPreset has already made sure that both the kept state and the manager exist. A kept view
    // that lists something other than presets offers nothing to step through.
    auto& kept = *keptBrowserState;
    if (listViewOf (kept) != ListView::presets)
        return false;
    // Opened anew for each step, which reads the file again, so marks saved elsewhere since the
    // last step count in the rows.
    const FavoriteStore favorites;
    const auto rows = PresetBrowser::buildRows (*presetManager, favorites.properties(), kept);
    if (rows.empty())
        return false;

    bool loaded = false;
    // Without a filter the rows are put into the default stepping order; with one, the step
    // follows the rows as buildRows returned them. A negative index means there is no entry to go
    // to.
    if (isUnfilteredState (kept))
        loaded = stepThroughDefaultOrder (rows, next);
    else if (const auto index = steppedEntry (rows, presetManager->getCurrentPresetIndex(), next); index >= 0)
        loaded = presetManager->loadPreset (index);
    // Moves the kept view's selection along with the loaded preset. After a failed load the old
    // selection stays.
    if (loaded)
        kept.selectedIdentity = presetManager->getPreset (presetManager->getCurrentPresetIndex()).identity;
    return loaded;
}

bool PresetBar::stepThroughDefaultOrder (const std::vector<int>& list, bool next)
{
    const auto order = orderForStepping (*presetManager, list);
    const auto index = steppedEntry (order, presetManager->getCurrentPresetIndex(), next);
    // The index is tested first, so loadPreset is never called with a negative one.
    return index >= 0 && presetManager->loadPreset (index);
}
} // namespace tarvelo::ui
