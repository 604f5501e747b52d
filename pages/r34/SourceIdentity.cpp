/*
 * Stores a component's design id and ref as two named properties; a later call overwrites the
 * earlier pair.
 */
#include "pages/r34/SourceIdentity.h"

namespace tarvelo::ui::r34
{
void applySourceIdentity (juce::Component& component, const juce::String& sourceId, const juce::String& sourceRef)
{
    auto& properties = component.getProperties();
    properties.set (kSourceIdProperty, sourceId);
    properties.set (kSourceRefProperty, sourceRef);
}
} // namespace tarvelo::ui::r34
