#pragma once

#include "skin/projection/ProjectedInteraction.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The measured adapter between a skin's projection document and the live page it was measured
// against: keeps the controls that resolve to live input components strictly inside the page,
// proves each still has its measured native frame, and builds projected interactions that can
// read only this measured document. Copies share one immutable state. Throws
// std::invalid_argument naming the first mismatch. [message]
namespace tarvelo::skin::native
{
class NativeProjection
{
public:
    static constexpr int kMaxControls = 512;

    using Resolver = std::function<r25::ComponentRoutes::Target (juce::StringRef sourceId, juce::StringRef ref)>;

    // The caller's document is left unchanged; popupScope may be null.
    NativeProjection (juce::Component& nativeRoot, const juce::var& projection, Resolver resolver,
                      juce::Component* popupScope);

    [[nodiscard]] std::unique_ptr<r27::ProjectedInteraction> createInteraction() const;

    // The measured document: a copy of the given one holding only the kept controls.
    [[nodiscard]] const juce::var& measuredProjection() const noexcept;

private:
    class Impl;
    std::shared_ptr<const Impl> impl;
};
} // namespace tarvelo::skin::native
