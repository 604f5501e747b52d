/*
 * Builds the effects page from geometry tables and keeps it in step with the parameters. Impl
 * makes one module per pedal and places controls, lights and titles in them, while the lower strip
 * shows part of an embedded main page. displayedOrder says which effect stands in which slot, and
 * layoutModules() turns it into positions. refresh() hands callbacks and parameter values down to
 * the children. Hiding, disabling or destroying the page ends open gestures through
 * stopInteraction().
 */
#include "pages/r73/EffectsPage.h"

#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/looks/UiPalette.h"
#include "pages/r73/EffectsPageFlux.h"
#include "pages/r73/EffectsPageImpl.h"
#include "pages/r73/EffectsPageTableChecks.h"
#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/MainPageRows.h"
#include "pages/r73/SourceIdentity.h"
#include "parameters/ParameterLookup.h"

#include <algorithm>

namespace tarvelo::ui::r73
{
namespace
{
constexpr float kSelectorTextHeight = 10.0f;
constexpr int kStripTop = 524;
constexpr juce::uint32 kDarkMacroCaption = 0xff0e0e0e;
constexpr const char* kOneNoteHeaderId = "r73-one-note-header";
constexpr const char* kThisPageArtwork = "ART-005";
constexpr const char* kTitleTooltip = "Click for position; drag any pedal to reorder effects";

bool isMacroCaptionRef (const juce::String& ref)
{
    return ref == "TXT-482" || ref == "TXT-483" || ref == "TXT-484" || ref == "TXT-485";
}

std::unique_ptr<juce::Component> makeControl (ControlEnvironment& environment, const geometry::EffectsControlSpec& row)
{
    const auto parameter = row.parameterIndex;
    std::unique_ptr<juce::Component> control;
    switch (row.kind)
    {
        // A rotary returns at once, so it gets none of the component ID, cursor, focus and first
        // refresh that the other kinds share below.
        case geometry::ControlKind::rotary: return std::make_unique<ParameterRotary> (environment, parameter);
        case geometry::ControlKind::selector:
            control = std::make_unique<ChoiceSelector> (environment, parameter, kSelectorTextHeight);
            break;
        case geometry::ControlKind::segmentedTab: control = std::make_unique<SegmentedTab> (environment, parameter); break;
        case geometry::ControlKind::activeSwitch: control = std::make_unique<ActiveSwitch> (environment, parameter); break;
        // These two kinds have no control on this page. Debug builds assert, and the empty
        // component keeps the result non-null for placeComponent().
        case geometry::ControlKind::valueBox:
        case geometry::ControlKind::routeButton:
            jassertfalse;
            return std::make_unique<juce::Component>();
    }
    control->setComponentID (row.parameterId);
    control->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    control->setWantsKeyboardFocus (true);
    if (auto* bound = dynamic_cast<BoundControl*> (control.get()))
        bound->refreshFromModel();
    return control;
}

void paintPalette (juce::TextButton& button)
{
    const auto& palette = uiPalette();
    button.setColour (juce::TextButton::buttonColourId, palette.buttonFill);
    button.setColour (juce::TextButton::textColourOffId, palette.ink);
}
} // namespace

// True when each entry is a valid pedal index and none comes twice. The range test must run first,
// as it guards the index into seen.
bool isRackOrder (const RackOrder& order) noexcept
{
    std::array<bool, geometry::kNumPedals> seen {};
    for (const auto effect : order)
    {
        if (effect >= geometry::kNumPedals || seen[effect])
            return false;
        seen[effect] = true;
    }
    return true;
}

// Copies the other effects in their old order and slips this one in when the write position
// reaches slot. Moving effect 0 to slot 2 in an order starting 0, 1, 2, 3 gives 1, 2, 0, 3. The
// effect must already be in order once; without it there would be one entry more than out can
// hold.
RackOrder withEffectAt (const RackOrder& order, int effect, int slot) noexcept
{
    RackOrder out {};
    std::size_t next = 0;
    for (const auto other : order)
        if ((int) other != effect)
        {
            if ((int) next == slot)
                out[next++] = (std::uint8_t) effect;
            out[next++] = other;
        }
    // For the last slot no other effect follows to trigger the insertion, so the moved one is
    // written here.
    if (next < out.size())
        out[next] = (std::uint8_t) effect;
    return out;
}

int pedalSlotAt (int moduleX) noexcept
{
    // Floating-point division: JUCE's roundToInt then sends an exact half to the even slot.
    const auto slot = juce::roundToInt ((double) (moduleX - geometry::kModuleLeft) / (double) geometry::kModulePitch);
    // A module 2.5 pitches from the left goes to slot 2 and one at 3.5 to slot 4. Positions beyond
    // either end take the nearest end slot.
    return juce::jlimit (0, EffectsPage::kPedalSlots - 1, slot);
}

EffectsPage::Impl::Impl (EffectsPage& page, ControlEnvironment& env, const ControlTable& controlTable)
    : owner (page), environment (env), mainPage (env)
{
    // The strip clips the full-size main page, which is shifted up by the same amount. A point at
    // y 524 in the main page therefore lands at y 524 on this page, and what lies above is cut
    // off.
    strip.setBounds (0, kStripTop, kWidth, kHeight - kStripTop);
    strip.addAndMakeVisible (mainPage);
    mainPage.setBounds (0, -kStripTop, MainPage::kWidth, MainPage::kHeight);
    owner.addAndMakeVisible (strip);
    // The order matters from here on: modules must exist before anything is placed in them, and
    // refresh() comes last because it walks the finished lists of controls and lights.
    remapStrip();
    buildModules();
    buildControls (controlTable);
    buildLights();
    buildTitles();
    buildTabs();
    layoutModules();
    refresh();
}

EffectsPage::Impl::~Impl()
{
    cancelPedalDrag();
    mainPage.endGestures();
}

wireframe::QuorvaneLookAndFeel& EffectsPage::Impl::lookAndFeel() { return fallback.orEnvironment (environment.lookAndFeel); }

void EffectsPage::Impl::remapStrip()
{
    for (const auto& row : geometry::kEffectsPageStripRemap)
    {
        // A row whose component the main page does not have is skipped, so its id cannot be found
        // on this page either.
        auto* component = mainPage.findComponentBySourceId (row.mainPageSourceId);
        if (component == nullptr)
            continue;
        // The component stays the main page's own; it gets this page's identity and is listed
        // under the new id, so lookups here reach into the strip.
        applySourceIdentity (*component, row.sourceId, row.sourceRef);
        componentsBySourceId.try_emplace (row.sourceId, component);
        if (auto* caption = dynamic_cast<ui044::MacroSourceCaption*> (component); caption != nullptr
                                                                              && isMacroCaptionRef (row.sourceRef))
            caption->setBackgroundColour (juce::Colour (kDarkMacroCaption));
    }
    // The header is listed under the id it already has, with no new identity written.
    if (auto* header = mainPage.findComponentBySourceId (kOneNoteHeaderId))
        componentsBySourceId.try_emplace (kOneNoteHeaderId, header);
}

void EffectsPage::Impl::buildModules()
{
    for (int effect = 0; effect < kPedalSlots; ++effect)
    {
        auto module = std::make_unique<Module> (*this, effect);
        module->setComponentID ("r73.effects.module." + juce::String (effect));
        owner.addAndMakeVisible (*module);
        modules[(std::size_t) effect] = std::move (module);
    }
    // JUCE puts later children in front. The faces go in straight after the modules, so titles and
    // controls added afterwards lie above them and get the mouse first.
    for (const auto& row : geometry::kEffectsPageNodes)
    {
        if (row.effect < 0 || ! juce::String (row.sourceRef).startsWith ("PN-"))
            continue;
        auto face = std::make_unique<DragFace> (*this, row.effect);
        face->setComponentID ("r73.effects.drag-face." + juce::String (row.effect));
        face->getProperties().set (kFollowNativeMovementProperty, true);
        face->getProperties().set (kNativeSkinInputOnly, true);
        face->setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        placeComponent (*face, row.sourceId, row.sourceRef, row.bounds, row.effect);
        dragFaces[(std::size_t) row.effect] = std::move (face);
    }
}

void EffectsPage::Impl::buildControls (const ControlTable& controlTable)
{
    for (const auto& row : controlTable)
    {
        auto control = makeControl (environment, row);
        placeComponent (*control, row.sourceId, row.sourceRef, row.bounds, row.effect);
        // If two rows share a parameter, the first control stays in this map, and refreshFlux()
        // reaches only that one. Both still stay in controls and are shown.
        controlsByParameter.try_emplace (row.parameterIndex, control.get());
        // These are plain pointers into objects that controls owns, so a control must not be
        // removed from there while it is listed here.
        if (auto* bound = dynamic_cast<BoundControl*> (control.get()))
            boundControls.push_back (bound);
        controls.push_back (std::move (control));
    }
}

void EffectsPage::Impl::buildLights()
{
    for (const auto& row : geometry::kEffectsPageLights)
    {
        auto light = std::make_unique<Light> (row.parameterIndex);
        // Clicks on a light go to whatever lies beneath it.
        light->setInterceptsMouseClicks (false, false);
        placeComponent (*light, row.sourceId, row.sourceRef, row.bounds, row.effect);
        lights.push_back (std::move (light));
    }
}

void EffectsPage::Impl::buildTitles()
{
    for (const auto& row : geometry::kEffectsPageTitles)
    {
        auto title = std::make_unique<Title> (*this, row.effect, juce::String::fromUTF8 (row.text));
        title->setTooltip (kTitleTooltip);
        title->getProperties().set (kFollowNativeMovementProperty, true);
        title->setComponentID ("r73.effects.title." + juce::String (row.effect));
        paintPalette (*title);
        placeComponent (*title, row.sourceId, row.sourceRef, row.bounds, row.effect);
        // The lambda may hold the raw button pointer because the button itself owns the lambda.
        title->onClick = [this, effect = row.effect, button = title.get()] { owner.showPedalMenu (effect, button); };
        titles[(std::size_t) row.effect] = std::move (title);
    }
}

void EffectsPage::Impl::buildTabs()
{
    for (const auto& row : geometry::kEffectsPageTabs)
    {
        auto tab = std::make_unique<juce::TextButton> (juce::String::fromUTF8 (row.text));
        paintPalette (*tab);
        placeComponent (*tab, row.sourceId, row.sourceRef, row.bounds, geometry::kOnPage);
        const juce::String code (row.role);
        // The tab for this page is shown as on. A click on any tab only reports its code through
        // onArtworkAction and leaves the toggle states as they are.
        tab->setToggleState (code == kThisPageArtwork, juce::dontSendNotification);
        tab->onClick = [this, code] {
            if (owner.onArtworkAction)
                owner.onArtworkAction (code);
        };
        controls.push_back (std::move (tab));
    }
}

void EffectsPage::Impl::placeComponent (juce::Component& component, const juce::String& id, const juce::String& ref,
                                        const geometry::Bounds& bounds, int effect)
{
    // Page-level rows hang on the page itself, the others in their effect's module, so they move
    // with it. inModule() gives the bounds for that parent, which is why the same effect is passed
    // to both.
    auto& parent = effect == geometry::kOnPage ? static_cast<juce::Component&> (owner) : *modules[(std::size_t) effect];
    parent.addAndMakeVisible (component);
    component.setBounds (toRectangle (geometry::inModule (bounds, effect)));
    applySourceIdentity (component, id, ref);
    // A repeated id keeps the component that was listed first.
    componentsBySourceId.try_emplace (id, &component);
}

void EffectsPage::Impl::layoutModules()
{
    for (int slot = 0; slot < kPedalSlots; ++slot)
    {
        // The slot is the position and the effect is the index into modules. With effect 3 in slot
        // 0, modules[3] gets the bounds of slot 0.
        const int effect = displayedOrder[(std::size_t) slot];
        // The module being dragged keeps its current position while the others settle into their
        // slots.
        if (dragging && effect == draggedEffect)
            continue;
        modules[(std::size_t) effect]->setBounds (toRectangle (geometry::moduleBounds (slot)));
    }
}

void EffectsPage::Impl::refresh()
{
    // The callbacks are copied, so one assigned to the page later reaches the main page only at
    // the next refresh().
    mainPage.onPresetAction = owner.onPresetAction;
    mainPage.onOneNoteAction = owner.onOneNoteAction;
    mainPage.onPitchWheel = owner.onPitchWheel;
    mainPage.onModWheel = owner.onModWheel;
    mainPage.refresh();
    // Children that start above the strip are hidden and disabled, even if they reach down into
    // it. This follows mainPage.refresh() so that it has the last word on their state.
    for (auto* child : mainPage.getChildren())
        if (child->getY() < kStripTop)
        {
            child->setVisible (false);
            child->setEnabled (false);
        }
    for (auto* bound : boundControls)
        bound->refreshFromModel();
    refreshFlux();
    refreshLights();
}

void EffectsPage::Impl::refreshFlux()
{
    // The index is looked up on the first call and kept for the life of the program.
    static const auto modType = (std::uint16_t) state::parameterIndexOf (std::string_view ("mod.type"));
    const auto enabled = fluxControlsEnabled (environment.normalisedValue (modType));
    // The rows come from the built-in table even when the page was built from another one. A
    // parameter with no control yields a null pointer here, which the test skips.
    for (const auto& row : geometry::kEffectsPageControls)
        if (row.flux)
            if (auto* control = controlsByParameter[row.parameterIndex])
                control->setEnabled (enabled);
}

void EffectsPage::Impl::refreshLights()
{
    // A light counts as on from the middle of the normalised range, so 0.5 is lit and 0.49 is not.
    for (auto& light : lights)
        light->setLit (environment.normalisedValue (light->parameter()) >= 0.5f);
}

void EffectsPage::Impl::endGestures()
{
    cancelPedalDrag();
    mainPage.endGestures();
    for (auto& control : controls)
        if (auto* rotary = dynamic_cast<ParameterRotary*> (control.get()))
            rotary->finishGesture();
}

EffectsPage::EffectsPage (ControlEnvironment& environment) : EffectsPage (environment, geometry::kEffectsPageControls) {}

// The comma operator runs the identity check on the table before Impl is made, so no component is
// built from an unchecked table.
EffectsPage::EffectsPage (ControlEnvironment& environment, const ControlTable& controls)
    : impl ((geometry::checkEffectsPageIdentity (controls), std::make_unique<Impl> (*this, environment, controls)))
{
    setLookAndFeel (&impl->lookAndFeel());
    setComponentID ("r73.effects.page");
    setSize (kWidth, kHeight);
}

EffectsPage::~EffectsPage()
{
    stopInteraction();
    // The look and feel can come from Impl's fallback, so the page must let go of it before Impl
    // is destroyed.
    setLookAndFeel (nullptr);
    impl.reset();
}

void EffectsPage::refresh() { impl->refresh(); }
void EffectsPage::endGestures() { impl->endGestures(); }
void EffectsPage::releaseHeldButtons() { impl->mainPage.releaseHeldButtons(); }

void EffectsPage::setRackOrder (const RackOrder& order)
{
    // An order that arrives during a drag is dropped, not kept for later. Invalid orders and the
    // one already shown are ignored too.
    if (impl->dragging || ! isRackOrder (order) || order == impl->displayedOrder)
        return;
    impl->displayedOrder = order;
    impl->layoutModules();
}

RackOrder EffectsPage::getRackOrder() const noexcept { return impl->displayedOrder; }
void EffectsPage::setMenuLayer (juce::Component* layer) { impl->menuLayer = layer; }
juce::Component* EffectsPage::getMenuLayer() const noexcept { return impl->menuLayer.get(); }

void EffectsPage::setOneNoteEditAvailable (bool available) { impl->mainPage.setOneNoteEditAvailable (available); }

void EffectsPage::setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key)
{
    impl->mainPage.setOneNoteStatus (enabled, mood, key);
}

