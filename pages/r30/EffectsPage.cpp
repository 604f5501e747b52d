/*
 * Builds the effects page's components from the geometry tables and keeps them in step with the
 * parameter model. The Impl constructor makes the modules first, because controls and grips become
 * their children, then lays the modules out and runs the first refresh. Each refresh has the bound
 * controls reread the model, then derives from the modulation type which rows show and whether
 * painted captions are stale. The drag state lives in the same Impl, so hiding the page also ends
 * a drag.
 */
#include "pages/r30/EffectsPage.h"

#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/NormalisedValues.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SegmentedTab.h"
#include "pages/r30/EffectsPageIdentity.h"
#include "pages/r30/EffectsPageImpl.h"

namespace tarvelo::ui::r30
{
namespace
{
constexpr float kChoiceFontHeight = 9.0f;
constexpr juce::uint32 kNavigationFill = 0xff202728;
constexpr juce::uint32 kNavigationText = 0xffeae5d6;

constexpr std::uint16_t kModType = controlIndexOf ("mod.type");
constexpr std::uint16_t kFluxSync = controlIndexOf ("mod.flux.sync");
constexpr std::uint16_t kFluxDivision = controlIndexOf ("mod.flux.division");

// One control seen two ways: the owning component pointer and the BoundControl base of the same
// object. The base pointer is taken while the concrete type is still known, so no cast is needed
// later, and it survives the move because moving a unique_ptr leaves the object in place.
struct BuiltControl
{
    std::unique_ptr<juce::Component> component;
    BoundControl* bound;
};

template <typename Control, typename... Arguments>
BuiltControl build (Arguments&&... arguments)
{
    auto control = std::make_unique<Control> (std::forward<Arguments> (arguments)...);
    BoundControl* bound = control.get();
    return { std::move (control), bound };
}

// The controls set their component id, cursor and focus and read the model themselves.
BuiltControl buildControl (ControlEnvironment& environment, const geometry::ControlNode& row)
{
    const auto index = row.controlIndex;
    switch (row.kind)
    {
        case geometry::ControlKind::rotary: return build<ParameterRotary> (environment, index);
        case geometry::ControlKind::choice: return build<ChoiceSelector> (environment, index, kChoiceFontHeight);
        case geometry::ControlKind::segmented: return build<SegmentedTab> (environment, index, juce::StringArray());
        case geometry::ControlKind::activeSwitch: return build<ActiveSwitch> (environment, index);
    }
    // Reached when a row holds a value outside the four enumerators; the exception passes out of
    // the page's constructor.
    throw std::logic_error ("unknown r30 control kind");
}

template <typename Row>
juce::Rectangle<int> localBounds (const Row& row)
{
    // The origin comes from the design slot, not the current rack slot, so a child keeps its place
    // wherever its module stands. A kLofi row at (350, 200) has design slot 1 and origin (24 +
    // 298, 114) = (322, 114), which gives (28, 86).
    const auto origin = geometry::moduleOrigin (row.module);
    return { row.x - origin.x, row.y - origin.y, row.w, row.h };
}
} // namespace

EffectsPage::Impl::Module::Module (Impl& owner, int effectIndex) : impl (owner), effect (effectIndex)
{
    setComponentID ("r30.effects.module." + juce::String (effectIndex));
}

EffectsPage::Impl::Grip::Grip (Impl& owner, int effectIndex) : impl (owner), effect (effectIndex)
{
    setComponentID ("r30.effects.grip." + juce::String (effectIndex));
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

EffectsPage::Impl::Impl (EffectsPage& owner, ControlEnvironment& env) : page (owner), environment (env)
{
    buildModules();
    buildControls();
    buildGrips();
    buildNavigation();
    layout();
    refresh();
}

wireframe::QuorvaneLookAndFeel& EffectsPage::Impl::look() { return fallback.orEnvironment (environment.lookAndFeel); }

void EffectsPage::Impl::buildModules()
{
    for (int effect = 0; effect < (int) modules.size(); ++effect)
    {
        // The array is indexed by effect, not by slot: a new rack order changes bounds and leaves
        // these entries alone.
        auto& module = modules[(std::size_t) effect];
        module = std::make_unique<Module> (*this, effect);
        page.addAndMakeVisible (*module);
    }
}

void EffectsPage::Impl::buildControls()
{
    for (const auto& row : geometry::kControls)
    {
        // Checked before the control is made, so no control is bound through an index whose id
        // disagrees.
        verifyControlIdentity (row);
        auto [component, bound] = buildControl (environment, row);
        // The cast gives both branches the type Component&; the page and a module have no other
        // common type here.
        auto& parent = row.module == geometry::kOnPage ? static_cast<juce::Component&> (page)
                                                        : *modules[(std::size_t) row.module];
        parent.addAndMakeVisible (*component);
        component->setBounds (localBounds (row));
        component->getProperties().set (kSourceIdProperty, juce::String (row.sourceId));
        component->getProperties().set (kSourceRefProperty, juce::String (row.sourceRef));
        // try_emplace keeps the first entry for a repeated key, so lookups find the first control
        // built; controls and owned still take each one.
        byControl.try_emplace (row.controlIndex, component.get());
        bySourceId.try_emplace (row.sourceId, component.get());
        controls.push_back (bound);
        // Comes last, since component is empty after the move and the maps need its raw pointer.
        owned.push_back (std::move (component));
    }
}

void EffectsPage::Impl::buildGrips()
{
    for (const auto& row : geometry::kGrips)
    {
        auto grip = std::make_unique<Grip> (*this, row.module);
        grip->setBounds (localBounds (row));
        modules[(std::size_t) row.module]->addAndMakeVisible (*grip);
        bySourceId.try_emplace (row.sourceId, grip.get());
        grips[(std::size_t) row.module] = std::move (grip);
    }
}

void EffectsPage::Impl::buildNavigation()
{
    for (const auto& row : geometry::kNavigation)
    {
        auto button = std::make_unique<juce::TextButton> (juce::String (row.text));
        const juce::String target (row.target);
        button->setComponentID ("r30.effects.nav." + target);
        button->setBounds (row.x, row.y, row.w, row.h);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (kNavigationFill));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (kNavigationText));
        // onNavigate is read at click time, so the owner can set it after the page is built; while
        // it is empty a click does nothing.
        button->onClick = [this, target] {
            if (page.onNavigate)
                page.onNavigate (target);
        };
        page.addAndMakeVisible (*button);
        bySourceId.try_emplace (row.sourceId, button.get());
        owned.push_back (std::move (button));
    }
}

