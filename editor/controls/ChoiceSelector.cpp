/*
 * Shows a parameter's current choice as text and changes it through an asynchronous popup menu.
 * The role derived from the control decides where text and items come from and how a picked id is
 * written back: some roles spread one choice over the control and a companion parameter, and
 * wavetables go through the model. Opening the menu captures a context, and the same context later
 * interprets the result, so library ids keep their meaning if the library changes meanwhile. The
 * shown text is cached, and a refresh repaints only when it differs.
 */
#include "editor/controls/ChoiceSelector.h"

#include "editor/controls/ControlClicks.h"
#include "editor/controls/ModulationDestinationMenu.h"
#include "editor/controls/ModulationDestinationNames.h"
#include "parameters/ModulationDestinations.h"
#include "parameters/ParameterLookup.h"
#include "processor/ParameterLayout.h"

namespace tarvelo::ui
{
namespace
{
using Kind = ChoiceSelectorKind;

const juce::String kMenuMark = juce::String ("  ") + juce::String::charToString ((juce::juce_wchar) 0x25be);
constexpr const char* kSovietNote = "One Soviet filter maximum (CPU): choose another filter mode";
constexpr const char* kNoLibraryNote = "Use Settings > Import content... to add tables";
// Menu ids start at 1: the three filter modes take 1 to 3 and VINTAGE takes 4, which is item index
// 3 in currentItem().
constexpr int kNumFilterModes = 3, kVintageItem = 4;
constexpr int kMinimumMenuWidth = 150, kMenuItemHeight = 32;
constexpr float kSovietBlockLevel = 0.25f;

juce::String textOf (const std::string& utf8)
{
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}
} // namespace

ChoiceSelector::ChoiceSelector (ControlEnvironment& environment, preview::Control controlToShow, float height)
    : RegisteredControl (environment), control (controlToShow), role (choiceSelectorRoleOf (controlToShow)), fontHeight (height)
{
    setComponentID (state::parameterIdText (control));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    refreshFromModel();
}

// Empty for every other role and without a model, so callers test the pointer before use.
preview::SharedOneShotPreview ChoiceSelector::wavetablePreview() const
{
    if (role.kind != Kind::wavetable || env->model == nullptr)
        return {};
    return env->model->getWavetablePreview ((size_t) role.oscillator);
}

// Takes the model's text first and the parameter's choice list second, then lets the role override
// either. It is not const because a wavetable message also becomes the component's title.
juce::String ChoiceSelector::displayText()
{
    juce::String shown = env->model != nullptr ? env->model->getChoiceText (control) : juce::String();
    if (shown.isEmpty())
        if (const auto* choices = state::choiceListOf (env->findParameter (control)))
            shown = (*choices)[env->choiceIndex (control, choices->size())];

    const float value = env->normalisedValue (control);
    switch (role.kind)
    {
        case Kind::lfoDestination:
            // N destinations span 0 to 1 in N - 1 steps, so with 5 of them 0.5 would give index 2.
            // The clamp keeps the index inside the list.
            shown = modulationDestinationLabel (juce::jlimit (0, state::kNumModulationDestinations - 1,
                                                              juce::roundToInt (value * (float) (state::kNumModulationDestinations - 1))));
            break;
        case Kind::glideMode:
        case Kind::lfoPhaseMode:
            shown = replacementItems (role.kind)[env->choiceIndex (control, 2)];
            break;
        case Kind::oscillatorMode:
            // The count passed here has no effect: for this role currentItem() decides from the
            // companion and the control alone.
            shown = replacementItems (role.kind)[currentItem (3)];
            break;
        case Kind::wavetable:
            if (const auto preview = wavetablePreview())
            {
                // Loading takes precedence over the name of a table already present. With neither,
                // the built-in choice found above stays.
                if (preview->busy)
                    shown = "LOADING...";
                else if (preview->hasSample)
                    shown = textOf (preview->name);
                if (! preview->message.empty())
                    setTitle (textOf (preview->message));
            }
            break;
        case Kind::filterMode:
        case Kind::plain:
            break;
    }
    return (shown.isEmpty() ? juce::String ("--") : shown) + kMenuMark;
}

void ChoiceSelector::refreshFromModel()
{
    auto now = displayText();
    if (now == text)
        return;
    text = std::move (now);
    repaint();
}

// A role's replacement items win over the parameter's own choices. VINTAGE is appended because it
// is stored in the companion parameter, not in the control's list. An empty result means that no
// menu opens.
juce::StringArray ChoiceSelector::menuItems() const
{
    auto items = replacementItems (role.kind);
    if (! items.isEmpty())
        return items;
    if (const auto* choices = state::choiceListOf (env->findParameter (control)))
        items = *choices;
    if (role.kind == Kind::filterMode && ! items.isEmpty())
        items.add ("VINTAGE");
    return items;
}

int ChoiceSelector::currentItem (int count) const
{
    switch (role.kind)
    {
        case Kind::filterMode:
            // The companion outranks the control: above 0.5 it selects VINTAGE whatever filter
            // mode the control holds.
            return env->normalisedValue (role.companion) > 0.5f ? kVintageItem - 1 : env->choiceIndex (control, kNumFilterModes);
        case Kind::oscillatorMode:
            // One-shot is likewise held by the companion; only when that is off does the control
            // choose between items 0 and 1.
            return env->normalisedValue (role.companion) >= 0.5f ? 2 : env->normalisedValue (control) >= 0.5f ? 1 : 0;
        case Kind::plain:
        case Kind::wavetable:
        case Kind::lfoDestination:
        case Kind::glideMode:
        case Kind::lfoPhaseMode:
            break;
    }
    return env->choiceIndex (control, count);
}

bool ChoiceSelector::isFilterChoiceBlocked() const
{
    // The filter modes are written as 0, 0.5 and 1, so this threshold of 0.25 separates the first
    // mode from the other two.
    return role.kind == Kind::filterMode && env->normalisedValue (role.otherFilterMode) >= kSovietBlockLevel;
}

bool ChoiceSelector::isChoiceAllowed (int choice) const
{
    // Items 1 and 2 are the restricted ones; item 0 and VINTAGE stay available while the other
    // filter blocks them.
    return ! ((choice == 1 || choice == 2) && isFilterChoiceBlocked());
}

ChoiceSelector::MenuContext ChoiceSelector::menuContext() const
{
    MenuContext context;
    context.count = menuItems().size();
    if (role.kind == Kind::wavetable)
    {
        // applyMenuResult() takes a non-negative oscillator as the sign of a wavetable menu, so no
        // other role may set it.
        context.oscillator = role.oscillator;
        if (env->model != nullptr)
            context.library = env->model->listLibraryWavetables();
    }
    return context;
}

juce::PopupMenu ChoiceSelector::createMenu (const MenuContext& context) const
{
    juce::PopupMenu menu;
    const auto items = menuItems();
    if (items.isEmpty())
        return menu;

    const int current = currentItem (items.size());
    if (role.kind == Kind::lfoDestination)
    {
        buildModulationDestinationMenu (menu, current, env->lookAndFeel);
        return menu;
    }

    menu.setLookAndFeel (env->lookAndFeel);
    const auto preview = wavetablePreview();
    // The parameter still holds a built-in index while a custom table is loaded, so the built-in
    // tick is suppressed and the library section shows the tick instead.
    const bool customLoaded = preview != nullptr && preview->hasSample;
    // Ids are offset by one because JUCE reports 0 for a dismissed menu.
    for (int i = 0; i < items.size(); ++i)
        menu.addItem (i + 1, items[i], isChoiceAllowed (i), i == current && ! customLoaded);
    // The note is added disabled, so it explains the greyed items without being selectable.
    if (isFilterChoiceBlocked())
        menu.addItem (kSovietNoteId, kSovietNote, false, false);
    if (role.kind == Kind::wavetable)
        addWavetableLibrary (menu, context, preview);
    return menu;
}

void ChoiceSelector::addWavetableLibrary (juce::PopupMenu& menu, const MenuContext& context,
                                          const preview::SharedOneShotPreview& preview)
{
    menu.addSeparator();
    menu.addSectionHeader ("Imported wavetables");
    if (context.library.empty())
    {
        menu.addItem (kNoLibraryNoteId, kNoLibraryNote, false, false);
        return;
    }
    for (size_t i = 0; i < context.library.size(); ++i)
    {
        const auto& entry = context.library[i];
        // Matched by id, so the tick does not depend on the displayed name.
        const bool loaded = preview != nullptr && preview->hasSample && preview->factoryId == entry.id;
        menu.addItem (kFirstLibraryId + (int) i, textOf (entry.name), true, loaded);
    }
}

juce::PopupMenu::Options ChoiceSelector::menuOptions()
{
    return env->menuOptionsFor (this)
        .withMaximumNumColumns (1)
        .withMinimumWidth (juce::jmax (getWidth(), kMinimumMenuWidth))
        .withStandardItemHeight (kMenuItemHeight);
}

void ChoiceSelector::showMenu()
{
    auto context = menuContext();
    if (context.count == 0)
        return;
    auto menu = createMenu (context);
    // The component may be deleted while the menu is open; the SafePointer then becomes null and
    // the result is dropped. The context is captured by copy because the local one ends with this
    // call.
    menu.showMenuAsync (menuOptions(), [safe = juce::Component::SafePointer<ChoiceSelector> (this), context] (int result) {
        if (safe != nullptr)
            safe->applyMenuResult (result, context);
    });
}

// Reads a fresh context, so the id is interpreted against the library as it is now; the menu's own
// callback uses the other overload.
void ChoiceSelector::applyMenuResult (int result)
{
    applyMenuResult (result, menuContext());
}

void ChoiceSelector::applyMenuResult (int result, const MenuContext& context)
{
    // Zero means dismissed. Permission is checked again because the other filter may have changed
    // while the menu was open.
    if (result <= 0 || (role.kind == Kind::filterMode && result <= kNumFilterModes && ! isChoiceAllowed (result - 1)))
        return;

    if (context.oscillator >= 0)
    {
        if (env->model == nullptr)
            return;
        const auto oscillator = (size_t) context.oscillator;
        // An id of kFirstLibraryId + 2 loads library entry 2, and a built-in id of 3 selects table
        // 2. For ids below kFirstLibraryId the cast yields a huge index, but the range test comes
        // first and rejects it.
        if (const auto entry = (size_t) (result - kFirstLibraryId); result >= kFirstLibraryId && entry < context.library.size())
            env->model->loadLibraryWavetable (oscillator, context.library[entry].id);
        else if (result <= context.count)
            env->model->selectBuiltInWavetable (oscillator, result - 1);
        return;
    }

    // Roles without a special writer map ids evenly onto 0 to 1: with 5 items, id 2 writes 0.25.
    // Requiring more than one item keeps the divisor from being zero.
    if (role.kind == Kind::filterMode)
        applyFilterMode (result);
    else if (role.kind == Kind::oscillatorMode)
        applyOscillatorMode (result);
    else if (result <= context.count && context.count > 1)
        env->setNormalisedValue (control, (float) (result - 1) / (float) (context.count - 1));
    refreshFromModel();
}

void ChoiceSelector::applyFilterMode (int result) const
{
    auto* model = env->model;
    if (model == nullptr || result > kVintageItem)
        return;
    const bool vintage = result == kVintageItem;
    // Both edits open before either value changes and close in reverse order, so the two writes
    // fall inside overlapping gestures. Id 2 writes 0.5 and 0; VINTAGE writes 0 and 1.
    model->beginEdit (control);
    model->beginEdit (role.companion);
    model->setValue (control, vintage ? 0.0f : (float) (result - 1) * 0.5f);
    model->setValue (role.companion, vintage ? 1.0f : 0.0f);
    model->endEdit (role.companion);
    model->endEdit (control);
}

void ChoiceSelector::applyOscillatorMode (int result) const
{
    auto* model = env->model;
    if (model == nullptr || result > 3)
        return;
    const bool oneShot = result == 3;
    model->beginEdit (control);
    model->beginEdit (role.companion);
    // Choosing one-shot leaves the control untouched, so its earlier mode remains stored beneath
    // the companion.
    if (! oneShot)
        model->setValue (control, (float) (result - 1));
    model->setValue (role.companion, oneShot ? 1.0f : 0.0f);
    model->endEdit (role.companion);
    model->endEdit (control);
}

bool ChoiceSelector::isInterestedInFileDrag (const juce::StringArray& files)
{
    // An unset callback is tested before the call, since calling an empty std::function throws.
    return isEnabled() && acceptsFiles && acceptsFiles (files);
}

void ChoiceSelector::filesDropped (const juce::StringArray& files, int, int)
{
    // Asked again at the drop, as the selector may have been disabled during the drag.
    if (isInterestedInFileDrag (files) && onFilesDropped)
        onFilesDropped (files);
}

void ChoiceSelector::mouseUp (const juce::MouseEvent& event)
{
    if (isActingRelease (*this, event))
        showMenu();
}

void ChoiceSelector::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ChoiceSelector::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void ChoiceSelector::focusGained (FocusChangeType)
{
    focused = true;
    repaint();
}

void ChoiceSelector::focusLost (FocusChangeType)
{
    focused = false;
    repaint();
}

bool ChoiceSelector::keyPressed (const juce::KeyPress& key)
{
    const bool opens = isOperatingKey (key) || key == juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::altModifier, 0);
    // Returning false leaves the key unconsumed, so it can pass on to the parent component.
    if (! opens || ! isEnabled() || isCurrentlyBlockedByAnotherModalComponent())
        return false;
    showMenu();
    return true;
}

void ChoiceSelector::paint (juce::Graphics& g)
{
    auto& look = fallback.orEnvironment (env->lookAndFeel);
    const auto bounds = getLocalBounds().toFloat();
    look.drawPanel (g, bounds, 3.0f, isEnabled());
    look.drawControlText (g, text, getLocalBounds().reduced (8, 2), fontHeight, 1.2f, isEnabled() ? 1.0f : 0.45f,
                          juce::Justification::centred);
    // Hover and focus are tracked separately, so the outline stays on a focused selector after the
    // mouse leaves.
    if (! hovered && ! focused)
        return;
    g.setColour (findColour (juce::ComboBox::focusedOutlineColourId));
    g.drawRoundedRectangle (bounds.reduced (1.0f), 3.0f, 1.5f);
}
} // namespace tarvelo::ui
