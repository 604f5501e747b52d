/*
 * Turns the presented skin package and the live page into the control document that user input
 * runs on. rebuildPedalIndex records which pedal owns a source id; buildProjectionDocument uses
 * that index to move native frames, then renames aliased controls and adds derived ones;
 * rebuildProjection wraps the result in a projection and an interaction. The interaction's routes
 * come back through resolveTarget, which finds the live component and can disable it while
 * placements disagree. The lookups read the index as it stands, so it has to be rebuilt when the
 * presented package changes.
 */
#include "skin/effects/NativeEffectsSkinSession.h"

#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/SourceIdentity.h"
#include "skin/effects/EffectsProjection.h"
#include "skin/effects/EffectsSessionTexts.h"
#include "skin/session/ControlParameters.h"
#include "skin/session/DerivedControlNames.h"
#include "skin/session/NativeSkinSession.h"
#include "skin/session/PopupPlacement.h"

// The session's projection: which pedal owns a control, the document of a placement with the
// page's aliases and derived controls, the interaction built from it and the live controls its
// routes resolve to. [message]
namespace tarvelo::skin::native
{
namespace
{
namespace geometry = ui::r73::geometry;

constexpr const char* kPanelRef = "BU-311";

bool isPanelTemplateRef (const juce::String& ref) { return ref == "PN-097" || ref == "PN-107"; }

const geometry::StripRemapSpec* aliasRowOf (const juce::String& mainPageNodeId)
{
    // The result points into the table itself, not at a copy, and an id without a row gives null.
    for (const auto& row : geometry::kEffectsPageStripRemap)
        if (mainPageNodeId == row.mainPageSourceId)
            return &row;
    return nullptr;
}

bool takesClicksItself (const juce::Component& component)
{
    bool self = false, children = false;
    // JUCE reports two flags, one for the component and one for its children. The second is
    // ignored, so a component that passes clicks on to its children alone counts as not taking
    // them.
    component.getInterceptsMouseClicks (self, children);
    return self;
}

void setProperty (const juce::var& object, const juce::Identifier& key, const juce::var& value)
{
    // A var shares its object by reference, so this changes the document even through a const var,
    // and other vars holding the same object see the change. A value that is not an object is left
    // alone.
    if (auto* dynamic = object.getDynamicObject())
        dynamic->setProperty (key, value);
}

// The native frame's x moved by delta, keeping an integral x integral.
void shiftFrameX (const juce::var& control, int delta)
{
    const auto& frame = control["frameNativeDocument"];
    if (delta == 0 || ! frame.isObject())
        return;
    // With delta 20, an integer 35 becomes 55 and a double 35.5 becomes 55.5, so the number keeps
    // its type in the document.
    const auto& x = frame["x"];
    setProperty (frame, "x", x.isDouble() ? juce::var (double (x) + delta) : juce::var (int (x) + delta));
}
} // namespace

void NativeEffectsSkinSession::rebuildPedalIndex()
{
    pedalIndex.clear();
    if (presented == nullptr)
        return;
    // emplace does not overwrite, so a source id listed by two pedals stays with the lower slot.
    for (int slot = 0; slot < (int) kPedalCount; ++slot)
        if (const auto* controls = presented->pedals[(std::size_t) slot].projection["controls"].getArray())
            for (const auto& control : *controls)
                pedalIndex.emplace (control["sourceId"].toString(), slot);
}

int NativeEffectsSkinSession::pedalOfSourceId (const juce::String& sourceId) const
{
    const auto found = pedalIndex.find (sourceId);
    return found != pedalIndex.end() ? found->second : -1;
}

NativeProjection::Resolver NativeEffectsSkinSession::makeResolver()
{
    // The projection keeps this callback and may call it late, so it holds a SafePointer: once the
    // session is gone, a route resolves to an empty target.
    return [session = juce::Component::SafePointer<NativeEffectsSkinSession> (this)] (juce::StringRef sourceId, juce::StringRef ref) {
        return session != nullptr ? session->resolveTarget (sourceId, ref) : r25::ComponentRoutes::Target();
    };
}

void NativeEffectsSkinSession::rebuildProjection()
{
    if (presented == nullptr || page == nullptr)
        return;
    // The new document, projection and interaction are built into locals first. If one of these
    // steps throws, the old three stay in place and still match each other.
    auto built = buildProjectionDocument (effectivePlacement());
    auto made = std::make_unique<NativeProjection> (*page, built, makeResolver(), host.getComponent());
    auto created = made->createInteraction();
    created->onNativePopup = [session = juce::Component::SafePointer<NativeEffectsSkinSession> (this)] (juce::Component& popup,
                                                                                                     juce::Rectangle<float> area) {
        if (session != nullptr)
            session->placePopupNearArea (popup, area);
    };
    created->onDispatch = [session = juce::Component::SafePointer<NativeEffectsSkinSession> (this)] (const auto&) {
        if (session != nullptr)
            session->updateDragMarker();
        // Checked a second time because the session could be deleted during the call above.
        if (session != nullptr)
            session->refreshKeyStates();
    };
    // The old interaction must finish its gesture before it is replaced, or the gesture would be
    // left without an end.
    if (interaction != nullptr)
        interaction->endActiveGesture();
    // The interaction is replaced before the projection that created it, so the old interaction
    // never outlives its projection.
    interaction = std::move (created);
    projection = std::move (made);
    document = std::move (built);
    projectedPlacement = nativePlacement();

    addAndMakeVisible (*interaction);
    interaction->toFront (false);
    // A grounded drag is cancelled before the interaction changes size; when the bounds already
    // match, the drag goes on.
    if (interaction->getBounds() != getLocalBounds())
    {
        cancelGroundedDrag();
        interaction->setBounds (getLocalBounds());
    }
    updateDragMarker();
}

juce::var NativeEffectsSkinSession::buildProjectionDocument (const PedalPlacement& placement) const
{
    if (presented == nullptr)
        return {};
    auto result = buildEffectsProjection (*presented, placement);
    auto* controls = result["controls"].getArray();
    if (controls == nullptr)
        return result;

    if (page != nullptr && presented->usesDestinationViews)
    {
        // The native frames follow the live modules while the loaded views stand elsewhere.
        const auto native = nativePlacement();
        // This must run before the loop below renames aliased controls, because the pedal index
        // knows the ids of the package's projections. A pedal at native x 120 whose view was
        // placed for 100 has its frames shifted by +20; controls without a pedal stay put.
        for (const auto& control : *controls)
            if (const auto slot = pedalOfSourceId (control["sourceId"].toString()); slot >= 0)
                shiftFrameX (control, native[(std::size_t) slot] - placement[(std::size_t) slot]);
    }

    // Templates are cloned before the alias step rewrites their control in place, so a derived
    // control starts from the original id and ref. If several controls qualify, the last one is
    // used.
    juce::var headerTemplate, panelTemplate;
    bool hasHeader = false, hasPanel = false;
    for (const auto& control : *controls)
    {
        const auto ref = control["ref"].toString();
        if (derived::isHeaderTemplateRef (ref))
            headerTemplate = control.clone();
        if (isPanelTemplateRef (ref))
            panelTemplate = control.clone();
        if (const auto* row = aliasRowOf (derived::withoutAliasPrefix (control["sourceId"].toString())))
        {
            setProperty (control, "sourceId", row->sourceId);
            setProperty (control, "ref", row->sourceRef);
        }
        // Tested after the renaming, so a control that has just become the header or panel through
        // its alias counts, and no second one is derived.
        hasHeader = hasHeader || control["sourceId"].toString() == derived::kOneNoteHeaderId;
        hasPanel = hasPanel || control["ref"].toString() == kPanelRef;
    }
    if (page == nullptr)
        return result;

    // The component's bounds are converted to page coordinates, since the template's own position
    // belongs to another control.
    const auto derive = [this, controls] (const juce::var& templateControl, const juce::String& id, const juce::String& ref,
                                          juce::Component& component) {
        controls->add (NativeSkinSession::deriveControlFromTemplate (templateControl, id, ref,
                                                                    page->getLocalArea (&component, component.getLocalBounds()),
                                                                    presented->canvasWidth, presented->canvasHeight));
    };
    // Derived controls are added after the loop because growing the array would invalidate the
    // iteration. Nothing is added if no template was found or the page has no such component.
    if (! hasHeader && headerTemplate.isObject())
        if (auto* header = page->findComponentBySourceId (derived::kOneNoteHeaderId))
            derive (headerTemplate, derived::kOneNoteHeaderId, derived::kOneNoteHeaderRef, *header);
    if (! hasPanel && panelTemplate.isObject())
        if (auto* panel = page->findComponentByRef (kPanelRef))
            derive (panelTemplate, panel->getProperties()[ui::r73::kSourceIdProperty].toString(), kPanelRef, *panel);
    return result;
}

r25::ComponentRoutes::Target NativeEffectsSkinSession::resolveTarget (juce::StringRef sourceId, juce::StringRef ref) const
{
    if (page == nullptr)
        return {};
    const juce::String id (sourceId);
    auto* component = page->findComponentBySourceId (id);
    // The lookup goes from exact to loose: the source id, then the id its alias row maps to, then
    // the ref if one was given.
    if (component == nullptr)
        if (const auto* row = aliasRowOf (id))
            component = page->findComponentBySourceId (row->sourceId);
    if (component == nullptr && ref.isNotEmpty())
        component = page->findComponentByRef (juce::String (ref));
    if (component == nullptr)
        return {};

    r25::ComponentRoutes::Target target;
    target.component = component;
    target.area = component->getLocalBounds();
    // Its own flag, not its ancestors': a visible control inside a hidden panel still takes input.
    target.showing = component->isVisible();
    target.enabled = component->isEnabled();
    target.painted = ! takesClicksItself (*component);
    target.parameterIds = controlParameterIds (*component, parameters);
    target.owner = fxText::kTargetOwner;

    const auto slot = pedalOfSourceId (id);
    // The placement checks are skipped during a drag, when native positions are expected to
    // change; otherwise the dragged control would be disabled under the pointer.
    if (presented != nullptr && presented->usesDestinationViews && slot >= 0 && ! isDragInProgress())
    {
        const auto native = nativePlacement();
        // The projection is stale for that pedal until it is rebuilt.
        if (native[(std::size_t) slot] != projectedPlacement[(std::size_t) slot])
            target.enabled = false;
        // A control marked as following native movement also needs loaded views that match the
        // live placement while the session is grounded, even if the projection itself is current.
        const auto follows = (bool) component->getProperties()[ui::r73::kFollowNativeMovementProperty];
        if (follows && isGrounded() && ! presented->matchesPlacement (native))
            target.enabled = false;
    }
    return target;
}

void NativeEffectsSkinSession::placePopupNearArea (juce::Component& component, juce::Rectangle<float> area)
{
    if (interaction != nullptr)
        placePopupNearInteractionArea (*interaction, component, area);
}
} // namespace tarvelo::skin::native
