#pragma once

#include "editor/skins/SkinManifestChecks.h"
#include "skin/package/NativeSkinPackages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelo::ui
{
class StandInPage;
} // namespace tarvelo::ui

// What the editor asks of the native skin views, which rank above it: the one session over its
// open r73 page and the projected fascia interaction over its artboard. The editor shell fills it
// in with the real sessions; an editor without it mounts nothing. [message]
namespace tarvelo::skin
{
inline constexpr const char* kFasciaLayoutRequired = "Projected R27 input requires the R27 fascia layout";

// A session's load state as the editor's status reads it.
struct SkinSessionState
{
    bool loading = false;
    bool ready = false;
    bool proof = true;
    bool hasInteraction = false;
    juce::int64 controlCount = 0;
    juce::String error; // the session's error text, else its load state's message
};

class SkinSessions
{
public:
    virtual ~SkinSessions() = default;

    // Replaces either session by one of the kind over the page in its slot, added above the page
    // in the page's parent; statusChanged runs whenever one of its loads ends. False, with no
    // session, when the slot's page is none the kind can show.
    virtual bool create (SkinPageKind kind, ui::StandInPage& slotPage, std::function<void()> statusChanged) = 0;
    // Ends the session interaction's gesture and deletes both sessions.
    virtual void destroy() = 0;
    // The kind of the session that exists.
    [[nodiscard]] virtual std::optional<SkinPageKind> current() const = 0;
    // The existing session's state; a default one without a session.
    [[nodiscard]] virtual SkinSessionState state() const = 0;

    // Each does nothing without a session of its kind; a non-null package is shown without decoding.
    virtual void loadMain (const juce::File& manifest, const juce::String& manifestSha256, const juce::var& projection,
                           bool allowProof, std::shared_ptr<const native::Package> package) = 0;
    virtual void loadEffects (const juce::File& manifest, const juce::String& manifestSha256, bool allowProof,
                              std::shared_ptr<const native::EffectsSkinPackage> package) = 0;
    [[nodiscard]] virtual std::shared_ptr<const native::Package> mainPackage() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const native::EffectsSkinPackage> effectsPackage() const = 0;

    // The component's projected bounds through the session's interaction; empty without one.
    [[nodiscard]] virtual juce::Rectangle<int> projectedBoundsOf (juce::Component& component) const = 0;
    // Lays the session over its page, with the page's bounds and transform, in front.
    virtual void place() = 0;

    // The fascia interaction over the root (the artboard) through component routes built from the
    // documents; the previous one ends its gesture and goes. A failure keeps nothing.
    virtual juce::Result installInteraction (juce::Component& root, const juce::var& inventory, const juce::var& projection) = 0;
    // Ends the fascia interaction's gesture and deletes it.
    virtual void removeInteraction() = 0;
    [[nodiscard]] virtual bool hasFasciaInteraction() const = 0;
    // The component's projected bounds through the fascia interaction; empty without one.
    [[nodiscard]] virtual juce::Rectangle<int> fasciaBoundsOf (juce::Component& component) const = 0;
    // The fascia interaction's bounds and transform in its root.
    virtual void placeInteraction (juce::Rectangle<int> bounds, juce::AffineTransform transform) = 0;
};
} // namespace tarvelo::skin