void EffectsPage::setPresetName (const juce::String& name) { impl->mainPage.setPresetName (name); }
void EffectsPage::setWheelPositions (float pitch, float mod) { impl->mainPage.setWheelPositions (pitch, mod); }

juce::Component* EffectsPage::getModule (int effect) const
{
    // An index outside the rack gives a null pointer instead of reading past the array.
    return effect >= 0 && effect < kPedalSlots ? impl->modules[(std::size_t) effect].get() : nullptr;
}

bool EffectsPage::isPedalDragActive() const noexcept { return impl->dragging; }
void EffectsPage::cancelPedalDrag() { impl->cancelPedalDrag(); }

juce::Component* EffectsPage::findComponentBySourceId (const juce::String& sourceId) const
{
    const auto found = impl->componentsBySourceId.find (sourceId);
    return found != impl->componentsBySourceId.end() ? found->second : nullptr;
}

juce::Component* EffectsPage::findComponentByRef (const juce::String& sourceRef) const
{
    // This reads the ref from each component's properties, so it also finds strip components under
    // the ref remapStrip() gave them. If several share a ref, the first in the map's order is
    // returned.
    for (const auto& [id, component] : impl->componentsBySourceId)
        if (component->getProperties()[kSourceRefProperty].toString() == sourceRef)
            return component;
    return nullptr;
}

void EffectsPage::stopInteraction()
{
    // reset() clears the pointer before it deletes Impl, so a visibility or enablement callback
    // that arrives during the deletion ends here.
    if (impl == nullptr)
        return;
    endGestures();
    releaseHeldButtons();
}

void EffectsPage::visibilityChanged()
{
    if (! isVisible())
        stopInteraction();
}

void EffectsPage::enablementChanged()
{
    // isEnabled() also takes the parents into account, so disabling an enclosing component ends
    // the gestures as well.
    if (! isEnabled())
        stopInteraction();
}
} // namespace tarvelo::ui::r73
