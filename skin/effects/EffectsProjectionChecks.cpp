/*
 * Walks a projection document control by control and throws at the first one that breaks a rule.
 * For a control, the identity is tested first, then the presentation metadata where it is allowed
 * and given, and last the frame and corners. The tables tie refs to the parameter a live selector
 * or LED has to name and list the refs that may be baked into the artwork. The document is only
 * read.
 */
#include "skin/effects/EffectsProjectionChecks.h"

#include "skin/art/DisplayQuad.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/PresentationModes.h"
#include "skin/effects/package/EffectsTexts.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
// A control's ref and the parameter id its live presentation must name.
struct Binding
{
    const char* ref;
    const char* parameterId;
};

constexpr Binding kSelectorBindings[] = {
    { "TAB-021", "sat.type" },
    { "MENU-155", "mod.type" },
    { "TAB-022", "delay.sync" },
    { "MENU-156", "reverb.mode" },
};

constexpr Binding kLedBindings[] = {
    { "LED-011", "sat.active" },
    { "LED-012", "lofi.active" },
    { "LED-013", "mod.active" },
    { "LED-014", "delay.active" },
    { "LED-015", "reverb.active" },
};

constexpr const char* kBakedPrefixes[] = { "TXT-", "IMG-" };
constexpr const char* kBakedMenus[] = { "MENU-157", "MENU-158", "MENU-159", "MENU-160", "MENU-161" };

constexpr int kLedKeyCount = 3; // "mode", "parameterId", "offOpacity"

// Matches the exact ref. An unlisted ref gives an empty string, which callers must reject before
// comparing, or an empty parameter id in the document would match it.
template <size_t size>
juce::String boundParameter (const Binding (&bindings)[size], const juce::String& ref)
{
    for (const auto& binding : bindings)
        if (ref == binding.ref)
            return binding.parameterId;
    return {};
}

bool mayBeBaked (const juce::String& ref)
{
    for (const auto* prefix : kBakedPrefixes)
        if (ref.startsWith (prefix))
            return true;
    for (const auto* menu : kBakedMenus)
        if (ref == menu)
            return true;
    return false;
}

// A list with a second entry fails even if the first one matches: the control must name this
// parameter and no other.
bool holdsSingleParameter (const juce::var& parameterIds, const juce::String& parameterId)
{
    const auto* ids = parameterIds.getArray();
    return ids != nullptr && ids->size() == 1 && ids->getReference (0).isString()
           && ids->getReference (0).toString() == parameterId;
}

bool isOffOpacity (const juce::var& value)
{
    if (! isNumber (value))
        return false;
    const auto opacity = double (value);
    // Both ends are excluded, as are NaN and infinities: 0.35 passes, 0 and 1 do not.
    return std::isfinite (opacity) && opacity > 0.0 && opacity < 1.0;
}

void checkPresentation (const juce::var& control, const juce::var& presentation)
{
    auto* object = presentation.getDynamicObject();
    throwUnless (object != nullptr && presentation["mode"].isString(), fxText::kInvalidPresentation);
    const auto mode = presentation["mode"].toString();
    const auto ref = control["ref"].toString();
    // Counting the keys makes the metadata exact: an extra key fails the control even when the
    // known ones are right.
    const auto keyCount = object->getProperties().size();

    if (mode == fxPresentation::kBakedStatic)
    {
        // A count of 1 leaves room for the mode alone, and a ref outside the two baked lists is
        // refused.
        throwUnless (mayBeBaked (ref) && keyCount == 1, fxText::kBakedHidesLive);
    }
    else if (mode == fxPresentation::kLiveSelector)
    {
        const auto parameterId = boundParameter (kSelectorBindings, ref);
        throwUnless (parameterId.isNotEmpty() && keyCount == 1 && holdsSingleParameter (control["parameterIds"], parameterId),
                     fxText::kSelectorDiffers);
    }
    else if (mode == fxPresentation::kLiveLed)
    {
        const auto parameterId = boundParameter (kLedBindings, ref);
        throwUnless (parameterId.isNotEmpty() && keyCount == kLedKeyCount && presentation["parameterId"].isString()
                         && presentation["parameterId"].toString() == parameterId
                         && isOffOpacity (presentation["offOpacity"]),
                     fxText::kLedDiffers);
    }
    else
    {
        throw std::runtime_error (fxText::kUnsupportedMode);
    }
}

// A line: an "LN-" control whose frame is empty in at least one direction.
bool isLineElement (const juce::var& control, int width, int height)
{
    return control["ref"].toString().startsWith ("LN-") && width >= 0 && height >= 0 && (width == 0 || height == 0);
}

// Needs exactly four corners of two numbers each and keeps their order, so corner i of the
// document becomes corner i of the quad.
Display::Quad measuredCorners (const juce::var& control)
{
    const auto* corners = control["sourcePlaneQuadFullPixels"].getArray();
    throwUnless (corners != nullptr && corners->size() == 4, fxText::kNeedsCorners);
    Display::Quad quad;
    for (int i = 0; i < 4; ++i)
    {
        const auto* corner = corners->getReference (i).getArray();
        throwUnless (corner != nullptr && corner->size() == 2 && isNumber (corner->getReference (0))
                         && isNumber (corner->getReference (1)),
                     fxText::kInvalidCorner);
        quad[(size_t) i] = { double (corner->getReference (0)), double (corner->getReference (1)) };
    }
    return quad;
}

void checkPlacement (const juce::var& control, int canvasWidth, int canvasHeight)
{
    const auto& frame = control["frameNativeDocument"];
    const auto width = truncatedInteger (frame["width"]), height = truncatedInteger (frame["height"]);
    // A 0 × 40 "LN-" frame ends here with its corners unchecked. The same frame under another ref
    // goes on and throws as empty, and so does an "LN-" frame of -1 × 0.
    if (isLineElement (control, width, height))
        return;
    throwUnless (width > 0 && height > 0, fxText::kEmptyFrame);
    // The quad itself is not kept; building it is the check.
    makeDisplayQuad (control["sourceId"].toString(), measuredCorners (control), canvasWidth, canvasHeight);
}
} // namespace

void validateEffectsProjection (const juce::var& projection, int canvasWidth, int canvasHeight, bool presentationAllowed)
{
    const auto* controls = projection["controls"].getArray();
    // An empty list passes, and so do exactly 512 controls; a "controls" that is missing or not an
    // array throws.
    throwUnless (controls != nullptr && controls->size() <= kMaxEffectsProjectionControls, fxText::kControlsMissing);

    std::set<juce::String> sourceIds;
    for (const auto& control : *controls)
    {
        const auto sourceId = control["sourceId"].toString();
        // insert reports false for an id already in the set, so a repeat fails at its second
        // occurrence. A missing sourceId reads as an empty string and fails too.
        throwUnless (sourceId.isNotEmpty() && sourceIds.insert (sourceId).second, fxText::kDuplicateIdentity);
        // A control without the metadata is accepted as an ordinary one. With presentationAllowed
        // false the metadata is passed over, whatever it holds.
        if (const auto* object = control.getDynamicObject();
            presentationAllowed && object != nullptr && object->hasProperty ("r17Presentation"))
            checkPresentation (control, control["r17Presentation"]);
        checkPlacement (control, canvasWidth, canvasHeight);
    }
}
} // namespace tarvelo::skin::native