void EffectsPage::Impl::refresh()
{
    for (auto* control : controls)
        control->refreshFromModel();

    // The modulation effect is FLUX while mod.type's normalised value rounds, halves to even, to 0.
    const bool noModel = environment.model == nullptr;
    // Without a model the page takes its FLUX state with sync at 0: the flux-only rows show and
    // the division control is disabled.
    const bool flux = noModel || choiceIndexFor (environment.normalisedValue (kModType), 2) == 0;
    const float sync = noModel ? 0.0f : environment.normalisedValue (kFluxSync);

    for (const auto& row : geometry::kControls)
    {
        auto* component = byControl.at (row.controlIndex);
        if (row.fluxOnly != 0)
            component->setVisible (flux);
        // The division needs both FLUX and sync, where a sync value of 0.5 already counts as on.
        if (row.controlIndex == kFluxDivision)
            component->setEnabled (flux && sync >= 0.5f);
    }

    // Painted captions depend on fluxShown alone, so repaints are needed only when it flips. The
    // loop above runs each time because sync can change while the effect stays the same.
    if (flux == fluxShown)
        return;
    fluxShown = flux;
    page.repaint();
    modules[(std::size_t) geometry::kModulation]->repaint();
}

EffectsPage::EffectsPage (ControlEnvironment& environment) : impl (std::make_unique<Impl> (*this, environment))
{
    setLookAndFeel (&impl->look());
    setComponentID ("r30.effects.page");
    setSize (kWidth, kHeight);
}

EffectsPage::~EffectsPage()
{
    // The look may be the fallback held by Impl, so the page lets go of it before Impl is
    // destroyed.
    setLookAndFeel (nullptr);
    impl.reset();
}

void EffectsPage::refresh() { impl->refresh(); }
void EffectsPage::setRackOrder (const std::array<std::uint8_t, 5>& order) { impl->setRackOrder (order); }

void EffectsPage::visibilityChanged()
{
    // While a drag is open setRackOrder ignores what the owner pushes in, so a hidden page must
    // not keep one.
    if (! isVisible())
        impl->cancelDrag();
}
} // namespace tarvelo::ui::r30
