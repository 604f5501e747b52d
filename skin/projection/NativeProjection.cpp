/*
 * Measures a projection document against the live page once, in the constructor, and keeps the
 * result as shared constant state. Controls that do not resolve are dropped, while one that
 * resolves but does not fit makes construction throw. Interactions get closures that hold this
 * state, so they stay usable after the NativeProjection is gone. Components are not stored: each
 * lookup asks the resolver again.
 */
#include "skin/projection/NativeProjection.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/projection/ProjectionTexts.h"

#include <map>
#include <stdexcept>

namespace tarvelo::skin::native
{
using Target = r25::ComponentRoutes::Target;

// The page and the popup scope are held by safe pointers, because closures in an interaction can
// keep this state alive longer than either component.
class NativeProjection::Impl
{
public:
    Impl (juce::Component& nativeRoot, const juce::var& document, Resolver resolverToUse, juce::Component* scope)
        : root (&nativeRoot), popupScope (scope), projection (document.clone()), resolver (std::move (resolverToUse))
    {
        // Measuring comes first so that the text describes the filtered document. A replacement is
        // compared with that text, so the unfiltered original is refused if any control was
        // dropped from it.
        measure();
        measuredText = toText (projection);
    }

    // The live target of a kept control, or an empty one once the page is gone or the control has
    // left it.
    [[nodiscard]] Target resolve (juce::StringRef sourceId) const
    {
        const auto kept = sourceIdToRef.find (juce::String (sourceId));
        if (root == nullptr || kept == sourceIdToRef.end())
            return {};
        auto target = resolver (sourceId, kept->second);
        // isParentOf is false for the root itself, so a control that resolves to the page as a
        // whole is refused as well.
        if (target.component != nullptr && ! root->isParentOf (target.component))
            return {};
        return target;
    }

    [[nodiscard]] juce::String sourceIdForRef (juce::StringRef ref) const
    {
        const auto found = refToSourceId.find (juce::String (ref));
        return found != refToSourceId.end() ? found->second : juce::String();
    }

    void checkReplacement (const juce::var& document) const
    {
        // The comparison covers property order as well as values, because both show in the JSON
        // text.
        if (toText (document) != measuredText)
            throw std::invalid_argument (texts::kReplacementNeedsNewAdapter);
    }

    juce::Component::SafePointer<juce::Component> root, popupScope;
    juce::var projection;
    Resolver resolver;
    std::map<juce::String, juce::String> sourceIdToRef, refToSourceId;

private:
    // Texts rather than var identity: an equal document built anew must pass.
    static juce::String toText (const juce::var& document) { return juce::JSON::toString (document, false, 15); }

    void measure()
    {
        const auto* controls = projection["controls"].getArray();
        if (controls == nullptr || controls->isEmpty() || controls->size() > kMaxControls)
            throw std::invalid_argument (texts::kInvalidSurfaceCoverage);

        juce::Array<juce::var> kept;
        for (const auto& control : *controls)
            if (keeps (control))
                kept.add (control);
        if (kept.isEmpty())
            throw std::invalid_argument (texts::kNothingResolves);
        // A controls array was found, so projection is an object here. Setting the property
        // releases the array that the controls pointer refers to, so that pointer must not be read
        // after this step.
        projection.getDynamicObject()->setProperty ("controls", kept);
    }

    // Whether the control resolves to a live input component; throws when it does but does not
    // fit the page.
    bool keeps (const juce::var& control)
    {
        const auto sourceId = control["sourceId"].toString();
        const auto ref = control["ref"].toString();
        const auto target = resolver (sourceId, ref);
        // Controls dropped here never reach the identity checks, so an empty or repeated ID among
        // them is no error.
        if (target.component == nullptr || target.painted)
            return false;
        if (! root->isParentOf (target.component))
            throw std::invalid_argument (texts::kOutsideNativeOwner);
        // Filling both maps forces a one-to-one pairing: after (a, r1), the pair (b, r1) passes
        // the first map but fails on the second. The maps may be left partly filled, which is
        // harmless only because the throw abandons the whole object.
        if (sourceId.isEmpty() || ref.isEmpty() || ! sourceIdToRef.emplace (sourceId, ref).second
            || ! refToSourceId.emplace (ref, sourceId).second)
            throw std::invalid_argument (texts::kDuplicateSourceIdentity);
        // The target's area is converted to root coordinates and must match exactly; a difference
        // of one pixel throws.
        if (frameOf (control) != root->getLocalArea (target.component, target.area))
            throw std::invalid_argument ((texts::kFrameDiffers + ref + " (" + sourceId + ")").toStdString());
        return true;
    }

    static juce::Rectangle<int> frameOf (const juce::var& control)
    {
        const auto& frame = control["frameNativeDocument"];
        return { truncatedInteger (frame["x"]), truncatedInteger (frame["y"]), truncatedInteger (frame["width"]),
                 truncatedInteger (frame["height"]) };
    }

    juce::String measuredText;
};

NativeProjection::NativeProjection (juce::Component& nativeRoot, const juce::var& projection, Resolver resolver,
                                    juce::Component* popupScope)
{
    if (! resolver)
        throw std::invalid_argument (texts::kNeedsLiveResolver);
    impl = std::make_shared<const Impl> (nativeRoot, projection, std::move (resolver), popupScope);
}

std::unique_ptr<r27::ProjectedInteraction> NativeProjection::createInteraction() const
{
    if (impl->root == nullptr)
        throw std::invalid_argument (texts::kPageDestroyed);

    r27::ProjectedInteraction::Adapter adapter;
    adapter.controlCount = impl->sourceIdToRef.size();
    adapter.resolve = [state = impl] (juce::StringRef sourceId) { return state->resolve (sourceId); };
    adapter.sourceIdForRef = [state = impl] (juce::StringRef ref) { return state->sourceIdForRef (ref); };
    adapter.replaceProjection = [state = impl] (const juce::var& document) { state->checkReplacement (document); };
    adapter.popupScope = impl->popupScope;
    // The interaction parses this document while it is constructed and passes it to
    // replaceProjection, where its text matches the measured one.
    return std::make_unique<r27::ProjectedInteraction> (*impl->root, std::move (adapter), impl->projection);
}

const juce::var& NativeProjection::measuredProjection() const noexcept { return impl->projection; }
} // namespace tarvelo::skin::native
